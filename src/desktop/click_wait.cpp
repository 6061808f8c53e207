#include "desktop/click_wait.h"

#include "common/numeric.h"
#include "desktop/hitch.h"
#include "desktop/sight.h"

namespace zindle {
namespace {

enum class OnPause { Stop, GoOn };

// Handles events for `duration` ms (or, unless told to go on, until play is paused). The time
// left is a wrapping difference, so a wait that spans the 2^31 or 2^32 crossing of the tick count
// ends on time, and a tick count that jumps ends it. Between passes the thread sleeps until an
// event arrives or the time is up.
void WaitFor(Host& host, std::int32_t duration, OnPause onPause) {
  const std::int32_t end = WrapAdd(host.Now(), duration);
  for (;;) {
    host.Pump();
    if (onPause == OnPause::Stop && host.Paused()) return;
    const std::int32_t left = TimeLeft(end, host.Now(), duration);
    if (left <= 0) return;
    host.ui.WaitForEvents(left);
  }
}

// Why a click at `at` may not be made now, if it may not.
void CheckClickable(Host& host, Point at) {
  const GameWindow& game = host.game;
  if (!game.Located() || !game.area.Contains(at)) throw PlayBlocked{Hitch::GameMoved};
  if (std::optional<Hitch> moved = GameStillThere(host.desktop, game)) throw PlayBlocked{*moved};
  if (std::optional<Hitch> unseen = UnseenAt(host.desktop, game.child, at))
    throw PlayBlocked{*unseen};
}

}  // namespace

void ClickAt(Host& host, Point at, std::int32_t hold, const std::function<void()>& clicked) {
  if (host.Paused()) return;
  CheckClickable(host, at);
  // Ctrl held means pause, also in the moment before the Ctrl poll has seen it.
  if (host.desktop.CtrlDown()) throw PlayBlocked{Hitch::CtrlHeld};
  const Point saved = host.desktop.CursorPos();
  const int taken = host.desktop.ClickAndReturn(at, saved);
  if (taken < 3) {
    // The button is never left down: a press without its release gets the release. Whatever part
    // of the click the system took, the pointer goes back.
    const bool madeClick = taken == 2 || (taken == 1 && host.desktop.ReleaseAndReturn(at, saved));
    host.desktop.SetCursorPos(saved);
    if (madeClick && clicked) clicked();
    if (taken != 2) throw PlayBlocked{Hitch::ClickRefused};
  } else if (clicked) {
    clicked();
  }
  WaitFor(host, hold, OnPause::Stop);
}

void ClickIn(Host& host, Point from, const ClickRect& rect, std::int32_t hold,
             const std::function<void()>& clicked) {
  const double r1 = host.random.Next();
  const double r2 = host.random.Next();
  const std::int32_t x = CheckedAdd(CheckedAdd(from.x, rect.left), IntFloor(r1 * rect.width));
  const std::int32_t y = CheckedAdd(CheckedAdd(from.y, rect.top), IntFloor(r2 * rect.height));
  ClickAt(host, {x, y}, hold, clicked);
}

void PlayWait(Host& host, std::int32_t duration) {
  WaitFor(host, duration, OnPause::Stop);
}

void HoldFor(Host& host, std::int32_t duration) {
  WaitFor(host, duration, OnPause::GoOn);
}

}  // namespace zindle
