// The DPI of the display that holds a window, as Windows tells it to a program aware of each
// display's DPI; for the Desktop seam and for the browser stand-in, which draws the game at it.
#pragma once

#include "platform/win32/win32_api.h"

namespace zindle::win32 {

// The effective DPI of the display that shares most of `window` (the nearest display when it lies
// on none), through GetDpiForMonitor of shcore.dll (Windows 8.1 on), which is looked up when
// first needed; the system's DPI without it, or for no window. 96 is 100 %.
int DisplayDpiOf(HWND window);
// The effective DPI of `monitor` the same way; the system's DPI for none.
int MonitorDpi(HMONITOR monitor);

}  // namespace zindle::win32
