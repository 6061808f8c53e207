// The Desktop seam: everything play needs from the operating system. Implemented by the real
// Win32 platform and by the simulated desktop; nothing else in the core touches the system.
// Positions are desktop pixels: the primary display's top-left pixel is (0, 0), and displays left
// of or above it have negative coordinates.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/frame.h"

namespace zindle {

using WindowHandle = std::uintptr_t;  // 0: no window
constexpr WindowHandle kNoWindow = 0;

// The local date and time, for the record of what the program did.
struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The system's millisecond tick count as a signed 32-bit number (it wraps).
  virtual std::int32_t TickCount() = 0;
  virtual LocalTime LocalClock() = 0;

  // A top-level window whose whole title equals `title` (UTF-8), or kNoWindow.
  virtual WindowHandle FindTopWindow(const std::string& title) = 0;
  // Every top-level window, the topmost first: the order in which FindTopWindow looks.
  virtual std::vector<WindowHandle> TopWindows() = 0;
  // The first direct child of the top-level window `parent` with window class `className` that
  // shows, in the system's order: it and `parent` are shown (a browser's tab in the background
  // keeps its drawing area hidden); whether `parent` shows is `parentShown`, as StateOf found it
  // just before. `any` tells whether `parent` has a child of that class at all.
  struct ShownChild {
    WindowHandle window = kNoWindow;
    bool any = false;
  };
  virtual ShownChild FirstShownChild(WindowHandle parent, const std::string& className,
                                     bool parentShown) = 0;
  // What a top-level window's style says of it, in one question: whether it is minimised, and
  // whether it is shown (it has the visible style, and the desktop above it always shows).
  // Neither, for no window.
  struct TopState {
    bool minimised = false;
    bool shown = false;
  };
  virtual TopState StateOf(WindowHandle window) = 0;
  // The window's whole title (UTF-8); empty when there is no such window.
  virtual std::string WindowTitle(WindowHandle window) = 0;
  // The window's outer rectangle; an empty rectangle when there is no such window.
  virtual Rect WindowRect(WindowHandle window) = 0;
  // Gives a top-level window a new outer size, keeping its position, without activating it and
  // without changing its place among the other windows.
  virtual void ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) = 0;
  // The window visible at a desktop point (WindowFromPoint), or kNoWindow.
  virtual WindowHandle WindowAt(Point p) = 0;
  // True when `window` is `ancestor` or a child window of it at any depth.
  virtual bool WindowWithin(WindowHandle window, WindowHandle ancestor) = 0;
  // The parts of `area` that shown windows above the top-level window `top` cover, one rectangle
  // (clipped to `area`) per window.
  virtual std::vector<Rect> WindowsOver(WindowHandle top, Rect area) = 0;

  // The primary display: its top-left pixel is (0, 0).
  virtual Rect PrimaryDisplay() = 0;
  // True when the point lies on one of the displays.
  virtual bool OnDisplay(Point p) = 0;
  // True when the whole of `area` lies on a single display: then every point of it is on a
  // display, which one question answers instead of one for each point.
  virtual bool OnOneDisplay(Rect area) = 0;
  // What the displays say of `area`, in one question: the DPI of the display that holds it (96 is
  // 100 %, 120 is 125 %), as the system tells it to a program aware of each display's own DPI (the
  // display that shares most of the area, the nearest one when it lies on none; the system's DPI
  // when there is none), and whether the area lies wholly on that display (OnOneDisplay).
  struct AreaDisplay {
    int dpi = 96;
    bool whole = false;
  };
  virtual AreaDisplay DisplayOf(Rect area) = 0;
  // Copies `area` of the desktop into `into`, which afterwards covers exactly that area; points
  // of it that lie on no display read kClrInvalid. False when the copy failed, and `into` then
  // holds nothing that may be read.
  virtual bool CaptureArea(Rect area, Frame& into) = 0;
  // Copies the pixels of each of `parts` of the desktop (clipped to the area `into` covers) into
  // `into`, noting each part with Frame::Wrote; every other pixel of `into` is left as it is.
  // Points on no display read kClrInvalid. A look that reads a few places of a large area copies
  // only those. False when the copy failed, and `into` then holds nothing that may be read.
  virtual bool CaptureParts(std::span<const Rect> parts, Frame& into) = 0;

  virtual Point CursorPos() = 0;
  virtual void SetCursorPos(Point p) = 0;
  // Presses and releases the left button at `at`, then moves the pointer to `back`: one sequence
  // of input that no other input can come between, taken by the system in that order. Returns how
  // many of the three events (press, release, move back) the system took.
  virtual int ClickAndReturn(Point at, Point back) = 0;
  // Releases the left button at `at`, then moves the pointer to `back`, as one sequence: for a
  // click of which the system took only the press. False when the system did not take the
  // release.
  virtual bool ReleaseAndReturn(Point at, Point back) = 0;
  // True while either Ctrl key is down.
  virtual bool CtrlDown() = 0;

  // A slice of the word search begins or ends: from where it goes on to where it hands control
  // back to the loop. The real desktop times the slices in its account of where the program's
  // time goes, beside its own copies and questions; the simulated one counts them.
  virtual void SearchBegins() = 0;
  virtual void SearchEnds() = 0;
};

}  // namespace zindle
