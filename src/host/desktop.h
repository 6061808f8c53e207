// The Desktop seam: everything play needs from the operating system. Implemented by the real
// Win32 platform and by the simulated desktop; nothing else in the core touches the system.
#pragma once

#include <cstdint>
#include <string>

#include "common/frame.h"

namespace zindle {

using WindowHandle = std::uintptr_t;  // 0: no window
constexpr WindowHandle kNoWindow = 0;

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The system's millisecond tick count as a signed 32-bit number (it wraps).
  virtual std::int32_t TickCount() = 0;
  // Seconds since midnight, local time, for seeding the random source.
  virtual double SecondsSinceMidnight() = 0;

  // A top-level window whose whole title equals `title` (ANSI text), or kNoWindow.
  virtual WindowHandle FindTopWindow(const std::string& title) = 0;
  // The first direct child of `parent` with window class `className`, or kNoWindow.
  virtual WindowHandle FindChildWindow(WindowHandle parent, const std::string& className) = 0;
  virtual bool IsMinimised(WindowHandle window) = 0;
  virtual Rect WindowRect(WindowHandle window) = 0;
  // Gives a top-level window a new outer size, keeping its position; shows it and places it
  // behind topmost windows (SetWindowPos with HWND_NOTOPMOST, SWP_SHOWWINDOW | SWP_NOMOVE).
  virtual void ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) = 0;
  // The window visible at a screen point (WindowFromPoint), or kNoWindow.
  virtual WindowHandle WindowAt(Point p) = 0;

  // The primary display's size in pixels.
  virtual Size DisplaySize() = 0;
  // Copies the primary display from its origin into `into`, as far as `into` reaches.
  virtual void CaptureDisplay(Frame& into) = 0;

  virtual Point CursorPos() = 0;
  virtual void SetCursorPos(Point p) = 0;
  // Presses and releases the left button where the pointer is, as one click.
  virtual void LeftClick() = 0;
  // True while either Ctrl key is down.
  virtual bool CtrlDown() = 0;
};

}  // namespace zindle
