#include "sim/game/honeycomb_painter.h"

#include <cmath>
#include <cstdlib>

namespace zindle::sim {

namespace {

// Flat-topped hexagons around the middle of each letter area, small enough to leave a dark seam
// between neighbours (columns lie 44.7 pixels apart, cells of a column 53.4).
constexpr double kHexRadius = 27.0;
constexpr double kRimWidth = 2.0;
const double kSqrt3 = std::sqrt(3.0);

const BoardTables& Board() {
  static const BoardTables board = BoardTables::Built();
  return board;
}

// How far inside the hexagon (centre 0, 0) the point lies, in pixels; negative outside.
double HexDepth(double dx, double dy, double radius) {
  const double apothem = radius * kSqrt3 / 2;
  const double byTopBottom = apothem - std::abs(dy);
  const double bySlants = (radius - std::abs(dx) - std::abs(dy) / kSqrt3) * kSqrt3 / 2;
  return std::min(byTopBottom, bySlants);
}

// The depth of pixel (x, y) in the hexagon of the tile whose letter area begins at `letterArea`.
double TileDepth(Point letterArea, int x, int y) {
  const double cx = letterArea.x + kLetterAreaWidth / 2.0;
  const double cy = letterArea.y + kLetterAreaHeight / 2.0;
  return HexDepth(x + 0.5 - cx, y + 0.5 - cy, kHexRadius);
}

void PaintHexagon(Frame& game, Point letterArea, Colour face) {
  const int cx = letterArea.x + kLetterAreaWidth / 2;
  const int cy = letterArea.y + kLetterAreaHeight / 2;
  const int r = static_cast<int>(kHexRadius) + 1;
  for (int y = cy - r; y <= cy + r; ++y) {
    for (int x = cx - r; x <= cx + r; ++x) {
      const double depth = TileDepth(letterArea, x, y);
      if (depth >= 0) game.Set(x, y, depth < kRimWidth ? kTileRim : face);
    }
  }
}

}  // namespace

int TemplateOf(const Tile& tile) {
  switch (tile.kind) {
    case TileKind::Letter:
      return tile.letter >= 'A' && tile.letter <= 'Z' ? tile.letter - 'A' + 1 : 0;
    case TileKind::QuTile:
      return 'Q' - 'A' + 1;
    case TileKind::Star:
      return kStarTemplate;
    case TileKind::Empty:
      break;
  }
  return 0;
}

Point LetterAreaOf(int cell) {
  return Board().centres.at(static_cast<std::size_t>(cell));
}

int CellAtPoint(Point p) {
  for (int cell = 1; cell <= kCellCount; ++cell)
    if (TileDepth(LetterAreaOf(cell), p.x, p.y) >= 0) return cell;
  return 0;
}

void PaintTile(Frame& game, Point letterArea, const Tile& tile, Colour face) {
  const int k = TemplateOf(tile);
  if (k == 0) return;
  PaintHexagon(game, letterArea, face);
  const auto& rows = kGlyphPictures[k - 1].rows;
  for (int n = 0; n < kGlyphRows; ++n)
    for (int i = 0; i < kGlyphColumns; ++i)
      game.Set(letterArea.x + i, letterArea.y + n,
               (rows[n] >> (kGlyphColumns - 1 - i)) & 1u ? kLetterInk : face);
}

void PaintBoard(Frame& game, const BoardTiles& tiles, const BoardMarks& marks) {
  game.FillRect({0, 0, game.Width(), game.Height()}, kBoardBackground);
  // The honeycomb probe at (627, 290) sits on this patch, right of the board.
  game.FillRect({600, 270, 660, 310}, kHoneycombProbeColour);
  game.FillRect({380, 5, 410, 20}, marks.fiveLetterMode ? kFiveLetterColour : Rgb(40, 40, 40));
  game.FillRect(kFinishButton, kBoardButtonColour);
  for (int cell = 1; cell <= kCellCount; ++cell)
    PaintTile(game, LetterAreaOf(cell), tiles[cell],
              marks.selected[cell] ? kSelectedTileColour : kTileColour);
  if (marks.buzzButton) game.FillRect(kBuzzButton, kBoardButtonColour);
}

}  // namespace zindle::sim
