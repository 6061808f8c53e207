// The simulated desktop: displays with their own origins, top-level windows with children in a
// z-order, composed into a picture on every capture; a pointer held on the displays, whose clicks
// reach the window under it and are recorded; a Ctrl key; and faults a test can inject at any
// moment: failed copies and refused clicks.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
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
  Rect rect;  // desktop coordinates
  bool visible = true;
  bool minimised = false;
  bool topmost = false;
  Colour fill = Rgb(212, 208, 200);
  // Optional picture of the window's content, drawn at its top-left corner instead of `fill`.
  std::function<const Frame*()> content;
  // Called with the desktop point of a left click that lands on this window.
  std::function<void(Point)> onClick;
  // Called after ResizeWindow changed this window's outer size.
  std::function<void(SimWindow&)> onResized;
};

class SimDesktop : public Desktop {
 public:
  static constexpr int kDesignDpi = 96;

  explicit SimDesktop(SimClock& clock) : clock_(clock) {}

  // Adds a window on top of the other windows of its kind (topmost or not) and returns its handle.
  WindowHandle AddWindow(SimWindow window);
  // A plain window of another program at `rect`, such as a note or a notification.
  WindowHandle AddPlainWindow(Rect rect, bool topmost = false) {
    SimWindow w;
    w.title = "Notes";
    w.rect = rect;
    w.topmost = topmost;
    return AddWindow(std::move(w));
  }
  void RemoveWindow(WindowHandle handle);
  SimWindow& Window(WindowHandle handle);
  bool Exists(WindowHandle handle) const;
  void BringToFront(WindowHandle handle);
  // Moves a window and its children by (dx, dy).
  void MoveWindowBy(WindowHandle handle, std::int32_t dx, std::int32_t dy);
  // The top-level windows from the top of the z-order down.
  std::vector<WindowHandle> TopLevelWindows() const;

  // The primary display, at (0, 0); the pointer is brought back onto the displays, as the system
  // does when they shrink.
  void SetDisplaySize(Size size);
  // Another display beside the primary one, e.g. {-1280, 0, 0, 1024} to its left, at `dpi`.
  void AddDisplay(Rect display, int dpi = kDesignDpi);
  // Changes a display's DPI at any moment, as the user does in the display settings: display 0 is
  // the primary one, the others in the order they were added.
  void SetDisplayDpi(std::size_t display, int dpi);
  void SetCtrl(bool down) { ctrl_ = down; }
  void SetDesktopColour(Colour c) { background_ = c; }

  // Faults: the next `n` copies of the screen fail; the next `n` clicks are refused by the system
  // (nothing of them is taken); of the next `n` clicks the system takes only the press, and the
  // button stays down until a release comes; the next `n` releases sent alone are refused.
  void FailCaptures(int n) { failCaptures_ = n; }
  void RefuseClicks(int n) { refuseClicks_ = n; }
  void TakeOnlyPresses(int n) { pressesOnly_ = n; }
  void RefuseReleases(int n) { refuseReleases_ = n; }
  // Whether the left button is down: a press was taken whose release was not.
  bool ButtonDown() const { return buttonDown_; }
  // How often the pointer moved while the button was down: each a drag on whatever lay under it.
  int Drags() const { return drags_; }

  struct Click {
    std::int64_t timeMs;
    Point at;
    WindowHandle window;  // the window under the pointer
    Point before;         // where the pointer was before the click
    Point after;          // where the pointer was once the click was done
  };
  // The clicks made so far; with history off only the last few hundred.
  const std::deque<Click>& Clicks() const { return clicks_; }
  std::int64_t ClickCount() const { return clickCount_; }
  // Every time the pointer was put somewhere, for checking that it comes back.
  const std::deque<Point>& PointerMoves() const { return pointerMoves_; }
  // Called after every click the system took, when it is recorded.
  void SetClickObserver(std::function<void(const Click&)> observer) {
    clickObserver_ = std::move(observer);
  }
  void SetKeepHistory(bool keep) { keepHistory_ = keep; }
  // Called at the start of every copy, before anything is composed: what changes then changes
  // while the copy is made.
  void SetCaptureObserver(std::function<void()> observer) {
    captureObserver_ = std::move(observer);
  }
  std::int64_t CaptureCount() const { return captures_; }
  std::int64_t CapturedPixels() const { return capturedPixels_; }

  // Desktop.
  std::int32_t TickCount() override { return clock_.TickCount(); }
  LocalTime LocalClock() override;
  WindowHandle FindTopWindow(const std::string& title) override;
  std::vector<WindowHandle> TopWindows() override;
  ShownChild FirstShownChild(WindowHandle parent, const std::string& className,
                             bool parentShown) override;
  TopState StateOf(WindowHandle window) override;
  std::string WindowTitle(WindowHandle window) override;
  Rect WindowRect(WindowHandle window) override;
  // Resizes without activating the window or changing its place in the z-order.
  void ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) override;
  WindowHandle WindowAt(Point p) override;
  bool WindowWithin(WindowHandle window, WindowHandle ancestor) override;
  std::vector<Rect> WindowsOver(WindowHandle top, Rect area) override;
  Rect PrimaryDisplay() override { return displays_.front(); }
  bool OnDisplay(Point p) override;
  bool OnOneDisplay(Rect area) override;
  AreaDisplay DisplayOf(Rect area) override;
  // The DPI of the display that holds the window (DisplayOf its rectangle); the primary
  // display's when there is no such window.
  int DisplayDpi(WindowHandle window);
  bool CaptureArea(Rect area, Frame& into) override;
  bool CaptureParts(std::span<const Rect> parts, Frame& into) override;
  Point CursorPos() override { return cursor_; }
  void SetCursorPos(Point p) override;
  int ClickAndReturn(Point at, Point back) override;
  bool ReleaseAndReturn(Point at, Point back) override;
  bool CtrlDown() override { return ctrl_; }
  void SearchBegins() override {
    ++searchSlices_;
    if (searchUnderWay_) ++searchSlicesUnmatched_;
    searchUnderWay_ = true;
  }
  void SearchEnds() override {
    if (!searchUnderWay_) ++searchSlicesUnmatched_;
    searchUnderWay_ = false;
  }
  // The slices of the search begun so far, whether one is under way, and how often a slice began
  // while one was under way or one ended that had not begun.
  std::int64_t SearchSlices() const { return searchSlices_; }
  bool SearchUnderWay() const { return searchUnderWay_; }
  std::int64_t SearchSlicesUnmatched() const { return searchSlicesUnmatched_; }

  // The primary display as it shows now.
  Frame Compose();

 private:
  // Top-level windows from the bottom of the z-order to the top.
  std::vector<WindowHandle> StackBottomToTop() const;
  void Paint(Frame& into, Rect clip, const SimWindow& w) const;
  void PaintPart(Frame& into, Rect part);
  WindowHandle DeepestChildAt(WindowHandle parent, Point p) const;
  // The click whose press and release the system took at the pointer: recorded, and handed to the
  // window under the pointer; the pointer then goes to `back`.
  void Deliver(Point before, Point back);
  // The nearest point on the displays.
  Point OntoDisplays(Point p) const;
  template <typename T>
  void Keep(std::deque<T>& history, T item);

  SimClock& clock_;
  std::vector<SimWindow> windows_;
  std::vector<WindowHandle> order_;  // top-level handles, bottom to top
  WindowHandle nextHandle_ = 0x10010;
  std::vector<Rect> displays_{{0, 0, 1920, 1080}};
  std::vector<int> dpis_{kDesignDpi};  // one for each display
  Colour background_ = Rgb(58, 110, 165);
  Point cursor_{960, 540};
  bool ctrl_ = false;
  int failCaptures_ = 0;
  int refuseClicks_ = 0;
  int pressesOnly_ = 0;
  int refuseReleases_ = 0;
  bool buttonDown_ = false;
  int drags_ = 0;
  Point pressedFrom_;  // where the pointer was before the press that left the button down
  bool keepHistory_ = true;
  std::deque<Click> clicks_;
  std::int64_t clickCount_ = 0;
  std::deque<Point> pointerMoves_;
  std::function<void(const Click&)> clickObserver_;
  std::function<void()> captureObserver_;
  std::int64_t captures_ = 0;
  std::int64_t capturedPixels_ = 0;
  std::int64_t searchSlices_ = 0;
  bool searchUnderWay_ = false;
  std::int64_t searchSlicesUnmatched_ = 0;
};

}  // namespace zindle::sim
