#include <gtest/gtest.h>

#include <cstdint>

#include "common/numeric.h"
#include "rest/rest_scheduler.h"
#include "sim/sim_host.h"

namespace zindle {
namespace {

constexpr float kLargestR = 1.0f - 1.0f / 16777216.0f;

TEST(RestLengthTest, RandomLengthInSinglePrecision) {
  struct Case {
    float r;
    std::int32_t seconds;
    std::int32_t ms;
  };
  const Case cases[] = {
      {0.0f, 10, 5000},
      {0.5f, 10, 10000},
      {0.0f, 1, 500},
      {kLargestR, 1, 1500},  // 1.5 - 2^-24 rounds up to 1.5 in single precision
      {kLargestR, 10, 14999},
      {0.0f, RestScale(100), 1799500},
      {kLargestR, RestScale(100), 5398500},  // 5398.49978... held as 5398.5
      {0.0f, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RestLengthMs(c.r, c.seconds), c.ms) << c.r << " x " << c.seconds;
}

// The rest step on its own: a virtual clock, the recording toolkit and the window model.
class RestStepTest : public ::testing::Test {
 protected:
  // Sets the tick count to read `tick` now.
  void Init(std::uint32_t tick, int frequency, int duration) {
    clock_.SetStartTick(tick - static_cast<std::uint32_t>(clock_.NowMs()));
    options_.Store(Option::Frequency, static_cast<std::uint8_t>(frequency));
    options_.Store(Option::Duration, static_cast<std::uint8_t>(duration));
  }
  // A rest's tick, shown as the main window shows it.
  bool Step() {
    const RestTick tick = RestStep(host_, options_, rest_);
    sim_.report.ShowRest(tick);
    return tick.Resting();
  }
  void Advance(std::int64_t ms) { clock_.AdvanceUs(ms * 1000); }
  std::int32_t Now() { return clock_.TickCount(); }
  const std::string& Info() const { return view_.Text(Label::Info); }

  sim::SimHost sim_;
  sim::SimClock& clock_ = sim_.clock;
  sim::SimUi& ui_ = sim_.ui;
  MainView& view_ = sim_.view;
  Host& host_ = sim_.host;
  Random& random_ = sim_.random;
  OptionCodes options_;
  RestState rest_;
};

TEST_F(RestStepTest, CountdownRoundsHalfSecondsToEven) {
  struct Case {
    std::int32_t leftMs;
    const char* text;
  };
  const Case cases[] = {{2500, "0:02"}, {3500, "0:04"}, {400, "0:00"},   {500, "0:00"},
                        {1500, "0:02"}, {0, "0:00"},    {125000, "2:05"}};
  Init(1000000, 1, 1);
  for (const Case& c : cases) {
    rest_ = {0, WrapAdd(Now(), c.leftMs)};
    EXPECT_TRUE(Step());
    EXPECT_EQ(Info(), c.text) << c.leftMs << " ms left";
    EXPECT_EQ(rest_.restEndTime, WrapAdd(Now(), c.leftMs)) << "the rest goes on";
  }
}

TEST_F(RestStepTest, OneCycleShowsSnoozyCountdownAndEnd) {
  Init(1000000, 1, 1);
  EXPECT_FALSE(Step()) << "scheduling lets the tick play";
  const std::int32_t gap = TickDiff(rest_.restStartTime, Now());
  EXPECT_GE(gap, 500);
  EXPECT_LE(gap, 1500);
  Advance(gap);
  EXPECT_FALSE(Step()) << "begins only once the start time has passed";
  Advance(1);
  EXPECT_TRUE(Step());
  EXPECT_EQ(Info(), "Snoozy");
  EXPECT_EQ(view_.BackColour(), Rgb(0, 0, 0));
  EXPECT_EQ(view_.TextColour(), Rgb(255, 255, 255));
  EXPECT_EQ(rest_.restStartTime, 0);
  const std::int32_t length = TickDiff(rest_.restEndTime, Now());
  EXPECT_GE(length, 500);
  EXPECT_LE(length, 1500);
  Advance(length);
  EXPECT_TRUE(Step());
  EXPECT_EQ(Info(), "0:00");
  Advance(1);
  EXPECT_TRUE(Step());
  EXPECT_EQ(Info(), "");
  EXPECT_EQ(view_.BackColour(), Rgb(120, 220, 230));
  EXPECT_EQ(view_.TextColour(), Rgb(0, 0, 0));
  EXPECT_EQ(rest_.restEndTime, 0);
  EXPECT_FALSE(Step()) << "the next tick schedules again and plays";
  EXPECT_NE(rest_.restStartTime, 0);
}

TEST_F(RestStepTest, EitherCodeZeroDoesNothingAndKeepsTheTimes) {
  for (auto [frequency, duration] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 0}}) {
    Init(1000000, frequency, duration);
    rest_ = {0, WrapAdd(Now(), -5000)};
    const auto shown = ui_.Log().size();
    EXPECT_FALSE(Step());
    EXPECT_EQ(rest_.restEndTime, WrapAdd(Now(), -5000));
    EXPECT_EQ(Info(), "");
    EXPECT_EQ(ui_.Log().size(), shown);
  }
}

// Times on either side of the tick count passing 2^31 (a signed overflow) or wrapping at 2^32.
TEST_F(RestStepTest, TimesAcrossTheTickCountCrossings) {
  for (std::uint64_t crossing : {1ull << 31, 1ull << 32}) {
    SCOPED_TRACE(crossing);
    // A scheduled rest due 300 ms after the crossing, seen from 200 ms before it.
    Init(static_cast<std::uint32_t>(crossing - 200), 1, 1);
    rest_ = {WrapAdd(Now(), 500), 0};
    EXPECT_FALSE(Step());
    Advance(400);
    EXPECT_FALSE(Step()) << "past the crossing, still before the start";
    Advance(101);
    EXPECT_TRUE(Step());
    EXPECT_EQ(Info(), "Snoozy");

    // A running rest that ends 1300 ms after the crossing.
    Init(static_cast<std::uint32_t>(crossing - 200), 1, 1);
    const std::int64_t base = clock_.NowMs();
    rest_ = {0, WrapAdd(Now(), 1500)};
    EXPECT_TRUE(Step());
    EXPECT_EQ(Info(), "0:02");
    Advance(1000);
    EXPECT_TRUE(Step());
    EXPECT_EQ(Info(), "0:00");
    Advance(501);
    EXPECT_TRUE(Step());
    EXPECT_EQ(Info(), "") << "ended " << clock_.NowMs() - base << " ms after it began";
    EXPECT_EQ(rest_.restEndTime, 0);
  }
}

TEST_F(RestStepTest, ATimeLandingOnTickZeroIsNotLost) {
  // The next random number decides the length; place the clock so that now + length is 0.
  Random peek = random_;
  const std::int32_t length = RestLengthMs(peek.Next(), RestScale(1));
  Init(static_cast<std::uint32_t>(-(length + 1)), 1, 1);
  rest_ = {Now(), 0};  // a rest due now...
  Advance(1);
  ASSERT_TRUE(Step());  // ...begins, and ends exactly at tick 0
  ASSERT_EQ(Info(), "Snoozy");
  EXPECT_NE(rest_.restEndTime, 0) << "the rest must still be running";
  Advance(length + 100);
  EXPECT_TRUE(Step());
  EXPECT_EQ(Info(), "") << "the rest ends instead of leaving the window black";
  EXPECT_EQ(view_.BackColour(), Rgb(120, 220, 230));
}

TEST_F(RestStepTest, ATickCountThatJumpedWeeksAheadEndsTheRest) {
  // After the machine slept for 25 days the wrapping distance to the end time looks like weeks
  // still to go; the longest rest is an hour and a half.
  Init(1000000, 1, 100);
  rest_ = {0, WrapAdd(Now(), 60000)};
  Advance(25ll * 24 * 3600 * 1000);
  EXPECT_TRUE(Step());
  EXPECT_EQ(Info(), "");
  EXPECT_EQ(rest_.restEndTime, 0);
}

}  // namespace
}  // namespace zindle
