// A main window on the offscreen platform with a scripted prompter, captures that record their
// pauses and sound cues instead of waiting and playing, and helpers to press keys, click
// controls and read what shows.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sound/SoundCues.h"
#include "support/RuleStrings.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "support/TimerTicks.h"
#include "ui/common/ClickableFrame.h"
#include "ui/main/MainWindow.h"

namespace velmoc::test {

// No start panel, no attack chance, three players, limit 50, penalty 2.
inline const std::string kPlainFields =
    "000         3050"
    "2";

inline std::string Text(const QLabel* label) {
    return label->text().toStdString();
}

// A widget colour as 0xBBGGRR, the form the colour table uses.
inline std::uint32_t Bgr(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}
inline std::uint32_t BackgroundOf(const QWidget* w) {
    return Bgr(w->palette().color(QPalette::Window));
}
inline std::uint32_t TextOf(const QWidget* w) {
    return Bgr(w->palette().color(QPalette::WindowText));
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files_.IniPath = dir_ / "velmoc.ini";
        files_.ReadPath = files_.IniPath;
        files_.HelpPath = dir_ / "velmoc.hlp";
    }
    void TearDown() override {
        window_.reset();
        // A confirmed exit asks the application to quit, and until the application's own
        // loop has run, every modal loop would return at once; run it for a moment.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // Opens the window with these saved settings and starts the first game.
    void Start(const Settings& saved = {}) {
        settings_ = saved;
        window_ = std::make_unique<MainWindow>(settings_, files_, &prompter_);
        window_->SetWaiter([this](int ms) { waits_.push_back(ms); });
        window_->SetSoundSink([this](SoundCue cue, SoundMode mode) {
            sounds_.push_back({std::string(SoundFileName(cue)), mode});
        });
        window_->Load();
        window_->show();
    }

    MainWindow& W() { return *window_; }
    const GameState& S() { return window_->game().State(); }
    const MainControls& C() { return window_->controls(); }

    // A key as the operator types it: to the platform window, which hands it to the focus.
    void Key(char c) {
        QWindow* target = window_->windowHandle();
        switch (c) {
            case '\r':
                QTest::keyClick(target, Qt::Key_Return);
                break;
            case '\x1b':
                QTest::keyClick(target, Qt::Key_Escape);
                break;
            default:
                QTest::keyClick(target, c);
        }
    }
    void Keys(std::string_view keys) {
        for (char c : keys) Key(c);
    }
    void KeyCode(Qt::Key key) { QTest::keyClick(window_->windowHandle(), key); }
    // The panel's two digits, then Enter.
    void TypePanel(int panel) {
        Key(static_cast<char>('0' + panel / 10));
        Key(static_cast<char>('0' + panel % 10));
        Key('\r');
    }
    void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    void DoubleClick(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
    }

    std::string Status() { return Text(C().statusLabel); }

    // A menu item by its design name, and choosing it as the operator does.
    QAction* Item(const char* name) {
        QAction* item = window_->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(item, nullptr) << "no menu item " << name;
        return item;
    }
    void Trigger(const char* name) {
        if (QAction* item = Item(name)) item->trigger();
    }

    // What the buttons allow, as a string like "Thru Jingle".
    std::string Enabled() {
        std::string out;
        const std::pair<const char*, QPushButton*> buttons[] = {
            {"Thru", C().throughButton}, {"Jingle", C().jingleButton}, {"Cancel", C().cancelButton},
            {"Miss", C().wrongButton},   {"Undo", C().backButton},     {"Fwd", C().forwardButton}};
        for (const auto& [name, button] : buttons) {
            if (!button->isEnabled()) continue;
            if (!out.empty()) out += ' ';
            out += name;
        }
        return out;
    }

    // The number of a panel the answering player may take: the first one among the best
    // candidates; 0 when there is none.
    int BestCandidate() {
        for (int i = 0; i < S().PanelCount; ++i) {
            const int v = S().Cell(i);
            if ((v == kEmptyCell || v == kClearedCell) &&
                S().CandidateLevel[i] >= S().BestCandidateLevel) {
                return PanelNumber(i);
            }
        }
        return 0;
    }
    int FirstColoured() {
        for (int i = 0; i < S().PanelCount; ++i) {
            if (IsColor(S().Cell(i))) return PanelNumber(i);
        }
        return 0;
    }

    // Every panel and score shows what the engine holds.
    void ExpectBoardShown() {
        const auto& table = ColorTable();
        for (int i = 0; i < S().PanelCount; ++i) {
            const int v = S().Cell(i);
            SCOPED_TRACE("panel " + std::to_string(PanelNumber(i)));
            EXPECT_TRUE(C().panelFrames[i]->isVisible());
            EXPECT_EQ(BackgroundOf(C().panelFrames[i]), table[v].ColorRgb);
            if (IsColor(v)) {
                EXPECT_EQ(Text(C().panelNumberLabels[i]), std::string(table[v].ColorCode));
            } else {
                EXPECT_EQ(Text(C().panelNumberLabels[i]), std::to_string(PanelNumber(i)));
                EXPECT_EQ(Text(C().panelColorLabels[i]), "");
            }
        }
        for (int k = 0; k < S().PlayerCount; ++k) {
            EXPECT_EQ(Text(C().scoreLabels[k]), std::to_string(S().Score[k])) << "player " << k;
        }
    }

    TempDir temp_{"velmoc-ui"};
    std::filesystem::path dir_ = temp_.path();
    SettingsFiles files_;
    Settings settings_;
    ScriptedPrompter prompter_;
    std::vector<int> waits_;
    std::vector<std::pair<std::string, SoundMode>> sounds_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace velmoc::test
