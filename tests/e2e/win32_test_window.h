// For the Win32 test programs run under wine: their window, opened top-right as Zindle's own is,
// passes of the message loop until a condition holds, and a task run on the loop.
#pragma once

#include <cstdio>

#include "common/task.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_ui.h"

namespace zindle::win32 {

// Handles events until `done` holds or `passes` waits of up to 100 ms have gone by.
template <typename Done>
bool PumpUntil(Win32Ui& ui, Done done, int passes = 50) {
  for (int i = 0; i <= passes; ++i) {
    ui.Pass(i == 0 ? 0 : 100);
    if (done()) return true;
  }
  return false;
}

// Runs a task of play on the message loop until it ends; the window's events must hand the loop's
// resumption to the executor the task waits in.
template <typename T>
T RunTask(Win32Ui& ui, Task<T> task) {
  task.Start();
  while (!task.Done()) ui.Pass();
  return task.Result();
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
