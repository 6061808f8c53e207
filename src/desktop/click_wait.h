// ClickAt and PlayWait: the only ways play clicks and waits. Both handle pending window events
// while they wait and give up as soon as play is paused.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace zindle {

// Clicks the left button at a screen point, puts the pointer back, then holds off for `hold` ms.
// Does nothing at all while play is paused.
void ClickAt(Host& host, std::int32_t x, std::int32_t y, std::int32_t hold);

// Waits `duration` ms, handling events at least once; ends early once play is paused.
void PlayWait(Host& host, std::int32_t duration);

}  // namespace zindle
