// The board server's answers as they go out: the reason phrase of each status, the headers every
// answer carries (the pages' rules, no sniffing, no caching, one request a connection), the
// answers the gate writes itself to a request that never reaches the HTTP server, and the
// answers of the routes.
#pragma once

#include <QByteArray>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <string_view>

namespace velmoc {

// The one page that may be framed (a stream overlay composed of pages).
inline constexpr std::string_view kFramablePath = "/board";

QByteArray Reason(int status);

QByteArray Bytes(std::string_view text);
std::string_view View(const QByteArray& bytes);

// An answer written by the gate itself, whole: status line, the common headers, `extraHeaders`
// (each line with its CR LF) and the reason as the body.
QByteArray RawReply(int status, const QByteArray& extraHeaders = {});

using Status = QHttpServerResponder::StatusCode;

QHttpServerResponse Answer(std::string_view type, const QByteArray& body);
// The reason as a plain text body, with one header besides when `header` is given.
QHttpServerResponse ErrorAnswer(Status status, const char* header = nullptr,
                                const char* value = nullptr);
// The common headers and the pages' rules; `framable` for the board's page.
QHttpServerResponse WithCommonHeaders(QHttpServerResponse&& answer, bool framable = false);

}  // namespace velmoc
