#include "play/screen_table.h"

#include <vector>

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

namespace {

std::int64_t AreaOf(const Rect& r) {
  return std::int64_t{r.Width()} * r.Height();
}

}  // namespace

std::vector<Rect> GroupProbeParts(std::int64_t partCostPixels, Rect covered) {
  std::vector<Rect> parts;
  const auto add = [&parts, covered](const ScreenProbe& p) {
    const Rect pixel{p.offset.x, p.offset.y, p.offset.x + 1, p.offset.y + 1};
    if (!covered.Empty() && covered.Contains(pixel)) return;
    for (const Rect& r : parts)
      if (r.Contains(pixel)) return;
    parts.push_back(pixel);
  };
  for (const ScreenProbe& p : {kGateProbe, kHoneycombProbe, kFiveLetterProbe}) add(p);
  for (const ScreenCheck& c : kScreenTable)
    for (const ScreenProbe& p : c.probes) add(p);
  // Joins the two rectangles whose union adds the fewest pixels, while that is cheaper than a
  // rectangle of its own.
  for (;;) {
    std::size_t bestA = 0, bestB = 0;
    std::int64_t bestAdded = partCostPixels;
    for (std::size_t a = 0; a < parts.size(); ++a)
      for (std::size_t b = a + 1; b < parts.size(); ++b) {
        const std::int64_t added =
            AreaOf(Enclosing(parts[a], parts[b])) - AreaOf(parts[a]) - AreaOf(parts[b]);
        if (added < bestAdded) {
          bestAdded = added;
          bestA = a;
          bestB = b;
        }
      }
    if (bestA == bestB) break;
    parts[bestA] = Enclosing(parts[bestA], parts[bestB]);
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  return parts;
}

std::span<const Rect> ScreenProbeParts() {
  static const std::vector<Rect> parts = GroupProbeParts(kPartCostPixels);
  return parts;
}

std::span<const Rect> ScreenProbePartsBesideBoard() {
  static const std::vector<Rect> parts = GroupProbeParts(kPartCostPixels, kBoardArea);
  return parts;
}

}  // namespace zindle
