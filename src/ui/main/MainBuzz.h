// The main window's side of the buzzers: 早押しモード (ゲーム menu, checkable) and the
// assignment dialog (コンフィグ > 早押しボタンの設定), both kept in "velmoc.conf". While the
// mode is on, the controllers' presses and the buzzer keys typed into any of the program's
// windows go into the question's buzz order; the first buzz of a player who may answer while
// the question is open selects that player through the operator's key map, exactly as the key
// 1, 2 or 3 does, and plays the buzz cue. The order and its gaps are shown in the status area,
// on the audience screen and in the results window.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "buzz/BuzzOrder.h"
#include "ui/buzz/BuzzSettings.h"

class QLabel;

namespace velmoc {

class BuzzBridge;
class MainWindow;
struct ControllerPress;
struct MainMenus;

class MainBuzz : public QObject {
    Q_OBJECT

  public:
    MainBuzz(MainWindow& window, const MainMenus& menus, QLabel* statusLine,
             std::filesystem::path confPath);
    ~MainBuzz() override;

    // Reads "velmoc.conf": the mode as it was left, and the buzzers.
    void RestoreAtStart();
    void SetMode(bool on);
    bool Mode() const { return settings_.Mode; }
    const BuzzSettings& Settings() const { return settings_; }
    void OnBuzzSettings();

    // Buzzes of players, from the controllers, the keys or a test; earliest first after sorting.
    void Take(const std::vector<BuzzPress>& presses);
    void TakeControllerPresses(const std::vector<ControllerPress>& presses);
    const BuzzOrder& Order() const { return order_; }
    // The order again on every screen (a new question clears the status area's).
    void Refresh();

    BuzzBridge& Bridge() { return *bridge_; }
    QLabel* Label() const { return buzzLabel_; }

    // Tests answer the assignment dialog.
    using DialogRunner = std::function<std::optional<BuzzAssignments>(
        QWidget* parent, const BuzzAssignments& current, BuzzBridge& bridge)>;
    void SetDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplyMode();
    void Save();

    MainWindow& window_;
    const MainMenus& menus_;
    std::filesystem::path confPath_;
    BuzzSettings settings_;
    BuzzOrder order_;
    BuzzBridge* bridge_ = nullptr;  // child
    QLabel* buzzLabel_ = nullptr;   // child of the status line
    DialogRunner runner_;
    bool wanting_ = false;    // the bridge runs for the mode
    bool settingUp_ = false;  // the assignment dialog is open
};

}  // namespace velmoc
