// The account of where Zindle.exe's thread spends its time, kept in the copy tally (CopyTally):
// each span goes to the kind of work under way at its innermost, timed by the performance counter
// (a read costs well under a microsecond, against some tens for a question to the window server).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/win32/copy_tally.h"
#include "platform/win32/win32_api.h"

namespace zindle::win32 {

class TimeAccount {
 public:
  // Counts into `tally`; without one the account counts nothing.
  explicit TimeAccount(CopyTally* tally = nullptr) { CountInto(tally); }

  void CountInto(CopyTally* tally) {
    tally_ = tally;
    if (!tally_) return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    tally_->countsPerSecond = frequency.QuadPart;
    since_ = Now();
  }

  // `kind` is under way from now until the matching Leave; what was under way before goes on
  // then. Kinds nest up to kDepth deep; deeper ones count to the kind they lie in.
  void Enter(Spent kind) {
    if (!tally_) return;
    Switch();
    if (depth_ < kDepth) stack_[static_cast<std::size_t>(depth_)] = kind;
    ++depth_;
    tally_->entered[Index(kind)] = tally_->entered[Index(kind)] + 1;
    tally_->underWay = static_cast<std::int32_t>(Current());
  }
  void Leave() {
    if (!tally_ || depth_ == 0) return;
    Switch();
    --depth_;
    tally_->underWay = static_cast<std::int32_t>(Current());
  }

  // Enter for as long as it lives.
  class Scope {
   public:
    Scope(TimeAccount* account, Spent kind) : account_(account) {
      if (account_) account_->Enter(kind);
    }
    ~Scope() {
      if (account_) account_->Leave();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    TimeAccount* account_;
  };

 private:
  static constexpr int kDepth = 8;
  static std::size_t Index(Spent kind) { return static_cast<std::size_t>(kind); }
  static std::int64_t Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
  }
  Spent Current() const {
    if (depth_ == 0) return Spent::Other;
    return stack_[static_cast<std::size_t>(std::min(depth_, kDepth) - 1)];
  }
  // The time since the last switch goes to the kind under way until now.
  void Switch() {
    const std::int64_t now = Now();
    const std::size_t at = Index(Current());
    tally_->spent[at] = tally_->spent[at] + (now - since_);
    since_ = now;
  }

  CopyTally* tally_ = nullptr;
  std::array<Spent, kDepth> stack_{};
  int depth_ = 0;
  std::int64_t since_ = 0;
};

}  // namespace zindle::win32
