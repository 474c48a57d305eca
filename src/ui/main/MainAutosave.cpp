#include "ui/main/MainAutosave.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include "files/AutosaveStore.h"
#include "ui/common/Prompter.h"

namespace velmoc {

MainAutosave::MainAutosave(Game& game, Prompter& prompter, const std::filesystem::path& folder)
    : game_(game), prompter_(prompter), receiver_(std::make_unique<QObject>()) {
    if (folder.empty()) return;
    QObject* receiver = receiver_.get();
    store_ = std::make_unique<AutosaveStore>(
        folder, FileSystemCalls{}, [this, receiver](const FileResult& result, int failures) {
            // On the writer's thread: only the first failure in a row is worth a message.
            if (result.Ok() || failures != 1) return;
            QMetaObject::invokeMethod(
                receiver, [this] { WriteFailed(); }, Qt::QueuedConnection);
        });
}

MainAutosave::~MainAutosave() {
    // The store's thread ends before the receiver of its reports goes away; reports still
    // queued for the window are dropped with the receiver.
    store_.reset();
}

bool MainAutosave::RestoreAtStart() {
    if (!store_) return false;
    bool restored = false;
    if (store_->NeedsRestore() && store_->WorthRestoring(game_)) {
        const bool wanted = prompter_.Confirm(
            QCoreApplication::translate("MainAutosave", "復元"),
            QCoreApplication::translate("MainAutosave", "前回のゲームを復元しますか？"),
            PromptIcon::Question, PromptDefault::Ok);
        if (wanted) {
            restored = store_->Load(game_).Result.Ok();
            if (!restored) {
                prompter_.Message(
                    QCoreApplication::translate("MainAutosave", "復元"),
                    QCoreApplication::translate("MainAutosave",
                                                "前回のゲームを読み込めませんでした。\r"
                                                "ファイルは別の名前で残してあります。"),
                    PromptIcon::Error);
            }
        }
        if (!restored) store_->SetAside();
    }
    // An autosave that is just the fresh game stays where it is: the save below writes the
    // same bytes over it.
    active_ = store_->MarkRunning();
    Save();
    return restored;
}

void MainAutosave::Save() {
    if (!active_) return;
    // An encoding failure or a folder owned by another run also reaches the report in its
    // turn, so the operator is told from one place.
    (void)store_->Submit(game_);
}

void MainAutosave::Flush() {
    if (store_) store_->Flush();
}

void MainAutosave::Keep() {
    Save();
    Flush();
}

void MainAutosave::MarkCleanExit() {
    if (!active_) return;
    active_ = false;
    store_->MarkCleanExit();
}

void MainAutosave::WriteFailed() {
    prompter_.Message(
        QCoreApplication::translate("MainAutosave", "自動保存"),
        QCoreApplication::translate("MainAutosave",
                                    "ゲームを自動保存できませんでした。\r"
                                    "ディスクの空きと保存先フォルダを確かめてください。"),
        PromptIcon::Warning);
}

}  // namespace velmoc
