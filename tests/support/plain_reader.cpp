#include "tests/support/plain_reader.h"

#include <optional>
#include <string>

namespace zindle {
namespace {

// The letter area at `centre` of the game as text, or nothing when a point of it cannot be seen:
// it reads kClrInvalid, as every point outside the copy does. Positions are desktop coordinates in
// 64 bits, so a game origin far out does not wrap round into the copy.
std::optional<std::string> SampleText(const Frame& frame, Point gameOrigin, Point centre) {
  std::string sample;
  bool seen = true;
  for (int n = 0; n < kGlyphRows; ++n)
    for (int i = 0; i < kGlyphColumns; ++i) {
      const Colour c = frame.Pixel(std::int64_t{gameOrigin.x} + centre.x + i,
                                   std::int64_t{gameOrigin.y} + centre.y + n);
      seen &= c != kClrInvalid;
      sample += c == kLetterInk ? 'x' : '.';
    }
  if (!seen) return std::nullopt;
  return sample;
}

}  // namespace

std::int16_t ReadBoardByText(const Frame& picBack, Point gameOrigin, const BoardTables& board,
                             const GlyphTemplates& glyphs, int startWithCode,
                             BoardLetters& letters) {
  if (!glyphs.filled) {
    for (std::string& text : letters) text.clear();
    return 0;
  }
  std::int16_t recognised = 0;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const std::optional<std::string> text = SampleText(picBack, gameOrigin, board.centres[cell]);
    if (!text) {
      letters[cell].clear();
      continue;
    }
    const std::string& sample = *text;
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
    if (SetCellText(best, bestScore, sample[kJPoint] == 'x', startWithCode, letters[cell]))
      ++recognised;
  }
  return recognised;
}

}  // namespace zindle
