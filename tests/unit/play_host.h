// A Host on the simulated toolkit and desktop, started, with built board tables: what the word
// search and word entry need to run in virtual time.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "play/honeycomb.h"
#include "play/letters.h"
#include "sim/sim_host.h"

namespace zindle::sim {

struct PlayHost : HostOnSim {
  explicit PlayHost(std::uint32_t seed = 7) : HostOnSim(seed) {}
  BoardTables board = BoardTables::Built();
};

// A board with the given cells showing the given texts and every other cell unrecognised.
inline BoardLetters Letters(std::initializer_list<std::pair<int, const char*>> cells) {
  BoardLetters letters;
  for (const auto& [cell, text] : cells) letters[static_cast<std::size_t>(cell)] = text;
  return letters;
}

}  // namespace zindle::sim
