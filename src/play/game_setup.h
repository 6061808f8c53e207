// The GameSetup: the one-off preparation that Start runs while the library is not ready. It builds
// the board tables, the glyph templates and the word library, telling its progress; the message
// loop gets a pass now and then while the library is decoded.
#pragma once

#include "desktop/executor.h"
#include "play/play_state.h"
#include "settings/options.h"

namespace zindle {

Task<> GameSetup(Host& host, const OptionCodes& options, PlayState& play, bool& libraryReady);

}  // namespace zindle
