// Where the game shows for a tick: the screen point of its top-left pixel and the scale it is
// drawn at (the display's scale times the page's zoom). It turns the game's design, its pixels at
// 100 %, into screen pixels; at scale 1 a design offset is a screen offset, exactly.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/frame.h"
#include "common/numeric.h"
#include "common/scale.h"

namespace zindle {

// A rectangle of the game's design that a click lands in at a random point: offsets from a point
// of the design (its origin, or a cell's letter area), a width and a height.
struct ClickRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct GameView {
  Point origin;
  double scale = kDesignScale;

  constexpr GameView() = default;
  // At the design's own scale a view is its origin alone.
  constexpr GameView(Point at,
                     double drawnAt = kDesignScale)  // NOLINT(google-explicit-constructor)
      : origin(at), scale(drawnAt) {}

  bool AtDesignScale() const { return scale == kDesignScale; }
  // The screen pixel at which the design pixel `design` is read (the pixel under its centre); each
  // sum checked in signed 32 bits: an overflow fails the tick.
  Point At(Point design) const {
    const Point offset = AtDesignScale() ? design : ScaledPoint(design, scale);
    return {CheckedAdd(origin.x, offset.x), CheckedAdd(origin.y, offset.y)};
  }
  // The screen pixels a design rectangle (right and bottom outside it) is drawn on: from the pixel
  // under its first design pixel's left edge to the one under its last pixel's right edge.
  Rect Area(const Rect& design) const {
    if (AtDesignScale())
      return {CheckedAdd(origin.x, design.left), CheckedAdd(origin.y, design.top),
              CheckedAdd(origin.x, design.right), CheckedAdd(origin.y, design.bottom)};
    const auto low = [this](std::int32_t v) {
      return static_cast<std::int32_t>(std::floor(v * scale));
    };
    const auto high = [this](std::int32_t v) {
      return static_cast<std::int32_t>(std::ceil(v * scale));
    };
    return {CheckedAdd(origin.x, low(design.left)), CheckedAdd(origin.y, low(design.top)),
            CheckedAdd(origin.x, high(design.right)), CheckedAdd(origin.y, high(design.bottom))};
  }
  // The screen pixel under the design point (x, y), which need not be whole: a click at a random
  // point of a design rectangle lands in the screen rectangle that shows it.
  Point Under(double x, double y) const {
    const double s = scale;
    return {CheckedAdd(origin.x, static_cast<std::int32_t>(std::floor(x * s))),
            CheckedAdd(origin.y, static_cast<std::int32_t>(std::floor(y * s)))};
  }
};

}  // namespace zindle
