// Colour matching on a copy of the game's drawing area: the pixel reads from that copy and the
// ScreenProbe, the unit of screen recognition. A pixel that cannot be seen reads kClrInvalid and
// tells nothing: no probe matches it.
#pragma once

#include <array>
#include <cstdint>

#include "common/frame.h"
#include "common/numeric.h"
#include "common/scale.h"
#include "host/desktop.h"
#include "host/game_view.h"

namespace zindle {

// Copies the desktop's `gameArea` into picBack. Points on no display read kClrInvalid, as does
// everything outside the area. False when the copy failed; picBack must not be read then.
inline bool CaptureScreen(Desktop& desktop, const Rect& gameArea, Frame& picBack) {
  return desktop.CaptureArea(gameArea, picBack);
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

// One pixel test: an offset from the game origin in its design, one or two reference colours and a
// tolerance that applies to both.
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

// What a probe tells: its pixel matches, it does not, or the pixel cannot be seen (another window
// lies over it, or no display shows it) and tells nothing either way.
enum class Seen { Match, NoMatch, Unknown };

// Both of two marks must show: a mark seen not to match decides, otherwise an unknown one leaves
// the answer unknown.
constexpr Seen Both(Seen a, Seen b) {
  if (a == Seen::NoMatch || b == Seen::NoMatch) return Seen::NoMatch;
  if (a == Seen::Unknown || b == Seen::Unknown) return Seen::Unknown;
  return Seen::Match;
}

// The desktop point of a probe, where the game's view puts its design offset (each sum checked in
// signed 32 bits: an overflow fails the tick).
inline Point ProbePoint(const GameView& view, const ScreenProbe& probe) {
  return view.At(probe.offset);
}

inline bool ProbeColour(Colour colour, const ScreenProbe& probe) {
  return ColourMatch(colour, probe.references[0], probe.tolerance) ||
         (probe.referenceCount == 2 && ColourMatch(colour, probe.references[1], probe.tolerance));
}

// Reads the pixel at the probe's point and matches it against the probe's references. A drawing
// at another scale keeps the colours of its flat areas, but a browser that smooths it blends a
// design pixel into its neighbour on the side of an edge: there the probe's design pixel is read
// at each screen pixel whose centre lies in it, and matches when one of them does (unknown when
// one cannot be seen).
inline Seen ProbeSees(const Frame& picBack, const GameView& view, const ScreenProbe& probe) {
  if (view.AtDesignScale()) {
    const Point at = ProbePoint(view, probe);
    const Colour colour = ReadPixel(picBack, at.x, at.y);
    if (colour == kClrInvalid) return Seen::Unknown;
    return ProbeColour(colour, probe) ? Seen::Match : Seen::NoMatch;
  }
  const Rect covers = view.Area({probe.offset.x, probe.offset.y, CheckedAdd(probe.offset.x, 1),
                                 CheckedAdd(probe.offset.y, 1)});
  bool match = false;
  bool any = false;
  for (std::int32_t y = covers.top; y < covers.bottom; ++y) {
    if (DesignOffsetAt(y - view.origin.y, view.scale) != probe.offset.y) continue;
    for (std::int32_t x = covers.left; x < covers.right; ++x) {
      if (DesignOffsetAt(x - view.origin.x, view.scale) != probe.offset.x) continue;
      const Colour colour = ReadPixel(picBack, x, y);
      if (colour == kClrInvalid) return Seen::Unknown;
      any = true;
      match = match || ProbeColour(colour, probe);
    }
  }
  if (!any) {
    // Drawn smaller, a design pixel may have no screen pixel of its own: the one under its
    // centre shows it, or a neighbour.
    const Point at = ProbePoint(view, probe);
    const Colour colour = ReadPixel(picBack, at.x, at.y);
    if (colour == kClrInvalid) return Seen::Unknown;
    match = ProbeColour(colour, probe);
  }
  return match ? Seen::Match : Seen::NoMatch;
}
inline bool ProbeMatches(const Frame& picBack, const GameView& view, const ScreenProbe& probe) {
  return ProbeSees(picBack, view, probe) == Seen::Match;
}

}  // namespace zindle
