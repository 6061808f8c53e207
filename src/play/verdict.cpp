#include "play/verdict.h"

#include <algorithm>

#include "common/numeric.h"

namespace zindle {
namespace {

std::size_t CellOf(const WordPath& path, int i) {
  return static_cast<std::size_t>(
      std::clamp<int>(path[static_cast<std::size_t>(i)], 0, kCellCount));
}

}  // namespace

CellLooks ReadLooks(const Frame& picBack, Point gameOrigin, const BoardTables& board) {
  CellLooks looks;
  for (int cell = 1; cell <= kCellCount; ++cell)
    looks[static_cast<std::size_t>(cell)] = CellLook(picBack, gameOrigin, board, cell);
  return looks;
}

void VerdictWatch::Begin(const std::string& word, const WordPath& path, const BoardLetters& letters,
                         const CellLooks& before, ClicksShown shown, std::uint64_t board,
                         std::int32_t clickedAt, Watched what) {
  const int n = std::clamp<int>(path[0], 0, 10);
  if (n == 0) return;
  pending_ = true;
  word_ = word;
  path_ = path;
  for (int i = 1; i <= n; ++i) {
    letters_[static_cast<std::size_t>(i)] = letters[CellOf(path, i)];
    looks_[static_cast<std::size_t>(i)] = before[CellOf(path, i)];
  }
  shown_ = shown;
  board_ = board;
  clickedAt_ = clickedAt;
  decidedAfterMs_ = 0;
  sawSelected_ = false;
  what_ = what;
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
    decidedAfterMs_ = std::max(since, 0);
    return Verdict::NoDecision;
  }
  return Verdict::None;
}

Verdict VerdictWatch::Judge(const BoardLetters& letters, const CellLooks& looks, std::int32_t now) {
  if (!pending_) return Verdict::None;
  const Verdict elapsed = Elapse(now);
  if (!pending_) return elapsed;
  const std::int32_t since = TickDiff(now, clickedAt_);
  const int n = path_[0];
  bool readable = true;
  // The tiles look as they did before the entry: a game that draws selected tiles has cleared
  // the selection (or never drew it). A tile drawn otherwise with its letter unchanged is still
  // selected: the game has not answered yet, however long it takes.
  bool cleared = true;
  for (int i = 1; i <= n; ++i) {
    const std::size_t cell = CellOf(path_, i);
    const std::string& seen = letters[cell];
    if (seen.empty()) {
      readable = false;
      continue;
    }
    if (seen != letters_[static_cast<std::size_t>(i)]) {
      pending_ = false;
      slowestTakenMs_ = std::max(slowestTakenMs_, since);
      decidedAfterMs_ = since;
      return Verdict::Taken;
    }
    // A tile whose look before the entry is not known cannot tell; one not seen now cannot
    // either, and waits.
    const auto& before = looks_[static_cast<std::size_t>(i)];
    if (!before) continue;
    if (!looks[cell]) {
      cleared = false;
    } else if (*before != *looks[cell]) {
      cleared = false;
      sawSelected_ = true;
    }
  }
  if (!readable || !cleared || since < RefusalMs()) return Verdict::None;
  // The game draws selected tiles but did not draw these: whatever it made of the word, an
  // unchanged board does not tell that it refused it.
  if (shown_ == ClicksShown::No) return Verdict::None;
  pending_ = false;
  decidedAfterMs_ = since;
  return Verdict::Refused;
}

}  // namespace zindle
