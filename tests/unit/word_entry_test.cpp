// Word entry in virtual time: when a word is played, where and when its cells and the finishing
// button are clicked, what the status label shows, and where a pause stops it.
#include "play/word_entry.h"

#include "desktop/hitch.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "sim/sim_host.h"
#include "tests/unit/fixtures.h"

namespace zindle::sim {
namespace {

constexpr Point kOrigin{100, 50};

TickOptions Speed(int code, int minWordLength = 5) {
  TickOptions tick;
  tick.speedFactor = static_cast<std::int16_t>(100 - code);
  tick.minWordLength = static_cast<std::int16_t>(minWordLength);
  return tick;
}

Thinking Word(const std::string& word, std::vector<int> path) {
  Thinking t;
  t.bestWord = word;
  t.bestPath[0] = static_cast<std::int16_t>(path.size());
  for (std::size_t i = 0; i < path.size(); ++i)
    t.bestPath[i + 1] = static_cast<std::int16_t>(path[i]);
  t.thinkDeadline = 5000;
  return t;
}

// The clicks an entry makes, worked out from a copy of the random source: per cell a letter delay,
// then a point in the cell's area; then a step delay and a point of the finishing rectangle.
struct Planned {
  std::vector<Point> points;
  std::vector<std::int32_t> holds;
};
Planned Plan(Random random, const BoardTables& board, const Thinking& t, int speedFactor,
             Rect cellArea, Rect finish) {
  Planned plan;
  for (int i = 1; i <= t.bestPath[0]; ++i) {
    plan.holds.push_back(RandomDelay(random, speedFactor * 10));
    const Point c = board.centres[t.bestPath[i]];
    const double r1 = random.Next(), r2 = random.Next();
    plan.points.push_back({kOrigin.x + c.x + cellArea.left + IntFloor(r1 * cellArea.Width()),
                           kOrigin.y + c.y + cellArea.top + IntFloor(r2 * cellArea.Height())});
  }
  plan.holds.push_back(RandomDelay(random, speedFactor * 20) + 1000);
  const double r1 = random.Next(), r2 = random.Next();
  plan.points.push_back({kOrigin.x + finish.left + IntFloor(r1 * finish.Width()),
                         kOrigin.y + finish.top + IntFloor(r2 * finish.Height())});
  return plan;
}

constexpr Rect kCellArea{0, 0, 18, 20};
constexpr Rect kFinish{477, 492, 477 + 75, 492 + 16};
constexpr Rect kTargetCellArea{-5, -1, -5 + 18, -1 + 18};
constexpr Rect kTargetFinish{316, 336, 316 + 62, 336 + 15};

class WordEntryTest : public ::testing::Test {
 protected:
  std::vector<Point> ClickPoints() const {
    std::vector<Point> points;
    for (const auto& c : p.desktop.Clicks()) points.push_back(c.at);
    return points;
  }
  std::vector<std::string> BoldLog() const {
    std::vector<std::string> log;
    for (const auto& r : p.ui.Log())
      if (r.kind == SimUi::Kind::Bold) log.push_back(r.text);
    return log;
  }
  // Pauses play from inside the n-th click.
  void PauseAtClick(int n) {
    p.desktop.SetClickObserver([this, n](const SimDesktop::Click&) {
      if (++clicks_ == n) p.Pause();
    });
  }
  // The board shows the word along its path: a cell gives one letter, or "QU" for a Q; the
  // target word's cells are stars.
  static BoardLetters LettersFor(const Thinking& t) {
    BoardLetters letters;
    std::size_t at = 0;
    for (int i = 1; i <= t.bestPath[0]; ++i) {
      std::string& cell = letters[static_cast<std::size_t>(t.bestPath[i])];
      if (t.bestWord == kTargetWord) {
        cell = "*";
        continue;
      }
      cell = t.bestWord.compare(at, 2, "QU") == 0 ? "QU" : t.bestWord.substr(at, 1);
      at += cell.size();
    }
    return letters;
  }
  void Enter(const TickOptions& tick, Thinking& t) {
    EnterWord(p.host, tick, p.board, LettersFor(t), t);
  }
  void EnterTarget(const TickOptions& tick, Thinking& t) {
    EnterTargetWord(p.host, tick, p.board, LettersFor(t), t);
  }

  SimHost p{{.boardBuilt = true, .game = kOrigin}};
  int clicks_ = 0;
};

TEST_F(WordEntryTest, DecidesWhenToPlay) {
  struct Case {
    const char* word;
    int minWordLength;
    std::int32_t deadlineFromNow;  // > 0: not yet passed
    bool fiveLetterMode;
    bool enter;
  };
  const Case cases[] = {
      {"A", 2, -1000, false, false},                                     // one character: never
      {"CAT", 5, 1000, false, false},                                    // short, thinking goes on
      {"CAT", 5, 0, false, true},                                        // short, deadline reached
      {"CATS", 7, -1, false, true},    {"PLANT", 5, 1000, false, true},  // reached MinWordLength
      {"CATS", 5, -1000, true, false},  // FiveLetterMode: never under 5
      {"PLANT", 5, 1000, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Thinking t = Word(c.word, {});
    t.thinkDeadline = p.desktop.TickCount() + c.deadlineFromNow;
    TickOptions tick = Speed(0, c.minWordLength);
    tick.fiveLetterMode = c.fiveLetterMode;
    EXPECT_EQ(ShouldEnterWord(p.host, tick, t), c.enter);
  }
}

TEST_F(WordEntryTest, DeadlineSetBeforeTheTickCountCrossesTheSignedLimitPasses) {
  p.clock.SetStartTick(static_cast<std::uint32_t>(INT32_MAX) + 51);  // just past the crossing
  Thinking t = Word("CAT", {});
  t.thinkDeadline = INT32_MAX - 100;
  EXPECT_TRUE(ShouldEnterWord(p.host, Speed(0, 10), t));
  t.thinkDeadline = INT32_MIN + 1000;  // set after it, still ahead
  EXPECT_FALSE(ShouldEnterWord(p.host, Speed(0, 10), t));
}

TEST_F(WordEntryTest, ClicksEachCellThenTheFinishingButton) {
  Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
  const Planned plan = Plan(p.random, p.board, t, 50, kCellArea, kFinish);
  Enter(Speed(50), t);
  EXPECT_EQ(ClickPoints(), plan.points);
  const auto& clicks = p.desktop.Clicks();
  ASSERT_EQ(clicks.size(), 6u);
  for (std::size_t i = 0; i + 2 < clicks.size(); ++i)
    EXPECT_NEAR(clicks[i + 1].timeMs - clicks[i].timeMs, plan.holds[i], 1) << i;
  // The last letter's delay twice: its hold, then the wait before the finishing click.
  EXPECT_NEAR(clicks[5].timeMs - clicks[4].timeMs, 2 * plan.holds[4], 2);
  EXPECT_NEAR(p.clock.NowMs() - clicks[5].timeMs, plan.holds[5], 1);
  EXPECT_EQ(p.ui.InfoTexts(), (std::vector<std::string>{"HELLO", "Hello", "hEllo", "heLlo", "helLo",
                                                        "hellO", "HELLO"}));
  EXPECT_EQ(BoldLog(), (std::vector<std::string>{"bold", "normal"}));
  EXPECT_EQ(t.thinkDeadline, -1);
  EXPECT_EQ(t.bestWord, "HELLO");
}

TEST_F(WordEntryTest, LabelsFollowTheCharactersAndTheBuzzCount) {
  struct Case {
    const char* word;
    std::vector<int> path;
    int minWordLength;
    std::int16_t buzzWords;
    std::vector<std::string> labels;
    std::vector<std::string> bold;
  };
  const std::vector<Case> cases = {
      // A QU cell stands for two letters: the highlight follows the cell count.
      {"QUIT", {1, 9, 17}, 10, 0, {"QUIT", "Quit", "qUit", "quIt", "QUIT"}, {"normal"}},
      {"QUIT",
       {1, 9, 17},
       4,
       3,
       {"QUIT", "Quit", "qUit", "quIt", "Buzz words: 3"},
       {"bold", "normal"}},
  };
  for (const Case& c : cases) {
    SimHost fresh({.boardBuilt = true, .game = kOrigin});
    Thinking t = Word(c.word, c.path);
    t.buzzWordCount = c.buzzWords;
    EnterWord(fresh.host, Speed(100, c.minWordLength), fresh.board, LettersFor(t), t);
    EXPECT_EQ(fresh.ui.InfoTexts(), c.labels);
    std::vector<std::string> bold;
    for (const auto& r : fresh.ui.Log())
      if (r.kind == SimUi::Kind::Bold) bold.push_back(r.text);
    EXPECT_EQ(bold, c.bold);
  }
}

TEST_F(WordEntryTest, FullSpeedHasNoLetterDelayAndHoldsTheFinishForOneSecond) {
  Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
  Enter(Speed(100), t);
  const auto& clicks = p.desktop.Clicks();
  ASSERT_EQ(clicks.size(), 6u);
  EXPECT_LE(clicks[5].timeMs - clicks[0].timeMs, 1);
  EXPECT_EQ(p.clock.NowMs() - clicks[5].timeMs, 1000);
}

TEST_F(WordEntryTest, PauseAfterTheSecondOfFiveCells) {
  Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
  PauseAtClick(2);
  Enter(Speed(0), t);
  EXPECT_EQ(p.desktop.Clicks().size(), 2u);
  EXPECT_EQ(p.ui.LabelText(Label::Info), "hEllo");
  EXPECT_TRUE(BoldLog().empty());
  EXPECT_EQ(t.thinkDeadline, 5000);
}

TEST_F(WordEntryTest, PauseDuringTheLastWaitLeavesOutTheFinishingClick) {
  Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
  const Planned plan = Plan(p.random, p.board, t, 100, kCellArea, kFinish);
  p.desktop.SetClickObserver([&](const SimDesktop::Click&) {
    if (++clicks_ == 5) p.ui.At(p.clock.NowMs() + plan.holds[4] * 3 / 2, [&] { p.Pause(); });
  });
  Enter(Speed(0), t);
  EXPECT_EQ(p.desktop.Clicks().size(), 5u);
  EXPECT_EQ(p.ui.LabelText(Label::Info), "HELLO");
  EXPECT_EQ(BoldLog(), (std::vector<std::string>{"bold", "normal"}));
  EXPECT_EQ(t.thinkDeadline, 5000);
}

TEST_F(WordEntryTest, TargetWordEntry) {
  Thinking t = Word("35987", {33, 25, 17, 9, 1});
  const Planned plan = Plan(p.random, p.board, t, 50, kTargetCellArea, kTargetFinish);
  EnterTarget(Speed(50), t);
  EXPECT_EQ(ClickPoints(), plan.points);
  EXPECT_NEAR(p.clock.NowMs() - p.desktop.Clicks().back().timeMs, plan.holds[5], 1);
  EXPECT_EQ(p.ui.InfoTexts(),
            (std::vector<std::string>{"~ 35987 ~", "~ 35987 ~", "~ 35987 ~", "~ 35987 ~",
                                      "~ 35987 ~", "Buzz words: 1"}));
  EXPECT_EQ(BoldLog(), (std::vector<std::string>{"bold", "normal"}));
  EXPECT_EQ(t.buzzWordCount, 1);
  EXPECT_EQ(t.thinkDeadline, -1);
  EXPECT_EQ(t.bestWord, "") << "the next tick thinks afresh";
}

TEST_F(WordEntryTest, PausedTargetWordEntryAlsoLetsGoOfTheWord) {
  Thinking t = Word("35987", {33, 25, 17, 9, 1});
  t.buzzWordCount = 4;
  PauseAtClick(2);
  EnterTarget(Speed(0), t);
  EXPECT_EQ(p.desktop.Clicks().size(), 2u);
  EXPECT_EQ(BoldLog(), (std::vector<std::string>{"bold", "normal"}));
  EXPECT_EQ(t.buzzWordCount, 5);
  EXPECT_EQ(t.thinkDeadline, 5000);
  EXPECT_EQ(t.bestWord, "");
}

// Before the first click the board read in this tick must still spell the word along its path:
// a cell that changed, emptied or turned into a star (outside a five-letter round) means thinking
// starts afresh and nothing is clicked.
TEST_F(WordEntryTest, AWordNoLongerOnTheBoardIsNotClicked) {
  struct Case {
    const char* what;
    int cell;
    const char* now;
    bool fiveLetterMode;
    bool enters;
  };
  const Case cases[] = {
      {"as read", 0, "", false, true},
      {"a letter changed", 17, "A", false, false},
      {"a cell emptied", 33, "", false, false},
      {"a star outside a five-letter round", 9, "*", false, false},
      {"a star in a five-letter round", 9, "*", true, true},
      {"a QU where an L was", 25, "QU", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimHost h({.boardBuilt = true, .game = kOrigin});
    Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
    BoardLetters letters = LettersFor(t);
    if (c.cell > 0) letters[static_cast<std::size_t>(c.cell)] = c.now;
    TickOptions tick = Speed(100);
    tick.fiveLetterMode = c.fiveLetterMode;
    EnterWord(h.host, tick, h.board, letters, t);
    EXPECT_EQ(h.desktop.ClickCount(), c.enters ? 6 : 0);
    EXPECT_EQ(t.thinkDeadline, -1);
    EXPECT_EQ(t.bestWord, c.enters ? "HELLO" : "");
  }
  EXPECT_TRUE(BoardSpells(Letters({{1, "QU"}, {9, "I"}, {17, "T"}}), "QUIT",
                          Word("", {1, 9, 17}).bestPath, StarCells::NotLetters));
  EXPECT_FALSE(BoardSpells(Letters({{1, "QU"}, {9, "I"}}), "QUIT", Word("", {1, 9}).bestPath,
                           StarCells::NotLetters))
      << "a path that ends before the word";
}

// A window that appears over the board while a word is entered stops the entry at the next click:
// nothing lands on it, the word is not bold and not counted, and its thinking goes on.
TEST_F(WordEntryTest, AWindowOverTheBoardStopsTheEntryBeforeItsClick) {
  Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
  const Point third{kOrigin.x + p.board.centres[17].x, kOrigin.y + p.board.centres[17].y};
  p.desktop.SetClickObserver([&](const SimDesktop::Click&) {
    if (++clicks_ != 2) return;
    SimWindow note;
    note.title = "Notification";
    note.rect = {third.x - 30, third.y - 30, third.x + 60, third.y + 60};
    note.topmost = true;
    p.desktop.AddWindow(std::move(note));
  });
  try {
    Enter(Speed(100), t);
    ADD_FAILURE() << "the entry went on";
  } catch (const PlayBlocked& blocked) {
    EXPECT_EQ(blocked.hitch, Hitch::GameCovered);
  }
  EXPECT_EQ(p.desktop.ClickCount(), 2);
  for (const auto& click : p.desktop.Clicks()) EXPECT_EQ(click.window, p.gameChild);
  EXPECT_TRUE(BoldLog().empty() || BoldLog().back() == "normal");
  EXPECT_EQ(t.thinkDeadline, 5000);
  EXPECT_EQ(t.bestWord, "HELLO");
}

// Tiles left selected by a stopped entry would join the next word's: that selection is finished
// first, with one click on the finish button, in the game where it was left and only there.
TEST_F(WordEntryTest, ASelectionLeftByAStoppedEntryIsFinishedFirst) {
  Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
  PauseAtClick(2);
  Enter(Speed(0), t);
  ASSERT_EQ(p.desktop.ClickCount(), 2);
  p.desktop.SetClickObserver({});
  p.Start();
  // Another game window: nothing of Zindle's is selected there.
  const GameWindow here = p.host.game;
  p.host.game.child = p.gameWindow;
  EXPECT_FALSE(FinishLeftSelection(p.host, Speed(100), t));
  p.host.game = here;
  EXPECT_TRUE(FinishLeftSelection(p.host, Speed(100), t));
  ASSERT_EQ(p.desktop.ClickCount(), 3);
  const Point at = p.desktop.Clicks().back().at;
  EXPECT_TRUE(
      (Rect{kOrigin.x + 477, kOrigin.y + 492, kOrigin.x + 552, kOrigin.y + 508}).Contains(at));
  EXPECT_FALSE(FinishLeftSelection(p.host, Speed(100), t)) << "once";
  // A stop before any cell was clicked leaves nothing selected.
  Thinking u = Word("HELLO", {1, 9, 17, 25, 33});
  p.desktop.RefuseClicks(1);
  EXPECT_THROW(Enter(Speed(100), u), PlayBlocked);
  EXPECT_FALSE(FinishLeftSelection(p.host, Speed(100), u));
}

TEST_F(WordEntryTest, AStoppedTargetWordEntryIsNotCounted) {
  Thinking t = Word("35987", {33, 25, 17, 9, 1});
  t.buzzWordCount = 4;
  p.desktop.RefuseClicks(1);
  EXPECT_THROW(EnterTarget(Speed(100), t), PlayBlocked);
  EXPECT_EQ(t.buzzWordCount, 4);
  EXPECT_EQ(t.bestWord, "");
  EXPECT_EQ(BoldLog(), (std::vector<std::string>{"bold", "normal"}));
}

}  // namespace
}  // namespace zindle::sim
