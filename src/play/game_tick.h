// The game tick: one pass of play on a fresh look at the game. See: the copy of the game's area
// turned into a plain value. Decide: what to do with it. Act: answer a screen, or on the board
// see the game's answer, think one wave and maybe enter a word, through the executor. Report: all
// of it told as values. Returns the hitch that ended the tick, if one did.
#pragma once

#include <optional>

#include "common/task.h"
#include "desktop/executor.h"
#include "host/hitch.h"
#include "play/play_state.h"
#include "settings/options.h"

namespace zindle {

Task<std::optional<Hitch>> GameTick(Host& host, const OptionCodes& options, PlayState& play);

}  // namespace zindle
