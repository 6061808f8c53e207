// The See step of a tick: one look at the game, taken as the copy of its drawing area and the
// windows over it, turned into a plain value: the screen or pop-up recognised, whether a mark that
// tells one could not be seen and why, whether the board shows, five-letter mode, and the board's
// letters and tiles' looks (a cell that cannot be seen is not read, and stays unknown). Every
// decision of play about what shows is made on such a value.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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

// Which of the board's cells a look reads: bit n for cell n (1 to 56); bit 0 is unused.
using CellSet = std::bitset<kCellCount + 1>;
CellSet AllCells();
// The cells of a word's path (its length, then its cells).
CellSet PathCells(const std::array<std::int16_t, 11>& path);

// What a look reads of the board, when the honeycomb shows: its `cells` (the others read no
// letter and no look). A look that expects the board copies those cells together with the probes;
// one that does not copies the probes first, and the cells in a second copy only when the
// honeycomb shows.
struct BoardReading {
  CellSet cells = AllCells();
  bool expected = false;
};

// How the letter areas of a look's cells are copied: each as it is, or in bands, one for each
// column of the honeycomb, from its topmost chosen cell's area to its lowest (the rows between
// copied with them).
enum class CellLayout { AsTheyAre, Bands };
// The letter areas of `cells` laid out as `layout` says (offsets from the game origin, in its
// design).
std::vector<Rect> LetterAreaParts(const BoardTables& board, const CellSet& cells, CellLayout layout);

// The parts of the game that a look copies (offsets from the game origin, in its design): every
// screen probe (GroupProbeParts), and the letter areas of `cells` (none: the probes alone) as they
// are or in bands, whichever costs less to copy at `scale` (kPartCostPixels of screen pixels a
// rectangle, beside its pixels), at most 32 rectangles. An area that a probes' part holds is
// copied with it. Nothing else of the board is copied: not the letter areas' bounding box.
// Under wine (capture_floor.exe time, a game at 100 %) a board look in bands, 8 rectangles of
// 462 KB, costs 0.53 ms of processor time; with every area as it is, 59 rectangles of 420 KB,
// 1.7 ms; the probes alone 0.27 ms. Valid until the next call.
std::span<const Rect> LookParts(const BoardTables& board, const CellSet& cells, double scale);

// Looks at the located game and sees what it shows, reading the board with `board` and `glyphs`
// (startWithCode 1 to 26 reads star tiles as that letter) as `reading` says. Only what is read is
// copied into `picture` (the windows over the game taken with each copy: LookParts); every other
// pixel of `picture` reads kClrInvalid.
Sight See(Desktop& desktop, const GameWindow& game, Frame& picture, const BoardTables& board,
          const GlyphTemplates& glyphs, int startWithCode, const BoardReading& reading = {});

// What a copy of the game (drawn where `origin` puts it) shows, seen as See sees its own copy of
// `cells`.
Sight SightOf(Desktop& desktop, const Frame& picture, const GameView& origin,
              const BoardTables& board, const GlyphTemplates& glyphs, int startWithCode,
              const CellSet& cells = AllCells());

}  // namespace zindle
