// The game's titles in every Chromium browser: which whole window titles are the game's, as each
// browser writes them on Windows, in which order they are tried, and a whole locate of the game in
// each browser on the simulated desktop. The titles are written out as the browsers show them,
// not taken from the code's table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/game_locator.h"
#include "desktop/game_titles.h"
#include "sim/sim_browser.h"
#include "sim/sim_host.h"

namespace zindle::sim {
namespace {

// Microsoft Edge's name in its windows' titles: a zero-width space (U+200B, UTF-8 E2 80 8B)
// between "Microsoft" and " Edge".
#define EDGE "Microsoft\xE2\x80\x8B Edge"
#define GAME "Tumble Bees HD | Free Online Word Game | Pogo"

struct TitleCase {
  const char* title;
  bool game;
};

// Whether any of the game titles takes the whole title.
bool AnyMatches(std::string_view title) {
  for (const GameTitle& t : kGameTitles)
    if (TitleMatches(t, title)) return true;
  return false;
}

TEST(GameTitlesTest, TheGamePageInEveryChromiumBrowserAndNoNearMiss) {
  const TitleCase cases[] = {
      // Google Chrome's and Torch's four.
      {GAME " - Google Chrome", true},
      {GAME " - Torch", true},
      {"undefined - Google Chrome", true},
      {"undefined - Torch", true},
      // Microsoft Edge: the profile, the count of the window's other tabs, or neither.
      {GAME " - " EDGE, true},
      {GAME " - Personal - " EDGE, true},
      {GAME " - Work - " EDGE, true},
      {GAME " - Profile 1 - " EDGE, true},
      {GAME " - [InPrivate] - " EDGE, true},
      {GAME " and 1 more page - Personal - " EDGE, true},
      {GAME " and 2 more pages - Personal - " EDGE, true},
      {GAME " and 16 more pages - Profile 2 - " EDGE, true},
      {GAME " and 3 more pages - " EDGE, true},
      {"undefined - Personal - " EDGE, true},
      {"undefined and 4 more pages - Work - " EDGE, true},
      // Brave, Opera and Vivaldi: the browser's name only.
      {GAME " - Brave", true},
      {GAME " - Opera", true},
      {GAME " - Vivaldi", true},
      {"undefined - Brave", true},
      {"undefined - Opera", true},
      {"undefined - Vivaldi", true},
      // Near misses: more or less than a whole title.
      {GAME, false},
      {"Play " GAME " - Google Chrome", false},
      {GAME " - Google Chrome - Profile 1", false},
      {GAME " - Brave - Brave", false},
      {GAME " - Brave Browser", false},
      {GAME " - Opera GX", false},
      {GAME " 2 - Vivaldi", false},
      {GAME " - Help - Vivaldi", false},
      {"Tumble Bees HD | Free Online Word Game | Pogo- Brave", false},
      {"undefined", false},
      {"undefined - Firefox", false},
      {"undefined - Mozilla Firefox", false},
      {GAME " - Mozilla Firefox", false},
      // Edge's name without its zero-width space is not how Edge writes it.
      {GAME " - Personal - Microsoft Edge", false},
      {GAME " - Microsoft Edge", false},
      {GAME " - Edge", false},
      // Edge's parts out of their form.
      {GAME " -  - " EDGE, false},
      {GAME " - Help - Personal - " EDGE, false},
      {GAME " and 1 more pages - Personal - " EDGE, false},
      {GAME " and 01 more pages - Personal - " EDGE, false},
      {GAME " and 0 more pages - Personal - " EDGE, false},
      {GAME " and  more pages - Personal - " EDGE, false},
      {GAME " and 2 more page - Personal - " EDGE, false},
      {GAME " and 1234567890 more pages - " EDGE, false},
      {GAME " and more - " EDGE, false},
      {GAME " 2 - Personal - " EDGE, false},
      {GAME " - Personal - " EDGE " - Personal", false},
      {GAME "and 2 more pages - " EDGE, false},
      {EDGE, false},
      {" - Personal - " EDGE, false},
  };
  for (const TitleCase& c : cases) EXPECT_EQ(AnyMatches(c.title), c.game) << c.title;
}

TEST(GameTitlesTest, EachTitleOfOneTabIsItsOwn) {
  // Each title as a window of one tab carries it (Edge's with the profile "Personal") is taken by
  // its own entry and by no other.
  const std::vector<std::string> written{
      GAME " - Google Chrome",
      GAME " - Torch",
      "undefined - Google Chrome",
      "undefined - Torch",
      GAME " - Personal - " EDGE,
      GAME " - Brave",
      GAME " - Opera",
      GAME " - Vivaldi",
      "undefined - Personal - " EDGE,
      "undefined - Brave",
      "undefined - Opera",
      "undefined - Vivaldi",
  };
  ASSERT_EQ(kGameTitles.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(TitleOfOneTab(kGameTitles[i]), written[i]);
    for (std::size_t j = 0; j < written.size(); ++j)
      EXPECT_EQ(TitleMatches(kGameTitles[j], written[i]), i == j) << written[i] << " by " << j;
  }
}

struct Desk : SimHost {
  Desk() : SimHost({.zindleWindow = true}) {}
  SimGame game;
  std::vector<std::unique_ptr<SimBrowser>> browsers;

  SimBrowser& Add(const std::string& title, Point childOrigin = {300, 200}) {
    BrowserConfig config;
    config.title = title;
    config.childOrigin = childOrigin;
    browsers.push_back(std::make_unique<SimBrowser>(desktop, clock, game, std::move(config)));
    return *browsers.back();
  }
};

TEST(GameTitlesTest, ChromeAndTorchFirstThenTheGamePageThenTheUndefinedPage) {
  // Each list holds the titles of browsers open together, the last one opened on top; the first
  // title of the list is the one the search must take, whatever lies above it.
  const std::vector<std::vector<std::string>> together{
      {"undefined - Google Chrome", GAME " - Personal - " EDGE, "undefined - Torch"},
      {"undefined - Torch", GAME " - Personal - " EDGE, GAME " - Brave"},
      {GAME " - Personal - " EDGE, GAME " - Brave", GAME " - Opera", GAME " - Vivaldi",
       "undefined - Personal - " EDGE},
      {GAME " - Brave", GAME " - Opera", GAME " - Vivaldi", "undefined - Brave"},
      {GAME " - Opera", GAME " - Vivaldi", "undefined - Personal - " EDGE},
      {GAME " - Vivaldi", "undefined - Work - " EDGE, "undefined - Vivaldi"},
      {"undefined - Profile 1 - " EDGE, "undefined - Brave", "undefined - Opera"},
      {"undefined - Brave", "undefined - Opera", "undefined - Vivaldi"},
      {"undefined - Opera", "undefined - Vivaldi"},
  };
  for (const auto& titles : together) {
    Desk d;
    WindowHandle wanted = kNoWindow;
    for (auto it = titles.rbegin(); it != titles.rend(); ++it) {
      const WindowHandle w = d.Add(*it).Window();
      if (it == titles.rend() - 1) wanted = w;
    }
    // The first of the list was opened last, on top; open it first instead and it lies below.
    const FoundTitle found = FindGameWindow(d.desktop);
    EXPECT_EQ(found.window, wanted) << titles.front();
    EXPECT_EQ(found.title, titles.front());
  }
  for (const auto& titles : together) {
    Desk d;
    WindowHandle wanted = kNoWindow;
    for (const std::string& t : titles) {
      const WindowHandle w = d.Add(t).Window();
      if (wanted == kNoWindow) wanted = w;
    }
    const FoundTitle found = FindGameWindow(d.desktop);
    EXPECT_EQ(found.window, wanted) << titles.front() << " (below the others)";
    EXPECT_EQ(found.title, titles.front());
  }
}

TEST(GameTitlesTest, AmongEdgeWindowsTheTopmostIsTaken) {
  Desk d;
  d.Add(GAME " - Work - " EDGE, {100, 150});
  const SimBrowser& top = d.Add(GAME " and 2 more pages - Personal - " EDGE, {400, 250});
  const FoundTitle found = FindGameWindow(d.desktop);
  EXPECT_EQ(found.window, top.Window());
  EXPECT_EQ(found.title, GAME " and 2 more pages - Personal - " EDGE);
}

TEST(GameTitlesTest, NoTitleNoWindow) {
  Desk d;
  d.Add(GAME " - Personal - Microsoft Edge");
  d.Add("Play " GAME " - Brave");
  EXPECT_EQ(FindGameWindow(d.desktop).window, kNoWindow);
  EXPECT_EQ(FindGameWindow(d.desktop).title, "");
}

TEST(GameTitlesTest, EachBrowserIsLocatedWithTheSameDrawingChildRules) {
  const char* titles[] = {GAME " - Personal - " EDGE,
                          GAME " and 5 more pages - Work - " EDGE,
                          GAME " - Brave",
                          GAME " - Opera",
                          GAME " - Vivaldi",
                          "undefined - Personal - " EDGE,
                          "undefined - Vivaldi"};
  for (const char* title : titles) {
    {
      Desk d;
      const SimBrowser& b = d.Add(title, {200, 180});
      LocatorState state;
      EXPECT_FALSE(d.Run(LocateGameWindow(d.host, state))) << title;
      EXPECT_EQ(d.host.game.top, b.Window()) << title;
      EXPECT_EQ(d.host.game.title, title);
      EXPECT_EQ(d.host.game.Origin(), (Point{200, 180})) << title;
    }
    {
      // Without a drawing child, or with the game's tab in the background, as in Google Chrome.
      Desk d;
      BrowserConfig config;
      config.title = title;
      config.withChild = false;
      SimBrowser b(d.desktop, d.clock, d.game, config);
      LocatorState state;
      EXPECT_EQ(d.Run(LocateGameWindow(d.host, state)), Hitch::NoChild) << title;
    }
    {
      Desk d;
      BrowserConfig config;
      config.title = title;
      config.backgroundTabs = 1;
      config.gameTabShown = false;
      SimBrowser b(d.desktop, d.clock, d.game, config);
      LocatorState state;
      EXPECT_EQ(d.Run(LocateGameWindow(d.host, state)), Hitch::GameNotShowing) << title;
    }
  }
}

}  // namespace
}  // namespace zindle::sim
