#include "play/letters.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <optional>

#include "common/portable.h"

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

// The lowest-numbered template with the highest score: a later template must score strictly
// more. A sample equal to a template is that template (360 points; no two templates are equal).
// Otherwise a template is skipped when the difference of ink counts alone already makes it
// differ at least as much as the best so far, since it could then at most tie and lose the tie.
ZINDLE_ALWAYS_INLINE Match BestTemplate(const GlyphBits& sample, const GlyphTemplates& glyphs) {
  for (int k = 1; k <= kGlyphCount; ++k)
    if (sample == glyphs.bits[k]) return {k, kGlyphPoints};
  int ink = 0;
  for (std::uint64_t w : sample) ink += std::popcount(w);
  Match m;
  int bestDiffer = kGlyphPoints;  // a score of 0 never wins
  for (int k = 1; k <= kGlyphCount; ++k) {
    if (std::abs(ink - glyphs.ink[k]) >= bestDiffer) continue;
    const GlyphBits& t = glyphs.bits[k];
    int differ = 0;
    for (std::size_t w = 0; w < sample.size(); ++w) differ += std::popcount(sample[w] ^ t[w]);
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

std::int16_t ReadBoard(const Frame& picBack, Point gameOrigin, const BoardTables& board,
                       const GlyphTemplates& glyphs, int startWithCode, BoardLetters& letters) {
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
    const GlyphBits& sample = samples[cell];
    const bool inkAtJPoint = (sample[kJPoint / 64] >> (kJPoint % 64)) & 1;
    if (SetCellText(matches[cell].best, matches[cell].score, inkAtJPoint, startWithCode,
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

CellGuesses GuessCells(const Frame& picBack, Point gameOrigin, const BoardTables& board,
                       const GlyphTemplates& glyphs) {
  CellGuesses guesses{};
  if (!glyphs.filled) return guesses;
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

std::optional<std::uint64_t> CellLook(const Frame& picBack, Point gameOrigin,
                                      const BoardTables& board, int cell) {
  const Area a =
      LetterArea(picBack, gameOrigin,
                 board.centres[static_cast<std::size_t>(std::clamp(cell, 0, kCellCount))]);
  if (!WhollyInside(picBack, a)) return std::nullopt;
  // FNV-1a over the area's colours, row by row.
  std::uint64_t hash = 14695981039346656037u;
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
