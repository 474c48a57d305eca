// The commands of the File menu that work on the game: loading and saving a replay file,
// writing the game log, a picture of the board, and the reset. Every question, message and file
// dialog goes through the Prompter; the files themselves are read and written by GameFiles.
#pragma once

#include <QSize>
#include <QString>
#include <array>
#include <string>

namespace velmoc {

class Game;
class Prompter;
struct FileResult;

// The sizes offered for a picture of the board, and the one the dialog opens with.
inline constexpr std::array<QSize, 4> kPictureSizes{QSize(1280, 720), QSize(1920, 1080),
                                                    QSize(2560, 1440), QSize(3840, 2160)};
inline constexpr int kDefaultPictureSize = 1;

class FileCommands {
  public:
    FileCommands(Game& game, Prompter& prompter) : game_(game), prompter_(prompter) {}

    void OnOpenReplay();
    // Opens the replay file at `path` as the menu's command does once a file is chosen (the
    // running game is given up only when the operator agrees): a file opened from the desktop.
    void OpenReplay(const QString& path);
    void OnSaveReplay();
    void OnWriteLog();
    // The board as the audience screen shows it, `status` on its status line, as a PNG of a
    // size chosen in the file dialog.
    void OnWritePicture(const std::string& status);
    void OnReset();

  private:
    // Asks for a file to write to and, when it exists, whether to overwrite it; empty when
    // the operator cancelled either.
    QString AskTarget(const QString& title, const QString& filter, const QString& defaultExt,
                      const QString& fileName);
    // Tells the operator why a command failed, where there is something to tell.
    void Report(const FileResult& result, const QString& title);
    // A player name that the files cannot hold is named before any dialog is shown.
    bool NamesWritable(const FileResult& check, const QString& title);

    Game& game_;
    Prompter& prompter_;
};

}  // namespace velmoc
