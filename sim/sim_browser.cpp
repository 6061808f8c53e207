#include "sim/sim_browser.h"

#include <algorithm>
#include <cmath>

#include "common/scale.h"

namespace zindle::sim {
namespace {

constexpr Colour kPageBackground = Rgb(255, 255, 255);
constexpr Colour kBrowserFrame = Rgb(222, 225, 230);

}  // namespace

SimBrowser::SimBrowser(SimDesktop& desktop, const SimClock& clock, SimGame& game,
                       BrowserConfig config)
    : desktop_(desktop),
      clock_(clock),
      game_(game),
      config_(std::move(config)),
      frame_(config_.frame) {
  const Point o = config_.childOrigin;
  const Size s = config_.childSize;
  SimWindow outer;
  outer.title = config_.title;
  outer.className = "Chrome_WidgetWin_1";
  outer.rect = {o.x - frame_.left, o.y - frame_.top, o.x + s.width + frame_.right,
                o.y + s.height + frame_.bottom};
  outer.minimised = config_.minimised;
  outer.fill = kBrowserFrame;
  outer.onResized = [this](SimWindow& w) { Resized(w); };
  outer.onClick = [this](Point p) { game_.ClickOutside(p, clock_.NowMs(), "the browser's frame"); };
  window_ = desktop_.AddWindow(std::move(outer));
  if (!config_.withChild) return;
  for (int i = 0; i < config_.backgroundTabs; ++i) {
    SimWindow tab;
    tab.parent = window_;
    tab.className = "Chrome_RenderWidgetHostHWND";
    tab.rect = {o.x, o.y, o.x + s.width, o.y + s.height};
    tab.visible = false;
    desktop_.AddWindow(std::move(tab));
  }
  SimWindow child;
  child.visible = config_.gameTabShown;
  child.parent = window_;
  child.className = "Chrome_RenderWidgetHostHWND";
  child.rect = {o.x, o.y, o.x + s.width, o.y + s.height};
  child.content = [this] { return Content(); };
  child.onClick = [this](Point p) {
    const std::int64_t now = clock_.NowMs();
    const Point origin = GameOrigin();
    const Point at = GamePointAt({p.x - origin.x, p.y - origin.y});
    if (at.x >= 0 && at.y >= 0 && at.x < kGameAreaWidth && at.y < kGameAreaHeight)
      game_.Click(at, now);
    else
      game_.ClickOutside(p, now, "the page beside the game");
  };
  child_ = desktop_.AddWindow(std::move(child));
}

SimBrowser::~SimBrowser() {
  if (desktop_.Exists(window_)) desktop_.RemoveWindow(window_);
}

Point SimBrowser::GameOrigin() const {
  const Rect r = desktop_.Window(child_).rect;
  return {r.left, r.top};
}

Size SimBrowser::ChildSize() const {
  const Rect r = desktop_.Window(child_).rect;
  return {r.Width(), r.Height()};
}

void SimBrowser::Resized(SimWindow& outer) {
  ++resizes_;
  if (config_.refusesResize) {
    // The window snaps back to where the child still fits its old frame.
    const Rect c = desktop_.Window(child_).rect;
    outer.rect = {c.left - frame_.left, c.top - frame_.top, c.right + frame_.right,
                  c.bottom + frame_.bottom};
    return;
  }
  outer.rect.right = outer.rect.left + std::max(outer.rect.Width(), config_.minimumOuter.width);
  outer.rect.bottom = outer.rect.top + std::max(outer.rect.Height(), config_.minimumOuter.height);
  if (config_.frameAfterResize) frame_ = *config_.frameAfterResize;
  if (child_ == kNoWindow) return;
  desktop_.Window(child_).rect = {outer.rect.left + frame_.left, outer.rect.top + frame_.top,
                                  outer.rect.right - frame_.right,
                                  outer.rect.bottom - frame_.bottom};
}

void SimBrowser::SetZoom(int percent) {
  config_.zoomPercent = percent > 0 ? percent : 100;
  renderedSize_ = {-1, -1};
}

void SimBrowser::SetScroll(Point scroll) {
  config_.scroll = scroll;
  renderedSize_ = {-1, -1};
}

void SimBrowser::SetDrawing(Drawing drawing) {
  config_.drawing = drawing;
  renderedSize_ = {-1, -1};
}

double SimBrowser::Scale() const {
  const double scale = ScaleOf(desktop_.DisplayDpi(window_), config_.zoomPercent);
  return std::clamp(scale, kSmallestScale, kLargestScale);
}

Size SimBrowser::GameSize() const {
  return ScaledSize({kGameAreaWidth, kGameAreaHeight}, Scale());
}

Point SimBrowser::GamePointAt(Point inChild) const {
  // A click reaches the game's pixel that the sharp drawing shows there.
  return DesignPointAt({inChild.x - config_.scroll.x, inChild.y - config_.scroll.y}, Scale());
}

const Frame* SimBrowser::Content() {
  // Whatever the game has due by now (falling tiles, a round's end) shows in this picture.
  const std::int64_t now = clock_.NowMs();
  game_.Update(now);
  const Size size = ChildSize();
  const double scale = Scale();
  const bool sameView = renderedSize_ == size && renderedScale_ == scale;
  if (renderedVersion_ == game_.Version() && sameView) return &childFrame_;
  // A page slow to draw still shows the picture from before the change.
  if (config_.drawsAfterMs > 0 && sameView && now - game_.ChangedAtMs() < config_.drawsAfterMs)
    return &childFrame_;
  const Frame& picture = game_.Picture();
  childFrame_.Resize(size.width, size.height, kPageBackground);
  if (scale == kDesignScale && config_.scroll == Point{0, 0}) {
    const int rows = std::min(size.height, picture.Height());
    const int columns = std::min(size.width, picture.Width());
    for (int y = 0; y < rows; ++y) std::copy_n(picture.Row(y), columns, childFrame_.Row(y));
  } else {
    DrawScaled(picture, scale, config_.drawing, config_.scroll, childFrame_);
  }
  renderedVersion_ = game_.Version();
  renderedSize_ = size;
  renderedScale_ = scale;
  return &childFrame_;
}

}  // namespace zindle::sim
