#include "sim/game/game_board.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zindle::sim {
namespace {

// Relative frequencies of A to Z, in tenths of a percent of English text; Q a little more often,
// so that the Q tile turns up now and then.
constexpr std::array<int, 26> kLetterWeights{82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                             67, 75, 19, 6,  60,  63, 91, 28, 10, 24, 2, 20, 1};

constexpr int kTotalWeight = [] {
  int total = 0;
  for (int w : kLetterWeights) total += w;
  return total;
}();

// Tiles of neighbouring cells lie 52 to 54 pixels apart, the nearest others 89.
constexpr double kTouchingDistance = 60.0;

}  // namespace

int TileSource::Below(int n) {
  // The engine alone decides: the standard distributions differ between libraries.
  return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<std::uint32_t>(n));
}

Tile TileSource::Next(int starsPerMille) {
  if (Below(1000) < starsPerMille) return {TileKind::Star, 0};
  int r = Below(kTotalWeight);
  int i = 0;
  while (r >= kLetterWeights[static_cast<std::size_t>(i)])
    r -= kLetterWeights[static_cast<std::size_t>(i++)];
  const char letter = static_cast<char>('A' + i);
  return letter == 'Q' ? Tile{TileKind::QuTile, 0} : Tile{TileKind::Letter, letter};
}

bool Touching(int a, int b) {
  if (a == b) return false;
  const Point p = LetterAreaOf(a);
  const Point q = LetterAreaOf(b);
  return std::hypot(p.x - q.x, p.y - q.y) < kTouchingDistance;
}

std::vector<int> ColumnCells(int h) {
  std::vector<int> cells;
  for (int cell = 1; cell <= kCellCount; ++cell)
    if (HoneycombColumn(cell) == h) cells.push_back(cell);  // rows ascend with the cell number
  return cells;
}

void GameBoard::Deal(TileSource& source, int starsPerMille) {
  for (int cell = 1; cell <= kCellCount; ++cell)
    tiles_[static_cast<std::size_t>(cell)] = source.Next(starsPerMille);
  selection_.clear();
}

void GameBoard::PlaceStarColumn(int h) {
  const std::vector<int> cells = ColumnCells(h);
  for (std::size_t i = 0; i < 5 && i < cells.size(); ++i)
    tiles_[static_cast<std::size_t>(cells[i])] = {TileKind::Star, 0};
}

bool GameBoard::Selected(int cell) const {
  return std::find(selection_.begin(), selection_.end(), cell) != selection_.end();
}

Selecting GameBoard::Select(int cell) {
  if (tiles_.at(static_cast<std::size_t>(cell)).kind == TileKind::Empty) return Selecting::NoTile;
  if (Selected(cell)) return Selecting::AlreadySelected;
  const bool touches = std::any_of(selection_.begin(), selection_.end(),
                                   [cell](int s) { return Touching(s, cell); });
  if (!selection_.empty() && !touches) {
    selection_.assign(1, cell);
    return Selecting::Started;
  }
  selection_.push_back(cell);
  return Selecting::Selected;
}

std::string Spelling(const BoardTiles& tiles, const std::vector<int>& cells) {
  std::string text;
  for (int cell : cells) {
    const Tile& t = tiles[static_cast<std::size_t>(cell)];
    switch (t.kind) {
      case TileKind::Letter:
        text += t.letter;
        break;
      case TileKind::QuTile:
        text += "QU";
        break;
      case TileKind::Star:
        text += '?';
        break;
      case TileKind::Empty:
        text += '_';
        break;
    }
  }
  return text;
}

bool GameBoard::SelectionIsStars(std::size_t count) const {
  return selection_.size() == count &&
         std::all_of(selection_.begin(), selection_.end(), [this](int cell) {
           return tiles_[static_cast<std::size_t>(cell)].kind == TileKind::Star;
         });
}

void GameBoard::RemoveSelection(TileSource& source, int starsPerMille) {
  for (int h = 0; h < 8; ++h) {
    const std::vector<int> cells = ColumnCells(h);
    std::vector<Tile> kept;
    for (int cell : cells)
      if (!Selected(cell)) kept.push_back(tiles_[static_cast<std::size_t>(cell)]);
    // The survivors settle at the bottom in their order; new tiles fill the column from above.
    for (std::size_t i = 0; i < cells.size(); ++i)
      tiles_[static_cast<std::size_t>(cells[i])] =
          i < kept.size() ? kept[i] : source.Next(starsPerMille);
  }
  selection_.clear();
}

}  // namespace zindle::sim
