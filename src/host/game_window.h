// The game's drawing area as the locator found it in the running tick: its browser window, the
// title it carried, the drawing child, its rectangle on the desktop and the scale the game is
// drawn at there. Clicks go only here, and only while the window is still at this place.
#pragma once

#include <cstdint>
#include <string>

#include "common/frame.h"
#include "host/desktop.h"
#include "host/game_view.h"

namespace zindle {

// When the game's place (its drawing area's rectangle and its browser's title) was last found as a
// GameWindow holds it: the pass of the message loop it was asked in, read against the counter of
// passes of the one who waits (Executor). Until the loop's next pass nothing else of this program
// ran, so a look or a click right after one that asked asks nothing again; a wait, a pump or any
// pass between, and it is asked. Made without a counter (a window put together by hand), it is
// never fresh: the place is asked every time.
class PlaceAsked {
 public:
  PlaceAsked() = default;
  explicit PlaceAsked(const std::uint64_t& passes) : passes_(&passes), askedIn_(passes) {}
  bool Fresh() const { return passes_ != nullptr && *passes_ == askedIn_; }
  // The place was just asked, and found as it is held.
  void Asked() const {
    if (passes_) askedIn_ = *passes_;
  }

 private:
  const std::uint64_t* passes_ = nullptr;
  mutable std::uint64_t askedIn_ = 0;
};

struct GameWindow {
  WindowHandle top = kNoWindow;  // the browser window
  std::string title;             // the game title it carried
  WindowHandle child = kNoWindow;
  Rect area;
  // The scale the game is drawn at in it (the display's scale times the page's zoom), and the DPI
  // of the display that holds it.
  double scale = kDesignScale;
  int dpi = 96;
  PlaceAsked placeAsked = {};
  bool Located() const { return child != kNoWindow; }
  Point Origin() const { return {area.left, area.top}; }
  GameView View() const { return {Origin(), scale}; }
};

}  // namespace zindle
