// The simulated game's dictionary and the words a game refuses of it: refusal by list and by
// share (the same words on every machine, about the share asked for), and the longest word on a
// board that a refusing game still takes.
#include "sim/game/game_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/game/board_solver.h"
#include "sim/game/sim_game.h"

namespace zindle::sim {
namespace {

// Every word of the dictionary.
const std::vector<std::string>& AllWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> all;
    for (std::size_t k = 1; k < 27; ++k) {
      const std::string& entry = GameDictionary::Shared().Library().entries[k];
      for (std::size_t at = 1; at < entry.size();) {
        const std::size_t end = entry.find(' ', at);
        all.push_back(entry.substr(at, end - at));
        at = end + 1;
      }
    }
    return all;
  }();
  return words;
}

int RefusedPerMille(const GameRules& rules) {
  std::size_t refused = 0;
  for (const std::string& word : AllWords()) refused += RefusesWord(rules, word);
  return static_cast<int>(1000 * refused / AllWords().size());
}

TEST(GameDictionaryTest, AShareRefusesAboutThatShareOfTheLibrary) {
  ASSERT_GT(AllWords().size(), 100'000u);
  ASSERT_EQ(AllWords().front(), "AA");
  for (const int perMille : {0, 20, 250, 500, 900, 1000}) {
    for (const std::uint32_t seed : {0u, 77u}) {
      const int share = RefusedPerMille({.refusePerMille = perMille, .refuseSeed = seed});
      if (perMille == 0 || perMille == 1000) {
        EXPECT_EQ(share, perMille);
      } else {
        EXPECT_NEAR(share, perMille, 10) << "seed " << seed;
      }
    }
  }
}

TEST(GameDictionaryTest, TheSameWordsAreRefusedOnEveryMachine) {
  // The draw takes only fixed-width arithmetic on the word's bytes: every machine, standard
  // library and run refuses these words, and long runs and the stand-in's tests rely on that.
  const std::vector<std::string> sample{"BEE",   "CAT",    "DOG",  "GAME",  "HIVE",
                                        "HONEY", "TILE",   "WORD", "ZINC",  "QUIZ",
                                        "APPLE", "TUMBLE", "CATS", "TRAIN", "BRAIN"};
  struct Case {
    std::uint32_t seed;
    std::vector<std::string> refused;
  };
  const Case cases[] = {
      {0, {"BEE", "DOG", "HIVE", "TILE", "ZINC", "TUMBLE"}},
      {1, {"GAME", "HONEY", "TILE", "QUIZ", "CATS", "TRAIN"}},
  };
  for (const Case& c : cases) {
    const GameRules rules{.refusePerMille = 300, .refuseSeed = c.seed};
    std::vector<std::string> refused;
    for (const std::string& word : sample)
      if (RefusesWord(rules, word)) refused.push_back(word);
    EXPECT_EQ(refused, c.refused) << "seed " << c.seed;
  }
}

TEST(GameDictionaryTest, AGreaterShareRefusesMoreWordsAndAnotherSeedOthers) {
  const GameRules few{.refusePerMille = 100};
  const GameRules more{.refusePerMille = 300};
  const GameRules otherSeed{.refusePerMille = 300, .refuseSeed = 1};
  std::size_t differ = 0;
  for (const std::string& word : AllWords()) {
    if (RefusesWord(few, word)) {
      ASSERT_TRUE(RefusesWord(more, word)) << word;
    }
    differ += RefusesWord(more, word) != RefusesWord(otherSeed, word);
  }
  // Independent draws disagree on about 2 x 0.3 x 0.7 of the words.
  EXPECT_GT(differ, AllWords().size() / 4);
}

TEST(GameDictionaryTest, AListRefusesItsWordsBesideTheShare) {
  struct Case {
    GameRules rules;
    std::string word;
    bool refused;
  };
  const Case cases[] = {
      {{.refusedWords = {"CAT", "QUIZ"}}, "CAT", true},
      {{.refusedWords = {"CAT", "QUIZ"}}, "QUIZ", true},
      {{.refusedWords = {"CAT", "QUIZ"}}, "CATS", false},
      {{.refusedWords = {"CAT", "QUIZ"}}, "CA", false},
      {{.refusePerMille = 300, .refusedWords = {"CAT"}}, "CAT", true},  // not drawn at 300
      {{.refusePerMille = 300, .refusedWords = {"CAT"}}, "BEE", true},  // drawn
      {{.refusePerMille = 300, .refusedWords = {"CAT"}}, "WORD", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RefusesWord(c.rules, c.word), c.refused) << c.word << " " << c.rules.refusePerMille;
}

TEST(GameDictionaryTest, TheLongestWordIsOneTheGameTakes) {
  // Column 0 from the bottom spells CATS; every other cell is empty.
  BoardTiles tiles{};
  const int column[] = {1, 9, 17, 25};
  for (int i = 0; i < 4; ++i)
    tiles[static_cast<std::size_t>(column[i])] = {TileKind::Letter, "CATS"[i]};
  const BoardLetters letters = LettersOf(tiles);
  const WordIndex& index = GameDictionary::Shared().Index();
  const auto refusing = [](std::vector<std::string> words, int perMille = 0) {
    const GameRules rules{.refusePerMille = perMille, .refusedWords = std::move(words)};
    return [rules](std::string_view word) { return !RefusesWord(rules, word); };
  };
  EXPECT_EQ(LongestWord(letters, index, StarCells::Unused).word, "CATS");
  const Spelled other = LongestWord(letters, index, StarCells::Unused, refusing({"CATS"}));
  EXPECT_EQ(other.word.size(), 4u);
  EXPECT_NE(other.word, "CATS");
  EXPECT_TRUE(GameDictionary::Shared().Contains(other.word)) << other.word;
  EXPECT_EQ(LongestWord(letters, index, StarCells::Unused, refusing({}, 1000)).word, "");
}

}  // namespace
}  // namespace zindle::sim
