// The values a game tick computes from the options at its start and hands to the parts it calls,
// and RandomDelay, from which every delay of play is drawn.
#pragma once

#include <cmath>
#include <cstdint>

#include "common/numeric.h"
#include "common/random.h"
#include "common/tick_failure.h"
#include "settings/options.h"

namespace zindle {

struct TickOptions {
  std::int16_t speedFactor = 100;    // 100 - the Speed code
  std::int32_t stepDelay = 0;        // RandomDelay(speedFactor * 20), drawn once per tick
  std::int16_t thinkTimeMs = 20000;  // the Think Time code * 200
  std::int16_t minWordLength = 10;   // the Word Length code, 5 in FiveLetterMode
  std::int16_t startWithCode = 0;    // 0: off; 1 to 26: the favoured letter
  bool fiveLetterMode = false;
};

// Int(r * base) + base / 2, made whole by rounding to the nearest (a half to even). Computed in
// double precision, where r * base is exact, so the result never reaches base / 2 + base.
inline std::int32_t RandomDelayOf(double r, std::int32_t base) {
  return RoundHalfEven(std::floor(r * base) + base / 2.0);
}
inline std::int32_t RandomDelay(Random& random, std::int32_t base) {
  return RandomDelayOf(random.Next(), base);
}

// A product that must fit a signed 16-bit value; beyond it the tick fails.
inline std::int16_t CheckedProduct16(std::int32_t a, std::int32_t b) {
  const std::int32_t p = a * b;  // the factors are small: no 32-bit overflow
  if (p < INT16_MIN || p > INT16_MAX) throw TickFailure{};
  return static_cast<std::int16_t>(p);
}

// The delay before a screen's button and after a word's final click: RandomDelay(SpeedFactor x 20).
inline std::int32_t StepDelay(Random& random, const TickOptions& tick) {
  return RandomDelay(random, CheckedProduct16(tick.speedFactor, 20));
}
// The hold after each letter of a word: RandomDelay(SpeedFactor x 10).
inline std::int32_t LetterDelay(Random& random, const TickOptions& tick) {
  return RandomDelay(random, CheckedProduct16(tick.speedFactor, 10));
}

// Reads the codes afresh and draws the tick's StepDelay (one random number).
inline TickOptions ReadTickOptions(const OptionCodes& options, Random& random) {
  TickOptions t;
  t.speedFactor = static_cast<std::int16_t>(100 - options.Code(Option::Speed));
  t.stepDelay = StepDelay(random, t);
  t.thinkTimeMs = CheckedProduct16(options.Code(Option::ThinkTime), 200);
  t.minWordLength = options.Code(Option::WordLength);
  t.startWithCode = options.Code(Option::StartWith);
  t.fiveLetterMode = false;
  return t;
}

}  // namespace zindle
