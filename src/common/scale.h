// The one mapping between the game's design pixels (its drawing at 100 %) and screen pixels at a
// scale: the display's scale (its DPI / 96) times the page's zoom. Every part that reads, clicks
// or draws the game at a scale goes through these few functions.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/frame.h"

namespace zindle {

// A scale is a plain number: 1 is 100 %, 1.25 is 125 %.
inline constexpr double kDesignScale = 1.0;
// The scales that can be drawn and read at all; outside them a position could leave 32 bits.
inline constexpr double kSmallestScale = 0.1;
inline constexpr double kLargestScale = 16.0;

inline bool IsUsableScale(double scale) {
  return std::isfinite(scale) && scale >= kSmallestScale && scale <= kLargestScale;
}

// The scale of a page drawn at `zoomPercent` on a display of `dpi` (96 is 100 %), made in one
// division so that 120 DPI at 110 % is exactly 1.375.
inline double ScaleOf(int dpi, int zoomPercent) {
  return static_cast<double>(std::int64_t{dpi} * zoomPercent) / 9600.0;
}

// The screen offset (from the game's top-left pixel) at which the design pixel `design` is read:
// the pixel under the design pixel's centre, Int((design + 0.5) x scale). At scale 1 it is the
// design offset itself. `scale` must be usable and `design` a design offset (well inside 2^24).
inline std::int32_t ScaledOffset(std::int32_t design, double scale) {
  return static_cast<std::int32_t>(std::floor((design + 0.5) * scale));
}
inline Point ScaledPoint(Point design, double scale) {
  return {ScaledOffset(design.x, scale), ScaledOffset(design.y, scale)};
}

// A design length at a scale, rounded to the nearest pixel as a browser sizes what it draws: the
// game's 848 x 600 at 1.1 takes 933 x 660 pixels.
inline std::int32_t ScaledLength(std::int32_t design, double scale) {
  return static_cast<std::int32_t>(std::lround(design * scale));
}
inline Size ScaledSize(Size design, double scale) {
  return {ScaledLength(design.width, scale), ScaledLength(design.height, scale)};
}

// The design pixel that a sharp (nearest-neighbour) drawing shows at the screen offset `screen`:
// the one under the screen pixel's centre, Int((screen + 0.5) / scale). From 100 % up it undoes
// ScaledOffset: the pixel at which a design pixel is read shows that design pixel.
inline std::int32_t DesignOffsetAt(std::int32_t screen, double scale) {
  return static_cast<std::int32_t>(std::floor((screen + 0.5) / scale));
}
inline Point DesignPointAt(Point screen, double scale) {
  return {DesignOffsetAt(screen.x, scale), DesignOffsetAt(screen.y, scale)};
}

// Where a smoothed (bilinear) drawing samples the design picture for the screen offset `screen`,
// in design pixels whose centres lie at whole numbers: (screen + 0.5) / scale - 0.5. The drawing
// clamps it to the picture.
inline double DesignCoordinateAt(std::int32_t screen, double scale) {
  return (screen + 0.5) / scale - 0.5;
}

}  // namespace zindle
