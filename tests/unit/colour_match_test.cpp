// Colour matching and probes on a captured frame.
#include <gtest/gtest.h>

#include <climits>

#include "desktop/capture.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"

namespace zindle {
namespace {

TEST(ColourMatchTest, StrictPerChannelBound) {
  struct Case {
    Colour colour, reference;
    std::int16_t tolerance;
    bool match;
  };
  const Case cases[] = {
      // Identical colours match for every tolerance of 1 or more, never at 0 or below.
      {Rgb(10, 20, 30), Rgb(10, 20, 30), 1, true},
      {Rgb(0, 0, 0), Rgb(0, 0, 0), 32767, true},
      {Rgb(10, 20, 30), Rgb(10, 20, 30), 0, false},
      {Rgb(10, 20, 30), Rgb(10, 20, 30), -5, false},
      // A difference equal to the tolerance fails, one less passes, in each channel.
      {Rgb(100, 100, 100), Rgb(107, 100, 100), 7, false},
      {Rgb(100, 100, 100), Rgb(106, 100, 100), 7, true},
      {Rgb(100, 100, 100), Rgb(100, 95, 100), 5, false},
      {Rgb(100, 100, 100), Rgb(100, 96, 100), 5, true},
      {Rgb(100, 100, 100), Rgb(100, 100, 108), 8, false},
      {Rgb(100, 100, 100), Rgb(100, 100, 93), 8, true},
      // The first blue of "Continue Game" against the dialog blues.
      {Rgb(46, 145, 216), Rgb(47, 146, 216), 7, true},
      {Rgb(46, 145, 216), Rgb(91, 160, 253), 7, false},
      // kClrInvalid splits into white.
      {kClrInvalid, Rgb(255, 255, 255), 1, true},
      {kClrInvalid, Rgb(251, 255, 255), 5, true},
      {kClrInvalid, Rgb(250, 255, 255), 5, false},
      {kClrInvalid, Rgb(0, 0, 0), 255, false},
      // Only the three channels count, not the top byte.
      {0x7F000000u | Rgb(1, 2, 3), Rgb(1, 2, 3), 1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColourMatch(c.colour, c.reference, c.tolerance), c.match)
        << std::hex << c.colour << " vs " << c.reference << " tol " << std::dec << c.tolerance;
  }
}

TEST(ProbeTest, ReadsOriginPlusOffsetAgainstEitherReference) {
  Frame pic(100, 80, Rgb(0, 0, 0));
  pic.Set(30, 25, Rgb(90, 160, 250));
  const Point origin{10, 5};
  struct Case {
    ScreenProbe probe;
    bool match;
  };
  const Case cases[] = {
      {Probe(20, 20, Rgb(91, 160, 253), 7), true},
      {Probe(20, 20, Rgb(91, 160, 253), 3), false},
      {Probe(20, 20, Rgb(47, 146, 216), Rgb(91, 160, 253), 7), true},  // second alternative
      {Probe(20, 20, Rgb(91, 160, 253), Rgb(47, 146, 216), 7), true},  // first alternative
      {Probe(21, 20, Rgb(91, 160, 253), 7), false},                    // a pixel beside it
      // Outside the picture the pixel cannot be seen: it matches nothing, white included.
      {Probe(95, 0, Rgb(255, 255, 255), 1), false},
      {Probe(0, 80, Rgb(255, 255, 255), Rgb(0, 0, 0), 5), false},
      {Probe(-11, 0, Rgb(250, 255, 255), 5), false},
      {Probe(-11, 0, Rgb(251, 255, 255), 255), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProbeMatches(pic, origin, c.probe), c.match)
        << c.probe.offset.x << "," << c.probe.offset.y;
    const bool outside = !pic.Inside(origin.x + c.probe.offset.x, origin.y + c.probe.offset.y);
    EXPECT_EQ(ProbeSees(pic, origin, c.probe) == Seen::Unknown, outside);
  }
  // A pixel under another window reads as one that cannot be seen, as one outside the picture.
  pic.Set(30, 25, kClrInvalid);
  EXPECT_EQ(ProbeSees(pic, origin, Probe(20, 20, Rgb(255, 255, 255), 255)), Seen::Unknown);
}

TEST(ProbeTest, OriginPlusOffsetOverflowFailsTheTick) {
  const Frame pic(10, 10);
  EXPECT_THROW(ProbeMatches(pic, Point{INT_MAX - 5, 0}, Probe(6, 0, 0, 5)), TickFailure);
  EXPECT_THROW(ProbeMatches(pic, Point{0, INT_MIN}, Probe(0, -1, 0, 5)), TickFailure);
  EXPECT_NO_THROW(ProbeMatches(pic, Point{INT_MAX - 5, 0}, Probe(5, 0, 0, 5)));
}

// The copy covers exactly the area asked for, on the displays as they are at that moment: what
// lies on no display reads kClrInvalid, a display that grew or was added is copied at once, and
// displays left of the primary one have negative coordinates.
TEST(CaptureTest, CopiesTheAreaOfTheDisplaysAsTheyAreNow) {
  sim::SimClock clock;
  sim::SimDesktop desktop(clock);
  desktop.SetDisplaySize({200, 100});
  desktop.SetDesktopColour(Rgb(1, 2, 3));
  Frame picBack;
  const Rect area{150, 50, 250, 150};
  ASSERT_TRUE(CaptureScreen(desktop, area, picBack));
  EXPECT_EQ(picBack.Area(), area);
  EXPECT_EQ(ReadPixel(picBack, 150, 50), Rgb(1, 2, 3));
  EXPECT_EQ(ReadPixel(picBack, 199, 99), Rgb(1, 2, 3));
  EXPECT_EQ(ReadPixel(picBack, 200, 99), kClrInvalid) << "beyond the display";
  EXPECT_EQ(ReadPixel(picBack, 149, 50), kClrInvalid) << "outside the area";
  desktop.SetDisplaySize({400, 300});
  ASSERT_TRUE(CaptureScreen(desktop, area, picBack));
  EXPECT_EQ(ReadPixel(picBack, 249, 149), Rgb(1, 2, 3)) << "the grown display";
  desktop.SetDisplaySize({180, 100});
  ASSERT_TRUE(CaptureScreen(desktop, area, picBack));
  EXPECT_EQ(ReadPixel(picBack, 180, 60), kClrInvalid) << "the shrunk display";
  desktop.AddDisplay({-300, 0, 0, 200});
  ASSERT_TRUE(CaptureScreen(desktop, {-10, 10, 10, 20}, picBack));
  EXPECT_EQ(ReadPixel(picBack, -10, 10), Rgb(1, 2, 3));
  EXPECT_EQ(ReadPixel(picBack, 9, 19), Rgb(1, 2, 3));
}

}  // namespace
}  // namespace zindle
