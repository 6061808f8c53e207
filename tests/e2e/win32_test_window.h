// For the Win32 test programs run under wine: their window, opened top-right as Zindle's own is,
// and a pump that handles events until a condition holds.
#pragma once

#include <cstdio>

#include "platform/win32/win32_api.h"
#include "platform/win32/win32_ui.h"

namespace zindle::win32 {

// Handles events until `done` holds or `passes` waits of up to 100 ms have gone by.
template <typename Done>
bool PumpUntil(Win32Ui& ui, Done done, int passes = 50) {
  for (int i = 0; i < passes; ++i) {
    ui.PumpEvents();
    if (done()) return true;
    ui.WaitForEvents(100);
  }
  ui.PumpEvents();
  return done();
}

// Creates the window with `events` as its handler and shows it; false, saying so, when it could
// not be created.
inline bool OpenTestWindow(Win32Ui& ui, UiEvents& events) {
  if (!ui.Create(events)) {
    std::printf("FAILED: the window could not be created\n");
    return false;
  }
  ui.SetWindowRect({1500, 0, 1700, 200});
  ui.Show(SW_SHOWNORMAL);
  return true;
}

}  // namespace zindle::win32
