/*
 * Follows a live client's WebSocket stream frame by frame without keeping any payload. Read
 * collects each header byte by byte into header_, and refuses the frame as soon as the second byte
 * shows the mask bit clear. Once the whole header is in, Read checks the declared length against
 * maxPayload_ and then skips that many payload bytes, which may span several calls. The state
 * carries over from call to call, so the bytes must come in order, each of them once.
 */
#include "net/ClientFrames.h"

namespace velmoc {

namespace {

constexpr unsigned char kMaskBit = 0x80;
constexpr unsigned char kLengthBits = 0x7F;
constexpr unsigned char kLength16 = 126;
constexpr unsigned char kLength64 = 127;
constexpr std::size_t kMaskBytes = 4;

// The header's length once its second byte is known.
std::size_t HeaderLength(unsigned char second) {
    const unsigned char length = second & kLengthBits;
    // Example: a second byte of 0xFE is masked and has the length 126, so the header is 2 + 2 + 4
    // = 8 bytes.
    const std::size_t extended = length == kLength16 ? 2 : length == kLength64 ? 8 : 0;
    return 2 + extended + kMaskBytes;
}

}  // namespace

FrameVerdict ClientFrames::Read(std::string_view bytes) {
    while (!bytes.empty() && verdict_ == FrameVerdict::Fine) {
        if (payloadLeft_ > 0) {
            const std::uint64_t skip = payloadLeft_ < bytes.size() ? payloadLeft_ : bytes.size();
            bytes.remove_prefix(static_cast<std::size_t>(skip));
            payloadLeft_ -= skip;
            continue;
        }
        header_[headerHave_++] = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        if (headerHave_ == 2 && (header_[1] & kMaskBit) == 0) {
            verdict_ = FrameVerdict::Unmasked;
            break;
        }
        if (headerHave_ < 2 || headerHave_ < HeaderLength(header_[1])) continue;
        // The whole header is read: the payload's length follows from it.
        const unsigned char length = header_[1] & kLengthBits;
        std::uint64_t payload = length;
        if (length == kLength16 || length == kLength64) {
            const std::size_t digits = length == kLength16 ? 2 : 8;
            payload = 0;
            // The length is big-endian: the bytes 0x01 0x00 give 256.
            for (std::size_t i = 0; i < digits; ++i) payload = (payload << 8) | header_[2 + i];
        }
        if (payload > maxPayload_) {
            verdict_ = FrameVerdict::TooLong;
            break;
        }
        payloadLeft_ = payload;
        headerHave_ = 0;
    }
    return verdict_;
}

}  // namespace velmoc
