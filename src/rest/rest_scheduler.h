// The rest step: random pauses in play, scheduled from "Frequency" and lasting about "Duration",
// shown as "Snoozy", a black window and a countdown.
#pragma once

#include <cstdint>

#include "host/host.h"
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

// Runs first on every tick while started; true when the tick belongs to a rest (it began, is
// running or has just ended), in which case the tick does nothing else.
bool RestStep(Host& host, const OptionCodes& options, RestState& rest);

}  // namespace zindle
