// Whole-number conversions and checked arithmetic shared by every part of play.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/tick_failure.h"

namespace zindle {

// Rounds to the nearest whole number, a half going to the even neighbour.
inline std::int32_t RoundHalfEven(double v) {
  double r = std::nearbyint(v);  // default rounding mode: to nearest, ties to even
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw TickFailure{};
  return static_cast<std::int32_t>(r);
}

// The largest whole number not above v.
inline std::int32_t IntFloor(double v) {
  double r = std::floor(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw TickFailure{};
  return static_cast<std::int32_t>(r);
}

// a + b in signed 32 bits; an overflow is a run-time failure of the tick.
inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  const std::int64_t r = std::int64_t{a} + b;
  if (r < INT32_MIN || r > INT32_MAX) throw TickFailure{};
  return static_cast<std::int32_t>(r);
}

// a + b in signed 32 bits, wrapping like the system's tick count does.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// How far tick count `later` lies after `earlier`, correct across the 2^31 and 2^32 crossings as
// long as the two are less than 2^31 ms apart.
inline std::int32_t TickDiff(std::int32_t later, std::int32_t earlier) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) -
                                   static_cast<std::uint32_t>(earlier));
}

// How far a time set `span` ms ahead still lies ahead of `now`: 0 once it has passed. A time that
// seems further ahead than it was ever set can only come from a tick count that jumped (a machine
// that slept), by more than 2^31 ms: it has passed too, rather than lying weeks ahead.
inline std::int32_t TimeLeft(std::int32_t time, std::int32_t now, std::int32_t span) {
  const std::int32_t ahead = TickDiff(time, now);
  return ahead > 0 && ahead <= span ? ahead : 0;
}

}  // namespace zindle
