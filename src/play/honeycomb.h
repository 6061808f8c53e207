// The honeycomb board model: the 56 cells, the top-left corners of their 18 x 20 letter areas as
// offsets from the game origin in its design (CellCentres, from kCellGrid) and their neighbours in
// slot order (CellNeighbours).
#pragma once

#include <array>
#include <cstdint>

#include "common/frame.h"
#include "desktop/game_design.h"

namespace zindle {

constexpr int kCellCount = 56;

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
