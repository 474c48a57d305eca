// The one record of the settings that コンフィグ > 設定 edits and the engine plays with: the
// sound cues, the announcements, the speed of a capture, the window's size and panel
// judgement. The settings file keeps one copy of it for the next start and the main window runs
// with another (settings/SettingsFile.h); the settings dialog edits a copy and hands it back.
#pragma once

namespace velmoc {

inline constexpr int kDefaultSpeed = 1;
inline constexpr int kMinSpeed = 1;
inline constexpr int kMaxSpeed = 3;

// The window's size as a factor of its design size (640 pixels wide); the sizes offered are
// listed in settings/ScreenFit.h.
inline constexpr float kStandardWindowSize = 1.0f;

struct PlayOptions {
    bool SoundON = true;
    bool Dialog = true;         // announcements as message boxes
    int Speed = kDefaultSpeed;  // 1 standard, 2 fast, 3 ultra-fast; the engine keeps it in 1..3
    float WindowSize = kStandardWindowSize;  // the windows' alone: the engine never reads it
    bool PanelJudge = true;  // the ゲーム menu's item, never saved: on at every start
};

}  // namespace velmoc
