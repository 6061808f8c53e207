// Word entry in virtual time: when a word is played, where and when its cells and the finishing
// button are clicked, what the status label shows, and where a pause stops it.
#include "play/word_entry.h"

#include "app/report.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/game/honeycomb_painter.h"
#include "play/see.h"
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

// The top-left corners of the letter areas of the cells these tests click, as the board has them.
Point LetterArea(int cell) {
  static const std::map<int, Point> kCorners{{1, {236, 423}},  {5, {281, 396}},  {9, {236, 370}},
                                             {17, {236, 316}}, {25, {236, 263}}, {28, {504, 263}},
                                             {29, {281, 236}}, {33, {236, 209}}, {56, {549, 76}}};
  return kCorners.at(cell);
}

// Where the clicks of an entry may land, relative to the game origin: a cell's area relative to its
// letter area (right and bottom just outside), and the finishing rectangle.
struct EntryAreas {
  Rect cell;
  Rect finish;
};
constexpr EntryAreas kWordAreas{{0, 0, 18, 20}, {477, 492, 477 + 75, 492 + 16}};
constexpr EntryAreas kTargetAreas{{-5, -1, -5 + 18, -1 + 18}, {316, 336, 316 + 62, 336 + 15}};

// Every click of an entry along `path` inside its area, the finishing click last; at Speed code s
// with F = 100 - s every letter held 5F to 15F - 1 ms, the last one twice (its hold and the wait
// before the finish), and the finish held 1000 + 10F to 1000 + 30F - 1 ms. A virtual millisecond
// may pass in the event pumps between a hold's end and the next click.
void ExpectEntryClicks(const SimHost& h, const std::vector<int>& path, const EntryAreas& areas,
                       int speedCode) {
  const auto& clicks = h.desktop.Clicks();
  ASSERT_EQ(clicks.size(), path.size() + 1);
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Point a = LetterArea(path[i]);
    const Rect area{kOrigin.x + a.x + areas.cell.left, kOrigin.y + a.y + areas.cell.top,
                    kOrigin.x + a.x + areas.cell.right, kOrigin.y + a.y + areas.cell.bottom};
    EXPECT_TRUE(area.Contains(clicks[i].at))
        << "cell " << path[i] << " clicked at " << clicks[i].at.x << ", " << clicks[i].at.y;
  }
  const Rect finish{kOrigin.x + areas.finish.left, kOrigin.y + areas.finish.top,
                    kOrigin.x + areas.finish.right, kOrigin.y + areas.finish.bottom};
  EXPECT_TRUE(finish.Contains(clicks.back().at))
      << "finished at " << clicks.back().at.x << ", " << clicks.back().at.y;
  const std::int64_t f = 100 - speedCode;
  for (std::size_t i = 0; i + 1 < clicks.size(); ++i) {
    const std::int64_t times = i + 2 == clicks.size() ? 2 : 1;
    const std::int64_t gap = clicks[i + 1].timeMs - clicks[i].timeMs;
    EXPECT_GE(gap, times * 5 * f) << "after click " << i + 1;
    EXPECT_LE(gap, times * (15 * f - 1) + times) << "after click " << i + 1;
  }
  const std::int64_t finishHold = h.clock.NowMs() - clicks.back().timeMs;
  EXPECT_GE(finishHold, 1000 + 10 * f);
  EXPECT_LE(finishHold, 1000 + 30 * f - 1 + 1);
}

// The game area shows a board with `letters` in their cells and no other tile, as a fresh look
// before each click reads it; the picture it shows.
std::shared_ptr<Frame> ShowBoard(SimHost& h, const BoardLetters& letters,
                                 bool fiveLetterMode = false) {
  BoardTiles tiles{};
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const std::string& text = letters[static_cast<std::size_t>(cell)];
    Tile& tile = tiles[static_cast<std::size_t>(cell)];
    if (text == "QU") {
      tile = {TileKind::QuTile, 'Q'};
    } else if (text == "*") {
      tile = {TileKind::Star, 0};
    } else if (!text.empty()) {
      tile = {TileKind::Letter, text[0]};
    }
  }
  auto picture = std::make_shared<Frame>(848, 600);
  PaintBoard(*picture, tiles, fiveLetterMode);
  h.GameArea().content = [picture] { return picture.get(); };
  return picture;
}

// An entry on `h` from a play state that holds `t` (given back afterwards, also when the entry
// ends the tick), with the game area showing `letters`.
Result<Entry> RunEntry(SimHost& h, PlayState& play, const TickOptions& tick, Thinking& t,
                       const BoardLetters& letters, bool target) {
  ShowBoard(h, letters, tick.fiveLetterMode);
  play.board = h.board;
  if (!play.glyphs.filled) play.glyphs.Fill();
  play.thinking = t;
  struct GiveBack {
    PlayState& play;
    Thinking& t;
    ~GiveBack() { t = play.thinking; }
  } giveBack{play, t};
  return h.Run(target ? EnterTargetWord(h.host, tick, play) : EnterWord(h.host, tick, play));
}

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
  // The hitch that stopped the entry, if one did.
  std::optional<Hitch> Enter(const TickOptions& tick, Thinking& t) {
    return RunEntry(p, play, tick, t, LettersFor(t), false).HitchOf();
  }
  std::optional<Hitch> EnterTarget(const TickOptions& tick, Thinking& t) {
    return RunEntry(p, play, tick, t, LettersFor(t), true).HitchOf();
  }
  bool FinishLeft(const TickOptions& tick, Thinking& t) {
    play.thinking = t;
    const Result<Finish> finished = p.Run(FinishLeftSelection(p.host, tick, play));
    const bool clicked = !finished.Ok() || finished.Value() == Finish::Finished;
    t = play.thinking;
    return clicked;
  }

  SimHost p{{.boardBuilt = true, .game = kOrigin}};
  PlayState play;
  int clicks_ = 0;
};

TEST_F(WordEntryTest, ClicksEachCellThenTheFinishingButton) {
  Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
  Enter(Speed(50), t);
  ExpectEntryClicks(p, {1, 9, 17, 25, 33}, kWordAreas, 50);
  // With the source seeded with 7, as its draws (a LetterDelay, r1, r2 per cell, then a StepDelay,
  // r1, r2) place them: letter holds of 288, 409, 611, 404 and 500 ms (the last one twice), the
  // finish held 919 + 1000 ms.
  EXPECT_EQ(
      ClickPoints(),
      (std::vector<Point>{{340, 488}, {343, 439}, {344, 385}, {345, 318}, {337, 260}, {597, 542}}));
  std::vector<std::int64_t> times;
  for (const auto& c : p.desktop.Clicks()) times.push_back(c.timeMs);
  EXPECT_EQ(times, (std::vector<std::int64_t>{0, 288, 697, 1308, 1712, 2712}));
  EXPECT_EQ(p.clock.NowMs(), 2712 + 1919);
  EXPECT_EQ(p.ui.InfoTexts(), (std::vector<std::string>{"HELLO", "Hello", "hEllo", "heLlo", "helLo",
                                                        "hellO", "HELLO"}));
  EXPECT_EQ(BoldLog(), (std::vector<std::string>{"bold", "normal"}));
  EXPECT_EQ(t.thinkDeadline, -1);
  EXPECT_EQ(t.bestWord, "HELLO");
}

// The look before each click after the first copies the word's cells and the probes, in one copy:
// nothing else of the board.
TEST_F(WordEntryTest, TheLookBeforeAClickCopiesOnlyTheWordsCellsAndTheProbes) {
  Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
  std::int64_t pathPixels = 0;
  for (const Rect& r : LookParts(BoardTables::Built(), PathCells(t.bestPath), 1.0))
    pathPixels += std::int64_t{r.Width()} * r.Height();
  std::vector<std::int64_t> pixels, copies;
  p.desktop.SetClickObserver([&](const SimDesktop::Click&) {
    pixels.push_back(p.desktop.CapturedPixels());
    copies.push_back(p.desktop.CaptureCount());
  });
  Enter(Speed(100), t);
  ASSERT_EQ(pixels.size(), 6u) << "five cells and the finish";
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(pixels[i] - pixels[i - 1], pathPixels) << "before click " << i + 1;
    EXPECT_EQ(copies[i] - copies[i - 1], 1) << "before click " << i + 1;
  }
}

// Every draw rigged to 0 or to the largest number below 1: each click lands on the first or the
// last pixel of its area, never beside it.
TEST_F(WordEntryTest, ClicksReachTheFirstAndLastPixelOfEachAreaAndNoFurther) {
  const std::vector<int> path{1, 56, 28, 29, 5};
  struct Case {
    const char* what;
    const char* word;
    const EntryAreas& areas;
  };
  const Case cases[] = {{"word", "HELLO", kWordAreas}, {"target word", "35987", kTargetAreas}};
  for (const Case& c : cases) {
    for (const float r : {0.0f, Random::kLargest}) {
      SCOPED_TRACE(std::string(c.what) + (r == 0.0f ? ", first pixels" : ", last pixels"));
      SimHost h({.boardBuilt = true, .game = kOrigin});
      for (std::size_t i = 0; i <= path.size(); ++i) h.random.Script({0.0f, r, r});
      Thinking t = Word(c.word, path);
      PlayState play;
      RunEntry(h, play, Speed(100), t, LettersFor(t), t.bestWord == kTargetWord);
      // The first pixel of an area, or its last: right and bottom lie just outside it.
      const auto corner = [r](Point at, const Rect& area) {
        return r == 0.0f
                   ? Point{kOrigin.x + at.x + area.left, kOrigin.y + at.y + area.top}
                   : Point{kOrigin.x + at.x + area.right - 1, kOrigin.y + at.y + area.bottom - 1};
      };
      std::vector<Point> expected;
      for (int cell : path) expected.push_back(corner(LetterArea(cell), c.areas.cell));
      expected.push_back(corner({0, 0}, c.areas.finish));
      std::vector<Point> clicked;
      for (const auto& click : h.desktop.Clicks()) clicked.push_back(click.at);
      EXPECT_EQ(clicked, expected);
    }
  }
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
    PlayState play;
    RunEntry(fresh, play, Speed(100, c.minWordLength), t, LettersFor(t), false);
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
  // Every LetterDelay at Speed 0 drawn as 500 ms: the last letter's hold ends 500 ms after its
  // click, the wait before the finish 1000 ms after it; the pause comes between the two.
  for (int i = 0; i < 5; ++i) p.random.Script({0.0f, 0.5f, 0.5f});
  p.desktop.SetClickObserver([&](const SimDesktop::Click&) {
    if (++clicks_ == 5) p.ui.At(p.clock.NowMs() + 750, [&] { p.Pause(); });
  });
  Enter(Speed(0), t);
  EXPECT_EQ(p.desktop.Clicks().size(), 5u);
  EXPECT_EQ(p.ui.LabelText(Label::Info), "HELLO");
  EXPECT_EQ(BoldLog(), (std::vector<std::string>{"bold", "normal"}));
  EXPECT_EQ(t.thinkDeadline, 5000);
}

TEST_F(WordEntryTest, TargetWordEntry) {
  Thinking t = Word("35987", {33, 25, 17, 9, 1});
  EnterTarget(Speed(50), t);
  ExpectEntryClicks(p, {33, 25, 17, 9, 1}, kTargetAreas, 50);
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

// Before the first click a fresh look at the board must still spell the word along its path:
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
    PlayState play;
    RunEntry(h, play, tick, t, letters, false);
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
    p.desktop.AddPlainWindow({third.x - 30, third.y - 30, third.x + 60, third.y + 60}, true);
  });
  EXPECT_EQ(Enter(Speed(100), t), Hitch::GameCovered) << "the entry went on";
  EXPECT_EQ(p.desktop.ClickCount(), 2);
  for (const auto& click : p.desktop.Clicks()) EXPECT_EQ(click.window, p.gameChild);
  EXPECT_TRUE(BoldLog().empty() || BoldLog().back() == "normal");
  EXPECT_EQ(t.thinkDeadline, 5000);
  EXPECT_EQ(t.bestWord, "HELLO");
}

// A fresh look before each later click: the cell about to be clicked, or any after it, showing
// another letter now (the board changed under the entry) stops it before that click.
TEST_F(WordEntryTest, ACellToClickThatChangedStopsTheEntryBeforeItsClick) {
  for (const int changed : {2, 5}) {
    SCOPED_TRACE(changed);
    SimHost h({.boardBuilt = true, .game = kOrigin});
    Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
    BoardLetters after = LettersFor(t);
    after[static_cast<std::size_t>(t.bestPath[changed])] = "Z";
    int clicks = 0;
    h.desktop.SetClickObserver([&](const SimDesktop::Click&) {
      if (++clicks == 1) ShowBoard(h, after);
    });
    PlayState play;
    EXPECT_EQ(RunEntry(h, play, Speed(100), t, LettersFor(t), false).HitchOf(),
              Hitch::BoardChanged);
    EXPECT_EQ(h.desktop.ClickCount(), 1);
  }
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
  EXPECT_FALSE(FinishLeft(Speed(100), t));
  p.host.game = here;
  // A finishing click the system took only in part (its release sent after) leaves the selection
  // left, and no answer is awaited for it.
  p.desktop.TakeOnlyPresses(1);
  EXPECT_TRUE(FinishLeft(Speed(100), t));
  EXPECT_FALSE(play.verdict.Pending());
  EXPECT_NE(t.SelectionLeftIn(here.child), nullptr);
  p.desktop.TakeOnlyPresses(0);
  const std::int64_t before = p.desktop.ClickCount();
  EXPECT_TRUE(FinishLeft(Speed(100), t));
  EXPECT_TRUE(play.verdict.Pending());
  EXPECT_EQ(t.SelectionLeftIn(here.child), nullptr);
  ASSERT_EQ(p.desktop.ClickCount(), before + 1);
  const Point at = p.desktop.Clicks().back().at;
  EXPECT_TRUE(
      (Rect{kOrigin.x + 477, kOrigin.y + 492, kOrigin.x + 552, kOrigin.y + 508}).Contains(at));
  EXPECT_FALSE(FinishLeft(Speed(100), t)) << "once";
  // A stop before any cell was clicked leaves nothing selected.
  Thinking u = Word("HELLO", {1, 9, 17, 25, 33});
  p.desktop.RefuseClicks(1);
  EXPECT_TRUE(Enter(Speed(100), u));
  EXPECT_FALSE(FinishLeft(Speed(100), u));
}

// Evidence that the game draws the tiles a word selects needs two tiles of it drawn so: a single
// tile that looks otherwise after its click may be the game's answer to a pointer over it.
// Entries stopped after their first and after their second click, their clicked tiles each drawn
// otherwise (one pixel of the letter area changed, the letter still reading), in two words.
TEST_F(WordEntryTest, OneTileDrawnOtherwiseIsNoEvidenceOfDrawnSelections) {
  for (const int clicksMade : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "stopped at click " << clicksMade + 1);
    PlayState fresh;
    for (const char* word : {"HELLO", "HOLLY"}) {
      Thinking t = Word(word, {1, 9, 17, 25, 33});
      const std::shared_ptr<Frame> picture = ShowBoard(p, LettersFor(t));
      play.board = p.board;
      if (!fresh.glyphs.filled) fresh.glyphs.Fill();
      int made = 0;
      p.desktop.SetClickObserver([&](const SimDesktop::Click& click) {
        for (int cell : {1, 9, 17, 25, 33}) {
          const Point a = LetterArea(cell);
          if (Rect{kOrigin.x + a.x, kOrigin.y + a.y, kOrigin.x + a.x + 18, kOrigin.y + a.y + 20}
                  .Contains(click.at))
            picture->Set(a.x, a.y, Rgb(250, 250, 120));
        }
        if (++made == clicksMade) p.desktop.RefuseClicks(1);
      });
      fresh.board = p.board;
      fresh.thinking = t;
      EXPECT_EQ(p.Run(EnterWord(p.host, Speed(100), fresh)).HitchOf(), Hitch::ClickRefused);
      p.desktop.SetClickObserver({});
      fresh.thinking.ForgetSelectionIn(p.host.game.child);
    }
    EXPECT_EQ(fresh.answers.ShowsSelection(), clicksMade == 2)
        << "the tiles of two words drawn selected, " << clicksMade << " of each seen";
  }
}

// A word whose final click was made but whose answer was never seen is finished only while its
// tiles show it still selected: not where they look otherwise since but with other letters (the
// game took it, and new tiles fell), nor in a game that never showed its tiles selected.
TEST_F(WordEntryTest, AnUnansweredWordIsFinishedOnlyWhileItsTilesShowItSelected) {
  struct Case {
    const char* what;
    const char* shows;  // what the word's cells show when it would be finished
    bool shownSelected;
  };
  for (const Case& c : {Case{"other letters", "WORDS", true},
                        Case{"a game not seen to draw selected tiles", "HELLO", false}}) {
    SCOPED_TRACE(c.what);
    SimHost h({.boardBuilt = true, .game = kOrigin});
    PlayState state;
    Thinking t = Word("HELLO", {1, 9, 17, 25, 33});
    ShowBoard(h, LettersFor(t));
    state.board = h.board;
    state.glyphs.Fill();
    Sight before;
    ASSERT_FALSE(LookAtBoard(h.host, Speed(100), state, before));
    t.LeaveSelection(
        h.host.game.child, t.bestPath, 5,
        [&](int i) -> const std::string& { return before.letters[t.bestPath[i]]; },
        [&](int i) { return before.looks[t.bestPath[i]]; }, true, c.shownSelected);
    ShowBoard(h, LettersFor(Word(c.shows, {1, 9, 17, 25, 33})));
    state.thinking = t;
    const Result<Finish> finished = h.Run(FinishLeftSelection(h.host, Speed(100), state));
    ASSERT_TRUE(finished.Ok());
    EXPECT_EQ(finished.Value(), Finish::NoneLeft);
    EXPECT_EQ(h.desktop.ClickCount(), 0);
    EXPECT_EQ(state.thinking.SelectionLeftIn(h.host.game.child), nullptr) << "let go of";
  }
}

TEST_F(WordEntryTest, AStoppedTargetWordEntryIsNotCounted) {
  Thinking t = Word("35987", {33, 25, 17, 9, 1});
  t.buzzWordCount = 4;
  p.desktop.RefuseClicks(1);
  EXPECT_TRUE(EnterTarget(Speed(100), t));
  EXPECT_EQ(t.buzzWordCount, 4);
  EXPECT_EQ(t.bestWord, "");
  EXPECT_EQ(BoldLog(), (std::vector<std::string>{"bold", "normal"}));
}

// A selection left in one game goes when that game's round ends or it is finished there; the one
// left in another game stays.
TEST(ThinkingTest, ASelectionLeftGoesOnlyInItsOwnGame) {
  Thinking t;
  const std::array<std::int16_t, 11> path{2, 1, 9};
  const auto letter = [](int) { return std::string("A"); };
  const auto look = [](int) { return std::optional<std::uint64_t>{}; };
  t.LeaveSelection(WindowHandle{1}, path, 2, letter, look, false, false);
  t.LeaveSelection(WindowHandle{2}, path, 2, letter, look, false, false);
  EXPECT_EQ(t.ForgetSelectionIn(WindowHandle{1}), 1u);
  EXPECT_EQ(t.SelectionLeftIn(WindowHandle{1}), nullptr);
  ASSERT_NE(t.SelectionLeftIn(WindowHandle{2}), nullptr);
  EXPECT_EQ(t.SelectionLeftIn(WindowHandle{2})->letters, "AA");
}

}  // namespace
}  // namespace zindle::sim
