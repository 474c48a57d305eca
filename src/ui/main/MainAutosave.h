// Keeps the running game safe in the user's data folder after every change, and offers to
// bring it back when the last run of the program did not end through the confirmed exit.
#pragma once

#include <filesystem>
#include <memory>

namespace velmoc {

class AutosaveStore;
class Game;
class Prompter;

class MainAutosave {
  public:
    // An empty folder keeps nothing and asks nothing.
    MainAutosave(Game& game, Prompter& prompter, const std::filesystem::path& folder);
    ~MainAutosave();
    MainAutosave(const MainAutosave&) = delete;
    MainAutosave& operator=(const MainAutosave&) = delete;

    // At start, once the first game is set up: asks whether to restore the last game when the
    // last run ended without the confirmed exit; a declined or unreadable game is set aside,
    // never deleted. Then this run is marked as running and keeps the game from now on.
    // Returns whether a game was restored.
    bool RestoreAtStart();
    // After every change of the game. The operator is told once when keeping it fails.
    void Save();
    // The confirmed exit: the next start asks nothing.
    void MarkCleanExit();

  private:
    Game& game_;
    Prompter& prompter_;
    std::unique_ptr<AutosaveStore> store_;
    bool active_ = false;
};

}  // namespace velmoc
