// The packed word list: the front-coded text of the library's 169,617 words, stored as constant
// pieces that join end to end to the one text (see letter_counts.h for its per-letter counts).
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace zindle {

// Twenty-six sections, one per initial letter A to Z, each opened by "0", and a final "0". A
// section's first word is written in full; each further word is one digit (1 to 9, the leading
// letters it keeps from the word before) and its remaining letters.
std::span<const std::string_view> PackedWordListPieces();

}  // namespace zindle
