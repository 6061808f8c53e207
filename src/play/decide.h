// The Decide step of a tick: what to do with what was seen, from the play state, the options and
// the time alone, with no desktop and no window: answer a screen, wait, think, enter the target
// word or a word along its path, finish a selection a stopped entry left, or nothing, and why.
// The rules are tables of cases in the tests.
#pragma once

#include <cstdint>
#include <optional>

#include "host/hitch.h"
#include "play/play_state.h"
#include "play/see.h"
#include "play/tick_options.h"

namespace zindle {

// On a look: answer the screen recognised; end the tick on a hitch (nothing seen, or a mark that
// cannot be seen); wait where no board shows or too few of its cells were read (ending the tick
// on the hitch that hid a cell, if one did: a board hidden under another window is named as
// covered, not as missing); or play on the board.
struct OnSight {
  enum class Kind { AnswerScreen, Blocked, NoHoneycomb, TooFewLetters, Board };
  Kind kind = Kind::Board;
  int screen = -1;
  std::optional<Hitch> hitch = {};
  // The screen shown is a lobby screen: the round is over.
  bool roundEnded = false;
  // A complete look that shows neither a screen nor a board that reads: it continues a run of
  // looks that recognise nothing (a cell that could not be seen tells nothing either way).
  bool recognisesNothing = false;
};
OnSight DecideOnSight(const Sight& sight);
// A look made before a click on the board, by what DecideOnSight makes of it: the hitch that
// stops the click, or none while the board shows (a screen, a pop-up or a honeycomb gone: the
// game changed before the click).
std::optional<Hitch> HitchBeforeABoardClick(const Sight& sight);

// On the board, before thinking: a game that has not answered several words in a row is not fed
// more for a while (while no answer is awaited).
bool HoldOff(const PlayState& play, std::int32_t now);

// After the target word was looked for: enter it, finish a selection left in this game first, or
// think on (also when it was found but an answer is awaited, or the game refused it along the
// same star cells, still showing their stars: it is then let go).
enum class OnTarget { Enter, FinishSelection, LetGo, NotFound };
OnTarget DecideOnTarget(const PlayState& play, bool awaiting, bool selectionLeft);

// Whether the target word was found along cells whose stars the game refused before, still
// showing those stars.
bool RefusedTargetAgain(const PlayState& play);

// After a thinking wave: enter BestWord, finish a selection left in this game first, or nothing
// yet (no word entered while the game's answer to the last one is awaited: its clicks would
// change the very cells that tell the answer).
enum class OnWave { Enter, FinishSelection, Nothing };
OnWave DecideOnWave(const TickOptions& tick, const Thinking& thinking, std::int32_t now,
                    bool awaiting, bool selectionLeft);

// The entry decision made after each thinking wave: BestWord is good enough now.
bool ShouldEnterWord(const TickOptions& tick, const Thinking& thinking, std::int32_t now);

}  // namespace zindle
