// One game tick without its waits on a captured 1920 x 1080 frame on which neither a known screen
// nor the board shows: the options read, the whole ScreenTable walk with its gate, and the
// honeycomb probe. Its cost is reported as a share of the capture it follows, measured here as
// (a) a plain copy of a full frame, the cheapest a capture can be, and (b) the simulated
// desktop's capture, which composes the screen from its windows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "desktop/capture.h"
#include "play/screen_table.h"
#include "play/tick_options.h"
#include "sim/game/sim_browser.h"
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

// Keeps the medians so that the ratios can be printed after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;  // microseconds
};

}  // namespace
}  // namespace zindle::sim

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zindle::sim::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  auto& m = reporter.medians;
  if (m.count("TickWithoutWaits") && m.count("CopyFrame") && m.count("SimulatedCapture")) {
    const double walk = m["TickWithoutWaits"];
    std::printf("\nTick without waits, median: %.3f us\n", walk);
    std::printf("Share of a plain 1920 x 1080 frame copy (%.1f us): %.4f %%\n", m["CopyFrame"],
                100.0 * walk / m["CopyFrame"]);
    std::printf("Share of the simulated capture (%.1f us): %.4f %%\n", m["SimulatedCapture"],
                100.0 * walk / m["SimulatedCapture"]);
  }
  return 0;
}
