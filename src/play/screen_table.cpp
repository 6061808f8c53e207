#include "play/screen_table.h"

namespace zindle {
namespace {

bool Unknown(const Frame& picBack, Point gameOrigin, const ScreenProbe& probe) {
  return ProbeSees(picBack, gameOrigin, probe) == Seen::Unknown;
}

}  // namespace

ScreenSeen RecogniseScreen(const Frame& picBack, Point gameOrigin) {
  const Seen gate = ProbeSees(picBack, gameOrigin, kGateProbe);
  for (std::size_t i = 0; i < kScreenTable.size(); ++i) {
    const ScreenCheck& check = kScreenTable[i];
    Seen seen = Both(ProbeSees(picBack, gameOrigin, check.probes[0]),
                     ProbeSees(picBack, gameOrigin, check.probes[1]));
    if (i >= kFirstGatedCheck) seen = Both(gate, seen);
    if (seen == Seen::Match) return {static_cast<int>(i)};
    if (seen == Seen::Unknown) {
      for (const ScreenProbe& p : {kGateProbe, check.probes[0], check.probes[1]})
        if (Unknown(picBack, gameOrigin, p)) return {-1, true, ProbePoint(gameOrigin, p)};
    }
  }
  return {};
}

int MatchScreen(const Frame& picBack, Point gameOrigin) {
  return RecogniseScreen(picBack, gameOrigin).check;
}

std::optional<Point> UnseenMark(const Frame& picBack, Point gameOrigin) {
  for (const ScreenProbe& p : {kGateProbe, kHoneycombProbe, kFiveLetterProbe})
    if (Unknown(picBack, gameOrigin, p)) return ProbePoint(gameOrigin, p);
  for (const ScreenCheck& c : kScreenTable)
    for (const ScreenProbe& p : c.probes)
      if (Unknown(picBack, gameOrigin, p)) return ProbePoint(gameOrigin, p);
  return std::nullopt;
}

}  // namespace zindle
