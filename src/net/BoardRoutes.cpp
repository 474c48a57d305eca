/*
 * Builds a QHttpServer whose routes serve a fixed table of compiled-in files, the latest state
 * JSON and a key endpoint that needs a bearer token, then binds it to a caller's TCP server. The
 * constructor registers every route, an after-request hook that adds the common headers and a
 * handler that answers 404. Serve must be called before any request is answered. The state route
 * reads latest_ through a reference at each request, so the array it refers to must outlive this
 * object.
 */
#include "net/BoardRoutes.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <array>
#include <optional>
#include <string_view>

#include "net/HttpReplies.h"

namespace velmoc {

namespace {

// Maps a request path to a resource name and to the Content-Type sent with it.
struct Asset {
    std::string_view Path;
    const char* Resource;
    std::string_view Type;
};

// Every file the server gives out: fixed paths onto compiled-in resources.
constexpr std::array<Asset, 6> kAssets{{
    {"/board", ":/velmoc/web/board.html", "text/html; charset=utf-8"},
    {"/board.js", ":/velmoc/web/board.js", "text/javascript; charset=utf-8"},
    {"/pad", ":/velmoc/web/pad.html", "text/html; charset=utf-8"},
    {"/pad.js", ":/velmoc/web/pad.js", "text/javascript; charset=utf-8"},
    {"/live.js", ":/velmoc/web/live.js", "text/javascript; charset=utf-8"},
    {"/style.css", ":/velmoc/web/style.css", "text/css; charset=utf-8"},
}};

QByteArray ReadResource(const char* name) {
    QFile file(QString::fromLatin1(name));
    // A resource that fails to open gives an empty body, still sent with the asset's type.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

QLatin1String Latin1(std::string_view text) {
    return QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

BoardRoutes::BoardRoutes(QByteArray token, const QByteArray& latest, KeySink keys)
    : token_(std::move(token)),
      latest_(latest),
      keys_(std::move(keys)),
      http_(std::make_unique<QHttpServer>()) {
    // A route's path is a pattern in which "." matches any character: each handler makes sure
    // that the path is exactly its own.
    for (const Asset& asset : kAssets) {
        // The asset is captured by value; its views refer to the literals in kAssets.
        http_->route(QString::fromLatin1(Bytes(asset.Path)),
                     [asset](const QHttpServerRequest& request) {
                         // For example, the pattern "/board.js" also matches "/boardXjs"; this
                         // comparison answers that with 404.
                         if (request.url().path() != Latin1(asset.Path)) {
                             return ErrorAnswer(Status::NotFound);
                         }
                         if (request.method() != QHttpServerRequest::Method::Get) {
                             return ErrorAnswer(Status::MethodNotAllowed, "Allow", "GET");
                         }
                         return Answer(asset.Type, ReadResource(asset.Resource));
                     });
    }
    http_->route(QStringLiteral("/api/state"), [this](const QHttpServerRequest& request) {
        if (request.method() != QHttpServerRequest::Method::Get) {
            return ErrorAnswer(Status::MethodNotAllowed, "Allow", "GET");
        }
        return Answer("application/json", latest_);
    });
    http_->route(QStringLiteral("/api/key"),
                 [this](const QHttpServerRequest& request) { return Key(request); });
    http_->route(QStringLiteral("/live"), [](const QHttpServerRequest&) {
        return ErrorAnswer(Status::UpgradeRequired, "Upgrade", "websocket");
    });
    // Only a path equal to kFramablePath gets the framable variant of the headers.
    http_->afterRequest([](QHttpServerResponse&& answer, const QHttpServerRequest& request) {
        const bool framable = request.url().path() == Latin1(kFramablePath);
        return WithCommonHeaders(std::move(answer), framable);
    });
    // Requests that no route matches get the same common headers as routed ones.
    http_->setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        WithCommonHeaders(ErrorAnswer(Status::NotFound)).write(std::move(responder));
    });
}

BoardRoutes::~BoardRoutes() = default;

void BoardRoutes::Serve(QTcpServer* gate) {
    http_->bind(gate);
}

QHttpServerResponse BoardRoutes::Key(const QHttpServerRequest& request) const {
    if (request.method() != QHttpServerRequest::Method::Post) {
        return ErrorAnswer(Status::MethodNotAllowed, "Allow", "POST");
    }
    const QByteArray authorization = request.value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    const std::string_view sent = View(authorization);
    // The value must begin with exactly "Bearer "; a shorter value fails because substr clips it.
    // The rest is compared with the token through SecretsEqual.
    const bool known = sent.substr(0, kBearer.size()) == kBearer &&
                       SecretsEqual(sent.substr(kBearer.size()), View(token_));
    if (!known) return ErrorAnswer(Status::Unauthorized, "WWW-Authenticate", "Bearer");
    const QByteArray body = request.body();
    const std::optional<PadKey> key = ReadKeyBody(View(body));
    // A body that ReadKeyBody cannot read gets 422 and never reaches the sink.
    if (!key) return ErrorAnswer(Status::UnprocessableEntity);
    // The sink runs before 204 is returned.
    keys_(*key);
    return QHttpServerResponse(Status::NoContent);
}

}  // namespace velmoc
