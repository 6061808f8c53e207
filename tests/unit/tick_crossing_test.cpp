// The program's waits when the tick count passes 2^31 (a signed overflow) or wraps at 2^32.
#include <gtest/gtest.h>

#include <cstdint>

#include "desktop/executor.h"
#include "sim/sim_host.h"

namespace zindle {
namespace {

TEST(TickCrossingTest, WaitsSpanningACrossingLastTheirTime) {
  enum class Wait { Play, Click };
  for (std::uint64_t crossing : {1ull << 31, 1ull << 32}) {
    for (Wait wait : {Wait::Play, Wait::Click}) {
      for (std::int32_t before : {1, 300, 999}) {
        SCOPED_TRACE(testing::Message()
                     << crossing << (wait == Wait::Play ? " PlayWait " : " ClickAt ") << before
                     << " ms before");
        sim::SimHost s(
            {.startTick = static_cast<std::uint32_t>(crossing - before), .game = Point{100, 100}});
        if (wait == Wait::Play) {
          s.Run(s.act.PlayWait(1000));
        } else {
          s.ClickAt({110, 110}, 1000);
          EXPECT_EQ(s.desktop.Clicks().size(), 1u);
        }
        EXPECT_GE(s.clock.NowMs(), 1000);
        EXPECT_LE(s.clock.NowMs(), 1001);
      }
    }
  }
}

}  // namespace
}  // namespace zindle
