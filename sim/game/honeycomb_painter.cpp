#include "sim/game/honeycomb_painter.h"

namespace zindle::sim {

void PaintBoard(Frame& game, const BoardTiles&, bool fiveLetterMode) {
  game.FillRect({0, 0, game.Width(), game.Height()}, Rgb(60, 20, 0));
  game.FillRect({600, 270, 660, 310}, kHoneycombProbeColour);
  game.FillRect({380, 5, 410, 20}, fiveLetterMode ? kFiveLetterColour : Rgb(40, 40, 40));
}

}  // namespace zindle::sim
