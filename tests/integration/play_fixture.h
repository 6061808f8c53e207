// The whole program playing the simulated game, with a hook into every click the system takes,
// and the games the tests of safe play, the tick count and the record play.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/game_session.h"
#include "sim/sim_desktop.h"
#include "tests/support/log_lines.h"

namespace zindle::sim {

using Click = SimDesktop::Click;
using Target = SimGame::Target;

// A board on which no word is longer than three letters, so that thinking runs its whole time:
// J tiles but for E, A and T on three touching cells.
inline BoardTiles ShortWordsBoard() {
  BoardTiles tiles;
  for (Tile& t : tiles) t = {TileKind::Letter, 'J'};
  int cells[3] = {20, 0, 0};
  for (int k = 1; k < 3; ++k)
    for (int c = 1; c <= kCellCount && cells[k] == 0; ++c)
      if (Touching(cells[k - 1], c) && c != cells[0]) cells[k] = c;
  tiles[static_cast<std::size_t>(cells[0])] = {TileKind::Letter, 'E'};
  tiles[static_cast<std::size_t>(cells[1])] = {TileKind::Letter, 'A'};
  tiles[static_cast<std::size_t>(cells[2])] = {TileKind::Letter, 'T'};
  return tiles;
}

// A long round of plain words, entered with slow clicks (a letter every 0.5 to 1.5 s) after a
// second of thinking, words of five letters or more at once; should it end early, another one
// after its score page.
inline SessionConfig SlowRound(std::uint32_t seed = 5) {
  return {.script = {Step::Round(RoundKind::Normal, 200), GameScreen::PlayAgain,
                     Step::Round(RoundKind::Normal, 200)},
          .rules = {.seed = seed},
          .options = {{Option::Speed, 0}, {Option::ThinkTime, 5}, {Option::WordLength, 5}}};
}

// The whole program playing the simulated game, with a hook into every click the system takes.
struct Play {
  explicit Play(SessionConfig config = SlowRound()) : s(std::move(config)) {
    games.insert(s.Browser()->Child());
    s.sim.desktop.SetClickObserver([this](const Click& c) {
      if (onClick) onClick(c);
    });
  }

  SimDesktop& Desktop() { return s.sim.desktop; }
  SimUi& Ui() { return s.sim.ui; }
  const zindle::Thinking& Thought() const { return s.sim.main.Play().thinking; }
  std::vector<std::string> Log() const { return LogLines(s.sim.Folder()); }
  // Runs in short steps until `done`, so that the checks come right after the tick that did it.
  template <typename Done>
  bool RunUntil(Done&& done, std::int64_t limitMs) {
    return s.RunUntil(std::forward<Done>(done), limitMs, 10);
  }
  std::size_t Words() const { return s.game.Words().size(); }
  // Runs until the game has taken a word more than `words`, within `limitMs`; true when it scored.
  bool NextWordScores(std::size_t words, std::int64_t limitMs = 120'000) {
    const std::int64_t end = s.sim.NowMs() + limitMs;
    if (!RunUntil([&] { return Words() > words; }, limitMs)) return false;
    const SimGame::Word& w = s.game.Words()[words];
    EXPECT_LE(w.ms, end) << "the word came late";
    EXPECT_TRUE(w.scored) << w.letters << ": " << w.verdict;
    return w.scored && w.ms <= end;
  }
  // Every click the system took landed on the drawing area of a game's browser.
  void ExpectClicksOnlyOnTheGame() const {
    for (const Click& c : s.sim.desktop.Clicks())
      EXPECT_TRUE(games.contains(c.window))
          << "a click at " << c.at.x << ", " << c.at.y << " at " << c.timeMs << " ms";
  }

  GameSession s;
  std::function<void(const Click&)> onClick;
  std::set<WindowHandle> games;    // the drawing areas that may be clicked
  WindowHandle cover = kNoWindow;  // a window that a case put on the desktop
  Rect saved;                      // a rectangle that a case changed, to put back
  std::unique_ptr<SimBrowser> reopened;
};

// A game that shows its screens and a short round at full speed.
inline SessionConfig FastGame(std::vector<Step> script, std::uint32_t seed = 5) {
  return {.script = std::move(script),
          .rules = {.seed = seed},
          .options = {{Option::Speed, 100}, {Option::ThinkTime, 5}, {Option::WordLength, 5}}};
}

}  // namespace zindle::sim
