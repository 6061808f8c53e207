// What every part of play shares with the main window: the two seams, the window model (whose
// mnuStart caption is the run state) and the one random source.
#pragma once

#include "common/random.h"
#include "host/desktop.h"
#include "host/main_view.h"
#include "host/ui.h"

namespace zindle {

struct Host {
  Ui& ui;
  Desktop& desktop;
  MainView& view;
  Random& random;

  bool Paused() const { return !view.Started(); }
  std::int32_t Now() { return desktop.TickCount(); }
  void Pump() { ui.PumpEvents(); }
};

}  // namespace zindle
