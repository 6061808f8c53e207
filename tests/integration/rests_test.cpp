// Rests of the whole program on the simulated platform, in virtual time: the codes set through the
// option editor, the cycle of gaps and rests, pausing during a rest, and the tick count crossings.
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>

#include "sim/game_session.h"
#include "sim/sim_platform.h"

namespace zindle::sim {
namespace {

// As a user sets an option: the command, the slider, Save.
void SetOption(SimPlatform& sim, Command command, int value) {
  ASSERT_TRUE(sim.Choose(command));
  sim.ui.MoveSlider(value);
  ASSERT_TRUE(sim.Choose(Command::Save));
}

bool IsCountdown(const std::string& text) {
  static const std::regex clock(R"(\d+:\d\d)");
  return std::regex_match(text, clock);
}

struct Rest {
  std::int64_t beganMs, endedMs;
};

// The rests in the log from `fromMs` on, checking what the window shows while each one runs: black
// with white text, the countdown on every tick and nothing else (no locate, so no "Game not
// found"), then the empty status on light blue.
std::vector<Rest> RestsInLog(const SimUi& ui, std::int64_t fromMs) {
  std::vector<Rest> rests;
  bool resting = false;
  std::int64_t lastTick = 0;
  for (const auto& r : ui.Log()) {
    if (r.ms < fromMs) continue;
    if (r.kind == SimUi::Kind::Colours && r.text.starts_with("back RGB(0, 0, 0)")) {
      EXPECT_TRUE(resting) << r.ms;
      EXPECT_EQ(r.text, "back RGB(0, 0, 0), text RGB(255, 255, 255)");
    }
    if (r.kind != SimUi::Kind::Label || r.what != "lblInfo") continue;
    if (r.text == "Snoozy") {
      EXPECT_FALSE(resting) << r.ms;
      resting = true;
      rests.push_back({r.ms, -1});
      lastTick = r.ms;
    } else if (resting && IsCountdown(r.text)) {
      EXPECT_LE(r.ms - lastTick, 101) << "the countdown is written on every tick";
      lastTick = r.ms;
    } else if (resting && r.text.empty()) {
      resting = false;
      rests.back().endedMs = r.ms;
    } else {
      EXPECT_FALSE(resting) << "\"" << r.text << "\" during the rest at " << r.ms;
    }
  }
  return rests;
}

class RestCycleTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RestCycleTest, CodesOneAndOneAlternatePlayAndRestAboutEverySecond) {
  SimPlatform sim({.startTick = GetParam(), .programFolder = ""});
  sim.Boot();
  SetOption(sim, Command::Frequency, 1);
  SetOption(sim, Command::Duration, 1);
  ASSERT_TRUE(sim.Choose(Command::Start));
  const std::int64_t startMs = sim.NowMs();
  // The GameSetup's event pumps cost about a millisecond of virtual time before the timers start.
  sim.RunFor(30000 + 2);

  const std::vector<Rest> rests = RestsInLog(sim.ui, startMs);
  ASSERT_GE(rests.size(), 9u);
  // Gaps and rests last 500 to 1500 ms, seen at the 100 ms ticks: a gap is scheduled on the tick
  // after a rest ended (or on the first tick after Start) and a rest begins and ends on the first
  // tick after its time.
  std::int64_t previousEnd = startMs - 100;
  for (const Rest& rest : rests) {
    if (rest.endedMs < 0) break;  // still running at the end of the run
    SCOPED_TRACE(testing::Message() << "rest at " << rest.beganMs);
    EXPECT_GT(rest.beganMs - previousEnd, 600 - 2);
    EXPECT_LE(rest.beganMs - previousEnd, 1700 + 2);
    EXPECT_GT(rest.endedMs - rest.beganMs, 500 - 2);
    EXPECT_LE(rest.endedMs - rest.beganMs, 1600 + 2);
    previousEnd = rest.endedMs;
  }
  // Play went on to the end: the clock counted every second and ticks kept coming.
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:30");
  EXPECT_GE(sim.ui.Log().back().ms, startMs + 29900);
}

// An ordinary tick count, and just before the signed overflow at 2^31 and the wrap at 2^32.
INSTANTIATE_TEST_SUITE_P(TickCounts, RestCycleTest,
                         ::testing::Values(1000000u, 0x80000000u - 3000u, 0xFFFFFFFFu - 2999u));

TEST(RestsTest, EitherCodeAtZeroNeverRests) {
  for (auto [frequency, duration] : {std::pair{0, 1}, std::pair{1, 0}}) {
    SimPlatform sim;
    sim.Boot();
    SetOption(sim, Command::Frequency, frequency);
    SetOption(sim, Command::Duration, duration);
    sim.Choose(Command::Start);
    sim.RunFor(20000);
    for (const std::string& text : sim.ui.InfoTexts()) EXPECT_NE(text, "Snoozy");
    EXPECT_EQ(sim.ui.BackColour(), Rgb(245, 205, 35));
    EXPECT_EQ(sim.main.Rest().restStartTime, 0);
  }
}

TEST(RestsTest, PauseDuringARestDropsItAndStartSchedulesANewOne) {
  SimPlatform sim;
  sim.Boot();
  SetOption(sim, Command::Frequency, 1);
  SetOption(sim, Command::Duration, 10);  // 13 s: a rest of 6.5 to 19.5 s
  sim.Choose(Command::Start);
  for (int i = 0; i < 30 && sim.main.Rest().restEndTime == 0; ++i) sim.RunFor(100);
  ASSERT_NE(sim.main.Rest().restEndTime, 0) << "no rest began";
  sim.RunFor(1000);
  ASSERT_TRUE(IsCountdown(sim.ui.LabelText(Label::Info)));

  sim.Choose(Command::Start);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Paused");
  EXPECT_EQ(sim.ui.BackColour(), Rgb(245, 205, 35));
  sim.RunFor(3000);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Paused");

  sim.Choose(Command::Start);
  EXPECT_EQ(sim.main.Rest().restEndTime, 0);
  sim.RunFor(100);
  // The first tick schedules a new rest and goes on to play.
  EXPECT_EQ(sim.main.Rest().restEndTime, 0);
  EXPECT_NE(sim.main.Rest().restStartTime, 0);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Game not found");
  EXPECT_EQ(sim.ui.BackColour(), Rgb(245, 205, 35));
}

// A rest holds play, but not the thinking's clock: the ThinkDeadline of a thinking under way is
// the same through the rest and after it (only Start, some screens and an entered word reset it),
// so the time a rest takes counts towards the thinking.
TEST(RestsTest, ARestLeavesTheThinkDeadlineAlone) {
  // Fast clicks, so that the words entered between thinkings take little of the run.
  GameSession s({.script = {Step::Round(RoundKind::Normal, 50)},
                 .rules = {.seed = 6},
                 .options = {{Option::Speed, 100},
                             {Option::ThinkTime, 100},
                             {Option::WordLength, 10},
                             {Option::Frequency, 1},
                             {Option::Duration, 1}}});
  const Thinking& thinking = s.sim.main.Play().thinking;
  ASSERT_TRUE(s.BootAndStart());
  int restsWhileThinking = 0;
  RunMode before = s.sim.main.Mode();
  std::int32_t deadline = -1;
  const std::int64_t end = s.sim.NowMs() + 20'000;
  while (s.sim.NowMs() < end && restsWhileThinking < 3) {
    s.sim.RunFor(10);
    const RunMode now = s.sim.main.Mode();
    if (before == RunMode::Playing && now == RunMode::Resting) {
      deadline = thinking.thinkDeadline;
      // The tick that began the rest did not play; the thinking is the one of the ticks before.
      if (deadline != -1) ++restsWhileThinking;
    } else if (now == RunMode::Resting || before == RunMode::Resting) {
      EXPECT_EQ(thinking.thinkDeadline, deadline) << "at " << s.sim.NowMs() << " ms";
    }
    before = now;
  }
  EXPECT_EQ(restsWhileThinking, 3);
}

}  // namespace
}  // namespace zindle::sim
