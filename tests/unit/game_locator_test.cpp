// The game window locator against browsers on the simulated desktop: every outcome of a locate.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "desktop/game_locator.h"
#include "desktop/sight.h"
#include "sim/sim_browser.h"
#include "sim/sim_host.h"

namespace zindle::sim {
namespace {

struct Locator : SimHost {
  Locator() : SimHost({.zindleWindow = true}) {}
  SimGame game;
  std::vector<std::unique_ptr<SimBrowser>> browsers;
  LocatorState state;
  Point origin{-1, -1};

  // A browser with the default configuration as changed by `change`.
  SimBrowser& Add(const std::function<void(BrowserConfig&)>& change = {}) {
    BrowserConfig config;
    if (change) change(config);
    browsers.push_back(std::make_unique<SimBrowser>(desktop, clock, game, std::move(config)));
    return *browsers.back();
  }
  bool Locate() {
    const bool found = !Run(LocateGameWindow(host, state));
    if (found) origin = host.game.Origin();
    return found;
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
      // A minimised window above one with the same title that shows the game, as a second
      // browser window put away and forgotten.
      {"a minimised window passed over for one with its title",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) { c.childOrigin = kAt; });
         l.Add([&](BrowserConfig& c) {
           c.childOrigin = {100, 150};
           c.minimised = true;
         });
       },
       true, "", kAt},
      {"a minimised Google Chrome passed over for Torch",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) {
           c.title = std::string(kTorchTitle);
           c.childOrigin = kAt;
         });
         l.Add([&](BrowserConfig& c) { c.minimised = true; });
       },
       true, "", kAt},
      {"every window with a game title minimised",
       [](Locator& l) {
         for (std::string_view title : {kChromeTitle, kChromeTitle, kUndefinedTorchTitle})
           l.Add([&](BrowserConfig& c) {
             c.title = std::string(title);
             c.minimised = true;
           });
       },
       false,
       "Game minimized",
       {-1, -1}},
      {"no drawing child",
       [](Locator& l) { l.Add([&](BrowserConfig& c) { c.withChild = false; }); },
       false,
       "No child found",
       {-1, -1}},
      {"the game's tab in front of two hidden ones",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) {
           c.childOrigin = kAt;
           c.backgroundTabs = 2;
         });
       },
       true, "", kAt},
      {"the game's tab in the background",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) {
           c.childOrigin = kAt;
           c.backgroundTabs = 1;
           c.gameTabShown = false;
         });
       },
       false,
       "Game not showing",
       {-1, -1}},
      {"the browser window hidden",
       [&](Locator& l) {
         SimBrowser& b = l.Add([&](BrowserConfig& c) { c.childOrigin = kAt; });
         l.desktop.Window(b.Window()).visible = false;
       },
       false,
       "Game not showing",
       {-1, -1}},
      {"top-right corner under Zindle's own window",
       [](Locator& l) { l.Add([&](BrowserConfig& c) {
                          c.childOrigin = {1000, 10};
                        }); },
       false,
       "Corner hidden",
       {-1, -1}},
      {"bottom-left corner under another window",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) { c.childOrigin = kAt; });
         l.desktop.AddPlainWindow({0, kAt.y + 598, kAt.x + 2, kAt.y + 700});
       },
       false,
       "Corner hidden",
       {-1, -1}},
      {"a corner beyond the display",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) { c.childOrigin = {1100, 500}; });
         l.desktop.SetDisplaySize({1900, 1080});
       },
       false,
       "Game off screen",
       {-1, -1}},
      {"on a display left of the primary one",
       [&](Locator& l) {
         l.desktop.AddDisplay({-1280, 0, 0, 1024});
         l.Add([&](BrowserConfig& c) { c.childOrigin = {-1000, 300}; });
       },
       true,
       "",
       {-1000, 300}},
      {"across two displays that meet",
       [&](Locator& l) {
         l.desktop.AddDisplay({-1280, 0, 0, 1024});
         l.Add([&](BrowserConfig& c) { c.childOrigin = {-400, 300}; });
       },
       true,
       "",
       {-400, 300}},
      {"columns beyond x = 798 covered",
       [&](Locator& l) {
         l.Add([&](BrowserConfig& c) { c.childOrigin = kAt; });
         l.desktop.AddPlainWindow({kAt.x + 799, 0, 1900, 1000}, true);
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
    EXPECT_EQ(l.host.game.Located(), c.found) << c.name << ": only a found game may be clicked";
    EXPECT_EQ(l.ui.PumpCount(), 0) << c.name << ": only a resize waits";
    for (auto& b : l.browsers) EXPECT_EQ(b->Resizes(), 0) << c.name;
  }
}

// Each corner point is tested exactly where it lies: a one-pixel window on any of them hides the
// game; one-pixel windows on all the pixels around the four points do not.
TEST(GameLocatorTest, TheFourCornerPointsAreTestedExactly) {
  const Point kAt{300, 200};
  const Point kCorners[] = {{1, 1}, {798, 1}, {798, 598}, {1, 598}};
  const auto pixel = [&](Point corner, Point d) {
    return Rect{kAt.x + corner.x + d.x, kAt.y + corner.y + d.y, kAt.x + corner.x + d.x + 1,
                kAt.y + corner.y + d.y + 1};
  };
  for (Point corner : kCorners) {
    Locator l;
    l.Add([&](BrowserConfig& c) { c.childOrigin = kAt; });
    l.desktop.AddPlainWindow(pixel(corner, {0, 0}), true);
    EXPECT_FALSE(l.Locate()) << corner.x << ", " << corner.y;
    EXPECT_EQ(l.view.Text(Label::Info), "Corner hidden") << corner.x << ", " << corner.y;
  }
  Locator l;
  l.Add([&](BrowserConfig& c) { c.childOrigin = kAt; });
  for (Point corner : kCorners)
    for (Point d : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}})
      l.desktop.AddPlainWindow(pixel(corner, d), true);
  EXPECT_TRUE(l.Locate());
  EXPECT_EQ(l.origin, kAt);
}

TEST(GameLocatorTest, MinimisedGameIsLeftMinimised) {
  Locator l;
  SimBrowser& b = l.Add([&](BrowserConfig& c) { c.minimised = true; });
  l.Locate();
  l.Locate();
  EXPECT_TRUE(l.desktop.StateOf(b.Window()).minimised);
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

TEST(GameLocatorTest, ResizingNeitherActivatesTheBrowserNorChangesItsPlace) {
  Locator l;
  SimBrowser& b = l.Add([&](BrowserConfig& c) { c.childSize = {800, 560}; });
  const WindowHandle front = l.desktop.AddPlainWindow({1500, 900, 1600, 1000});
  const auto before = l.desktop.TopLevelWindows();
  ASSERT_EQ(before.front(), l.ui.WindowHandleOnDesktop()) << "Zindle is topmost";
  EXPECT_FALSE(l.Locate());
  EXPECT_EQ(b.ChildSize(), (Size{848, 600}));
  EXPECT_EQ(l.desktop.TopLevelWindows(), before);
  EXPECT_FALSE(l.desktop.Window(b.Window()).topmost);
  EXPECT_NE(l.desktop.TopLevelWindows()[1], b.Window()) << "still behind " << front;
}

// A browser that does not take the size is tried on five ticks in a row, then every ten seconds,
// with a steady status; once it has the size, it is tried on every tick again.
TEST(GameLocatorTest, BrowserThatKeepsItsSizeIsTriedFiveTimesThenEveryTenSeconds) {
  const std::function<void(BrowserConfig&)> stubborn[] = {
      [](BrowserConfig& c) { c.refusesResize = true; },
      [](BrowserConfig& c) {
        c.minimumOuter = {1000, 700};
      },
  };
  for (const auto& change : stubborn) {
    Locator l;
    SimBrowser& b = l.Add([&](BrowserConfig& c) {
      c.childSize = {800, 560};
      change(c);
    });
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(l.Locate());
    EXPECT_EQ(l.Count("Resizing browser"), 5) << "written every time, not compared";
    EXPECT_EQ(b.Resizes(), 5);
    const std::int64_t fifth = l.clock.NowMs();
    // Ticks every 100 ms for the next ten seconds: no resize, a steady status.
    while (l.clock.NowMs() < fifth + 9900) {
      EXPECT_FALSE(l.Locate());
      l.ui.RunFor(100);
    }
    l.ui.RunUntil(fifth + 9999);
    EXPECT_FALSE(l.Locate());
    EXPECT_EQ(b.Resizes(), 5) << "1 ms before ten seconds have passed";
    EXPECT_EQ(l.Count("Browser cannot be sized"), 1);
    EXPECT_EQ(l.view.Text(Label::Info), "Browser cannot be sized");
    l.ui.RunUntil(fifth + 10000);
    EXPECT_FALSE(l.Locate());
    EXPECT_EQ(b.Resizes(), 6);
    EXPECT_EQ(l.view.Text(Label::Info), "Browser cannot be sized") << "no flicker while trying";
  }
}

TEST(GameLocatorTest, ASuccessEndsTheWaitBetweenTries) {
  Locator l;
  SimBrowser& b = l.Add([&](BrowserConfig& c) {
    c.childSize = {800, 560};
    c.refusesResize = true;
  });
  for (int i = 0; i < 6; ++i) l.Locate();
  EXPECT_EQ(l.view.Text(Label::Info), "Browser cannot be sized");
  // The user makes the drawing area 848 x 600 by hand.
  SimWindow& child = l.desktop.Window(b.Child());
  child.rect.right += 48;
  child.rect.bottom += 40;
  l.desktop.Window(b.Window()).rect.right += 48;
  l.desktop.Window(b.Window()).rect.bottom += 40;
  EXPECT_TRUE(l.Locate());
  EXPECT_EQ(l.state.resizesInARow, 0);
  child.rect.right -= 2;
  EXPECT_FALSE(l.Locate());
  EXPECT_EQ(b.Resizes(), 6) << "tried at once again";
}

TEST(GameLocatorTest, ABrowserWhoseFrameChangesIsSizedOnTheNextTry) {
  Locator l;
  SimBrowser& b = l.Add([&](BrowserConfig& c) {
    c.childSize = {800, 560};
    c.frameAfterResize = FrameMargins{8, 120, 8, 8};  // a bookmarks bar that appears
  });
  EXPECT_FALSE(l.Locate());
  EXPECT_EQ(b.ChildSize(), (Size{848, 572}));
  EXPECT_FALSE(l.Locate());
  EXPECT_TRUE(l.Locate());
  EXPECT_EQ(l.Count("Resizing browser"), 2) << "written every time, not compared";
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

TEST(GameLocatorTest, TheDisplaysAreAskedAgainWhenTheAreaMovesAndOnceASecond) {
  // A display's scaling changes under a browser that keeps its place: the locator sees it at the
  // latest a second after it last asked, and at once when the drawing area moves.
  for (const bool moved : {false, true}) {
    Locator l;
    SimBrowser& b = l.Add();
    ASSERT_TRUE(l.Locate());
    EXPECT_EQ(l.host.game.dpi, 96);
    l.desktop.SetDisplayDpi(0, 120);
    if (moved) {
      SimWindow& child = l.desktop.Window(b.Child());
      child.rect = {child.rect.left + 10, child.rect.top, child.rect.right + 10, child.rect.bottom};
      EXPECT_FALSE(l.Locate()) << "moved: asked again, and sized for 125 %";
      EXPECT_EQ(b.Resizes(), 1);
      continue;
    }
    l.ui.RunFor(999);
    EXPECT_TRUE(l.Locate()) << "1 ms before a second: the facts asked before";
    EXPECT_EQ(l.host.game.dpi, 96);
    EXPECT_EQ(b.Resizes(), 0);
    l.ui.RunFor(1);
    EXPECT_FALSE(l.Locate()) << "a second after: asked again, and sized for 125 %";
    EXPECT_EQ(b.Resizes(), 1);
    EXPECT_EQ(b.ChildSize(), ScaledSize(kGameSize, 1.25));
  }
}

TEST(GameLocatorTest, ThePlaceFoundIsAskedAgainAfterEveryPassOfTheLoop) {
  // The locator asked the drawing area's place in its own pass of the loop: the look right after
  // it asks nothing again, but once the loop has had a pass (a wait, a pump) a browser that moved
  // meanwhile is seen; a question that finds it in its place holds for the rest of its pass.
  Locator l;
  SimBrowser& b = l.Add();
  ASSERT_TRUE(l.Locate());
  SimWindow& child = l.desktop.Window(b.Child());
  const Rect found = child.rect;
  child.rect = {found.left + 10, found.top, found.right + 10, found.bottom};
  EXPECT_EQ(GameStillThere(l.desktop, l.host.game), std::nullopt) << "asked in this pass";
  l.Run(l.act.HoldFor(0));
  EXPECT_EQ(GameStillThere(l.desktop, l.host.game), Hitch::GameMoved) << "after a pass";
  child.rect = found;
  l.Run(l.act.HoldFor(0));
  EXPECT_EQ(GameStillThere(l.desktop, l.host.game), std::nullopt) << "back where it was found";
  child.rect = {found.left, found.top + 5, found.right, found.bottom + 5};
  EXPECT_EQ(GameStillThere(l.desktop, l.host.game), std::nullopt)
      << "asked in this pass already, as a look asks it before its click";
  l.Run(l.act.HoldFor(0));
  EXPECT_EQ(GameStillThere(l.desktop, l.host.game), Hitch::GameMoved)
      << "asked again in the next pass, though the one before found it in its place";
}

}  // namespace
}  // namespace zindle::sim
