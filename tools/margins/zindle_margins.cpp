// zindle_margins: how clearly the letters of the simulated game read at a range of scales, sharp
// and smoothed, as the simulated browser draws them: for each scale, of every template in every
// cell on plain and selected tiles, the smallest margin by which a cell's own template beats the
// runner-up, and the largest margin of a best template that is not the cell's own. The
// measurement behind kScaledReadMargin (src/play/letters.h):
//   build/tools/zindle_margins 0.8 1.1 0.0001
//   build/tools/zindle_margins 1.1 3.0 0.001
// Add --each to print every scale, not only the summary of the range.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/scale.h"
#include "play/letters.h"
#include "sim/game/honeycomb_painter.h"
#include "sim/game/scaled_drawing.h"

namespace zindle {
namespace {

constexpr Point kOrigin{37, 21};

struct Margins {
  int smallestRight = kGlyphPoints;  // of cells whose best template is their own
  int largestWrong = -1;             // of the others; -1 when there are none
  double smallestRightAt = 0, largestWrongAt = 0;

  void Take(const Margins& m, double scale) {
    if (m.smallestRight < smallestRight) {
      smallestRight = m.smallestRight;
      smallestRightAt = scale;
    }
    if (m.largestWrong > largestWrong) {
      largestWrong = m.largestWrong;
      largestWrongAt = scale;
    }
  }
};

// The 54 boards that show every template in every cell on both faces of a tile.
std::vector<std::pair<sim::BoardTiles, Frame>> AllTemplateBoards() {
  std::vector<std::pair<sim::BoardTiles, Frame>> boards;
  for (int shift = 0; shift < kGlyphCount; ++shift) {
    for (bool selected : {false, true}) {
      sim::BoardTiles tiles{};
      sim::BoardMarks marks;
      for (int cell = 1; cell <= kCellCount; ++cell) {
        const int k = (cell + shift) % kGlyphCount + 1;
        tiles[cell] = k == kStarTemplate ? sim::Tile{sim::TileKind::Star, 0}
                      : k == 17          ? sim::Tile{sim::TileKind::QuTile, 0}
                                : sim::Tile{sim::TileKind::Letter, static_cast<char>('A' + k - 1)};
        marks.selected[cell] = selected;
      }
      Frame game(848, 600);
      sim::PaintBoard(game, tiles, marks);
      boards.emplace_back(tiles, std::move(game));
    }
  }
  return boards;
}

Margins Measure(const std::vector<std::pair<sim::BoardTiles, Frame>>& boards, double scale,
                sim::Drawing drawing, const BoardTables& board, const GlyphTemplates& glyphs) {
  Margins m;
  const Point first = ScaledPoint({kBoardArea.left, kBoardArea.top}, scale);
  const Point last = ScaledPoint({kBoardArea.right, kBoardArea.bottom}, scale);
  Frame screen;
  for (const auto& [tiles, game] : boards) {
    screen.Cover(
        {kOrigin.x + first.x, kOrigin.y + first.y, kOrigin.x + last.x + 1, kOrigin.y + last.y + 1},
        kClrInvalid);
    sim::DrawScaled(game, scale, drawing, {-first.x, -first.y}, screen);
    const CellMatches matches = MatchCellsAtScale(screen, kOrigin, scale, board, glyphs);
    for (int cell = 1; cell <= kCellCount; ++cell) {
      const int margin = matches[cell].score - matches[cell].runnerUp;
      if (matches[cell].best == sim::TemplateOf(tiles[cell]))
        m.smallestRight = std::min(m.smallestRight, margin);
      else
        m.largestWrong = std::max(m.largestWrong, margin);
    }
  }
  return m;
}

bool Number(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int Run(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const bool each = std::erase(args, "--each") > 0;
  double from = 0, to = 0, step = 0;
  if (args.size() != 3 || !Number(args[0], from) || !Number(args[1], to) ||
      !Number(args[2], step) || !IsUsableScale(from) || !IsUsableScale(to) || from > to ||
      !(step > 0) || (to - from) / step > 1e6) {
    std::fprintf(stderr,
                 "usage: zindle_margins FROM TO STEP [--each]\n"
                 "  scales from FROM to TO (%g to %g, e.g. 0.8 1.1), STEP apart (more than 0, at "
                 "most a million steps)\n",
                 kSmallestScale, kLargestScale);
    return 2;
  }
  const BoardTables board = BoardTables::Built();
  GlyphTemplates glyphs;
  glyphs.Fill();
  const auto boards = AllTemplateBoards();
  for (sim::Drawing drawing : {sim::Drawing::Sharp, sim::Drawing::Smoothed}) {
    const char* name = drawing == sim::Drawing::Sharp ? "sharp" : "smoothed";
    Margins range;
    for (long i = 0;; ++i) {
      const double scale = from + static_cast<double>(i) * step;
      if (scale > to + step / 2) break;
      const Margins m = Measure(boards, scale, drawing, board, glyphs);
      if (each)
        std::printf("%.4f %s: right from %d, wrong up to %d\n", scale, name, m.smallestRight,
                    m.largestWrong);
      range.Take(m, scale);
    }
    std::printf("%g to %g %s: smallest margin of a right best template %d (at %.4f); ", from, to,
                name, range.smallestRight, range.smallestRightAt);
    if (range.largestWrong < 0)
      std::printf("no wrong best template\n");
    else
      std::printf("largest margin of a wrong one %d (at %.4f)\n", range.largestWrong,
                  range.largestWrongAt);
  }
  return 0;
}

}  // namespace
}  // namespace zindle

int main(int argc, char** argv) {
  return zindle::Run(argc, argv);
}
