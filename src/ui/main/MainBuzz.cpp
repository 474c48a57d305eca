#include "ui/main/MainBuzz.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include "buzz/BuzzClock.h"
#include "game/SoundCue.h"
#include "ui/audience/AudienceWindow.h"
#include "ui/buzz/BuzzBridge.h"
#include "ui/buzz/BuzzKeys.h"
#include "ui/buzz/BuzzSetupDialog.h"
#include "ui/buzz/BuzzText.h"
#include "ui/common/PathText.h"
#include "ui/dialogs/ResultsWindow.h"
#include "ui/main/DialogCommands.h"
#include "ui/main/MainAudience.h"
#include "ui/main/MainMenus.h"
#include "ui/main/MainWindow.h"

namespace velmoc {

namespace {

std::optional<BuzzAssignments> RunDialog(QWidget* parent, const BuzzAssignments& current,
                                         BuzzBridge& bridge, const GameState& state) {
    std::array<QString, kPlayerCount> names;
    for (int p = 0; p < kPlayerCount; ++p) {
        names[static_cast<std::size_t>(p)] = QString::fromStdString(state.PlayerName[p]);
    }
    BuzzSetupDialog dialog(current, names, bridge, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Assignments();
}

}  // namespace

MainBuzz::MainBuzz(MainWindow& window, const MainMenus& menus, QLabel* statusLine,
                   std::filesystem::path confPath)
    : QObject(&window), window_(window), menus_(menus), confPath_(std::move(confPath)) {
    bridge_ = new BuzzBridge(this);
    connect(bridge_, &BuzzBridge::pressed, this, &MainBuzz::TakeControllerPresses);
    // The order stands at the right end of the status line, which keeps the engine's text.
    buzzLabel_ = new QLabel(statusLine);
    buzzLabel_->setObjectName(QStringLiteral("lblBuzz"));
    buzzLabel_->setTextFormat(Qt::PlainText);
    buzzLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout(statusLine);
    row->setContentsMargins(0, 0, 4, 0);
    row->addStretch(1);
    row->addWidget(buzzLabel_);
    buzzLabel_->hide();
    connect(menus_.buzzModeItem, &QAction::toggled, this, &MainBuzz::SetMode);
    connect(menus_.buzzSettingsItem, &QAction::triggered, this, &MainBuzz::OnBuzzSettings);
    // An audience window that opens shows the order at once, once it has been made.
    connect(menus_.audienceItem, &QAction::toggled, this,
            [this] { QTimer::singleShot(0, this, &MainBuzz::Refresh); });
}

MainBuzz::~MainBuzz() {
    qApp->removeEventFilter(this);
}

void MainBuzz::RestoreAtStart() {
    settings_ = LoadBuzzSettings(PathText(confPath_));
    ApplyMode();
}

void MainBuzz::SetMode(bool on) {
    if (on == settings_.Mode) return;
    settings_.Mode = on;
    ApplyMode();
    Save();
}

void MainBuzz::ApplyMode() {
    const bool on = settings_.Mode;
    menus_.buzzModeItem->setChecked(on);
    if (on != wanting_) {
        wanting_ = on;
        bridge_->Want(on);
    }
    if (on) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        order_.Clear();
        Refresh();
    }
}

void MainBuzz::OnBuzzSettings() {
    const GameState& state = window_.game().State();
    // The presses of a button check are the dialog's alone.
    settingUp_ = true;
    const std::optional<BuzzAssignments> result =
        runner_ ? runner_(&window_, settings_.Buttons, *bridge_)
                : RunDialog(&window_, settings_.Buttons, *bridge_, state);
    settingUp_ = false;
    if (!result) return;
    settings_.Buttons = *result;
    Save();
}

void MainBuzz::Save() {
    SaveBuzzSettings(PathText(confPath_), settings_);
}

void MainBuzz::TakeControllerPresses(const std::vector<ControllerPress>& presses) {
    std::vector<BuzzPress> buzzes;
    for (const ControllerPress& press : presses) {
        const int player = settings_.Buttons.PlayerOf(press.button);
        if (player != kNoPlayer) buzzes.push_back({player, press.timeMs});
    }
    Take(buzzes);
}

void MainBuzz::Take(const std::vector<BuzzPress>& presses) {
    if (!settings_.Mode || settingUp_ || presses.empty()) return;
    Game& game = window_.game();
    const GameState& s = game.State();
    BuzzGate gate;
    gate.question = s.QuestionNo();
    // A dialog or message box open means an action is under way (or the operator is in a
    // dialog): the buzzes are kept but select nobody.
    gate.open = s.AnswerPlayer == kNoPlayer && !s.PlayerLock && !s.AttackAnimating &&
                QApplication::activeModalWidget() == nullptr;
    for (int p = 0; p < s.PlayerCount; ++p) {
        gate.mayAnswer[static_cast<std::size_t>(p)] = s.RestCount[p] == 0;
    }
    const int winner = order_.Take(presses, gate);
    if (winner != kNoPlayer) {
        // The winner is selected as by the operator's key of the player's number.
        game.KeyCharacter(static_cast<char32_t>(U'0' + PlayerNumber(winner)));
        if (game.Options().SoundON) window_.PlaySound(SoundCue::Buzz, SoundMode::Async);
    }
    Refresh();
}

void MainBuzz::Refresh() {
    const GameState& s = window_.game().State();
    const bool current = order_.Question() == s.QuestionNo();
    const QString line = current ? BuzzOrderLine(order_.Entries()) : QString();
    buzzLabel_->setText(line);
    buzzLabel_->setVisible(!line.isEmpty());
    if (AudienceWindow* audience = window_.audience().Window()) audience->ShowBuzzOrder(line);
    if (ResultsWindow* results = window_.dialogCommands().Results()) {
        results->ShowBuzzOrder(BuzzOrderLines(order_.Entries(), order_.Question() + 1));
    }
}

bool MainBuzz::eventFilter(QObject* watched, QEvent* event) {
    // Buzzer keys typed into any of the program's windows, once each (at its platform window);
    // not while a dialog is open, whose text boxes take every key.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
    if (QApplication::activeModalWidget() != nullptr) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const BuzzButton button = KeyBuzzButton(*key);
    const int player = settings_.Buttons.PlayerOf(button);
    if (player == kNoPlayer) return false;
    Take({{player, BuzzTimeFromWindowSystem(key->timestamp(), BuzzClockNowMs())}});
    return true;
}

}  // namespace velmoc
