// The GameSetup at 100 % on the simulated platform: its median time, and the memory the word
// library it builds takes, counted two ways (the entries' capacities, and the growth of the heap
// in use across a GameSetup into an empty state).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>

#include "bench/ratio_reporter.h"
#include "play/game_setup.h"
#include "sim/sim_host.h"

namespace zindle {
namespace {

struct Setup {
  sim::SimHost sim{{.seed = 1}};
  Host& host = sim.host;
  OptionCodes codes;
  Setup() { codes.BringIntoRange(); }  // Library Percent 100
};

void BM_GameSetup(benchmark::State& state) {
  Setup s;
  auto play = std::make_unique<PlayState>();
  bool ready = false;
  for (auto _ : state) {
    s.sim.Run(GameSetup(s.host, s.codes, *play, ready));
    benchmark::ClobberMemory();
  }
  state.counters["library_bytes"] = static_cast<double>(play->library.MemoryBytes());
}
BENCHMARK(BM_GameSetup)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly();

void BM_GameSetupHeapGrowth(benchmark::State& state) {
  Setup s;
  double growth = 0;
  for (auto _ : state) {
    auto play = std::make_unique<PlayState>();
    bool ready = false;
    const auto before = mallinfo2().uordblks;
    s.sim.Run(GameSetup(s.host, s.codes, *play, ready));
    growth = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
  }
  state.counters["heap_growth_bytes"] = growth;
}
BENCHMARK(BM_GameSetupHeapGrowth)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace zindle

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zindle::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.Time("BM_GameSetup") > 0)
    std::printf(
        "GameSetup at 100 %%: median %.2f ms CPU (target: under 50 ms); word library %.0f bytes "
        "(entry capacities), heap growth %.0f bytes (target: under 8 MB = 8388608 bytes)\n",
        reporter.Time("BM_GameSetup"), reporter.Counter("BM_GameSetup", "library_bytes"),
        reporter.Counter("BM_GameSetupHeapGrowth", "heap_growth_bytes"));
  benchmark::Shutdown();
  return 0;
}
