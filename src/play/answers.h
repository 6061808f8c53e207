// What Zindle learns from the game's answers to its words: the words it leaves out for the rest of
// a round (refused or taken in it), the words the game refuses for good (kept in
// Zindle.refused.txt), whether the game draws the tiles a word selects, and whether the game
// answers at all. A refusal lasts only when it is surely one: the game showed the word's tiles
// selected and cleared them, took another word shortly before it, and took a word entered on the
// same board shortly after it while the refused word's tiles still showed; on two different boards,
// and never for a word the game took. A game that does not show the tiles a word selects cannot
// tell a refusal from a lost click, and teaches no refusal at all.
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
// A refusal counts only with words taken around it: the take before it decided at most this long
// before its final click, the take after it decided at most this long after its own refusal.
inline constexpr std::int32_t kRefusalAroundMs = 60000;
// The game is taken to draw the tiles a word selects once this many different words showed all
// their tiles so; and no longer once this many entries in a row showed none of them so.
inline constexpr int kSelectionEvidence = 2;
inline constexpr int kSelectionDoubts = 2;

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
  void Remove(std::string_view word);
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

  // A lobby screen came: a new round begins, and its words may be entered again. Refusals still
  // waiting for a take on their board count no more; returns what that taught.
  std::vector<Lesson> NewRound();
  // The answer a watched word ended with, `slowestTakenMs` the longest the game has taken to
  // take a word. Returns what it taught.
  std::vector<Lesson> Note(const Answer& answer, std::int32_t slowestTakenMs, std::int32_t now);
  // Whether the word search leaves `word` out: refused or taken in this round, or refused for
  // good.
  bool LeavesOut(std::string_view word) const {
    return lasting_.Contains(word) || roundRefused_.Contains(word) || roundTaken_.Contains(word) ||
           boardRefused_.Contains(word);
  }

  // A word refused lately showed other letters on its tiles after all, on a board where no other
  // word was taken: the game took it, only late. It is no
  // longer left out as refused, nor counted as a refusal.
  std::vector<Lesson> TakenLate(std::string_view word);
  // A word refused lately showed other letters on its tiles on the board that also took another
  // word: which of them changed them cannot be told, and its refusal does not count.
  std::vector<Lesson> ChangedWithATake(std::string_view word);

  // Whether the game draws the tiles that a word selects. An entry that showed every one of its
  // tiles (two or more) drawn otherwise than before, their letters unchanged, is evidence for it,
  // once per word; an entry made while it is believed that showed none of its tiles so is a doubt.
  // Returns whether the belief changed.
  bool SawWordSelected(std::string_view word);
  bool SawNoneSelected();
  bool ShowsSelection() const { return showsSelection_; }

  // Words in a row without an answer, and whether play holds off entering words now.
  int NoAnswerInARow() const { return noAnswerInARow_; }
  bool Quiet(std::int32_t now) const;

  const RefusedWords& Lasting() const { return lasting_; }
  // Off, no refusal is learned for good (to measure what learning gains); whether the game
  // answers is watched all the same.
  void SetLearning(bool learning) { learning_ = learning; }

 private:
  struct Refusal {
    std::string word;
    std::uint64_t board;
    std::int32_t clickedAt;  // its final click
    std::int32_t decidedAt;  // when its board was first seen unchanged for long enough
  };
  // A refusal seen with a take shortly before it, confirmed by a take on its board.
  Lesson Confirm(const Refusal& r, std::int32_t slowestTakenMs);
  // A word without a visible answer: counted towards the game not answering.
  void Unanswered(std::int32_t now);
  // Takes a word out of the refusals waiting for a take; whether it was among them.
  bool Forget(std::string_view word);

  RefusedWords& lasting_;
  WordSet roundRefused_{1000};
  WordSet roundTaken_{1000};
  // Words that met an unchanged board in a game not seen to draw selected tiles: refused, or a
  // click of theirs lost. Left out until the board changes (a word taken, or a new round).
  WordSet boardRefused_{1000};
  WordSet everTaken_{20000};  // the game took these: it does not lack them
  // The boards each word was surely refused on (fewer than kRefusalBoards).
  std::unordered_map<std::string, std::vector<std::uint64_t>> refusedOn_;
  std::vector<Refusal> awaitingTake_;
  bool takeSeen_ = false;  // a word was taken since the last word without an answer
  std::int32_t lastTakeAt_ = 0;
  bool showsSelection_ = false;
  bool learning_ = true;
  std::string lastSelectedWord_;  // the last word whose entry showed all its tiles selected
  int selectionEvidence_ = 0;
  int selectionDoubts_ = 0;
  int noAnswerInARow_ = 0;
  std::int32_t quietUntil_ = 0;
};

}  // namespace zindle
