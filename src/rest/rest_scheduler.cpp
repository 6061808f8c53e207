#include "rest/rest_scheduler.h"

#include <cmath>

#include "common/numeric.h"

namespace zindle {
namespace {

// No gap or rest is longer than one and a half times the top of the rest scale. A time further
// ahead than that can only come from a tick count that jumped (a machine asleep for weeks), and is
// taken as passed rather than waited for.
constexpr std::int32_t kLongestRestMs = 3599 * 1500 + 1000;

// Times are compared by their wrapping distance, so that the tick count passing 2^31 or wrapping
// at 2^32 changes nothing.
bool Passed(Host& host, std::int32_t time) {
  const std::int32_t ahead = TickDiff(time, host.Now());
  return ahead < 0 || ahead > kLongestRestMs;
}

// A time `lengthMs` from now. 0 means "not set", so a time landing exactly on tick 0 is moved one
// millisecond on instead of being lost.
std::int32_t TimeFromNow(Host& host, std::int32_t lengthMs) {
  const std::int32_t time = WrapAdd(host.Now(), lengthMs);
  return time == 0 ? 1 : time;
}

}  // namespace

std::int32_t RestLengthMs(float r, std::int32_t seconds) {
  const auto s = static_cast<float>(static_cast<double>(r) * seconds + seconds / 2.0);
  return static_cast<std::int32_t>(std::floor(static_cast<double>(s) * 1000.0));
}

RestTick RestStep(Host& host, const OptionCodes& options, RestState& rest) {
  using Kind = RestTick::Kind;
  const std::int32_t frequency = options.Code(Option::Frequency);
  const std::int32_t duration = options.Code(Option::Duration);
  if (frequency == 0 || duration == 0) return {};

  if (rest.restStartTime != 0) {
    if (!Passed(host, rest.restStartTime)) return {};
    const std::int32_t length = RestLengthMs(host.random.Next(), RestScale(duration));
    rest.restEndTime = TimeFromNow(host, length);
    rest.restStartTime = 0;
    return {Kind::Began, length};
  }

  if (rest.restEndTime != 0) {
    if (Passed(host, rest.restEndTime)) {
      rest.restEndTime = 0;
      return {Kind::Over};
    }
    // Seconds left, a half going to the even neighbour; shown on every tick of the rest.
    const std::int32_t leftMs = TickDiff(rest.restEndTime, host.Now());
    return {Kind::Running, 0, RoundHalfEven(leftMs / 1000.0)};
  }

  // Neither set: right after a Start or the tick after a rest ended. This tick still plays.
  const std::int32_t gap = RestLengthMs(host.random.Next(), RestScale(frequency));
  rest.restStartTime = TimeFromNow(host, gap);
  return {};
}

}  // namespace zindle
