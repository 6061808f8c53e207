#include "desktop/sight.h"

#include <vector>

#include "desktop/capture.h"

namespace zindle {

std::optional<Hitch> GameStillThere(Desktop& desktop, const GameWindow& game) {
  if (!game.Located() || desktop.WindowRect(game.child) != game.area ||
      desktop.WindowTitle(game.top) != game.title)
    return Hitch::GameMoved;
  return std::nullopt;
}

std::optional<Hitch> LookAtGame(Desktop& desktop, const GameWindow& game, Frame& picture) {
  if (std::optional<Hitch> moved = GameStillThere(desktop, game)) return moved;
  const std::vector<Rect> before = desktop.WindowsOver(game.top, game.area);
  if (!CaptureScreen(desktop, game.area, picture)) return Hitch::ScreenNotCopied;
  const std::vector<Rect> after = desktop.WindowsOver(game.top, game.area);
  for (const std::vector<Rect>* covered : {&before, &after})
    for (const Rect& r : *covered) picture.FillRect(r, kClrInvalid);
  return std::nullopt;
}

std::optional<Hitch> UnseenAt(Desktop& desktop, WindowHandle child, Point at) {
  if (!desktop.OnDisplay(at)) return Hitch::GameOffScreen;
  if (!desktop.WindowWithin(desktop.WindowAt(at), child)) return Hitch::GameCovered;
  return std::nullopt;
}

Hitch WhyUnknown(Desktop& desktop, Point at) {
  return desktop.OnDisplay(at) ? Hitch::GameCovered : Hitch::GameOffScreen;
}

}  // namespace zindle
