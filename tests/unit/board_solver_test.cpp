// The exhaustive solver that the play benchmark measures words against: the growing rule, distinct
// cells, QU and star cells, and agreement with a plain search over the entry texts.
#include "sim/game/board_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/made_up_words.h"
#include "sim/sim_host.h"
#include "tests/unit/fixtures.h"

namespace zindle::sim {
namespace {

TEST(BoardSolverTest, FindsTheLongestWordUnderTheGrowingRule) {
  struct Case {
    BoardLetters letters;
    std::vector<std::string> words;
    StarCells stars;
    std::string longest;
    std::vector<int> cells;
  };
  const Case cases[] = {
      // Cell 1 touches 5 but not 13: it may still follow 13.
      {Letters({{5, "C"}, {13, "A"}, {1, "T"}, {9, "S"}}),
       {"CA", "CAT", "CATS"},
       StarCells::Unused,
       "CATS",
       {5, 13, 1, 9}},
      // No cell twice.
      {Letters({{1, "A"}, {9, "B"}}), {"AB", "ABA"}, StarCells::Unused, "AB", {1, 9}},
      {Letters({{1, "QU"}, {9, "I"}, {17, "T"}}),
       {"QUIT", "TI"},
       StarCells::Unused,
       "QUIT",
       {1, 9, 17}},
      {Letters({{1, "T"}, {9, "*"}, {17, "E"}}), {"TOE"}, StarCells::Unused, "", {}},
      {Letters({{1, "T"}, {9, "*"}, {17, "E"}}), {"TOE"}, StarCells::AnyLetter, "TOE", {1, 9, 17}},
  };
  for (const Case& c : cases) {
    const WordLibrary library = LibraryOf(c.words);
    const Spelled found = LongestWord(c.letters, library.index, c.stars);
    EXPECT_EQ(found.word, c.longest);
    EXPECT_EQ(found.cells, c.cells) << c.longest;
  }
}

// The longest word from `path` on, by the growing rule, asking the entry texts for every text.
std::size_t PlainLongest(const BoardTables& board, const BoardLetters& letters,
                         const WordLibrary& library, std::vector<int>& path,
                         const std::string& text) {
  const std::string& entry = library.entries[static_cast<std::size_t>(text[0] - 'A' + 1)];
  const WordProbe probe = ProbeEntryText(entry, text);
  if (!probe.prefix) return 0;
  std::size_t longest = probe.word && text.size() >= 2 ? text.size() : 0;
  for (std::size_t k = 0; k < path.size(); ++k) {
    const auto& slots = board.neighbours[static_cast<std::size_t>(path[k])];
    for (int j = 1; j <= slots[0]; ++j) {
      const int c = slots[static_cast<std::size_t>(j)];
      const std::string& l = letters[static_cast<std::size_t>(c)];
      if (l.empty() || l == "*" || std::find(path.begin(), path.end(), c) != path.end()) continue;
      if (text.size() + l.size() > 10) continue;
      path.push_back(c);
      longest = std::max(longest, PlainLongest(board, letters, library, path, text + l));
      path.pop_back();
    }
  }
  return longest;
}

TEST(BoardSolverTest, AgreesWithAPlainSearchOnRandomBoards) {
  SimHost p{{.boardBuilt = true}};
  const WordLibrary library = LibraryOf(MadeUpWords(4, 0.02));
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    const BoardLetters letters = RandomBoard(seed, 3);
    std::size_t plain = 0;
    for (int cell = 1; cell <= kCellCount; ++cell) {
      const std::string& l = letters[static_cast<std::size_t>(cell)];
      if (l == "*") continue;
      std::vector<int> path{cell};
      plain = std::max(plain, PlainLongest(p.board, letters, library, path, l));
    }
    const Spelled found = LongestWord(letters, library.index, StarCells::Unused);
    EXPECT_EQ(found.word.size(), plain) << "board " << seed;
    EXPECT_GT(plain, 2u) << "board " << seed;
  }
}

}  // namespace
}  // namespace zindle::sim
