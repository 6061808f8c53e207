// The See step of a tick: one look at the game, taken as the copy of its drawing area and the
// windows over it, turned into a plain value: the screen or pop-up recognised, whether a mark that
// tells one could not be seen and why, whether the board shows, five-letter mode, and the board's
// letters and tiles' looks (a cell that cannot be seen is not read, and stays unknown). Every
// decision of play about what shows is made on such a value.
#pragma once

#include <cstdint>
#include <optional>

#include "common/frame.h"
#include "desktop/executor.h"
#include "host/hitch.h"
#include "play/honeycomb.h"
#include "play/letters.h"
#include "play/verdict.h"

namespace zindle {

struct Sight {
  std::optional<Hitch> failed;  // nothing was seen: the game moved, or the copy failed
  int screen = -1;              // the check of the screen table recognised; -1: none
  // A mark that tells a screen, the gate, the board or a five-letter round could not be seen, and
  // why (GameCovered or GameOffScreen): nothing can be told apart then.
  std::optional<Hitch> unseenMark;
  bool screenUnknown = false;  // that mark belongs to a check tried before any recognised
  bool honeycomb = false;
  bool fiveLetterMode = false;
  // The board, read when the honeycomb shows and nothing else does.
  bool boardRead = false;
  BoardLetters letters;
  std::int16_t recognised = 0;
  CellLooks looks;
  std::optional<Hitch> unseenCell;  // the first cell that could not be seen, and why

  // The look shows the board and nothing over it: play may go on on it.
  bool BoardShows() const { return !failed && screen < 0 && !unseenMark && honeycomb; }
};

// Looks at the located game and sees what it shows, reading the board with `board` and `glyphs`
// (startWithCode 1 to 26 reads star tiles as that letter). Only what is read is copied into
// `picture` (the windows over the game taken with each copy): the screen probes
// (ScreenProbeParts), and the rectangle of the board's letter areas when the honeycomb shows; every
// other pixel of `picture` reads kClrInvalid.
Sight See(Desktop& desktop, const GameWindow& game, Frame& picture, const BoardTables& board,
          const GlyphTemplates& glyphs, int startWithCode);

// What a copy of the game (drawn where `origin` puts it) shows, seen as See sees its own copy.
Sight SightOf(Desktop& desktop, const Frame& picture, const GameView& origin,
              const BoardTables& board, const GlyphTemplates& glyphs, int startWithCode);

}  // namespace zindle
