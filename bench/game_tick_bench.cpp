// What one tick costs before its waits, on a 1920 x 1080 simulated display with the game in the
// middle. (1) The copy of the screen and the conversion of its pixels, as the whole display
// (what a tick once copied) and as the game's drawing area (what a tick copies now, since play
// reads nothing else): the ratio of the two. The copy is the simulated desktop's, which composes
// the picture from its windows; the conversion is the same per-pixel turn from the system's
// pixel layout into colours that the Win32 platform makes. (2) The tick's own work on a frame
// where neither a known screen nor the board shows: the options read, the whole ScreenTable walk
// with its gate, and the honeycomb probe, as a share of the copy it follows. (3) A whole look as a
// tick takes it (See: the copy of only what it reads, and the sight made of it) against the plain
// baseline of a copy of the whole game area seen the same way, on a page without a board and on
// the board, with the bytes copied per look. (4) The copy alone of a board look, each way it could
// be made, against the plain baseline of a copy of the whole game area: the probes' parts with the
// letter areas' bounding box, with each letter area as it is, with the areas in a band for each
// column, the way a look chooses (LookParts), and the look before a click of a word of 5 cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "desktop/capture.h"
#include "desktop/sight.h"
#include "play/screen_table.h"
#include "play/see.h"
#include "play/tick_options.h"
#include "sim/sim_browser.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"

namespace zindle::sim {
namespace {

constexpr Point kOrigin{(1920 - 848) / 2, (1080 - 600) / 2};
constexpr Rect kGameArea{kOrigin.x, kOrigin.y, kOrigin.x + 848, kOrigin.y + 600};
constexpr Rect kDisplay{0, 0, 1920, 1080};

// A desktop showing the game's loading page with the lobby's frame beside it: the gate passes, so
// all 17 checks are tested, and nothing is recognised.
struct Scene {
  SimClock clock;
  SimDesktop desktop{clock};
  SimGame game{{GameScreen::Loading}};
  SimBrowser browser{desktop, clock, game, Config()};
  Frame picBack;
  OptionCodes options;
  Random random{1};

  Scene() {
    options.BringIntoRange();
    CaptureScreen(desktop, kGameArea, picBack);
    picBack.FillRect({kOrigin.x + 20, kOrigin.y + 60, kOrigin.x + 70, kOrigin.y + 590},
                     Rgb(97, 72, 50));
  }
  static BrowserConfig Config() {
    BrowserConfig c;
    c.childOrigin = kOrigin;
    return c;
  }
};

// The system's 32-bit pixels (0x00RRGGBB) turned into colours (red in the low byte), pixel by
// pixel, as the Win32 platform does after its copy.
void Convert(const std::vector<std::uint32_t>& dib, Frame& into) {
  const std::uint32_t* from = dib.data();
  for (int y = 0; y < into.Height(); ++y) {
    Colour* to = into.Row(y);
    for (int x = 0; x < into.Width(); ++x, ++from)
      to[x] = ((*from & 0xFFu) << 16) | (*from & 0xFF00u) | ((*from >> 16) & 0xFFu);
  }
}

void CopyAndConvert(benchmark::State& state, Rect area) {
  Scene scene;
  Frame into;
  const std::vector<std::uint32_t> dib(
      static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()),
      0x00336699u);
  for (auto _ : state) {
    CaptureScreen(scene.desktop, area, into);
    Convert(dib, into);
    benchmark::DoNotOptimize(into.Data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(area.Width()) * area.Height();
}

void CopyWholeDisplay(benchmark::State& state) {
  CopyAndConvert(state, kDisplay);
}
void CopyGameArea(benchmark::State& state) {
  CopyAndConvert(state, kGameArea);
}

void TickWithoutWaits(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    const TickOptions tick = ReadTickOptions(scene.options, scene.random);
    const int screen = MatchScreen(scene.picBack, kOrigin);
    const bool board = ProbeMatches(scene.picBack, kOrigin, kHoneycombProbe);
    benchmark::DoNotOptimize(tick);
    benchmark::DoNotOptimize(screen);
    benchmark::DoNotOptimize(board);
  }
  if (!ProbeMatches(scene.picBack, kOrigin, kGateProbe) ||
      MatchScreen(scene.picBack, kOrigin) != -1 ||
      ProbeMatches(scene.picBack, kOrigin, kHoneycombProbe))
    state.SkipWithError("the frame must pass the gate and show no screen and no board");
}

// The game at `step` of its script and what a look needs to see it: the located window, the board's tables and
// the letters' templates, and the picture kept from look to look.
struct LookScene {
  SimClock clock;
  SimDesktop desktop{clock};
  SimGame game;
  SimBrowser browser;
  GameWindow window;
  Frame picture;
  BoardTables board = BoardTables::Built();
  GlyphTemplates glyphs;

  explicit LookScene(Step step)
      : game({step}), browser(desktop, clock, game, Scene::Config()) {
    window = {browser.Window(), std::string(kChromeTitle), browser.Child(),
              desktop.WindowRect(browser.Child())};
    glyphs.Fill();
  }
};

// One look per iteration, either copying only what it reads (See) or the whole area (LookAtGame
// and the same sight made of the copy); the sights must agree. Bytes copied per look beside.
void Look(benchmark::State& state, Step step, bool whole) {
  LookScene scene(step);
  const Sight partial = See(scene.desktop, scene.window, scene.picture, scene.board,
                            scene.glyphs, 0);
  const std::int64_t before = scene.desktop.CapturedPixels();
  for (auto _ : state) {
    if (whole) {
      LookAtGame(scene.desktop, scene.window, scene.picture);
      benchmark::DoNotOptimize(SightOf(scene.desktop, scene.picture, scene.window.Origin(),
                                       scene.board, scene.glyphs, 0));
    } else {
      benchmark::DoNotOptimize(
          See(scene.desktop, scene.window, scene.picture, scene.board, scene.glyphs, 0));
    }
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = 4.0 *
                            static_cast<double>(scene.desktop.CapturedPixels() - before) /
                            static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  const Sight last = whole ? SightOf(scene.desktop, scene.picture, scene.window.Origin(),
                                     scene.board, scene.glyphs, 0)
                           : See(scene.desktop, scene.window, scene.picture, scene.board,
                                 scene.glyphs, 0);
  if (last.screen != partial.screen || last.honeycomb != partial.honeycomb ||
      last.letters != partial.letters || last.recognised != partial.recognised)
    state.SkipWithError("a look that copies only what it reads must see what a whole copy shows");
  if (partial.honeycomb && partial.recognised != kCellCount)
    state.SkipWithError("the board scene must read every cell");
}

void LookWholeAreaOnAPage(benchmark::State& state) {
  Look(state, GameScreen::Loading, true);
}
void LookPartsOnAPage(benchmark::State& state) {
  Look(state, GameScreen::Loading, false);
}
void LookWholeAreaOnTheBoard(benchmark::State& state) {
  Look(state, Step::Round(RoundKind::Normal, 1), true);
}
void LookPartsOnTheBoard(benchmark::State& state) {
  Look(state, Step::Round(RoundKind::Normal, 1), false);
}

// The parts of a board look made one way or another, offsets from the game origin.
std::vector<Rect> BoardLookParts(const std::string& way) {
  const BoardTables board = BoardTables::Built();
  const std::span<const Rect> probes = ScreenProbeParts();
  std::vector<Rect> parts(probes.begin(), probes.end());
  const auto add = [&parts](const std::vector<Rect>& more) {
    parts.insert(parts.end(), more.begin(), more.end());
  };
  if (way == "BoundingBox") parts.push_back(kBoardArea);
  if (way == "AsTheyAre") add(LetterAreaParts(board, AllCells(), CellLayout::AsTheyAre));
  if (way == "InBands") add(LetterAreaParts(board, AllCells(), CellLayout::Bands));
  const std::array<std::int16_t, 11> path{5, 1, 6, 11, 16, 20};
  const CellSet cells = way == "Chosen" ? AllCells() : PathCells(path);
  if (way == "Chosen" || way == "BeforeAClick") {
    const std::span<const Rect> look = LookParts(board, cells, 1.0);
    parts.assign(look.begin(), look.end());
  }
  return parts;
}

// One copy of a board look per iteration, made as `way` says ("Whole": the whole area), with the
// bytes it copies.
void CopyBoardLook(benchmark::State& state, const std::string& way) {
  LookScene scene(Step::Round(RoundKind::Normal, 1));
  const std::vector<Rect> parts = BoardLookParts(way);
  const std::int64_t before = scene.desktop.CapturedPixels();
  for (auto _ : state) {
    if (way == "Whole")
      LookAtGame(scene.desktop, scene.window, scene.picture);
    else
      LookAtGameParts(scene.desktop, scene.window, parts, scene.picture);
    benchmark::DoNotOptimize(scene.picture.Data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = 4.0 *
                            static_cast<double>(scene.desktop.CapturedPixels() - before) /
                            static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["parts"] = way == "Whole" ? 1.0 : static_cast<double>(parts.size());
}

constexpr const char* kBoardLookWays[] = {"Whole", "BoundingBox", "AsTheyAre", "InBands",
                                          "Chosen", "BeforeAClick"};

BENCHMARK(CopyWholeDisplay)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(CopyGameArea)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(TickWithoutWaits)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(LookWholeAreaOnAPage)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(LookPartsOnAPage)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(LookWholeAreaOnTheBoard)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(LookPartsOnTheBoard)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zindle::sim

int main(int argc, char** argv) {
  using zindle::sim::kBoardLookWays;
  for (const char* way : kBoardLookWays)
    benchmark::RegisterBenchmark((std::string("CopyBoardLook") + way).c_str(),
                                 [way](benchmark::State& state) {
                                   zindle::sim::CopyBoardLook(state, way);
                                 })
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
  benchmark::Initialize(&argc, argv);
  zindle::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Medians of processor time, in microseconds.
  const double whole = reporter.Time("CopyWholeDisplay");
  const double game = reporter.Time("CopyGameArea");
  const double walk = reporter.Time("TickWithoutWaits");
  if (whole > 0 && game > 0 && walk > 0) {
    std::printf(
        "\nCopy and conversion of one tick, median: whole display %.1f us, game area %.1f "
        "us: %.3f of before\n",
        whole, game, game / whole);
    std::printf("Tick without waits, median: %.3f us, %.4f %% of the game area's copy\n", walk,
                100.0 * walk / game);
  }
  for (const char* where : {"OnAPage", "OnTheBoard"}) {
    const std::string wholeName = std::string("LookWholeArea") + where;
    const std::string partsName = std::string("LookParts") + where;
    const double wholeLook = reporter.Time(wholeName);
    const double partsLook = reporter.Time(partsName);
    if (wholeLook > 0 && partsLook > 0)
      std::printf(
          "A look %s, median: whole area %.1f us (%.0f bytes copied), only what it reads %.1f us "
          "(%.0f bytes): %.3f of the whole area's look\n",
          where, wholeLook, reporter.Counter(wholeName, "bytes"), partsLook,
          reporter.Counter(partsName, "bytes"), partsLook / wholeLook);
  }
  const double plain = reporter.Time("CopyBoardLookWhole");
  for (const char* way : kBoardLookWays) {
    const std::string name = std::string("CopyBoardLook") + way;
    const double t = reporter.Time(name);
    if (plain > 0 && t > 0)
      std::printf("A board look's copy %s, median: %.1f us, %.0f bytes in %.0f rectangles: %.3f of "
                  "the whole area's copy\n",
                  way, t, reporter.Counter(name, "bytes"), reporter.Counter(name, "parts"),
                  t / plain);
  }
  return 0;
}
