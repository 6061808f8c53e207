// What Zindle learns from the game's answers to its words: the words it leaves out for the rest of
// a round (refused or taken in it), the words the game refuses for good (kept in
// Zindle.refused.txt), whether the game draws the tiles a word selects, and whether the game
// answers at all. A refusal lasts only when it is surely one: seen on two different boards, each
// time while the game was seen taking other words before and after it, on a board that stayed
// unchanged for twice as long as the game ever took to take a word, and never for a word the game
// took.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/report.h"
#include "play/refused_words.h"
#include "play/verdict.h"

namespace zindle {

// After this many words in a row without an answer the game is taken as not answering: no word is
// entered for kQuietMs after each further one.
inline constexpr int kNoAnswerWords = 5;
inline constexpr std::int32_t kQuietMs = 10000;
// A refusal lasts once seen on this many different boards.
inline constexpr int kRefusalBoards = 2;

// How a watched word ended, with what the entry showed.
struct Answer {
  std::string word;
  Verdict verdict = Verdict::None;  // Taken, Refused or NoDecision
  std::uint64_t board = 0;          // the board it was entered on
  std::int32_t afterMs = 0;         // how long after the final click it was decided
  ClicksShown shown = ClicksShown::GameShowsNone;
};

// What an answer taught, for the record: one lesson per word it concerned.
struct Lesson {
  // LeftOutForTheRound: refused, not entered again in this round; Counted: a refusal surely seen,
  // on `boards` boards so far; NotCounted: a refusal that does not count towards lasting, `why`;
  // Learned: refused for good, kept in the file.
  using Kind = told::LessonKind;
  Kind kind;
  std::string word;
  int boards = 0;
  std::string why = {};
};

// A lesson as it is told, `lasting` being the words refused for good after it.
told::Lesson TellLesson(const Lesson& lesson, const RefusedWords& lasting);

// Words kept in a bounded set: the oldest go first beyond the limit.
class WordSet {
 public:
  explicit WordSet(std::size_t limit) : limit_(limit) {}
  void Add(std::string_view word);
  bool Contains(std::string_view word) const {
    return !set_.empty() && set_.find(word) != set_.end();
  }
  void Clear() {
    order_.clear();
    set_.clear();
  }
  std::size_t Size() const { return order_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::size_t limit_;
  std::deque<std::string> order_;
  std::unordered_set<std::string, Hash, std::equal_to<>> set_;
};

class GameAnswers {
 public:
  explicit GameAnswers(RefusedWords& lasting) : lasting_(lasting) {}

  // A lobby screen came: a new round begins, and its words may be entered again.
  void NewRound();
  // The answer a watched word ended with, `slowestTakenMs` the longest the game has taken to
  // take a word. Returns what it taught.
  std::vector<Lesson> Note(const Answer& answer, std::int32_t slowestTakenMs, std::int32_t now);
  // Whether the word search leaves `word` out: refused or taken in this round, or refused for
  // good.
  bool LeavesOut(std::string_view word) const {
    return lasting_.Contains(word) || roundRefused_.Contains(word) || roundTaken_.Contains(word);
  }

  // The game draws the tiles that a word selects: seen once, known for the session.
  void SawSelectedTile() { showsSelection_ = true; }
  bool ShowsSelection() const { return showsSelection_; }

  // Words in a row without an answer, and whether play holds off entering words now.
  int NoAnswerInARow() const { return noAnswerInARow_; }
  bool Quiet(std::int32_t now) const;

  const RefusedWords& Lasting() const { return lasting_; }

 private:
  struct Refusal {
    std::string word;
    std::uint64_t board;
    std::int32_t unchangedMs;
  };
  // A refusal seen with a take before it: counted once a take follows.
  Lesson Confirm(const Refusal& r, std::int32_t slowestTakenMs);

  RefusedWords& lasting_;
  WordSet roundRefused_{1000};
  WordSet roundTaken_{1000};
  WordSet everTaken_{20000};  // the game took these: it does not lack them
  // The boards each word was surely refused on (fewer than kRefusalBoards).
  std::unordered_map<std::string, std::vector<std::uint64_t>> refusedOn_;
  std::vector<Refusal> awaitingTake_;
  bool takeSeen_ = false;  // a word was taken since the last word without an answer
  bool showsSelection_ = false;
  int noAnswerInARow_ = 0;
  std::int32_t quietUntil_ = 0;
};

}  // namespace zindle
