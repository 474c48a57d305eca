// The live board server against a real main window on 127.0.0.1: the state after a played game,
// live updates in order, reconnecting, the token, the bounds and refusals, and the pages.
#include <sys/resource.h>
#include <unistd.h>

#include <QJsonArray>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "NetFixture.h"
#include "support/CaseNames.h"
#include "support/SchemaCheck.h"

namespace velmoc::test {
namespace {

using ServerTest = NetTest;
using test::PrintTo;

// The pad types the best candidate's number digit by digit, tens then ones, then Enter, as a
// player would. For example, 17 sends "1", "7", "Enter", and 7 sends "0", "7", "Enter".
TEST_F(ServerTest, PadPlaysAQuestionAndTheStateShowsIt) {
    StartServer();
    Pad("1");
    const int first = BestCandidate();
    ASSERT_GT(first, 0);
    const QByteArray tens = QByteArray::number(first / 10);
    const QByteArray ones = QByteArray::number(first % 10);
    for (const char* key : {tens.constData(), ones.constData(), "Enter"}) Pad(key);
    EXPECT_EQ(S().Cell(PanelIndex(first)), 1);  // Cyan
    EXPECT_EQ(S().QuestionNo(), 1);

    // A few more by the keyboard, one of them wrong.
    Key('2');
    TypePanel(BestCandidate());
    Key('3');
    Key('*');
    // The served state is compared byte for byte with the window's own GameJson, so the server
    // sends exactly that text.
    const HttpReply reply = Get(port_, "/api/state");
    ASSERT_EQ(reply.Status, 200);
    EXPECT_EQ(reply.Body, GameJson());
    const QJsonObject state = QJsonDocument::fromJson(reply.Body).object();
    // Check returns an empty string when the object fits the schema's "state" definition, and the
    // mismatch text when it does not.
    EXPECT_EQ(SchemaCheck::FromFile(QStringLiteral(VELMOC_GAME_SCHEMA))
                  .Check(state, QStringLiteral("state")),
              "");
    const QJsonArray scores = state[QStringLiteral("scores")].toArray();
    ASSERT_EQ(scores.size(), 3);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(scores[p].toInt(), S().Score[p]) << p;
    EXPECT_EQ(state[QStringLiteral("questionCount")].toInt(), S().QuestionNo());
    const QJsonArray panels = state[QStringLiteral("panels")].toArray();
    ASSERT_EQ(panels.size(), S().PanelCount);
    // The colours as the page paints them: Cyan, Magenta and the uncoloured grey.
    const std::map<int, QString> colours{{0, QStringLiteral("#7f7f7f")},
                                         {1, QStringLiteral("#00ffff")},
                                         {2, QStringLiteral("#ff00ff")}};
    int coloured = 0;
    for (int i = 0; i < S().PanelCount; ++i) {
        const QJsonObject panel = panels[i].toObject();
        EXPECT_EQ(panel[QStringLiteral("number")].toInt(), PanelNumber(i));
        EXPECT_EQ(panel[QStringLiteral("value")].toInt(), S().Cell(i)) << i;
        // Only cell values listed in the map have their colour checked. Any other value is skipped
        // here, but it still counts as coloured below when it is nonzero.
        if (colours.count(S().Cell(i)) != 0) {
            EXPECT_EQ(panel[QStringLiteral("color")].toString(), colours.at(S().Cell(i))) << i;
        }
        coloured += S().Cell(i) != 0 ? 1 : 0;
    }
    // Exactly two panels are taken, one by the pad's answer and one by TypePanel. The wrong answer
    // after Key('3') colours nothing.
    EXPECT_EQ(coloured, 2);
    EXPECT_EQ(state[QStringLiteral("players")].toArray().size(), 3);
    EXPECT_EQ(state[QStringLiteral("rests")].toArray().size(), 3);
    EXPECT_TRUE(state[QStringLiteral("status")].isString());
}

TEST_F(ServerTest, LiveStatesArriveInOrderAndEndAtTheGame) {
    StartServer();
    LiveClient client(port_);
    ASSERT_TRUE(client.WaitConnected());
    ASSERT_TRUE(client.WaitStates(1));
    EXPECT_EQ(client.States().front(), GameJson());

    std::vector<QByteArray> settled{GameJson()};
    // Each action records the game's JSON only when it changed, so settled holds distinct states
    // in game order. The action then waits until the client has received the latest one before the
    // next action starts.
    const auto act = [&](const std::function<void()>& action) {
        action();
        if (GameJson() != settled.back()) settled.push_back(GameJson());
        ASSERT_TRUE(client.WaitFor(settled.back()));
    };
    act([&] { Key('1'); });
    act([&] { TypePanel(7); });
    act([&] { Key('2'); });
    act([&] { Key('*'); });
    act([&] { Key('3'); });
    act([&] { TypePanel(12); });
    act([&] { KeyCode(Qt::Key_PageUp); });
    act([&] { KeyCode(Qt::Key_PageDown); });
    act([&] { Key('-'); });

    // Every settled state came, in the order of the game (a capture's steps between them).
    std::size_t next = 0;
    // This is a subsequence check. next advances only on the next expected state, so states
    // received in between are skipped. For example, expecting A,B,C and receiving A,x,B,y,C ends
    // with next at 3.
    for (const QByteArray& state : client.States()) {
        if (next < settled.size() && state == settled[next]) ++next;
    }
    EXPECT_EQ(next, settled.size());
    EXPECT_EQ(client.States().back(), GameJson());
}

TEST_F(ServerTest, AClientThatReconnectsGetsTheCurrentStateFirst) {
    StartServer();
    {
        // The first client closes itself, and the test waits until the server counts no live
        // clients. The later connection is therefore a new client that must be sent the current
        // state first.
        LiveClient first(port_);
        ASSERT_TRUE(first.WaitConnected());
        ASSERT_TRUE(first.WaitStates(1));
        first.Socket().close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return link_->Server().LiveClientCount() == 0; },
                                    kLoopbackWaitMs));
    }
    Key('1');
    TypePanel(7);
    LiveClient again(port_);
    ASSERT_TRUE(again.WaitConnected());
    ASSERT_TRUE(again.WaitStates(1));
    EXPECT_EQ(again.States().front(), GameJson());
    // A client that closed its own connection is not expected to count as dropped.
    EXPECT_EQ(link_->Server().DroppedClientCount(), 0);
}

struct AuthCase {
    const char* name;
    // Each row gets the server's real token, so it can build a near miss of it. Only a null result
    // leaves the header out; "Bearer " alone is sent as a header.
    QByteArray (*authorization)(const QByteArray& token);  // null QByteArray: no header
    QByteArray path = "/api/key";
};

class Unauthorised : public NetTest, public testing::WithParamInterface<AuthCase> {};

TEST_P(Unauthorised, GetsFourOhOneAndNothingHappens) {
    StartServer();
    const QByteArray before = GameJson();
    const QByteArray authorization = GetParam().authorization(link_->Server().Token());
    QByteArray request =
        "POST " + GetParam().path + " HTTP/1.1\r\nHost: " + LoopbackHost(port_) + "\r\n";
    if (!authorization.isNull()) request += "Authorization: " + authorization + "\r\n";
    // The fixed length 11 is the size of {"key":"1"}.
    request += "Content-Length: 11\r\n\r\n" + KeyBody("1");
    const HttpReply reply = RawHttp(port_, request);
    EXPECT_EQ(reply.Status, 401);
    EXPECT_TRUE(reply.Head.contains("WWW-Authenticate: Bearer"));
    // The short wait gives a wrongly accepted key time to reach the queue before the queue and the
    // game are checked.
    QTest::qWait(50);
    EXPECT_EQ(link_->Keys().Waiting(), 0u);
    EXPECT_EQ(GameJson(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Unauthorised,
    testing::Values(
        AuthCase{"NoHeader", [](const QByteArray&) { return QByteArray(); }},
        AuthCase{"EmptyBearer", [](const QByteArray&) { return QByteArray("Bearer "); }},
        AuthCase{"OtherTokenSameLength",
                 [](const QByteArray& t) {
                     QByteArray other = t;
                     // The first byte is changed to whichever of 'a' or 'b' it is not, so the
                     // length stays the same and only the content differs.
                     other[0] = other[0] == 'a' ? 'b' : 'a';
                     return "Bearer " + other;
                 }},
        AuthCase{"TokenWithMore", [](const QByteArray& t) { return "Bearer " + t + "0"; }},
        AuthCase{"TokenCut", [](const QByteArray& t) { return "Bearer " + t.left(31); }},
        AuthCase{"BasicScheme", [](const QByteArray& t) { return "Basic " + t; }},
        AuthCase{"TokenAlone", [](const QByteArray& t) { return t; }},
        AuthCase{"TokenInQuery", [](const QByteArray&) { return QByteArray(); }, "/api/key?t=x"}),
    CaseName());

struct RefusalCase {
    const char* name;
    QByteArray request;
    int status;
};

class Refusal : public NetTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, StatusAndGameUnchanged) {
    StartServer();
    const QByteArray before = GameJson();
    QByteArray request = GetParam().request;
    // Rows that name TOKEN carry the real token, so their refusal must come from a check other
    // than authorisation.
    request.replace("TOKEN", link_->Server().Token());
    // Each request names the server, as a browser's does.
    if (const qsizetype line = request.indexOf("\r\n"); line >= 0) {
        // The Host line goes right after the request line, ahead of any other headers the row has.
        request.insert(line + 2, "Host: " + LoopbackHost(port_) + "\r\n");
    }
    const HttpReply reply = RawHttp(port_, request);
    EXPECT_EQ(reply.Status, GetParam().status);
    // Every refusal still carries a Content-Security-Policy header and no header starting with
    // access-control-.
    EXPECT_TRUE(reply.Head.contains("Content-Security-Policy:"));
    EXPECT_FALSE(reply.Head.toLower().contains("access-control-"));
    QTest::qWait(20);
    EXPECT_EQ(GameJson(), before);
}

// Without Host: the test adds it.
QByteArray KeyPost(const QByteArray& body) {
    // Content-Length is computed from the body, so malformed JSON bodies are still framed
    // correctly and their refusal comes from reading the key.
    return "POST /api/key HTTP/1.1\r\nAuthorization: Bearer TOKEN\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusal,
    testing::Values(
        RefusalCase{"UnknownPath", "GET /etc/passwd HTTP/1.1\r\n\r\n", 404},
        RefusalCase{"DotDot", "GET /board/../pad HTTP/1.1\r\n\r\n", 404},
        RefusalCase{"EncodedDotDot", "GET /%2e%2e/velmoc.ini HTTP/1.1\r\n\r\n", 404},
        RefusalCase{"ResourcePath", "GET /:/velmoc/web/pad.html HTTP/1.1\r\n\r\n", 404},
        RefusalCase{"KeyByGet", "GET /api/key HTTP/1.1\r\n\r\n", 405},
        RefusalCase{"PostToBoard", "POST /board HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405},
        RefusalCase{"LiveWithoutUpgrade", "GET /live HTTP/1.1\r\n\r\n", 426},
        RefusalCase{"LiveOtherUpgrade",
                    "GET /live HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: h2c\r\n\r\n", 426},
        RefusalCase{
            "WebSocketElsewhere",
            "GET /board HTTP/1.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
            "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n",
            400},
        RefusalCase{"Connect", "CONNECT /board HTTP/1.1\r\n\r\n", 501},
        RefusalCase{"UnknownMethod", "BREW /board HTTP/1.1\r\n\r\n", 501},
        // A route's pattern takes "." for any character; the path must still be the page's.
        RefusalCase{"DotOfARoute", "GET /boardxjs HTTP/1.1\r\n\r\n", 404},
        RefusalCase{"LongLine", "GET /" + QByteArray(5000, 'a') + " HTTP/1.1\r\n\r\n", 414},
        RefusalCase{"BigHeaders", "GET /board HTTP/1.1\r\nX: " + QByteArray(9000, 'a') + "\r\n\r\n",
                    431},
        RefusalCase{"BigBody", KeyPost(QByteArray(2000, ' ')), 413},
        RefusalCase{"Chunked",
                    "POST /api/key HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 501},
        RefusalCase{"BadJson", KeyPost(R"({"key":)"), 422},
        RefusalCase{"NotAnObject", KeyPost(R"("1")"), 422},
        RefusalCase{"UnknownKey", KeyPost(R"({"key":"F5"})"), 422},
        RefusalCase{"LetterKey", KeyPost(R"({"key":"M"})"), 422},
        RefusalCase{"Binary", "\x16\x03\x01\x02\x01 \xfc\x03\x03\r\n\r\n", 400}),
    CaseName());

struct PageCase {
    const char* name;
    QByteArray path;
    QByteArray type;
    QByteArray contains;
};

class Page : public NetTest, public testing::WithParamInterface<PageCase> {};

// Each page must come back with its content type, a Content-Security-Policy starting with
// default-src 'none', no access-control- header, and a marker string in its body.
TEST_P(Page, ServedFromTheProgramWithItsRules) {
    StartServer();
    const HttpReply reply = Get(port_, GetParam().path);
    EXPECT_EQ(reply.Status, 200);
    EXPECT_TRUE(reply.Head.contains("Content-Type: " + GetParam().type)) << reply.Head.data();
    EXPECT_TRUE(reply.Head.contains("Content-Security-Policy: default-src 'none'"));
    EXPECT_FALSE(reply.Head.toLower().contains("access-control-"));
    EXPECT_TRUE(reply.Body.contains(GetParam().contains));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Page,
    testing::Values(PageCase{"Board", "/board", "text/html", "/board.js"},
                    PageCase{"BoardOverlay", "/board?bg=transparent&view=board", "text/html",
                             "/board.js"},
                    PageCase{"Pad", "/pad", "text/html", "/pad.js"},
                    PageCase{"BoardScript", "/board.js", "text/javascript", "followState"},
                    PageCase{"PadScript", "/pad.js", "text/javascript", "Authorization"},
                    PageCase{"Style", "/style.css", "text/css", ".offline"},
                    PageCase{"State", "/api/state", "application/json", "\"panels\""}),
    CaseName());

TEST_F(ServerTest, OneRequestAConnection) {
    StartServer();
    QTcpSocket socket;
    QByteArray received;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port_);
    ASSERT_TRUE(socket.waitForConnected(kLoopbackWaitMs));
    const QByteArray before = GameJson();
    // The authorised key post gets a Host line inserted just before its Authorization line.
    const QByteArray key =
        KeyPost(R"({"key":"1"})")
            .replace("TOKEN", link_->Server().Token())
            .replace("\r\nAuthorization", "\r\nHost: " + LoopbackHost(port_) + "\r\nAuthorization");
    // Both requests go out in one write, so the key post is already waiting behind the state
    // request.
    socket.write("GET /api/state HTTP/1.1\r\nHost: " + LoopbackHost(port_) + "\r\n\r\n" + key);
    // The server closes after the first answer; the key behind it is not taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                                kLoopbackWaitMs));
    // Exactly one status line arrives, so the second request got no answer at all.
    EXPECT_EQ(received.count("HTTP/1.1 "), 1) << received.data();
    EXPECT_TRUE(received.startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(received.contains("\r\nConnection: close\r\n"));
    QTest::qWait(20);
    // An unchanged game shows that the key behind the first request was never applied.
    EXPECT_EQ(GameJson(), before);
}

// The nice value of each thread of this process whose name starts with `name`.
std::vector<int> NiceOfThreads(const std::string& name) {
    std::vector<int> nices;
    // Each entry under /proc/self/task is one thread of this process. Its comm file holds the
    // thread's name, and rfind(name, 0) == 0 is a prefix test on it.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        std::getline(comm, threadName);
        if (threadName.rfind(name, 0) != 0) continue;
        // The fields after the name in parentheses: the nice value is the 17th of them.
        std::ifstream statFile(task.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(statFile)), {});
        // The last ')' is searched for so that a ')' inside the thread name cannot shift the
        // fields, and the + 2 skips the ") " after it. After the name, the state is the first
        // field and the nice value is the seventeenth.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string field;
        for (int i = 0; i < 17; ++i) fields >> field;
        nices.push_back(std::stoi(field));
    }
    return nices;
}

TEST_F(ServerTest, TheLinksThreadGivesWayToTheWindow) {
    // On Linux, getpriority with PRIO_PROCESS and a thread id reads that one thread's nice value.
    // Exactly one thread with the prefix is expected, at the window's nice plus 10, capped at 19.
    // For example, window 0 gives 10, and window 15 gives 19.
    const int windowNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    StartServer();
    EXPECT_EQ(NiceOfThreads("velmoc board"), std::vector<int>{std::min(windowNice + 10, 19)});
    // The window thread's own nice value must be left as it was.
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), windowNice);
}

TEST_F(ServerTest, TheTokenIsNewAtEveryStartAndAPortInUseIsRefused) {
    StartServer();
    const QByteArray first = link_->Server().Token();
    EXPECT_EQ(first.size(), 32);
    // This second server has a state source that returns a default LiveState and a key handler
    // that ignores every key. It is only used to test listening and the token.
    BoardServer other([] { return LiveState(); }, [](PadKey) {});
    ServerOptions options;
    options.Port = port_;
    // Listening on the first server's port fails and leaves error text. Port 0 then lets the
    // system pick a free port, and the new start gets a token different from the first.
    EXPECT_FALSE(other.Listen(options));
    EXPECT_FALSE(other.ErrorText().isEmpty());
    options.Port = 0;
    ASSERT_TRUE(other.Listen(options));
    EXPECT_NE(other.Token(), first);
}

}  // namespace
}  // namespace velmoc::test
