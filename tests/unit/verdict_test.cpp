// Seeing the game's answer to a word from the boards read after it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "play/answers.h"
#include "play/refused_words.h"
#include "play/verdict.h"
#include "tests/unit/fixtures.h"

namespace zindle {
namespace {

using sim::Letters;

constexpr std::array<std::int16_t, 11> kPath{3, 12, 7, 3};
const BoardLetters kEntered = Letters({{12, "C"}, {7, "A"}, {3, "T"}, {20, "E"}});

const CellLooks kNoLooks{};

// A watch of CAT along kPath in a game not known to draw selected tiles.
void Begin(VerdictWatch& watch, std::int32_t clickedAt) {
  watch.Begin("CAT", kPath, kEntered, kNoLooks, ClicksShown::GameShowsNone, 0, clickedAt);
}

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
      Begin(watch, clickedAt);
      ASSERT_TRUE(watch.Pending());
      Verdict last = Verdict::None;
      for (const Board& b : c.boards)
        last = watch.Judge(b.letters, kNoLooks,
                           static_cast<std::int32_t>(static_cast<std::uint32_t>(clickedAt) +
                                                     static_cast<std::uint32_t>(b.at)));
      EXPECT_EQ(last, c.verdict);
      EXPECT_EQ(watch.Pending(), c.pendingAfter);
    }
  }
}

TEST(VerdictTest, WithoutABoardOnlyTheTimeLimitEndsTheWatch) {
  VerdictWatch watch;
  EXPECT_EQ(watch.Judge(kEntered, kNoLooks, 0), Verdict::None) << "nothing awaited";
  Begin(watch, 0);
  EXPECT_EQ(watch.Elapse(9000), Verdict::None);
  EXPECT_TRUE(watch.Pending());
  EXPECT_EQ(watch.Elapse(10001), Verdict::NoDecision);
  EXPECT_FALSE(watch.Pending());
  Begin(watch, 0);
  watch.Abandon();
  EXPECT_EQ(watch.Judge(kEntered, kNoLooks, 3000), Verdict::None);
}

// A game seen to take 1.8 s to clear a word's tiles gets 3.6 s before a later word counts as
// refused; never more than 8 s, never less than 2 s.
TEST(VerdictTest, ASlowGameGetsMoreTime) {
  const BoardLetters changed = Letters({{12, "C"}, {7, "O"}, {3, "T"}});
  VerdictWatch watch;
  EXPECT_EQ(watch.RefusalMs(), 2000);
  Begin(watch, 0);
  EXPECT_EQ(watch.Judge(changed, kNoLooks, 1800), Verdict::Taken);
  EXPECT_EQ(watch.RefusalMs(), 3600);
  Begin(watch, 10000);
  EXPECT_EQ(watch.Judge(kEntered, kNoLooks, 13000), Verdict::None);
  EXPECT_EQ(watch.Judge(kEntered, kNoLooks, 13600), Verdict::Refused);
  Begin(watch, 20000);
  EXPECT_EQ(watch.Judge(changed, kNoLooks, 29000), Verdict::Taken);
  EXPECT_EQ(watch.RefusalMs(), 8000);
}

// In a game that draws the tiles a word selects, an unchanged board tells a refusal only once the
// game has drawn the word's tiles selected and then cleared them again: a word whose tiles stay
// drawn selected (a game slow to take it, or one that never got the final click) or whose clicks
// never showed is not refused, whatever the time.
TEST(VerdictTest, AGameThatDrawsSelectedTilesMustClearThemToRefuse) {
  CellLooks before;
  for (int cell : {12, 7, 3}) before[static_cast<std::size_t>(cell)] = 100 + cell;
  CellLooks selected = before;
  for (int cell : {12, 7, 3}) selected[static_cast<std::size_t>(cell)] = 900 + cell;
  CellLooks unseen = before;
  unseen[7].reset();
  const BoardLetters changed = Letters({{12, "C"}, {7, "O"}, {3, "T"}});
  struct Board {
    std::int32_t at;
    const BoardLetters* letters;
    const CellLooks* looks;
  };
  struct Case {
    const char* what;
    ClicksShown shown;
    std::vector<Board> boards;
    Verdict verdict;  // of the last board
  };
  const Case cases[] = {
      {"cleared at 2 s: refused",
       ClicksShown::Yes,
       {{500, &kEntered, &selected}, {2000, &kEntered, &before}},
       Verdict::Refused},
      {"cleared before 2 s: waiting",
       ClicksShown::Yes,
       {{1999, &kEntered, &before}},
       Verdict::None},
      {"still drawn selected at 9 s: waiting",
       ClicksShown::Yes,
       {{2000, &kEntered, &selected}, {9000, &kEntered, &selected}},
       Verdict::None},
      {"drawn selected until it falls at 5 s: taken",
       ClicksShown::Yes,
       {{2500, &kEntered, &selected}, {5000, &changed, &before}},
       Verdict::Taken},
      {"still drawn selected at the limit: no decision",
       ClicksShown::Yes,
       {{10001, &kEntered, &selected}},
       Verdict::NoDecision},
      {"a tile of the word not seen: waiting",
       ClicksShown::Yes,
       {{3000, &kEntered, &unseen}},
       Verdict::None},
      {"the clicks did not show: never refused",
       ClicksShown::No,
       {{3000, &kEntered, &before}, {9999, &kEntered, &before}},
       Verdict::None},
      {"the clicks did not show: not refused at 3 s",
       ClicksShown::No,
       {{3000, &kEntered, &before}},
       Verdict::None},
      {"the clicks did not show, the letters changed: taken",
       ClicksShown::No,
       {{3000, &changed, &before}},
       Verdict::Taken},
      {"the clicks did not show: no decision at the limit",
       ClicksShown::No,
       {{10001, &kEntered, &before}},
       Verdict::NoDecision},
      // Not known yet to draw selected tiles (they showed too late for the entry's looks): tiles
      // still drawn selected are not an answer either.
      {"not known to draw them, still drawn selected at 3 s: waiting",
       ClicksShown::GameShowsNone,
       {{3000, &kEntered, &selected}},
       Verdict::None},
      {"not known to draw them, cleared at 2 s: refused",
       ClicksShown::GameShowsNone,
       {{2000, &kEntered, &before}},
       Verdict::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VerdictWatch watch;
    watch.Begin("CAT", kPath, kEntered, before, c.shown, 0, 1000);
    Verdict last = Verdict::None;
    bool drawn = false;
    for (const Board& b : c.boards) {
      last = watch.Judge(*b.letters, *b.looks, 1000 + b.at);
      drawn = drawn || (b.looks == &selected && b.letters == &kEntered && b.at <= 10000);
    }
    EXPECT_EQ(last, c.verdict);
    EXPECT_EQ(watch.SawSelected(), drawn) << "tiles seen drawn selected, their letters unchanged";
  }
}

// What the answers teach: a refusal lasts once it was surely seen on two different boards, each
// time with a word taken before it and one after it, on a board unchanged for twice as long as the
// game ever took to take a word; words refused or taken in a round are left out until the next
// round; five words in a row without an answer make play hold off.
struct Teacher {
  std::vector<std::string> Note(const std::string& word, Verdict verdict, std::uint64_t board = 1,
                                std::int32_t afterMs = 2000, std::int32_t slowest = 500,
                                ClicksShown shown = ClicksShown::Yes) {
    now += 3000;
    std::vector<std::string> kinds;
    for (const Lesson& l : answers.Note({word, verdict, board, afterMs, shown}, slowest, now)) {
      static const char* const kNames[] = {"left out", "counted", "not counted", "learned"};
      kinds.push_back(std::string(kNames[static_cast<int>(l.kind)]) + " " + l.word);
    }
    return kinds;
  }
  RefusedWords lasting;
  GameAnswers answers{lasting};
  std::int32_t now = 0;
};
using Taught = std::vector<std::string>;

TEST(AnswersTest, ARefusalLastsOnlyWhenSurelySeenOnTwoBoards) {
  Teacher t;
  t.answers.SawSelectedTile();
  EXPECT_EQ(t.Note("ZEBU", Verdict::Refused), (Taught{"left out ZEBU", "not counted ZEBU"}))
      << "no word taken before it";
  t.Note("CAT", Verdict::Taken);
  EXPECT_EQ(t.Note("ZEBU", Verdict::Refused), (Taught{"left out ZEBU"}));
  EXPECT_TRUE(t.answers.LeavesOut("ZEBU"));
  EXPECT_TRUE(t.answers.LeavesOut("CAT")) << "taken in this round";
  EXPECT_EQ(t.Note("DOG", Verdict::Taken), (Taught{"counted ZEBU"}));
  t.answers.NewRound();
  EXPECT_FALSE(t.answers.LeavesOut("ZEBU"));
  EXPECT_FALSE(t.answers.LeavesOut("CAT"));
  // The same board again does not count twice.
  t.Note("ZEBU", Verdict::Refused, 1);
  EXPECT_EQ(t.Note("EMU", Verdict::Taken), (Taught{"counted ZEBU"}));
  t.Note("ZEBU", Verdict::Refused, 2);
  EXPECT_EQ(t.Note("GNU", Verdict::Taken), (Taught{"learned ZEBU"}));
  EXPECT_TRUE(t.lasting.Contains("ZEBU"));
  t.answers.NewRound();
  EXPECT_TRUE(t.answers.LeavesOut("ZEBU")) << "for good";
}

TEST(AnswersTest, RefusalsThatMayNotBeTheGamesOwnDoNotCount) {
  struct Case {
    const char* what;
    std::function<void(Teacher&)> between;  // between a take and the next one
    Taught taught;                          // what the next take teaches
  };
  const Case cases[] = {
      {"a word without an answer after the refusal",
       [](Teacher& t) {
         t.Note("YAK", Verdict::Refused, 7);
         t.Note("OWL", Verdict::NoDecision);
       },
       {}},
      {"a game that drew none of its tiles selected",
       [](Teacher& t) { t.Note("YAK", Verdict::Refused, 7, 2000, 500, ClicksShown::No); },
       {}},
      {"unchanged for less than twice the slowest take",
       [](Teacher& t) { t.Note("YAK", Verdict::Refused, 7, 2001); },
       {"not counted YAK"}},
      {"a word the game took before",
       [](Teacher& t) {
         t.Note("YAK", Verdict::Taken);
         t.answers.NewRound();
         t.Note("YAK", Verdict::Refused, 7, 2500);  // long enough unchanged
       },
       {"not counted YAK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Teacher t;
    t.answers.SawSelectedTile();
    t.Note("CAT", Verdict::Taken);
    c.between(t);
    // The game took a word in 1001 ms: a refusal needs 2002 ms of an unchanged board.
    EXPECT_EQ(t.Note("DOG", Verdict::Taken, 1, 0, 1001), c.taught);
    EXPECT_EQ(t.lasting.Size(), 0u);
  }
}

TEST(AnswersTest, FiveWordsWithoutAnAnswerHoldPlayOffForTenSeconds) {
  Teacher t;
  for (int i = 1; i <= 4; ++i) t.Note("OWL", Verdict::NoDecision);
  EXPECT_EQ(t.answers.NoAnswerInARow(), 4);
  EXPECT_FALSE(t.answers.Quiet(t.now));
  t.Note("OWL", Verdict::NoDecision);
  EXPECT_EQ(t.answers.NoAnswerInARow(), 5);
  EXPECT_TRUE(t.answers.Quiet(t.now));
  EXPECT_TRUE(t.answers.Quiet(t.now + kQuietMs - 1));
  EXPECT_FALSE(t.answers.Quiet(t.now + kQuietMs));
  t.Note("OWL", Verdict::Refused);
  EXPECT_EQ(t.answers.NoAnswerInARow(), 0) << "a refusal is an answer";
  EXPECT_FALSE(t.answers.Quiet(t.now));
}

}  // namespace
}  // namespace zindle
