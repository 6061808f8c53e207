// A Host on the simulated toolkit and desktop, started, with built board tables: what the word
// search and word entry need to run in virtual time.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "app/host.h"
#include "play/honeycomb.h"
#include "play/letters.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"
#include "sim/sim_ui.h"

namespace zindle::sim {

struct PlayHost {
  explicit PlayHost(std::uint32_t seed = 7) : random(seed) {
    view.SetCaption(Command::Start, "0:00");
    board = BoardTables::Built();
  }
  void Pause() { view.SetCaption(Command::Start, std::string(kStartCaption)); }

  SimClock clock;
  SimDesktop desktop{clock};
  SimUi ui{clock, desktop, "./"};
  MainView view{ui};
  Random random;
  Host host{ui, desktop, view, random};
  BoardTables board;
};

// A board with the given cells showing the given texts and every other cell unrecognised.
inline BoardLetters Letters(std::initializer_list<std::pair<int, const char*>> cells) {
  BoardLetters letters;
  for (const auto& [cell, text] : cells) letters[static_cast<std::size_t>(cell)] = text;
  return letters;
}

}  // namespace zindle::sim
