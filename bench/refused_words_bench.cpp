// Start-up's read of Zindle.refused.txt grown far past its limit: 100 MB of words, and 100 MB of
// lines that are not words, each against a plain read of a 64 KB file in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/ratio_reporter.h"
#include "play/refused_words.h"
#include "tests/temp_folder.h"

namespace zindle {
namespace {

constexpr std::size_t kBigBytes = 100 * 1024 * 1024;
constexpr std::size_t kPlainBytes = 64 * 1024;

// Writes `line(i)` for i = 0, 1, ... until the file holds `bytes`.
template <typename Line>
void Fill(const std::filesystem::path& path, std::size_t bytes, Line line) {
  std::ofstream out(path, std::ios::binary);
  std::string chunk;
  for (std::size_t written = 0, i = 0; written < bytes; ++i) {
    chunk += line(i);
    if (chunk.size() >= 1 << 20 || written + chunk.size() >= bytes) {
      out << chunk;
      written += chunk.size();
      chunk.clear();
    }
  }
}

std::string Word(std::size_t i) {
  std::string w = "WORD";
  for (std::size_t n = i; w.size() < 10; n /= 26) w += static_cast<char>('A' + n % 26);
  return w + "\r\n";
}

struct Files {
  TempFolder words{"bench-refused-words"};
  TempFolder other{"bench-refused-other"};
  TempFolder plain{"bench-plain"};
  Files() {
    Fill(words.Path() / kRefusedFileName, kBigBytes, Word);
    Fill(other.Path() / kRefusedFileName, kBigBytes,
         [](std::size_t i) { return "a note, not a word: " + std::to_string(i) + "\r\n"; });
    Fill(plain.Path() / "plain.txt", kPlainBytes, Word);
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

void BM_PlainRead64KB(benchmark::State& state) {
  const std::filesystem::path path = TheFiles().plain.Path() / "plain.txt";
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_PlainRead64KB)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly();

void BM_LoadRefused(benchmark::State& state, const TempFolder& folder) {
  for (auto _ : state) {
    RefusedWords words;
    const RefusedFileReport report = words.Load(folder.Text());
    benchmark::DoNotOptimize(report);
    state.counters["words"] = static_cast<double>(words.Size());
  }
}
void BM_LoadRefused100MBOfWords(benchmark::State& state) {
  BM_LoadRefused(state, TheFiles().words);
}
void BM_LoadRefused100MBOfOtherLines(benchmark::State& state) {
  BM_LoadRefused(state, TheFiles().other);
}
BENCHMARK(BM_LoadRefused100MBOfWords)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();
BENCHMARK(BM_LoadRefused100MBOfOtherLines)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace zindle

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zindle::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double plain = reporter.Time("BM_PlainRead64KB");
  const struct {
    const char *name, *what;
  } loads[] = {{"BM_LoadRefused100MBOfWords", "100 MB of words"},
               {"BM_LoadRefused100MBOfOtherLines", "100 MB of lines that are not words"}};
  for (const auto& l : loads) {
    const double load = reporter.Time(l.name);
    if (load > 0 && plain > 0)
      std::printf(
          "Loading a refused file of %s: median %.2f ms CPU (target: well under 100 ms), %.1f "
          "times a plain read of a 64 KB file (%.3f ms)\n",
          l.what, load / 1000, load / plain, plain / 1000);
  }
  benchmark::Shutdown();
  return 0;
}
