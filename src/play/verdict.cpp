#include "play/verdict.h"

#include <algorithm>

#include "common/numeric.h"

namespace zindle {

void VerdictWatch::Begin(const std::string& word, const std::array<std::int16_t, 11>& path,
                         const BoardLetters& letters, std::int32_t clickedAt) {
  const int n = std::clamp<int>(path[0], 0, 10);
  if (n == 0) return;
  pending_ = true;
  word_ = word;
  path_ = path;
  for (int i = 1; i <= n; ++i) {
    const int cell = std::clamp<int>(path[static_cast<std::size_t>(i)], 0, kCellCount);
    shown_[static_cast<std::size_t>(i)] = letters[static_cast<std::size_t>(cell)];
  }
  clickedAt_ = clickedAt;
}

std::int32_t VerdictWatch::RefusalMs() const {
  return std::clamp(2 * slowestTakenMs_, kRefusalMs, kLongestRefusalMs);
}

Verdict VerdictWatch::Elapse(std::int32_t now) {
  if (!pending_) return Verdict::None;
  // A wrapping difference; a time that lies before the click can only come from a tick count
  // that jumped, and ends the watch as well.
  const std::int32_t since = TickDiff(now, clickedAt_);
  if (since < 0 || since > kVerdictLimitMs) {
    pending_ = false;
    return Verdict::NoDecision;
  }
  return Verdict::None;
}

Verdict VerdictWatch::Judge(const BoardLetters& letters, std::int32_t now) {
  if (!pending_) return Verdict::None;
  const Verdict elapsed = Elapse(now);
  if (!pending_) return elapsed;
  const int n = path_[0];
  bool readable = true;
  for (int i = 1; i <= n; ++i) {
    const int cell = std::clamp<int>(path_[static_cast<std::size_t>(i)], 0, kCellCount);
    const std::string& seen = letters[static_cast<std::size_t>(cell)];
    if (seen.empty()) {
      readable = false;
      continue;
    }
    if (seen != shown_[static_cast<std::size_t>(i)]) {
      pending_ = false;
      slowestTakenMs_ = std::max(slowestTakenMs_, TickDiff(now, clickedAt_));
      return Verdict::Taken;
    }
  }
  if (readable && TickDiff(now, clickedAt_) >= RefusalMs()) {
    pending_ = false;
    return Verdict::Refused;
  }
  return Verdict::None;
}

}  // namespace zindle
