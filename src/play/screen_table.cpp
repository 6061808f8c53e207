#include "play/screen_table.h"

namespace zindle {

int MatchScreen(const Frame& picBack, Point gameOrigin) {
  for (std::size_t i = 0; i < kScreenTable.size(); ++i) {
    if (i == kFirstGatedCheck && !ProbeMatches(picBack, gameOrigin, kGateProbe)) return -1;
    const ScreenCheck& check = kScreenTable[i];
    if (ProbeMatches(picBack, gameOrigin, check.probes[0]) &&
        ProbeMatches(picBack, gameOrigin, check.probes[1]))
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace zindle
