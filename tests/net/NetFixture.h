// A main window with the live board server on 127.0.0.1 (a free port) wired as the program
// wires it, and the pad's keys sent as a phone sends them.
#pragma once

#include "app/NetworkLink.h"
#include "net/StateJson.h"
#include "support/LoopbackClient.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/main/PadKeyQueue.h"

namespace velmoc::test {

class NetTest : public MainWindowTest {
  protected:
    void StartServer(const ServerOptions& options = {}) {
        Start();
        link_ = std::make_unique<NetworkLink>(W());
        QString error;
        ASSERT_TRUE(link_->Listen({QHostAddress(QHostAddress::LocalHost), 0}, error, options))
            << error.toStdString();
        port_ = link_->Server().Port();
    }
    void TearDown() override {
        link_.reset();
        MainWindowTest::TearDown();
    }

    QByteArray Bearer() const { return "Bearer " + link_->Server().Token(); }
    static QByteArray KeyBody(const char* key) { return QByteArray(R"({"key":")") + key + R"("})"; }
    // One pad key, as the pad sends it; returns once the window has taken it.
    void Pad(const char* key) {
        EXPECT_EQ(PostKey(port_, Bearer(), KeyBody(key)).Status, 204) << key;
        // The server's thread hands a key to the window's before it answers: the key is among
        // the window's posted events by now.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return link_->Keys().Waiting() == 0; }, kLoopbackWaitMs));
    }
    QByteArray GameJson() { return StateJson(S(), C().statusLabel->text()); }

    std::unique_ptr<NetworkLink> link_;
    quint16 port_ = 0;
};

}  // namespace velmoc::test
