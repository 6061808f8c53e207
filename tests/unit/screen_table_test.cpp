// The ScreenTable against the simulated game's own drawings of its screens: each screen is
// recognised as its check, in table order, with the gate in front of the lobby.
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/capture.h"
#include "play/screen_table.h"
#include "sim/sim_browser.h"
#include "sim/sim_host.h"
#include "tests/unit/fixtures.h"

namespace zindle::sim {
namespace {

constexpr Point kOrigin{500, 300};

// The screen as captured with the game showing `screen` at kOrigin; `overpaint` then draws on the
// game area.
Frame Captured(GameScreen screen, Scheme scheme = Scheme::Standard,
               void (*overpaint)(Frame&) = nullptr) {
  SimClock clock;
  SimDesktop desktop(clock);
  SimGame game({screen}, scheme);
  BrowserConfig config;
  config.childOrigin = kOrigin;
  SimBrowser browser(desktop, clock, game, config);
  Frame pic;
  CaptureScreen(desktop, {kOrigin.x, kOrigin.y, kOrigin.x + 848, kOrigin.y + 600}, pic);
  if (overpaint) {
    // The same pixels in game coordinates, painted over, and back.
    Frame area(kGameAreaWidth, kGameAreaHeight);
    for (int y = 0; y < area.Height(); ++y) std::copy_n(pic.Row(y), area.Width(), area.Row(y));
    overpaint(area);
    for (int y = 0; y < area.Height(); ++y) std::copy_n(area.Row(y), area.Width(), pic.Row(y));
  }
  return pic;
}

TEST(ScreenTableTest, EachScreenIsRecognisedAsItsCheckInBothColourSchemes) {
  for (Scheme scheme : {Scheme::Standard, Scheme::Light}) {
    for (std::size_t i = 0; i < kScreenOfCheck.size(); ++i) {
      const GameScreen screen = kScreenOfCheck[i];
      EXPECT_EQ(MatchScreen(Captured(screen, scheme), kOrigin), static_cast<int>(i))
          << LayoutOf(screen).name;
    }
  }
  for (GameScreen screen : {GameScreen::Board, GameScreen::Loading})
    EXPECT_EQ(MatchScreen(Captured(screen), kOrigin), -1) << LayoutOf(screen).name;
}

TEST(ScreenTableTest, ButtonsAreWhereTheGameDrawsThem) {
  for (std::size_t i = 0; i < kScreenOfCheck.size(); ++i) {
    const ClickRect& c = kScreenTable[i].click;
    const Rect button = LayoutOf(kScreenOfCheck[i]).button;
    EXPECT_EQ((Rect{c.left, c.top, c.left + c.width, c.top + c.height}), button)
        << kScreenTable[i].status << " (check " << i + 1 << ")";
  }
}

TEST(ScreenTableTest, BoardAndFiveLetterProbes) {
  const Frame board = Captured(GameScreen::Board);
  EXPECT_TRUE(ProbeMatches(board, kOrigin, kHoneycombProbe));
  EXPECT_FALSE(ProbeMatches(board, kOrigin, kFiveLetterProbe));
  EXPECT_FALSE(ProbeMatches(Captured(GameScreen::Loading), kOrigin, kHoneycombProbe));
  EXPECT_FALSE(ProbeMatches(Captured(GameScreen::StartGame), kOrigin, kHoneycombProbe));
}

TEST(ScreenTableTest, FirstMatchInTableOrderWins) {
  struct Case {
    const char* name;
    GameScreen screen;
    void (*overpaint)(Frame&);
    int check;  // -1: none
  };
  const Case cases[] = {
      {"Continue Game over an Okay pop-up", GameScreen::OkayPopup1,
       [](Frame& f) { PaintScreenMarks(f, GameScreen::ContinueGame, Scheme::Standard); }, 0},
      {"two lobby pop-ups", GameScreen::LobbyPopup4,
       [](Frame& f) { PaintScreenMarks(f, GameScreen::LobbyPopup2, Scheme::Standard); }, 14},
      // Probe 1 of "Continue Game" matches but not its probe 2: the next check is tried.
      {"a stray blue over an Okay pop-up", GameScreen::OkayPopup1,
       [](Frame& f) {
         f.FillRect({398, 126, 403, 131}, Rgb(47, 146, 216));
       },
       1},
      {"a stray blue alone", GameScreen::Loading,
       [](Frame& f) {
         f.FillRect({398, 126, 403, 131}, Rgb(47, 146, 216));
       },
       -1},
      // Without the lobby's frame the gate fails and checks 12 to 17 are skipped.
      {"lobby without its frame", GameScreen::StartGame,
       [](Frame& f) {
         f.FillRect({30, 60, 50, 80}, Rgb(20, 60, 70));
       },
       -1},
      {"lobby pop-up without its frame", GameScreen::LobbyPopup1,
       [](Frame& f) {
         f.FillRect({30, 60, 50, 80}, Rgb(20, 60, 70));
       },
       -1},
      // The gate does not hold back the screens before it.
      {"title page with the lobby's frame", GameScreen::Title,
       [](Frame& f) {
         f.FillRect({20, 60, 70, 590}, Rgb(97, 72, 50));
       },
       10},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchScreen(Captured(c.screen, Scheme::Standard, c.overpaint), kOrigin), c.check)
        << c.name;
}

TEST(ScreenTableTest, GameOffTheCapturedPictureIsNotRecognised) {
  // Beyond the picture every pixel reads as white: no screen, no board.
  const Frame pic(1920, 1080);
  for (Point origin : {Point{1900, 0}, Point{0, 1000}, Point{-900, -700}}) {
    EXPECT_EQ(MatchScreen(pic, origin), -1);
    EXPECT_FALSE(ProbeMatches(pic, origin, kHoneycombProbe));
  }
}

}  // namespace
}  // namespace zindle::sim
