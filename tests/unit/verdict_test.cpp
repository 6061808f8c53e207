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
// drawn selected (a game slow to take it, or one that never got the final click) is not refused,
// whatever the time.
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
      // What the game refused was not the word (a click of it was lost): the watch ends, and the
      // answer, whose clicks did not show, teaches nothing of the word.
      {"the clicks did not show: cleared at 2 s, refused what it got",
       ClicksShown::No,
       {{1999, &kEntered, &before}, {2000, &kEntered, &before}},
       Verdict::Refused},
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
    EXPECT_EQ(watch.TakeSawSelected(), drawn)
        << "tiles seen drawn selected, their letters unchanged";
    EXPECT_FALSE(watch.TakeSawSelected()) << "what one watch saw is evidence once";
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
  EXPECT_EQ(t.Note("GNU", Verdict::Taken, 2), (Taught{"learned ZEBU"}));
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
      // On the board of the next take: only the length of the unchanged board tells.
      {"unchanged for less than twice the slowest take",
       [](Teacher& t) { t.Note("YAK", Verdict::Refused, 1, 2001); },
       {"not counted YAK"}},
      {"a word the game took before",
       [](Teacher& t) {
         t.Note("YAK", Verdict::Taken);
         t.answers.NewRound();
         t.Note("YAK", Verdict::Refused, 1, 2500);  // long enough unchanged
       },
       {"not counted YAK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Teacher t;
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
  EXPECT_TRUE(t.answers.Quiet(t.now + 9'999));
  EXPECT_FALSE(t.answers.Quiet(t.now + 10'000));
  t.Note("OWL", Verdict::Refused);
  EXPECT_EQ(t.answers.NoAnswerInARow(), 0) << "a refusal is an answer";
  EXPECT_FALSE(t.answers.Quiet(t.now));
}

// A take seen after the time limit (play paused meanwhile) is a take all the same, but tells
// nothing of how slow the game is; the slowest take is that of the last few, so a game that became
// quick again gets its short wait back.
TEST(VerdictTest, TheSlowestTakeIsOfTheLastFewTakesSeenInTime) {
  const BoardLetters changed = Letters({{12, "C"}, {7, "O"}, {3, "T"}});
  VerdictWatch watch;
  Begin(watch, 0);
  EXPECT_EQ(watch.Judge(changed, kNoLooks, 15000), Verdict::Taken) << "seen after a pause";
  EXPECT_EQ(watch.SlowestTakenMs(), 0);
  Begin(watch, 20000);
  EXPECT_EQ(watch.Judge(changed, kNoLooks, 24000), Verdict::Taken);
  EXPECT_EQ(watch.RefusalMs(), 8000);
  for (std::size_t i = 1; i < 8; ++i) {  // the last 8 takes
    Begin(watch, 30000 * static_cast<std::int32_t>(i + 1));
    watch.Judge(changed, kNoLooks, 30000 * static_cast<std::int32_t>(i + 1) + 100);
    EXPECT_EQ(watch.SlowestTakenMs(), 4000) << i;
  }
  Begin(watch, 1'000'000);
  watch.Judge(changed, kNoLooks, 1'000'100);
  EXPECT_EQ(watch.SlowestTakenMs(), 100) << "the slow take is no longer among the last";
  EXPECT_EQ(watch.RefusalMs(), kRefusalMs);
}

// A word taken as refused is watched until kLateTakeMs after its final click: tiles that show other
// letters then mean the game took it late; a later word's own watch is not disturbed.
TEST(VerdictTest, ARefusedWordWhoseTilesChangeLaterWasTakenLate) {
  const BoardLetters changed = Letters({{12, "C"}, {7, "O"}, {3, "T"}});
  const BoardLetters unreadable = Letters({{12, "C"}, {7, ""}, {3, "T"}});
  struct Case {
    const char* what;
    std::int32_t at;  // the board that shows CAT's tiles changed, since its final click
    const BoardLetters* board;
    bool late;
  };
  const Case cases[] = {
      {"changed at 3 s", 3000, &changed, true},
      {"changed at the last moment", 20000, &changed, true},
      {"changed after the watch", 20001, &changed, false},
      {"unchanged", 5000, &kEntered, false},
      {"a tile unread", 5000, &unreadable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VerdictWatch watch;
    Begin(watch, 1000);
    ASSERT_EQ(watch.Judge(kEntered, kNoLooks, 3000), Verdict::Refused);
    EXPECT_TRUE(watch.RefusedButChanged(kEntered, 3000).empty());
    const auto seen = watch.RefusedButChanged(*c.board, 1000 + c.at);
    ASSERT_EQ(seen.size(), c.late ? 1u : 0u);
    if (c.late) {
      EXPECT_EQ(seen[0].word, "CAT");
      EXPECT_EQ(seen[0].afterMs, c.at);
      watch.TakenLate(seen[0]);
      EXPECT_EQ(watch.SlowestTakenMs(), std::min(c.at, kVerdictLimitMs));
      EXPECT_TRUE(watch.RefusedButChanged(*c.board, 1000 + c.at).empty()) << "told once";
    }
  }
  VerdictWatch watch;
  Begin(watch, 1000);
  ASSERT_EQ(watch.Judge(kEntered, kNoLooks, 3000), Verdict::Refused);
  watch.ForgetRefusals();
  EXPECT_TRUE(watch.RefusedButChanged(changed, 4000).empty());
}

// The tiles of every refusal may yet fall, under the next word's clicks: the entry asks whether
// one is watched, also for what the game did not get as entered (a word whose tiles a game that
// draws them did not all draw, a selection finished), whose change is not told as a late take.
TEST(VerdictTest, TheTilesOfEveryRefusalAreWatchedForTheNextEntry) {
  const BoardLetters changed = Letters({{12, "C"}, {7, "O"}, {3, "T"}});
  const BoardLetters unreadable = Letters({{12, "C"}, {7, ""}, {3, "T"}});
  struct Case {
    const char* what;
    ClicksShown shown;
    Watched watched;
    bool told;
  };
  const Case cases[] = {
      {"a word", ClicksShown::GameShowsNone, Watched::Word, true},
      {"a word not all drawn selected", ClicksShown::No, Watched::Word, false},
      {"a selection finished", ClicksShown::Yes, Watched::LeftSelection, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VerdictWatch watch;
    watch.Begin("CAT", kPath, kEntered, kNoLooks, c.shown, 0, 1000, c.watched);
    EXPECT_FALSE(watch.WatchingRefusals(1500)) << "nothing refused yet";
    ASSERT_EQ(watch.Judge(kEntered, kNoLooks, 3000), Verdict::Refused);
    EXPECT_TRUE(watch.WatchingRefusals(3000));
    EXPECT_TRUE(watch.WatchingRefusals(1000 + kLateTakeMs));
    EXPECT_FALSE(watch.WatchingRefusals(1001 + kLateTakeMs));
    EXPECT_TRUE(watch.RefusedButChanged(unreadable, 3500).empty());
    EXPECT_TRUE(watch.WatchingRefusals(3500)) << "a tile unread tells nothing";
    EXPECT_EQ(watch.RefusedButChanged(changed, 4000).size(), c.told ? 1u : 0u);
    EXPECT_FALSE(watch.WatchingRefusals(4000)) << "watched no more once changed";
  }
  VerdictWatch watch;
  Begin(watch, 1000);
  ASSERT_EQ(watch.Judge(kEntered, kNoLooks, 3000), Verdict::Refused);
  watch.ForgetRefusals();
  EXPECT_FALSE(watch.WatchingRefusals(3000));
}

// A refusal counts only with takes around it on its board within kRefusalAroundMs, from a game
// that showed the word's tiles selected; a refusal it did not show selected counts as no answer.
TEST(AnswersTest, ARefusalCountsOnlyWithTakesAroundItOnItsBoard) {
  struct Case {
    const char* what;
    std::int32_t takeBeforeMs;  // before the refused word's final click
    std::int32_t takeAfterMs;   // after its refusal
    std::uint64_t takeBoard;    // the board the take after it was entered on
    ClicksShown shown;
    Taught taught;  // by the take after it
  };
  const Case cases[] = {
      {"takes around it on its board", 3000, 3000, 7, ClicksShown::Yes, {"counted YAK"}},
      {"the take after it at the limit", 3000, 60000, 7, ClicksShown::Yes, {"counted YAK"}},
      {"the take after it too late", 3000, 60001, 7, ClicksShown::Yes, {"not counted YAK"}},
      {"the take before it at the limit", 60000, 3000, 7, ClicksShown::Yes, {"counted YAK"}},
      {"the take before it too long before", 60001, 3000, 7, ClicksShown::Yes, {}},
      {"the take after it on another board", 3000, 3000, 8, ClicksShown::Yes, {"not counted YAK"}},
      {"the tiles never shown selected", 3000, 3000, 7, ClicksShown::GameShowsNone, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RefusedWords lasting;
    GameAnswers answers(lasting);
    std::int32_t now = 100'000;
    answers.Note({"CAT", Verdict::Taken, 6, 500, ClicksShown::Yes}, 500, now);
    // YAK's final click came takeBeforeMs after CAT's take; it was refused 2 s later.
    now += c.takeBeforeMs + 2000;
    answers.Note({"YAK", Verdict::Refused, 7, 2000, c.shown}, 500, now);
    now += c.takeAfterMs;
    Taught taught;
    for (const Lesson& l :
         answers.Note({"DOG", Verdict::Taken, c.takeBoard, 500, ClicksShown::Yes}, 500, now))
      taught.push_back(std::string(l.kind == Lesson::Kind::Counted ? "counted " : "not counted ") +
                       l.word);
    EXPECT_EQ(taught, c.taught);
  }
}

// A game that does not show the tiles a word selects: an unchanged board after a word is no
// answer, and five of them in a row name the game as not answering, as five without any answer do.
// A game that drew some of a word's tiles selected, but not all, did answer (what it got).
TEST(AnswersTest, RefusalsNotShownCountAsNoAnswer) {
  Teacher t;
  for (int i = 1; i <= kNoAnswerWords; ++i)
    t.Note("OWL", Verdict::Refused, 1, 2000, 500, ClicksShown::GameShowsNone);
  EXPECT_EQ(t.answers.NoAnswerInARow(), kNoAnswerWords);
  EXPECT_TRUE(t.answers.Quiet(t.now));
  t.Note("CAT", Verdict::Taken);
  EXPECT_FALSE(t.answers.Quiet(t.now));
  for (int i = 1; i <= kNoAnswerWords; ++i)
    t.Note("OWL", Verdict::Refused, 1, 2000, 500, ClicksShown::No);
  EXPECT_EQ(t.answers.NoAnswerInARow(), 0) << "shown in part: an answer";
  EXPECT_FALSE(t.answers.Quiet(t.now));
}

// Refusals waiting for a take go with the round; a word taken late is no longer left out as
// refused, and its refusal no longer waits.
TEST(AnswersTest, ARoundEndOrALateTakeEndsARefusal) {
  Teacher t;
  t.Note("CAT", Verdict::Taken);
  t.Note("YAK", Verdict::Refused);
  const std::vector<Lesson> gone = t.answers.NewRound();
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].kind, Lesson::Kind::NotCounted);
  EXPECT_EQ(t.Note("DOG", Verdict::Taken), Taught{}) << "nothing left to confirm";

  t.Note("EMU", Verdict::Refused);
  EXPECT_TRUE(t.answers.LeavesOut("EMU"));
  t.answers.TakenLate("EMU");
  EXPECT_EQ(t.Note("GNU", Verdict::Taken), Taught{});
  t.answers.NewRound();
  EXPECT_FALSE(t.answers.LeavesOut("EMU")) << "taken in its round, not refused";

  t.Note("ELK", Verdict::Refused);
  EXPECT_EQ(t.answers.ChangedWithATake("ELK").size(), 1u);
  EXPECT_EQ(t.Note("ASP", Verdict::Taken), Taught{});
  EXPECT_TRUE(t.answers.ChangedWithATake("ELK").empty()) << "told once";
}

// The belief that the game draws the tiles a word selects comes from two different words that
// showed all their tiles so, and goes after two entries in a row that showed none so.
TEST(AnswersTest, TheGameDrawingSelectedTilesIsLearnedAndUnlearned) {
  RefusedWords lasting;
  GameAnswers answers(lasting);
  EXPECT_FALSE(answers.SawNoneSelected());
  EXPECT_FALSE(answers.SawWordSelected("CAT"));
  EXPECT_FALSE(answers.SawWordSelected("CAT")) << "the same word again is no more evidence";
  EXPECT_FALSE(answers.ShowsSelection());
  EXPECT_TRUE(answers.SawWordSelected("DOG"));
  EXPECT_TRUE(answers.ShowsSelection());
  EXPECT_FALSE(answers.SawNoneSelected());
  EXPECT_FALSE(answers.SawWordSelected("EMU")) << "evidence again ends the doubt";
  EXPECT_FALSE(answers.SawNoneSelected());
  EXPECT_TRUE(answers.SawNoneSelected());
  EXPECT_FALSE(answers.ShowsSelection());
  EXPECT_FALSE(answers.SawWordSelected("DOG")) << "learned afresh from two words";
  EXPECT_TRUE(answers.SawWordSelected("CAT"));
}

}  // namespace
}  // namespace zindle
