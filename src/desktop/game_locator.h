// The game window locator: finds the browser window that shows the game, keeps its drawing area
// at 848 x 600, sets the game origin and checks that the game's corners are uncovered.
#pragma once

#include <array>
#include <string_view>

#include "host/host.h"

namespace zindle {

inline constexpr std::array<std::string_view, 4> kGameTitles{
    "Tumble Bees HD | Free Online Word Game | Pogo - Google Chrome",
    "Tumble Bees HD | Free Online Word Game | Pogo - Torch",
    "undefined - Google Chrome",
    "undefined - Torch",
};
inline constexpr std::string_view kRenderClass = "Chrome_RenderWidgetHostHWND";
inline constexpr int kGameWidth = 848;
inline constexpr int kGameHeight = 600;
inline constexpr std::array<Point, 4> kCornerPoints{{{1, 1}, {798, 1}, {798, 598}, {1, 598}}};

// True when the game was found at the right size with its four corners uncovered; gameOrigin is
// then the screen position of the drawing area's top-left pixel. Otherwise the status line says
// why, or the browser was resized, and the tick ends.
bool LocateGameWindow(Host& host, Point& gameOrigin);

}  // namespace zindle
