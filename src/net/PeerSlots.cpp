#include "net/PeerSlots.h"

namespace velmoc {

bool PeerSlots::Take(const std::string& peer) {
    if (held_ >= total_ || perPeer_ <= 0) return false;
    int& mine = byPeer_[peer];
    if (mine >= perPeer_) return false;
    ++mine;
    ++held_;
    return true;
}

void PeerSlots::Give(const std::string& peer) {
    const auto it = byPeer_.find(peer);
    if (it == byPeer_.end()) return;
    --held_;
    // A peer that holds nothing is forgotten: the table is as long as the peers connected now.
    if (--it->second == 0) byPeer_.erase(it);
}

int PeerSlots::Held(const std::string& peer) const {
    const auto it = byPeer_.find(peer);
    return it == byPeer_.end() ? 0 : it->second;
}

}  // namespace velmoc
