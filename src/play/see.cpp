#include "play/see.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/numeric.h"
#include "desktop/capture.h"
#include "desktop/sight.h"
#include "play/screen_table.h"

namespace zindle {
namespace {

// What the screen probes of `picture` tell: false when the look ends there (a screen shows, a
// mark cannot be seen, or no honeycomb shows).
bool SeeScreen(Desktop& desktop, const Frame& picture, const GameView& origin, Sight& sight) {
  const ScreenSeen screen = RecogniseScreen(picture, origin);
  sight.screen = screen.check;
  if (screen.check >= 0) return false;
  if (screen.unknown) {
    sight.unseenMark = WhyUnknown(desktop, screen.unseenAt);
    sight.screenUnknown = true;
    return false;
  }
  if (const std::optional<Point> unseen = UnseenMark(picture, origin)) {
    sight.unseenMark = WhyUnknown(desktop, *unseen);
    return false;
  }
  sight.honeycomb = ProbeMatches(picture, origin, kHoneycombProbe);
  return sight.honeycomb;
}

// The board's `cells` as `picture` shows them; the other cells read no letter and no look,
// whatever of them the copy may hold.
void SeeBoard(Desktop& desktop, const Frame& picture, const GameView& origin,
              const BoardTables& board, const GlyphTemplates& glyphs, int startWithCode,
              const CellSet& cells, Sight& sight) {
  sight.fiveLetterMode = ProbeMatches(picture, origin, kFiveLetterProbe);
  sight.boardRead = true;
  ReadBoard(picture, origin, board, glyphs, startWithCode, sight.letters);
  sight.looks = ReadLooks(picture, origin, board);
  sight.recognised = 0;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const auto at = static_cast<std::size_t>(cell);
    if (!cells[at]) {
      sight.letters[at].clear();
      sight.looks[at].reset();
      continue;
    }
    if (!sight.letters[at].empty()) ++sight.recognised;
    if (sight.looks[at] || sight.unseenCell) continue;
    sight.unseenCell = WhyUnknown(desktop, origin.At(At(board.centres, cell)));
  }
}

// The cost of one more rectangle in pixels of the game's design drawn at `scale`: a design pixel
// takes scale x scale screen pixels.
std::int64_t PartCostAt(double scale) {
  return std::max<std::int64_t>(1, std::llround(static_cast<double>(kPartCostPixels) /
                                                (scale * scale)));
}

// A look copies at most this many rectangles.
constexpr std::size_t kMostLookParts = 32;

// The look parts last made, for the probes alone and for the whole board, each at one scale and
// for one board's geometry: a tick's looks ask for the same parts over and over.
struct KeptParts {
  double scale = 0;
  CellSet cells;
  std::array<Point, kCellCount + 1> centres{};
  std::vector<Rect> parts;
  bool made = false;
};

std::int64_t CostOf(const std::vector<Rect>& parts, std::int64_t partCost) {
  std::int64_t cost = 0;
  for (const Rect& r : parts) cost += partCost + std::int64_t{r.Width()} * r.Height();
  return cost;
}

std::vector<Rect> MakeLookParts(const BoardTables& board, const CellSet& cells, double scale) {
  const std::int64_t cost = PartCostAt(scale);
  const std::vector<Rect> probes = GroupProbeParts(cost);
  // The probes' parts, and the cells' areas that none of them holds already.
  const auto with = [&probes](const std::vector<Rect>& areas) {
    std::vector<Rect> parts = probes;
    for (const Rect& r : areas)
      if (std::none_of(probes.begin(), probes.end(), [&r](const Rect& p) { return p.Contains(r); }))
        parts.push_back(r);
    return parts;
  };
  std::vector<Rect> asTheyAre = with(LetterAreaParts(board, cells, CellLayout::AsTheyAre));
  std::vector<Rect> inBands = with(LetterAreaParts(board, cells, CellLayout::Bands));
  if (asTheyAre.size() <= kMostLookParts && CostOf(asTheyAre, cost) < CostOf(inBands, cost))
    return asTheyAre;
  return inBands;
}

}  // namespace

std::vector<Rect> LetterAreaParts(const BoardTables& board, const CellSet& cells,
                                  CellLayout layout) {
  std::vector<Rect> parts;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    if (!cells[static_cast<std::size_t>(cell)]) continue;
    const Point c = At(board.centres, cell);
    const Rect area{c.x, c.y, CheckedAdd(c.x, kLetterAreaWidth),
                    CheckedAdd(c.y, kLetterAreaHeight)};
    if (layout == CellLayout::Bands) {
      const auto band = std::find_if(parts.begin(), parts.end(), [&area](const Rect& r) {
        return r.left == area.left && r.right == area.right;
      });
      if (band != parts.end()) {
        *band = Enclosing(*band, area);
        continue;
      }
    }
    parts.push_back(area);
  }
  return parts;
}

CellSet AllCells() {
  CellSet cells;
  cells.set();
  cells.reset(0);
  return cells;
}

CellSet PathCells(const std::array<std::int16_t, 11>& path) {
  CellSet cells;
  const int n = std::clamp<int>(path[0], 0, 10);
  for (int i = 1; i <= n; ++i) {
    const int cell = path[static_cast<std::size_t>(i)];
    if (cell >= 1 && cell <= kCellCount) cells.set(static_cast<std::size_t>(cell));
  }
  return cells;
}

std::span<const Rect> LookParts(const BoardTables& board, const CellSet& cells, double scale) {
  // One kept for the probes alone, one for the whole board, one for any other cells.
  thread_local std::array<KeptParts, 3> kept;
  KeptParts& k = kept[cells.none() ? 0 : cells == AllCells() ? 1 : 2];
  if (!k.made || k.scale != scale || k.cells != cells || k.centres != board.centres) {
    k.parts = MakeLookParts(board, cells, scale);
    k.scale = scale;
    k.cells = cells;
    k.centres = board.centres;
    k.made = true;
  }
  return k.parts;
}

Sight See(Desktop& desktop, const GameWindow& game, Frame& picture, const BoardTables& board,
          const GlyphTemplates& glyphs, int startWithCode, const BoardReading& reading) {
  Sight sight;
  const GameView origin = game.View();
  // A look that expects the board copies its cells with the probes in one copy; otherwise the
  // probes first, and the board's cells only when the honeycomb shows.
  const CellSet cells = reading.expected ? reading.cells : CellSet{};
  sight.failed = LookAtGameParts(desktop, game, LookParts(board, cells, origin.scale), picture);
  if (sight.failed) return sight;
  if (!SeeScreen(desktop, picture, origin, sight)) return sight;
  if (!reading.expected) {
    // The board's cells and the probes again, in one copy: a pop-up that came after the first
    // copy shows in the probes of the second, and what is read of the board is of that one
    // moment.
    sight.failed =
        LookAtGameParts(desktop, game, LookParts(board, reading.cells, origin.scale), picture,
                        Parts::AddTo);
    if (sight.failed) return sight;
    sight = Sight{};
    if (!SeeScreen(desktop, picture, origin, sight)) return sight;
  }
  SeeBoard(desktop, picture, origin, board, glyphs, startWithCode, reading.cells, sight);
  return sight;
}

Sight SightOf(Desktop& desktop, const Frame& picture, const GameView& origin,
              const BoardTables& board, const GlyphTemplates& glyphs, int startWithCode,
              const CellSet& cells) {
  Sight sight;
  if (SeeScreen(desktop, picture, origin, sight))
    SeeBoard(desktop, picture, origin, board, glyphs, startWithCode, cells, sight);
  return sight;
}

}  // namespace zindle
