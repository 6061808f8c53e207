#include "desktop/click_wait.h"

#include "common/numeric.h"
#include "desktop/hitch.h"

namespace zindle {
namespace {

enum class OnPause { Stop, GoOn };

// Handles events for `duration` ms (or, unless told to go on, until play is paused). The
// remaining time is a wrapping difference, so a wait that spans the 2^31 or 2^32 crossing of the
// tick count ends on time; more time remaining than the whole wait can only come from a tick count
// that jumped ahead by more than 2^31 ms (a machine asleep for weeks), and ends the wait too.
// Between passes the thread sleeps until an event arrives or the time is up.
void WaitFor(Host& host, std::int32_t duration, OnPause onPause) {
  const std::int32_t end = WrapAdd(host.Now(), duration);
  for (;;) {
    host.Pump();
    if (onPause == OnPause::Stop && host.Paused()) return;
    const std::int32_t remaining = TickDiff(end, host.Now());
    if (remaining <= 0 || remaining > duration) return;
    host.ui.WaitForEvents(remaining);
  }
}

// Why a click at `at` may not be made now, if it may not.
void CheckClickable(Host& host, Point at) {
  const GameWindow& game = host.game;
  if (!game.Located() || !game.area.Contains(at)) throw PlayBlocked{Hitch::GameMoved};
  Desktop& desktop = host.desktop;
  // Moved, resized, minimised or closed since it was located, or its tab shows another page.
  if (desktop.WindowRect(game.child) != game.area || desktop.WindowTitle(game.top) != game.title)
    throw PlayBlocked{Hitch::GameMoved};
  if (!desktop.OnDisplay(at)) throw PlayBlocked{Hitch::GameOffScreen};
  if (!desktop.WindowWithin(desktop.WindowAt(at), game.child))
    throw PlayBlocked{Hitch::GameCovered};
}

}  // namespace

void ClickAt(Host& host, Point at, std::int32_t hold) {
  if (host.Paused()) return;
  CheckClickable(host, at);
  const Point saved = host.desktop.CursorPos();
  if (!host.desktop.ClickAndReturn(at, saved)) {
    // Whatever part of the click the system took, the pointer goes back.
    host.desktop.SetCursorPos(saved);
    throw PlayBlocked{Hitch::ClickRefused};
  }
  WaitFor(host, hold, OnPause::Stop);
}

void ClickIn(Host& host, Point from, const ClickRect& rect, std::int32_t hold) {
  const double r1 = host.random.Next();
  const double r2 = host.random.Next();
  const std::int32_t x = CheckedAdd(CheckedAdd(from.x, rect.left), IntFloor(r1 * rect.width));
  const std::int32_t y = CheckedAdd(CheckedAdd(from.y, rect.top), IntFloor(r2 * rect.height));
  ClickAt(host, {x, y}, hold);
}

void PlayWait(Host& host, std::int32_t duration) {
  WaitFor(host, duration, OnPause::Stop);
}

void HoldFor(Host& host, std::int32_t duration) {
  WaitFor(host, duration, OnPause::GoOn);
}

}  // namespace zindle
