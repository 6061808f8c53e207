#include "play/see.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

void SeeBoard(Desktop& desktop, const Frame& picture, const GameView& origin,
              const BoardTables& board, const GlyphTemplates& glyphs, int startWithCode,
              Sight& sight) {
  sight.fiveLetterMode = ProbeMatches(picture, origin, kFiveLetterProbe);
  sight.boardRead = true;
  sight.recognised = ReadBoard(picture, origin, board, glyphs, startWithCode, sight.letters);
  sight.looks = ReadLooks(picture, origin, board);
  for (int cell = 1; cell <= kCellCount && !sight.unseenCell; ++cell) {
    if (sight.looks[static_cast<std::size_t>(cell)]) continue;
    sight.unseenCell = WhyUnknown(desktop, origin.At(At(board.centres, cell)));
  }
}

// The rectangle that holds every cell's letter area (offsets from the game origin, in its design).
Rect LetterAreas(const BoardTables& board) {
  Rect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const Point c = board.centres[static_cast<std::size_t>(cell)];
    r = Enclosing(
        r, {c.x, c.y, CheckedAdd(c.x, kLetterAreaWidth), CheckedAdd(c.y, kLetterAreaHeight)});
  }
  return r;
}

}  // namespace

Sight See(Desktop& desktop, const GameWindow& game, Frame& picture, const BoardTables& board,
          const GlyphTemplates& glyphs, int startWithCode) {
  Sight sight;
  // The probes first; the board's cells only when the honeycomb shows.
  sight.failed = LookAtGameParts(desktop, game, ScreenProbeParts(), picture);
  if (sight.failed) return sight;
  const GameView origin = game.View();
  if (!SeeScreen(desktop, picture, origin, sight)) return sight;
  // The board's cells and the probes again, in one copy: a pop-up that came after the first copy
  // shows in the probes of the second, and what is read of the board is of that one moment.
  const Rect letterAreas = LetterAreas(board);
  const std::span<const Rect> probes =
      letterAreas.Contains(kBoardArea) ? ScreenProbePartsBesideBoard() : ScreenProbeParts();
  std::array<Rect, 16> parts;
  const std::size_t count = std::min(probes.size(), parts.size() - 1);
  std::copy_n(probes.begin(), count, parts.begin());
  parts[count] = letterAreas;
  sight.failed = LookAtGameParts(desktop, game, {parts.data(), count + 1}, picture, Parts::AddTo);
  if (sight.failed) return sight;
  sight = Sight{};
  if (SeeScreen(desktop, picture, origin, sight))
    SeeBoard(desktop, picture, origin, board, glyphs, startWithCode, sight);
  return sight;
}

Sight SightOf(Desktop& desktop, const Frame& picture, const GameView& origin,
              const BoardTables& board, const GlyphTemplates& glyphs, int startWithCode) {
  Sight sight;
  if (SeeScreen(desktop, picture, origin, sight))
    SeeBoard(desktop, picture, origin, board, glyphs, startWithCode, sight);
  return sight;
}

}  // namespace zindle
