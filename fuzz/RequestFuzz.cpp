// The board server's request reader: any bytes are read without harm, within its bounds; a
// request read whole reads the same from exactly its own bytes; a refusal never waits for bytes
// that come later, and an incomplete prefix never turns into a different request.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "net/HttpRequest.h"

using namespace velmoc;

namespace {

void CheckBounds(const RequestRead& read, std::size_t size) {
    if (read.Status == RequestStatus::Refused) {
        VELMOC_FUZZ_CHECK(read.RefuseCode >= 400 && read.RefuseCode < 600);
        return;
    }
    VELMOC_FUZZ_CHECK(read.RefuseCode == 0);
    if (read.Status != RequestStatus::Complete) return;
    const HttpRequest& r = read.Request;
    VELMOC_FUZZ_CHECK(read.Consumed <= size && read.Consumed <= kMaxRequestBytes);
    VELMOC_FUZZ_CHECK(!r.Path.empty() && r.Path.front() == '/');
    VELMOC_FUZZ_CHECK(r.Path.size() + r.Query.size() < kMaxRequestLine);
    VELMOC_FUZZ_CHECK(r.Headers.size() <= kMaxHeaderCount);
    VELMOC_FUZZ_CHECK(r.Body.size() <= kMaxRequestBody);
    // The lookups the server makes.
    (void)r.Header("authorization");
    (void)r.QueryValue("view");
    (void)r.WantsWebSocket();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const RequestRead read = ReadRequest(bytes);
    CheckBounds(read, size);

    // Half the bytes: incomplete, or refused for the same reason as the whole.
    const RequestRead half = ReadRequest(bytes.substr(0, size / 2));
    CheckBounds(half, size / 2);
    if (half.Status == RequestStatus::Refused) {
        VELMOC_FUZZ_CHECK(read.Status == RequestStatus::Refused);
        VELMOC_FUZZ_CHECK(read.RefuseCode == half.RefuseCode);
    }
    if (half.Status == RequestStatus::Complete) {
        VELMOC_FUZZ_CHECK(read.Status == RequestStatus::Complete);
        VELMOC_FUZZ_CHECK(read.Consumed == half.Consumed);
    }

    if (read.Status == RequestStatus::Complete) {
        const RequestRead exact = ReadRequest(bytes.substr(0, read.Consumed));
        VELMOC_FUZZ_CHECK(exact.Status == RequestStatus::Complete);
        VELMOC_FUZZ_CHECK(exact.Consumed == read.Consumed);
        VELMOC_FUZZ_CHECK(exact.Request.Method == read.Request.Method);
        VELMOC_FUZZ_CHECK(exact.Request.Path == read.Request.Path);
        VELMOC_FUZZ_CHECK(exact.Request.Headers == read.Request.Headers);
        VELMOC_FUZZ_CHECK(exact.Request.Body == read.Request.Body);
        if (read.Consumed > 0) {
            const RequestRead shorter = ReadRequest(bytes.substr(0, read.Consumed - 1));
            VELMOC_FUZZ_CHECK(shorter.Status == RequestStatus::Incomplete);
        }
    }
    return 0;
}
