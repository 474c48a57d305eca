/*
 * Carries out the File menu's commands: saving and opening replay files, writing the game log and
 * a PNG picture of the board, and resetting the game. A saving command first builds its data once
 * only to learn whether the player names can be written. It then asks for a path through
 * AskTarget, which also confirms an overwrite, writes the file, and reports either the finished
 * message or the error through Report. Every question and message goes through prompter_, and the
 * constant texts are LaterText values that are translated only when they are converted to QString.
 */
#include "ui/main/FileCommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <string_view>

#include "files/FileBytes.h"
#include "files/GameFiles.h"
#include "files/GameLogWriter.h"
#include "game/ColorTable.h"
#include "game/Game.h"
#include "render/BoardImage.h"
#include "render/ScreenTexts.h"
#include "ui/common/PathText.h"
#include "ui/common/Prompter.h"
#include "ui/main/MainMenus.h"

namespace velmoc {

namespace {

// A text of these commands, translated when it is shown: the constants below are made before
// the interface's language is known.
struct LaterText {
    const char* Source;
    // Each conversion looks the source up again under the "FileCommands" context, so a language
    // chosen after start-up still applies; QT_TRANSLATE_NOOP below only marks the sources for
    // extraction.
    operator QString() const { return QCoreApplication::translate("FileCommands", Source); }
};

const LaterText kReplayFilter{
    QT_TRANSLATE_NOOP("FileCommands", "再現ファイル (*.vrp)|*.vrp|すべてのファイル(*.*)|*.*")};
const QString kReplayExt = QStringLiteral(".vrp");
const QString kReplayName = QStringLiteral("velmoc.vrp");
const LaterText kSaveTitle{QT_TRANSLATE_NOOP("FileCommands", "再現ファイルの保存")};
const LaterText kOpenTitle{QT_TRANSLATE_NOOP("FileCommands", "再現ファイルの読み込み")};

const LaterText kLogFilter{
    QT_TRANSLATE_NOOP("FileCommands", "ログファイル (*.log)|*.log|すべてのファイル(*.*)|*.*")};
const QString kLogExt = QStringLiteral(".log");
const QString kLogName = QStringLiteral("velmoc.log");
const LaterText kLogTitle{QT_TRANSLATE_NOOP("FileCommands", "ログファイルの書き出し")};

const LaterText kPictureFilter{
    QT_TRANSLATE_NOOP("FileCommands", "PNG画像 (*.png)|*.png|すべてのファイル(*.*)|*.*")};
const QString kPictureExt = QStringLiteral(".png");
const QString kPictureName = QStringLiteral("velmoc.png");
const LaterText kPictureTitle{QT_TRANSLATE_NOOP("FileCommands", "画像の書き出し")};
const LaterText kOverwrite{QT_TRANSLATE_NOOP("FileCommands", "上書きします。よろしいですか？")};
const LaterText kDiscard{
    QT_TRANSLATE_NOOP("FileCommands", "現在の分は消去されます。よろしいですか？")};
const LaterText kWritten{QT_TRANSLATE_NOOP("FileCommands", "書き出し終了しました。")};

QString FromUtf8(std::string_view text) {
    // The explicit length means the view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The files layer's message texts, marked in "files/FileResult.h".
QString FileText(std::string_view text) {
    // Copying into std::string supplies the null-terminated key that translate needs.
    return QCoreApplication::translate("Files", std::string(text).c_str());
}

}  // namespace

QString FileCommands::AskTarget(const QString& title, const QString& filter,
                                const QString& defaultExt, const QString& fileName) {
    const std::optional<QString> chosen =
        prompter_.SaveFileName({title, filter, defaultExt, fileName});
    // An empty QString is the stop answer for a cancel, an empty name or a refused overwrite;
    // callers test isEmpty.
    if (!chosen || chosen->isEmpty()) return {};
    if (QFileInfo::exists(*chosen) &&
        !prompter_.Confirm(title, kOverwrite, PromptIcon::Warning, PromptDefault::Ok)) {
        return {};
    }
    return *chosen;
}

void FileCommands::Report(const FileResult& result, const QString& title) {
    // Format and version errors use the files layer's own title and text; the other errors use the
    // command's title.
    switch (result.Error) {
        case FileError::None:
        case FileError::CannotRead:  // the command ends silently, nothing changed
            return;
        case FileError::WrongFormat:
        case FileError::WrongVersion:
            prompter_.Message(FileText(result.Title()), FileText(result.Message()),
                              PromptIcon::Error);
            return;
        case FileError::UnwritableName: {
            // When Player maps to no index in 0..kPlayerCount-1, the colour and the name go into
            // the text as empty strings.
            const int k = PlayerIndex(result.Player);
            const bool known = k >= 0 && k < kPlayerCount;
            const QString name = known ? FromUtf8(game_.State().PlayerName[k]) : QString();
            const QString colour =
                known ? ScreenText(ColorTable()[PlayerColor(k)].ColorName) : QString();
            prompter_.Message(
                title,
                QCoreApplication::translate("FileCommands",
                                            "%1のプレイヤー名「%2」には、ファイルに書けない"
                                            "文字が含まれています。\r「名前変更」で名前を直し"
                                            "てから、もう一度実行して下さい。")
                    .arg(colour, name),
                PromptIcon::Warning);
            return;
        }
        case FileError::CannotWrite:
        case FileError::UnwritableValue:
            // A game the operator believes kept must not be lost without a word.
            prompter_.Message(
                title,
                QCoreApplication::translate("FileCommands", "ファイルに書き込めませんでした。"),
                PromptIcon::Error);
            return;
    }
}

bool FileCommands::NamesWritable(const FileResult& check, const QString& title) {
    if (check.Ok()) return true;
    Report(check, title);
    return false;
}

void FileCommands::OnSaveReplay() {
    EndSelection(game_);
    // The replay data is built and thrown away here so that an unwritable name stops the command
    // before the file dialog opens.
    if (!NamesWritable(GameFiles::SaveReplayData(game_).Result, kSaveTitle)) return;
    const QString path = AskTarget(kSaveTitle, kReplayFilter, kReplayExt, kReplayName);
    if (path.isEmpty()) return;
    const FileResult result = GameFiles::SaveReplay(game_, PathOf(path));
    if (!result.Ok()) {
        Report(result, kSaveTitle);
        return;
    }
    prompter_.Message(kSaveTitle, kWritten, PromptIcon::Information);
}

void FileCommands::OnOpenReplay() {
    EndSelection(game_);
    const std::optional<QString> chosen =
        prompter_.OpenFileName({kOpenTitle, kReplayFilter, kReplayExt, kReplayName});
    // A cancelled dialog ends here; an empty or missing path ends silently inside OpenReplay.
    if (!chosen) return;
    OpenReplay(*chosen);
}

void FileCommands::OpenReplay(const QString& path) {
    // A path that does not exist ends the command silently, before the discard question.
    if (!QFileInfo::exists(path)) return;
    if (!prompter_.Confirm(kOpenTitle, kDiscard, PromptIcon::Warning, PromptDefault::Ok)) return;
    Report(GameFiles::LoadReplay(game_, PathOf(path)), kOpenTitle);
}

void FileCommands::OnWriteLog() {
    EndSelection(game_);
    // The log is written once in memory for the same name check that the replay gets.
    if (!NamesWritable(GameLogWriter::Write(game_.State()).Result, kLogTitle)) return;
    const QString path = AskTarget(kLogTitle, kLogFilter, kLogExt, kLogName);
    if (path.isEmpty()) return;
    const FileResult result = GameFiles::WriteLog(game_, PathOf(path));
    if (!result.Ok()) {
        Report(result, kLogTitle);
        return;
    }
    prompter_.Message(kLogTitle, kWritten, PromptIcon::Information);
}

void FileCommands::OnWritePicture(const std::string& status) {
    ChoiceBox sizes{
        QCoreApplication::translate("FileCommands", "大きさ(&Z):"), {}, kDefaultPictureSize};
    // There is one entry per kPictureSizes element, in order, so the chosen index picks the size
    // directly.
    for (const QSize& size : kPictureSizes) {
        sizes.Entries << QStringLiteral(u"%1 × %2").arg(size.width()).arg(size.height());
    }
    const std::optional<SaveTarget> chosen = prompter_.SaveFileNameAndChoice(
        {kPictureTitle, kPictureFilter, kPictureExt, kPictureName}, sizes);
    if (!chosen || chosen->Path.isEmpty()) return;
    if (QFileInfo::exists(chosen->Path) &&
        !prompter_.Confirm(kPictureTitle, kOverwrite, PromptIcon::Warning, PromptDefault::Ok)) {
        return;
    }
    // Clamping keeps a stray choice in range: -1 becomes the first size, and anything past the end
    // becomes the last.
    const QSize size = kPictureSizes[static_cast<std::size_t>(
        std::clamp(chosen->Choice, 0, static_cast<int>(kPictureSizes.size()) - 1))];
    const QByteArray png = PngBytes(BoardImage(game_.State(), status, size));
    // An empty encoding and a failed write both reach the operator as CannotWrite.
    if (png.isEmpty() || !WriteFileAtomically(PathOf(chosen->Path), png.toStdString())) {
        Report({FileError::CannotWrite}, kPictureTitle);
        return;
    }
    prompter_.Message(kPictureTitle, kWritten, PromptIcon::Information);
}

void FileCommands::OnReset() {
    EndSelection(game_);
    // Unlike the other questions, this one defaults to Cancel, so Enter alone does not reset.
    if (!prompter_.Confirm(
            QCoreApplication::translate("FileCommands", "リセット"),
            QCoreApplication::translate("FileCommands", "リセットします。よろしいですか？"),
            PromptIcon::Warning, PromptDefault::Cancel)) {
        return;
    }
    // The beep sounds before the reset, and the closing message follows it.
    prompter_.Beep();
    game_.ResetGame();
    prompter_.Message(QCoreApplication::translate("FileCommands", "リセット完了"),
                      QCoreApplication::translate("FileCommands", "リセットしました。"),
                      PromptIcon::Information);
}

}  // namespace velmoc
