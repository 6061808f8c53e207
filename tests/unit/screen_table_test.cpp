// The ScreenTable: every value of it as the game shows it; each probe on small drawn pictures at
// the edges of its tolerance and one pixel beside its point; and against the simulated game's own
// drawings of its screens: each screen is recognised as its check, in table order, with the gate
// in front of the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

void ExpectProbe(const ScreenProbe& probe, const ProbeValues& values, const std::string& name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(probe.offset, values.at);
  ASSERT_EQ(probe.referenceCount, values.count);
  for (int k = 0; k < values.count; ++k)
    EXPECT_EQ(probe.references[static_cast<std::size_t>(k)],
              values.colours[static_cast<std::size_t>(k)])
        << "reference " << k + 1;
  EXPECT_EQ(probe.tolerance, values.tolerance);
}

TEST(ScreenTableTest, EveryValueIsTheGames) {
  ASSERT_EQ(kScreenTable.size(), kScreenValues.size());
  for (std::size_t i = 0; i < kScreenTable.size(); ++i) {
    const ScreenCheck& check = kScreenTable[i];
    const ScreenValues& v = kScreenValues[i];
    const std::string name = "check " + std::to_string(i + 1) + " " + v.status;
    EXPECT_EQ(check.status, v.status) << name;
    EXPECT_EQ(check.reset == ThinkReset::Reset, v.resets) << name;
    EXPECT_EQ(check.click.left, v.button.left) << name;
    EXPECT_EQ(check.click.top, v.button.top) << name;
    EXPECT_EQ(check.click.width, v.button.width) << name;
    EXPECT_EQ(check.click.height, v.button.height) << name;
    EXPECT_EQ(static_cast<int>(check.hold), v.hold) << name;
    ExpectProbe(check.probes[0], v.probes[0], name + ", probe 1");
    ExpectProbe(check.probes[1], v.probes[1], name + ", probe 2");
  }
  ExpectProbe(kGateProbe, kGateValues, "gate");
  ExpectProbe(kHoneycombProbe, kHoneycombValues, "honeycomb");
  ExpectProbe(kFiveLetterProbe, kFiveLetterValues, "five-letter round");
}

// `c` with one channel (0 red, 1 green, 2 blue) moved by `by`; none when it leaves 0 to 255.
std::optional<Colour> Moved(Colour c, int channel, int by) {
  int rgb[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
  rgb[channel] += by;
  if (rgb[channel] < 0 || rgb[channel] > 255) return std::nullopt;
  return Rgb(rgb[0], rgb[1], rgb[2]);
}

// `recognised` run on pictures that show, besides `others`, each colour of the probe moved in one
// channel by tolerance - 1 (it gives `hit`) or by the tolerance (`miss`), up and down; and on one
// that shows the first colour on the four pixels around the point and not on it (`miss`).
template <typename Recognised>
void ExpectProbeEdges(const ProbeValues& probe, const std::vector<Pixel>& others,
                      Recognised&& recognised, int hit, int miss) {
  const int t = probe.tolerance;
  for (int k = 0; k < probe.count; ++k) {
    for (int channel = 0; channel < 3; ++channel) {
      for (int by : {t - 1, 1 - t, t, -t}) {
        const std::optional<Colour> c =
            Moved(probe.colours[static_cast<std::size_t>(k)], channel, by);
        if (!c) continue;
        std::vector<Pixel> pixels = others;
        pixels.push_back({probe.at, *c});
        EXPECT_EQ(recognised(GamePicture(kOrigin, pixels)), std::abs(by) < t ? hit : miss)
            << "colour " << k + 1 << ", channel " << channel << " moved by " << by;
      }
    }
  }
  std::vector<Pixel> pixels = others;
  for (Point d : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}})
    pixels.push_back({{probe.at.x + d.x, probe.at.y + d.y}, probe.colours[0]});
  EXPECT_EQ(recognised(GamePicture(kOrigin, pixels)), miss) << "the colour only beside the point";
}

// Both probes of every check, each while the other shows its colour: within the tolerance the
// check is recognised, at the tolerance or one pixel off nothing is. The gate shows for the checks
// behind it.
TEST(ScreenProbeTest, EachCheckMatchesWithinItsTolerancesAtItsPointsOnly) {
  const auto match = [](const Frame& f) { return MatchScreen(f, kOrigin); };
  for (std::size_t i = 0; i < kScreenValues.size(); ++i) {
    const ScreenValues& v = kScreenValues[i];
    for (std::size_t k = 0; k < 2; ++k) {
      SCOPED_TRACE("check " + std::to_string(i + 1) + " " + v.status + ", probe " +
                   std::to_string(k + 1));
      // The other probe, and the gate where it counts, as the screen shows them.
      std::vector<Pixel> others = ScreenPixels(i);
      others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
      ExpectProbeEdges(v.probes[k], others, match, static_cast<int>(i), -1);
    }
  }
}

TEST(ScreenProbeTest, TheGateHoldsBackChecks12To17Only) {
  const auto match = [](const Frame& f) { return MatchScreen(f, kOrigin); };
  for (std::size_t i = 0; i < kScreenValues.size(); ++i) {
    const ScreenValues& v = kScreenValues[i];
    SCOPED_TRACE("check " + std::to_string(i + 1) + " " + v.status);
    std::vector<Pixel> probes = ScreenPixels(i);
    probes.resize(2);  // without the gate
    const bool behind = i >= kFirstCheckBehindTheGate;
    EXPECT_EQ(MatchScreen(GamePicture(kOrigin, probes), kOrigin), behind ? -1 : static_cast<int>(i))
        << "without the gate";
    if (behind) ExpectProbeEdges(kGateValues, probes, match, static_cast<int>(i), -1);
  }
}

TEST(ScreenProbeTest, BoardAndFiveLetterProbesMatchWithinTheirTolerancesAtTheirPointsOnly) {
  struct Case {
    const char* name;
    const ScreenProbe& probe;
    const ProbeValues& values;
  };
  const Case cases[] = {{"honeycomb", kHoneycombProbe, kHoneycombValues},
                        {"five-letter round", kFiveLetterProbe, kFiveLetterValues}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto matches = [&c](const Frame& f) { return ProbeMatches(f, kOrigin, c.probe) ? 1 : 0; };
    ExpectProbeEdges(c.values, {}, matches, 1, 0);
  }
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
