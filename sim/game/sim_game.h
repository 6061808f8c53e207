// The simulated word game: a script of screens that it shows one after another, drawn into a
// frame of the game area, and the clicks it receives. A click inside the current screen's button
// moves it to the next screen of the script; any other click is recorded as a fault. Portable C++:
// hosted by the simulated desktop here and by a browser stand-in on Windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/frame.h"
#include "sim/game/game_screens.h"
#include "sim/game/honeycomb_painter.h"

namespace zindle::sim {

class SimGame {
 public:
  explicit SimGame(std::vector<GameScreen> script = {GameScreen::Loading},
                   Scheme scheme = Scheme::Standard);

  // Starts the script afresh at its first screen. After the last screen's button is clicked the
  // game shows the loading page.
  void SetScript(std::vector<GameScreen> script);
  void SetScheme(Scheme scheme);
  GameScreen Current() const { return current_; }
  std::size_t ScriptPosition() const { return position_; }

  // The board shown on the board screen and behind the Okay pop-ups.
  void SetBoard(const BoardTiles& tiles, bool fiveLetterMode);

  // Draws the game area into `game`, which should be 848 x 600.
  void Render(Frame& game) const;
  // Goes up with every change of what the game shows, so hosts can keep a rendered copy.
  std::uint64_t Version() const { return version_; }

  // A left click at a point of the game area (game coordinates) at a host's time in ms.
  void Click(Point at, std::int64_t ms);
  // A click that reached the host's window outside the game area.
  void ClickOutside(Point at, std::int64_t ms, const std::string& where);

  struct Event {
    std::int64_t ms;
    GameScreen screen;  // the screen shown when the click came
    Point at;           // game coordinates, or the host's for clicks outside
    bool fault;
    std::string what;
  };
  const std::vector<Event>& Events() const { return events_; }
  std::vector<Event> Faults() const;
  // The screens whose buttons were clicked, in order.
  std::vector<GameScreen> Answered() const;

 private:
  void Show(GameScreen screen);

  std::vector<GameScreen> script_;
  std::size_t position_ = 0;
  GameScreen current_ = GameScreen::Loading;
  Scheme scheme_;
  BoardTiles tiles_{};
  bool fiveLetterMode_ = false;
  std::uint64_t version_ = 1;
  std::vector<Event> events_;
};

}  // namespace zindle::sim
