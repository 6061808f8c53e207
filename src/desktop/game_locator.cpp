#include "desktop/game_locator.h"

#include <string>

#include "common/numeric.h"
#include "common/scale.h"
#include "desktop/sight.h"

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

Hitch Fail(Host& host, Hitch hitch) {
  host.Tell(told::HitchShown{hitch});
  return hitch;
}

// Whether a resize may be made now: on every tick until kResizeTries in a row have failed, then
// once every kResizeRetryMs. A time further ahead than that can only come from a tick count that
// jumped, and counts as passed.
bool ResizeDue(Host& host, const LocatorState& state) {
  return state.resizesInARow < kResizeTries ||
         TimeLeft(state.nextResize, host.Now(), kResizeRetryMs) == 0;
}

// Gives the browser the size at which its drawing area is 848 x 600, keeping its position and
// frame: only the difference is taken off or added.
Task<Hitch> Resize(Host& host, LocatorState& state, WindowHandle game, const Rect& outer,
                   std::int32_t dx, std::int32_t dy) {
  const bool givenUp = state.resizesInARow >= kResizeTries;
  const Hitch shown = givenUp ? Hitch::BrowserNotSized : Hitch::ResizingBrowser;
  if (!ResizeDue(host, state)) co_return Fail(host, Hitch::BrowserNotSized);
  host.Tell(told::HitchShown{shown});
  co_await host.act.PlayWait(500);
  host.desktop.ResizeWindow(game, Checked32(Extent(outer.left, outer.right) - dx),
                            Checked32(Extent(outer.top, outer.bottom) - dy));
  co_await host.act.PlayWait(500);
  if (state.resizesInARow < kResizeTries) ++state.resizesInARow;
  if (state.resizesInARow >= kResizeTries) state.nextResize = WrapAdd(host.Now(), kResizeRetryMs);
  co_return shown;
}

}  // namespace

double GameScale(int dpi, int zoomPercent) {
  const double scale = ScaleOf(dpi, zoomPercent);
  return IsUsableScale(scale) ? scale : kDesignScale;
}

namespace {

// The display facts of the drawing area `child` at `area`, asked again where they are not known
// for it or were asked kDisplayFactsMs ago (or at a tick count that has jumped since).
const DisplayFacts& KnownDisplay(Host& host, LocatorState& state, WindowHandle child,
                                 const Rect& area) {
  const std::int32_t now = host.Now();
  const std::optional<DisplayFacts>& known = state.display;
  const std::int32_t age = known ? TickDiff(now, known->askedAt) : 0;
  if (!known || known->child != child || known->area != area || age < 0 || age >= kDisplayFactsMs) {
    const Desktop::AreaDisplay display = host.desktop.DisplayOf(area);
    state.display = DisplayFacts{child, area, display.dpi, display.whole, now};
  }
  return *state.display;
}

}  // namespace

Task<std::optional<Hitch>> LocateGameWindow(Host& host, LocatorState& state) {
  host.game = {};
  Desktop& desktop = host.desktop;
  // A minimised window with a game title is passed over when another shows the game; only when
  // every one is minimised is the game minimised.
  const FoundTitle found = FindGameWindow(desktop);
  const WindowHandle game = found.window;
  const std::string& title = found.title;
  if (game == kNoWindow)
    co_return Fail(host, found.minimised ? Hitch::GameMinimised : Hitch::GameNotFound);
  // A browser keeps a drawing area for each tab; only the one that shows is the game's.
  const Desktop::ShownChild shown =
      desktop.FirstShownChild(game, std::string(kRenderClass), found.shown);
  if (!shown.any) co_return Fail(host, Hitch::NoChild);
  if (shown.window == kNoWindow) co_return Fail(host, Hitch::GameNotShowing);
  const WindowHandle child = shown.window;
  const Rect outer = desktop.WindowRect(game);
  const Rect inner = desktop.WindowRect(child);
  // The game is drawn at the scale of the display that holds its drawing area times the page's
  // zoom (as the looks found it): its area holds it at that scale, as the browser rounds it.
  const DisplayFacts& display = KnownDisplay(host, state, child, inner);
  const int dpi = display.dpi;
  const double scale = GameScale(dpi, state.zoomPercent);
  const Size size = ScaledSize(kGameSize, scale);
  const std::int32_t dx = Checked32(Extent(inner.left, inner.right) - size.width);
  const std::int32_t dy = Checked32(Extent(inner.top, inner.bottom) - size.height);
  if (dx != 0 || dy != 0) co_return co_await Resize(host, state, game, outer, dx, dy);
  state.resizesInARow = 0;
  state.nextResize = 0;

  const GameView view(Point{inner.left, inner.top}, scale);
  bool covered = false;
  bool offScreen = false;
  // Usually the whole game lies on one display, and one question answers for all four corners.
  const bool onDisplay = display.onOneDisplay;
  for (Point corner : kCornerPoints) {
    const Point at = view.At(corner);
    // A window reaches beyond the displays; what lies there cannot be seen, so neither can a
    // screen whose marks lie there be recognised.
    const std::optional<Hitch> unseen = UnseenAt(desktop, child, at, onDisplay);
    if (unseen == Hitch::GameOffScreen) offScreen = true;
    if (unseen == Hitch::GameCovered) covered = true;
  }
  if (offScreen) co_return Fail(host, Hitch::GameOffScreen);
  if (covered) co_return Fail(host, Hitch::CornerHidden);
  // Its place and title were asked in this pass: the look that follows asks them again only
  // after a pass of the loop.
  host.game = {game, std::string(title), child, inner, scale, dpi, PlaceAsked(host.act.Passes())};
  co_return std::nullopt;
}

}  // namespace zindle
