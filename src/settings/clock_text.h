// A whole number of seconds shown as time: 0:07, 12:30, 1:05:09.
#pragma once

#include <cstdint>
#include <string>

namespace zindle {

std::string ClockText(std::int32_t seconds);

}  // namespace zindle
