// Made-up words, word libraries and boards for tests and benchmarks of the word search: letters
// with English-like frequencies, the same for the same seed on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/letters.h"
#include "play/word_library.h"

namespace zindle::sim {

// Upper-case words of 2 to 10 letters, as many per initial letter as the full word list holds
// times `share` (at least one each), with no word twice.
std::vector<std::string> MadeUpWords(std::uint32_t seed, double share);

// A word library of exactly these words (any order; repeats are dropped), its index built.
WordLibrary LibraryOf(std::vector<std::string> words);

// 56 cells of English-like letters, a "Q" always showing as "QU", and `stars` star cells.
BoardLetters RandomBoard(std::uint32_t seed, int stars = 0);

}  // namespace zindle::sim
