// What every part of play shares with the main window: the two seams, the window model (whose
// mnuStart caption is the run state), the one random source, the record of what Zindle did, and
// the game's drawing area as the locator found it in the running tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/random.h"
#include "host/desktop.h"
#include "host/event_log.h"
#include "host/main_view.h"
#include "host/system.h"
#include "host/ui.h"

namespace zindle {

// The game's drawing area found in this tick: its window and its rectangle on the desktop. Clicks
// go only here, and only while the window is still at this place.
struct GameWindow {
  WindowHandle top = kNoWindow;  // the browser window
  std::string title;             // the game title it carried
  WindowHandle child = kNoWindow;
  Rect area;
  bool Located() const { return child != kNoWindow; }
  Point Origin() const { return {area.left, area.top}; }
};

struct Host {
  Ui& ui;
  Desktop& desktop;
  System& system;
  MainView& view;
  Random& random;
  EventLog& log;
  GameWindow game = {};
  // Ticks have kept ending for a reason that does not pass by itself: the status line keeps
  // naming it until play moves on.
  bool stuck = false;

  bool Paused() const { return !view.Started(); }
  std::int32_t Now() { return desktop.TickCount(); }
  void Pump() { ui.PumpEvents(); }
  // For long computations: lets pending events run when the toolkit says they are due, so that a
  // loop pays for a pump only about once a millisecond instead of on every pass.
  void PumpIfDue() {
    if (ui.PumpDue()) ui.PumpEvents();
  }
};

}  // namespace zindle
