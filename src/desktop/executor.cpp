#include "desktop/executor.h"

#include <cmath>
#include <utility>

#include "common/numeric.h"
#include "desktop/sight.h"

namespace zindle {

void Executor::Resume() {
  if (waiting_) std::exchange(waiting_, {}).resume();
}

Task<> Executor::WaitFor(std::int32_t duration, OnPause onPause) {
  // Gives the loop passes for `duration` ms (or, unless told to go on, until play is paused): the
  // first at once, each next when an event arrives or the time is up. The time left is a wrapping
  // difference, so a wait that spans the 2^31 or 2^32 crossing of the tick count ends on time, and
  // a tick count that jumps ends it. Only a wait that ends when play is paused and starts paused
  // needs its first pass to come at once whatever is pending; any other may wait for its first
  // event (a pass that handled nothing would only ask for the next).
  const std::int32_t end = WrapAdd(desktop_.TickCount(), duration);
  const bool soon = !(onPause == OnPause::Stop && Paused());
  co_await LoopPass(*this, soon ? duration : 0, true, soon);
  for (;;) {
    if (onPause == OnPause::Stop && Paused()) co_return;
    const std::int32_t left = TimeLeft(end, desktop_.TickCount(), duration);
    if (left <= 0) co_return;
    co_await LoopPass(*this, left, true);
  }
}

Task<> Executor::PlayWait(std::int32_t duration) {
  co_await WaitFor(duration, OnPause::Stop);
}

Task<> Executor::HoldFor(std::int32_t duration) {
  co_await WaitFor(duration, OnPause::GoOn);
}

std::optional<Hitch> Executor::Clickable(const GameWindow& game, Point at) {
  if (!game.Located() || !game.area.Contains(at)) return Hitch::GameMoved;
  if (std::optional<Hitch> moved = GameStillThere(desktop_, game)) return moved;
  if (std::optional<Hitch> unseen = UnseenAt(desktop_, game.child, at)) return unseen;
  // Ctrl held means pause, also in the moment before the Ctrl poll has seen it.
  if (desktop_.CtrlDown()) return Hitch::CtrlHeld;
  return std::nullopt;
}

bool Executor::ReleasePending() {
  if (!pendingRelease_) return true;
  if (!desktop_.ReleaseAndReturn(pendingRelease_->at, pendingRelease_->back)) return false;
  desktop_.SetCursorPos(pendingRelease_->back);
  pendingRelease_.reset();
  return true;
}

bool Executor::MovePointer(Point p) {
  if (!ReleasePending()) return false;
  desktop_.SetCursorPos(p);
  return true;
}

Task<Result<>> Executor::ClickAt(const GameWindow& game, Point at, std::int32_t hold,
                                 const std::function<void()>& clicked) {
  if (Paused()) co_return kPaused;
  if (std::optional<Hitch> why = Clickable(game, at)) co_return *why;
  if (!ReleasePending()) co_return Hitch::ClickRefused;
  const Point saved = desktop_.CursorPos();
  const int taken = desktop_.ClickAndReturn(at, saved);
  if (taken < 3) {
    // The button is never left down: a press without its release gets the release. Whatever part
    // of the click the system took, the pointer goes back; but not with the button still down,
    // which would drag from the press to there: then the release goes first, before any input.
    if (taken == 1 && !desktop_.ReleaseAndReturn(at, saved)) {
      pendingRelease_ = PressHeld{at, saved};
      co_return Hitch::ClickRefused;
    }
    const bool madeClick = taken >= 1;
    desktop_.SetCursorPos(saved);
    if (madeClick && clicked) clicked();
    if (taken != 2) co_return Hitch::ClickRefused;
  } else if (clicked) {
    clicked();
  }
  co_await WaitFor(hold, OnPause::Stop);
  co_return Done{};
}

Task<Result<>> Executor::ClickIn(const GameWindow& game, Point from, const ClickRect& rect,
                                 std::int32_t hold, const std::function<void()>& clicked) {
  const double r1 = random_.Next();
  const double r2 = random_.Next();
  const GameView view = game.View();
  Point at;
  if (view.AtDesignScale()) {
    at = {CheckedAdd(CheckedAdd(CheckedAdd(view.origin.x, from.x), rect.left),
                     IntFloor(r1 * rect.width)),
          CheckedAdd(CheckedAdd(CheckedAdd(view.origin.y, from.y), rect.top),
                     IntFloor(r2 * rect.height))};
  } else {
    // A random pixel of those that lie wholly inside the design's rectangle as drawn: a pixel its
    // edge crosses shows the design beside it too (the one under its centre, in a sharp
    // drawing), and a click there may miss the rectangle.
    // The pixels [first, end) wholly inside [low, low + length) drawn at `scale` for each of
    // the scales from scale / spread to scale x spread.
    const auto within = [&view](std::int32_t low, std::int32_t length, double spread) {
      return std::pair{std::ceil(low * view.scale * spread),
                       std::floor(CheckedAdd(low, length) * view.scale / spread)};
    };
    const auto pick = [&view](std::pair<double, double> span, std::int32_t low, std::int32_t length,
                              double r) {
      const auto [first, end] = span;
      if (end <= first) return IntFloor((low + length / 2.0) * view.scale);
      return IntFloor(first + std::floor(r * (end - first)));
    };
    const std::int32_t x = CheckedAdd(from.x, rect.left), y = CheckedAdd(from.y, rect.top);
    // A rectangle so near the game's corner that it lies on the same pixels at the zooms next to
    // the one the game is taken for (the help page's link, whose page the looks may take for
    // drawn at a zoom up to kConfusedScale off) is clicked where it lies at all of them.
    auto spanX = within(x, rect.width, kConfusedScale),
         spanY = within(y, rect.height, kConfusedScale);
    if (spanX.second <= spanX.first || spanY.second <= spanY.first) {
      spanX = within(x, rect.width, 1.0);
      spanY = within(y, rect.height, 1.0);
    }
    at = {CheckedAdd(view.origin.x, pick(spanX, x, rect.width, r1)),
          CheckedAdd(view.origin.y, pick(spanY, y, rect.height, r2))};
  }
  co_return co_await ClickAt(game, at, hold, clicked);
}

}  // namespace zindle
