// The frames a live client sends, read as they come, beside Qt WebSockets (which reads them for
// itself): every frame from a client must be masked (RFC 6455, 5.1) and no longer than the
// pages need. Qt WebSockets takes unmasked frames; the link closes the connection on the first
// one. No Qt: a frame's bytes are plain bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmoc {

enum class FrameVerdict {
    Fine,      // every frame so far masked and within the bound (the last may be incomplete)
    Unmasked,  // a frame without a mask
    TooLong,   // a frame longer than the bound
};

class ClientFrames {
  public:
    explicit ClientFrames(std::uint64_t maxPayload) : maxPayload_(maxPayload) {}

    // Reads the next bytes of the stream, in order, each byte once. Once a verdict is not
    // Fine, it stays.
    FrameVerdict Read(std::string_view bytes);
    FrameVerdict Verdict() const { return verdict_; }

  private:
    // The header of the frame being read: 2 bytes, then 2 or 8 of an extended length, then the
    // 4 of the mask.
    static constexpr std::size_t kMaxHeader = 14;

    std::uint64_t maxPayload_;
    FrameVerdict verdict_ = FrameVerdict::Fine;
    unsigned char header_[kMaxHeader] = {};
    std::size_t headerHave_ = 0;
    std::uint64_t payloadLeft_ = 0;  // of the frame whose header has been read
};

}  // namespace velmoc
