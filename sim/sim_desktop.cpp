#include "sim/sim_desktop.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace zindle::sim {
namespace {

// What a desktop keeps of its clicks and pointer moves when history is off.
constexpr std::size_t kRecentHistory = 256;

}  // namespace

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
  return handle != kNoWindow &&
         std::any_of(windows_.begin(), windows_.end(),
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

std::vector<WindowHandle> SimDesktop::TopLevelWindows() const {
  std::vector<WindowHandle> stack = StackBottomToTop();
  std::reverse(stack.begin(), stack.end());
  return stack;
}

void SimDesktop::SetDisplaySize(Size size) {
  displays_.front() = {0, 0, size.width, size.height};
  cursor_ = OntoDisplays(cursor_);
}

void SimDesktop::AddDisplay(Rect display, int dpi) {
  displays_.push_back(display);
  dpis_.push_back(dpi);
}

void SimDesktop::SetDisplayDpi(std::size_t display, int dpi) {
  dpis_.at(display) = dpi;
}

int SimDesktop::DisplayDpi(WindowHandle window) {
  return Exists(window) ? DisplayOf(Window(window).rect).dpi : dpis_.front();
}

Desktop::AreaDisplay SimDesktop::DisplayOf(Rect r) {
  const bool whole = OnOneDisplay(r);
  std::size_t holder = 0;
  std::int64_t most = 0;
  for (std::size_t i = 0; i < displays_.size(); ++i) {
    const Rect shared = Intersection(r, displays_[i]);
    const std::int64_t area = shared.Empty() ? 0 : std::int64_t{shared.Width()} * shared.Height();
    if (area > most) {
      holder = i;
      most = area;
    }
  }
  if (most > 0) return {dpis_[holder], whole};
  // On no display: the one nearest to the area's middle.
  const Point middle{static_cast<std::int32_t>((std::int64_t{r.left} + r.right) / 2),
                     static_cast<std::int32_t>((std::int64_t{r.top} + r.bottom) / 2)};
  const Point onto = OntoDisplays(middle);
  for (std::size_t i = 0; i < displays_.size(); ++i)
    if (displays_[i].Contains(onto)) return {dpis_[i], whole};
  return {dpis_.front(), whole};
}

bool SimDesktop::OnDisplay(Point p) {
  return std::any_of(displays_.begin(), displays_.end(),
                     [p](const Rect& d) { return d.Contains(p); });
}

bool SimDesktop::OnOneDisplay(Rect area) {
  return !area.Empty() && std::any_of(displays_.begin(), displays_.end(),
                                      [&](const Rect& d) { return d.Contains(area); });
}

Point SimDesktop::OntoDisplays(Point p) const {
  Point best = p;
  std::int64_t bestDistance = -1;
  for (const Rect& d : displays_) {
    if (d.Empty()) continue;
    const Point q{std::clamp(p.x, d.left, d.right - 1), std::clamp(p.y, d.top, d.bottom - 1)};
    const std::int64_t dx = std::int64_t{q.x} - p.x, dy = std::int64_t{q.y} - p.y;
    const std::int64_t distance = dx * dx + dy * dy;
    if (bestDistance < 0 || distance < bestDistance) {
      best = q;
      bestDistance = distance;
    }
  }
  return best;
}

LocalTime SimDesktop::LocalClock() {
  // The simulation begins at noon on 13 December 2026.
  using namespace std::chrono;
  const sys_time<milliseconds> now =
      sys_days{year{2026} / December / 13} + hours{12} + milliseconds{clock_.NowMs()};
  const sys_days day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss<milliseconds> time{now - day};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count()),
          static_cast<int>(time.subseconds().count())};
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

std::vector<WindowHandle> SimDesktop::TopWindows() {
  std::vector<WindowHandle> stack = StackBottomToTop();
  std::reverse(stack.begin(), stack.end());
  return stack;
}

Desktop::ShownChild SimDesktop::FirstShownChild(WindowHandle parent, const std::string& className,
                                                bool parentShown) {
  ShownChild found;
  if (parent == kNoWindow) return found;
  for (const SimWindow& w : windows_) {
    if (w.parent != parent || w.className != className) continue;
    found.any = true;
    // Shown: it and the top-level window it lies in, as the caller found that.
    if (parentShown && w.visible) {
      found.window = w.handle;
      return found;
    }
  }
  return found;
}

Desktop::TopState SimDesktop::StateOf(WindowHandle window) {
  if (!Exists(window)) return {};
  const SimWindow& w = Window(window);
  return {w.minimised, w.visible};
}

std::string SimDesktop::WindowTitle(WindowHandle window) {
  return Exists(window) ? Window(window).title : std::string();
}

Rect SimDesktop::WindowRect(WindowHandle window) {
  return Exists(window) ? Window(window).rect : Rect{};
}

void SimDesktop::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
  if (!Exists(window)) return;
  SimWindow& w = Window(window);
  w.rect.right = w.rect.left + width;
  w.rect.bottom = w.rect.top + height;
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

bool SimDesktop::WindowWithin(WindowHandle window, WindowHandle ancestor) {
  for (WindowHandle h = window; h != kNoWindow && Exists(h); h = Window(h).parent)
    if (h == ancestor) return true;
  return false;
}

std::vector<Rect> SimDesktop::WindowsOver(WindowHandle top, Rect area) {
  std::vector<Rect> covered;
  const auto stack = StackBottomToTop();
  auto it = std::find(stack.begin(), stack.end(), top);
  if (it == stack.end()) return covered;
  for (++it; it != stack.end(); ++it) {
    const SimWindow& w = Window(*it);
    if (!w.visible || w.minimised) continue;
    const Rect r = Intersection(w.rect, area);
    if (!r.Empty()) covered.push_back(r);
  }
  return covered;
}

void SimDesktop::Paint(Frame& into, Rect clip, const SimWindow& w) const {
  const Rect r = Intersection(w.rect, clip);
  if (r.Empty()) return;
  const Frame* content = w.content ? w.content() : nullptr;
  const Point origin = into.Origin();
  for (std::int32_t y = r.top; y < r.bottom; ++y) {
    Colour* row = into.Row(y - origin.y) - origin.x;
    if (!content) {
      std::fill(row + r.left, row + r.right, w.fill);
      continue;
    }
    // The content's own pixels where it has them, kClrInvalid beyond them.
    const std::int32_t left = w.rect.left + content->Origin().x;  // the content's first column
    const std::int32_t cy = y - w.rect.top - content->Origin().y;
    const std::int32_t from = std::clamp(left, r.left, r.right);
    const std::int32_t to = std::clamp(left + content->Width(), from, r.right);
    if (cy < 0 || cy >= content->Height()) {
      std::fill(row + r.left, row + r.right, kClrInvalid);
      continue;
    }
    std::fill(row + r.left, row + from, kClrInvalid);
    const Colour* source = content->Row(cy) + (from - left);
    std::copy(source, source + (to - from), row + from);
    std::fill(row + to, row + r.right, kClrInvalid);
  }
  for (const SimWindow& child : windows_)
    if (child.parent == w.handle && child.visible) Paint(into, r, child);
}

bool SimDesktop::CaptureArea(Rect area, Frame& into) {
  ++captures_;
  if (captureObserver_) captureObserver_();
  if (failCaptures_ > 0) {
    --failCaptures_;
    into.Cover(area, 0);  // what a failed copy leaves is of no use
    return false;
  }
  into.Cover(area, kClrInvalid);
  capturedPixels_ += std::int64_t{into.Width()} * into.Height();
  PaintPart(into, area);
  return true;
}

bool SimDesktop::CaptureParts(std::span<const Rect> parts, Frame& into) {
  ++captures_;
  if (captureObserver_) captureObserver_();
  if (failCaptures_ > 0) {
    --failCaptures_;
    into.Cover(into.Area(), 0);  // what a failed copy leaves is of no use
    return false;
  }
  for (const Rect& wanted : parts) {
    const Rect part = Intersection(wanted, into.Area());
    if (part.Empty()) continue;
    capturedPixels_ += std::int64_t{part.Width()} * part.Height();
    into.FillRect(part, kClrInvalid);
    PaintPart(into, part);
    into.Wrote(part);
  }
  return true;
}

// The desktop as it shows in `part` (which lies in `into`), where a display shows it; the rest
// of `part` is left as it is.
void SimDesktop::PaintPart(Frame& into, Rect part) {
  const Point origin = into.Origin();
  for (const Rect& display : displays_) {
    const Rect clip = Intersection(part, display);
    if (clip.Empty()) continue;
    for (std::int32_t y = clip.top; y < clip.bottom; ++y) {
      Colour* row = into.Row(y - origin.y) - origin.x;
      std::fill(row + clip.left, row + clip.right, background_);
    }
    for (WindowHandle h : StackBottomToTop()) {
      const SimWindow& w = Window(h);
      if (w.visible && !w.minimised) Paint(into, clip, w);
    }
  }
}

Frame SimDesktop::Compose() {
  Frame screen;
  const int failing = failCaptures_;
  failCaptures_ = 0;
  CaptureArea(PrimaryDisplay(), screen);
  failCaptures_ = failing;
  return screen;
}

template <typename T>
void SimDesktop::Keep(std::deque<T>& history, T item) {
  history.push_back(std::move(item));
  if (!keepHistory_ && history.size() > kRecentHistory) history.pop_front();
}

void SimDesktop::SetCursorPos(Point p) {
  const Point to = OntoDisplays(p);
  if (buttonDown_ && to != cursor_) ++drags_;
  cursor_ = to;
  Keep(pointerMoves_, cursor_);
}

int SimDesktop::ClickAndReturn(Point at, Point back) {
  if (refuseClicks_ > 0) {
    --refuseClicks_;
    return 0;
  }
  const Point before = cursor_;
  SetCursorPos(at);
  if (pressesOnly_ > 0) {
    // The press is taken and the button stays down on `at` until a release comes.
    --pressesOnly_;
    buttonDown_ = true;
    pressedFrom_ = before;
    return 1;
  }
  Deliver(before, back);
  return 3;
}

bool SimDesktop::ReleaseAndReturn(Point at, Point back) {
  if (refuseReleases_ > 0) {
    --refuseReleases_;
    return false;
  }
  if (!buttonDown_) return true;
  SetCursorPos(at);
  buttonDown_ = false;
  // Press and release on the same point: the window there has its click.
  Deliver(pressedFrom_, back);
  return true;
}

void SimDesktop::Deliver(Point before, Point back) {
  const Point landed = cursor_;  // held on the displays, as the system holds the pointer
  const WindowHandle window = WindowAt(landed);
  SetCursorPos(back);
  const Click click{clock_.NowMs(), landed, window, before, cursor_};
  Keep(clicks_, click);
  ++clickCount_;
  for (WindowHandle h = window; h != kNoWindow && Exists(h); h = Window(h).parent) {
    if (Window(h).onClick) {
      Window(h).onClick(landed);
      break;
    }
  }
  if (clickObserver_) clickObserver_(click);
}

}  // namespace zindle::sim
