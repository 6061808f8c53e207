// Thinking waves on 100 fixed random boards, with the prefix and word tests answered by the word
// index and by searching the entry texts (the plain baseline). Both do exactly the same expansions
// (the virtual clock ends every wave after the same number of them), so expansions per second of
// real time compare the two directly; the summary gives their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "app/main_view.h"
#include "play/word_search.h"
#include "sim/made_up_words.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"
#include "sim/sim_ui.h"

namespace zindle::sim {
namespace {

constexpr int kBoards = 100;
// Each pump costs this much virtual time, so a 500 ms wave makes 500 / 5 = 100 expansions.
constexpr std::int64_t kPumpCostUs = 5000;

struct Bench {
  Bench() {
    view.SetCaption(Command::Start, "0:00");
    ui.SetPumpCostUs(kPumpCostUs);
    board.BuildCentres();
    board.BuildNeighbours();
    library = LibraryOf(MadeUpWords(2024, 1.0));
    for (std::uint32_t seed = 1; seed <= kBoards; ++seed) boards.push_back(RandomBoard(seed));
    tick.minWordLength = 10;
    tick.thinkTimeMs = 20000;
  }

  SimClock clock;
  SimDesktop desktop{clock};
  SimUi ui{clock, desktop, "./"};
  MainView view{ui};
  Random random{1};
  Host host{ui, desktop, view, random};
  BoardTables board;
  WordLibrary library;
  std::vector<BoardLetters> boards;
  TickOptions tick;
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

std::map<WordLookup, double> rates;  // expansions per second of processor time

void Waves(benchmark::State& state, WordLookup lookup) {
  Bench& b = Shared();
  std::int64_t expansions = 0;
  double seconds = 0;
  for (auto _ : state) {
    const std::clock_t start = std::clock();
    for (int i = 0; i < kBoards; ++i) {
      Thinking thinking;
      WaveTrace trace;
      const int startCell = 1 + (i * 23) % kCellCount;
      ThinkingWave(b.host, b.tick, b.board, b.boards[static_cast<std::size_t>(i)], b.library,
                   thinking, {lookup, startCell, &trace});
      expansions += trace.expansions;
      benchmark::DoNotOptimize(thinking.bestWord);
    }
    seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  }
  rates[lookup] = static_cast<double>(expansions) / seconds;
  state.counters["expansions_per_s"] =
      benchmark::Counter(static_cast<double>(expansions), benchmark::Counter::kIsRate);
  state.counters["expansions_per_wave"] =
      static_cast<double>(expansions) / static_cast<double>(state.iterations() * kBoards);
  if (lookup == WordLookup::Index && rates.count(WordLookup::EntryText))
    state.counters["x_entry_text"] = rates[WordLookup::Index] / rates[WordLookup::EntryText];
}

void BM_WavesEntryText(benchmark::State& state) {
  Waves(state, WordLookup::EntryText);
}
void BM_WavesIndex(benchmark::State& state) {
  Waves(state, WordLookup::Index);
}
// What the GameSetup adds to build the index of the whole library.
void BM_BuildIndex(benchmark::State& state) {
  WordLibrary library = Shared().library;
  for (auto _ : state) BuildIndex(library);
  state.counters["nodes"] = static_cast<double>(library.index.NodeCount());
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// The baseline first, so that the index's run can report the ratio.
BENCHMARK(BM_WavesEntryText)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WavesIndex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zindle::sim

int main(int argc, char** argv) {
  using zindle::WordLookup;
  using zindle::sim::rates;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (rates.count(WordLookup::Index) && rates.count(WordLookup::EntryText)) {
    const double index = rates[WordLookup::Index], text = rates[WordLookup::EntryText];
    std::printf(
        "\nExpansions per second of processor time: index %.0f, entry texts %.0f; the index is "
        "%.0f times faster.\n",
        index, text, index / text);
  }
  return 0;
}
