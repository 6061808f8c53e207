// How a step of play ended: with its value, or stopped before its end, because play was paused or
// by a hitch that ends the tick. A result is always exactly one of these: it cannot say both that
// a word was entered and that a hitch stopped it.
#pragma once

#include <optional>
#include <utility>
#include <variant>

#include "host/hitch.h"

namespace zindle {

// A step whose end says no more than that it came.
struct Done {};

// Play was paused under the step.
struct PausedMark {};
inline constexpr PausedMark kPaused{};

// Why a step stopped before its end: play was paused, or a hitch.
class Stop {
 public:
  Stop(PausedMark) {}  // NOLINT(google-explicit-constructor): a stop is told as either
  Stop(Hitch hitch) : hitch_(hitch) {}  // NOLINT(google-explicit-constructor)
  bool Paused() const { return !hitch_; }
  // The hitch, none when play was paused.
  std::optional<Hitch> HitchOf() const { return hitch_; }

 private:
  std::optional<Hitch> hitch_;
};

template <typename T = Done>
class Result {
 public:
  // NOLINTBEGIN(google-explicit-constructor): a step returns its value or its stop as it is.
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  Result(Stop stop) : v_(std::in_place_index<1>, stop) {}
  Result(PausedMark) : v_(std::in_place_index<1>, Stop(kPaused)) {}
  Result(Hitch hitch) : v_(std::in_place_index<1>, Stop(hitch)) {}
  // NOLINTEND(google-explicit-constructor)

  bool Ok() const { return v_.index() == 0; }
  bool Paused() const { return !Ok() && std::get<1>(v_).Paused(); }
  // The hitch that stopped the step; none when it ended or play was paused.
  std::optional<Hitch> HitchOf() const { return Ok() ? std::nullopt : std::get<1>(v_).HitchOf(); }
  // The value of a step that ended; its stop otherwise.
  const T& Value() const { return std::get<0>(v_); }
  T& Value() { return std::get<0>(v_); }
  const Stop& Why() const { return std::get<1>(v_); }

 private:
  std::variant<T, Stop> v_;
};

}  // namespace zindle
