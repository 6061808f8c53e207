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

// How far inside the hexagon (centre 0, 0) the point lies, in pixels; negative outside.
double HexDepth(double dx, double dy, double radius) {
  const double apothem = radius * kSqrt3 / 2;
  const double byTopBottom = apothem - std::abs(dy);
  const double bySlants = (radius - std::abs(dx) - std::abs(dy) / kSqrt3) * kSqrt3 / 2;
  return std::min(byTopBottom, bySlants);
}

void PaintHexagon(Frame& game, Point letterArea) {
  const double cx = letterArea.x + kLetterAreaWidth / 2.0;
  const double cy = letterArea.y + kLetterAreaHeight / 2.0;
  const int r = static_cast<int>(kHexRadius) + 1;
  for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y) {
    for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x) {
      const double depth = HexDepth(x + 0.5 - cx, y + 0.5 - cy, kHexRadius);
      if (depth >= 0) game.Set(x, y, depth < kRimWidth ? kTileRim : kTileColour);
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

void PaintTile(Frame& game, Point letterArea, const Tile& tile) {
  const int k = TemplateOf(tile);
  if (k == 0) return;
  PaintHexagon(game, letterArea);
  const auto& rows = kGlyphPictures[k - 1].rows;
  for (int n = 0; n < kGlyphRows; ++n)
    for (int i = 0; i < kGlyphColumns; ++i)
      game.Set(letterArea.x + i, letterArea.y + n,
               (rows[n] >> (kGlyphColumns - 1 - i)) & 1u ? kLetterInk : kTileColour);
}

void PaintBoard(Frame& game, const BoardTiles& tiles, bool fiveLetterMode) {
  static const BoardTables board = [] {
    BoardTables b;
    b.BuildCentres();
    b.BuildNeighbours();
    return b;
  }();
  game.FillRect({0, 0, game.Width(), game.Height()}, kBoardBackground);
  // The honeycomb probe at (627, 290) sits on this patch, right of the board.
  game.FillRect({600, 270, 660, 310}, kHoneycombProbeColour);
  game.FillRect({380, 5, 410, 20}, fiveLetterMode ? kFiveLetterColour : Rgb(40, 40, 40));
  for (int cell = 1; cell <= kCellCount; ++cell) PaintTile(game, board.centres[cell], tiles[cell]);
}

}  // namespace zindle::sim
