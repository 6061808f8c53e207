#include "sim/sim_desktop.h"

#include <algorithm>
#include <stdexcept>

namespace zindle::sim {

WindowHandle SimDesktop::AddWindow(SimWindow window) {
  window.handle = nextHandle_;
  nextHandle_ += 0x10;
  windows_.push_back(std::move(window));
  const SimWindow& w = windows_.back();
  if (w.parent == kNoWindow) order_.push_back(w.handle);
  return w.handle;
}

void SimDesktop::RemoveWindow(WindowHandle handle) {
  std::vector<WindowHandle> doomed{handle};
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    for (const SimWindow& w : windows_)
      if (w.parent == doomed[i]) doomed.push_back(w.handle);
  }
  for (WindowHandle h : doomed) {
    std::erase_if(windows_, [h](const SimWindow& w) { return w.handle == h; });
    std::erase(order_, h);
  }
}

SimWindow& SimDesktop::Window(WindowHandle handle) {
  for (SimWindow& w : windows_)
    if (w.handle == handle) return w;
  throw std::out_of_range("no simulated window with that handle");
}

bool SimDesktop::Exists(WindowHandle handle) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [handle](const SimWindow& w) { return w.handle == handle; });
}

void SimDesktop::BringToFront(WindowHandle handle) {
  auto it = std::find(order_.begin(), order_.end(), handle);
  if (it == order_.end()) return;
  order_.erase(it);
  order_.push_back(handle);
}

void SimDesktop::MoveWindowBy(WindowHandle handle, std::int32_t dx, std::int32_t dy) {
  for (SimWindow& w : windows_) {
    bool inside = w.handle == handle;
    for (WindowHandle p = w.parent; !inside && p != kNoWindow; p = Window(p).parent)
      inside = p == handle;
    if (!inside) continue;
    w.rect.left += dx;
    w.rect.right += dx;
    w.rect.top += dy;
    w.rect.bottom += dy;
  }
}

std::vector<WindowHandle> SimDesktop::StackBottomToTop() const {
  // Topmost windows stay above all others; within each group the later in order_ is higher.
  std::vector<WindowHandle> stack;
  for (int pass = 0; pass < 2; ++pass) {
    for (WindowHandle h : order_) {
      const auto& w = *std::find_if(windows_.begin(), windows_.end(),
                                    [h](const SimWindow& x) { return x.handle == h; });
      if (w.topmost == (pass == 1)) stack.push_back(h);
    }
  }
  return stack;
}

WindowHandle SimDesktop::FindTopWindow(const std::string& title) {
  auto stack = StackBottomToTop();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (Window(*it).title == title) return *it;
  return kNoWindow;
}

WindowHandle SimDesktop::FindChildWindow(WindowHandle parent, const std::string& className) {
  for (const SimWindow& w : windows_)
    if (w.parent == parent && parent != kNoWindow && w.className == className) return w.handle;
  return kNoWindow;
}

bool SimDesktop::IsMinimised(WindowHandle window) {
  return Exists(window) && Window(window).minimised;
}

Rect SimDesktop::WindowRect(WindowHandle window) {
  return Exists(window) ? Window(window).rect : Rect{};
}

void SimDesktop::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
  if (!Exists(window)) return;
  SimWindow& w = Window(window);
  w.rect.right = w.rect.left + width;
  w.rect.bottom = w.rect.top + height;
  w.visible = true;
  w.topmost = false;
  BringToFront(window);  // activated, since the call does not ask otherwise
  if (w.onResized) w.onResized(w);
}

WindowHandle SimDesktop::DeepestChildAt(WindowHandle parent, Point p) const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (it->parent == parent && it->visible && it->rect.Contains(p))
      return DeepestChildAt(it->handle, p);
  }
  return parent;
}

WindowHandle SimDesktop::WindowAt(Point p) {
  auto stack = StackBottomToTop();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    const SimWindow& w = Window(*it);
    if (w.visible && !w.minimised && w.rect.Contains(p)) return DeepestChildAt(w.handle, p);
  }
  return kNoWindow;
}

void SimDesktop::Paint(Frame& screen, Rect clip, const SimWindow& w) const {
  const Frame* content = w.content ? w.content() : nullptr;
  const std::int32_t left = std::max(w.rect.left, clip.left);
  const std::int32_t top = std::max(w.rect.top, clip.top);
  const std::int32_t right = std::min(w.rect.right, clip.right);
  const std::int32_t bottom = std::min(w.rect.bottom, clip.bottom);
  for (std::int32_t y = top; y < bottom; ++y) {
    Colour* row = screen.Row(y);
    for (std::int32_t x = left; x < right; ++x) {
      row[x] = content ? content->Pixel(x - w.rect.left, y - w.rect.top) : w.fill;
    }
  }
  const Rect inner{left, top, right, bottom};
  for (const SimWindow& child : windows_)
    if (child.parent == w.handle && child.visible) Paint(screen, inner, child);
}

void SimDesktop::ComposeInto(Frame& screen) {
  // Like a copy of the display from its origin: only what lies on both the display and the
  // picture is written.
  const Rect clip{0, 0, std::min(screen.Width(), display_.width),
                  std::min(screen.Height(), display_.height)};
  for (std::int32_t y = clip.top; y < clip.bottom; ++y)
    std::fill_n(screen.Row(y), clip.right, background_);
  for (WindowHandle h : StackBottomToTop()) {
    const SimWindow& w = Window(h);
    if (w.visible && !w.minimised) Paint(screen, clip, w);
  }
}

Frame SimDesktop::Compose() {
  Frame screen(display_.width, display_.height);
  ComposeInto(screen);
  return screen;
}

void SimDesktop::CaptureDisplay(Frame& into) {
  ComposeInto(into);
}

void SimDesktop::SetCursorPos(Point p) {
  cursor_ = p;
  pointerMoves_.push_back(p);
}

void SimDesktop::LeftClick() {
  const WindowHandle at = WindowAt(cursor_);
  clicks_.push_back({clock_.NowMs(), cursor_, at});
  for (WindowHandle h = at; h != kNoWindow; h = Window(h).parent) {
    if (Window(h).onClick) {
      Window(h).onClick(cursor_);
      break;
    }
  }
}

}  // namespace zindle::sim
