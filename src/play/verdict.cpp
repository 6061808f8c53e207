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

CellLooks ReadLooks(const Frame& picBack, const GameView& gameOrigin, const BoardTables& board) {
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
  boardHeld_ = false;
  what_ = what;
}

std::int32_t VerdictWatch::SlowestTakenMs() const {
  return *std::max_element(takes_.begin(), takes_.end());
}

void VerdictWatch::NoteTake(std::int32_t ms) {
  takes_[takesNoted_ % kTakesRemembered] = std::clamp(ms, 0, kVerdictLimitMs);
  ++takesNoted_;
}

std::int32_t VerdictWatch::RefusalMs() const {
  return std::clamp(2 * SlowestTakenMs(), kRefusalMs, kLongestRefusalMs);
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
  const std::int32_t since = TickDiff(now, clickedAt_);
  const bool inTime = since >= 0 && since <= kVerdictLimitMs;
  const int n = path_[0];
  bool readable = true;
  // The tiles look as they did before the entry: a game that draws selected tiles has cleared
  // the selection (or never drew it). A tile drawn otherwise with its letter unchanged is still
  // selected: the game has not answered yet, however long it takes.
  bool cleared = true;
  bool allDrawn = n >= 2;
  for (int i = 1; i <= n; ++i) {
    const std::size_t cell = CellOf(path_, i);
    const std::string& seen = letters[cell];
    if (seen.empty()) {
      readable = false;
      allDrawn = false;
      continue;
    }
    if (seen != letters_[static_cast<std::size_t>(i)]) {
      // Taken, also when seen only after the time limit (play was paused meanwhile); only a take
      // seen in time tells how long the game takes.
      pending_ = false;
      if (inTime) NoteTake(since);
      decidedAfterMs_ = std::max(since, 0);
      return Verdict::Taken;
    }
    // A tile whose look before the entry is not known cannot tell; one not seen now cannot
    // either, and waits.
    const auto& before = looks_[static_cast<std::size_t>(i)];
    if (!before || !looks[cell]) {
      if (before) cleared = false;
      allDrawn = false;
    } else if (*before != *looks[cell]) {
      cleared = false;
    } else {
      allDrawn = false;
    }
  }
  if (allDrawn && inTime) sawSelected_ = true;
  if (!inTime) return Elapse(now);
  if (!readable || !cleared || since < RefusalMs()) return Verdict::None;
  // The game draws selected tiles but did not draw all of these: it refused what it got, which
  // was not this word. The verdict says so (shown No) and teaches nothing of the word.
  pending_ = false;
  decidedAfterMs_ = since;
  // Its tiles are watched whatever was entered: the game may yet take what it got, and let
  // them fall under the next word.
  if (refused_.size() >= kTakesRemembered) refused_.erase(refused_.begin());
  refused_.push_back(
      {word_, path_, letters_, clickedAt_, what_ == Watched::Word && shown_ != ClicksShown::No});
  return Verdict::Refused;
}

namespace {

// A refusal whose final click came `since` ms ago is still watched for a late take.
bool InLateTakeWatch(std::int32_t since) {
  return since >= 0 && since <= kLateTakeMs;
}

// A cell of `path` shows another letter on `letters` than `entered` gave it.
bool PathChanged(const WordPath& path, const std::array<std::string, 11>& entered,
                 const BoardLetters& letters) {
  for (int i = 1; i <= path[0]; ++i) {
    const std::string& seen = letters[CellOf(path, i)];
    if (!seen.empty() && seen != entered[static_cast<std::size_t>(i)]) return true;
  }
  return false;
}

}  // namespace

bool VerdictWatch::WatchingRefusals(std::int32_t now) const {
  return std::any_of(refused_.begin(), refused_.end(), [now](const Refused& r) {
    return InLateTakeWatch(TickDiff(now, r.clickedAt));
  });
}

std::vector<VerdictWatch::Changed> VerdictWatch::RefusedButChanged(const BoardLetters& letters,
                                                                   std::int32_t now) {
  std::vector<Changed> changed;
  std::erase_if(refused_, [&](const Refused& r) {
    const std::int32_t since = TickDiff(now, r.clickedAt);
    if (!InLateTakeWatch(since)) return true;
    if (!PathChanged(r.path, r.letters, letters)) return false;
    if (r.ownWord) changed.push_back({r.word, r.path, since});
    return true;
  });
  return changed;
}

}  // namespace zindle
