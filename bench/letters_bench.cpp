// ReadBoard on a full board of the simulated game: the bit-set reader against the plain reader
// that compares 360 characters per template. Prints the speed-up of the one over the other.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "bench/ratio_reporter.h"
#include "play/letters.h"
#include "sim/game/honeycomb_painter.h"
#include "tests/support/plain_reader.h"

namespace zindle {
namespace {

enum class Tiles { Clean, Smudged };

// 56 random tiles in a game placed on a full-HD screen. Smudged tiles have 1 to 30 points of
// their letter area in the wrong colour, so no sample equals a template.
struct FullBoard {
  BoardTables board;
  GlyphTemplates glyphs;
  Frame screen{1920, 1080};
  Point origin{640, 240};

  explicit FullBoard(Tiles kind) {
    board = BoardTables::Built();
    glyphs.Fill();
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
    for (int y = 0; y < game.Height(); ++y)
      for (int x = 0; x < game.Width(); ++x)
        screen.Set(origin.x + x, origin.y + y, game.Pixel(x, y));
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
BENCHMARK(BM_ReadBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardByText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardSmudged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadBoardByTextSmudged)->Unit(benchmark::kMicrosecond);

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
  benchmark::Shutdown();
  return 0;
}
