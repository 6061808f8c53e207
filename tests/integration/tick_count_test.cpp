// The system's tick count while Zindle plays in virtual time: thinking across the points where the
// count turns negative or wraps, and jumps ahead while the machine sleeps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/integration/play_fixture.h"

namespace zindle::sim {
namespace {

// Thinking begun within its twenty seconds before the tick count crosses 2^31 (where it turns
// negative) or 2^32 (where it wraps to 0) runs its whole time and enters its word.
TEST(TickCountTest, ThinkingAcrossACrossingRunsItsTimeAndEntersItsWord) {
  for (std::uint64_t crossing : {1ull << 31, 1ull << 32}) {
    SCOPED_TRACE(crossing);
    Play p(
        {.script = {GameScreen::Title, GameScreen::StartGame, Step::Round(RoundKind::Normal, 200)},
         .rules = {.seed = 5},
         .options = {{Option::Speed, 100}}});
    bool set = false;
    std::int32_t began = 0, finished = 0;
    p.onClick = [&](const Click&) {
      const SimGame& game = p.s.game;
      // Once the lobby's button is clicked, the crossing is five seconds away.
      if (!set && game.Answered().size() == 2) {
        p.s.game.SetBoard(ShortWordsBoard(), false);
        p.s.sim.clock.SetStartTick(static_cast<std::uint32_t>(crossing - 5000) -
                                   static_cast<std::uint32_t>(p.s.sim.NowMs()));
        set = true;
      }
      if (finished == 0 && game.Events().back().target == Target::FinishButton) {
        began = p.Thought().thinkStart;
        finished = p.s.sim.clock.TickCount();
      }
    };
    ASSERT_TRUE(p.s.BootAndStart());
    ASSERT_TRUE(p.NextWordScores(0, 60'000));
    const auto before = static_cast<std::uint32_t>(crossing - static_cast<std::uint32_t>(began));
    EXPECT_GT(before, 0u);
    EXPECT_LT(before, 20'000u) << "thinking began within twenty seconds before the crossing";
    EXPECT_GE(TickDiff(finished, began), 20'000) << "thinking ran its whole time";
  }
}

// The tick count jumps ahead while the machine sleeps, by an hour or by more than 2^31 ms (about
// 25 days): during thinking or in the hold after a click. Play goes on at once.
struct JumpCase {
  const char* what;
  std::uint32_t jumpMs;
  enum { Thinking, Hold } during;
};

class TickJumpTest : public testing::TestWithParam<JumpCase> {};

TEST_P(TickJumpTest, PlayGoesOnAtOnce) {
  const JumpCase& c = GetParam();
  // Twenty seconds of thinking, slow clicks.
  Play p({.script = {Step::Round(RoundKind::Normal, 200)},
          .rules = {.seed = 5},
          .options = {{Option::Speed, 0}}});
  p.s.game.SetBoard(ShortWordsBoard(), false);
  std::int64_t jumpMs = -1;
  p.onClick = [&](const Click&) {
    if (c.during != JumpCase::Hold || jumpMs >= 0 || p.s.game.Selection().size() != 2) return;
    // A tenth of a second into the hold of at least half a second after the second tile.
    jumpMs = p.s.sim.NowMs() + 100;
    p.Ui().At(jumpMs, [&] { p.s.sim.clock.JumpTickCount(c.jumpMs); });
  };
  ASSERT_TRUE(p.s.BootAndStart());
  if (c.during == JumpCase::Thinking) {
    ASSERT_TRUE(p.RunUntil([&] { return p.Thought().thinkDeadline != -1; }, 10'000));
    p.s.sim.clock.JumpTickCount(c.jumpMs);
    jumpMs = p.s.sim.NowMs();
  }
  ASSERT_TRUE(p.RunUntil([&] { return jumpMs >= 0 && p.Words() > 0; }, 60'000));
  EXPECT_TRUE(p.s.game.Words()[0].scored);
  EXPECT_LE(p.s.game.Words()[0].ms - jumpMs, 15'000) << "the word under way came late";
}

INSTANTIATE_TEST_SUITE_P(
    SafePlay, TickJumpTest,
    testing::Values(JumpCase{"AnHourWhileThinking", 3'600'000, JumpCase::Thinking},
                    JumpCase{"AnHourInAHold", 3'600'000, JumpCase::Hold},
                    JumpCase{"TwentyFiveDaysWhileThinking", 2'200'000'000, JumpCase::Thinking},
                    JumpCase{"TwentyFiveDaysInAHold", 2'200'000'000, JumpCase::Hold}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace zindle::sim
