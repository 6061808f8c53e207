// ReadBoard on a full board of the simulated game: the bit-set reader against the plain reader
// that compares 360 characters per template; and the reading of a board drawn at 150 % and 200 %
// (each point classed by its nearer colour, every template scored for the runner-up) against the
// exact-colour reading at 100 %. Prints the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "bench/ratio_reporter.h"
#include "play/letters.h"
#include "sim/game/honeycomb_painter.h"
#include "sim/game/scaled_drawing.h"
#include "tests/support/plain_reader.h"

namespace zindle {
namespace {

enum class Tiles { Clean, Smudged };

// 56 random tiles in a game placed on a full-HD screen. Smudged tiles have 1 to 30 points of
// their letter area in the wrong colour, so no sample equals a template.
struct FullBoard {
  BoardTables board = BoardTables::Built();
  GlyphTemplates glyphs = Filled();
  Frame screen{1920, 1080};
  Point origin{640, 240};

  explicit FullBoard(Tiles kind) {
    const Frame game = Painted(kind);
    for (int y = 0; y < game.Height(); ++y)
      for (int x = 0; x < game.Width(); ++x)
        screen.Set(origin.x + x, origin.y + y, game.Pixel(x, y));
  }

  // The same clean tiles drawn at `scale` by the simulated browser, on a larger screen.
  FullBoard(double scale, sim::Drawing drawing) : screen(2560, 1600), origin{200, 150} {
    sim::DrawScaled(Painted(Tiles::Clean), scale, drawing, origin, screen);
  }

  static GlyphTemplates Filled() {
    GlyphTemplates g;
    g.Fill();
    return g;
  }

  Frame Painted(Tiles kind) const {
    std::mt19937 rng(7);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    sim::BoardTiles tiles{};
    for (int cell = 1; cell <= kCellCount; ++cell) {
      const int k = uniform(1, kGlyphCount);
      tiles[cell] = k == kStarTemplate ? sim::Tile{sim::TileKind::Star, 0}
                    : k == 17          ? sim::Tile{sim::TileKind::QuTile, 0}
                              : sim::Tile{sim::TileKind::Letter, static_cast<char>('A' + k - 1)};
    }
    Frame game(848, 600);
    sim::PaintBoard(game, tiles, false);
    if (kind == Tiles::Smudged) {
      for (int cell = 1; cell <= kCellCount; ++cell) {
        const Point at = board.centres[cell];
        for (int s = uniform(1, 30); s > 0; --s) {
          const int x = at.x + uniform(0, kGlyphColumns - 1);
          const int y = at.y + uniform(0, kGlyphRows - 1);
          game.Set(x, y, game.Pixel(x, y) == kLetterInk ? sim::kTileColour : kLetterInk);
        }
      }
    }
    return game;
  }
};

// The reader of play, with no window over the board.
std::int16_t ReadUncovered(const Frame& picBack, Point origin, const BoardTables& board,
                           const GlyphTemplates& glyphs, int startWithCode, BoardLetters& letters) {
  return ReadBoard(picBack, origin, board, glyphs, startWithCode, letters);
}

template <auto Reader, Tiles kind>
void ReadFullBoard(benchmark::State& state) {
  static const FullBoard b(kind);
  BoardLetters letters;
  std::int16_t recognised = 0;
  for (auto _ : state) {
    recognised = Reader(b.screen, b.origin, b.board, b.glyphs, 0, letters);
    benchmark::DoNotOptimize(letters);
  }
  if (recognised != kCellCount) state.SkipWithError("the board was not read whole");
}

void BM_ReadBoard(benchmark::State& state) {
  ReadFullBoard<ReadUncovered, Tiles::Clean>(state);
}
void BM_ReadBoardByText(benchmark::State& state) {
  ReadFullBoard<ReadBoardByText, Tiles::Clean>(state);
}
void BM_ReadBoardSmudged(benchmark::State& state) {
  ReadFullBoard<ReadUncovered, Tiles::Smudged>(state);
}
void BM_ReadBoardByTextSmudged(benchmark::State& state) {
  ReadFullBoard<ReadBoardByText, Tiles::Smudged>(state);
}
template <int percent, sim::Drawing drawing>
void BM_ReadBoardAtScale(benchmark::State& state) {
  constexpr double kScale = percent / 100.0;
  static const FullBoard b(kScale, drawing);
  BoardLetters letters;
  std::int16_t recognised = 0;
  for (auto _ : state) {
    recognised = ReadBoardAtScale(b.screen, b.origin, kScale, b.board, b.glyphs, 0, letters);
    benchmark::DoNotOptimize(letters);
  }
  if (recognised != kCellCount) state.SkipWithError("the board was not read whole");
}

void BM_ReadBoardAt150Sharp(benchmark::State& state) {
  BM_ReadBoardAtScale<150, sim::Drawing::Sharp>(state);
}
void BM_ReadBoardAt150Smoothed(benchmark::State& state) {
  BM_ReadBoardAtScale<150, sim::Drawing::Smoothed>(state);
}
void BM_ReadBoardAt200Sharp(benchmark::State& state) {
  BM_ReadBoardAtScale<200, sim::Drawing::Sharp>(state);
}
void BM_ReadBoardAt200Smoothed(benchmark::State& state) {
  BM_ReadBoardAtScale<200, sim::Drawing::Smoothed>(state);
}

BENCHMARK(BM_ReadBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardByText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardSmudged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardByTextSmudged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardAt150Sharp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardAt150Smoothed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardAt200Sharp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardAt200Smoothed)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zindle

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zindle::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char *fast, *plain, *what;
  } pairs[] = {{"BM_ReadBoard", "BM_ReadBoardByText", "a full board"},
               {"BM_ReadBoardSmudged", "BM_ReadBoardByTextSmudged", "a full smudged board"}};
  for (const auto& p : pairs) {
    const double fast = reporter.Time(p.fast), plain = reporter.Time(p.plain);
    if (fast > 0 && plain > 0)
      std::printf("ReadBoard on %s: %.1f times faster than the plain reader (CPU time)\n", p.what,
                  plain / fast);
  }
  const double exact = reporter.Time("BM_ReadBoard");
  const struct {
    const char *name, *what;
  } scaled[] = {{"BM_ReadBoardAt150Sharp", "150 % sharp"},
                {"BM_ReadBoardAt150Smoothed", "150 % smoothed"},
                {"BM_ReadBoardAt200Sharp", "200 % sharp"},
                {"BM_ReadBoardAt200Smoothed", "200 % smoothed"}};
  for (const auto& s : scaled) {
    const double time = reporter.Time(s.name);
    if (time > 0 && exact > 0)
      std::printf(
          "ReadBoardAtScale on a full board at %s: %.1f times the time of ReadBoard at "
          "100 %% (CPU time)\n",
          s.what, time / exact);
  }
  benchmark::Shutdown();
  return 0;
}
