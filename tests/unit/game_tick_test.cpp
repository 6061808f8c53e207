// The game tick against the simulated game: the options it reads, the screens it answers with
// their texts, resets, waits and clicks, and what it does when no screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "app/report.h"
#include "desktop/capture.h"
#include "desktop/sight.h"
#include "play/game_tick.h"
#include "play/honeycomb.h"
#include "play/screen_table.h"
#include "play/see.h"
#include "play/tick_options.h"
#include "sim/sim_browser.h"
#include "sim/sim_host.h"
#include "tests/unit/fixtures.h"

namespace zindle::sim {
namespace {

constexpr Point kOrigin{500, 300};

struct TickFixture : SimHost {
  SimGame game;
  std::unique_ptr<SimBrowser> browser;
  OptionCodes options;
  PlayState play;

  explicit TickFixture(std::vector<Step> script, int speedCode = 100)
      : SimHost({.zindleWindow = true}) {
    game.SetScript(std::move(script));
    BrowserConfig config;
    config.childOrigin = kOrigin;
    browser = std::make_unique<SimBrowser>(desktop, clock, game, config);
    options.BringIntoRange();
    options.Store(Option::Speed, static_cast<std::uint8_t>(speedCode));
    play.thinking.thinkDeadline = 4242;
  }
  // The game as the locator leaves it for the tick.
  void Locate() {
    host.game = {browser->Window(), std::string(kChromeTitle), browser->Child(),
                 desktop.WindowRect(browser->Child())};
  }
  std::optional<Hitch> Tick() {
    Locate();
    return Run(GameTick(host, options, play));
  }
};

TEST(TickOptionsTest, ReadFromTheCodesEachTick) {
  struct Case {
    int speed, think, length, startWith;
    std::int16_t speedFactor, thinkTimeMs;
    std::int32_t stepLow, stepHigh;
  };
  const Case cases[] = {
      {100, 100, 10, 0, 0, 20000, 0, 0},
      {0, 1, 2, 26, 100, 200, 1000, 2999},
      {50, 37, 7, 5, 50, 7400, 500, 1499},
  };
  for (const Case& c : cases) {
    OptionCodes codes;
    codes.Store(Option::Speed, static_cast<std::uint8_t>(c.speed));
    codes.Store(Option::ThinkTime, static_cast<std::uint8_t>(c.think));
    codes.Store(Option::WordLength, static_cast<std::uint8_t>(c.length));
    codes.Store(Option::StartWith, static_cast<std::uint8_t>(c.startWith));
    Random random(99);
    std::int32_t low = INT_MAX, high = INT_MIN;
    for (int i = 0; i < 4000; ++i) {
      const TickOptions t = ReadTickOptions(codes, random);
      EXPECT_EQ(t.speedFactor, c.speedFactor);
      EXPECT_EQ(t.thinkTimeMs, c.thinkTimeMs);
      EXPECT_EQ(t.minWordLength, c.length);
      EXPECT_EQ(t.startWithCode, c.startWith);
      EXPECT_FALSE(t.fiveLetterMode);
      low = std::min(low, t.stepDelay);
      high = std::max(high, t.stepDelay);
    }
    EXPECT_GE(low, c.stepLow) << c.speed;
    EXPECT_LE(high, c.stepHigh) << c.speed;
    EXPECT_LT(low, c.stepLow + (c.stepHigh - c.stepLow) / 10 + 1) << "spread over the range";
    EXPECT_GT(high, c.stepHigh - (c.stepHigh - c.stepLow) / 10 - 1) << "spread over the range";
  }
}

TEST(TickOptionsTest, RandomDelayRounding) {
  constexpr double kLargestBelowOne = 16777215.0 / 16777216.0;
  struct Case {
    double r;
    std::int32_t base, delay;
  };
  const Case cases[] = {
      {0.0, 0, 0},
      {kLargestBelowOne, 0, 0},
      {0.0, 2000, 1000},
      {0.5, 2000, 2000},
      {kLargestBelowOne, 2000, 2999},
      {0.0, 1, 0},               // 0.5 goes to the even 0
      {0.0, 3, 2},               // 1.5 goes to 2
      {0.0, 5, 2},               // 2.5 goes to 2
      {kLargestBelowOne, 3, 4},  // 2 + 1.5
      {0.5, -20, -20},           // -10 - 10
  };
  for (const Case& c : cases)
    EXPECT_EQ(RandomDelayOf(c.r, c.base), c.delay) << c.r << " x " << c.base;
}

TEST(GameTickTest, EveryScreenIsAnsweredInsideItsButtonWithItsTextResetAndHold) {
  for (std::size_t i = 0; i < kScreenOfCheck.size(); ++i) {
    const ScreenValues& v = kScreenValues[i];
    const GameScreen screen = kScreenOfCheck[i];
    const std::string name = std::string(LayoutOf(screen).name);
    // The same screen many times over: the clicks spread over its button.
    TickFixture f(std::vector<Step>(30, screen));
    f.desktop.SetCursorPos({7, 7});
    for (int n = 0; n < 30; ++n) {
      f.play.thinking.thinkDeadline = 4242;
      f.view.SetText(Label::Info, "before");
      const std::int64_t start = f.clock.NowMs();
      f.Tick();
      EXPECT_EQ(f.view.Text(Label::Info), v.status) << name;
      EXPECT_EQ(f.play.thinking.thinkDeadline, v.resets ? -1 : 4242) << name;
      ASSERT_EQ(f.desktop.Clicks().size(), static_cast<std::size_t>(n + 1)) << name;
      const auto& click = f.desktop.Clicks().back();
      EXPECT_EQ(click.window, f.browser->Child()) << name;
      EXPECT_EQ(click.timeMs, start) << name << ": at Speed 100 nothing is waited before a click";
      EXPECT_EQ(f.clock.NowMs() - click.timeMs, v.hold) << name;
      EXPECT_EQ(f.desktop.CursorPos(), (Point{7, 7})) << name;
    }
    EXPECT_TRUE(f.game.Faults().empty()) << name << ": " << f.game.Faults().front().what;
    EXPECT_EQ(f.game.Answered(), std::vector<GameScreen>(30, screen)) << name;
  }
}

// Each screen drawn as a few pixels on a neutral game area, its click rigged to the first and to
// the last pixel of its button: the click lands exactly there, with the screen's text, reset and
// hold as the game's values say.
TEST(GameTickTest, EachScreensClickReachesTheFirstAndLastPixelOfItsButtonAndNoFurther) {
  enum class Corner { First, Last };
  for (std::size_t i = 0; i < kScreenValues.size(); ++i) {
    const ScreenValues& v = kScreenValues[i];
    for (Corner corner : {Corner::First, Corner::Last}) {
      SCOPED_TRACE("check " + std::to_string(i + 1) +
                   (corner == Corner::First ? ", first" : ", last"));
      SimHost h({.game = kOrigin});
      const Frame picture = GamePicture({0, 0}, ScreenPixels(i));
      h.GameArea().content = [&picture] { return &picture; };
      OptionCodes options;
      options.BringIntoRange();
      options.Store(Option::Speed, 100);
      PlayState play;
      play.thinking.thinkDeadline = 4242;
      const float r = corner == Corner::First ? 0.0f : Random::kLargest;
      h.random.Script({0.0f, r, r});  // the StepDelay, then r1 and r2 of the click
      h.Run(GameTick(h.host, options, play));

      ASSERT_EQ(h.desktop.ClickCount(), 1);
      const SimDesktop::Click& click = h.desktop.Clicks().back();
      const ClickRect& b = v.button;
      const Point expected = corner == Corner::First ? Point{kOrigin.x + b.left, kOrigin.y + b.top}
                                                     : Point{kOrigin.x + b.left + b.width - 1,
                                                             kOrigin.y + b.top + b.height - 1};
      EXPECT_EQ(click.at, expected);
      EXPECT_EQ(h.view.Text(Label::Info), v.status);
      EXPECT_EQ(play.thinking.thinkDeadline, v.resets ? -1 : 4242);
      EXPECT_EQ(h.clock.NowMs() - click.timeMs, v.hold) << "at Speed 100 the StepDelay is 0";
    }
  }
}

TEST(GameTickTest, PauseDuringTheWaitBeforeAClickLeavesTheTextAndResetButNoClick) {
  TickFixture f({GameScreen::Title}, 0);  // Speed 0: the wait lasts 500 ms or more
  f.ui.At(100, [&] { f.Pause(); });
  f.Tick();
  EXPECT_EQ(f.view.Text(Label::Info), "Play");
  EXPECT_EQ(f.play.thinking.thinkDeadline, -1);
  EXPECT_TRUE(f.desktop.Clicks().empty());
  EXPECT_TRUE(f.game.Events().empty());
  EXPECT_EQ(f.clock.NowMs(), 100);
}

TEST(GameTickTest, NoHoneycombIsShownOnceAndWaits200Ms) {
  TickFixture f({GameScreen::Loading});
  for (int n = 1; n <= 3; ++n) {
    f.Tick();
    EXPECT_EQ(f.clock.NowMs(), 200 * n);
  }
  EXPECT_EQ(f.Count("No honeycomb"), 1);
  EXPECT_TRUE(f.desktop.Clicks().empty());
  EXPECT_EQ(f.play.thinking.thinkDeadline, 4242);
}

TEST(GameTickTest, BoardWithTooFewLettersShowsWaitOnceWithoutWaiting) {
  TickFixture f({GameScreen::Board});
  f.Tick();
  f.Tick();
  EXPECT_EQ(f.view.Text(Label::Info), "Wait");
  EXPECT_EQ(f.Count("Wait"), 1);
  EXPECT_EQ(f.ui.PumpCount(), 2) << "one pump per tick before reading the board";
  EXPECT_EQ(f.clock.NowMs(), 0);
}

TEST(GameTickTest, PauseAtThePumpBeforeReadingTheBoardEndsTheTick) {
  TickFixture f({GameScreen::Board});
  f.ui.At(0, [&] { f.Pause(); });
  f.Tick();
  EXPECT_EQ(f.Count("Wait"), 0);
}

TEST(GameTickTest, PausedTickDoesNothing) {
  TickFixture f({GameScreen::ContinueGame});
  f.Pause();
  f.Tick();
  EXPECT_TRUE(f.ui.InfoTexts().empty());
  EXPECT_EQ(f.ui.PumpCount(), 0);
  EXPECT_TRUE(f.desktop.Clicks().empty());
}

TEST(GameTickTest, OverflowNearTheEdgeOfTheCoordinatesFailsTheTick) {
  TickFixture f({GameScreen::Loading});
  f.desktop.Window(f.browser->Child()).rect = {INT_MAX - 100, 0, INT_MAX, 600};
  f.host.game = {f.browser->Window(),
                 std::string(kChromeTitle),
                 f.browser->Child(),
                 {INT_MAX - 100, 0, INT_MAX, 600}};
  EXPECT_THROW(f.Run(GameTick(f.host, f.options, f.play)), TickFailure);
  EXPECT_TRUE(f.ui.InfoTexts().empty());
}

// A copy that fails ends the tick: no screen is answered and nothing is read from the picture of
// an earlier tick, even when that showed a screen to answer.
TEST(GameTickTest, AFailedCopyEndsTheTickWithoutActingOnAnOlderPicture) {
  TickFixture f({GameScreen::Title, GameScreen::StartGame});
  f.Tick();
  ASSERT_EQ(f.desktop.ClickCount(), 1);
  f.desktop.FailCaptures(1);
  f.view.SetText(Label::Info, "before");
  EXPECT_EQ(f.Tick(), Hitch::ScreenNotCopied) << "the tick went on";
  EXPECT_EQ(f.desktop.ClickCount(), 1);
  EXPECT_EQ(f.view.Text(Label::Info), "before");
  f.Tick();
  EXPECT_EQ(f.desktop.ClickCount(), 2);
  EXPECT_EQ(f.game.Answered(), (std::vector<GameScreen>{GameScreen::Title, GameScreen::StartGame}));
}

// Another window over the board: its cells are not read (a covered letter may read as another),
// and a board hidden that way is named as covered, not as missing.
TEST(GameTickTest, ABoardUnderAnotherWindowIsNotRead) {
  struct Case {
    const char* what;
    Rect cover;  // offsets from the game origin
    Hitch hitch;
  };
  const Case cases[] = {
      {"over the honeycomb probe", {600, 270, 660, 310}, Hitch::GameCovered},
      {"over the whole board", {200, 60, 600, 460}, Hitch::GameCovered},
      // Where a pop-up's marks would show: it could be there, over the board.
      {"over one mark of an Okay pop-up", {395, 490, 405, 500}, Hitch::GameCovered},
      // The marker of a five-letter round, whose words must have five letters.
      {"over the five-letter marker", {390, 10, 400, 20}, Hitch::GameCovered},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TickFixture f({GameScreen::Board});
    f.game.SetBoard(BoardTiles{}, false);
    f.desktop.AddPlainWindow({kOrigin.x + c.cover.left, kOrigin.y + c.cover.top,
                              kOrigin.x + c.cover.right, kOrigin.y + c.cover.bottom},
                             true);
    f.Locate();
    EXPECT_EQ(f.Run(GameTick(f.host, f.options, f.play)), c.hitch) << "the tick went on";
    EXPECT_EQ(f.Count("No honeycomb"), 0);
  }
  // A cover over a corner pixel of two cells of a full board: those two are not read, all others
  // are.
  TickFixture f({GameScreen::Board});
  GameBoard dealt;
  TileSource source(3);
  dealt.Deal(source, 0);
  f.game.SetBoard(dealt.Tiles(), false);
  const BoardTables board = BoardTables::Built();
  const Point c1 = board.centres[1], c56 = board.centres[56];
  f.play.board = board;
  f.play.glyphs.Fill();
  f.desktop.AddPlainWindow(
      {kOrigin.x + c1.x + 17, kOrigin.y + c1.y + 19, kOrigin.x + c1.x + 18, kOrigin.y + c1.y + 20},
      true);
  f.desktop.AddPlainWindow(
      {kOrigin.x + c56.x, kOrigin.y + c56.y, kOrigin.x + c56.x + 1, kOrigin.y + c56.y + 1}, true);
  f.Locate();
  BoardLetters letters;
  Frame pic;
  ASSERT_FALSE(LookAtGame(f.desktop, f.host.game, pic));
  EXPECT_EQ(ReadBoard(pic, kOrigin, board, f.play.glyphs, 0, letters), 54);
  EXPECT_EQ(letters[1], "");
  EXPECT_EQ(letters[56], "");
  EXPECT_NE(letters[2], "");
}

// A screen is recognised only on marks that are seen: a mark under another window matches
// nothing, white included, and a check before the one that matches whose marks cannot be told
// leaves the screen unknown. Then nothing is clicked and play waits with "Game covered".
TEST(GameTickTest, AScreenIsRecognisedOnlyOnMarksThatAreSeen) {
  struct Case {
    const char* what;
    GameScreen screen;
    std::vector<Point> covered;  // one-pixel windows, offsets from the game origin
    bool answered;
  };
  const Case cases[] = {
      {"the back link's white mark covered", GameScreen::BackLink, {{20, 25}}, false},
      {"the back link, both marks seen", GameScreen::BackLink, {{19, 25}, {21, 25}}, true},
      {"an earlier check's first mark covered, its second seen not to match",
       GameScreen::Title,
       {{400, 458}},
       true},
      {"both marks of an earlier check covered",
       GameScreen::Title,
       {{400, 458}, {400, 505}},
       false},
      {"a mark of a later check covered", GameScreen::Title, {{294, 408}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TickFixture f({c.screen});
    for (Point p : c.covered)
      f.desktop.AddPlainWindow(
          {kOrigin.x + p.x, kOrigin.y + p.y, kOrigin.x + p.x + 1, kOrigin.y + p.y + 1}, true);
    const bool covered = f.Tick() == Hitch::GameCovered;
    EXPECT_EQ(f.desktop.ClickCount(), c.answered ? 1 : 0);
    EXPECT_EQ(covered, !c.answered);
  }
}

// The windows over the game are asked together with the copy: one that comes while the copy is
// made, and one that goes meanwhile, leave what they may have covered unknown.
TEST(GameTickTest, WindowsThatComeOrGoDuringTheCopyLeaveTheirPixelsUnknown) {
  TickFixture f({GameScreen::Board});
  f.Locate();
  const WindowHandle leaving = f.desktop.AddPlainWindow(
      {kOrigin.x + 10, kOrigin.y + 10, kOrigin.x + 20, kOrigin.y + 20}, true);
  WindowHandle coming = kNoWindow;
  f.desktop.SetCaptureObserver([&] {
    f.desktop.RemoveWindow(leaving);
    coming = f.desktop.AddPlainWindow(
        {kOrigin.x + 30, kOrigin.y + 30, kOrigin.x + 40, kOrigin.y + 40}, true);
  });
  Frame pic;
  ASSERT_FALSE(LookAtGame(f.desktop, f.host.game, pic));
  f.desktop.SetCaptureObserver({});
  EXPECT_EQ(pic.Pixel(kOrigin.x + 15, kOrigin.y + 15), kClrInvalid) << "gone meanwhile";
  EXPECT_EQ(pic.Pixel(kOrigin.x + 35, kOrigin.y + 35), kClrInvalid) << "come meanwhile";
  EXPECT_NE(pic.Pixel(kOrigin.x + 25, kOrigin.y + 25), kClrInvalid);
}

// The same for a look that copies some parts of the game, and for parts it adds to a look; the
// pixels outside the parts read unknown, and so do those an earlier look copied.
TEST(GameTickTest, ALookAtPartsCopiesOnlyThemAndTakesTheWindowsOverWithEachCopy) {
  TickFixture f({GameScreen::Board});
  f.Locate();
  const Rect first{5, 5, 50, 50}, added{100, 100, 110, 110}, earlier{200, 200, 210, 210};
  Frame pic;
  ASSERT_FALSE(LookAtGameParts(f.desktop, f.host.game, {&earlier, 1}, pic));
  ASSERT_FALSE(LookAtGameParts(f.desktop, f.host.game, {&first, 1}, pic));
  const auto at = [&](std::int32_t x, std::int32_t y) {
    return pic.Pixel(kOrigin.x + x, kOrigin.y + y);
  };
  EXPECT_NE(at(25, 25), kClrInvalid);
  EXPECT_EQ(at(205, 205), kClrInvalid) << "copied by the look before";
  EXPECT_EQ(at(105, 105), kClrInvalid) << "not copied";
  const WindowHandle leaving = f.desktop.AddPlainWindow(
      {kOrigin.x + 10, kOrigin.y + 10, kOrigin.x + 20, kOrigin.y + 20}, true);
  f.desktop.SetCaptureObserver([&] {
    f.desktop.RemoveWindow(leaving);
    f.desktop.AddPlainWindow({kOrigin.x + 30, kOrigin.y + 30, kOrigin.x + 40, kOrigin.y + 40},
                             true);
  });
  ASSERT_FALSE(LookAtGameParts(f.desktop, f.host.game, {&added, 1}, pic, Parts::AddTo));
  f.desktop.SetCaptureObserver({});
  EXPECT_NE(at(105, 105), kClrInvalid) << "added";
  EXPECT_NE(at(25, 25), kClrInvalid) << "kept from the first copy";
  EXPECT_EQ(at(15, 15), kClrInvalid) << "gone meanwhile";
  EXPECT_EQ(at(35, 35), kClrInvalid) << "come meanwhile";
  EXPECT_EQ(pic.Area(), f.host.game.area);
}

// A tick whose last look did not read the board copies the probes first and the board with them
// again second: a pop-up that comes between the two copies shows in the second, and no board is
// read of it.
TEST(GameTickTest, APopUpBetweenTheCopiesOfALookShowsInIt) {
  TickFixture f({Step::Round(RoundKind::Normal, 1)});
  f.play.board = BoardTables::Built();
  int copies = 0;
  f.desktop.SetCaptureObserver([&] {
    if (++copies == 2) ASSERT_TRUE(f.game.Interrupt(GameScreen::OkayPopup2));
  });
  f.Tick();
  EXPECT_FALSE(f.play.boardSeen);
  EXPECT_EQ(f.desktop.ClickCount(), 1) << "the pop-up's button";
  EXPECT_EQ(f.play.thinking.thinkDeadline, 4242) << "no search began";
}

// A tick copies only what it reads of the game's drawing area, wherever that lies on the desktop:
// the screen probes' parts, and only when the honeycomb shows, the board's letter areas with the
// probes again, in one copy; a tick after one that read the board copies them together at once.
TEST(GameTickTest, CopiesOnlyWhatTheTickReads) {
  const BoardTables board = BoardTables::Built();
  const auto pixels = [&board](const CellSet& cells) {
    std::int64_t n = 0;
    for (const Rect& r : LookParts(board, cells, 1.0)) n += std::int64_t{r.Width()} * r.Height();
    return n;
  };
  const std::int64_t probes = pixels({}), boardLook = pixels(AllCells());
  for (GameScreen screen : {GameScreen::Loading, GameScreen::Board}) {
    TickFixture f({screen});
    f.play.board = board;
    f.Tick();
    EXPECT_EQ(f.play.picBack.Area(),
              (Rect{kOrigin.x, kOrigin.y, kOrigin.x + 848, kOrigin.y + 600}));
    const bool onBoard = screen == GameScreen::Board;
    EXPECT_EQ(f.desktop.CapturedPixels(), probes + (onBoard ? boardLook : 0));
    EXPECT_EQ(f.desktop.CaptureCount(), onBoard ? 2 : 1);
    EXPECT_LT(f.desktop.CapturedPixels(), 848 * 600 / 2);
    EXPECT_EQ(f.play.boardSeen, onBoard);
    const std::int64_t copied = f.desktop.CapturedPixels(), copies = f.desktop.CaptureCount();
    f.Tick();
    EXPECT_EQ(f.desktop.CapturedPixels() - copied, onBoard ? boardLook : probes);
    EXPECT_EQ(f.desktop.CaptureCount() - copies, 1);
  }
}

}  // namespace
}  // namespace zindle::sim
