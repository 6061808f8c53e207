// The virtual clock of the simulated platform: time moves only when the simulated toolkit pumps
// or waits, so tests of long waits and thinks run in milliseconds and are exact.
#pragma once

#include <cstdint>

namespace zindle::sim {

class SimClock {
 public:
  // Microseconds since the simulation began.
  std::int64_t NowUs() const { return nowUs_; }
  std::int64_t NowMs() const { return nowUs_ / 1000; }
  void AdvanceUs(std::int64_t us) {
    if (us > 0) nowUs_ += us;
  }
  void AdvanceToUs(std::int64_t us) {
    if (us > nowUs_) nowUs_ = us;
  }
  // The system tick count at the start of the simulation; tests of the 2^31 and 2^32 crossings
  // start just below them.
  void SetStartTick(std::uint32_t tick) { startTick_ = tick; }
  // The system's tick count jumps ahead by `ms` while virtual time does not: a machine that slept
  // and woke up.
  void JumpTickCount(std::uint32_t ms) { startTick_ += ms; }
  std::int32_t TickCount() const {
    return static_cast<std::int32_t>(startTick_ + static_cast<std::uint32_t>(NowMs()));
  }

 private:
  std::int64_t nowUs_ = 0;
  std::uint32_t startTick_ = 1000000;
};

}  // namespace zindle::sim
