// Seeing the game's answer to a word from the boards read after it.
#include <gtest/gtest.h>

#include <string>

#include "play/verdict.h"
#include "tests/unit/fixtures.h"

namespace zindle {
namespace {

using sim::Letters;

constexpr std::array<std::int16_t, 11> kPath{3, 12, 7, 3};
const BoardLetters kEntered = Letters({{12, "C"}, {7, "A"}, {3, "T"}, {20, "E"}});

TEST(VerdictTest, TheBoardsAfterTheFinalClickDecide) {
  struct Board {
    std::int32_t at;  // ms after the final click
    BoardLetters letters;
  };
  struct Case {
    const char* what;
    std::vector<Board> boards;
    Verdict verdict;  // of the last board
    bool pendingAfter;
  };
  const BoardLetters changed = Letters({{12, "C"}, {7, "O"}, {3, "T"}});
  const BoardLetters star = Letters({{12, "C"}, {7, "*"}, {3, "T"}});
  const BoardLetters unreadable = Letters({{12, "C"}, {7, ""}, {3, "T"}});
  const BoardLetters elsewhere = Letters({{12, "C"}, {7, "A"}, {3, "T"}, {20, "Q"}});
  const Case cases[] = {
      {"unchanged before 2 s: waiting", {{1000, kEntered}, {1999, kEntered}}, Verdict::None, true},
      {"unchanged at 2 s: refused", {{1000, kEntered}, {2000, kEntered}}, Verdict::Refused, false},
      {"a cell of the path changed: taken", {{1000, changed}}, Verdict::Taken, false},
      {"a cell turned into a star: taken", {{1500, star}}, Verdict::Taken, false},
      {"a slow game clears the tiles late: taken",
       {{1000, kEntered}, {1900, kEntered}, {1950, changed}},
       Verdict::Taken,
       false},
      {"unreadable on a cell of the path: passed over", {{2500, unreadable}}, Verdict::None, true},
      {"a change elsewhere on the board tells nothing",
       {{2100, elsewhere}},
       Verdict::Refused,
       false},
      {"no decision within 10 s",
       {{3000, unreadable}, {10001, kEntered}},
       Verdict::NoDecision,
       false},
      {"a tick count that jumped back", {{-5, kEntered}}, Verdict::NoDecision, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::int32_t clickedAt : {1000, INT32_MAX - 500}) {  // also across the signed limit
      VerdictWatch watch;
      watch.Begin("CAT", kPath, kEntered, clickedAt);
      ASSERT_TRUE(watch.Pending());
      Verdict last = Verdict::None;
      for (const Board& b : c.boards)
        last =
            watch.Judge(b.letters, static_cast<std::int32_t>(static_cast<std::uint32_t>(clickedAt) +
                                                             static_cast<std::uint32_t>(b.at)));
      EXPECT_EQ(last, c.verdict);
      EXPECT_EQ(watch.Pending(), c.pendingAfter);
    }
  }
}

TEST(VerdictTest, WithoutABoardOnlyTheTimeLimitEndsTheWatch) {
  VerdictWatch watch;
  EXPECT_EQ(watch.Judge(kEntered, 0), Verdict::None) << "nothing awaited";
  watch.Begin("CAT", kPath, kEntered, 0);
  EXPECT_EQ(watch.Elapse(9000), Verdict::None);
  EXPECT_TRUE(watch.Pending());
  EXPECT_EQ(watch.Elapse(10001), Verdict::NoDecision);
  EXPECT_FALSE(watch.Pending());
  watch.Begin("CAT", kPath, kEntered, 0);
  watch.Abandon();
  EXPECT_EQ(watch.Judge(kEntered, 3000), Verdict::None);
}

// A game seen to take 1.8 s to clear a word's tiles gets 3.6 s before a later word counts as
// refused; never more than 8 s, never less than 2 s.
TEST(VerdictTest, ASlowGameGetsMoreTime) {
  const BoardLetters changed = Letters({{12, "C"}, {7, "O"}, {3, "T"}});
  VerdictWatch watch;
  EXPECT_EQ(watch.RefusalMs(), 2000);
  watch.Begin("CAT", kPath, kEntered, 0);
  EXPECT_EQ(watch.Judge(changed, 1800), Verdict::Taken);
  EXPECT_EQ(watch.RefusalMs(), 3600);
  watch.Begin("CAT", kPath, kEntered, 10000);
  EXPECT_EQ(watch.Judge(kEntered, 13000), Verdict::None);
  EXPECT_EQ(watch.Judge(kEntered, 13600), Verdict::Refused);
  watch.Begin("CAT", kPath, kEntered, 20000);
  EXPECT_EQ(watch.Judge(changed, 29000), Verdict::Taken);
  EXPECT_EQ(watch.RefusalMs(), 8000);
}

}  // namespace
}  // namespace zindle
