// The faults that change the scale the game is drawn at: the page's zoom and the display's DPI.
// Each change, alone or over the other, leaves the game at a scale Zindle plays at and, sized for
// it where it stands, on its display; and once no fault is under way nothing of them is left.
#include <gtest/gtest.h>

#include <string>

#include "common/scale.h"
#include "desktop/game_design.h"
#include "play/unrecognised.h"
#include "sim/fault_injector.h"
#include "sim/game_session.h"

namespace zindle::sim {
namespace {

constexpr Size kDisplay{3840, 2400};
constexpr Rect kBeside{3840, 0, 7680, 2400};

TEST(ScaleFaultsTest, KeepTheGamePlayableOnItsDisplayAndLeaveNothingBehind) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    GameSession s({.display = kDisplay});
    FaultPlan plan;
    plan.seed = seed;
    plan.perHour = 600;
    plan.kinds = {FaultKind::PageZoom, FaultKind::DisplayDpi};
    plan.display = kDisplay;
    plan.beside = kBeside;
    FaultInjector faults(s, plan, {});
    // A window on the display beside, to read its DPI by.
    const WindowHandle besideProbe =
        s.sim.desktop.AddPlainWindow({kBeside.left + 10, 10, kBeside.left + 20, 20});
    int started = 0, overlapping = 0, ended = 0;
    faults.SetListener([&](const FaultInjector::Fault& f, bool start) {
      SimBrowser* b = s.Browser();
      ASSERT_NE(b, nullptr);
      if (start) {
        ++started;
        if (faults.Active().size() > 1) ++overlapping;
        const double scale = b->Scale();
        EXPECT_GE(scale, kLeastScale) << f.what;
        EXPECT_LE(scale, kMostScale) << f.what;
        const Point o = b->GameOrigin();
        const Size size = ScaledSize(kGameSize, scale);
        EXPECT_TRUE(s.sim.desktop.OnOneDisplay({o.x, o.y, o.x + size.width, o.y + size.height}))
            << f.what;
        return;
      }
      if (!faults.Active().empty()) return;
      ++ended;
      EXPECT_EQ(b->Scale(), kDesignScale) << f.what;
      EXPECT_EQ(s.sim.ui.Dpi(), SimDesktop::kDesignDpi) << f.what;
      EXPECT_EQ(s.sim.desktop.DisplayDpi(besideProbe), SimDesktop::kDesignDpi) << f.what;
      const Rect primary{0, 0, kDisplay.width, kDisplay.height};
      EXPECT_TRUE(primary.Contains(s.sim.desktop.WindowRect(b->Child()))) << f.what;
    });
    faults.Begin();
    s.sim.RunFor(4 * 3'600'000);
    EXPECT_GT(started, 100);
    EXPECT_GT(overlapping, 10) << "a zoom and a change of DPI under way at once";
    EXPECT_GT(ended, 10);
  }
}

}  // namespace
}  // namespace zindle::sim
