// The simulated browser drawing the game at a scale as a browser does: sharp or smoothed, flat
// areas in their exact colours, the game's size rounded as a browser rounds it, and clicks reaching
// the game's point they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scale.h"
#include "play/honeycomb.h"
#include "play/screen_table.h"
#include "sim/game/scaled_drawing.h"
#include "sim/sim_browser.h"

namespace zindle::sim {
namespace {

constexpr Point kOrigin{40, 120};

// A game showing one screen in a browser on a display large enough for the game at 300 %.
struct Scene {
  SimClock clock;
  SimDesktop desktop{clock};
  SimGame game;
  SimBrowser browser;

  Scene(std::vector<Step> script, int dpi, int zoomPercent, Drawing drawing, Size child = {})
      : game(std::move(script)),
        browser(desktop, clock, game, Config(zoomPercent, drawing, child)) {
    desktop.SetDisplaySize({3200, 2200});
    desktop.SetDisplayDpi(0, dpi);
    if (!game.InRound()) game.SetBoard(Board(), false);
  }

  static BrowserConfig Config(int zoomPercent, Drawing drawing, Size child) {
    BrowserConfig config;
    config.childOrigin = kOrigin;
    config.childSize = child.width > 0 ? child : Size{2600, 1900};
    config.zoomPercent = zoomPercent;
    config.drawing = drawing;
    return config;
  }

  static BoardTiles Board() {
    BoardTiles tiles{};
    for (int cell = 1; cell <= kCellCount; ++cell) {
      const int k = (cell * 7) % kGlyphCount + 1;
      tiles[cell] = k == kStarTemplate ? Tile{TileKind::Star, 0}
                    : k == 17          ? Tile{TileKind::QuTile, 0}
                                       : Tile{TileKind::Letter, static_cast<char>('A' + k - 1)};
    }
    return tiles;
  }

  // The game's drawing as the screen shows it, offsets from the game's top-left pixel.
  Frame Drawn(Size size) {
    Frame screen;
    EXPECT_TRUE(desktop.CaptureArea(
        {kOrigin.x, kOrigin.y, kOrigin.x + size.width, kOrigin.y + size.height}, screen));
    Frame drawn(size.width, size.height);
    for (int y = 0; y < size.height; ++y) std::copy_n(screen.Row(y), size.width, drawn.Row(y));
    return drawn;
  }
};

TEST(SimBrowserTest, AtOneHundredPercentTheGameIsDrawnPixelForPixel) {
  for (Drawing drawing : {Drawing::Sharp, Drawing::Smoothed}) {
    for (GameScreen screen : {GameScreen::Board, GameScreen::ContinueGame, GameScreen::Title}) {
      Scene s({screen}, 96, 100, drawing, {848, 600});
      EXPECT_EQ(s.browser.Scale(), 1.0);
      EXPECT_EQ(s.browser.GameSize(), (Size{848, 600}));
      const Frame drawn = s.Drawn({848, 600});
      const Frame& game = s.game.Picture();
      int differ = 0;
      for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 848; ++x) differ += drawn.Pixel(x, y) != game.Pixel(x, y);
      EXPECT_EQ(differ, 0) << static_cast<int>(screen);
    }
  }
}

bool OneColourAround(const Frame& design, Point at, Colour& colour) {
  colour = design.Pixel(at.x, at.y);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (design.Pixel(at.x + dx, at.y + dy) != colour) return false;
  return true;
}

struct ScaleCase {
  const char* name;
  int dpi;
  int zoomPercent;
  double scale;
};
constexpr ScaleCase kScales[] = {
    {"125 % display", 120, 100, 1.25},
    {"150 % display", 144, 100, 1.5},
    {"200 % display", 192, 100, 2.0},
    {"125 % zoom", 96, 125, 1.25},
    {"125 % display at 120 % zoom", 120, 120, 1.5},
};

TEST(SimBrowserTest, AtAScaleFlatAreasKeepTheirExactColoursAndOnlySmoothingBlendsEdges) {
  for (const ScaleCase& c : kScales) {
    for (Drawing drawing : {Drawing::Sharp, Drawing::Smoothed}) {
      for (GameScreen screen : {GameScreen::Board, GameScreen::ContinueGame}) {
        SCOPED_TRACE(std::string(c.name) + (drawing == Drawing::Sharp ? " sharp" : " smoothed") +
                     " screen " + std::to_string(static_cast<int>(screen)));
        Scene s({screen}, c.dpi, c.zoomPercent, drawing);
        EXPECT_EQ(s.browser.Scale(), c.scale);
        const Size size = ScaledSize({848, 600}, c.scale);
        EXPECT_EQ(s.browser.GameSize(), size);
        const Frame drawn = s.Drawn(size);
        const Frame& game = s.game.Picture();
        int flatWrong = 0, sharpWrong = 0, blends = 0;
        for (int v = 0; v < size.height; ++v) {
          for (int u = 0; u < size.width; ++u) {
            const Colour seen = drawn.Pixel(u, v);
            const Point design = DesignPointAt({u, v}, c.scale);
            Colour flat;
            if (OneColourAround(game, design, flat) && seen != flat) ++flatWrong;
            if (seen != game.Pixel(design.x, design.y)) {
              ++blends;
              if (drawing == Drawing::Sharp) ++sharpWrong;
            }
          }
        }
        EXPECT_EQ(flatWrong, 0);
        EXPECT_EQ(sharpWrong, 0) << "a sharp drawing shows the design pixel under each centre";
        if (drawing == Drawing::Smoothed) {
          EXPECT_GT(blends, 1000) << "edges are blended";
        }
        // The screen probes stand on flat patches, so they keep their colours.
        if (screen == GameScreen::Board) {
          const Point probe = ScaledPoint(kHoneycombProbe.offset, c.scale);
          EXPECT_EQ(drawn.Pixel(probe.x, probe.y), kHoneycombProbeColour);
        }
        // The page beside the game shows past the game's scaled size.
        EXPECT_EQ(s.desktop.Compose().Pixel(kOrigin.x + size.width, kOrigin.y + 5),
                  Rgb(255, 255, 255));
      }
    }
  }
}

TEST(SimBrowserTest, AClickAtACellsScaledCentreReachesThatCell) {
  for (const ScaleCase& c : kScales) {
    for (Drawing drawing : {Drawing::Sharp, Drawing::Smoothed}) {
      SCOPED_TRACE(c.name);
      Scene s({Step::Round(RoundKind::Normal, 50)}, c.dpi, c.zoomPercent, drawing);
      const BoardTables board = BoardTables::Built();
      for (int cell = 1; cell <= kCellCount; ++cell) {
        const Point centre{board.centres[cell].x + kLetterAreaWidth / 2,
                           board.centres[cell].y + kLetterAreaHeight / 2};
        const Point at = ScaledPoint(centre, c.scale);
        s.desktop.ClickAndReturn({kOrigin.x + at.x, kOrigin.y + at.y}, {0, 0});
        ASSERT_FALSE(s.game.Events().empty());
        EXPECT_EQ(s.game.Events().back().target, SimGame::Target::Tile) << cell;
        EXPECT_EQ(s.game.Events().back().cell, cell);
        EXPECT_EQ(s.game.Events().back().at, centre);
      }
      // Past the game's scaled size lies the page, not the game.
      const Size size = ScaledSize({848, 600}, c.scale);
      s.desktop.ClickAndReturn({kOrigin.x + size.width + 2, kOrigin.y + 10}, {0, 0});
      EXPECT_EQ(s.game.Events().back().target, SimGame::Target::OutsideGame);
    }
  }
}

TEST(SimBrowserTest, ADisplayScaleChangedWhileRunningRedrawsTheGameAtTheNewScale) {
  Scene s({GameScreen::Board}, 96, 100, Drawing::Smoothed);
  const Point probe = kHoneycombProbe.offset;
  EXPECT_EQ(s.desktop.Compose().Pixel(kOrigin.x + probe.x, kOrigin.y + probe.y),
            kHoneycombProbeColour);
  // Right of the game at 100 % lies the page; at 200 % the probe's patch shows there.
  const Point beside{1300, 580};
  EXPECT_EQ(s.desktop.Compose().Pixel(kOrigin.x + beside.x, kOrigin.y + beside.y),
            Rgb(255, 255, 255));
  s.desktop.SetDisplayDpi(0, 192);
  EXPECT_EQ(s.browser.Scale(), 2.0);
  const Frame screen = s.desktop.Compose();
  const Point at = ScaledPoint(probe, 2.0);
  EXPECT_EQ(screen.Pixel(kOrigin.x + at.x, kOrigin.y + at.y), kHoneycombProbeColour);
  EXPECT_EQ(screen.Pixel(kOrigin.x + beside.x, kOrigin.y + beside.y), kHoneycombProbeColour);
}

int PixelsApart(const Frame& a, const Frame& b) {
  int differ = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) differ += a.Pixel(x, y) != b.Pixel(x, y);
  return differ;
}

// A page slow to draw shows a change of the game only once the game has stood still that long
// since; a burst of changes shows once it is over.
TEST(SimBrowserTest, APageSlowToDrawShowsAChangeOnceTheGameStoodStillThatLong) {
  Scene s({GameScreen::Board}, 96, 100, Drawing::Sharp, {848, 600});
  s.browser.SetDrawsAfter(50);
  const auto at = [&s](std::int64_t ms) {
    s.clock.AdvanceToUs(ms * 1000);
    return s.Drawn({848, 600});
  };
  const auto change = [&s, &at](std::int64_t ms, char letter) {
    at(ms);
    s.game.ReplaceTile(5, Tile{TileKind::Letter, letter});
  };
  const Frame first = at(0);
  change(10, 'X');
  EXPECT_EQ(PixelsApart(at(59), first), 0) << "not drawn yet";
  EXPECT_GT(PixelsApart(at(60), first), 0) << "drawn once it stood still 50 ms";
  const Frame x = at(60);
  change(70, 'Y');
  change(100, 'X');
  change(110, 'Y');
  EXPECT_EQ(PixelsApart(at(159), x), 0) << "a burst shows once it is over";
  const Frame y = at(160);
  EXPECT_GT(PixelsApart(y, x), 0);
  s.browser.SetDrawsAfter(0);
  change(170, 'X');
  EXPECT_EQ(PixelsApart(at(170), x), 0) << "at once";
}

// The blends of a smoothed drawing, from the documented sampling point: a step from one colour to
// another four design pixels wide, at 200 %.
TEST(ScaledDrawingTest, TheSmoothedDrawingBlendsTheDesignPixelsAroundEachSamplingPoint) {
  constexpr Colour kDark = Rgb(0, 0, 0), kLight = Rgb(200, 100, 40);
  Frame design(8, 2);
  design.FillRect({4, 0, 8, 2}, kLight);
  Frame sharp(16, 4, kClrInvalid), smooth(16, 4, kClrInvalid);
  DrawScaled(design, 2.0, Drawing::Sharp, {0, 0}, sharp);
  DrawScaled(design, 2.0, Drawing::Smoothed, {0, 0}, smooth);
  struct Case {
    int u;
    Colour sharp, smooth;
  };
  const Case cases[] = {
      {0, kDark, kDark},              // clamped at the picture's edge
      {6, kDark, kDark},              // 2.75: design pixels 2 and 3, both dark
      {7, kDark, Rgb(50, 25, 10)},    // 3.25: three quarters of 3, a quarter of 4
      {8, kLight, Rgb(150, 75, 30)},  // 3.75
      {9, kLight, kLight},            // 4.25
      {15, kLight, kLight},           // 7.25, clamped to 7
  };
  for (const Case& c : cases) {
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(sharp.Pixel(c.u, v), c.sharp) << c.u << "," << v;
      EXPECT_EQ(smooth.Pixel(c.u, v), c.smooth) << c.u << "," << v;
    }
  }
  // Only the scaled picture is drawn: a frame larger than it keeps its other pixels, and a part
  // of the picture that falls outside the frame is left out.
  Frame larger(20, 6, kClrInvalid);
  DrawScaled(design, 2.0, Drawing::Smoothed, {3, 1}, larger);
  EXPECT_EQ(larger.Pixel(2, 1), kClrInvalid);
  EXPECT_EQ(larger.Pixel(3, 1), kDark);
  EXPECT_EQ(larger.Pixel(3 + 8, 1), Rgb(150, 75, 30));
  EXPECT_EQ(larger.Pixel(18, 4), kLight);
  EXPECT_EQ(larger.Pixel(19, 4), kClrInvalid) << "the picture is 16 pixels wide";
  EXPECT_EQ(larger.Pixel(18, 5), kClrInvalid) << "and 4 high";
  Frame cut(4, 4, kClrInvalid);
  DrawScaled(design, 2.0, Drawing::Sharp, {-14, 0}, cut);
  EXPECT_EQ(cut.Pixel(1, 3), kLight);
  EXPECT_EQ(cut.Pixel(2, 0), kClrInvalid);
  // Nothing at all at a scale that cannot be drawn.
  Frame none(4, 4, kClrInvalid);
  DrawScaled(design, 0.0, Drawing::Smoothed, {0, 0}, none);
  EXPECT_EQ(none.Pixel(0, 0), kClrInvalid);
}

}  // namespace
}  // namespace zindle::sim
