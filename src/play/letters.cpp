#include "play/letters.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>

#include "common/portable.h"
#include "common/scale.h"

namespace zindle {

namespace {

constexpr int kLetterI = 9;

using RowBits = std::array<std::uint64_t, kGlyphRows>;  // column i of a row as bit i
static_assert(kGlyphColumns == kEqualColourWidth, "a row of a letter area is compared at once");

// Lays 20 rows of 18 bits end to end into the 360-bit set. The loop unrolls to fixed shifts.
GlyphBits PackRows(const RowBits& rows) {
  GlyphBits bits{};
  ZINDLE_UNROLL(20)
  for (int n = 0; n < kGlyphRows; ++n) {
    const int point = kGlyphColumns * n;
    const int word = point / 64;
    const int shift = point % 64;
    bits[word] |= rows[n] << shift;
    if (shift + kGlyphColumns > 64) bits[word + 1] |= rows[n] >> (64 - shift);
  }
  return bits;
}

// A letter area's top left corner as an offset from the frame's origin, computed in 64 bits: a game
// origin far out must fall outside the frame, not wrap into it.
struct Area {
  std::int64_t left;
  std::int64_t top;
};

Area LetterArea(const Frame& frame, Point gameOrigin, Point centre) {
  return {std::int64_t{gameOrigin.x} + centre.x - frame.Origin().x,
          std::int64_t{gameOrigin.y} + centre.y - frame.Origin().y};
}

bool WhollyInside(const Frame& frame, Area a) {
  return a.left >= 0 && a.top >= 0 && a.left + kGlyphColumns <= frame.Width() &&
         a.top + kGlyphRows <= frame.Height();
}

// A letter area's sample, or nothing when a point of it cannot be seen: another window covers it,
// it lies on no display or outside the copy. What shows of a letter in part may read as another.
std::optional<GlyphBits> SampleBits(const Frame& frame, Area a) {
  if (!WhollyInside(frame, a)) return std::nullopt;
  RowBits rows{};
  for (int n = 0; n < kGlyphRows; ++n) {
    const Colour* row = frame.Row(static_cast<int>(a.top) + n) + a.left;
    if (EqualColourBits(row, kClrInvalid) != 0) return std::nullopt;
    rows[n] = EqualColourBits(row, kLetterInk);
  }
  return PackRows(rows);
}

struct Match {
  int best = 0;  // 0: none
  int score = 0;
};

// The points at which a sample and a template differ.
ZINDLE_ALWAYS_INLINE int Differ(const GlyphBits& sample, const GlyphBits& t) {
  int differ = 0;
  for (std::size_t w = 0; w < sample.size(); ++w) differ += std::popcount(sample[w] ^ t[w]);
  return differ;
}

ZINDLE_ALWAYS_INLINE int InkOf(const GlyphBits& sample) {
  int ink = 0;
  for (std::uint64_t w : sample) ink += std::popcount(w);
  return ink;
}

// The lowest-numbered template with the highest score: a later template must score strictly
// more. A sample equal to a template is that template (360 points; no two templates are equal).
// Otherwise a template is skipped when the difference of ink counts alone already makes it
// differ at least as much as the best so far, since it could then at most tie and lose the tie.
ZINDLE_ALWAYS_INLINE Match BestTemplate(const GlyphBits& sample, const GlyphTemplates& glyphs) {
  for (int k = 1; k <= kGlyphCount; ++k)
    if (sample == glyphs.bits[k]) return {k, kGlyphPoints};
  const int ink = InkOf(sample);
  Match m;
  int bestDiffer = kGlyphPoints;  // a score of 0 never wins
  for (int k = 1; k <= kGlyphCount; ++k) {
    if (std::abs(ink - glyphs.ink[k]) >= bestDiffer) continue;
    const int differ = Differ(sample, glyphs.bits[k]);
    if (differ < bestDiffer) {
      bestDiffer = differ;
      m = {k, kGlyphPoints - differ};
    }
  }
  return m;
}

using Samples = std::array<GlyphBits, kCellCount + 1>;
using Matches = std::array<Match, kCellCount + 1>;

void MatchAll(const Samples& samples, const GlyphTemplates& glyphs, Matches& matches) {
  for (int cell = 1; cell <= kCellCount; ++cell)
    matches[cell] = BestTemplate(samples[cell], glyphs);
}

// The same matching compiled for processors with a popcount instruction, chosen at run time;
// without it every count is a library call.
ZINDLE_TARGET_POPCNT void MatchAllWithPopcnt(const Samples& samples, const GlyphTemplates& glyphs,
                                             Matches& matches) {
  for (int cell = 1; cell <= kCellCount; ++cell)
    matches[cell] = BestTemplate(samples[cell], glyphs);
}

void MatchCells(const Samples& samples, const GlyphTemplates& glyphs, Matches& matches) {
  static const bool popcnt = ProcessorHasPopcnt();
  if (popcnt) return MatchAllWithPopcnt(samples, glyphs, matches);
  MatchAll(samples, glyphs, matches);
}

// The best template, its score and the best score of every other template: every template is
// scored, since the runner-up may lie anywhere. Of equal scores the lowest-numbered template is
// the best, as in BestTemplate, and the other then scores as high: a tie reads as no margin.
struct TopTwo {
  Match best;
  int runnerUp = 0;
};

ZINDLE_ALWAYS_INLINE TopTwo BestTwoTemplates(const GlyphBits& sample,
                                             const GlyphTemplates& glyphs) {
  TopTwo top;
  for (int k = 1; k <= kGlyphCount; ++k) {
    const int score = kGlyphPoints - Differ(sample, glyphs.bits[k]);
    if (score > top.best.score) {
      top.runnerUp = top.best.score;
      top.best = {k, score};
    } else if (score > top.runnerUp) {
      top.runnerUp = score;
    }
  }
  return top;
}

using TopTwos = std::array<TopTwo, kCellCount + 1>;

void MatchTopTwoAll(const Samples& samples, const GlyphTemplates& glyphs, TopTwos& tops) {
  for (int cell = 1; cell <= kCellCount; ++cell)
    tops[cell] = BestTwoTemplates(samples[cell], glyphs);
}

ZINDLE_TARGET_POPCNT void MatchTopTwoAllWithPopcnt(const Samples& samples,
                                                   const GlyphTemplates& glyphs, TopTwos& tops) {
  for (int cell = 1; cell <= kCellCount; ++cell)
    tops[cell] = BestTwoTemplates(samples[cell], glyphs);
}

void MatchTopTwos(const Samples& samples, const GlyphTemplates& glyphs, TopTwos& tops) {
  static const bool popcnt = ProcessorHasPopcnt();
  if (popcnt) return MatchTopTwoAllWithPopcnt(samples, glyphs, tops);
  MatchTopTwoAll(samples, glyphs, tops);
}

int Distance2(Colour a, Colour b) {
  const int r = RedOf(a) - RedOf(b), g = GreenOf(a) - GreenOf(b), b2 = BlueOf(a) - BlueOf(b);
  return r * r + g * g + b2 * b2;
}

using AreaColours = std::array<Colour, kGlyphPoints>;

// The tile's colour behind a letter: the colour of its area that lies farthest from the ink. A
// browser that smooths the drawing blends ink and tile along the letter's edges, and every blend
// lies between the two; the commonest colour is no guide, since a dense letter such as "R" may
// show one shade of its edges more often than the bare tile. Of equally far colours the lowest
// value; the ink itself when the area holds nothing else.
Colour TileColourOf(const AreaColours& colours) {
  Colour tile = kLetterInk;
  int farthest = 0;
  for (Colour c : colours) {
    if (c == tile) continue;
    const int d = Distance2(c, kLetterInk);
    if (d > farthest || (d == farthest && d > 0 && c < tile)) {
      tile = c;
      farthest = d;
    }
  }
  return tile;
}

// The colours of a letter area drawn at `scale`, each design point read where the mapping puts
// it; false when a point cannot be seen (another window covers it, or it lies outside the copy).
bool AreaColoursAtScale(const Frame& frame, Point gameOrigin, Point area, double scale,
                        AreaColours& colours) {
  std::array<std::int64_t, kGlyphColumns> xs{};
  for (int i = 0; i < kGlyphColumns; ++i)
    xs[i] = std::int64_t{gameOrigin.x} + ScaledOffset(area.x + i, scale) - frame.Origin().x;
  std::array<std::int64_t, kGlyphRows> ys{};
  for (int n = 0; n < kGlyphRows; ++n)
    ys[n] = std::int64_t{gameOrigin.y} + ScaledOffset(area.y + n, scale) - frame.Origin().y;
  // The offsets grow with the points, so the first and the last bound them all.
  if (xs.front() < 0 || ys.front() < 0 || xs.back() >= frame.Width() || ys.back() >= frame.Height())
    return false;
  for (int n = 0; n < kGlyphRows; ++n) {
    const Colour* row = frame.Row(static_cast<int>(ys[n]));
    for (int i = 0; i < kGlyphColumns; ++i) {
      const Colour c = row[xs[i]];
      if (c == kClrInvalid) return false;
      colours[kGlyphColumns * n + i] = c;
    }
  }
  return true;
}

// A letter area drawn at `scale` as a sample: each point classed by the nearer of the ink and the
// tile's colour; a point exactly the ink is ink. Nothing when a point cannot be seen (what shows
// of a letter in part may read as another), or when no point is exactly the ink: a browser keeps
// the inside of a letter's strokes in the ink, so an area without it shows no letter of the game
// (a shade or another picture lies over it).
std::optional<GlyphBits> SampleAtScale(const Frame& frame, Point gameOrigin, Point area,
                                       double scale) {
  AreaColours colours;
  if (!AreaColoursAtScale(frame, gameOrigin, area, scale, colours)) return std::nullopt;
  if (std::find(colours.begin(), colours.end(), kLetterInk) == colours.end()) return std::nullopt;
  const Colour tile = TileColourOf(colours);
  RowBits rows{};
  // Neighbouring points mostly share a colour: each new colour is classed once.
  Colour last = kLetterInk;
  bool lastIsInk = true;
  for (int n = 0; n < kGlyphRows; ++n) {
    for (int i = 0; i < kGlyphColumns; ++i) {
      const Colour c = colours[kGlyphColumns * n + i];
      if (c != last) {
        last = c;
        lastIsInk = c == kLetterInk || Distance2(c, kLetterInk) < Distance2(c, tile);
      }
      rows[n] |= std::uint64_t{lastIsInk} << i;
    }
  }
  return PackRows(rows);
}

// The samples of the 56 letter areas drawn at `scale` and how each came to the templates; a cell
// without a sample keeps best 0.
void MatchAtScale(const Frame& picBack, Point gameOrigin, double scale, const BoardTables& board,
                  const GlyphTemplates& glyphs, Samples& samples, TopTwos& tops) {
  std::array<bool, kCellCount + 1> sampled{};
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const std::optional<GlyphBits> sample =
        SampleAtScale(picBack, gameOrigin, board.centres[cell], scale);
    sampled[cell] = sample.has_value();
    samples[cell] = sample.value_or(GlyphBits{});
  }
  MatchTopTwos(samples, glyphs, tops);
  for (int cell = 1; cell <= kCellCount; ++cell)
    if (!sampled[cell]) tops[cell] = {};
}

bool InkAtJPoint(const GlyphBits& sample) {
  return (sample[kJPoint / 64] >> (kJPoint % 64)) & 1;
}

// Before the GameSetup has filled the templates every set is empty and would match a blank
// letter area perfectly: nothing can be read yet.
std::int16_t NothingRead(BoardLetters& letters) {
  for (std::string& text : letters) text.clear();
  return 0;
}

}  // namespace

void GlyphTemplates::Fill() {
  for (int k = 1; k <= kGlyphCount; ++k) {
    const auto& picture = kGlyphPictures[k - 1];
    std::string& t = texts[k];
    t.clear();
    t.reserve(kGlyphPoints);
    RowBits rows{};
    for (int n = 0; n < kGlyphRows; ++n) {
      // The pictures keep column 0 in the highest of a row's 18 bits; the sets keep it lowest.
      for (int i = 0; i < kGlyphColumns; ++i) {
        const bool isInk = (picture.rows[n] >> (kGlyphColumns - 1 - i)) & 1u;
        rows[n] |= std::uint64_t{isInk} << i;
        t += isInk ? 'x' : '.';
      }
    }
    bits[k] = PackRows(rows);
    ink[k] = 0;
    for (std::uint64_t w : bits[k]) ink[k] += std::popcount(w);
  }
  filled = true;
}

std::int16_t ReadBoard(const Frame& picBack, const GameView& game, const BoardTables& board,
                       const GlyphTemplates& glyphs, int startWithCode, BoardLetters& letters) {
  if (!game.AtDesignScale())
    return ReadBoardAtScale(picBack, game.origin, game.scale, board, glyphs, startWithCode,
                            letters);
  const Point gameOrigin = game.origin;
  if (!glyphs.filled) return NothingRead(letters);
  Samples samples;
  std::array<bool, kCellCount + 1> seen{};
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const std::optional<GlyphBits> sample =
        SampleBits(picBack, LetterArea(picBack, gameOrigin, board.centres[cell]));
    seen[cell] = sample.has_value();
    samples[cell] = sample.value_or(GlyphBits{});
  }
  Matches matches;
  MatchCells(samples, glyphs, matches);
  std::int16_t recognised = 0;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    if (!seen[cell]) {
      letters[cell].clear();
      continue;
    }
    if (SetCellText(matches[cell].best, matches[cell].score, InkAtJPoint(samples[cell]),
                    startWithCode, letters[cell]))
      ++recognised;
  }
  return recognised;
}

CellMatches MatchCellsAtScale(const Frame& picBack, Point gameOrigin, double scale,
                              const BoardTables& board, const GlyphTemplates& glyphs) {
  CellMatches matches{};
  if (!glyphs.filled || !IsUsableScale(scale)) return matches;
  Samples samples;
  TopTwos tops;
  MatchAtScale(picBack, gameOrigin, scale, board, glyphs, samples, tops);
  for (int cell = 1; cell <= kCellCount; ++cell)
    matches[cell] = {tops[cell].best.best, tops[cell].best.score, tops[cell].runnerUp};
  return matches;
}

std::int16_t ReadBoardAtScale(const Frame& picBack, Point gameOrigin, double scale,
                              const BoardTables& board, const GlyphTemplates& glyphs,
                              int startWithCode, BoardLetters& letters) {
  if (scale == kDesignScale)
    return ReadBoard(picBack, gameOrigin, board, glyphs, startWithCode, letters);
  if (!glyphs.filled || !IsUsableScale(scale)) return NothingRead(letters);
  Samples samples;
  TopTwos tops;
  MatchAtScale(picBack, gameOrigin, scale, board, glyphs, samples, tops);
  std::int16_t recognised = 0;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const TopTwo& top = tops[cell];
    if (top.best.best == 0 || top.best.score - top.runnerUp < kScaledReadMargin) {
      letters[cell].clear();
      continue;
    }
    if (SetCellText(top.best.best, top.best.score, InkAtJPoint(samples[cell]), startWithCode,
                    letters[cell]))
      ++recognised;
  }
  return recognised;
}

bool SetCellText(int best, int bestScore, bool inkAtJPoint, int startWithCode, std::string& text) {
  text.clear();
  if (bestScore <= kRecogniseAbove) return false;
  text = best == kStarTemplate ? '*' : static_cast<char>('A' + best - 1);
  if (best == kLetterI && inkAtJPoint) text = "J";
  if (startWithCode > 0 && text == "*") text = static_cast<char>('A' + startWithCode - 1);
  if (text == "Q") text = "QU";
  return true;
}

CellGuesses GuessCells(const Frame& picBack, const GameView& game, const BoardTables& board,
                       const GlyphTemplates& glyphs) {
  CellGuesses guesses{};
  if (!glyphs.filled) return guesses;
  if (!game.AtDesignScale()) {
    const CellMatches matches = MatchCellsAtScale(picBack, game.origin, game.scale, board, glyphs);
    for (int cell = 1; cell <= kCellCount; ++cell)
      guesses[cell] = {matches[cell].best, matches[cell].score};
    return guesses;
  }
  const Point gameOrigin = game.origin;
  Samples samples;
  std::array<bool, kCellCount + 1> seen{};
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const std::optional<GlyphBits> sample =
        SampleBits(picBack, LetterArea(picBack, gameOrigin, board.centres[cell]));
    seen[cell] = sample.has_value();
    samples[cell] = sample.value_or(GlyphBits{});
  }
  Matches matches;
  MatchCells(samples, glyphs, matches);
  for (int cell = 1; cell <= kCellCount; ++cell)
    if (seen[cell]) guesses[cell] = {matches[cell].best, matches[cell].score};
  return guesses;
}

std::optional<std::uint64_t> CellLook(const Frame& picBack, const GameView& game,
                                      const BoardTables& board, int cell) {
  const Point corner = board.centres[static_cast<std::size_t>(std::clamp(cell, 0, kCellCount))];
  // FNV-1a over the area's colours, row by row; at another scale over the colours of its points
  // where the mapping reads them.
  std::uint64_t hash = 14695981039346656037u;
  if (!game.AtDesignScale()) {
    AreaColours colours;
    if (!IsUsableScale(game.scale) ||
        !AreaColoursAtScale(picBack, game.origin, corner, game.scale, colours))
      return std::nullopt;
    for (Colour c : colours) hash = (hash ^ c) * 1099511628211u;
    return hash;
  }
  const Area a = LetterArea(picBack, game.origin, corner);
  if (!WhollyInside(picBack, a)) return std::nullopt;
  for (int n = 0; n < kGlyphRows; ++n) {
    const Colour* row = picBack.Row(static_cast<int>(a.top) + n) + a.left;
    for (int i = 0; i < kGlyphColumns; ++i) {
      if (row[i] == kClrInvalid) return std::nullopt;
      hash = (hash ^ row[i]) * 1099511628211u;
    }
  }
  return hash;
}

}  // namespace zindle
