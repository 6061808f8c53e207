#include "play/answers.h"

#include <algorithm>

#include "common/numeric.h"

namespace zindle {
namespace {

// Far more words than a session refuses on one board; beyond it the oldest counts go.
constexpr std::size_t kMostWordsCounted = 10000;

}  // namespace

told::Lesson TellLesson(const Lesson& lesson, const RefusedWords& lasting) {
  return {lesson.kind, lesson.word, lesson.boards, lesson.why, lasting.Size(), lasting.Saved()};
}

void WordSet::Add(std::string_view word) {
  if (Contains(word)) return;
  order_.emplace_back(word);
  set_.emplace(word);
  while (order_.size() > limit_) {
    set_.erase(order_.front());
    order_.pop_front();
  }
}

void WordSet::Remove(std::string_view word) {
  const auto at = set_.find(word);
  if (at == set_.end()) return;
  set_.erase(at);
  std::erase(order_, word);
}

std::vector<Lesson> GameAnswers::NewRound() {
  roundRefused_.Clear();
  roundTaken_.Clear();
  boardRefused_.Clear();
  std::vector<Lesson> lessons;
  for (const Refusal& r : awaitingTake_)
    lessons.push_back({Lesson::Kind::NotCounted, r.word, 0,
                       "the round ended before a word was taken on its board"});
  awaitingTake_.clear();
  return lessons;
}

bool GameAnswers::Quiet(std::int32_t now) const {
  return noAnswerInARow_ >= kNoAnswerWords && TimeLeft(quietUntil_, now, kQuietMs) > 0;
}

void GameAnswers::Unanswered(std::int32_t now) {
  if (noAnswerInARow_ < kNoAnswerWords * 1000) ++noAnswerInARow_;
  if (noAnswerInARow_ >= kNoAnswerWords) quietUntil_ = WrapAdd(now, kQuietMs);
}

bool GameAnswers::Forget(std::string_view word) {
  return std::erase_if(awaitingTake_, [word](const Refusal& r) { return r.word == word; }) > 0;
}

std::vector<Lesson> GameAnswers::TakenLate(std::string_view word) {
  Forget(word);
  roundRefused_.Remove(word);
  boardRefused_.Clear();
  roundTaken_.Add(word);
  everTaken_.Add(word);
  noAnswerInARow_ = 0;
  return {
      {Lesson::Kind::NotCounted, std::string(word), 0, "the game took it after all, only late"}};
}

std::vector<Lesson> GameAnswers::ChangedWithATake(std::string_view word) {
  if (!Forget(word)) return {};
  return {{Lesson::Kind::NotCounted, std::string(word), 0,
           "its tiles changed as another word was taken"}};
}

bool GameAnswers::SawWordSelected(std::string_view word) {
  selectionDoubts_ = 0;
  if (showsSelection_ || word == lastSelectedWord_) return false;
  lastSelectedWord_ = word;
  if (++selectionEvidence_ < kSelectionEvidence) return false;
  showsSelection_ = true;
  return true;
}

bool GameAnswers::SawNoneSelected() {
  if (!showsSelection_ || ++selectionDoubts_ < kSelectionDoubts) return false;
  showsSelection_ = false;
  selectionEvidence_ = 0;
  selectionDoubts_ = 0;
  lastSelectedWord_.clear();
  return true;
}

std::vector<Lesson> GameAnswers::Note(const Answer& answer, std::int32_t slowestTakenMs,
                                      std::int32_t now) {
  std::vector<Lesson> lessons;
  const std::int32_t clickedAt = WrapAdd(now, -answer.afterMs);
  switch (answer.verdict) {
    case Verdict::None:
      break;
    case Verdict::Taken:
      noAnswerInARow_ = 0;
      boardRefused_.Clear();
      everTaken_.Add(answer.word);
      roundTaken_.Add(answer.word);
      // The game answers: a refusal seen shortly before, on the board this word was entered on,
      // was the game's own; one on another board or longer ago tells nothing.
      for (const Refusal& r : awaitingTake_) {
        const std::int32_t since = TickDiff(now, r.decidedAt);
        if (r.board == answer.board && since >= 0 && since <= kRefusalAroundMs)
          lessons.push_back(Confirm(r, slowestTakenMs));
        else
          lessons.push_back({Lesson::Kind::NotCounted, r.word, 0,
                             "no word was taken on its board soon after it"});
      }
      awaitingTake_.clear();
      takeSeen_ = true;
      lastTakeAt_ = now;
      break;
    case Verdict::Refused: {
      const auto notCounted = [&](std::string why) {
        lessons.push_back({Lesson::Kind::NotCounted, answer.word, 0, std::move(why)});
      };
      if (answer.shown == ClicksShown::No) {
        // The game drew some of its tiles selected but not all: it answers, but some click never
        // reached it, and what it refused was not this word. It may be entered again.
        noAnswerInARow_ = 0;
        notCounted("the game did not show its tiles selected");
        break;
      }
      if (answer.shown != ClicksShown::Yes) {
        // No sign that the game got the clicks: a refusal cannot be told from clicks it never
        // got, nor from a game that does not answer at all. The word is tried again once the
        // board has changed.
        boardRefused_.Add(answer.word);
        Unanswered(now);
        notCounted("the game is not seen to show the tiles a word selects");
        break;
      }
      roundRefused_.Add(answer.word);
      lessons.push_back({Lesson::Kind::LeftOutForTheRound, answer.word});
      noAnswerInARow_ = 0;
      if (!learning_) break;
      const std::int32_t sinceTake = TickDiff(clickedAt, lastTakeAt_);
      if (!takeSeen_ || sinceTake < 0 || sinceTake > kRefusalAroundMs)
        notCounted("no word was seen taken shortly before it");
      else
        awaitingTake_.push_back({answer.word, answer.board, clickedAt, now});
      break;
    }
    case Verdict::NoDecision:
      // No answer: what came before cannot be told from a game that stopped answering.
      for (const Refusal& r : awaitingTake_)
        lessons.push_back(
            {Lesson::Kind::NotCounted, r.word, 0, "a word without an answer came after it"});
      awaitingTake_.clear();
      takeSeen_ = false;
      Unanswered(now);
      break;
  }
  return lessons;
}

Lesson GameAnswers::Confirm(const Refusal& r, std::int32_t slowestTakenMs) {
  if (everTaken_.Contains(r.word))
    return {Lesson::Kind::NotCounted, r.word, 0, "the game took it before"};
  // Its tiles showed unchanged from its final click until it was taken as refused.
  const std::int32_t unchangedMs = std::max(TickDiff(r.decidedAt, r.clickedAt), 0);
  if (unchangedMs < 2 * std::int64_t{slowestTakenMs})
    return {Lesson::Kind::NotCounted, r.word, 0,
            "the board showed it unchanged for " + std::to_string(unchangedMs) +
                " ms, less than twice the " + std::to_string(slowestTakenMs) +
                " ms the game took to take a word"};
  if (lasting_.Contains(r.word)) return {Lesson::Kind::Learned, r.word, kRefusalBoards};
  if (refusedOn_.size() >= kMostWordsCounted) refusedOn_.clear();
  std::vector<std::uint64_t>& boards = refusedOn_[r.word];
  if (std::find(boards.begin(), boards.end(), r.board) == boards.end()) boards.push_back(r.board);
  const int count = static_cast<int>(boards.size());
  if (count < kRefusalBoards) return {Lesson::Kind::Counted, r.word, count};
  refusedOn_.erase(r.word);
  lasting_.Add(r.word);
  return {Lesson::Kind::Learned, r.word, count};
}

}  // namespace zindle
