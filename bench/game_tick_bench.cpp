// One game tick without its waits on a captured 1920 x 1080 frame on which neither a known screen
// nor the board shows: the options read, the whole ScreenTable walk with its gate, and the
// honeycomb probe. Its cost is reported as a share of the capture it follows, measured here as
// (a) a plain copy of a full frame, the cheapest a capture can be, and (b) the simulated
// desktop's capture, which composes the screen from its windows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench/ratio_reporter.h"
#include "desktop/capture.h"
#include "play/screen_table.h"
#include "play/tick_options.h"
#include "sim/sim_browser.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"

namespace zindle::sim {
namespace {

constexpr Point kOrigin{500, 300};

// A desktop showing the game's loading page with the lobby's frame beside it: the gate passes, so
// all 17 checks are tested, and nothing is recognised.
struct Scene {
  SimClock clock;
  SimDesktop desktop{clock};
  SimGame game{{GameScreen::Loading}};
  SimBrowser browser{desktop, clock, game, Config()};
  Frame picBack{1920, 1080};
  OptionCodes options;
  Random random{1};

  Scene() {
    options.BringIntoRange();
    CaptureScreen(desktop, picBack);
    picBack.FillRect({kOrigin.x + 20, kOrigin.y + 60, kOrigin.x + 70, kOrigin.y + 590},
                     Rgb(97, 72, 50));
  }
  static BrowserConfig Config() {
    BrowserConfig c;
    c.childOrigin = kOrigin;
    return c;
  }
};

void CopyFrame(benchmark::State& state) {
  Scene scene;
  Frame into(1920, 1080);
  const std::size_t bytes = sizeof(Colour) * 1920 * 1080;
  for (auto _ : state) {
    std::memcpy(into.Data(), scene.picBack.Data(), bytes);
    benchmark::DoNotOptimize(into.Data());
    benchmark::ClobberMemory();
  }
}

void SimulatedCapture(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    CaptureScreen(scene.desktop, scene.picBack);
    benchmark::DoNotOptimize(scene.picBack.Data());
    benchmark::ClobberMemory();
  }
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

BENCHMARK(CopyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(SimulatedCapture)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(TickWithoutWaits)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zindle::sim

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zindle::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Medians of processor time, in microseconds.
  const double walk = reporter.Time("TickWithoutWaits");
  const double copy = reporter.Time("CopyFrame");
  const double capture = reporter.Time("SimulatedCapture");
  if (walk > 0 && copy > 0 && capture > 0) {
    std::printf("\nTick without waits, median: %.3f us\n", walk);
    std::printf("Share of a plain 1920 x 1080 frame copy (%.1f us): %.4f %%\n", copy,
                100.0 * walk / copy);
    std::printf("Share of the simulated capture (%.1f us): %.4f %%\n", capture,
                100.0 * walk / capture);
  }
  return 0;
}
