#include "settings/options.h"

#include <cmath>

#include "settings/clock_text.h"

namespace zindle {

void OptionCodes::BringIntoRange() {
  for (const OptionSpec& spec : kOptions) {
    int code = At(spec.slot);
    if (code < spec.low || code > spec.high)
      SetAt(spec.slot, static_cast<std::uint8_t>(spec.replacement));
  }
}

std::int32_t RestScale(std::int32_t code) {
  float term = 1.0f;
  float sum = 0.0f;
  for (std::int32_t k = 1; k <= code; ++k) {
    // Each product and sum is formed exactly and then rounded to single precision.
    term = static_cast<float>(static_cast<double>(term) * 1.0535);
    sum = static_cast<float>(static_cast<double>(sum) + static_cast<double>(term));
  }
  auto seconds = static_cast<std::int32_t>(std::floor(sum));
  return seconds == 3592 ? 3599 : seconds;
}

std::string OptionValueText(Option option, int code, const CodePageConverter& codePage) {
  switch (option) {
    case Option::Frequency:
    case Option::Duration:
      return ClockText(RestScale(code));
    case Option::StartWith:
      if (code == 0) return "Any";
      return codePage(static_cast<unsigned char>(code + 64));
    default:
      return std::to_string(code);
  }
}

std::string OptionCaption(Option option, int code, const CodePageConverter& codePage) {
  return std::string(SpecOf(option).captionPrefix) + OptionValueText(option, code, codePage);
}

}  // namespace zindle
