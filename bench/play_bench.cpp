// Whole simulated games with fixed seeds: the program from start-up against the simulated game,
// in virtual time. For every word entered it reports the word's length and whether it is the
// longest word that the growing rule can spell on the board it was entered on (an exhaustive
// solver over the same library says). Reported for the default options and, for comparison, for
// a thinking cut down to one wave per word. Then against games whose dictionaries refuse 0 %,
// 10 % and 30 % of the library's words, with and without learning the refusals: words scored per
// virtual minute, refused entries per 100 words entered, and how often the entered word was the
// longest the game would take.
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
  int games = 0;
  int entries = 0;     // words entered: scored, refused or rejected
  int refused = 0;     // entries the game's dictionary refused
  double minutes = 0;  // virtual minutes of play
  int words = 0;
  int longest = 0;         // entered words as long as the longest the board spells
  int letters = 0;         // letters of the entered words
  int longestLetters = 0;  // letters of the longest words
  int rejected = 0;
  int faults = 0;
};
std::map<std::string, Figures> figures;

enum class Learning { On, Off };

struct Refusals {
  int perMille = 0;
  int fromLength = 0;
  Learning learning = Learning::On;
};

Figures PlayGames(const std::vector<std::pair<Option, int>>& options, Refusals refusals = {},
                  int games = kGames, std::int64_t limitMs = 3'600'000) {
  Figures f;
  const WordIndex& index = GameDictionary::Shared().Index();
  for (std::uint32_t seed = 1; seed <= static_cast<std::uint32_t>(games); ++seed) {
    GameRules rules{.seed = seed,
                    .refusePerMille = refusals.perMille,
                    .refuseSeed = seed,
                    .refuseFromLength = refusals.fromLength};
    GameSession s({.script = {Step::Round(RoundKind::Normal, kWordsPerGame)},
                   .rules = rules,
                   .options = options,
                   .programSeed = 1000 + seed});
    s.sim.main.SetLearning(refusals.learning == Learning::On);
    s.BootAndStart();
    s.PlayUntilDone(limitMs);
    ++f.games;
    f.minutes += static_cast<double>(s.sim.NowMs()) / 60000.0;
    f.faults += static_cast<int>(s.game.Faults().size());
    const WordFilter takes = [&rules](std::string_view w) { return !RefusesWord(rules, w); };
    for (const SimGame::Word& w : s.game.Words()) {
      ++f.entries;
      f.refused += w.refused;
      if (!w.scored) {
        ++f.rejected;
        continue;
      }
      // The longest word on the board that this game's dictionary takes.
      const Spelled best = LongestWord(LettersOf(w.board), index, StarCells::Unused, takes);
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

// Games whose dictionaries refuse a share of the library's words, with and without learning,
// at the options of fast play: Speed 100, Think Time 5, Word Length 10.
void Refusing(benchmark::State& state, int perMille, Learning learning) {
  const std::string name = std::to_string(perMille / 10) + " % refused, learning " +
                           (learning == Learning::On ? "on" : "off");
  for (auto _ : state)
    figures[name] =
        PlayGames({{Option::Speed, 100}, {Option::ThinkTime, 5}}, {perMille, 0, learning});
  Report(state, figures[name]);
}
void BM_Refusing0(benchmark::State& state) {
  Refusing(state, 0, Learning::On);
}
void BM_Refusing10(benchmark::State& state) {
  Refusing(state, 100, Learning::On);
}
void BM_Refusing10NoLearning(benchmark::State& state) {
  Refusing(state, 100, Learning::Off);
}
void BM_Refusing30(benchmark::State& state) {
  Refusing(state, 300, Learning::On);
}
void BM_Refusing30NoLearning(benchmark::State& state) {
  Refusing(state, 300, Learning::Off);
}
BENCHMARK(BM_Refusing0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Refusing10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Refusing10NoLearning)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Refusing30)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Refusing30NoLearning)->Unit(benchmark::kMillisecond)->Iterations(1);

// The case that shows what learning is for: a game that refuses every word of ten letters, the
// very words Zindle prefers, so that every long find on a board may be one it refused before.
void TenLetterWordsRefused(benchmark::State& state, Learning learning) {
  const std::string name = std::string("every 10-letter word refused, learning ") +
                           (learning == Learning::On ? "on" : "off");
  for (auto _ : state)
    // Fewer and shorter games: without learning a game hardly moves on.
    figures[name] =
        PlayGames({{Option::Speed, 100}, {Option::ThinkTime, 5}}, {0, 10, learning}, 2, 600'000);
  Report(state, figures[name]);
}
void BM_TenLettersRefused(benchmark::State& state) {
  TenLetterWordsRefused(state, Learning::On);
}
void BM_TenLettersRefusedNoLearning(benchmark::State& state) {
  TenLetterWordsRefused(state, Learning::Off);
}
BENCHMARK(BM_TenLettersRefused)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TenLettersRefusedNoLearning)->Unit(benchmark::kMillisecond)->Iterations(1);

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
        "%.2f); %d of %d (%.0f %%) as long as the longest; %d rejected, %d faults; %.2f words "
        "scored per virtual minute; %.1f refused entries per 100 words entered.\n",
        name.c_str(), f.words, f.games, static_cast<double>(f.letters) / f.words,
        static_cast<double>(f.longestLetters) / f.words, f.longest, f.words,
        100.0 * f.longest / f.words, f.rejected, f.faults, f.words / f.minutes,
        100.0 * f.refused / f.entries);
  }
  benchmark::Shutdown();
  return 0;
}
