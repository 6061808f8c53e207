#include "desktop/sight.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/numeric.h"
#include "common/tick_failure.h"
#include "desktop/capture.h"

namespace zindle {

std::optional<Hitch> GameStillThere(Desktop& desktop, const GameWindow& game) {
  if (!game.Located()) return Hitch::GameMoved;
  if (game.placeAsked.Fresh()) return std::nullopt;
  if (desktop.WindowRect(game.child) != game.area || desktop.WindowTitle(game.top) != game.title)
    return Hitch::GameMoved;
  game.placeAsked.Asked();
  return std::nullopt;
}

namespace {

// A copy made by `copy` with the windows over the game asked right before and right after it;
// what either answer covers reads unknown.
template <typename Copy>
std::optional<Hitch> CopyWithWindowsOver(Desktop& desktop, const GameWindow& game, Frame& picture,
                                         Copy&& copy) {
  const std::vector<Rect> before = desktop.WindowsOver(game.top, game.area);
  if (!copy()) return Hitch::ScreenNotCopied;
  const std::vector<Rect> after = desktop.WindowsOver(game.top, game.area);
  for (const std::vector<Rect>* covered : {&before, &after})
    for (const Rect& r : *covered) picture.FillRect(r, kClrInvalid);
  return std::nullopt;
}

}  // namespace

std::optional<Hitch> LookAtGame(Desktop& desktop, const GameWindow& game, Frame& picture) {
  if (std::optional<Hitch> moved = GameStillThere(desktop, game)) return moved;
  return CopyWithWindowsOver(desktop, game, picture,
                             [&] { return CaptureScreen(desktop, game.area, picture); });
}

std::optional<Hitch> LookAtGameParts(Desktop& desktop, const GameWindow& game,
                                     std::span<const Rect> parts, Frame& picture, Parts which) {
  if (std::optional<Hitch> moved = GameStillThere(desktop, game)) return moved;
  // The parts in desktop coordinates, where the game's view draws them, kept on the stack: a look
  // copies a handful of them.
  std::array<Rect, 64> placed;
  const GameView view = game.View();
  for (std::size_t i = 0; i < parts.size(); ++i)
    At(placed, static_cast<long>(i)) = view.Area(parts[i]);
  if (which == Parts::New || picture.Area() != game.area) picture.Blank(game.area);
  return CopyWithWindowsOver(desktop, game, picture, [&] {
    return desktop.CaptureParts(std::span<const Rect>(placed.data(), parts.size()), picture);
  });
}

namespace {

std::int64_t AreaOf(const Rect& r) {
  return std::int64_t{r.Width()} * r.Height();
}

}  // namespace

std::vector<Rect> GroupRects(std::vector<Rect> rects, std::int64_t partCostPixels) {
  std::vector<Rect> parts;
  parts.reserve(rects.size());
  for (const Rect& r : rects) {
    if (r.Empty() ||
        std::any_of(parts.begin(), parts.end(), [&r](const Rect& p) { return p.Contains(r); }))
      continue;
    std::erase_if(parts, [&r](const Rect& p) { return r.Contains(p); });
    parts.push_back(r);
  }
  for (;;) {
    std::size_t bestA = 0, bestB = 0;
    std::int64_t bestAdded = partCostPixels;
    for (std::size_t a = 0; a < parts.size(); ++a)
      for (std::size_t b = a + 1; b < parts.size(); ++b) {
        const std::int64_t added =
            AreaOf(Enclosing(parts[a], parts[b])) - AreaOf(parts[a]) - AreaOf(parts[b]);
        if (added < bestAdded) {
          bestAdded = added;
          bestA = a;
          bestB = b;
        }
      }
    if (bestA == bestB) break;
    parts[bestA] = Enclosing(parts[bestA], parts[bestB]);
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(bestB));
    // What the joined rectangle now holds is copied with it.
    const Rect joined = parts[bestA];
    for (std::size_t i = parts.size(); i-- > 0;)
      if (i != bestA && joined.Contains(parts[i])) {
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < bestA) --bestA;
      }
  }
  return parts;
}

std::optional<Hitch> UnseenAt(Desktop& desktop, WindowHandle child, Point at, bool onDisplay) {
  if (!onDisplay && !desktop.OnDisplay(at)) return Hitch::GameOffScreen;
  if (!desktop.WindowWithin(desktop.WindowAt(at), child)) return Hitch::GameCovered;
  return std::nullopt;
}

Hitch WhyUnknown(Desktop& desktop, Point at) {
  return desktop.OnDisplay(at) ? Hitch::GameCovered : Hitch::GameOffScreen;
}

}  // namespace zindle
