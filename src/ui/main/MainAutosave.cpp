#include "ui/main/MainAutosave.h"

#include <QString>

#include "files/AutosaveStore.h"
#include "ui/common/Prompter.h"

namespace velmoc {

MainAutosave::MainAutosave(Game& game, Prompter& prompter, const std::filesystem::path& folder)
    : game_(game), prompter_(prompter) {
    if (!folder.empty()) store_ = std::make_unique<AutosaveStore>(folder);
}

MainAutosave::~MainAutosave() = default;

bool MainAutosave::RestoreAtStart() {
    if (!store_) return false;
    bool restored = false;
    if (store_->NeedsRestore()) {
        const bool wanted = prompter_.Confirm(QStringLiteral(u"復元"),
                                              QStringLiteral(u"前回のゲームを復元しますか？"),
                                              PromptIcon::Question, PromptDefault::Ok);
        if (wanted) {
            restored = store_->Load(game_).Result.Ok();
            if (!restored) {
                prompter_.Message(QStringLiteral(u"復元"),
                                  QStringLiteral(u"前回のゲームを読み込めませんでした。\r"
                                                 u"ファイルは別の名前で残してあります。"),
                                  PromptIcon::Error);
            }
        }
        if (!restored) store_->SetAside();
    }
    active_ = store_->MarkRunning();
    Save();
    return restored;
}

void MainAutosave::Save() {
    if (!active_) return;
    if (store_->Save(game_).Ok() || store_->ConsecutiveFailures() != 1) return;
    prompter_.Message(QStringLiteral(u"自動保存"),
                      QStringLiteral(u"ゲームを自動保存できませんでした。\r"
                                     u"ディスクの空きと保存先フォルダを確かめてください。"),
                      PromptIcon::Warning);
}

void MainAutosave::MarkCleanExit() {
    if (!active_) return;
    active_ = false;
    store_->MarkCleanExit();
}

}  // namespace velmoc
