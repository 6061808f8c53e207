// Screen capture and colour matching: the once-per-tick copy of the game's drawing area into
// picBack, the pixel reads from that copy, and the ScreenProbe, the unit of screen recognition.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/frame.h"
#include "common/numeric.h"
#include "host/desktop.h"

namespace zindle {

// Copies the game's drawing area, where the locator found it in this tick, into picBack: every
// pixel that play reads lies there. Points on no display read kClrInvalid, as does everything
// outside the area. False when the copy failed; picBack must not be read then.
inline bool CaptureScreen(Desktop& desktop, const Rect& gameArea, Frame& picBack) {
  return desktop.CaptureArea(gameArea, picBack);
}

// What other windows cover is not the game's: it reads kClrInvalid, as what lies on no display.
inline void MaskCovered(Frame& picBack, std::span<const Rect> covered) {
  for (const Rect& r : covered) picBack.FillRect(r, kClrInvalid);
}

// A pixel of the screen copy in desktop coordinates; kClrInvalid outside it.
inline Colour ReadPixel(const Frame& picBack, std::int32_t x, std::int32_t y) {
  return picBack.Pixel(x, y);
}

// True when each of red, green and blue differs by strictly less than `tolerance`. The colours are
// split as signed 32-bit numbers with floor division, which is the plain byte split for every
// value and turns kClrInvalid (-1) into white. A tolerance of 0 or less never matches.
constexpr bool ColourMatch(Colour colour, Colour reference, std::int16_t tolerance) {
  auto within = [tolerance](int a, int b) { return (a > b ? a - b : b - a) < tolerance; };
  return within(BlueOf(colour), BlueOf(reference)) && within(GreenOf(colour), GreenOf(reference)) &&
         within(RedOf(colour), RedOf(reference));
}

// One pixel test: an offset from the game origin, one or two reference colours and a tolerance
// that applies to both.
struct ScreenProbe {
  Point offset;
  std::array<Colour, 2> references{};
  std::int8_t referenceCount = 1;
  std::int16_t tolerance = 0;
};

constexpr ScreenProbe Probe(std::int32_t dx, std::int32_t dy, Colour reference,
                            std::int16_t tolerance) {
  return {{dx, dy}, {reference, reference}, 1, tolerance};
}
constexpr ScreenProbe Probe(std::int32_t dx, std::int32_t dy, Colour first, Colour second,
                            std::int16_t tolerance) {
  return {{dx, dy}, {first, second}, 2, tolerance};
}

// Reads the pixel at origin + offset (each sum checked in signed 32 bits: an overflow fails the
// tick) and matches it against the probe's references.
inline bool ProbeMatches(const Frame& picBack, Point origin, const ScreenProbe& probe) {
  const Colour colour = ReadPixel(picBack, CheckedAdd(origin.x, probe.offset.x),
                                  CheckedAdd(origin.y, probe.offset.y));
  if (ColourMatch(colour, probe.references[0], probe.tolerance)) return true;
  return probe.referenceCount == 2 && ColourMatch(colour, probe.references[1], probe.tolerance);
}

}  // namespace zindle
