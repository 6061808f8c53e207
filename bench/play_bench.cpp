// Whole simulated games with fixed seeds: the program from start-up against the simulated game,
// in virtual time. For every word entered it reports the word's length and whether it is the
// longest word that the growing rule can spell on the board it was entered on (an exhaustive
// solver over the same library says). Reported for the default options and, for comparison, for
// a thinking cut down to one wave per word.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "sim/game/board_solver.h"
#include "sim/game/game_dictionary.h"
#include "sim/game_session.h"

namespace zindle::sim {
namespace {

constexpr int kGames = 8;
constexpr int kWordsPerGame = 10;

struct Figures {
  int words = 0;
  int longest = 0;         // entered words as long as the longest the board spells
  int letters = 0;         // letters of the entered words
  int longestLetters = 0;  // letters of the longest words
  int rejected = 0;
  int faults = 0;
};
std::map<std::string, Figures> figures;

Figures PlayGames(const std::vector<std::pair<Option, int>>& options) {
  Figures f;
  const WordIndex& index = GameDictionary::Shared().Index();
  for (std::uint32_t seed = 1; seed <= kGames; ++seed) {
    GameSession s({.script = {Step::Round(RoundKind::Normal, kWordsPerGame)},
                   .rules = {.seed = seed},
                   .options = options,
                   .programSeed = 1000 + seed});
    s.BootAndStart();
    s.PlayUntilDone(3'600'000);
    f.faults += static_cast<int>(s.game.Faults().size());
    for (const SimGame::Word& w : s.game.Words()) {
      if (!w.scored) {
        ++f.rejected;
        continue;
      }
      const Spelled best = LongestWord(LettersOf(w.board), index, StarCells::Unused);
      ++f.words;
      f.letters += static_cast<int>(w.letters.size());
      f.longestLetters += static_cast<int>(best.word.size());
      f.longest += w.letters.size() >= best.word.size();
    }
  }
  return f;
}

void Report(benchmark::State& state, const Figures& f) {
  state.counters["words"] = f.words;
  state.counters["avg_length"] = f.words ? static_cast<double>(f.letters) / f.words : 0;
  state.counters["longest_share"] = f.words ? static_cast<double>(f.longest) / f.words : 0;
}

void BM_GamesDefaultOptions(benchmark::State& state) {
  for (auto _ : state) figures["default options"] = PlayGames({});
  Report(state, figures["default options"]);
}
BENCHMARK(BM_GamesDefaultOptions)->Unit(benchmark::kMillisecond)->Iterations(1);

// Think Time 1 (200 ms): the deadline passes during the first wave, so each word comes from one
// 500 ms wave from one random cell.
void BM_GamesOneWavePerWord(benchmark::State& state) {
  for (auto _ : state)
    figures["one wave per word"] = PlayGames({{Option::ThinkTime, 1}, {Option::Speed, 100}});
  Report(state, figures["one wave per word"]);
}
BENCHMARK(BM_GamesOneWavePerWord)->Unit(benchmark::kMillisecond)->Iterations(1);

// What one exhaustive solve of a full board costs.
void BM_LongestWord(benchmark::State& state) {
  const WordIndex& index = GameDictionary::Shared().Index();
  std::vector<BoardLetters> boards;
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    TileSource source(seed);
    GameBoard board;
    board.Deal(source, 15);
    boards.push_back(LettersOf(board.Tiles()));
  }
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(LongestWord(boards[i++ % boards.size()], index, StarCells::Unused));
}
BENCHMARK(BM_LongestWord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zindle::sim

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zindle::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [name, f] : zindle::sim::figures) {
    if (f.words == 0) continue;
    std::printf(
        "%s: %d words in %d games, average length %.2f letters (the longest the boards spelled: "
        "%.2f); %d of %d (%.0f %%) as long as the longest; %d rejected, %d faults.\n",
        name.c_str(), f.words, zindle::sim::kGames, static_cast<double>(f.letters) / f.words,
        static_cast<double>(f.longestLetters) / f.words, f.longest, f.words,
        100.0 * f.longest / f.words, f.rejected, f.faults);
  }
  benchmark::Shutdown();
  return 0;
}
