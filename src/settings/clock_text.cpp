#include "settings/clock_text.h"

namespace zindle {
namespace {

// The last two characters of "0" followed by the number.
std::string TwoDigits(std::int32_t n) {
  std::string s = "0" + std::to_string(n);
  return s.substr(s.size() - 2);
}

}  // namespace

std::string ClockText(std::int32_t seconds) {
  // Integer division and remainder truncate toward zero, as the clock rule asks.
  std::int32_t hours = seconds / 3600;
  std::int32_t minutes = (seconds % 3600) / 60;
  std::int32_t secs = seconds % 60;
  if (hours <= 0) return std::to_string(minutes) + ":" + TwoDigits(secs);
  return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
}

}  // namespace zindle
