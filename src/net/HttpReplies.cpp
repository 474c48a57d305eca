/*
 * Builds the board server's answers in two forms. RawReply writes a whole HTTP/1.1 response as
 * bytes, for the gate. The QHttpServerResponse helpers give the routes their answers, and
 * WithCommonHeaders adds the same policy and common headers to them. Both forms take the status
 * text from Reason, and that text doubles as the plain-text body.
 */
#include "net/HttpReplies.h"

#include <array>
#include <utility>

namespace velmoc {

namespace {

// The board may be framed; nothing else may, the pad least of all: another site could frame it
// and lead the operator's clicks.
constexpr std::string_view kFramableRules =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'";
// These are kFramableRules plus frame-ancestors 'none', which forbids every page, this server's
// too, from framing the answer.
constexpr std::string_view kPageRules =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "connect-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

// The headers every answer carries besides the pages' rules: no sniffing, no caching, and one
// request a connection.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kCommonHeaders{{
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
    {"Cache-Control", "no-store"},
    {"Connection", "close"},
}};

}  // namespace

QByteArray Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 414:
            return "URI Too Long";
        case 421:
            return "Misdirected Request";
        case 422:
            return "Unprocessable Content";
        case 426:
            return "Upgrade Required";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            // A status not listed here gets "Error" as both its phrase and its body.
            return "Error";
    }
}

QByteArray Bytes(std::string_view text) {
    // The size is passed, so the bytes are copied whole, an embedded NUL included.
    return {text.data(), static_cast<qsizetype>(text.size())};
}

// The view borrows the array's buffer: it is valid only while that QByteArray lives unchanged.
std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QByteArray RawReply(int status, const QByteArray& extraHeaders) {
    // Example: 404 gives the body "Not Found\n", so the Content-Length is 10.
    const QByteArray body = Reason(status) + '\n';
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n";
    out += "Content-Type: text/plain; charset=utf-8\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Content-Security-Policy: " + Bytes(kPageRules) + "\r\n";
    for (const auto& [name, value] : kCommonHeaders)
        out += Bytes(name) + ": " + Bytes(value) + "\r\n";
    // extraHeaders go in as given, so each of their lines must already end in CR LF before the
    // empty line that follows.
    out += extraHeaders;
    out += "\r\n";
    out += body;
    return out;
}

QHttpServerResponse Answer(std::string_view type, const QByteArray& body) {
    return QHttpServerResponse(Bytes(type), body);
}

QHttpServerResponse ErrorAnswer(Status status, const char* header, const char* value) {
    QHttpServerResponse answer("text/plain; charset=utf-8", Reason(static_cast<int>(status)) + '\n',
                               status);
    // `value` is read only when `header` is given.
    if (header != nullptr) answer.addHeader(header, value);
    return answer;
}

QHttpServerResponse WithCommonHeaders(QHttpServerResponse&& answer, bool framable) {
    // setHeader replaces any header of the same name the route already set, so these values win.
    answer.setHeader("Content-Security-Policy", Bytes(framable ? kFramableRules : kPageRules));
    for (const auto& [name, value] : kCommonHeaders) answer.setHeader(Bytes(name), Bytes(value));
    return std::move(answer);
}

}  // namespace velmoc
