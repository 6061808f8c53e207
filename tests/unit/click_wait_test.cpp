// ClickAt and PlayWait in virtual time: pumping, pausing, the pointer, and the tick-count wrap.
#include <gtest/gtest.h>

#include <climits>

#include "desktop/click_wait.h"
#include "tests/unit/sim_host_fixture.h"

namespace zindle::sim {
namespace {

TEST(ClickAtTest, ClicksPutsThePointerBackAndHolds) {
  SimHost s;
  s.desktop.SetCursorPos({5, 6});
  const std::int64_t start = s.clock.NowUs();
  ClickAt(s.host, 700, 400, 750);
  ASSERT_EQ(s.desktop.Clicks().size(), 1u);
  EXPECT_EQ(s.desktop.Clicks()[0].at, (Point{700, 400}));
  EXPECT_EQ(s.desktop.Clicks()[0].timeMs, start / 1000) << "the click comes before the hold";
  EXPECT_EQ(s.desktop.CursorPos(), (Point{5, 6}));
  const std::int64_t held = s.clock.NowUs() - start;
  EXPECT_GE(held, 750'000);
  EXPECT_LT(held, 751'000);
}

TEST(ClickAtTest, WhilePausedDoesNothingAtAll) {
  SimHost s;
  s.Pause();
  s.desktop.SetCursorPos({5, 6});
  const auto moves = s.desktop.PointerMoves().size();
  ClickAt(s.host, 700, 400, 2000);
  EXPECT_TRUE(s.desktop.Clicks().empty());
  EXPECT_EQ(s.desktop.PointerMoves().size(), moves);
  EXPECT_EQ(s.ui.PumpCount(), 0);
  EXPECT_EQ(s.clock.NowUs(), 0);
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
    PlayWait(s.host, c.duration);
    EXPECT_EQ(s.ui.PumpCount(), 1) << c.paused << " " << c.duration;
    EXPECT_LT(s.clock.NowMs(), 1) << c.paused << " " << c.duration;
  }
  for (std::int32_t hold : {0, -1, INT_MIN}) {
    SimHost s;
    ClickAt(s.host, 10, 10, hold);
    EXPECT_EQ(s.desktop.Clicks().size(), 1u) << hold;
    EXPECT_EQ(s.ui.PumpCount(), 1) << hold;
  }
}

TEST(PlayWaitTest, PauseDuringATwoSecondHoldEndsItAtTheNextPass) {
  for (bool click : {false, true}) {
    SimHost s;
    bool ranDuringWait = false;
    s.ui.At(300, [&] { ranDuringWait = true; });
    s.ui.At(700, [&] { s.Pause(); });
    if (click)
      ClickAt(s.host, 10, 10, 2000);
    else
      PlayWait(s.host, 2000);
    EXPECT_TRUE(ranDuringWait) << "events are handled while waiting";
    EXPECT_EQ(s.clock.NowMs(), 700) << click;
  }
}

TEST(PlayWaitTest, WaitsAcrossTheTickCountWrapsEndOnTime) {
  // Just below 2^31, where the signed tick count turns negative, and below 2^32, where it wraps
  // to 0.
  for (std::uint32_t startTick : {0x7FFFFF00u, 0xFFFFFF00u}) {
    SimHost s;
    s.clock.SetStartTick(startTick);
    PlayWait(s.host, 1000);
    EXPECT_EQ(s.clock.NowMs(), 1000) << std::hex << startTick;
    const std::int64_t before = s.clock.NowMs();
    s.clock.SetStartTick(startTick - 1000);  // the same crossing for the hold
    ClickAt(s.host, 10, 10, 1000);
    EXPECT_EQ(s.clock.NowMs() - before, 1000) << std::hex << startTick;
  }
}

}  // namespace
}  // namespace zindle::sim
