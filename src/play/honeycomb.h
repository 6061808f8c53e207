// The honeycomb board model: the 56 cells, the top-left corners of their 18 x 20 letter areas as
// offsets from the game origin (CellCentres) and their neighbours in slot order (CellNeighbours).
#pragma once

#include <array>
#include <cstdint>

#include "common/frame.h"

namespace zindle {

constexpr int kCellCount = 56;
constexpr int kLetterAreaWidth = 18;
constexpr int kLetterAreaHeight = 20;
// The letter areas of all cells lie within this rectangle of the game (right, bottom outside).
constexpr Rect kBoardArea{236, 76, 549 + kLetterAreaWidth, 423 + kLetterAreaHeight};

// Place of a cell on the board: row 0 is the lowest, column 0 the leftmost.
constexpr int BoardRow(int cell) {
  return (cell - 1) / 4;
}
constexpr int HoneycombColumn(int cell) {
  return 2 * ((cell - 1) % 4) + BoardRow(cell) % 2;
}

struct BoardTables {
  // Index 1 to 56; entry 0 unused.
  std::array<Point, kCellCount + 1> centres{};
  // neighbours[cell][0] is the count n, [1..n] the neighbours in slot order.
  std::array<std::array<std::int16_t, 7>, kCellCount + 1> neighbours{};

  void BuildCentres();
  void BuildNeighbours();
  // Both tables built, for whatever needs the board's geometry outside a GameSetup.
  static BoardTables Built();
};

}  // namespace zindle
