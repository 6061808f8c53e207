// Thinking waves on 100 fixed random boards over the whole word library, with the prefix and word
// tests answered by the word index and by searching the entry texts (the plain baseline). Both
// make exactly the same expansions (the virtual clock ends every wave after the same number of
// expansions), so their expansions per second of processor time compare directly; the summary gives
// the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/ratio_reporter.h"
#include "play/word_library.h"
#include "play/word_search.h"
#include "sim/made_up_words.h"
#include "sim/sim_host.h"

namespace zindle::sim {
namespace {

constexpr int kBoards = 100;
// Each expansion costs this much virtual time, so a 500 ms wave makes at most 500 / 5 = 100
// expansions.
constexpr std::int64_t kExpansionCostNs = 5'000'000;

struct Bench : SimHost {
  Bench() : SimHost({.seed = 1, .boardBuilt = true}) {
    ui.SetWorkCostNs(kExpansionCostNs);
    DecodeWordLibrary(JoinPackedWordList(), ComputeLetterQuotas(100), library, {});
    BuildIndex(library);
    for (std::uint32_t seed = 1; seed <= kBoards; ++seed) boards.push_back(RandomBoard(seed));
    tick.minWordLength = 10;
    tick.thinkTimeMs = 20000;
  }

  WordLibrary library;
  std::vector<BoardLetters> boards;
  TickOptions tick;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

void Waves(benchmark::State& state, WordLookup lookup) {
  Bench& b = Shared();
  std::int64_t expansions = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBoards; ++i) {
      Thinking thinking;
      WaveTrace trace;
      const int startCell = 1 + (i * 23) % kCellCount;
      b.Run(ThinkingWave(b.host, b.tick, b.board, b.boards[static_cast<std::size_t>(i)], b.library,
                         thinking, {lookup, startCell, &trace}));
      expansions += trace.expansions;
      benchmark::DoNotOptimize(thinking.bestWord);
    }
  }
  state.counters["expansions_per_s"] =
      benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kIsRate);
  state.counters["expansions_per_wave"] =
      static_cast<double>(expansions) / static_cast<double>(state.iterations() * kBoards);
}

void BM_WavesEntryText(benchmark::State& state) {
  Waves(state, WordLookup::EntryText);
}
void BM_WavesIndex(benchmark::State& state) {
  Waves(state, WordLookup::Index);
}
BENCHMARK(BM_WavesEntryText)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WavesIndex)->Unit(benchmark::kMillisecond);

// What the GameSetup spends on building the index of the whole library.
void BM_BuildIndex(benchmark::State& state) {
  WordLibrary library = Shared().library;
  for (auto _ : state) BuildIndex(library);
  state.counters["nodes"] = static_cast<double>(library.index.NodeCount());
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zindle::sim

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zindle::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double index = reporter.Counter("BM_WavesIndex", "expansions_per_s");
  const double text = reporter.Counter("BM_WavesEntryText", "expansions_per_s");
  if (index > 0 && text > 0)
    std::printf(
        "Expansions per second of processor time: index %.0f, entry texts %.0f; the index is %.0f "
        "times faster (target: at least 50).\n",
        index, text, index / text);
  if (reporter.Time("BM_BuildIndex") > 0)
    std::printf("Index of the whole library: %.0f nodes of 8 bytes, built in %.2f ms.\n",
                reporter.Counter("BM_BuildIndex", "nodes"), reporter.Time("BM_BuildIndex"));
  benchmark::Shutdown();
  return 0;
}
