#include "play/letters.h"

#include <bit>

namespace zindle {

namespace {

// The row and column of the point that is ink in the "J" picture and background in the "I"
// picture; the two agree at 329 points, so a cell read as "I" is checked here.
constexpr int kJRow = 2;
constexpr int kJColumn = 5;
constexpr int kLetterI = 9;

int PointShift(int row) {
  return 18 * (2 - row % 3);
}

// Sample positions are computed in 64 bits: a game origin far out must read as not-ink, not wrap.
bool InkAt(const Frame& frame, std::int64_t x, std::int64_t y) {
  if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) return false;
  return frame.Pixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) == kLetterInk;
}

struct Area {
  std::int64_t left;
  std::int64_t top;
};

Area LetterArea(Point gameOrigin, Point centre) {
  return {std::int64_t{gameOrigin.x} + centre.x, std::int64_t{gameOrigin.y} + centre.y};
}

bool WhollyInside(const Frame& frame, Area a) {
  return a.left >= 0 && a.top >= 0 && a.left + kGlyphColumns <= frame.Width() &&
         a.top + kGlyphRows <= frame.Height();
}

GlyphBits SampleBits(const Frame& frame, Area a) {
  GlyphBits sample{};
  const bool inside = WhollyInside(frame, a);
  for (int n = 0; n < kGlyphRows; ++n) {
    std::uint64_t row = 0;
    if (inside) {
      const Colour* p = frame.Row(static_cast<int>(a.top) + n) + a.left;
      for (int i = 0; i < kGlyphColumns; ++i) row = (row << 1) | (p[i] == kLetterInk ? 1u : 0u);
    } else {
      for (int i = 0; i < kGlyphColumns; ++i)
        row = (row << 1) | (InkAt(frame, a.left + i, a.top + n) ? 1u : 0u);
    }
    sample[n / 3] |= row << PointShift(n);
  }
  return sample;
}

std::string SampleText(const Frame& frame, Area a) {
  std::string sample;
  for (int n = 0; n < kGlyphRows; ++n)
    for (int i = 0; i < kGlyphColumns; ++i)
      sample += InkAt(frame, a.left + i, a.top + n) ? 'x' : '.';
  return sample;
}

// Steps shared by both readers once the best template is known: the 300-point threshold, the I/J
// test, the star read as the Start with letter, and the Q tile read as QU.
bool SetCellText(const Frame& frame, Area a, int best, int bestScore, int startWithCode,
                 std::string& text) {
  text.clear();
  if (bestScore <= kRecogniseAbove) return false;
  text = best == kStarTemplate ? '*' : static_cast<char>('A' + best - 1);
  if (best == kLetterI && InkAt(frame, a.left + kJColumn, a.top + kJRow)) text = "J";
  if (startWithCode > 0 && text == "*") text = static_cast<char>('A' + startWithCode - 1);
  if (text == "Q") text = "QU";
  return true;
}

}  // namespace

void GlyphTemplates::Fill() {
  for (int k = 1; k <= kGlyphCount; ++k) {
    const auto& picture = kGlyphPictures[k - 1];
    GlyphBits& b = bits[k];
    b.fill(0);
    std::string& t = texts[k];
    t.clear();
    t.reserve(kGlyphPoints);
    for (int n = 0; n < kGlyphRows; ++n) {
      b[n / 3] |= std::uint64_t{picture.rows[n]} << PointShift(n);
      for (int i = 0; i < kGlyphColumns; ++i)
        t += (picture.rows[n] >> (kGlyphColumns - 1 - i)) & 1u ? 'x' : '.';
    }
  }
  filled = true;
}

std::int16_t ReadBoard(const Frame& picBack, Point gameOrigin, const BoardTables& board,
                       const GlyphTemplates& glyphs, int startWithCode, BoardLetters& letters) {
  std::int16_t recognised = 0;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const Area a = LetterArea(gameOrigin, board.centres[cell]);
    const GlyphBits sample = SampleBits(picBack, a);
    int best = 0;
    int bestScore = 0;
    for (int k = 1; k <= kGlyphCount; ++k) {
      const GlyphBits& t = glyphs.bits[k];
      int differ = 0;
      for (std::size_t w = 0; w < sample.size(); ++w) differ += std::popcount(sample[w] ^ t[w]);
      const int score = kGlyphPoints - differ;
      if (score > bestScore) {
        best = k;
        bestScore = score;
      }
    }
    if (SetCellText(picBack, a, best, bestScore, startWithCode, letters[cell])) ++recognised;
  }
  return recognised;
}

std::int16_t ReadBoardByText(const Frame& picBack, Point gameOrigin, const BoardTables& board,
                             const GlyphTemplates& glyphs, int startWithCode,
                             BoardLetters& letters) {
  std::int16_t recognised = 0;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const Area a = LetterArea(gameOrigin, board.centres[cell]);
    const std::string sample = SampleText(picBack, a);
    int best = 0;
    int bestScore = 0;
    for (int k = 1; k <= kGlyphCount; ++k) {
      const std::string& t = glyphs.texts[k];
      int score = 0;
      for (int p = 0; p < kGlyphPoints; ++p)
        if (sample[p] == t[p]) ++score;
      if (score > bestScore) {
        best = k;
        bestScore = score;
      }
    }
    if (SetCellText(picBack, a, best, bestScore, startWithCode, letters[cell])) ++recognised;
  }
  return recognised;
}

}  // namespace zindle
