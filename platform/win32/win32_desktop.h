// The real Desktop: the tick count, the clock, top-level windows found by title, the screen copied
// through one reusable DIB section, the pointer, synthesised clicks and the Ctrl key.
#pragma once

#include <cstdint>
#include <optional>

#include "host/desktop.h"
#include "platform/win32/win32_api.h"

namespace zindle::win32 {

class Win32Desktop : public Desktop {
 public:
  Win32Desktop() = default;
  ~Win32Desktop() override;
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;

  std::int32_t TickCount() override;
  double SecondsSinceMidnight() override;
  WindowHandle FindTopWindow(const std::string& title) override;
  WindowHandle FindChildWindow(WindowHandle parent, const std::string& className) override;
  bool IsMinimised(WindowHandle window) override;
  Rect WindowRect(WindowHandle window) override;
  void ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) override;
  WindowHandle WindowAt(Point p) override;
  Size DisplaySize() override;
  void CaptureDisplay(Frame& into) override;
  Point CursorPos() override;
  void SetCursorPos(Point p) override;
  // Clicks where SetCursorPos last put the pointer (before any, where the system has it).
  void LeftClick() override;
  bool CtrlDown() override;

 private:
  // Makes the capture surface width x height, reusing it while the size stays the same.
  bool PrepareSurface(int width, int height);
  void ReleaseSurface();

  HDC surfaceDc_ = nullptr;
  HBITMAP surface_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  const std::uint32_t* surfaceBits_ = nullptr;  // top-down rows of 0x00RRGGBB
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  // Where this program last put the pointer. The system's own position can lag behind it: under
  // wine another program's window echoes every jump of the pointer back as a move, some time
  // later, and GetCursorPos may report that older point for a while.
  std::optional<Point> pointer_;
};

}  // namespace zindle::win32
