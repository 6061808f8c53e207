// The values a game tick computes from the options at its start and hands to the parts it calls,
// and RandomDelay, from which every delay of play is drawn.
#pragma once

#include <cstdint>

#include "common/numeric.h"
#include "common/random.h"

namespace zindle {

struct TickOptions {
  std::int16_t speedFactor = 100;    // 100 - the Speed code
  std::int32_t stepDelay = 0;        // RandomDelay(speedFactor * 20), drawn once per tick
  std::int16_t thinkTimeMs = 20000;  // the Think Time code * 200
  std::int16_t minWordLength = 10;   // the Word Length code, 5 in FiveLetterMode
  std::int16_t startWithCode = 0;    // 0: off; 1 to 26: the favoured letter
  bool fiveLetterMode = false;
};

// Int(r * base) + base / 2 milliseconds, rounded to the nearest whole number (a half to even).
inline std::int32_t RandomDelay(Random& random, std::int32_t base) {
  const double r = random.Next();
  return RoundHalfEven(std::floor(r * base) + base / 2.0);
}

}  // namespace zindle
