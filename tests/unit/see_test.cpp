// A look copies only the parts of the game it reads. Whatever the game shows, and whatever lies
// over it, the sight made of those parts must be the sight a copy of the whole drawing area gives:
// a place read outside the parts would read unknown and tell another story.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "desktop/sight.h"
#include "play/screen_table.h"
#include "play/see.h"
#include "sim/sim_browser.h"
#include "sim/sim_host.h"

namespace zindle::sim {
namespace {

constexpr Point kOrigin{300, 200};

void ExpectSameSight(const Sight& parts, const Sight& whole) {
  EXPECT_EQ(parts.failed, whole.failed);
  EXPECT_EQ(parts.screen, whole.screen);
  EXPECT_EQ(parts.unseenMark, whole.unseenMark);
  EXPECT_EQ(parts.screenUnknown, whole.screenUnknown);
  EXPECT_EQ(parts.honeycomb, whole.honeycomb);
  EXPECT_EQ(parts.fiveLetterMode, whole.fiveLetterMode);
  EXPECT_EQ(parts.boardRead, whole.boardRead);
  EXPECT_EQ(parts.letters, whole.letters);
  EXPECT_EQ(parts.recognised, whole.recognised);
  EXPECT_EQ(parts.looks, whole.looks);
  EXPECT_EQ(parts.unseenCell, whole.unseenCell);
}

struct Case {
  std::string name;
  Step step;
  Scheme scheme = Scheme::Standard;
  std::vector<Rect> over = {};  // windows over the game, in game coordinates
  int tilesSelected = 0;        // tiles clicked on the board before the look
};

TEST(SeeTest, ASightOfTheCopiedPartsIsTheSightOfTheWholeArea) {
  std::vector<Case> cases;
  for (int s = 0; s < kGameScreenCount; ++s) {
    const auto screen = static_cast<GameScreen>(s);
    cases.push_back({"screen " + std::to_string(s), screen});
    cases.push_back({"light screen " + std::to_string(s), screen, Scheme::Light});
  }
  const Step normal = Step::Round(RoundKind::Normal, 3);
  cases.push_back({"a normal round", normal});
  cases.push_back({"a five-letter round", Step::Round(RoundKind::FiveLetter, 3)});
  cases.push_back({"a buzz round", Step::Round(RoundKind::Buzz, 3)});
  cases.push_back({"tiles selected", normal, Scheme::Standard, {}, 3});
  cases.push_back({"a window over the honeycomb mark", normal, Scheme::Standard,
                   {{620, 285, 640, 300}}});
  cases.push_back({"a window over a cell", normal, Scheme::Standard, {{236, 420, 250, 430}}});
  cases.push_back({"a window over the board's corner", normal, Scheme::Standard,
                   {{540, 60, 700, 100}}});
  cases.push_back({"a window over the gate", GameScreen::StartGame, Scheme::Standard,
                   {{30, 60, 50, 80}}});
  cases.push_back({"a window over a pop-up's mark", GameScreen::OkayPopup3, Scheme::Standard,
                   {{390, 470, 410, 520}}});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimHost h({.boardBuilt = true});
    SimGame game({c.step}, c.scheme);
    BrowserConfig config;
    config.childOrigin = kOrigin;
    SimBrowser browser(h.desktop, h.clock, game, config);
    const GameWindow window{browser.Window(), std::string(kChromeTitle), browser.Child(),
                            h.desktop.WindowRect(browser.Child())};
    for (const Rect& r : c.over)
      h.desktop.AddPlainWindow({kOrigin.x + r.left, kOrigin.y + r.top, kOrigin.x + r.right,
                                kOrigin.y + r.bottom},
                               true);
    // A path of touching tiles from cell 1 on, each the first neighbour of the one before.
    for (int i = 0, cell = 1; i < c.tilesSelected; ++i) {
      const Point at = h.board.centres[static_cast<std::size_t>(cell)];
      game.Click({at.x + 9, at.y + 10}, h.clock.NowMs());
      cell = h.board.neighbours[static_cast<std::size_t>(cell)][1];
    }
    GlyphTemplates glyphs;
    glyphs.Fill();
    Frame parts, whole;
    const Sight partial = See(h.desktop, window, parts, h.board, glyphs, 0);
    ASSERT_FALSE(LookAtGame(h.desktop, window, whole));
    ExpectSameSight(partial, SightOf(h.desktop, whole, kOrigin, h.board, glyphs, 0));
    // The parts kept in the picture from look to look are no older than the look.
    const Sight again = See(h.desktop, window, parts, h.board, glyphs, 0);
    ExpectSameSight(again, partial);
    // A look that expects the board copies the cells it reads with the probes at once: the whole
    // board, or a word's cells before a click.
    std::array<std::int16_t, 11> path{4, 1, 6, 30, 56};
    for (const CellSet& cells : {AllCells(), PathCells(path)}) {
      const Sight expecting = See(h.desktop, window, parts, h.board, glyphs, 0, {cells, true});
      ExpectSameSight(expecting, SightOf(h.desktop, whole, kOrigin, h.board, glyphs, 0, cells));
    }
  }
}

// A look copies each chosen cell's letter area and the probes, and no more of the board: not the
// areas' bounding box, nor, before a click, the cells off the word's path. At every scale.
TEST(SeeTest, ALookCopiesTheLetterAreasOfItsCellsAndNotTheirBoundingBox) {
  const BoardTables board = BoardTables::Built();
  const std::vector<Rect> probes = ProbePixels();
  const auto covered = [](std::span<const Rect> parts, const Rect& r) {
    return std::any_of(parts.begin(), parts.end(), [&r](const Rect& p) { return p.Contains(r); });
  };
  const auto areaOf = [&board](int cell) {
    const Point c = board.centres[static_cast<std::size_t>(cell)];
    return Rect{c.x, c.y, c.x + kLetterAreaWidth, c.y + kLetterAreaHeight};
  };
  std::array<std::int16_t, 11> path{3, 1, 5, 9};
  struct Case {
    const char* what;
    CellSet cells;
  };
  const Case cases[] = {{"the probes alone", {}},
                        {"the whole board", AllCells()},
                        {"a word's path", PathCells(path)}};
  for (double scale : {1.0, 1.25, 1.5, 2.0})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale));
      const std::span<const Rect> parts = LookParts(board, c.cells, scale);
      EXPECT_LE(parts.size(), 32u);
      for (const Rect& p : probes) EXPECT_TRUE(covered(parts, p));
      std::int64_t pixels = 0;
      for (const Rect& r : parts) pixels += std::int64_t{r.Width()} * r.Height();
      std::int64_t probePixels = 0;
      for (const Rect& r : LookParts(board, {}, scale))
        probePixels += std::int64_t{r.Width()} * r.Height();
      int cells = 0;
      for (int cell = 1; cell <= kCellCount; ++cell) {
        const bool chosen = c.cells[static_cast<std::size_t>(cell)];
        cells += chosen;
        if (chosen) EXPECT_TRUE(covered(parts, areaOf(cell))) << "cell " << cell;
      }
      // Beside the probes' parts, at most the chosen cells' columns from their first to their
      // last row: far less than the board's rectangle.
      EXPECT_LE(pixels - probePixels, std::int64_t{cells} * kLetterAreaWidth * kBoardArea.Height());
      if (c.cells == AllCells())
        EXPECT_LT(pixels - probePixels, std::int64_t{kBoardArea.Width()} * kBoardArea.Height() / 2);
      // The gap between the two leftmost columns' areas, outside the probes' parts, is not copied.
      const Rect gap{kBoardArea.left + kLetterAreaWidth, 100, kBoardArea.left + kLetterAreaWidth + 1,
                     101};
      if (!covered(LookParts(board, {}, scale), gap)) {
        EXPECT_FALSE(covered(LookParts(board, c.cells, scale), gap));
      }
      // A cell off the path, in no probes' part, is not copied.
      if (c.cells == PathCells(path) && !covered(LookParts(board, {}, scale), areaOf(56))) {
        EXPECT_FALSE(covered(LookParts(board, c.cells, scale), areaOf(56)));
      }
    }
}

}  // namespace
}  // namespace zindle::sim
