// The board tables: letter-area corners of the 56 cells and their neighbours in slot order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "play/honeycomb.h"

namespace zindle {
namespace {

BoardTables Built() {
  return BoardTables::Built();
}

std::vector<int> NeighboursOf(const BoardTables& b, int cell) {
  const auto& slots = b.neighbours[cell];
  return std::vector<int>(slots.begin() + 1, slots.begin() + 1 + slots[0]);
}

TEST(HoneycombTest, CentresFollowTheColumnAndRowTables) {
  constexpr int kColumnX[8] = {236, 281, 325, 370, 415, 460, 504, 549};
  constexpr int kRowY[14] = {423, 396, 370, 343, 316, 290, 263, 236, 209, 183, 156, 129, 103, 76};
  const BoardTables b = Built();
  for (int cell = 1; cell <= kCellCount; ++cell) {
    SCOPED_TRACE(cell);
    EXPECT_EQ(b.centres[cell], (Point{kColumnX[HoneycombColumn(cell)], kRowY[BoardRow(cell)]}));
  }
  EXPECT_EQ(b.centres[28], (Point{504, 263}));
  EXPECT_EQ(b.centres[29], (Point{281, 236}));
}

TEST(HoneycombTest, NeighboursInSlotOrder) {
  const std::map<int, std::vector<int>> kRows = {
      {1, {9, 5}},
      {2, {10, 5, 6}},
      {5, {13, 9, 1, 10, 2}},
      {8, {16, 12, 4}},
      {9, {17, 1, 13, 5}},
      {12, {20, 4, 15, 7, 16, 8}},
      {13, {21, 5, 17, 9, 18, 10}},
      {16, {24, 8, 20, 12}},
      {49, {41, 53, 45}},
      {52, {44, 55, 47, 56, 48}},
      {53, {45, 49, 50}},
      {56, {48, 52}},
  };
  const BoardTables b = Built();
  for (const auto& [cell, expected] : kRows) EXPECT_EQ(NeighboursOf(b, cell), expected) << cell;
}

TEST(HoneycombTest, NeighbourCountsAreMutualAndMatchTheBoard) {
  const BoardTables b = Built();
  std::map<int, int> cellsWithCount;
  for (int a = 1; a <= kCellCount; ++a) {
    ++cellsWithCount[b.neighbours[a][0]];
    for (int n : NeighboursOf(b, a)) {
      ASSERT_GE(n, 1);
      ASSERT_LE(n, kCellCount);
      const auto back = NeighboursOf(b, n);
      EXPECT_NE(std::find(back.begin(), back.end(), a), back.end()) << a << " and " << n;
    }
    // Rows 12 and 13 have no cell above, rows 0 and 1 none below.
    const auto list = NeighboursOf(b, a);
    const bool hasAbove = std::find(list.begin(), list.end(), a + 8) != list.end();
    const bool hasBelow = std::find(list.begin(), list.end(), a - 8) != list.end();
    EXPECT_EQ(hasAbove, BoardRow(a) < 12) << a;
    EXPECT_EQ(hasBelow, BoardRow(a) > 1) << a;
  }
  EXPECT_EQ(cellsWithCount, (std::map<int, int>{{2, 2}, {3, 8}, {4, 10}, {5, 6}, {6, 30}}));
}

}  // namespace
}  // namespace zindle
