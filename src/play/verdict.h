// Seeing the game's answer to a word: after a word's final click, the boards read in later ticks
// decide. When a cell of the word's path shows another letter (or star) than when the word was
// entered, the game took the word; when every cell still shows its letter on boards read for at
// least kRefusalMs after the final click (longer for a game seen to be slow), the game refused it.
// A screen or pop-up in between, or kVerdictLimitMs without a decision, decide nothing; boards
// unreadable on those cells are passed over.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "play/letters.h"

namespace zindle {

inline constexpr std::int32_t kRefusalMs = 2000;
inline constexpr std::int32_t kVerdictLimitMs = 10000;
// A game that has shown itself slow to clear a word's tiles gets twice its slowest time, up to
// this, before a word is taken as refused.
inline constexpr std::int32_t kLongestRefusalMs = 8000;

// What a board tells of the awaited answer: nothing (none awaited, or not decided yet), the word
// taken, the word refused, or the watch ended without a decision.
enum class Verdict { None, Taken, Refused, NoDecision };

class VerdictWatch {
 public:
  // A word's final click was made at `clickedAt` along `path` (entry 0 the count) on `letters`.
  void Begin(const std::string& word, const std::array<std::int16_t, 11>& path,
             const BoardLetters& letters, std::int32_t clickedAt);
  bool Pending() const { return pending_; }
  const std::string& Word() const { return word_; }
  const std::array<std::int16_t, 11>& Path() const { return path_; }

  // A board read at `now`: the verdict, if this board decides it. A decision ends the watch.
  Verdict Judge(const BoardLetters& letters, std::int32_t now);
  // No board at `now`: only the time limit can end the watch.
  Verdict Elapse(std::int32_t now);
  // A screen or pop-up showed: nothing is decided.
  void Abandon() { pending_ = false; }
  // How long unchanged boards must show a word before it counts as refused.
  std::int32_t RefusalMs() const;

 private:
  bool pending_ = false;
  std::string word_;
  std::array<std::int16_t, 11> path_{};
  std::array<std::string, 11> shown_;  // what each path cell showed when the word was entered
  std::int32_t clickedAt_ = 0;
  std::int32_t slowestTakenMs_ = 0;  // the longest a taken word's tiles took to change
};

}  // namespace zindle
