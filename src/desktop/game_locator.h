// The game window locator: finds the browser window that shows the game, keeps its drawing area
// at the game's size (848 x 600 at 100 %, times the scale it is drawn at: the display's DPI / 96
// times the page's zoom), and checks that the game's corners are uncovered; what it found is the
// game that the running tick may copy and click.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "desktop/executor.h"
#include "desktop/game_design.h"
#include "desktop/game_titles.h"
#include "host/hitch.h"

namespace zindle {

inline constexpr std::string_view kRenderClass = "Chrome_RenderWidgetHostHWND";

// A browser that has not taken the game's size after this many resizes in a row is resized only
// every kResizeRetryMs from then on, instead of on every tick.
inline constexpr int kResizeTries = 5;
inline constexpr std::int32_t kResizeRetryMs = 10000;

// What the displays say of the game's drawing area: the DPI of the one that holds it and whether
// it lies wholly on one. Asked again when the area moves or changes size or another drawing area
// shows, and at the latest kDisplayFactsMs after they were asked (a display's scaling or layout
// changed under a browser that kept its place); between, a tick asks the displays nothing (of
// all a tick's questions of windows, those of the displays cost the system the most).
struct DisplayFacts {
  WindowHandle child = kNoWindow;
  Rect area;
  int dpi = 0;
  bool onOneDisplay = false;
  std::int32_t askedAt = 0;
};
inline constexpr std::int32_t kDisplayFactsMs = 1000;

// What the locator keeps between ticks: the resizes in a row that did not give the drawing area
// its size, and when the next may be made once it has stopped trying on every tick; and the page's
// zoom, as the looks found it (the scale finder: 100 until a look shows the game drawn otherwise);
// and what the displays said of the drawing area.
struct LocatorState {
  int resizesInARow = 0;
  std::int32_t nextResize = 0;
  int zoomPercent = 100;
  std::optional<DisplayFacts> display;
};

// The scale a page at `zoomPercent` is drawn at on a display of `dpi`; the design's own where the
// two give none that can be drawn (a display that tells a DPI of 0, say).
double GameScale(int dpi, int zoomPercent);

// Finds the game at the right size with its four corners uncovered and makes it host.game for
// the rest of the tick: nothing is returned then. Otherwise host.game is left empty, the hitch is
// told (shown before the waits of a resize) and returned, and the tick ends.
Task<std::optional<Hitch>> LocateGameWindow(Host& host, LocatorState& state);

}  // namespace zindle
