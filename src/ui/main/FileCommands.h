// The commands of the File menu that work on the game: loading and saving a replay file,
// writing the game log, and the reset. Every question, message and file dialog goes through
// the Prompter; the files themselves are read and written by GameFiles.
#pragma once

#include <QString>

namespace velmoc {

class Game;
class Prompter;
struct FileResult;

class FileCommands {
  public:
    FileCommands(Game& game, Prompter& prompter) : game_(game), prompter_(prompter) {}

    void mnuROpen_Click();
    void mnuRSave_Click();
    void mnuLogWrite_Click();
    void mnuReset_Click();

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
