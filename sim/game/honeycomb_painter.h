// Draws the simulated game's board screen: the background around the honeycomb, the letter tiles
// of the 56 cells (pixel-exact where the program samples them), the selected tiles and the
// board's buttons; and tells which tile a point of the game area lies on.
#pragma once

#include <array>

#include "common/frame.h"
#include "play/honeycomb.h"
#include "play/letters.h"

namespace zindle::sim {

enum class TileKind { Empty, Letter, QuTile, Star };

// One cell of the board: an empty cell shows no tile; a Letter tile shows `letter` ('A' to 'Z',
// never 'Q'); a QuTile shows the game's Q picture, read as "QU"; a Star tile is a wildcard.
struct Tile {
  TileKind kind = TileKind::Empty;
  char letter = 0;
  friend bool operator==(const Tile&, const Tile&) = default;
};
using BoardTiles = std::array<Tile, kCellCount + 1>;  // index 1 to 56

// What the board screen shows besides its tiles.
struct BoardMarks {
  bool fiveLetterMode = false;                  // the round's marker at (394, 13)
  std::array<bool, kCellCount + 1> selected{};  // tiles of the word under way, index 1 to 56
  bool buzzButton = false;                      // shown while five stars are selected
};

inline constexpr Colour kBoardBackground = Rgb(60, 20, 0);
inline constexpr Colour kTileColour = Rgb(250, 204, 92);
inline constexpr Colour kSelectedTileColour = Rgb(255, 246, 200);
inline constexpr Colour kTileRim = Rgb(196, 138, 36);
inline constexpr Colour kHoneycombProbeColour = Rgb(102, 33, 0);
inline constexpr Colour kFiveLetterColour = Rgb(99, 59, 15);
inline constexpr Colour kBoardButtonColour = Rgb(120, 200, 80);

// The button that submits the selected tiles as a word, and the one that scores five selected
// stars; game coordinates, right and bottom just outside.
inline constexpr Rect kFinishButton{477, 492, 477 + 75, 492 + 16};
inline constexpr Rect kBuzzButton{316, 336, 316 + 62, 336 + 15};

// Paints the whole 848 x 600 game area (game coordinates from 0, 0) as the board screen. In
// FiveLetterMode the round's marker at (394, 13) shows the five-letter colour.
void PaintBoard(Frame& game, const BoardTiles& tiles, const BoardMarks& marks);
inline void PaintBoard(Frame& game, const BoardTiles& tiles, bool fiveLetterMode) {
  PaintBoard(game, tiles, BoardMarks{.fiveLetterMode = fiveLetterMode});
}

// Paints one tile whose letter area begins at `letterArea`: a hexagon in the tile colour with the
// picture of template k (1 to 27) in the letter ink. Nothing is painted for an empty tile.
void PaintTile(Frame& game, Point letterArea, const Tile& tile, Colour face = kTileColour);

// The template a tile shows: its letter's, 17 for the Q tile, 27 for a star; 0 for none.
int TemplateOf(const Tile& tile);

// The cell whose hexagon (rim included) covers the pixel `p` of the game area; 0 for the seams
// between tiles and everything off the honeycomb.
int CellAtPoint(Point p);

// The letter area of a cell, as painted: the top-left corner of its 18 x 20 pixels.
Point LetterAreaOf(int cell);

}  // namespace zindle::sim
