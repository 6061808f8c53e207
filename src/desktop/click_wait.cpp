#include "desktop/click_wait.h"

#include "common/numeric.h"

namespace zindle {
namespace {

// Handles events until play is paused or the tick count reaches `end`. The remaining time is a
// wrapping difference, so a wait that spans the 2^31 or 2^32 crossing of the tick count ends on
// time. Between passes the thread sleeps until an event arrives or the time is up.
void WaitUntil(Host& host, std::int32_t end) {
  for (;;) {
    host.Pump();
    if (host.Paused()) return;
    const std::int32_t remaining = TickDiff(end, host.Now());
    if (remaining <= 0) return;
    host.ui.WaitForEvents(remaining);
  }
}

}  // namespace

void ClickAt(Host& host, std::int32_t x, std::int32_t y, std::int32_t hold) {
  if (host.Paused()) return;
  const Point saved = host.desktop.CursorPos();
  host.desktop.SetCursorPos({x, y});
  host.desktop.LeftClick();
  host.desktop.SetCursorPos(saved);
  WaitUntil(host, WrapAdd(host.Now(), hold));
}

void PlayWait(Host& host, std::int32_t duration) {
  WaitUntil(host, WrapAdd(host.Now(), duration));
}

}  // namespace zindle
