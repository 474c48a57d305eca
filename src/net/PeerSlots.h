// Slots counted by the peer address that holds them, so that one peer cannot take them all:
// each peer may hold at most its share, all peers together at most the whole. No Qt: a peer is
// named by its address as text.
#pragma once

#include <string>
#include <unordered_map>

namespace velmoc {

class PeerSlots {
  public:
    PeerSlots(int perPeer, int total) : perPeer_(perPeer), total_(total) {}

    // Takes a slot for `peer`; false, and nothing taken, when the peer or everyone is at the
    // bound.
    bool Take(const std::string& peer);
    // Gives back a slot `peer` took.
    void Give(const std::string& peer);
    int Held(const std::string& peer) const;
    int Held() const { return held_; }

  private:
    int perPeer_;
    int total_;
    int held_ = 0;
    std::unordered_map<std::string, int> byPeer_;
};

}  // namespace velmoc
