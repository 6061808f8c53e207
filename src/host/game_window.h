// The game's drawing area as the locator found it in the running tick: its browser window, the
// title it carried, the drawing child and its rectangle on the desktop. Clicks go only here, and
// only while the window is still at this place.
#pragma once

#include <string>

#include "common/frame.h"
#include "host/desktop.h"

namespace zindle {

struct GameWindow {
  WindowHandle top = kNoWindow;  // the browser window
  std::string title;             // the game title it carried
  WindowHandle child = kNoWindow;
  Rect area;
  bool Located() const { return child != kNoWindow; }
  Point Origin() const { return {area.left, area.top}; }
};

}  // namespace zindle
