// The board of a round as the simulated game keeps it: 56 tiles, the tiles selected for the word
// under way, tiles falling down their honeycomb columns, and the random source of new tiles.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "sim/game/honeycomb_painter.h"

namespace zindle::sim {

// New tiles: letters with English-like frequencies (a Q comes as the Q tile), now and then a
// star. The same seed gives the same tiles on every machine.
class TileSource {
 public:
  explicit TileSource(std::uint32_t seed) : engine_(seed) {}
  // A star with a chance of starsPerMille in 1000, otherwise a letter.
  Tile Next(int starsPerMille);
  // A whole number from 0 to n - 1.
  int Below(int n);

 private:
  std::mt19937 engine_;
};

// Whether two cells' tiles touch: their hexagons share an edge on the screen. The game's own
// geometry, independent of the program's neighbour table.
bool Touching(int a, int b);

// The cells of honeycomb column h (0 to 7), bottom to top.
std::vector<int> ColumnCells(int h);

enum class Selecting {
  Selected,         // the tile joins the selection
  Started,          // the tile does not touch the selection: a new selection starts from it
  AlreadySelected,  // nothing changes
  NoTile,           // an empty cell: nothing changes
};

// The letters of `cells` on `tiles` as the game spells a selection: "QU" for a Q tile, "?" for a
// star, "_" for an empty cell (which a selection never holds).
std::string Spelling(const BoardTiles& tiles, const std::vector<int>& cells);

class GameBoard {
 public:
  // A fresh board of 56 tiles.
  void Deal(TileSource& source, int starsPerMille);
  // Puts stars on the five lowest cells of honeycomb column h.
  void PlaceStarColumn(int h);
  void SetTiles(const BoardTiles& tiles) { tiles_ = tiles; }

  const BoardTiles& Tiles() const { return tiles_; }
  const std::vector<int>& Selection() const { return selection_; }
  bool Selected(int cell) const;

  // A click on the tile of `cell`. The first tile may be any tile; every further one must touch
  // one already selected.
  Selecting Select(int cell);
  void ClearSelection() { selection_.clear(); }
  // The selection as its tiles spell it.
  std::string Spelling() const { return sim::Spelling(tiles_, selection_); }
  bool SelectionIsStars(std::size_t count) const;

  // Takes the selected tiles away: the tiles above them fall down their columns and new tiles
  // drop in from the top. The selection is cleared.
  void RemoveSelection(TileSource& source, int starsPerMille);

 private:
  BoardTiles tiles_{};
  std::vector<int> selection_;
};

}  // namespace zindle::sim
