#include "play/see.h"

#include "desktop/capture.h"
#include "desktop/sight.h"
#include "play/screen_table.h"

namespace zindle {

Sight See(Desktop& desktop, const GameWindow& game, Frame& picture, const BoardTables& board,
          const GlyphTemplates& glyphs, int startWithCode) {
  Sight sight;
  sight.failed = LookAtGame(desktop, game, picture);
  if (sight.failed) return sight;
  const Point origin = game.Origin();
  const ScreenSeen screen = RecogniseScreen(picture, origin);
  sight.screen = screen.check;
  if (screen.check >= 0) return sight;
  if (screen.unknown) {
    sight.unseenMark = WhyUnknown(desktop, screen.unseenAt);
    sight.screenUnknown = true;
    return sight;
  }
  if (const std::optional<Point> unseen = UnseenMark(picture, origin)) {
    sight.unseenMark = WhyUnknown(desktop, *unseen);
    return sight;
  }
  sight.honeycomb = ProbeMatches(picture, origin, kHoneycombProbe);
  if (!sight.honeycomb) return sight;
  sight.fiveLetterMode = ProbeMatches(picture, origin, kFiveLetterProbe);
  sight.boardRead = true;
  sight.recognised = ReadBoard(picture, origin, board, glyphs, startWithCode, sight.letters);
  sight.looks = ReadLooks(picture, origin, board);
  for (int cell = 1; cell <= kCellCount && !sight.unseenCell; ++cell) {
    if (sight.looks[static_cast<std::size_t>(cell)]) continue;
    const Point corner = At(board.centres, cell);
    sight.unseenCell =
        WhyUnknown(desktop, {CheckedAdd(origin.x, corner.x), CheckedAdd(origin.y, corner.y)});
  }
  return sight;
}

}  // namespace zindle
