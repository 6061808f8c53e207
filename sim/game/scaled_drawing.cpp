/*
 * Scales by walking the target's pixels and working out which design pixels each one shows. The
 * scaled rectangle is first clipped to the target; then the horizontal sampling positions are
 * computed once and reused for every row, which leaves one vertical position to find per row. The
 * sharp path copies a single design pixel, the smoothed path mixes four through Blend.
 */
#include "sim/game/scaled_drawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/scale.h"

namespace zindle::sim {
namespace {

// One axis of a smoothed drawing: the two design pixels a screen pixel blends and the share of
// the second.
struct Tap {
  int first = 0;
  int second = 0;
  double weight = 0;
};

Tap TapAt(int screen, double scale, int designLength) {
  // The clamp keeps both taps inside the picture. In a design 848 wide, `at` is at most 847; there
  // first and second are both 847 and the weight is 0.
  const double at = std::clamp(DesignCoordinateAt(screen, scale), 0.0, designLength - 1.0);
  const int first = static_cast<int>(std::floor(at));
  return {first, std::min(first + 1, designLength - 1), at - first};
}

int Channel(Colour c, int shift) {
  return static_cast<int>((c >> shift) & 255u);
}

Colour Blend(Colour a, Colour b, Colour c, Colour d, double wx, double wy) {
  Colour out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // Mixes along x within each row, then along y between the rows: channels 100 and 200 with wx
    // 0.25 give 125.
    const double top = Channel(a, shift) * (1 - wx) + Channel(b, shift) * wx;
    const double bottom = Channel(c, shift) * (1 - wx) + Channel(d, shift) * wx;
    const long value = std::lround(top * (1 - wy) + bottom * wy);
    out |= static_cast<Colour>(std::clamp(value, 0L, 255L)) << shift;
  }
  return out;
}

}  // namespace

void DrawScaled(const Frame& design, double scale, Drawing drawing, Point at, Frame& into) {
  const int width = design.Width(), height = design.Height();
  // Tested ahead of everything else: an empty design would give the clamps below an upper bound of
  // -1.
  if (!IsUsableScale(scale) || width <= 0 || height <= 0) return;
  const Size size = ScaledSize({width, height}, scale);
  // The offsets from `at` of the scaled picture's pixels that lie in `into`.
  const int left = std::max(0, -at.x), right = std::min(size.width, into.Width() - at.x);
  // With at.y = -10, a scaled height of 700 and a target 600 high, offsets 10 to 609 remain and
  // land on target rows 0 to 599.
  const int top = std::max(0, -at.y), bottom = std::min(size.height, into.Height() - at.y);
  if (left >= right || top >= bottom) return;
  if (drawing == Drawing::Sharp) {
    std::vector<int> columns(static_cast<std::size_t>(right - left));
    for (int u = left; u < right; ++u)
      columns[u - left] = std::clamp(DesignOffsetAt(u, scale), 0, width - 1);
    for (int v = top; v < bottom; ++v) {
      const Colour* from = design.Row(std::clamp(DesignOffsetAt(v, scale), 0, height - 1));
      Colour* to = into.Row(at.y + v) + at.x;
      for (int u = left; u < right; ++u) to[u] = from[columns[u - left]];
    }
    return;
  }
  std::vector<Tap> columns(static_cast<std::size_t>(right - left));
  for (int u = left; u < right; ++u) columns[u - left] = TapAt(u, scale, width);
  for (int v = top; v < bottom; ++v) {
    const Tap row = TapAt(v, scale, height);
    const Colour* upper = design.Row(row.first);
    const Colour* lower = design.Row(row.second);
    Colour* to = into.Row(at.y + v) + at.x;
    for (int u = left; u < right; ++u) {
      const Tap& c = columns[u - left];
      to[u] = Blend(upper[c.first], upper[c.second], lower[c.first], lower[c.second], c.weight,
                    row.weight);
    }
  }
}

}  // namespace zindle::sim
