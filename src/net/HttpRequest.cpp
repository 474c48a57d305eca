/*
 * Parses a raw HTTP/1.x request from one buffer, without Qt. ReadRequest reads the request line,
 * then each header line up to the empty line, then a body of the declared length. It returns
 * Complete with the bytes used, Refused with a status, or a default-constructed RequestRead when
 * more bytes are needed. It keeps no state, so each call is given every byte received so far, from
 * the start. Lines must end in CR LF.
 */
#include "net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace velmoc {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMaxMethod = 16;

bool IsTokenChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Visible ASCII: no controls, no blanks, nothing above 0x7E.
// What a path and query may hold (RFC 3986), and "#", which is cut off.
bool IsTargetChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The u < 0x80 check keeps bytes above ASCII out even where the locale's isalnum accepts them.
    if (u < 0x80 && std::isalnum(u)) return true;
    return std::string_view("-._~%!$&'()*+,;=:@/?#").find(c) != std::string_view::npos;
}

bool IsValueChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Tab and every byte from 0x20 up except DEL are allowed, so UTF-8 bytes above 0x7F pass in a
    // value.
    return u == '\t' || (u >= 0x20 && u != 0x7F);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

RequestRead Refuse(int code) {
    RequestRead read;
    read.Status = RequestStatus::Refused;
    read.RefuseCode = code;
    return read;
}

// "GET /board?x=1 HTTP/1.1": 0 when it is one, else the status that refuses it.
int ReadRequestLine(std::string_view line, HttpRequest& request) {
    const std::size_t first = line.find(' ');
    // first == 0 means the line starts with a space. Otherwise the method may have at most 16
    // letters; "GET /x HTTP/1.1" has first = 3.
    if (first == std::string_view::npos || first == 0 || first > kMaxMethod) return 400;
    const std::size_t second = line.find(' ', first + 1);
    if (second == std::string_view::npos) return 400;
    const std::string_view method = line.substr(0, first);
    const std::string_view target = line.substr(first + 1, second - first - 1);
    // Everything after the second space is the version, further spaces included. For example, "GET
    // / HTTP/1.1 x" gives "HTTP/1.1 x", which is not 8 characters, so 505.
    const std::string_view version = line.substr(second + 1);
    if (!std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        return 400;
    }
    if (target.empty() || target.front() != '/' ||
        !std::all_of(target.begin(), target.end(), IsTargetChar)) {
        return 400;
    }
    if (version.size() != 8 || version.substr(0, 7) != "HTTP/1.") return 505;
    if (version[7] != '0' && version[7] != '1') return 505;
    request.Method = std::string(method);
    const std::size_t question = target.find('?');
    // For "/board?x=1" the Path is "/board" and the Query is "x=1". Without a '?', substr takes
    // the whole target and the Query stays empty.
    request.Path = std::string(target.substr(0, question));
    if (question != std::string_view::npos)
        request.Query = std::string(target.substr(question + 1));
    // A fragment never travels; one sent anyway is not part of the path.
    if (const std::size_t hash = request.Path.find('#'); hash != std::string::npos) {
        request.Path.resize(hash);
    }
    return 0;
}

// One "name: value" line: 0, or the status that refuses it.
int ReadHeaderLine(std::string_view line, HttpRequest& request) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return 400;
    const std::string_view name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return 400;  // folds included
    const std::string_view value = Trim(line.substr(colon + 1));
    if (!std::all_of(value.begin(), value.end(), IsValueChar)) return 400;
    // The count is checked before adding, so at most kMaxHeaderCount headers are kept and the next
    // one refuses with 431.
    if (request.Headers.size() >= kMaxHeaderCount) return 431;
    request.Headers.emplace_back(Lower(name), std::string(value));
    return 0;
}

// The declared body length, or -1 for a malformed, repeated or oversized one (code set).
long long BodyLength(const HttpRequest& request, int& code) {
    long long length = 0;
    int seen = 0;
    for (const auto& [name, value] : request.Headers) {
        // Whatever its value, this header refuses the request, unless a bad or repeated
        // Content-Length before it has already refused with 400.
        if (name == "transfer-encoding") {
            code = 501;  // the pad sends a length; chunked bodies are not taken
            return -1;
        }
        if (name != "content-length") continue;
        // At most 9 digits, so stoll cannot overflow. A second Content-Length is refused even when
        // its value is the same.
        if (++seen > 1 || value.empty() || value.size() > 9 ||
            !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            code = 400;
            return -1;
        }
        length = std::stoll(value);
    }
    // Without a Content-Length the length is 0: the body is empty and any bytes after the head are
    // left past Consumed.
    if (length > static_cast<long long>(kMaxRequestBody)) {
        code = 413;
        return -1;
    }
    return length;
}

}  // namespace

std::string_view HttpRequest::Header(std::string_view lowerName) const {
    for (const auto& [name, value] : Headers) {
        if (name == lowerName) return value;
    }
    return {};
}

// Example: for the Query "a=1&token=ff" and the name "token" this gives "ff". A bare "token" gives
// an empty view, as does a missing name. Values are not percent-decoded.
std::string_view HttpRequest::QueryValue(std::string_view name) const {
    std::string_view rest = Query;
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        const std::size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name) {
            return eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1);
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return {};
}

bool HttpRequest::WantsWebSocket() const {
    return Lower(Header("upgrade")) == "websocket";
}

RequestRead ReadRequest(std::string_view bytes) {
    RequestRead read;
    const std::size_t lineEnd = bytes.find(kLineEnd);
    if (lineEnd == std::string_view::npos) {
        // With no CR LF yet, the line is refused as soon as it outgrows kMaxRequestLine, before it
        // ends.
        if (bytes.size() > kMaxRequestLine) return Refuse(414);
        return read;
    }
    if (lineEnd > kMaxRequestLine) return Refuse(414);
    if (const int code = ReadRequestLine(bytes.substr(0, lineEnd), read.Request)) {
        return Refuse(code);
    }

    std::size_t pos = lineEnd + kLineEnd.size();
    const std::size_t headersStart = pos;
    for (;;) {
        const std::size_t end = bytes.find(kLineEnd, pos);
        if (end == std::string_view::npos) {
            // Measured from just after the request line, so the header limit covers the header
            // lines and their line ends only. The partly read headers are dropped here.
            if (bytes.size() - headersStart > kMaxHeaderBytes) return Refuse(431);
            return RequestRead{};
        }
        if (end + kLineEnd.size() - headersStart > kMaxHeaderBytes) return Refuse(431);
        if (end == pos) {
            pos = end + kLineEnd.size();
            break;
        }
        if (const int code = ReadHeaderLine(bytes.substr(pos, end - pos), read.Request)) {
            return Refuse(code);
        }
        pos = end + kLineEnd.size();
    }

    int code = 0;
    const long long length = BodyLength(read.Request, code);
    if (length < 0) return Refuse(code);
    const auto bodyLength = static_cast<std::size_t>(length);
    // Until the whole body is in, the head is parsed again on the next call.
    if (bytes.size() - pos < bodyLength) return RequestRead{};
    read.Request.Body = std::string(bytes.substr(pos, bodyLength));
    read.Status = RequestStatus::Complete;
    read.Consumed = pos + bodyLength;
    return read;
}

}  // namespace velmoc
