// The plain reader of a board, kept for the tests and the benchmarks alone: the reference that
// ReadBoard is checked and measured against.
#pragma once

#include <cstdint>

#include "common/frame.h"
#include "play/honeycomb.h"
#include "play/letters.h"

namespace zindle {

// Reads the 56 cells as ReadBoard does, the plain way: each letter area becomes a 360-character
// text in row order ("x" where the pixel is exactly kLetterInk, "." elsewhere) compared with every
// template's text one character at a time; the lowest-numbered template with the highest score is
// the best. A cell whose letter area cannot be seen, even in part, is not read; nothing is read
// while the templates are not filled.
std::int16_t ReadBoardByText(const Frame& picBack, Point gameOrigin, const BoardTables& board,
                             const GlyphTemplates& glyphs, int startWithCode,
                             BoardLetters& letters);

}  // namespace zindle
