// The whole program playing the simulated game: Zindle on the simulated platform, with its options
// written to the settings file before start-up, and the game in a simulated browser beside it.
// Used by the whole-game tests, the play benchmark and the demo.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/options.h"
#include "sim/game/sim_game.h"
#include "sim/sim_browser.h"
#include "sim/sim_platform.h"

namespace zindle::sim {

struct SessionConfig {
  std::vector<Step> script = {};
  GameRules rules = {};
  // Option codes that differ from the defaults.
  std::vector<std::pair<Option, int>> options = {};
  std::uint32_t programSeed = 12345;
  BrowserConfig browser = {};
  // When set, the browser opens only at this virtual time.
  std::optional<std::int64_t> browserOpensAtMs = {};
  // The program's folder; empty makes a fresh temporary folder that is removed afterwards.
  std::string programFolder = {};
  // The primary display's size, and its DPI (96 is 100 %).
  Size display{1920, 1080};
  int dpi = 96;
};

class GameSession {
 public:
  explicit GameSession(SessionConfig config);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Start-up, then the user chooses Start.
  bool BootAndStart();
  // Runs the program until the game's script is done or `limitMs` of virtual time have passed;
  // true when the script is done.
  bool PlayUntilDone(std::int64_t limitMs);
  // Runs until `done` holds, checked every `stepMs` of virtual time, or the limit.
  template <typename Done>
  bool RunUntil(Done&& done, std::int64_t limitMs, std::int64_t stepMs = 1000) {
    const std::int64_t end = sim.NowMs() + limitMs;
    while (!done() && sim.NowMs() < end && !sim.ui.Ended())
      sim.RunFor(std::min<std::int64_t>(stepMs, end - sim.NowMs()));
    return done();
  }
  // The browser, or nullptr while it is closed.
  SimBrowser* Browser() { return browser_.get(); }
  // The user closes the browser: its windows leave the desktop, the game keeps its state.
  // The browser closes; its page, opened again, has forgotten the tiles that were selected.
  void CloseBrowser() {
    browser_.reset();
    game.Reload();
  }
  // A browser opens afresh as a new window (replacing any that is open), e.g. elsewhere, at
  // another size or under another of the game's titles.
  void OpenBrowser(BrowserConfig config);

  SimPlatform sim;
  SimGame game;

 private:
  SessionConfig config_;
  std::unique_ptr<SimBrowser> browser_;
};

}  // namespace zindle::sim
