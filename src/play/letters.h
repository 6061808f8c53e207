// Letter recognition: the 27 glyph templates and ReadBoard, which reads the 56 cells of the
// tick's screen copy into BoardLetters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "desktop/frame.h"
#include "play/honeycomb.h"

namespace zindle {

// The texts read from the 56 cells in one tick: "" not recognised, a letter, "QU" or "*".
// Index 1 to 56; entry 0 unused.
using BoardLetters = std::array<std::string, kCellCount + 1>;

struct GlyphTemplates {
  // Filled by the GameSetup; templates 1 to 26 are A to Z, 27 is the star tile.
  bool filled = false;
  void Fill();
};

// Reads the 56 cells of the tick's screen copy into `letters` and returns how many were
// recognised. startWithCode 1 to 26 reads star tiles as that letter.
std::int16_t ReadBoard(const Frame& picBack, Point gameOrigin, const BoardTables& board,
                       const GlyphTemplates& glyphs, int startWithCode, BoardLetters& letters);

}  // namespace zindle
