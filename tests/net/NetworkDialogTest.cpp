// The network settings in velmoc.conf and the dialog that edits them, reached from its menu item.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

#include "app/NetworkLink.h"
#include "support/CaseNames.h"
#include "ui/main/MainWindowFixture.h"
#include "ui/net/NetworkDialog.h"
#include "ui/net/NetworkSettings.h"
#include "ui/net/QrCode.h"

namespace velmoc::test {
namespace {

using test::PrintTo;

// One row of the table: the bytes written to velmoc.conf, or null for no file at all, and the
// settings LoadNetworkSettings must return. An expected value of {} is the default
// NetworkSettings.
struct ConfCase {
    const char* name;
    const char* text;  // the file's bytes; null: no file
    NetworkSettings expected;
};

class NetworkConf : public testing::TestWithParam<ConfCase> {};

// Each row gets a fresh temporary directory, so no file from another row is read.
TEST_P(NetworkConf, Reads) {
    TempDir dir("velmoc-net");
    const QString path = QString::fromStdString((dir.path() / "velmoc.conf").string());
    // A null text creates no file, which is not the same as an empty file; NoFile uses this to
    // test a missing path.
    if (GetParam().text != nullptr) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().text);
    }
    EXPECT_EQ(LoadNetworkSettings(path), GetParam().expected);
}

// The braced values are, in order, Enabled, Port and AllAddresses. The rejected rows expect the
// whole default, Enabled included, even though each has only one bad key. Port 80 falls below the
// accepted range, and Enabled=yes is not taken as a boolean.
INSTANTIATE_TEST_SUITE_P(
    Table, NetworkConf,
    testing::Values(ConfCase{"NoFile", nullptr, {}},
                    ConfCase{"OtherGroupOnly", "[Audience]\nFormat=1\n", {}},
                    ConfCase{"TurnedOn",
                             "[Network]\nEnabled=true\nPort=9000\nAllAddresses=true\n",
                             {true, 9000, true}},
                    ConfCase{"PortBelowRange", "[Network]\nEnabled=true\nPort=80\n", {}},
                    ConfCase{"PortNotANumber", "[Network]\nEnabled=true\nPort=x\n", {}},
                    ConfCase{"FlagNotABoolean", "[Network]\nEnabled=yes\n", {}}),
    CaseName());

TEST(NetworkConfFile, WritingKeepsTheOtherGroups) {
    TempDir dir("velmoc-net");
    const QString path = QString::fromStdString((dir.path() / "velmoc.conf").string());
    {
        // The inner scope destroys this QSettings, which writes the value to disk, before
        // SaveNetworkSettings opens the same path.
        QSettings other(path, QSettings::IniFormat);
        other.setValue(QStringLiteral("Audience/Format"), 1);
    }
    const NetworkSettings chosen{true, 8700, false};
    ASSERT_TRUE(SaveNetworkSettings(path, chosen));
    EXPECT_EQ(LoadNetworkSettings(path), chosen);
    // A fresh QSettings rereads the file. The Audience group must survive the save of the Network
    // group.
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Audience/Format")),
              QVariant(1));
}

// The dialog is given default settings and a single labelled address, so the check below also
// shows the defaults: off, port 8642, this PC only.
TEST(NetworkDialogForm, HandsBackWhatIsChosenAndShowsACodeAnAddress) {
    NetworkDialog dialog(
        nullptr, {}, {{QStringLiteral("ボード"), QStringLiteral("http://127.0.0.1:8642/board")}},
        QStringLiteral("ok"));
    auto* enabled = dialog.findChild<QCheckBox*>(QStringLiteral("chkEnabled"));
    auto* port = dialog.findChild<QSpinBox*>(QStringLiteral("txtPort"));
    auto* local = dialog.findChild<QRadioButton*>(QStringLiteral("optLocal"));
    auto* network = dialog.findChild<QRadioButton*>(QStringLiteral("optNetwork"));
    ASSERT_TRUE(enabled && port && local && network);
    EXPECT_FALSE(enabled->isChecked());
    EXPECT_EQ(port->value(), 8642);
    EXPECT_TRUE(local->isChecked());
    EXPECT_EQ(local->text(), QStringLiteral("このPCのみ"));
    EXPECT_EQ(network->text(), QStringLiteral("同じネットワーク"));
    enabled->setChecked(true);
    port->setValue(9001);
    network->setChecked(true);
    // Result reads back what the widgets hold now, not the settings the dialog was built with.
    EXPECT_EQ(dialog.Result(), (NetworkSettings{true, 9001, true}));
    // The label for the first address must carry a rendered QR pixmap.
    const auto* qr = dialog.findChild<QLabel*>(QStringLiteral("picQr0"));
    ASSERT_NE(qr, nullptr);
    EXPECT_FALSE(qr->pixmap().isNull());
}

TEST(NetworkDialogForm, WarnsWhenTheServerIsOpenToTheNetwork) {
    // Without a warning argument the dialog creates no lblWarning widget at all, rather than
    // creating a hidden one.
    NetworkDialog quiet(nullptr, {}, {}, QStringLiteral("ok"));
    EXPECT_EQ(quiet.findChild<QLabel*>(QStringLiteral("lblWarning")), nullptr);
    // This is the same non-empty text that Exposure expects for any IPv4 address. It is passed as
    // the fifth argument and must appear unchanged.
    const QString warning = ExposureWarning(QHostAddress(QHostAddress::AnyIPv4));
    NetworkDialog open(nullptr, {true, 8642, true}, {}, QStringLiteral("ok"), warning);
    const auto* label = open.findChild<QLabel*>(QStringLiteral("lblWarning"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), warning);
}

struct FirewallCase {
    const char* name;
    bool noteGiven;      // the system has something to say about its firewall
    bool openToNetwork;  // the choice the dialog starts with
};

// The firewall's note stands only where the system gives one, and shows only while
// "同じネットワーク" is chosen.
TEST(NetworkDialogForm, FirewallNoteFollowsTheChoiceOfWhoConnects) {
    const QString note = QStringLiteral("the firewall will ask");
    // All four combinations of a note being given and of the dialog's starting choice.
    const FirewallCase cases[] = {
        {"NoNoteThisPc", false, false},
        {"NoNoteNetwork", false, true},
        {"NoteThisPc", true, false},
        {"NoteNetwork", true, true},
    };
    for (const FirewallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Port keeps its default value. The sixth argument is the note; an empty QString means the
        // system gives none.
        NetworkDialog dialog(nullptr, {.Enabled = true, .AllAddresses = c.openToNetwork}, {},
                             QStringLiteral("ok"), {}, c.noteGiven ? note : QString());
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblFirewall"));
        // With no note there is no label to show or hide, so the rest of the row does not apply.
        if (!c.noteGiven) {
            EXPECT_EQ(label, nullptr);
            continue;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), note);
        // isVisibleTo judges visibility relative to the dialog, so the check works on a dialog
        // that was never shown.
        EXPECT_EQ(label->isVisibleTo(&dialog), c.openToNetwork);
        auto* local = dialog.findChild<QRadioButton*>(QStringLiteral("optLocal"));
        auto* network = dialog.findChild<QRadioButton*>(QStringLiteral("optNetwork"));
        ASSERT_TRUE(local && network);
        // Toggling the radio buttons must show and hide the note straight away, in both
        // directions.
        network->setChecked(true);
        EXPECT_TRUE(label->isVisibleTo(&dialog));
        local->setChecked(true);
        EXPECT_FALSE(label->isVisibleTo(&dialog));
    }
}

// The note's place stays while it hides: the choices do not move under the pointer.
TEST(NetworkDialogForm, ChoicesStayWhereTheyAreWhenTheNoteHides) {
    // The dialog is shown so that the layout gives the buttons real geometry.
    NetworkDialog dialog(nullptr, {.Enabled = true, .AllAddresses = true}, {}, QStringLiteral("ok"),
                         {}, QStringLiteral("the firewall will ask"));
    dialog.show();
    auto* local = dialog.findChild<QRadioButton*>(QStringLiteral("optLocal"));
    auto* network = dialog.findChild<QRadioButton*>(QStringLiteral("optNetwork"));
    ASSERT_TRUE(local && network);
    // Processing events lets the layout settle before the positions are recorded; without it, the
    // first geometries could be stale.
    QApplication::processEvents();
    const QRect localAt = local->geometry();
    const QRect networkAt = network->geometry();
    // Choosing this PC hides the note. The buttons must keep the places recorded while the note
    // was visible.
    local->setChecked(true);
    QApplication::processEvents();
    EXPECT_EQ(local->geometry(), localAt);
    EXPECT_EQ(network->geometry(), networkAt);
}

#ifndef _WIN32
// Linux asks nothing when the server opens to the network: the dialog is as it always was.
TEST(NetworkDialogForm, NoFirewallNoteOnThisSystem) {
    // No note argument is passed here, as on a system that has nothing to say about its firewall.
    NetworkDialog dialog(nullptr, {.Enabled = true, .AllAddresses = true}, {},
                         QStringLiteral("ok"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblFirewall")), nullptr);
}
#endif

// Only the loopback addresses, IPv4 and IPv6, produce no warning. The any-address and a LAN
// address both warn.
TEST(Exposure, WarnedBeyondThisMachineOnly) {
    EXPECT_TRUE(ExposureWarning(QHostAddress(QHostAddress::LocalHost)).isEmpty());
    EXPECT_TRUE(ExposureWarning(QHostAddress(QHostAddress::LocalHostIPv6)).isEmpty());
    EXPECT_FALSE(ExposureWarning(QHostAddress(QHostAddress::AnyIPv4)).isEmpty());
    EXPECT_FALSE(ExposureWarning(QHostAddress(QStringLiteral("192.168.1.20"))).isEmpty());
}

TEST(Exposure, PadAddressesAreOnesAPhoneCanOpen) {
    EXPECT_EQ(PadHosts(QHostAddress(QHostAddress::LocalHost)),
              QStringList{QStringLiteral("127.0.0.1")});
    EXPECT_EQ(PadHosts(QHostAddress(QHostAddress::LocalHostIPv6)),
              QStringList{QStringLiteral("[::1]")});
    const QStringList every = PadHosts(QHostAddress(QHostAddress::AnyIPv4));
    ASSERT_FALSE(every.isEmpty());
    EXPECT_EQ(every.front(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(every.contains(QStringLiteral("0.0.0.0")));
    for (const QString& host : every) {
        EXPECT_EQ(QHostAddress(host).protocol(), QAbstractSocket::IPv4Protocol)
            << host.toStdString();
    }
}

TEST(QrCodePicture, SquareWithAQuietZone) {
    const QImage image = QrCodeImage(QStringLiteral("http://127.0.0.1:8642/pad#0123"), 2);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    // The corner pixel is white because it lies in the quiet zone around the code.
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(8, 8), qRgb(0, 0, 0));  // the finder pattern's corner
}

using NetworkMenu = MainWindowTest;

TEST_F(NetworkMenu, ItemInTheConfigMenu) {
    // Start brings up the main window. Item finds the action by its object name, and the action
    // must be among the config menu's own actions. The "&W" in its text marks W as the mnemonic.
    Start();
    QAction* item = Item("mnuNetwork");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("ネットワーク(&W)..."));
    EXPECT_TRUE(W().menus().configMenu->actions().contains(item));
}

}  // namespace
}  // namespace velmoc::test
