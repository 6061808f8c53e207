// What the watch of looks that recognise nothing costs play. (1) Ten virtual seconds of the whole
// program, with the watch and without it, on a screen that matches nothing (after the run was
// told, as it stays) and on a board in play: the ratio of the two in the same run. (2) The
// analysis of one look, made once when a run is told: on a page scrolled so far that the board's
// every place is tried, the dearest case.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/ratio_reporter.h"
#include "desktop/capture.h"
#include "play/unrecognised.h"
#include "sim/game_session.h"

namespace zindle::sim {
namespace {

void TenSeconds(benchmark::State& state, std::vector<Step> script, bool watch) {
  GameSession s({.script = std::move(script)});
  s.sim.main.SetWatchUnrecognised(watch);
  s.BootAndStart();
  s.sim.RunFor(40'000);  // set up, and past the moment a run of such looks is told
  for (auto _ : state) s.sim.RunFor(10'000);
}

void UnknownScreenWithout(benchmark::State& state) {
  TenSeconds(state, {GameScreen::Loading}, false);
}
void UnknownScreenWith(benchmark::State& state) {
  TenSeconds(state, {GameScreen::Loading}, true);
}
void BoardWithout(benchmark::State& state) {
  TenSeconds(state, {Step::Round(RoundKind::Normal, 100'000)}, false);
}
void BoardWith(benchmark::State& state) {
  TenSeconds(state, {Step::Round(RoundKind::Normal, 100'000)}, true);
}

void AnalyseScrolledPage(benchmark::State& state) {
  SimClock clock;
  SimDesktop desktop{clock};
  SimGame game{{Step::Round(RoundKind::Normal, 100)}};
  BrowserConfig config;
  config.scroll = {-40, -60};
  SimBrowser browser{desktop, clock, game, config};
  const Point o = browser.GameOrigin();
  Frame picture;
  CaptureScreen(desktop, {o.x, o.y, o.x + 848, o.y + 600}, picture);
  const BoardTables board = BoardTables::Built();
  GlyphTemplates glyphs;
  glyphs.Fill();
  for (auto _ : state) {
    const told::NotRecognised report = AnalyseUnrecognised(picture, o, 96, board, glyphs, false);
    benchmark::DoNotOptimize(report.offset);
  }
}

BENCHMARK(UnknownScreenWithout)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(UnknownScreenWith)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BoardWithout)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BoardWith)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(AnalyseScrolledPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zindle::sim

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zindle::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double screenOff = reporter.Time("UnknownScreenWithout");
  const double screenOn = reporter.Time("UnknownScreenWith");
  const double boardOff = reporter.Time("BoardWithout");
  const double boardOn = reporter.Time("BoardWith");
  if (screenOff > 0 && screenOn > 0 && boardOff > 0 && boardOn > 0) {
    std::printf(
        "\nTen virtual seconds of play, median processor time, with the watch against without:\n"
        "  unknown screen %.2f ms / %.2f ms = %.3f\n  board in play  %.2f ms / %.2f ms = %.3f\n",
        screenOn, screenOff, screenOn / screenOff, boardOn, boardOff, boardOn / boardOff);
  }
  const double analysis = reporter.Time("AnalyseScrolledPage");
  if (analysis > 0)
    std::printf("One analysis of a scrolled page (made once a run is told): %.2f ms\n", analysis);
  return 0;
}
