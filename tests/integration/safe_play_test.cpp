// Safe play of the whole program in virtual time: faults injected into the simulated desktop while
// Zindle plays the simulated game (windows over the game, a browser that moves, closes or will not
// be sized, displays that change, failed copies, refused clicks, boards that change), and what
// Zindle does about them: no click anywhere but on the game, the cause on the status line and in
// Zindle.log, and play that goes on once the fault is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "play/word_entry.h"
#include "tests/integration/play_fixture.h"

namespace zindle::sim {
namespace {

// The status texts lblInfo showed from `fromMs` on, in order.
std::vector<std::string> InfoTextsSince(const SimUi& ui, std::int64_t fromMs) {
  std::vector<std::string> texts;
  for (const auto& r : ui.Log())
    if (r.ms >= fromMs && r.kind == SimUi::Kind::Label && r.what == "lblInfo")
      texts.push_back(r.text);
  return texts;
}

// The part of the game area that holds every tile and the finish button, and none of its corners.
Rect Band(Point origin) {
  return {origin.x, origin.y + 20, origin.x + 848, origin.y + 580};
}

// A word under entry is stopped after one of its clicks by something that happens to the desktop:
// no click lands anywhere but on the game, the status line and the log say why, the word is not
// counted, and once the fault is gone Zindle enters a word that the game scores.
struct EntryCase {
  const char* what;
  enum { SecondTile, LastTile } after;  // the click after which the fault comes
  std::function<void(Play&)> inject;
  std::function<void(Play&)> undo;         // none: the fault passes by itself
  enum { NoWord, WordsAround } meanwhile;  // whether a word can be entered while it stays
  const char* status;
  const char* why;     // in the log's line for the stopped entry
  int madeAnyway = 0;  // clicks that the fault let through all the same
  // The button stays down on the last click's point, and the pointer with it, until the release.
  bool heldDown = false;
};

class EntryStopTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryStopTest, NoClickGoesAstrayAndPlayGoesOnOnceTheFaultIsGone) {
  const EntryCase& c = GetParam();
  Play p;
  const SimGame& game = p.s.game;
  struct Stop {
    bool done = false;
    std::string word;
    std::string cells;
    int clicks = 0;
    std::int32_t deadline = 0;
    std::size_t words = 0;
    Point pointer;
  } stop;
  p.onClick = [&](const Click& click) {
    const zindle::Thinking& t = p.Thought();
    const int n = t.bestPath[0];
    if (stop.done || n < 3 || game.Events().empty()) return;
    if (game.Events().back().target != Target::Tile) return;
    const int clicked = static_cast<int>(game.Selection().size());
    if (clicked != (c.after == EntryCase::SecondTile ? 2 : n)) return;
    stop = {true,
            t.bestWord,
            CellsText(t.bestPath),
            clicked + c.madeAnyway,
            t.thinkDeadline,
            game.Words().size(),
            click.after};
    c.inject(p);
    stop.pointer = p.Desktop().CursorPos();  // where the system keeps it now
  };
  ASSERT_TRUE(p.s.BootAndStart());
  ASSERT_TRUE(p.RunUntil([&] { return stop.done; }, 600'000));

  // Right after the tick that the fault stopped.
  EXPECT_EQ(game.Words().size(), stop.words) << "no finish click";
  EXPECT_EQ(p.Ui().LabelText(Label::Info), c.status);
  EXPECT_FALSE(p.Ui().LabelBold(Label::Info));
  EXPECT_EQ(p.Thought().thinkDeadline, stop.deadline);
  EXPECT_EQ(p.Desktop().ButtonDown(), c.heldDown);
  if (!c.heldDown) {
    EXPECT_EQ(p.Desktop().CursorPos(), stop.pointer);
  }
  EXPECT_TRUE(Has(p.Log(), "Entry stopped after " + std::to_string(stop.clicks) +
                               (stop.clicks == 1 ? " click: " : " clicks: ") + stop.word +
                               " (cells " + stop.cells + "): " + c.why))
      << stop.word;
  EXPECT_EQ(CountStartingWith(p.Log(), "Word entered: " + stop.word + " (cells " + stop.cells), 0);

  if (c.undo) {
    // The fault stays for a while.
    p.s.sim.RunFor(3000);
    if (c.meanwhile == EntryCase::NoWord) {
      EXPECT_EQ(game.Words().size(), stop.words) << "no word taken while the fault stays";
    }
    c.undo(p);
  }
  EXPECT_TRUE(p.NextWordScores(stop.words));
  p.ExpectClicksOnlyOnTheGame();
  EXPECT_EQ(p.Desktop().Drags(), 0) << "the pointer moved with the button down";
  EXPECT_FALSE(p.Desktop().ButtonDown());
  // Every click was one the game could use: none on a tile or the finish button while a screen or
  // pop-up showed.
  for (const SimGame::Event& e : game.Faults()) ADD_FAILURE() << e.ms << " ms: " << e.what;
}

// Where the next click of the word under entry lands: the letter area of its next cell, or the
// finish button after the last.
Rect NextTarget(Play& p) {
  const zindle::Thinking& t = p.Thought();
  const std::size_t next = p.s.game.Selection().size() + 1;
  const Point o = p.s.Browser()->GameOrigin();
  if (next > static_cast<std::size_t>(t.bestPath[0]))
    return {o.x + kFinishButton.left, o.y + kFinishButton.top, o.x + kFinishButton.right,
            o.y + kFinishButton.bottom};
  const Point c = p.s.sim.main.Play().board.centres[static_cast<std::size_t>(t.bestPath[next])];
  return {o.x + c.x, o.y + c.y, o.x + c.x + kLetterAreaWidth, o.y + c.y + kLetterAreaHeight};
}

const EntryCase kEntryCases[] = {
    {"AWindowOverTheMiddle", EntryCase::SecondTile,
     [](Play& p) { p.cover = p.Desktop().AddPlainWindow(Band(p.s.Browser()->GameOrigin())); },
     [](Play& p) { p.Desktop().RemoveWindow(p.cover); }, EntryCase::NoWord, "Game covered",
     "another window covers the point to click"},
    {"ABrowserMoved",
     EntryCase::SecondTile,
     [](Play& p) { p.Desktop().MoveWindowBy(p.s.Browser()->Window(), 40, 25); },
     {},
     EntryCase::NoWord,
     "Game moved",
     "the game moved or changed size"},
    {"ABrowserMovedBeforeTheFinish",
     EntryCase::LastTile,
     [](Play& p) { p.Desktop().MoveWindowBy(p.s.Browser()->Window(), -40, 25); },
     {},
     EntryCase::NoWord,
     "Game moved",
     "the game moved or changed size"},
    {"ABrowserMinimised", EntryCase::SecondTile,
     [](Play& p) {
       // The system keeps a minimised window far off the displays.
       p.Desktop().Window(p.s.Browser()->Window()).minimised = true;
       p.Desktop().MoveWindowBy(p.s.Browser()->Window(), -32300, -32200);
     },
     [](Play& p) {
       p.Desktop().Window(p.s.Browser()->Window()).minimised = false;
       p.Desktop().MoveWindowBy(p.s.Browser()->Window(), 32300, 32200);
     },
     EntryCase::NoWord, "Game moved", "the game moved or changed size"},
    {"ABrowserClosed", EntryCase::SecondTile,
     [](Play& p) {
       p.Desktop().RemoveWindow(p.s.Browser()->Window());
       p.s.game.Reload();  // the page is gone with its selection
     },
     [](Play& p) {
       p.reopened = std::make_unique<SimBrowser>(p.Desktop(), p.s.sim.clock, p.s.game);
       p.games.insert(p.reopened->Child());
     },
     EntryCase::NoWord, "Game moved", "the game moved or changed size"},
    {"ABrowserResized",
     EntryCase::SecondTile,
     [](Play& p) {
       const Rect r = p.Desktop().WindowRect(p.s.Browser()->Window());
       p.Desktop().ResizeWindow(p.s.Browser()->Window(), r.Width() + 40, r.Height());
     },
     {},
     EntryCase::NoWord,
     "Game moved",
     "the game moved or changed size"},
    {"ZindlesOwnWindowDraggedOverTheNextTile", EntryCase::SecondTile,
     [](Play& p) {
       p.saved = p.Ui().WindowRect();
       const Rect t = NextTarget(p);
       const Point at{t.left - p.saved.Width() / 2, t.top - p.saved.Height() / 2};
       p.Ui().SetWindowRect({at.x, at.y, at.x + p.saved.Width(), at.y + p.saved.Height()});
     },
     [](Play& p) { p.Ui().SetWindowRect(p.saved); }, EntryCase::WordsAround, "Game covered",
     "another window covers the point to click"},
    {"ADisplayThatShrankUnderTheGame", EntryCase::SecondTile,
     [](Play& p) {
       p.Desktop().SetDisplaySize({305, 205});
     },
     [](Play& p) {
       p.Desktop().SetDisplaySize({1920, 1080});
     },
     EntryCase::NoWord, "Game off screen", "the point to click lies on no display"},
    {"AClickRefusedBeforeTheFinish",
     EntryCase::LastTile,
     [](Play& p) { p.Desktop().RefuseClicks(1); },
     {},
     EntryCase::NoWord,
     "Click refused",
     "the system refused the click"},
    // The release sent after the press makes the click all the same.
    {"APressWithoutItsRelease",
     EntryCase::SecondTile,
     [](Play& p) { p.Desktop().TakeOnlyPresses(1); },
     {},
     EntryCase::NoWord,
     "Click refused",
     "the system refused the click",
     1},
    // The release is refused too: the button stays down on the tile, the pointer with it, until
    // the next tick sends the release before anything else; the tile has its click then.
    {"APressWhoseReleaseIsRefusedToo",
     EntryCase::SecondTile,
     [](Play& p) {
       p.Desktop().TakeOnlyPresses(1);
       p.Desktop().RefuseReleases(1);
     },
     {},
     EntryCase::NoWord,
     "Click refused",
     "the system refused the click",
     0,
     true},
    // The game itself changes: a fresh look before the next click shows it, and nothing more is
    // clicked on the board.
    {"APopUpOverTheBoard",
     EntryCase::SecondTile,
     [](Play& p) { p.s.game.Interrupt(GameScreen::OkayPopup2); },
     {},
     EntryCase::NoWord,
     "Board changed",
     "the game changed before the click"},
    // A pop-up that comes with the copy of the look before the next click shows in it: that look
    // copies the path's cells and the probes at once, and what it reads is of one moment.
    {"APopUpDuringTheCopyOfALook",
     EntryCase::SecondTile,
     [](Play& p) {
       auto copies = std::make_shared<int>(0);
       p.Desktop().SetCaptureObserver([&p, copies] {
         if (++*copies == 1) p.s.game.Interrupt(GameScreen::OkayPopup2);
       });
     },
     {},
     EntryCase::NoWord,
     "Board changed",
     "the game changed before the click"},
    // The first tile clicked takes another letter, its selection kept: the tiles of a word the
    // game took late fell under it, and the selection spells another word now.
    {"AClickedTileTakesAnotherLetter",
     EntryCase::SecondTile,
     [](Play& p) {
       const int cell = p.s.game.Selection().front();
       const Tile was = p.s.game.Tiles()[static_cast<std::size_t>(cell)];
       // ALTAR's A becomes an E: the selection left, finished, spells EL, which scores.
       ASSERT_EQ(was.letter, 'A');
       p.s.game.ReplaceTile(cell, {TileKind::Letter, 'E'});
     },
     {},
     EntryCase::NoWord,
     "Board changed",
     "the game changed before the click"},
    {"TheRoundEndsBeforeTheFinish",
     EntryCase::LastTile,
     [](Play& p) { p.s.game.EndRound(); },
     {},
     EntryCase::NoWord,
     "Board changed",
     "the game changed before the click"},
};

INSTANTIATE_TEST_SUITE_P(SafePlay, EntryStopTest, testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.what); });

// A press whose release the system refused holds the button down on a tile. While nothing is
// clicked (the game covered, or play paused), the release goes all the same, at the next tick or at
// the pause, without a drag, and the pointer goes back.
TEST(SafePlayTest, AReleaseTheSystemRefusedGoesAtTheNextTickOrAtThePause) {
  for (bool pause : {false, true}) {
    SCOPED_TRACE(pause ? "paused" : "covered");
    Play p;
    bool injected = false;
    Point back;
    p.onClick = [&](const Click& click) {
      if (injected || p.s.game.Selection().size() != 1) return;
      injected = true;
      back = click.after;
      p.Desktop().TakeOnlyPresses(1);
      p.Desktop().RefuseReleases(1);
    };
    ASSERT_TRUE(p.s.BootAndStart());
    ASSERT_TRUE(p.RunUntil([&] { return p.Desktop().ButtonDown(); }, 600'000));
    const std::int64_t clicks = p.Desktop().ClickCount();
    if (pause)
      ASSERT_TRUE(p.s.sim.Choose(Command::Start));  // at once, before another tick could begin
    else
      p.cover = p.Desktop().AddPlainWindow({0, 0, 1920, 1080}, true);
    p.s.sim.RunFor(1000);
    EXPECT_EQ(p.s.sim.main.Mode() == RunMode::Paused, pause);
    EXPECT_FALSE(p.Desktop().ButtonDown());
    EXPECT_EQ(p.Desktop().Drags(), 0);
    EXPECT_EQ(p.Desktop().ClickCount(), clicks + 1) << "the release alone, and no other click";
    EXPECT_EQ(p.Desktop().CursorPos(), back);
  }
}

// A copy of the screen that fails ends its tick: the screen it would have shown is not answered.
TEST(SafePlayTest, AScreenIsNotAnsweredInATickWhoseCopyFailed) {
  Play p(FastGame({GameScreen::Title, GameScreen::StartGame, Step::Round(RoundKind::Normal, 1)}));
  std::int64_t copiesAtFirstClick = -1;
  p.onClick = [&](const Click&) {
    if (copiesAtFirstClick < 0) copiesAtFirstClick = p.Desktop().CaptureCount();
  };
  ASSERT_TRUE(p.s.BootAndStart());
  p.Desktop().FailCaptures(3);
  ASSERT_TRUE(p.s.PlayUntilDone(120'000));
  // Three ticks without a copy answered nothing; the fourth copied the game, and a fresh look
  // before its click showed the screen still there.
  EXPECT_EQ(copiesAtFirstClick, 5) << "three ticks without a copy answered nothing";
  EXPECT_TRUE(Has(InfoTextsSince(p.Ui(), 0), "Screen not copied"));
  EXPECT_TRUE(Has(p.Log(), "Tick ended: the screen copy failed"));
  EXPECT_EQ(p.s.game.Answered(),
            (std::vector<GameScreen>{GameScreen::Title, GameScreen::StartGame}));
  EXPECT_TRUE(p.s.game.Faults().empty());
}

// A word found on the board of an earlier wave is entered only while the board still spells it.
TEST(SafePlayTest, AWordTheBoardNoLongerSpellsIsNotClicked) {
  // Thinking for four seconds on a board without long words.
  Play p({.script = {Step::Round(RoundKind::Normal, 200)},
          .rules = {.seed = 5},
          .options = {{Option::Speed, 0}, {Option::ThinkTime, 20}}});
  p.s.game.SetBoard(ShortWordsBoard(), false);
  ASSERT_TRUE(p.s.BootAndStart());
  ASSERT_TRUE(p.RunUntil([&] { return !p.Thought().bestWord.empty(); }, 60'000));
  const std::string word = p.Thought().bestWord;
  const std::string cells = CellsText(p.Thought().bestPath);
  const BoardTiles tiles = p.s.game.Tiles();
  // The game's tiles change between two waves: every tile a J, on which no word is spelled.
  BoardTiles js;
  for (Tile& t : js) t = {TileKind::Letter, 'J'};
  p.s.game.SetBoard(js, false);
  const std::int64_t clicks = p.Desktop().ClickCount();
  const std::string line = "Board changed: " + word + " (cells " + cells + ") is no longer spelled";
  ASSERT_TRUE(p.RunUntil([&] { return Has(p.Log(), line); }, 30'000)) << line;
  p.s.sim.RunFor(5000);
  EXPECT_EQ(p.Desktop().ClickCount(), clicks) << "nothing clicked";
  EXPECT_EQ(p.Thought().bestWord, "") << "thinking started afresh";

  p.s.game.SetBoard(tiles, false);
  EXPECT_TRUE(p.NextWordScores(0));
  p.ExpectClicksOnlyOnTheGame();
  EXPECT_TRUE(p.s.game.Faults().empty());
}

// Every copy asks the desktop as it is now: a game moved where no display was when play started
// is found and played there.
TEST(SafePlayTest, AGameMovedOntoADisplayThatCameWhilePlayingIsPlayedThere) {
  struct Case {
    const char* what;
    std::function<void(SimDesktop&)> displays;
    Point origin;  // where the game's drawing area goes
  };
  const Case cases[] = {
      {"a larger primary display",
       [](SimDesktop& d) {
         d.SetDisplaySize({3000, 1600});
       },
       {1950, 1000}},
      {"a second display left of the primary one",
       [](SimDesktop& d) {
         d.AddDisplay({-1280, -200, 0, 824});
       },
       {-1100, -150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play p(FastGame({GameScreen::Title, GameScreen::StartGame, Step::Round(RoundKind::Normal, 2)}));
    std::size_t movedAtClick = 0;
    p.onClick = [&](const Click&) {
      if (movedAtClick > 0 || p.s.game.Answered().empty()) return;
      c.displays(p.Desktop());
      const Point o = p.s.Browser()->GameOrigin();
      p.Desktop().MoveWindowBy(p.s.Browser()->Window(), c.origin.x - o.x, c.origin.y - o.y);
      movedAtClick = p.Desktop().Clicks().size();
    };
    ASSERT_TRUE(p.s.BootAndStart());
    ASSERT_TRUE(p.s.PlayUntilDone(120'000)) << "stuck at step " << p.s.game.ScriptPosition();
    const Rect area{c.origin.x, c.origin.y, c.origin.x + 848, c.origin.y + 600};
    const auto& clicks = p.Desktop().Clicks();
    ASSERT_GT(clicks.size(), movedAtClick);
    for (std::size_t i = movedAtClick; i < clicks.size(); ++i)
      EXPECT_TRUE(area.Contains(clicks[i].at)) << clicks[i].at.x << ", " << clicks[i].at.y;
    p.ExpectClicksOnlyOnTheGame();
    EXPECT_TRUE(p.s.game.Faults().empty());
  }
}

// Of two windows with a game title, a tick plays the one it found, to its end; a change of which
// lies on top takes effect with the next tick.
TEST(SafePlayTest, OfTwoGameWindowsATickPlaysTheOneItFound) {
  SessionConfig config = SlowRound();
  config.browser.childOrigin = {40, 100};
  Play p(config);
  SimGame other({GameScreen::Title, GameScreen::StartGame});
  SimBrowser second(p.Desktop(), p.s.sim.clock, other, {.childOrigin = {1000, 300}});
  p.games.insert(second.Child());
  p.Desktop().BringToFront(p.s.Browser()->Window());
  const SimGame& game = p.s.game;
  std::size_t words = 0;
  std::int64_t swappedMs = -1;
  p.onClick = [&](const Click&) {
    if (swappedMs >= 0 || game.Events().back().target != Target::Tile) return;
    if (game.Selection().size() != 2 || p.Thought().bestPath[0] < 3) return;
    p.Desktop().BringToFront(second.Window());
    swappedMs = p.s.sim.NowMs();
    words = game.Words().size();
  };
  ASSERT_TRUE(p.s.BootAndStart());
  ASSERT_TRUE(p.RunUntil([&] { return !other.Answered().empty(); }, 600'000));
  ASSERT_GE(swappedMs, 0);
  // The word under way was finished in the first game before the second was clicked.
  ASSERT_EQ(game.Words().size(), words + 1);
  EXPECT_TRUE(game.Words().back().scored);
  EXPECT_LT(game.Words().back().ms, other.Events().front().ms);

  p.Desktop().BringToFront(p.s.Browser()->Window());
  EXPECT_TRUE(p.NextWordScores(words + 1));
  EXPECT_EQ(other.Answered(), (std::vector<GameScreen>{GameScreen::Title}));
  p.ExpectClicksOnlyOnTheGame();
  EXPECT_TRUE(game.Faults().empty());
  EXPECT_TRUE(other.Faults().empty());
}

// A browser that does not take the game's size is resized five times in a row, then once every
// ten seconds, without being raised or activated; the status says so until a resize succeeds.
TEST(SafePlayTest, ABrowserThatKeepsItsSizeIsTriedFiveTimesThenEveryTenSeconds) {
  SessionConfig config = FastGame({GameScreen::Title, GameScreen::StartGame});
  config.browser.childSize = {800, 560};
  Play p(config);
  // Another program's window above the browser, clear of the game's corners.
  p.Desktop().AddPlainWindow({1200, 50, 1500, 300});
  SimWindow& browser = p.Desktop().Window(p.s.Browser()->Window());
  const Rect refused = browser.rect;
  bool refuse = true;
  std::vector<std::int64_t> tries;
  browser.onResized = [&, fit = browser.onResized](SimWindow& w) {
    tries.push_back(p.s.sim.NowMs());
    if (refuse)
      w.rect = refused;  // it snaps back
    else
      fit(w);
  };
  ASSERT_TRUE(p.s.BootAndStart());
  const std::vector<WindowHandle> stack = p.Desktop().TopLevelWindows();
  ASSERT_TRUE(p.RunUntil([&] { return tries.size() == 5; }, 60'000));
  p.s.sim.RunFor(200);
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Browser cannot be sized");
  EXPECT_TRUE(Has(p.Log(), "Game not usable: the browser does not take the game's size"));
  ASSERT_TRUE(p.RunUntil([&] { return tries.size() == 8; }, 60'000));
  // Ten seconds from the end of one try (half a second after its resize) to the beginning of the
  // next (half a second before).
  for (std::size_t i = 5; i < tries.size(); ++i) {
    EXPECT_GE(tries[i] - tries[i - 1], 11'000) << i;
    EXPECT_LE(tries[i] - tries[i - 1], 11'100) << i;
  }
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Stuck: browser size");
  EXPECT_EQ(p.Desktop().TopLevelWindows(), stack) << "nothing raised, nothing lowered";
  EXPECT_EQ(p.Desktop().ClickCount(), 0);

  refuse = false;
  ASSERT_TRUE(p.s.PlayUntilDone(30'000));
  EXPECT_EQ(tries.size(), 9u);
  EXPECT_EQ(p.s.Browser()->ChildSize(), (Size{848, 600}));
  EXPECT_FALSE(Has(InfoTextsSince(p.Ui(), tries.back() + 1), "Browser cannot be sized"));
  EXPECT_EQ(p.Desktop().TopLevelWindows(), stack);
  EXPECT_TRUE(p.s.game.Faults().empty());
}

// A window of another program over the game's finish button only: the board can be read and its
// tiles clicked, but no word can be finished, and neither can the selection it leaves.
WindowHandle CoverTheFinishButton(Play& p) {
  const Point o = p.s.Browser()->GameOrigin();
  return p.Desktop().AddPlainWindow({o.x + 470, o.y + 485, o.x + 560, o.y + 515});
}

// The status texts at the ends of the ticks over `ms`, sampled every 100 ms.
std::set<std::string> StatusesOver(Play& p, std::int64_t ms) {
  std::set<std::string> seen;
  for (std::int64_t t = 0; t < ms; t += 100) {
    p.s.sim.RunFor(100);
    seen.insert(p.Ui().LabelText(Label::Info));
  }
  return seen;
}

// Twenty ticks in a row that end on a covered board: the status names it until play moves on, and
// the log tells when play got stuck, on what, and when it moved on.
TEST(SafePlayTest, ACoveredBoardIsNamedAfterTwentyTicksUntilPlayMovesOn) {
  Play p(FastGame({Step::Round(RoundKind::Normal, 200)}));
  ASSERT_TRUE(p.s.BootAndStart());
  const WindowHandle overlay = CoverTheFinishButton(p);
  const auto& stuck = p.s.sim.main.Stuck();
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 19; }, 60'000));
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Game covered");
  EXPECT_EQ(CountStartingWith(p.Log(), "Stuck for"), 0);
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 20; }, 10'000));
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Stuck: game covered");
  EXPECT_TRUE(Has(p.Log(), "Stuck for 20 ticks: another window covers the point to click (20)"));
  EXPECT_EQ(StatusesOver(p, 3000), (std::set<std::string>{"Stuck: game covered"}));
  EXPECT_EQ(p.s.game.Words().size(), 0u);

  const int ticks = stuck.inARow;
  p.Desktop().RemoveWindow(overlay);
  EXPECT_TRUE(p.NextWordScores(0));
  EXPECT_TRUE(Has(p.Log(), "Play moves on after " + std::to_string(ticks) + " ticks stuck"));
  EXPECT_FALSE(Has(InfoTextsSince(p.Ui(), p.s.game.Words()[0].ms), "Stuck: game covered"));
  p.ExpectClicksOnlyOnTheGame();
}

// Run-time failures end their ticks silently until play has been stuck for twenty ticks; then the
// status names the failure, and the log counts every cause of the ticks in a row.
TEST(SafePlayTest, RunTimeFailuresAreNamedAfterTwentyTicksWithEveryCauseCounted) {
  Play p(FastGame({Step::Round(RoundKind::Normal, 200)}));
  ASSERT_TRUE(p.s.BootAndStart());
  const auto& stuck = p.s.sim.main.Stuck();
  // Eight ticks on a covered board, then twelve whose locate fails: the drawing area reports a
  // rectangle wider than 32-bit coordinates can measure.
  const WindowHandle overlay = CoverTheFinishButton(p);
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 8; }, 60'000));
  p.Desktop().RemoveWindow(overlay);
  SimWindow& child = p.Desktop().Window(p.s.Browser()->Child());
  const Rect area = child.rect;
  child.rect = {INT32_MIN + 1, area.top, INT32_MAX, area.bottom};
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 19; }, 10'000));
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Game covered") << "failures end ticks silently";
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 20; }, 10'000));
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Stuck: play fails");
  EXPECT_TRUE(Has(
      p.Log(),
      "Stuck for 20 ticks: another window covers the point to click (8), run-time failure (12)"));
  EXPECT_EQ(StatusesOver(p, 2000), (std::set<std::string>{"Stuck: play fails"}));

  const int ticks = stuck.inARow;
  child.rect = area;
  EXPECT_TRUE(p.NextWordScores(0));
  EXPECT_TRUE(Has(p.Log(), "Play moves on after " + std::to_string(ticks) + " ticks stuck"));
  p.ExpectClicksOnlyOnTheGame();
}

}  // namespace
}  // namespace zindle::sim
