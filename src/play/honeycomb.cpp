#include "play/honeycomb.h"

#include <cmath>

namespace zindle {

void BoardTables::BuildCentres() {
  const CellGrid& g = kCellGrid;
  for (int r = 0; r <= 13; ++r) {
    for (int j = 0; j <= 3; ++j) {
      const int cell = 4 * r + j + 1;
      const double a = j * g.columnStep + g.left;
      const double b = (r % 2 == 1) ? g.oddRowShift : 0.0;
      const auto x = static_cast<std::int32_t>(std::floor(a + b + 0.5));
      const auto y = static_cast<std::int32_t>(std::floor(g.bottom - r * g.rowStep + 0.5));
      centres[cell] = {x, y};
    }
  }
}

BoardTables BoardTables::Built() {
  BoardTables b;
  b.BuildCentres();
  b.BuildNeighbours();
  return b;
}

void BoardTables::BuildNeighbours() {
  for (int i = 1; i <= kCellCount; ++i) {
    auto& slots = neighbours[i];
    slots.fill(0);
    int n = 0;
    auto append = [&](int c) { slots[++n] = static_cast<std::int16_t>(c); };
    if (i < 49) append(i + 8);  // above
    if (i > 8) append(i - 8);   // below
    const int s = ((i - 1) % 8 < 4) ? 1 : 0;
    if (i % 8 != 1) {
      if (i < 53) append(i + 4 - s);  // upper left
      if (i > 4) append(i - 4 - s);   // lower left
    }
    if (i % 8 != 0) {
      if (i < 53) append(i + 5 - s);  // upper right
      if (i > 4) append(i - 3 - s);   // lower right
    }
    slots[0] = static_cast<std::int16_t>(n);
  }
}

}  // namespace zindle
