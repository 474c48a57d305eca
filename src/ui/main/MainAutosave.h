// Keeps the running game safe in the user's data folder after every change, and offers to
// bring it back when the last run of the program did not end through the confirmed exit and
// left a game that differs from a fresh start.
//
// The window's thread only encodes the game; a writer thread of the store puts it on the disk,
// so the operator never waits for the disk. A write that fails is told on the window's thread.
#pragma once

#include <filesystem>
#include <memory>

class QObject;

namespace velmoc {

class AutosaveStore;
class Game;
class Prompter;

class MainAutosave {
  public:
    // An empty folder keeps nothing and asks nothing.
    MainAutosave(Game& game, Prompter& prompter, const std::filesystem::path& folder);
    // Waits for the write on its way.
    ~MainAutosave();
    MainAutosave(const MainAutosave&) = delete;
    MainAutosave& operator=(const MainAutosave&) = delete;

    // At start, once the first game is set up: asks whether to restore the last game when the
    // last run ended without the confirmed exit and its game differs from the one just set
    // up; a declined or unreadable game is set aside, never deleted. A game that equals the
    // fresh one is not asked about: the first save writes the same bytes over it. Then this
    // run is marked as running and keeps the game from now on. Returns whether a game was
    // restored.
    bool RestoreAtStart();
    // After every change of the game: encodes it and hands it to the writer thread. The
    // operator is told once (on the window's thread, from its event loop) when writing fails.
    void Save();
    // Waits until the newest game handed over is on the disk (or its write failed).
    void Flush();
    // The program is asked to stop without the confirmed exit: the game is written now and
    // kept for the next start, which offers it back when it is worth it.
    void Keep();
    // The confirmed exit: the next start asks nothing.
    void MarkCleanExit();

  private:
    void WriteFailed();

    Game& game_;
    Prompter& prompter_;
    // Receives the writer's reports on the window's thread; outlives the store's thread.
    std::unique_ptr<QObject> receiver_;
    std::unique_ptr<AutosaveStore> store_;
    bool active_ = false;
};

}  // namespace velmoc
