// The simulated desktop's displays: the DPI of the display that holds a window, as a program
// aware of each display's DPI is told it.
#include "sim/sim_desktop.h"

#include <gtest/gtest.h>

namespace zindle::sim {
namespace {

TEST(SimDesktopTest, AWindowHasTheDpiOfTheDisplayHoldingMostOfIt) {
  SimClock clock;
  SimDesktop desktop(clock);
  desktop.SetDisplayDpi(0, 120);
  desktop.AddDisplay({-1280, 0, 0, 1024}, 144);
  desktop.AddDisplay({1920, 0, 3840, 1080}, 192);
  struct Case {
    const char* name;
    Rect rect;
    int dpi;
  };
  const Case cases[] = {
      {"on the primary display", {100, 100, 900, 700}, 120},
      {"on the left display", {-1200, 50, -300, 650}, 144},
      {"mostly on the left display", {-1000, 100, 200, 500}, 144},
      {"mostly on the primary display", {-200, 100, 1000, 500}, 120},
      {"across three displays, most on the primary one", {-10, 0, 3000, 100}, 120},
      {"across two displays, most on the right one", {1000, 0, 3840, 100}, 192},
      {"on no display, nearest the right one", {5000, 300, 5200, 400}, 192},
      {"on no display, nearest the left one", {-3000, 2000, -2900, 2100}, 144},
  };
  for (const Case& c : cases) {
    SimWindow w;
    w.rect = c.rect;
    const WindowHandle h = desktop.AddWindow(w);
    EXPECT_EQ(desktop.DisplayDpi(h), c.dpi) << c.name;
    desktop.RemoveWindow(h);
  }
  EXPECT_EQ(desktop.DisplayDpi(kNoWindow), 120) << "no window: the primary display's";
  EXPECT_EQ(desktop.DisplayDpi(0x7777), 120) << "a window that is gone: the primary display's";
  // The user changes a display's scale while the program runs.
  SimWindow w;
  w.rect = {-1200, 50, -300, 650};
  const WindowHandle h = desktop.AddWindow(w);
  desktop.SetDisplayDpi(1, 168);
  EXPECT_EQ(desktop.DisplayDpi(h), 168);
}

}  // namespace
}  // namespace zindle::sim
