// The rest step: random pauses in play, scheduled from "Frequency" and lasting about "Duration".
// It tells what the tick is in a rest's terms; the main window shows it ("Snoozy", a black window,
// a countdown).
#pragma once

#include <cstdint>

#include "desktop/executor.h"
#include "settings/options.h"

namespace zindle {

// Tick counts; 0 stands for "not set". At most one of the two is set at a time.
struct RestState {
  std::int32_t restStartTime = 0;  // when the scheduled rest begins
  std::int32_t restEndTime = 0;    // when the running rest ends
};

// A random length of about `seconds`: floor(s * 1000) ms with s = r * seconds + seconds / 2 held
// in single precision, so between half and one and a half times `seconds`.
std::int32_t RestLengthMs(float r, std::int32_t seconds);

// What a tick is to the rests: no rest (the tick plays), a rest that begins now and lasts
// `lengthMs`, one that runs on with `secondsLeft`, or one that is over now.
struct RestTick {
  enum class Kind { NoRest, Began, Running, Over };
  Kind kind = Kind::NoRest;
  std::int32_t lengthMs = 0;
  std::int32_t secondsLeft = 0;
  // The tick belongs to a rest and does nothing else.
  bool Resting() const { return kind != Kind::NoRest; }
};

// Runs first on every tick while started.
RestTick RestStep(Host& host, const OptionCodes& options, RestState& rest);

}  // namespace zindle
