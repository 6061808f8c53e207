#include "play/decide.h"

#include <algorithm>

#include "play/screen_table.h"

namespace zindle {

OnSight DecideOnSight(const Sight& sight) {
  using Kind = OnSight::Kind;
  if (sight.failed) return {Kind::Blocked, -1, sight.failed};
  if (sight.screen >= 0) {
    const bool lobby =
        kScreenTable[static_cast<std::size_t>(sight.screen)].reset == ThinkReset::Reset;
    return {Kind::AnswerScreen, sight.screen, std::nullopt, lobby};
  }
  // A screen, pop-up or board whose marks cannot be seen cannot be told apart.
  if (sight.unseenMark) return {Kind::Blocked, -1, sight.unseenMark};
  if (!sight.honeycomb) return {Kind::NoHoneycomb, -1, std::nullopt, false, true};
  if (sight.recognised < 2)
    return {Kind::TooFewLetters, -1, sight.unseenCell, false, !sight.unseenCell};
  return {Kind::Board};
}

std::optional<Hitch> HitchBeforeABoardClick(const Sight& sight) {
  const OnSight decision = DecideOnSight(sight);
  switch (decision.kind) {
    case OnSight::Kind::Blocked:
      return decision.hitch;
    case OnSight::Kind::AnswerScreen:
    case OnSight::Kind::NoHoneycomb:
      return Hitch::BoardChanged;
    case OnSight::Kind::TooFewLetters:
    case OnSight::Kind::Board:
      break;
  }
  return std::nullopt;
}

bool HoldOff(const PlayState& play, std::int32_t now) {
  return !play.verdict.Pending() && play.answers.Quiet(now);
}

bool RefusedTargetAgain(const PlayState& play) {
  const auto& path = play.thinking.bestPath;
  const auto& refused = play.refusedTarget;
  if (refused[0] == 0 || refused[0] != path[0]) return false;
  for (int i = 1; i <= refused[0]; ++i) {
    if (std::find(path.begin() + 1, path.begin() + 1 + path[0], refused[i]) ==
            path.begin() + 1 + path[0] ||
        play.letters[static_cast<std::size_t>(refused[i])] != "*")
      return false;
  }
  return true;
}

OnTarget DecideOnTarget(const PlayState& play, bool awaiting, bool selectionLeft) {
  if (play.thinking.bestWord != kTargetWord) return OnTarget::NotFound;
  if (awaiting || RefusedTargetAgain(play)) return OnTarget::LetGo;
  return selectionLeft ? OnTarget::FinishSelection : OnTarget::Enter;
}

bool ShouldEnterWord(const TickOptions& tick, const Thinking& thinking, std::int32_t now) {
  const std::size_t length = thinking.bestWord.size();
  if (length < 2) return false;
  // A wrapping difference: a deadline set just before the tick count crosses 2^31 still passes,
  // and so does one that a jump of the tick count left far behind.
  const bool beforeDeadline = ThinkTimeLeft(thinking, now, tick.thinkTimeMs) > 0;
  if (length < static_cast<std::size_t>(std::max<int>(tick.minWordLength, 0)) && beforeDeadline)
    return false;
  if (tick.fiveLetterMode && length < 5) return false;
  return true;
}

OnWave DecideOnWave(const TickOptions& tick, const Thinking& thinking, std::int32_t now,
                    bool awaiting, bool selectionLeft) {
  if (awaiting || !ShouldEnterWord(tick, thinking, now)) return OnWave::Nothing;
  return selectionLeft ? OnWave::FinishSelection : OnWave::Enter;
}

}  // namespace zindle
