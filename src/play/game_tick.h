// The game tick: one pass of play on a fresh screen copy. It answers the game's screens and
// pop-ups, and on the honeycomb reads the board, thinks and enters words.
#pragma once

#include "host/host.h"
#include "play/play_state.h"
#include "settings/options.h"

namespace zindle {

void GameTick(Host& host, const OptionCodes& options, PlayState& play);

}  // namespace zindle
