// Looks that recognise nothing, in virtual time: after 30 s of a screen that matches nothing, of a
// zoomed game or of a scrolled page, the picture of the game's area beside the program, the
// closest screen or the cells' nearest letters in the record, the likely cause named, at most one
// picture in 10 minutes and three kept. Also the session's summary at a pause and at exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/bitmap_file.h"
#include "common/scale.h"
#include "desktop/capture.h"
#include "desktop/game_design.h"
#include "play/unrecognised.h"
#include "sim/game/honeycomb_painter.h"
#include "sim/game_session.h"
#include "tests/support/log_lines.h"

namespace zindle::sim {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first time lblInfo showed `text`, or -1.
std::int64_t FirstShown(const SimUi& ui, const std::string& text) {
  for (const auto& r : ui.Log())
    if (r.kind == SimUi::Kind::Label && r.what == "lblInfo" && r.text == text) return r.ms;
  return -1;
}

SessionConfig StillBoard(BrowserConfig browser = {}) {
  return {.script = {Step::Round(RoundKind::Normal, 1000)}, .browser = browser};
}

struct Case {
  const char* name;
  SessionConfig config;
  std::string status;            // told once the looks have lasted 30 s
  std::string plain;             // told before
  std::vector<std::string> log;  // lines the record holds, as patterns
};

// Each way the game can look unrecognised: the status waits 30 s of such looks, then names it;
// the picture is the game's area as the copy showed it.
TEST(UnrecognisedTest, ThirtySecondsOfLooksThatRecogniseNothingAreToldWithAPicture) {
  BrowserConfig scrolled;
  scrolled.scroll = {-40, -60};
  BrowserConfig nudged;  // the honeycomb's mark still shows, its letters do not read
  nudged.scroll = {5, 3};
  const std::vector<Case> cases{
      {"unknown screen",
       {.script = {GameScreen::Loading}},
       "Not recognised: picture saved",
       "No honeycomb",
       {R"(Not recognised for 30 s: no screen, pop-up or board; picture saved as .*Zindle\.unseen\.bmp)",
        R"(Closest: (the board|"[^"]+" \(screen check \d+ of 17\)): at \d+,\d+ (seen \d+,\d+,\d+|not seen), wanted .*)"}},
      {"scrolled",
       StillBoard(scrolled),
       "Game scrolled",
       "No honeycomb",
       {R"(The game is scrolled: its board shows -40,-60 px from its place; .*)"}},
      {"scrolled a little",
       StillBoard(nudged),
       "Game scrolled",
       "Wait",
       {R"(Not recognised for 30 s: the board shows, but only [01] of 56 cells are read; picture saved as .*)",
        R"(Cells not read \(nearest letter, points short of a match out of 360\): 1 [A-Z*] \d+ short, .*)",
        R"(The game is scrolled: its board shows 5,3 px from its place; .*)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSession s(c.config);
    ASSERT_TRUE(s.BootAndStart());
    ASSERT_TRUE(s.RunUntil([&] { return FirstShown(s.sim.ui, c.plain) >= 0; }, 20'000, 10));
    const std::int64_t began = FirstShown(s.sim.ui, c.plain);
    ASSERT_TRUE(s.RunUntil([&] { return FirstShown(s.sim.ui, c.status) >= 0; }, 40'000, 10))
        << Joined(LogLines(s.sim.Folder()));
    const std::int64_t told = FirstShown(s.sim.ui, c.status);
    EXPECT_GE(told - began, 30'000);
    EXPECT_LT(told - began, 30'500);
    // The picture is the game's area as the copy of that tick showed it.
    Frame area;
    const Point o = s.Browser()->GameOrigin();
    ASSERT_TRUE(CaptureScreen(s.sim.desktop, {o.x, o.y, o.x + 848, o.y + 600}, area));
    EXPECT_EQ(FileBytes(s.sim.Folder() + "Zindle.unseen.bmp"), EncodeBitmap(area));
    const std::vector<std::string> lines = LogLines(s.sim.Folder());
    for (const std::string& re : c.log)
      EXPECT_EQ(Matching(lines, re).size(), 1u) << re << "\n" << Joined(lines);
    // The status stays while nothing is recognised.
    s.sim.RunFor(5000);
    EXPECT_EQ(s.sim.main.View().Text(Label::Info), c.status);
  }
}

// A look in which a cell of the board could not be seen (a window over it) is not one that
// recognises nothing: it ends the run, and the next one waits its whole 30 s.
TEST(UnrecognisedTest, ALookWithACellUnseenEndsTheRun) {
  BrowserConfig nudged;  // the board's letters do not read: "Wait"
  nudged.scroll = {5, 3};
  GameSession s(StillBoard(nudged));
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.RunUntil([&] { return FirstShown(s.sim.ui, "Wait") >= 0; }, 20'000, 10));
  s.sim.RunFor(20'000);
  // A second over a letter area, away from every mark the screens are told by.
  const Point o = s.Browser()->GameOrigin();
  const Point cell = LetterAreaOf(28);
  const WindowHandle cover = s.sim.desktop.AddPlainWindow(
      {o.x + cell.x + 2, o.y + cell.y + 2, o.x + cell.x + 12, o.y + cell.y + 12});
  s.sim.RunFor(1000);
  s.sim.desktop.RemoveWindow(cover);
  const std::int64_t uncovered = s.sim.NowMs();
  ASSERT_TRUE(s.RunUntil([&] { return FirstShown(s.sim.ui, "Game scrolled") >= 0; }, 40'000, 10));
  EXPECT_GE(FirstShown(s.sim.ui, "Game scrolled") - uncovered, 29'900);
}

// A page the user zoomed: within seconds the scale finder sees the game drawn at the scale the
// zoom gives on that display, and play goes on there, its words entered and taken, where the game
// plays at that scale (80 % and 90 % where the letters read); where it does not (too small, or
// too large), the status and the record name the zoom that plays on that display, and nothing is
// clicked. A page at 100 % on a scaled display is sized and played at the display's scale at once.
TEST(UnrecognisedTest, AZoomedPagePlaysWithinSecondsOrTheZoomThatPlaysIsNamed) {
  struct Case {
    int dpi;
    int zoom;
    const char* scale;    // the game's scale, as the record names it
    const char* advised;  // the zoom advised, for a scale that does not play; "" where it plays
  };
  for (const Case& c :
       {Case{96, 110, "110 %", ""}, Case{96, 125, "125 %", ""}, Case{96, 150, "150 %", ""},
        Case{96, 175, "175 %", ""}, Case{96, 200, "200 %", ""}, Case{96, 90, "90 %", ""},
        Case{96, 80, "80 %", ""}, Case{120, 80, "100 %", ""}, Case{120, 110, "137.5 %", ""},
        Case{144, 200, "300 %", ""}, Case{144, 100, "150 %", ""}, Case{96, 50, "50 %", "100 %"},
        Case{192, 175, "350 %", "50 %"}}) {
    SCOPED_TRACE(testing::Message() << c.dpi << " DPI, zoom " << c.zoom);
    BrowserConfig b;
    b.zoomPercent = c.zoom;
    b.drawing = Drawing::Smoothed;
    // A display with room for the game drawn at three times its size.
    GameSession s({.script = {Step::Round(RoundKind::Normal, 1000)},
                   .browser = b,
                   .display = {3840, 2160},
                   .dpi = c.dpi});
    ASSERT_TRUE(s.BootAndStart());
    s.sim.RunFor(30'000);
    const std::vector<std::string> lines = LogLines(s.sim.Folder());
    const std::string drawn = std::string(" \\(the display at [0-9.]+ %, the browser's zoom at ") +
                              std::to_string(c.zoom) + " %\\)";
    if (c.advised[0] == '\0') {
      const bool direct = c.zoom == 100;
      EXPECT_EQ(Matching(lines, std::string("The game shows at ") + c.scale + drawn +
                                    ": play goes on at that scale")
                    .size(),
                direct ? 0u : 1u)
          << Joined(lines);
      if (std::string(c.scale) != "100 %")
        EXPECT_FALSE(Matching(lines, std::string("Game found at .*, drawn at ") + c.scale + drawn +
                                         ", in .*")
                         .empty())
            << Joined(lines);
      EXPECT_GE(s.game.Words().size(), 2u) << "words entered and taken";
      EXPECT_TRUE(Matching(lines, "Not recognised.*").empty());
    } else {
      EXPECT_EQ(s.sim.main.View().Text(Label::Info), std::string("Set zoom to ") + c.advised);
      EXPECT_EQ(
          Matching(lines, std::string("The game shows at ") + c.scale + drawn +
                              ", too (small|large) to play: set the browser zoom to " + c.advised)
              .size(),
          1u)
          << Joined(lines);
      EXPECT_EQ(s.sim.desktop.ClickCount(), 0);
    }
  }
  GameSession s(StillBoard());
  ASSERT_TRUE(s.BootAndStart());
  s.sim.RunFor(40'000);
  EXPECT_TRUE(Matching(LogLines(s.sim.Folder()), "Not recognised.*").empty());
  EXPECT_TRUE(Matching(LogLines(s.sim.Folder()), "The game shows at.*").empty());
  EXPECT_FALSE(std::filesystem::exists(s.sim.Folder() + "Zindle.unseen.bmp"));
}

// The scale changes under play, in the middle of a word's clicks: the user zooms the page, or the
// display's scaling changes. Every click lands while the game is drawn at the scale of the look it
// was made from: from the change on, nothing is clicked until a look finds the new scale, and play
// goes on at it within seconds.
TEST(UnrecognisedTest, AScaleThatChangesUnderPlayIsFoundAndNothingIsClickedAtTheOldOne) {
  struct Case {
    const char* what;
    std::function<void(GameSession&)> change;
    double scale;  // the game's scale after it
  };
  const Case cases[] = {
      {"the page zoomed to 150 %", [](GameSession& s) { s.Browser()->SetZoom(150); }, 1.5},
      {"the page zoomed to 90 %", [](GameSession& s) { s.Browser()->SetZoom(90); }, 0.9},
      {"the display at 125 %", [](GameSession& s) { s.sim.desktop.SetDisplayDpi(0, 120); }, 1.25},
      {"the display at 200 %", [](GameSession& s) { s.sim.desktop.SetDisplayDpi(0, 192); }, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrowserConfig b;
    b.drawing = Drawing::Smoothed;
    GameSession s({.script = {Step::Round(RoundKind::Normal, 1000)},
                   .options = {{Option::Speed, 50}},
                   .browser = b,
                   .display = {3840, 2160}});
    // Each click is checked against the scale the game shows at that moment; the change comes
    // right after the second click of the first word.
    std::int64_t clicksAtAnotherScale = 0;
    std::int64_t clicksAfter = 0;
    std::int64_t clicks = 0;
    std::optional<std::int64_t> changedAt;
    std::optional<std::int64_t> foundAt;
    s.sim.desktop.SetClickObserver([&](const SimDesktop::Click&) {
      const GameWindow& game = s.sim.main.Game();
      if (game.Located() && game.scale != s.Browser()->Scale()) ++clicksAtAnotherScale;
      if (changedAt) ++clicksAfter;
      if (changedAt && !foundAt && game.scale == c.scale) foundAt = s.sim.NowMs();
      if (++clicks == 2) {
        c.change(s);
        changedAt = s.sim.NowMs();
      }
    });
    ASSERT_TRUE(s.BootAndStart());
    ASSERT_TRUE(s.RunUntil([&] { return changedAt.has_value(); }, 120'000));
    const std::size_t wordsBefore = s.game.Words().size();
    ASSERT_TRUE(s.RunUntil([&] { return foundAt.has_value(); }, 30'000)) << "the new scale found";
    EXPECT_LT(*foundAt - *changedAt, 5000) << "found within seconds";
    ASSERT_TRUE(s.RunUntil([&] { return s.game.Words().size() >= wordsBefore + 2; }, 120'000, 100))
        << "play goes on at the new scale";
    EXPECT_EQ(clicksAtAnotherScale, 0);
    EXPECT_GT(clicksAfter, 0);
  }
}

// The zoom set back to 100 % while play goes on at 80 %: the game, drawn larger than the area
// sized for 80 %, is cut short there, and a screen whose marks lie beyond the cut (the score
// page's button) shows at no scale. The finder, seeing nothing in an area sized below the
// display's own scale, sizes it for 100 % again, where the game shows whole, and play goes on.
TEST(UnrecognisedTest, AZoomBackToOneHundredFromBelowItPlaysOnAtTheScorePage) {
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(testing::Message() << dpi << " DPI");
    BrowserConfig b;
    b.zoomPercent = 80;
    GameSession s({.script = {Step::Round(RoundKind::Normal, 3), GameScreen::OkayPopup1,
                              GameScreen::PlayAgain, Step::Round(RoundKind::Normal, 1000)},
                   .browser = b,
                   .display = {3840, 2160},
                   .dpi = dpi});
    ASSERT_TRUE(s.BootAndStart());
    ASSERT_TRUE(s.RunUntil([&] { return s.game.Current() == GameScreen::PlayAgain; }, 120'000, 10));
    ASSERT_EQ(s.Browser()->ChildSize(), ScaledSize(kGameSize, ScaleOf(dpi, 80)));
    s.Browser()->SetZoom(100);
    EXPECT_TRUE(s.RunUntil([&] { return s.game.Current() == GameScreen::Board; }, 20'000, 10));
    EXPECT_EQ(s.Browser()->ChildSize(), ScaledSize(kGameSize, ScaleOf(dpi, 100)));
    const std::size_t words = s.game.Words().size();
    s.sim.RunFor(10'000);
    EXPECT_GT(s.game.Words().size(), words) << "words entered in the next round";
  }
}

// A page zoomed up from the scale the game's area is sized for draws the game larger than the
// area, and a screen whose marks lie beyond the cut shows at no scale: the area is tried once at
// the largest size that fits on the display, the screen is found there at its zoom, and play goes
// on from it. A page that shows nothing at any size (one still loading) is sized back to where it
// was, and tried no more while it shows nothing.
TEST(UnrecognisedTest, AZoomUpFromTheAreasScaleIsFoundOnAScreenBeyondTheCut) {
  struct Case {
    int dpi;
    int zoom;
    GameScreen screen;
  };
  for (const Case& c : {Case{96, 125, GameScreen::Title}, Case{96, 150, GameScreen::PlayAgain},
                        Case{120, 125, GameScreen::StartGame}, Case{96, 110, GameScreen::Title}}) {
    SCOPED_TRACE(testing::Message() << c.dpi << " DPI, zoom " << c.zoom);
    BrowserConfig b;
    b.zoomPercent = c.zoom;
    GameSession s({.script = {c.screen, Step::Round(RoundKind::Normal, 1000)},
                   .browser = b,
                   .display = {3840, 2160},
                   .dpi = c.dpi});
    ASSERT_TRUE(s.BootAndStart());
    EXPECT_TRUE(s.RunUntil([&] { return s.game.Current() == GameScreen::Board; }, 20'000, 10))
        << Joined(LogLines(s.sim.Folder()));
    EXPECT_EQ(s.Browser()->ChildSize(), ScaledSize(kGameSize, ScaleOf(c.dpi, c.zoom)));
    s.sim.RunFor(10'000);
    EXPECT_GE(s.game.Words().size(), 1u) << "words entered on the board";
  }
  // A page that stays blank after a round played at the zoom found: the area is tried larger
  // once (the display has room for the game at 400 %, beyond the scales it plays at), and then
  // sized back for that zoom and kept there, also when copies fail and the machine sleeps while
  // it is larger (the looks' run is broken, not ended: nothing was recognised).
  BrowserConfig b;
  b.zoomPercent = 125;
  GameSession s({.script = {Step::Round(RoundKind::Normal, 3), GameScreen::Loading},
                 .browser = b,
                 .display = {4096, 2800}});
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.RunUntil([&] { return s.game.Current() == GameScreen::Loading; }, 120'000, 10));
  ASSERT_EQ(s.Browser()->Resizes(), 1) << "sized for the zoom found";
  ASSERT_TRUE(s.RunUntil([&] { return s.Browser()->Resizes() == 2; }, 10'000, 10));
  EXPECT_EQ(s.Browser()->ChildSize(), ScaledSize(kGameSize, kMostScale));
  s.sim.desktop.FailCaptures(3);
  s.sim.RunFor(1000);
  s.sim.clock.JumpTickCount(2'000'000'000);
  s.sim.RunFor(60'000);
  EXPECT_EQ(s.Browser()->ChildSize(), ScaledSize(kGameSize, 1.25));
  EXPECT_EQ(s.Browser()->Resizes(), 3) << "one larger, one back";
}

// Runs of such looks: the first is told with a picture; one that begins within 10 minutes of the
// last picture is told without one; the three latest pictures are kept, newest first. A look
// that recognises the board ends a run.
TEST(UnrecognisedTest, OnePictureInTenMinutesAndThreeKept) {
  GameSession s(StillBoard());
  ASSERT_TRUE(s.BootAndStart());
  SimBrowser& browser = *s.Browser();
  const std::string folder = s.sim.Folder();
  auto run = [&](Point scroll) {  // 40 s of a page scrolled far, then 5 s of the board
    browser.SetScroll(scroll);
    s.sim.RunFor(40'000);
    browser.SetScroll({0, 0});
    s.sim.RunFor(5000);
  };
  auto pictures = [&] {
    std::vector<std::vector<std::uint8_t>> files;
    for (const char* name :
         {"Zindle.unseen.bmp", "Zindle.unseen.1.bmp", "Zindle.unseen.2.bmp", "Zindle.unseen.3.bmp"})
      files.push_back(FileBytes(folder + name));
    return files;
  };
  s.sim.RunFor(5000);
  run({-500, 0});
  const auto first = pictures();
  ASSERT_FALSE(first[0].empty());
  EXPECT_TRUE(first[1].empty());
  run({-600, 0});  // 45 s later: told, no picture
  EXPECT_EQ(pictures(), first);
  std::vector<std::string> lines = LogLines(folder);
  EXPECT_EQ(Matching(lines, "Not recognised for 30 s: .*; picture saved as .*").size(), 1u);
  EXPECT_EQ(
      Matching(lines,
               "Not recognised for 30 s: .*; no picture: one was saved in the last 10 minutes")
          .size(),
      1u);
  EXPECT_EQ(s.sim.main.View().Text(Label::Info).empty(), false);
  // Past 10 minutes from the first picture: the next run saves one, the first moves down.
  s.sim.RunFor(600'000 - 90'000);
  run({-700, 0});
  const auto second = pictures();
  EXPECT_EQ(second[1], first[0]);
  EXPECT_NE(second[0], first[0]);
  s.sim.RunFor(600'000);
  run({-500, -100});
  s.sim.RunFor(600'000);
  run({-400, -100});
  const auto fourth = pictures();
  EXPECT_EQ(fourth[2], second[0]);
  EXPECT_TRUE(fourth[3].empty());
  EXPECT_EQ(Matching(LogLines(folder), "Not recognised for 30 s: .*; picture saved as .*").size(),
            4u);
}

// The record's summary of the session at a pause and at exit: its counts agree with the record's
// own lines, the time played is the run clock's (a jump of the tick count adds nothing), and
// time spent on looks that recognised nothing is counted apart.
TEST(UnrecognisedTest, SummaryAtPauseAndExit) {
  GameSession s({.script = {Step::Round(RoundKind::Normal, 4), GameScreen::Loading},
                 .options = {{Option::ThinkTime, 1}}});
  ASSERT_TRUE(s.BootAndStart());
  s.sim.RunFor(60'000);
  s.sim.clock.JumpTickCount(2'000'000'000);  // a machine that slept: play time does not jump
  s.sim.RunFor(60'000);
  ASSERT_TRUE(s.sim.Choose(Command::Start));  // pause
  ASSERT_TRUE(s.sim.Choose(Command::Quit));
  const std::vector<std::string> lines = LogLines(s.sim.Folder());
  const std::regex summary(
      R"(Session: played (\d+:\d\d), words entered (\d+), taken (\d+), refused (\d+), unanswered (\d+), round ended (\d+), cut short by a pop-up (\d+)(, awaiting an answer 1)?, average length (\d+\.\d|none), buzz words (\d+), screens answered (\d+), rests (\d+); held up: (.*))");
  std::vector<std::smatch> found;
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch m;
    if (std::regex_match(lines[i], m, summary)) {
      found.push_back(m);
      at.push_back(i);
    }
  }
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(lines[at[0] - 1], "Pause");
  EXPECT_EQ(lines[at[1] + 1], "Quit");
  const std::smatch& m = found[1];
  EXPECT_EQ(m[1].str(), "2:00") << Joined(lines);
  EXPECT_EQ(std::stoi(m[2].str()), static_cast<int>(Matching(lines, "Word entered: .*").size()));
  EXPECT_EQ(std::stoi(m[3].str()), static_cast<int>(Matching(lines, "Word taken: .*").size()));
  EXPECT_GE(std::stoi(m[3].str()), 3);  // the last may go with the round
  // Every word entered is counted once: by its answer, or as still awaiting one.
  EXPECT_EQ(std::stoi(m[2].str()), std::stoi(m[3].str()) + std::stoi(m[4].str()) +
                                       std::stoi(m[5].str()) + std::stoi(m[6].str()) +
                                       std::stoi(m[7].str()) + (m[8].matched ? 1 : 0));
  EXPECT_NE(m[9].str(), "none");
  EXPECT_TRUE(std::regex_search(m[13].str(), std::regex(R"(nothing recognised [01]:\d\d)")))
      << m[13].str();
  EXPECT_EQ(found[0].str(0), found[1].str(0));  // nothing happened between pause and quit
}

}  // namespace
}  // namespace zindle::sim
