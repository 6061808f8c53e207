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

void GameAnswers::NewRound() {
  roundRefused_.Clear();
  roundTaken_.Clear();
}

bool GameAnswers::Quiet(std::int32_t now) const {
  return noAnswerInARow_ >= kNoAnswerWords && TimeLeft(quietUntil_, now, kQuietMs) > 0;
}

std::vector<Lesson> GameAnswers::Note(const Answer& answer, std::int32_t slowestTakenMs,
                                      std::int32_t now) {
  std::vector<Lesson> lessons;
  switch (answer.verdict) {
    case Verdict::None:
      break;
    case Verdict::Taken:
      noAnswerInARow_ = 0;
      everTaken_.Add(answer.word);
      roundTaken_.Add(answer.word);
      // The game answers: the refusals seen since the last take were the game's own.
      for (const Refusal& r : awaitingTake_) lessons.push_back(Confirm(r, slowestTakenMs));
      awaitingTake_.clear();
      takeSeen_ = true;
      break;
    case Verdict::Refused: {
      noAnswerInARow_ = 0;
      roundRefused_.Add(answer.word);
      lessons.push_back({Lesson::Kind::LeftOutForTheRound, answer.word});
      const auto notCounted = [&](std::string why) {
        lessons.push_back({Lesson::Kind::NotCounted, answer.word, 0, std::move(why)});
      };
      if (answer.shown != ClicksShown::Yes && showsSelection_) {
        notCounted("the game did not show its tiles selected");
      } else if (!takeSeen_) {
        notCounted("no word was seen taken before it");
      } else {
        awaitingTake_.push_back({answer.word, answer.board, answer.afterMs});
      }
      break;
    }
    case Verdict::NoDecision:
      // No answer: what came before cannot be told from a game that stopped answering.
      for (const Refusal& r : awaitingTake_)
        lessons.push_back(
            {Lesson::Kind::NotCounted, r.word, 0, "a word without an answer came after it"});
      awaitingTake_.clear();
      takeSeen_ = false;
      if (noAnswerInARow_ < kNoAnswerWords * 1000) ++noAnswerInARow_;
      if (noAnswerInARow_ >= kNoAnswerWords) {
        const std::int32_t until = WrapAdd(now, kQuietMs);
        quietUntil_ = until;
      }
      break;
  }
  return lessons;
}

Lesson GameAnswers::Confirm(const Refusal& r, std::int32_t slowestTakenMs) {
  if (everTaken_.Contains(r.word))
    return {Lesson::Kind::NotCounted, r.word, 0, "the game took it before"};
  if (r.unchangedMs < 2 * std::int64_t{slowestTakenMs})
    return {Lesson::Kind::NotCounted, r.word, 0,
            "the board showed it unchanged for " + std::to_string(r.unchangedMs) +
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
