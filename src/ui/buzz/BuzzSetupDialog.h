// コンフィグ > 早押しボタンの設定: for each player, 設定 and then a press of a controller's
// button or of a key makes it that player's buzzer. While the dialog is open every press lights
// the lamp of the player it belongs to (or the lamp of "other buttons"), so that all buzzers
// can be checked before a game. Connected controllers are listed; an assigned one that is not
// connected is named as missing. Works on a copy: OK hands back the assignments.
#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "buzz/BuzzAssignments.h"
#include "buzz/ControllerInput.h"
#include "game/Constants.h"

class QLabel;
class QPushButton;
class QTimer;

namespace velmoc {

class BuzzBridge;

class BuzzSetupDialog : public QDialog {
    Q_OBJECT

  public:
    // `names` are the players' names, by player index. The bridge's input runs while the
    // dialog exists.
    BuzzSetupDialog(const BuzzAssignments& current, const std::array<QString, kPlayerCount>& names,
                    BuzzBridge& bridge, QWidget* parent = nullptr);
    ~BuzzSetupDialog() override;

    const BuzzAssignments& Assignments() const { return edited_; }

    // The player whose 設定 is waiting for a press, or kNoPlayer.
    int Armed() const { return armed_; }
    void Arm(int player);
    // A press of a button or key: assigns it when a player is armed, lights a lamp always.
    void Press(const BuzzButton& button);
    // Whether a player's lamp (kNoPlayer: the lamp of other buttons) is lit.
    bool LampLit(int player) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowRow(int player);
    void ShowDevices();
    void Light(int player);

    BuzzBridge& bridge_;
    BuzzAssignments edited_;
    std::vector<ControllerInfo> devices_;
    QLabel* LampOf(int player) const;
    QTimer* LampTimerOf(int player) const;

    int armed_ = kNoPlayer;
    std::array<QLabel*, kPlayerCount> lamps_{};
    std::array<QTimer*, kPlayerCount> lampTimers_{};
    QLabel* otherLamp_ = nullptr;  // a button that belongs to no player
    QTimer* otherLampTimer_ = nullptr;
    std::array<QLabel*, kPlayerCount> buttonNames_{};
    std::array<QPushButton*, kPlayerCount> setButtons_{};
    QLabel* lastBuzzLabel = nullptr;
    QLabel* devicesLabel = nullptr;
};

}  // namespace velmoc
