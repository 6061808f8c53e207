#include "play/screen_table.h"

#include <vector>

#include "desktop/sight.h"
#include "play/honeycomb.h"

namespace zindle {
namespace {

bool Unknown(const Frame& picBack, const GameView& game, const ScreenProbe& probe) {
  return ProbeSees(picBack, game, probe) == Seen::Unknown;
}

}  // namespace

ScreenSeen RecogniseScreen(const Frame& picBack, const GameView& game) {
  const Seen gate = ProbeSees(picBack, game, kGateProbe);
  for (std::size_t i = 0; i < kScreenTable.size(); ++i) {
    const ScreenCheck& check = kScreenTable[i];
    Seen seen =
        Both(ProbeSees(picBack, game, check.probes[0]), ProbeSees(picBack, game, check.probes[1]));
    if (i >= kFirstGatedCheck) seen = Both(gate, seen);
    if (seen == Seen::Match) return {static_cast<int>(i)};
    if (seen == Seen::Unknown) {
      for (const ScreenProbe& p : {kGateProbe, check.probes[0], check.probes[1]})
        if (Unknown(picBack, game, p)) return {-1, true, ProbePoint(game, p)};
    }
  }
  return {};
}

int MatchScreen(const Frame& picBack, const GameView& game) {
  return RecogniseScreen(picBack, game).check;
}

std::optional<Point> UnseenMark(const Frame& picBack, const GameView& game) {
  for (const ScreenProbe& p : {kGateProbe, kHoneycombProbe, kFiveLetterProbe})
    if (Unknown(picBack, game, p)) return ProbePoint(game, p);
  for (const ScreenCheck& c : kScreenTable)
    for (const ScreenProbe& p : c.probes)
      if (Unknown(picBack, game, p)) return ProbePoint(game, p);
  return std::nullopt;
}

std::vector<Rect> ProbePixels() {
  std::vector<Rect> pixels;
  const auto add = [&pixels](const ScreenProbe& p) {
    pixels.push_back({p.offset.x, p.offset.y, p.offset.x + 1, p.offset.y + 1});
  };
  for (const ScreenProbe& p : {kGateProbe, kHoneycombProbe, kFiveLetterProbe}) add(p);
  for (const ScreenCheck& c : kScreenTable)
    for (const ScreenProbe& p : c.probes) add(p);
  return pixels;
}

std::vector<Rect> GroupProbeParts(std::int64_t partCostPixels) {
  return GroupRects(ProbePixels(), partCostPixels);
}

std::span<const Rect> ScreenProbeParts() {
  static const std::vector<Rect> parts = GroupProbeParts(kPartCostPixels);
  return parts;
}

}  // namespace zindle
