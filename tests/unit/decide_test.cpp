// The Decide step's rules as tables, without a desktop: what a tick does on what it sees, when it
// holds off a game that does not answer, what it does with the target word, and whether it enters
// BestWord after a wave (the awaited answer, the leftover selection and the entry decision).
#include "play/decide.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/unit/fixtures.h"

namespace zindle {
namespace {

using sim::Letters;

TEST(DecideTest, OnSight) {
  using Kind = OnSight::Kind;
  struct Case {
    const char* what;
    Sight sight;
    Kind kind;
    int screen;
    std::optional<Hitch> hitch;
  };
  const auto board = [](std::int16_t recognised, std::optional<Hitch> unseenCell = {}) {
    Sight s;
    s.honeycomb = true;
    s.boardRead = true;
    s.recognised = recognised;
    s.unseenCell = unseenCell;
    return s;
  };
  Sight moved;
  moved.failed = Hitch::GameMoved;
  Sight screen;
  screen.screen = 3;
  Sight covered;
  covered.unseenMark = Hitch::GameCovered;
  const Case cases[] = {
      {"nothing seen: the game moved", moved, Kind::Blocked, -1, Hitch::GameMoved},
      {"a screen recognised", screen, Kind::AnswerScreen, 3, {}},
      {"a mark under a window", covered, Kind::Blocked, -1, Hitch::GameCovered},
      {"no honeycomb", Sight{}, Kind::NoHoneycomb, -1, {}},
      {"one letter read", board(1), Kind::TooFewLetters, -1, {}},
      {"one letter read, a cell covered", board(1, Hitch::GameCovered), Kind::TooFewLetters, -1,
       Hitch::GameCovered},
      {"two letters read, a cell covered: play on what is seen", board(2, Hitch::GameCovered),
       Kind::Board, -1, {}},
      {"the whole board", board(56), Kind::Board, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OnSight d = DecideOnSight(c.sight);
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.screen, c.screen);
    EXPECT_EQ(d.hitch, c.hitch);
  }
}

// Five words in a row without an answer hold play off while no answer is awaited.
TEST(DecideTest, HoldsOffAGameThatDoesNotAnswer) {
  PlayState play;
  for (int i = 0; i < kNoAnswerWords; ++i)
    play.answers.Note({"OWL", Verdict::NoDecision}, 0, 1000);
  EXPECT_TRUE(HoldOff(play, 1000));
  EXPECT_FALSE(HoldOff(play, 1000 + kQuietMs)) << "once the quiet is over";
  play.verdict.Begin("CAT", {3, 12, 7, 3}, Letters({{12, "C"}, {7, "A"}, {3, "T"}}), CellLooks{},
                     ClicksShown::GameShowsNone, 0, 1000);
  EXPECT_FALSE(HoldOff(play, 1000)) << "an answer is awaited";
}

TEST(DecideTest, OnTheTargetWord) {
  struct Case {
    const char* what;
    const char* best;
    bool awaiting;
    bool selectionLeft;
    CellPath refused;   // the cells of a target word the game refused
    const char* shows;  // what cell 33 shows now
    OnTarget decision;
  };
  const Case cases[] = {
      {"not found", "CAT", false, false, {}, "*", OnTarget::NotFound},
      {"found", "35987", false, false, {}, "*", OnTarget::Enter},
      {"found, a selection left first", "35987", false, true, {}, "*", OnTarget::FinishSelection},
      {"found while an answer is awaited", "35987", true, false, {}, "*", OnTarget::LetGo},
      {"refused along the same stars", "35987", false, false, {5, 33, 25, 17, 9, 1}, "*",
       OnTarget::LetGo},
      {"refused there, a star there gone", "35987", false, false, {5, 33, 25, 17, 9, 1}, "E",
       OnTarget::Enter},
      {"refused along other cells", "35987", false, false, {5, 34, 25, 17, 9, 1}, "*",
       OnTarget::Enter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayState play;
    play.thinking.bestWord = c.best;
    play.thinking.bestPath = {5, 33, 25, 17, 9, 1};
    for (int cell : {33, 25, 17, 9, 1, 34}) play.letters[static_cast<std::size_t>(cell)] = "*";
    play.letters[33] = c.shows;
    play.refusedTarget = c.refused;
    EXPECT_EQ(DecideOnTarget(play, c.awaiting, c.selectionLeft), c.decision);
  }
}

// After a wave: BestWord is entered once it is long enough or the thinking time is up, never
// while an answer is awaited, and a selection left in the game is finished first.
TEST(DecideTest, AfterAWave) {
  struct Case {
    const char* what;
    const char* word;
    int minWordLength;
    std::int32_t deadlineFromNow;  // > 0: not yet passed
    bool fiveLetterMode;
    bool awaiting;
    bool selectionLeft;
    OnWave decision;
  };
  const Case cases[] = {
      {"one character: never", "A", 2, -1000, false, false, false, OnWave::Nothing},
      {"short, thinking goes on", "CAT", 5, 1000, false, false, false, OnWave::Nothing},
      {"short, deadline reached", "CAT", 5, 0, false, false, false, OnWave::Enter},
      {"reached MinWordLength", "CATS", 7, -1, false, false, false, OnWave::Enter},
      {"reached MinWordLength early", "PLANT", 5, 1000, false, false, false, OnWave::Enter},
      {"FiveLetterMode: never under 5", "CATS", 5, -1000, true, false, false, OnWave::Nothing},
      {"FiveLetterMode: five letters", "PLANT", 5, 1000, true, false, false, OnWave::Enter},
      {"an answer awaited", "PLANT", 5, 1000, false, true, false, OnWave::Nothing},
      {"a selection left first", "PLANT", 5, 1000, false, false, true, OnWave::FinishSelection},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    constexpr std::int32_t kNow = 50'000;
    Thinking t;
    t.bestWord = c.word;
    t.thinkDeadline = kNow + c.deadlineFromNow;
    TickOptions tick;
    tick.minWordLength = static_cast<std::int16_t>(c.minWordLength);
    tick.fiveLetterMode = c.fiveLetterMode;
    EXPECT_EQ(DecideOnWave(tick, t, kNow, c.awaiting, c.selectionLeft), c.decision);
  }
}

// A deadline set just before the tick count crosses 2^31 has passed just after it; one set after
// the crossing still lies ahead.
TEST(DecideTest, ADeadlineAcrossTheSignedLimit) {
  const std::int32_t now = INT32_MIN + 50;  // just past the crossing
  Thinking t;
  t.bestWord = "CAT";
  TickOptions tick;
  tick.minWordLength = 10;
  t.thinkDeadline = INT32_MAX - 100;
  EXPECT_TRUE(ShouldEnterWord(tick, t, now));
  t.thinkDeadline = INT32_MIN + 1000;
  EXPECT_FALSE(ShouldEnterWord(tick, t, now));
}

}  // namespace
}  // namespace zindle
