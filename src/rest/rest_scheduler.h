// The rest step: random pauses in play, scheduled from "Frequency" and lasting about "Duration",
// shown as "Snoozy", a black window and a countdown.
#pragma once

#include <cstdint>

#include "app/host.h"
#include "settings/options.h"

namespace zindle {

struct RestState {
  std::int32_t restStartTime = 0;  // 0: no rest scheduled
  std::int32_t restEndTime = 0;    // 0: no rest running
};

// Runs first on every tick while started; true when the tick belongs to a rest.
bool RestStep(Host& host, const OptionCodes& options, RestState& rest);

}  // namespace zindle
