// ClickAt and PlayWait: the only ways play clicks and waits. Both handle pending window events
// while they wait and give up as soon as play is paused. A click goes only to the game found in
// the running tick, and only when nothing else would receive it.
#pragma once

#include <cstdint>
#include <functional>

#include "host/host.h"

namespace zindle {

// A rectangle that a click lands in at a random point: offsets from a point of the game (its
// origin, or a cell's letter area), a width and a height.
struct ClickRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Clicks the left button at a desktop point, puts the pointer back, then holds off for `hold` ms.
// Does nothing at all while play is paused. Before the click the point must lie in the game's
// drawing area as the locator found it in this tick, that area must still be there, the point
// must lie on a display and the window under it must be the drawing area (or a child of it), and
// Ctrl must be up. Otherwise nothing is clicked, the pointer stays where it is, and PlayBlocked
// ends the tick (CtrlHeld: play pauses). When the system refuses the click, or takes the press
// only (the release is then sent, so that the button is never left down), the pointer goes back
// and PlayBlocked ends the tick too.
// `clicked`, when given, runs right after a click that was made and before the hold.
void ClickAt(Host& host, Point at, std::int32_t hold,
             const std::function<void()>& clicked = nullptr);

// Draws r1 and then r2, and clicks at `from` + (left + Int(r1 x width), top + Int(r2 x height)):
// any pixel of the rectangle, none beside it.
void ClickIn(Host& host, Point from, const ClickRect& rect, std::int32_t hold,
             const std::function<void()>& clicked = nullptr);

// Waits `duration` ms, handling events at least once; ends early once play is paused.
void PlayWait(Host& host, std::int32_t duration);

// Waits the whole `duration` ms whatever the run state, handling events meanwhile.
void HoldFor(Host& host, std::int32_t duration);

}  // namespace zindle
