/*
 * Finds the longest word by a depth-first search over sets of cells. Each step adds an unused cell
 * next to any cell on the path and walks the word index along with the text, so a branch ends when
 * the index has no node for it. The recursive calls share the path's text and cells and undo their
 * own additions on return, while the visited states and the best word last for the whole run.
 */
#include "sim/game/board_solver.h"

#include <bit>
#include <cstdint>
#include <unordered_set>

namespace zindle::sim {
namespace {

constexpr std::size_t kLongest = 10;

const BoardTables& Tables() {
  static const BoardTables board = BoardTables::Built();
  return board;
}

class Solver {
 public:
  Solver(const BoardLetters& letters, const WordIndex& index, StarCells stars,
         const WordFilter& takes)
      : letters_(letters), index_(index), stars_(stars), takes_(takes) {}

  Spelled Run() {
    for (int cell = 1; cell <= kCellCount && best_.word.size() < kLongest; ++cell) {
      ForEachText(cell, [&](std::string_view text) {
        const char first = text.front();
        // Each initial letter has its own tree, numbered from 1 for A, so a star needs a different
        // root for each letter tried.
        const WordIndex::Node root = index_.Root(first - 'A' + 1);
        Visit(Bit(cell), index_.Walk(root, text), cell, text);
      });
    }
    return best_;
  }

 private:
  using Mask = std::uint64_t;
  // Cell numbers run from 1 to 56, so a set of cells fits the 64-bit mask and bit 0 stays clear.
  static Mask Bit(int cell) { return Mask{1} << cell; }

  // The texts a cell can add: its letters, or each of A to Z for a star that stands for any.
  template <typename Use>
  void ForEachText(int cell, Use&& use) const {
    const std::string& l = letters_[static_cast<std::size_t>(cell)];
    if (l.empty()) return;
    if (l == "*") {
      if (stars_ == StarCells::Unused) return;
      for (char c = 'A'; c <= 'Z'; ++c) use(std::string_view(&c, 1));
      return;
    }
    use(std::string_view(l));
  }

  // The path so far: its cells, the text it spells and that text's node in the index.
  void Visit(Mask mask, WordIndex::Node node, int cell, std::string_view added) {
    if (node == WordIndex::kNone) return;
    // A QU cell adds two letters: after nine letters it would make eleven and is refused, while a
    // single letter still fits.
    if (text_.size() + added.size() > kLongest) return;
    // Two paths over the same cells with the same text have the same futures.
    if (!seen_.insert({mask, node}).second) return;
    text_ += added;
    cells_.push_back(cell);
    // The strict comparison keeps the first of equally long words, and the filter runs last, just
    // for words that would improve on the best.
    if (index_.IsWord(node) && text_.size() >= 2 && text_.size() > best_.word.size() &&
        (!takes_ || takes_(text_)))
      best_ = {text_, cells_};
    if (text_.size() < kLongest) {
      // The neighbours of the whole path count, not just those of its last cell; slot 0 of each
      // row holds how many follow.
      Mask frontier = 0;
      for (int c : cells_) {
        const auto& slots = Tables().neighbours[static_cast<std::size_t>(c)];
        for (int j = 1; j <= slots[0]; ++j) frontier |= Bit(slots[static_cast<std::size_t>(j)]);
      }
      frontier &= ~mask;
      while (frontier != 0 && best_.word.size() < kLongest) {
        // Takes the lowest cell and clears its bit: 0b1100 gives cell 2 and leaves 0b1000.
        const int next = std::countr_zero(frontier);
        frontier &= frontier - 1;
        ForEachText(next, [&](std::string_view text) {
          Visit(mask | Bit(next), index_.Walk(node, text), next, text);
        });
      }
    }
    text_.resize(text_.size() - added.size());
    cells_.pop_back();
  }

  struct Key {
    Mask mask;
    WordIndex::Node node;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::uint64_t>()(k.mask * 0x9E3779B97F4A7C15ull ^
                                        static_cast<std::uint32_t>(k.node));
    }
  };

  const BoardLetters& letters_;
  const WordIndex& index_;
  const StarCells stars_;
  const WordFilter& takes_;
  std::string text_;
  std::vector<int> cells_;
  std::unordered_set<Key, KeyHash> seen_;
  Spelled best_;
};

}  // namespace

Spelled LongestWord(const BoardLetters& letters, const WordIndex& index, StarCells stars,
                    const WordFilter& takes) {
  return Solver(letters, index, stars, takes).Run();
}

BoardLetters LettersOf(const BoardTiles& tiles) {
  BoardLetters letters;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const Tile& t = tiles[static_cast<std::size_t>(cell)];
    std::string& l = letters[static_cast<std::size_t>(cell)];
    switch (t.kind) {
      case TileKind::Letter:
        l = std::string(1, t.letter);
        break;
      case TileKind::QuTile:
        l = "QU";
        break;
      case TileKind::Star:
        l = "*";
        break;
      // The text stays empty, which makes the solver skip the cell.
      case TileKind::Empty:
        break;
    }
  }
  return letters;
}

}  // namespace zindle::sim
