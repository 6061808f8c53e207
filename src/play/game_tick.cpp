#include "play/game_tick.h"

namespace zindle {

void GameTick(Host& host, const OptionCodes&, PlayState&) {
  if (host.Paused()) return;
}

}  // namespace zindle
