// What can be seen of the game, decided in this one place: a point of the game's drawing area is
// seen when it lies on a display and no window of another program lies over it. What cannot be
// seen is unknown: in a copy it reads kClrInvalid, which no probe matches and no letter is read
// from, and nothing is clicked there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "common/frame.h"
#include "host/desktop.h"
#include "host/game_window.h"
#include "host/hitch.h"

namespace zindle {

// Whether the game is still where the locator found it: its drawing area at the same place and
// size, its browser still showing the game's title (not moved, resized, minimised, closed, nor
// switched to another tab). GameMoved when not. Asked of the system unless it was asked in this
// very pass of the loop (game.placeAsked), as the locator did just before the tick's first look
// and a look does just before its click.
std::optional<Hitch> GameStillThere(Desktop& desktop, const GameWindow& game);

// Copies the game's drawing area into `picture` and marks what other windows cover as unknown.
// The windows over the game are asked right before and right after the copy, and both answers
// count: a window that came or went while the copy was made may show in it. Nothing is returned
// when the picture may be read; otherwise why not: the game moved (GameMoved), or the copy failed
// (ScreenNotCopied).
std::optional<Hitch> LookAtGame(Desktop& desktop, const GameWindow& game, Frame& picture);

// The same look for only `parts` of the game's drawing area (rectangles of its design, drawn where
// the game's view puts them): `picture`
// covers the whole area, and every pixel outside the parts reads kClrInvalid. With `addTo` the
// parts copied by the look before (into the same `picture`, of the same game) stay as they are:
// a look that needs more of the game than it first copied adds it.
enum class Parts { New, AddTo };
std::optional<Hitch> LookAtGameParts(Desktop& desktop, const GameWindow& game,
                                     std::span<const Rect> parts, Frame& picture,
                                     Parts which = Parts::New);

// Joins `rects` into fewer rectangles that cover them all, for a look that copies them: each step
// joins the two whose enclosing rectangle adds the fewest pixels, while that is fewer than
// `partCostPixels`, as many pixels as copying one more rectangle costs. Rectangles that lie inside
// another are dropped.
std::vector<Rect> GroupRects(std::vector<Rect> rects, std::int64_t partCostPixels);

// Why a point of the game cannot be seen now, if it cannot: it lies on no display, or the window
// the system shows there is neither the game's drawing area `child` nor a window inside it.
// `onDisplay` true: the point is known to lie on a display, and that is not asked again.
std::optional<Hitch> UnseenAt(Desktop& desktop, WindowHandle child, Point at,
                              bool onDisplay = false);

// Why a pixel that a copy left unknown was not seen: it lies on no display, or another window
// covered it.
Hitch WhyUnknown(Desktop& desktop, Point at);

}  // namespace zindle
