#include "desktop/game_locator.h"

#include "common/numeric.h"
#include "desktop/click_wait.h"

namespace zindle {
namespace {

// A difference of window coordinates in signed 32 bits; an overflow fails the tick.
std::int32_t Checked32(std::int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) throw TickFailure{};
  return static_cast<std::int32_t>(v);
}

std::int64_t Extent(std::int32_t low, std::int32_t high) {
  return static_cast<std::int64_t>(high) - low;
}

}  // namespace

bool LocateGameWindow(Host& host, Point& gameOrigin) {
  Desktop& desktop = host.desktop;
  WindowHandle game = kNoWindow;
  for (std::string_view title : kGameTitles) {
    game = desktop.FindTopWindow(std::string(title));
    if (game != kNoWindow) break;
  }
  if (game == kNoWindow) {
    host.view.ShowIfDifferent(Label::Info, "Game not found");
    return false;
  }
  if (desktop.IsMinimised(game)) {
    host.view.ShowIfDifferent(Label::Info, "Game minimized");
    return false;
  }
  const WindowHandle child = desktop.FindChildWindow(game, std::string(kRenderClass));
  if (child == kNoWindow) {
    host.view.ShowIfDifferent(Label::Info, "No child found");
    return false;
  }
  const Rect outer = desktop.WindowRect(game);
  const Rect inner = desktop.WindowRect(child);
  const std::int32_t dx = Checked32(Extent(inner.left, inner.right) - kGameWidth);
  const std::int32_t dy = Checked32(Extent(inner.top, inner.bottom) - kGameHeight);
  if (dx != 0 || dy != 0) {
    host.view.SetText(Label::Info, "Resizing browser");
    PlayWait(host, 500);
    desktop.ResizeWindow(game, Checked32(Extent(outer.left, outer.right) - dx),
                         Checked32(Extent(outer.top, outer.bottom) - dy));
    PlayWait(host, 500);
    return false;
  }
  gameOrigin = {inner.left, inner.top};
  bool covered = false;
  for (Point corner : kCornerPoints) {
    const Point at{CheckedAdd(gameOrigin.x, corner.x), CheckedAdd(gameOrigin.y, corner.y)};
    if (desktop.WindowAt(at) != child) covered = true;
  }
  if (covered) {
    host.view.ShowIfDifferent(Label::Info, "Corner hidden");
    return false;
  }
  return true;
}

}  // namespace zindle
