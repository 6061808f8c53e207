// Letter recognition: the 27 glyph templates and ReadBoard, which reads the 56 cells of the
// tick's screen copy into BoardLetters by exact-colour template matching.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/frame.h"
#include "data/glyph_pictures.h"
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
// letter may read as another.
std::int16_t ReadBoard(const Frame& picBack, Point gameOrigin, const BoardTables& board,
                       const GlyphTemplates& glyphs, int startWithCode, BoardLetters& letters);

// The last step of reading a cell, the same for every way of finding the template that best
// matches its letter area (`best`, 0 for none) and that template's score: `text` becomes "" when
// the score is not above kRecogniseAbove; otherwise the template's letter, or "J" for an "I"
// whose letter area shows ink at kJPoint, or for the star tile "*", or the letter startWithCode
// (1 to 26) when there is one; a Q tile reads "QU". Returns whether the cell was read.
bool SetCellText(int best, int bestScore, bool inkAtJPoint, int startWithCode, std::string& text);

// How near each cell's letter area came to a template, whether or not it was read: the best
// template (1 to 27; 0 when the area cannot be seen, wholly or in part) and its score out of 360.
// Index 1 to 56; entry 0 unused. Nothing comes near while the templates are not filled.
struct CellGuess {
  int best = 0;
  int score = 0;
};
using CellGuesses = std::array<CellGuess, kCellCount + 1>;
CellGuesses GuessCells(const Frame& picBack, Point gameOrigin, const BoardTables& board,
                       const GlyphTemplates& glyphs);

// How a cell's letter area looks, as one number that changes with any of its pixels (a tile drawn
// as selected looks other than the same tile not selected); nothing when a point of it cannot be
// seen.
std::optional<std::uint64_t> CellLook(const Frame& picBack, Point gameOrigin,
                                      const BoardTables& board, int cell);

}  // namespace zindle
