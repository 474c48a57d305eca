// The routes of the board server's HTTP server, for requests the gate has admitted: the pages
// and scripts from a fixed table of compiled-in resources, GET /api/state, the pad's POST
// /api/key with the run's token, and /live, which is only reached without an upgrade. Every
// answer gets the common headers; anything else is 404.
#pragma once

#include <QByteArray>
#include <functional>
#include <memory>

#include "net/PadKey.h"

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponse;
class QTcpServer;

namespace velmoc {

class BoardRoutes {
  public:
    using KeySink = std::function<void(PadKey)>;

    // `latest` is the newest state's JSON, read at each request; `keys` takes each pad key the
    // token lets in, before its answer goes.
    BoardRoutes(QByteArray token, const QByteArray& latest, KeySink keys);
    ~BoardRoutes();

    // Answers the requests `gate` admits; the gate becomes the HTTP server's child.
    void Serve(QTcpServer* gate);

  private:
    QHttpServerResponse Key(const QHttpServerRequest& request) const;

    QByteArray token_;
    const QByteArray& latest_;
    KeySink keys_;
    std::unique_ptr<QHttpServer> http_;
};

}  // namespace velmoc
