// Letter recognition: the 27 glyph templates and ReadBoard, which reads the 56 cells of the
// tick's screen copy into BoardLetters by exact-colour template matching.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/frame.h"
#include "data/glyph_pictures.h"
#include "host/game_view.h"
#include "play/honeycomb.h"

namespace zindle {

// The colour of the letters on the game's tiles; a sample point is ink only at exactly this value.
inline constexpr Colour kLetterInk = Rgb(95, 60, 3);

constexpr int kGlyphPoints = kGlyphColumns * kGlyphRows;  // 360
constexpr int kStarTemplate = 27;
// A cell is read only when more than this many of its 360 points agree with the best template.
constexpr int kRecogniseAbove = 300;
// The point (18 x row 2 + column 5) that is ink in the "J" picture and background in the "I"
// picture; the two agree at 329 points, so a cell read as "I" is checked there.
constexpr int kJPoint = kGlyphColumns * 2 + 5;

// A cell of a game drawn at another scale than 100 % is read only when its best template scores
// at least this many points more than any other template. Measured (tools/margins) on the
// simulated game drawn by the simulated browser, every template in every cell on plain and
// selected tiles, sharp and smoothed, at scales in steps of 0.0001 from 80 % to 110 % and of
// 0.001 from 110 % to 300 %:
// from 100 % to 300 % the best template was always the cell's own, by a margin of 31 in the
// sharp drawing (the 31 points at which "I" and "J" differ; any other two differ at 51 or more)
// and of 21 or more in the smoothed one, 23 or more from 110 % on, but for 19 between 100.27 %
// and 103.33 %, where samples blend ink and tile half and half. From 80 % to 100 %, where the
// letter area has fewer pixels than points, a wrong best template came within 19 of its
// runner-up (between 80.07 % and 81.14 %; within 17 at 80 %). 20 reads none of these wrongly and
// every cell at the scales a display and a zoom make together from 100 % to 300 %.
constexpr int kScaledReadMargin = 20;

// The texts read from the 56 cells in one tick: "" not recognised, a letter, "QU" or "*".
// Index 1 to 56; entry 0 unused.
using BoardLetters = std::array<std::string, kCellCount + 1>;

// A letter area's 360 points as a bit set: point p = 18 x row + column is bit p mod 64 of word
// p / 64. Bits above the 360 points stay clear, so the points on which two sets differ are the
// popcount of their exclusive or.
using GlyphBits = std::array<std::uint64_t, 6>;

struct GlyphTemplates {
  // Index 1 to 27; entry 0 unused. Templates 1 to 26 are A to Z, 27 is the star tile.
  std::array<GlyphBits, kGlyphCount + 1> bits{};
  std::array<int, kGlyphCount + 1> ink{};  // points of ink in each template
  // The same pictures as 360 characters in row order, "x" ink and "." background.
  std::array<std::string, kGlyphCount + 1> texts;
  bool filled = false;
  void Fill();
};

// Reads the 56 cells of the tick's screen copy into `letters` and returns how many were
// recognised. startWithCode 1 to 26 reads star tiles as that letter. Nothing is recognised while
// the templates are not filled. A cell whose letter area cannot be seen, even in part (another
// window covers it, or it lies outside the copy or on no display), is not read: what shows of its
// letter may read as another. At the design's scale by the exact ink; at another, as
// ReadBoardAtScale reads.
std::int16_t ReadBoard(const Frame& picBack, const GameView& game, const BoardTables& board,
                       const GlyphTemplates& glyphs, int startWithCode, BoardLetters& letters);

// The last step of reading a cell, the same for every way of finding the template that best
// matches its letter area (`best`, 0 for none) and that template's score: `text` becomes "" when
// the score is not above kRecogniseAbove; otherwise the template's letter, or "J" for an "I"
// whose letter area shows ink at kJPoint, or for the star tile "*", or the letter startWithCode
// (1 to 26) when there is one; a Q tile reads "QU". Returns whether the cell was read.
bool SetCellText(int best, int bestScore, bool inkAtJPoint, int startWithCode, std::string& text);

// How each cell's letter area, drawn at `scale`, came to the templates: the best template (1 to 27;
// 0 when a point of the area cannot be seen or the area shows no pixel of the letter ink), its
// score out of 360, and the highest score of every other template. Each of the 18 x 20 design
// points is read at ScaledPoint (src/common/scale.h) and counts as ink when its colour lies
// nearer to the ink than to the tile's colour, the colour of the area farthest from the ink (a
// blend of the two lies between them). Index 1 to 56; entry 0 unused. Nothing matches while the
// templates are not filled or the scale is not usable.
struct CellMatch {
  int best = 0;
  int score = 0;
  int runnerUp = 0;
};
using CellMatches = std::array<CellMatch, kCellCount + 1>;
CellMatches MatchCellsAtScale(const Frame& picBack, Point gameOrigin, double scale,
                              const BoardTables& board, const GlyphTemplates& glyphs);

// ReadBoard for a game drawn at `scale`, the display's scale times the page's zoom. At scale 1 it
// is ReadBoard itself, every ink point exact. At another scale a browser blends the ink into the
// tile at the letter's edges, so each point is classed by its nearer colour (MatchCellsAtScale)
// and a cell is read only when its best template scores above kRecogniseAbove and at least
// kScaledReadMargin more than any other; a cell that reads less clearly reads "", never a guess.
// The "I" and "J" check, stars, the Q tile and startWithCode are as in ReadBoard. A scale that is
// not usable reads nothing.
std::int16_t ReadBoardAtScale(const Frame& picBack, Point gameOrigin, double scale,
                              const BoardTables& board, const GlyphTemplates& glyphs,
                              int startWithCode, BoardLetters& letters);

// How near each cell's letter area came to a template, whether or not it was read: the best
// template (1 to 27; 0 when the area cannot be seen, wholly or in part) and its score out of 360.
// Index 1 to 56; entry 0 unused. Nothing comes near while the templates are not filled.
struct CellGuess {
  int best = 0;
  int score = 0;
};
using CellGuesses = std::array<CellGuess, kCellCount + 1>;
CellGuesses GuessCells(const Frame& picBack, const GameView& game, const BoardTables& board,
                       const GlyphTemplates& glyphs);

// How a cell's letter area looks, as one number that changes with any of its pixels (a tile drawn
// as selected looks other than the same tile not selected; at another scale, any pixel that one of
// its points is read at); nothing when a point of it cannot be seen.
std::optional<std::uint64_t> CellLook(const Frame& picBack, const GameView& game,
                                      const BoardTables& board, int cell);

}  // namespace zindle
