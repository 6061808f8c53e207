// The simulated desktop: top-level windows with children in a z-order, composed into a screen
// picture on every capture; a pointer whose clicks reach the window under it and are recorded; a
// Ctrl key; a display size.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/desktop.h"
#include "sim/sim_clock.h"

namespace zindle::sim {

struct SimWindow {
  WindowHandle handle = kNoWindow;
  WindowHandle parent = kNoWindow;  // kNoWindow for a top-level window
  std::string title;
  std::string className;
  Rect rect;  // screen coordinates
  bool visible = true;
  bool minimised = false;
  bool topmost = false;
  Colour fill = Rgb(212, 208, 200);
  // Optional picture of the window's content, drawn at its top-left corner instead of `fill`.
  std::function<const Frame*()> content;
  // Called with the screen point of a left click that lands on this window.
  std::function<void(Point)> onClick;
  // Called after ResizeWindow changed this window's outer size.
  std::function<void(SimWindow&)> onResized;
};

class SimDesktop : public Desktop {
 public:
  explicit SimDesktop(SimClock& clock) : clock_(clock) {}

  // Adds a window on top of the other windows of its kind (topmost or not) and returns its handle.
  WindowHandle AddWindow(SimWindow window);
  void RemoveWindow(WindowHandle handle);
  SimWindow& Window(WindowHandle handle);
  bool Exists(WindowHandle handle) const;
  void BringToFront(WindowHandle handle);
  // Moves a window and its children by (dx, dy).
  void MoveWindowBy(WindowHandle handle, std::int32_t dx, std::int32_t dy);

  void SetDisplaySize(Size size) { display_ = size; }
  void SetCtrl(bool down) { ctrl_ = down; }
  void SetDesktopColour(Colour c) { background_ = c; }

  struct Click {
    std::int64_t timeMs;
    Point at;
    WindowHandle window;  // the window under the pointer
  };
  const std::vector<Click>& Clicks() const { return clicks_; }
  // Every time the pointer was set, for checking that it comes back.
  const std::vector<Point>& PointerMoves() const { return pointerMoves_; }

  // Desktop.
  std::int32_t TickCount() override { return clock_.TickCount(); }
  double SecondsSinceMidnight() override { return secondsSinceMidnight_; }
  void SetSecondsSinceMidnight(double s) { secondsSinceMidnight_ = s; }
  WindowHandle FindTopWindow(const std::string& title) override;
  WindowHandle FindChildWindow(WindowHandle parent, const std::string& className) override;
  bool IsMinimised(WindowHandle window) override;
  Rect WindowRect(WindowHandle window) override;
  void ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) override;
  WindowHandle WindowAt(Point p) override;
  Size DisplaySize() override { return display_; }
  void CaptureDisplay(Frame& into) override;
  Point CursorPos() override { return cursor_; }
  void SetCursorPos(Point p) override;
  void LeftClick() override;
  bool CtrlDown() override { return ctrl_; }

  // The screen as it is now, display-sized.
  Frame Compose();

 private:
  // Top-level windows from the bottom of the z-order to the top.
  std::vector<WindowHandle> StackBottomToTop() const;
  void Paint(Frame& screen, Rect clip, const SimWindow& w) const;
  void ComposeInto(Frame& screen);
  WindowHandle DeepestChildAt(WindowHandle parent, Point p) const;

  SimClock& clock_;
  std::vector<SimWindow> windows_;   // in z-order of creation; order_ holds the stacking
  std::vector<WindowHandle> order_;  // top-level handles, bottom to top
  WindowHandle nextHandle_ = 0x10010;
  Size display_{1920, 1080};
  Colour background_ = Rgb(58, 110, 165);
  Point cursor_{960, 540};
  bool ctrl_ = false;
  double secondsSinceMidnight_ = 43200.0;
  std::vector<Click> clicks_;
  std::vector<Point> pointerMoves_;
};

}  // namespace zindle::sim
