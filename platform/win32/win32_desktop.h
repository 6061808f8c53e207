// The real Desktop: the tick count, the clock, top-level windows found by title, the screen copied
// (all of an area, or some parts of it) through one reusable DIB section, the pointer, synthesised
// clicks and the Ctrl key; each call timed in the account of the thread's time (TimeAccount).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/desktop.h"
#include "platform/win32/copy_tally.h"
#include "platform/win32/time_account.h"
#include "platform/win32/win32_api.h"

namespace zindle::win32 {

// The virtual screen, the bounding rectangle of all displays, in physical pixels: from one walk
// of the displays, which asks the system once where its four metrics ask it four times (under
// wine each is a check of the display settings with the window server); the metrics where the
// walk finds none.
RECT VirtualScreen();

class Win32Desktop : public Desktop {
 public:
  // `countCopies`: whether the copies and the time spent are counted in the tally other programs
  // read (CopyTally).
  explicit Win32Desktop(bool countCopies = true);
  ~Win32Desktop() override;
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;

  std::int32_t TickCount() override;
  LocalTime LocalClock() override;
  WindowHandle FindTopWindow(const std::string& title) override;
  std::vector<WindowHandle> TopWindows() override;
  ShownChild FirstShownChild(WindowHandle parent, const std::string& className,
                             bool parentShown) override;
  TopState StateOf(WindowHandle window) override;
  std::string WindowTitle(WindowHandle window) override;
  Rect WindowRect(WindowHandle window) override;
  void ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) override;
  WindowHandle WindowAt(Point p) override;
  bool WindowWithin(WindowHandle window, WindowHandle ancestor) override;
  std::vector<Rect> WindowsOver(WindowHandle top, Rect area) override;
  Rect PrimaryDisplay() override;
  bool OnDisplay(Point p) override;
  bool OnOneDisplay(Rect area) override;
  AreaDisplay DisplayOf(Rect area) override;
  bool CaptureArea(Rect area, Frame& into) override;
  bool CaptureParts(std::span<const Rect> parts, Frame& into) override;
  Point CursorPos() override;
  void SetCursorPos(Point p) override;
  int ClickAndReturn(Point at, Point back) override;
  bool ReleaseAndReturn(Point at, Point back) override;
  bool CtrlDown() override;
  void SearchBegins() override;
  void SearchEnds() override;

  // The account of the thread's time that the copies and questions count in; the window's
  // drawing counts there too.
  TimeAccount& Account() { return account_; }

 private:
  // Makes the capture surface width x height, reusing it while the size stays the same.
  bool PrepareSurface(int width, int height);
  void ReleaseSurface();
  // The screen's device context, taken once and kept.
  HDC ScreenDc();
  // Copies `part` of the screen (lying in `into`) through the surface, which covers into's area.
  bool CopyPart(Rect part, Frame& into);
  // Marks the pixels of `part` of `into` that lie on no display as kClrInvalid.
  void MaskOffDisplays(Frame& into, Rect part);
  void Count(std::int64_t parts, std::int64_t pixels, bool whole);
  // OnOneDisplay, untimed: a part of the copies' own time.
  bool AllOnOneDisplay(Rect area);
  TimeAccount::Scope Timed(Spent kind) { return {&account_, kind}; }

  HDC screenDc_ = nullptr;
  HANDLE tallyMapping_ = nullptr;
  CopyTally* tally_ = nullptr;
  TimeAccount account_;

  HDC surfaceDc_ = nullptr;
  HBITMAP surface_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
  const std::uint32_t* surfaceBits_ = nullptr;  // top-down rows of 0x00RRGGBB
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  // The last click and where it sent the pointer back to. The system takes injected input after
  // SendInput has returned, so for a while GetCursorPos may still report the clicked point;
  // that is then taken as the point the pointer is on its way back to.
  std::optional<Point> lastClick_;
  Point lastBack_;
  // The virtual screen as the last OnDisplay found it, with the point it was asked for: the
  // executor asks it of a click's point right before the click, which then needs no walk of its
  // own (under wine a check of the display settings each). Taken by that click; any other
  // OnDisplay replaces it.
  struct ScreenFor {
    Point at;
    RECT all;
  };
  std::optional<ScreenFor> clickScreen_;
  // The virtual screen for a click at `at`: the one the OnDisplay just before found for it, or
  // a walk of the displays.
  RECT ScreenForClick(Point at);
};

}  // namespace zindle::win32
