// The program's waits when the tick count passes 2^31 (a signed overflow) or wraps at 2^32.
#include <gtest/gtest.h>

#include <cstdint>

#include "desktop/click_wait.h"
#include "sim/sim_ui.h"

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
        sim::SimClock clock;
        clock.SetStartTick(static_cast<std::uint32_t>(crossing - before));
        sim::SimDesktop desktop(clock);
        sim::SimUi ui(clock, desktop, "/nonexistent/");
        MainView view(ui);
        view.SetCaption(Command::Start, "0:00");  // started
        Random random;
        Host host{ui, desktop, view, random};
        if (wait == Wait::Play) {
          PlayWait(host, 1000);
        } else {
          ClickAt(host, 10, 10, 1000);
          EXPECT_EQ(desktop.Clicks().size(), 1u);
        }
        EXPECT_GE(clock.NowMs(), 1000);
        EXPECT_LE(clock.NowMs(), 1001);
      }
    }
  }
}

}  // namespace
}  // namespace zindle
