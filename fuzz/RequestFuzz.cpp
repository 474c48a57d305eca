// The board server's request reader: any bytes are read without harm, within its bounds; a
// request read whole reads the same from exactly its own bytes; a refusal never waits for bytes
// that come later, and an incomplete prefix never turns into a different request. The Host and
// Origin a request carries (and the raw bytes as either) name this server only in its own
// forms.
#include <cstddef>
#include <cstdint>

#include <algorithm>
#include <cctype>
#include <string>

#include "FuzzCheck.h"
#include "net/HostCheck.h"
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

constexpr std::uint16_t kPort = 8642;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return out;
}

// A Host taken is one of the server's names with its port, nothing else.
void CheckHost(std::string_view host, const ServerNames& names) {
    if (!HostNamesThisServer(host, names)) return;
    const std::string lower = Lower(host);
    const bool known = std::any_of(
        names.Hosts.begin(), names.Hosts.end(),
        [&](const std::string& n) { return lower == Lower(n) + ":" + std::to_string(kPort); });
    VELMOC_FUZZ_CHECK(known);
}

// An Origin taken is "http://" and a Host taken.
void CheckOrigin(std::string_view origin, const ServerNames& names) {
    if (!OriginIsThisServer(origin, names)) return;
    VELMOC_FUZZ_CHECK(Lower(origin.substr(0, 7)) == "http://");
    VELMOC_FUZZ_CHECK(HostNamesThisServer(origin.substr(7), names));
    CheckHost(origin.substr(7), names);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Bytes(data, size);
    const RequestRead read = ReadRequest(bytes);
    CheckBounds(read, size);

    const ServerNames names = NamesFor("192.168.1.20", kPort);
    CheckHost(bytes, names);
    CheckOrigin(bytes, names);
    if (read.Status == RequestStatus::Complete) {
        CheckHost(read.Request.Header("host"), names);
        CheckOrigin(read.Request.Header("origin"), names);
    }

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
