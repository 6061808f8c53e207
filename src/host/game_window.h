// The game's drawing area as the locator found it in the running tick: its browser window, the
// title it carried, the drawing child, its rectangle on the desktop and the scale the game is
// drawn at there. Clicks go only here, and only while the window is still at this place.
#pragma once

#include <string>

#include "common/frame.h"
#include "host/desktop.h"
#include "host/game_view.h"

namespace zindle {

struct GameWindow {
  WindowHandle top = kNoWindow;  // the browser window
  std::string title;             // the game title it carried
  WindowHandle child = kNoWindow;
  Rect area;
  // The scale the game is drawn at in it (the display's scale times the page's zoom), and the DPI
  // of the display that holds it.
  double scale = kDesignScale;
  int dpi = 96;
  bool Located() const { return child != kNoWindow; }
  Point Origin() const { return {area.left, area.top}; }
  GameView View() const { return {Origin(), scale}; }
};

}  // namespace zindle
