// The game window locator against browsers on the simulated desktop: every outcome of a locate.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "desktop/game_locator.h"
#include "sim/sim_browser.h"
#include "tests/unit/sim_host_fixture.h"

namespace zindle::sim {
namespace {

struct Locator : SimHost {
  SimGame game;
  std::vector<std::unique_ptr<SimBrowser>> browsers;
  Point origin{-1, -1};

  // A browser with the default configuration as changed by `change`.
  SimBrowser& Add(const std::function<void(BrowserConfig&)>& change = {}) {
    BrowserConfig config;
    if (change) change(config);
    browsers.push_back(std::make_unique<SimBrowser>(desktop, clock, game, std::move(config)));
    return *browsers.back();
  }
  bool Locate() { return LocateGameWindow(host, origin); }
  WindowHandle AddPlainWindow(Rect rect, bool topmost = false) {
    SimWindow w;
    w.title = "Notepad";
    w.rect = rect;
    w.topmost = topmost;
    return desktop.AddWindow(w);
  }
};

TEST(GameLocatorTest, OutcomesAndTheirStatusTexts) {
  struct Case {
    const char* name;
    std::function<void(Locator&)> arrange;
    bool found;
    const char* status;  // "" : the label is left alone
    Point origin;        // where the game was found (or the origin already set)
  };
  const Point kAt{300, 200};
  const Case cases[] = {
      {"nothing open", [](Locator&) {}, false, "Game not found", {-1, -1}},
      {"title with more text",
       [](Locator& l) {
         l.Add([&](BrowserConfig& c) { c.title = std::string(kChromeTitle) + " - Profile 1"; });
       },
       false,
       "Game not found",
       {-1, -1}},
      {"title with less text",
       [](Locator& l) {
         l.Add(
             [&](BrowserConfig& c) { c.title = "Tumble Bees HD | Free Online Word Game | Pogo"; });
       },
       false,
       "Game not found",
       {-1, -1}},
      {"undefined page in Torch",
       [](Locator& l) {
         l.Add([&](BrowserConfig& c) { c.title = std::string(kUndefinedTorchTitle); });
       },
       true, "", kAt},
      {"Google Chrome before Torch",
       [](Locator& l) {
         l.Add([&](BrowserConfig& c) {
           c.title = std::string(kTorchTitle);
           c.childOrigin = {100, 150};
         });
         l.Add([&](BrowserConfig& c) {
           c.title = std::string(kChromeTitle);
           c.childOrigin = {400, 250};
         });
       },
       true,
       "",
       {400, 250}},
      {"Torch game page before an undefined page in Google Chrome",
       [](Locator& l) {
         l.Add([&](BrowserConfig& c) {
           c.title = std::string(kUndefinedChromeTitle);
           c.childOrigin = {400, 250};
         });
         l.Add([&](BrowserConfig& c) {
           c.title = std::string(kTorchTitle);
           c.childOrigin = {100, 150};
         });
       },
       true,
       "",
       {100, 150}},
      {"undefined Google Chrome before undefined Torch",
       [](Locator& l) {
         l.Add([&](BrowserConfig& c) {
           c.title = std::string(kUndefinedTorchTitle);
           c.childOrigin = {400, 250};
         });
         l.Add([&](BrowserConfig& c) {
           c.title = std::string(kUndefinedChromeTitle);
           c.childOrigin = {100, 150};
         });
       },
       true,
       "",
       {100, 150}},
      {"minimised",
       [](Locator& l) { l.Add([&](BrowserConfig& c) { c.minimised = true; }); },
       false,
       "Game minimized",
       {-1, -1}},
      {"no drawing child",
       [](Locator& l) { l.Add([&](BrowserConfig& c) { c.withChild = false; }); },
       false,
       "No child found",
       {-1, -1}},
      {"top-right corner under Zindle's own window",
       [](Locator& l) { l.Add([&](BrowserConfig& c) {
                          c.childOrigin = {1000, 10};
                        }); },
       false,
       "Corner hidden",
       {1000, 10}},
      {"bottom-left corner under another window",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) { c.childOrigin = kAt; });
         l.AddPlainWindow({0, kAt.y + 598, kAt.x + 2, kAt.y + 700});
       },
       false, "Corner hidden", kAt},
      {"columns beyond x = 798 covered",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) { c.childOrigin = kAt; });
         l.AddPlainWindow({kAt.x + 799, 0, 1900, 1000}, true);
       },
       true, "", kAt},
      {"pointer resting on a corner",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) { c.childOrigin = kAt; });
         l.desktop.SetCursorPos({kAt.x + 798, kAt.y + 598});
       },
       true, "", kAt},
  };
  for (const Case& c : cases) {
    Locator l;
    l.view.SetText(Label::Info, "before");
    c.arrange(l);
    EXPECT_EQ(l.Locate(), c.found) << c.name;
    EXPECT_EQ(l.view.Text(Label::Info), *c.status ? c.status : "before") << c.name;
    EXPECT_EQ(l.origin, c.origin) << c.name;
    EXPECT_EQ(l.ui.PumpCount(), 0) << c.name << ": only a resize waits";
    for (auto& b : l.browsers) EXPECT_EQ(b->Resizes(), 0) << c.name;
  }
}

TEST(GameLocatorTest, MinimisedGameIsLeftMinimised) {
  Locator l;
  SimBrowser& b = l.Add([&](BrowserConfig& c) { c.minimised = true; });
  l.Locate();
  l.Locate();
  EXPECT_TRUE(l.desktop.IsMinimised(b.Window()));
  EXPECT_EQ(l.Count("Game minimized"), 1);
}

TEST(GameLocatorTest, FailureTextsAreWrittenOnlyWhenTheLabelDiffers) {
  Locator l;
  for (int i = 0; i < 3; ++i) l.Locate();
  EXPECT_EQ(l.Count("Game not found"), 1);
  l.view.SetText(Label::Info, "Paused");
  l.Locate();
  EXPECT_EQ(l.Count("Game not found"), 2);
}

TEST(GameLocatorTest, WrongSizeResizesTheBrowserByTheDifferenceKeepingItsPlace) {
  struct Case {
    Size child;
    std::int32_t widthChange, heightChange;
  };
  for (const Case c :
       {Case{{849, 600}, -1, 0}, Case{{800, 560}, 48, 40}, Case{{1200, 300}, -352, 300}}) {
    Locator l;
    SimBrowser& b = l.Add([&](BrowserConfig& config) {
      config.childOrigin = {300, 200};
      config.childSize = c.child;
    });
    const Rect before = l.desktop.WindowRect(b.Window());
    EXPECT_FALSE(l.Locate());
    const Rect after = l.desktop.WindowRect(b.Window());
    EXPECT_EQ(after.Width() - before.Width(), c.widthChange);
    EXPECT_EQ(after.Height() - before.Height(), c.heightChange);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(b.ChildSize(), (Size{848, 600}));
    EXPECT_EQ(l.view.Text(Label::Info), "Resizing browser");
    EXPECT_EQ(l.origin, (Point{-1, -1})) << "the origin is set on the next tick";
    EXPECT_GE(l.clock.NowMs(), 1000);
    EXPECT_LT(l.clock.NowMs(), 1002);
    // The next locate finds it right.
    EXPECT_TRUE(l.Locate());
    EXPECT_EQ(l.origin, (Point{300, 200}));
  }
}

TEST(GameLocatorTest, BrowserThatKeepsItsSizeIsResizedOnEveryTick) {
  const std::function<void(BrowserConfig&)> stubborn[] = {
      [](BrowserConfig& c) { c.refusesResize = true; },
      [](BrowserConfig& c) {
        c.minimumOuter = {1000, 700};
      },
      [](BrowserConfig& c) {
        c.frameAfterResize = FrameMargins{8, 120, 8, 8};
      },
  };
  for (const auto& change : stubborn) {
    Locator l;
    l.Add([&](BrowserConfig& c) {
      c.childSize = {800, 560};
      change(c);
    });
    EXPECT_FALSE(l.Locate());
    EXPECT_FALSE(l.Locate());
    EXPECT_EQ(l.Count("Resizing browser"), 2) << "written every time, not compared";
  }
}

TEST(GameLocatorTest, PauseDuringTheFirstWaitStillResizesAndEndsAtOnce) {
  Locator l;
  SimBrowser& b = l.Add([&](BrowserConfig& c) { c.childSize = {849, 600}; });
  l.ui.At(200, [&] { l.Pause(); });
  EXPECT_FALSE(l.Locate());
  EXPECT_EQ(b.Resizes(), 1);
  EXPECT_EQ(b.ChildSize(), (Size{848, 600}));
  EXPECT_EQ(l.clock.NowMs(), 200);
}

}  // namespace
}  // namespace zindle::sim
