// The executor in virtual time, ClickAt and PlayWait: pumping, pausing, the pointer, the
// tick-count wrap, and the checks that keep every click on the game's drawing area.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <utility>

#include "app/report.h"
#include "common/scale.h"
#include "desktop/executor.h"
#include "desktop/game_design.h"
#include "sim/sim_host.h"

namespace zindle::sim {
namespace {

constexpr Point kOrigin{300, 200};
constexpr Point kInGame{700, 400};

HostOptions WithGame() {
  return {.zindleWindow = true, .game = kOrigin};
}

TEST(ClickAtTest, ClicksPutsThePointerBackAndHolds) {
  SimHost s(WithGame());
  s.desktop.SetCursorPos({5, 6});
  const std::int64_t start = s.clock.NowUs();
  s.ClickAt(kInGame, 750);
  ASSERT_EQ(s.desktop.Clicks().size(), 1u);
  EXPECT_EQ(s.desktop.Clicks()[0].at, kInGame);
  EXPECT_EQ(s.desktop.Clicks()[0].window, s.gameChild);
  EXPECT_EQ(s.desktop.Clicks()[0].timeMs, start / 1000) << "the click comes before the hold";
  EXPECT_EQ(s.desktop.Clicks()[0].after, (Point{5, 6}));
  EXPECT_EQ(s.desktop.CursorPos(), (Point{5, 6}));
  const std::int64_t held = s.clock.NowUs() - start;
  EXPECT_GE(held, 750'000);
  EXPECT_LT(held, 751'000);
}

TEST(ClickAtTest, WhilePausedDoesNothingAtAll) {
  SimHost s(WithGame());
  s.Pause();
  s.desktop.SetCursorPos({5, 6});
  const auto moves = s.desktop.PointerMoves().size();
  s.ClickAt(kInGame, 2000);
  EXPECT_TRUE(s.desktop.Clicks().empty());
  EXPECT_EQ(s.desktop.PointerMoves().size(), moves);
  EXPECT_EQ(s.ui.PumpCount(), 0);
  EXPECT_EQ(s.clock.NowUs(), 0);
}

// Whatever lies between the locate and the click, a click that would not reach the game's drawing
// area where it was located is not made: the pointer does not move and the tick ends with why.
TEST(ClickAtTest, ClicksOnlyTheGameAsItWasLocated) {
  struct Case {
    const char* what;
    std::function<void(SimHost&)> change;
    Point at;
    Hitch hitch;
  };
  auto cover = [](Rect r, bool topmost) {
    return [r, topmost](SimHost& s) { s.desktop.AddPlainWindow(r, topmost); };
  };
  const Case cases[] = {
      {"a notification over the point", cover({650, 350, 750, 450}, true), kInGame,
       Hitch::GameCovered},
      {"a window over the point, corners free", cover({400, 300, 900, 600}, false), kInGame,
       Hitch::GameCovered},
      {"Zindle's own window over the point",
       [](SimHost& s) {
         s.ui.SetWindowRect({650, 350, 800, 450});
       },
       kInGame, Hitch::GameCovered},
      {"the browser moved", [](SimHost& s) { s.desktop.MoveWindowBy(s.gameWindow, 10, 0); },
       kInGame, Hitch::GameMoved},
      {"the drawing area resized", [](SimHost& s) { s.GameArea().rect.right -= 1; }, kInGame,
       Hitch::GameMoved},
      {"the browser closed", [](SimHost& s) { s.desktop.RemoveWindow(s.gameWindow); }, kInGame,
       Hitch::GameMoved},
      {"the browser minimised",
       [](SimHost& s) {
         s.desktop.Window(s.gameWindow).minimised = true;
         s.desktop.MoveWindowBy(s.gameWindow, -32000, -32000);
       },
       kInGame, Hitch::GameMoved},
      {"its tab shows another page",
       [](SimHost& s) { s.desktop.Window(s.gameWindow).title = "News - Google Chrome"; }, kInGame,
       Hitch::GameMoved},
      {"a point beside the drawing area",
       [](SimHost&) {},
       {kOrigin.x + 848, kInGame.y},
       Hitch::GameMoved},
      {"the display shrank under the point",
       [](SimHost& s) {
         s.desktop.SetDisplaySize({640, 480});
       },
       kInGame, Hitch::GameOffScreen},
      {"nothing located in this tick", [](SimHost& s) { s.host.game = {}; }, kInGame,
       Hitch::GameMoved},
      // Ctrl down before the poll has seen it: a pause, not a click.
      {"Ctrl held", [](SimHost& s) { s.desktop.SetCtrl(true); }, kInGame, Hitch::CtrlHeld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimHost s(WithGame());
    s.desktop.SetCursorPos({5, 6});
    c.change(s);
    const auto moves = s.desktop.PointerMoves().size();
    EXPECT_EQ(s.ClickAt(c.at, 500), c.hitch);
    EXPECT_EQ(s.desktop.ClickCount(), 0);
    EXPECT_EQ(s.desktop.PointerMoves().size(), moves);
  }
}

TEST(ClickAtTest, AClickTheSystemRefusesEndsTheTickWithThePointerBack) {
  SimHost s(WithGame());
  s.desktop.SetCursorPos({5, 6});
  s.desktop.RefuseClicks(1);
  EXPECT_EQ(s.ClickAt(kInGame, 500), Hitch::ClickRefused);
  EXPECT_EQ(s.desktop.CursorPos(), (Point{5, 6}));
  EXPECT_EQ(s.clock.NowUs(), 0) << "no hold after a refused click";
  s.ClickAt(kInGame, 0);
  EXPECT_EQ(s.desktop.ClickCount(), 1);
}

// The system took the press but not the release: the release is sent at once, so the button is
// never left down; the click it makes is the game's, and the tick ends as for a refused click.
TEST(ClickAtTest, APressWithoutItsReleaseGetsTheRelease) {
  SimHost s(WithGame());
  s.desktop.SetCursorPos({5, 6});
  s.desktop.TakeOnlyPresses(1);
  int clicked = 0;
  EXPECT_EQ(s.ClickAt(kInGame, 500, [&] { ++clicked; }), Hitch::ClickRefused);
  EXPECT_FALSE(s.desktop.ButtonDown());
  EXPECT_EQ(clicked, 1) << "the click was made, with its release";
  ASSERT_EQ(s.desktop.ClickCount(), 1);
  EXPECT_EQ(s.desktop.Clicks()[0].at, kInGame);
  EXPECT_EQ(s.desktop.Clicks()[0].window, s.gameChild);
  EXPECT_EQ(s.desktop.CursorPos(), (Point{5, 6}));
}

// The system took the press and refused its release, sent at once and alone: the pointer stays on
// the press, since moving it with the button down would drag. The next input of any kind sends the
// release first, where the press was (the game has its click then), and only then itself; while
// the system refuses the release, no other input goes at all.
TEST(ClickAtTest, AReleaseTheSystemRefusedGoesBeforeAnyOtherInput) {
  constexpr Point kElsewhere{kInGame.x + 40, kInGame.y + 20};
  struct Case {
    const char* what;
    std::function<bool(SimHost&)> next;  // the next input; false when it was not sent
    std::int64_t clicks;                 // the clicks made once it was
    Point pointer;                       // where the pointer is then
  };
  const Case cases[] = {
      {"a click elsewhere", [&](SimHost& s) { return !s.ClickAt(kElsewhere, 0); }, 2, {5, 6}},
      {"the pointer put on the game", [&](SimHost& s) { return s.act.MovePointer(kElsewhere); }, 1,
       kElsewhere},
      {"the release tried again alone (a tick begins, play pauses)",
       [](SimHost& s) { return s.act.ReleasePending(); },
       1,
       {5, 6}},
  };
  for (const Case& c : cases) {
    for (int refusedAgain : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (refusedAgain ? ", the release refused again" : ""));
      SimHost s(WithGame());
      s.desktop.SetCursorPos({5, 6});
      s.desktop.TakeOnlyPresses(1);
      s.desktop.RefuseReleases(1 + refusedAgain);
      EXPECT_EQ(s.ClickAt(kInGame, 500), Hitch::ClickRefused);
      EXPECT_TRUE(s.desktop.ButtonDown());
      EXPECT_EQ(s.desktop.CursorPos(), kInGame) << "held on the press";
      EXPECT_EQ(s.clock.NowUs(), 0) << "no hold after a refused click";
      EXPECT_EQ(c.next(s), refusedAgain == 0);
      EXPECT_EQ(s.desktop.Drags(), 0);
      if (refusedAgain) {
        EXPECT_TRUE(s.desktop.ButtonDown());
        EXPECT_EQ(s.desktop.CursorPos(), kInGame) << "nothing sent while the release is refused";
        EXPECT_EQ(s.desktop.ClickCount(), 0);
        EXPECT_TRUE(s.act.ReleasePending()) << "taken at last";
      }
      EXPECT_FALSE(s.desktop.ButtonDown());
      EXPECT_EQ(s.desktop.Drags(), 0);
      ASSERT_EQ(s.desktop.ClickCount(), refusedAgain ? 1 : c.clicks);
      EXPECT_EQ(s.desktop.Clicks()[0].at, kInGame) << "released where it was pressed";
      if (s.desktop.ClickCount() == 2) {
        EXPECT_EQ(s.desktop.Clicks()[1].at, kElsewhere);
      }
      EXPECT_EQ(s.desktop.CursorPos(), (refusedAgain ? Point{5, 6} : c.pointer));
    }
  }
}

TEST(ClickInTest, HitsTheFirstAndLastPixelOfTheRectangleAndNothingBeside) {
  const ClickRect rect{10, 20, 75, 16};
  // A point of the game's design; at 100 % the desktop point 5, 7 from its origin.
  const Point design{5, 7};
  const Point from{kOrigin.x + design.x, kOrigin.y + design.y};
  struct Case {
    float r1, r2;
    Point expected;
  };
  for (const Case& c : {Case{0.0f, 0.0f, {from.x + 10, from.y + 20}},
                        Case{Random::kLargest, Random::kLargest, {from.x + 84, from.y + 35}},
                        Case{0.0f, Random::kLargest, {from.x + 10, from.y + 35}}}) {
    SimHost s(WithGame());
    s.random.Script({c.r1, c.r2});
    s.Run(s.act.ClickIn(s.host.game, design, rect, 0));
    ASSERT_EQ(s.desktop.Clicks().size(), 1u);
    EXPECT_EQ(s.desktop.Clicks()[0].at, c.expected);
  }
}

// The draws of a click's two random numbers that take it to its rectangle's corners.
constexpr std::pair<float, float> kCornerDraws[] = {{0.0f, 0.0f},
                                                    {Random::kLargest, 0.0f},
                                                    {0.0f, Random::kLargest},
                                                    {Random::kLargest, Random::kLargest}};

// Where ClickIn clicks `rect` from the design point `from` of a game drawn at `scale`, with the
// draws r1 and r2: the pixel from the game's origin.
Point ClickedAtScale(double scale, Point from, const ClickRect& rect, float r1, float r2) {
  SimHost s(WithGame());
  s.desktop.SetDisplaySize({3840, 2400});
  const Size size = ScaledSize(kGameSize, scale);
  s.GameArea().rect = {kOrigin.x, kOrigin.y, kOrigin.x + size.width, kOrigin.y + size.height};
  s.desktop.Window(s.gameWindow).rect = {kOrigin.x - 8, kOrigin.y - 92, kOrigin.x + size.width + 8,
                                         kOrigin.y + size.height + 8};
  s.host.game.area = s.GameArea().rect;
  s.host.game.scale = scale;
  s.random.Script({r1, r2});
  s.Run(s.act.ClickIn(s.host.game, from, rect, 0));
  EXPECT_EQ(s.desktop.Clicks().size(), 1u);
  if (s.desktop.Clicks().empty()) return {-1, -1};
  return {s.desktop.Clicks()[0].at.x - kOrigin.x, s.desktop.Clicks()[0].at.y - kOrigin.y};
}

// At another scale a click lands on a pixel that lies wholly inside the rectangle as drawn: one
// that its edge crosses shows the design beside it too, and a click there may miss (a finish
// button's top row at 1.4 shows the row above it).
TEST(ClickInTest, AtAScaleHitsOnlyPixelsWhollyInsideTheRectangleAsDrawn) {
  const ClickRect rect = kFinishWord;
  const Point cell{5, 7};
  for (double scale : {0.8, 0.9, 1.1, 1.25, 1.375, 1.4, 1.75, 2.1875, 2.625, 3.0}) {
    for (const auto& [r1, r2] : kCornerDraws) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", " << r1 << ", " << r2);
      const Point at = ClickedAtScale(scale, cell, rect, r1, r2);
      // The rectangle's edges as drawn, an edge that falls on a pixel's edge taken as exact.
      const double left = (cell.x + rect.left) * scale, top = (cell.y + rect.top) * scale;
      constexpr double kExact = 1e-9;
      EXPECT_GE(at.x + kExact, left);
      EXPECT_LE(at.x + 1, left + rect.width * scale + kExact);
      EXPECT_GE(at.y + kExact, top);
      EXPECT_LE(at.y + 1, top + rect.height * scale + kExact);
    }
  }
}

// The help page's link lies by the game's corner, where the zooms next to the game's draw it on
// nearly the same pixels, and the looks may take the page for drawn at one of them: a click at a
// scale lands on a pixel inside the link as drawn at every scale up to 15 % off.
TEST(ClickInTest, TheHelpLinkIsHitAtTheScalesNextToTheOneTheGameIsTakenFor) {
  const ClickRect link = kScreenMarks[7].button;
  for (double scale : {0.8, 0.9, 1.1, 1.25, 1.5, 2.0}) {
    for (const auto& [r1, r2] : kCornerDraws) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", " << r1 << ", " << r2);
      const Point at = ClickedAtScale(scale, {0, 0}, link, r1, r2);
      for (double drawn : {scale / 1.15, scale, scale * 1.15}) {
        EXPECT_GE(at.x, link.left * drawn) << "drawn at " << drawn;
        EXPECT_LE(at.x + 1, (link.left + link.width) * drawn) << "drawn at " << drawn;
        EXPECT_GE(at.y, link.top * drawn) << "drawn at " << drawn;
        EXPECT_LE(at.y + 1, (link.top + link.height) * drawn) << "drawn at " << drawn;
      }
    }
  }
}

TEST(PlayWaitTest, PumpsOnceWhenPausedOrWhenTheTimeIsZeroOrLess) {
  struct Case {
    bool paused;
    std::int32_t duration;
  };
  for (const Case c :
       {Case{true, 5000}, Case{true, 0}, Case{false, 0}, Case{false, -1}, Case{false, INT_MIN}}) {
    SimHost s;
    if (c.paused) s.Pause();
    s.Run(s.act.PlayWait(c.duration));
    EXPECT_EQ(s.ui.PumpCount(), 1) << c.paused << " " << c.duration;
    EXPECT_LT(s.clock.NowMs(), 1) << c.paused << " " << c.duration;
  }
  for (std::int32_t hold : {0, -1, INT_MIN}) {
    SimHost s(WithGame());
    s.ClickAt(kInGame, hold);
    EXPECT_EQ(s.desktop.Clicks().size(), 1u) << hold;
    EXPECT_EQ(s.ui.PumpCount(), 1) << hold;
  }
}

// The first pass of a wait may wait for the first event (on Win32 the wait for messages returns at
// once for pending ones), except where the wait would end at once when play is paused and play is
// paused already: it must see what is pending and end.
TEST(PlayWaitTest, OnlyAWaitThatStartsPausedAndStopsOnPauseTakesItsFirstPassAtOnce) {
  struct Case {
    const char* what;
    bool paused;
    bool hold;
    bool soon;
  };
  for (const Case& c : {Case{"PlayWait while playing", false, false, true},
                        Case{"PlayWait while paused", true, false, false},
                        Case{"HoldFor while playing", false, true, true},
                        Case{"HoldFor while paused", true, true, true}}) {
    SimHost s;
    if (c.paused) s.Pause();
    s.Run(c.hold ? s.act.HoldFor(700) : s.act.PlayWait(700));
    EXPECT_EQ(s.ui.SoonCount(), c.soon ? 1 : 0) << c.what;
    if (c.soon) {
      EXPECT_EQ(s.ui.LastSoonMs(), 700) << c.what;
    }
  }
  SimHost s(WithGame());
  s.ClickAt(kInGame, 300);
  EXPECT_EQ(s.ui.SoonCount(), 1) << "a click's hold";
  EXPECT_EQ(s.ui.LastSoonMs(), 300) << "a click's hold";
}

// A wait sleeps between the loop's passes: with nothing arriving, one pass at once and one when
// its time is up, whatever its length (on Win32 the thread sleeps in between, the core idle).
TEST(PlayWaitTest, AWaitWithNothingArrivingTakesTwoPassesOfTheLoop) {
  for (std::int32_t duration : {1, 1000, 60000}) {
    SimHost s;
    s.Run(s.act.PlayWait(duration));
    EXPECT_EQ(s.ui.PumpCount(), 2) << duration;
    EXPECT_EQ(s.clock.NowMs(), duration) << duration;
  }
}

TEST(PlayWaitTest, PauseDuringATwoSecondHoldEndsItAtTheNextPass) {
  for (bool click : {false, true}) {
    SimHost s(WithGame());
    bool ranDuringWait = false;
    s.ui.At(300, [&] { ranDuringWait = true; });
    s.ui.At(700, [&] { s.Pause(); });
    if (click)
      s.ClickAt(kInGame, 2000);
    else
      s.Run(s.act.PlayWait(2000));
    EXPECT_TRUE(ranDuringWait) << "events are handled while waiting";
    EXPECT_EQ(s.clock.NowMs(), 700) << click;
  }
}

// A machine that sleeps in the middle of a wait wakes with the tick count far ahead: the wait ends
// then, also when the jump is so large (beyond 2^31 ms) that the end seems to lie weeks ahead.
TEST(PlayWaitTest, AJumpOfTheTickCountEndsTheWait) {
  for (std::uint32_t jump : {10'000u, 2'200'000'000u, 3'900'000'000u}) {
    SimHost s(WithGame());
    s.ui.At(300, [&] { s.clock.JumpTickCount(jump); });
    s.Run(s.act.PlayWait(1000));
    EXPECT_EQ(s.clock.NowMs(), 300) << jump;
    s.ui.At(s.clock.NowMs() + 200, [&] { s.clock.JumpTickCount(jump); });
    s.Run(s.act.HoldFor(1000));
    EXPECT_EQ(s.clock.NowMs(), 500) << jump;
  }
}

TEST(PlayWaitTest, HoldForLastsItsWholeTimeWhilePaused) {
  SimHost s({.started = false});
  bool ran = false;
  s.ui.At(300, [&] { ran = true; });
  s.Run(s.act.HoldFor(1000));
  EXPECT_TRUE(ran);
  EXPECT_EQ(s.clock.NowMs(), 1000);
}

TEST(PlayWaitTest, WaitsAcrossTheTickCountWrapsEndOnTime) {
  // Just below 2^31, where the signed tick count turns negative, and below 2^32, where it wraps
  // to 0.
  for (std::uint32_t startTick : {0x7FFFFF00u, 0xFFFFFF00u}) {
    SimHost s(WithGame());
    s.clock.SetStartTick(startTick);
    s.Run(s.act.PlayWait(1000));
    EXPECT_EQ(s.clock.NowMs(), 1000) << std::hex << startTick;
    const std::int64_t before = s.clock.NowMs();
    s.clock.SetStartTick(startTick - 1000);  // the same crossing for the hold
    s.ClickAt(kInGame, 1000);
    EXPECT_EQ(s.clock.NowMs() - before, 1000) << std::hex << startTick;
  }
}

}  // namespace
}  // namespace zindle::sim
