// One HTTP/1.1 request read from the bytes a client has sent so far, within fixed bounds: the
// request line, the header section and the body each have a ceiling, and a request over one of
// them is refused with the status that names it before the rest is read. No Qt: the fuzzer
// reads it without the windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmoc {

inline constexpr std::size_t kMaxRequestLine = 2048;
inline constexpr std::size_t kMaxHeaderBytes = 8192;  // the header lines after the request line
inline constexpr std::size_t kMaxHeaderCount = 48;
inline constexpr std::size_t kMaxRequestBody = 1024;  // a pad key is a few bytes
inline constexpr std::size_t kMaxRequestBytes =
    kMaxRequestLine + kMaxHeaderBytes + kMaxRequestBody + 8;

struct HttpRequest {
    std::string Method;                                        // "GET"
    std::string Path;                                          // "/board", without the query
    std::string Query;                                         // "bg=transparent", without the "?"
    std::vector<std::pair<std::string, std::string>> Headers;  // names in lower case
    std::string Body;

    // The value of header `lowerName`, or empty.
    std::string_view Header(std::string_view lowerName) const;
    // A query parameter's value as sent (no decoding), or empty.
    std::string_view QueryValue(std::string_view name) const;
    // An "Upgrade: websocket" request.
    bool WantsWebSocket() const;
};

enum class RequestStatus { Incomplete, Complete, Refused };

struct RequestRead {
    RequestStatus Status = RequestStatus::Incomplete;
    int RefuseCode = 0;        // the HTTP status of a refused request: 400, 413, 414, 431, 501, 505
    std::size_t Consumed = 0;  // bytes of a complete request
    HttpRequest Request;       // filled when complete
};

// Reads the request at the start of `bytes`. Incomplete while more bytes could still make a
// valid request; Refused as soon as they cannot.
RequestRead ReadRequest(std::string_view bytes);

}  // namespace velmoc
