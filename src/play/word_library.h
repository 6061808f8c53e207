// The word library: the packed word list decoded into one space-delimited text per initial
// letter, at the share of the list that "Library Percent" asks for.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/letter_counts.h"
#include "play/word_index.h"

namespace zindle {

struct WordLibrary {
  // Entry k (1 to 26): " " then each word followed by " ", for the letter of code 64 + k.
  // Entry 0 holds two spaces and is never read.
  std::array<std::string, 27> entries;

  // Bytes the entries hold on the heap (their capacities) plus the table itself.
  std::size_t MemoryBytes() const;

  // Built from the entries by BuildIndex whenever they are replaced; the word search falls back
  // to the entry texts while it is missing.
  WordIndex index;
};

// The GameSetup calls this once the entries are decoded.
inline void BuildIndex(WordLibrary& library) {
  library.index.Build(library.entries);
}

// The most words of each letter the library takes; index 1 to 26 (A to Z), entry 0 unused.
using LetterQuotas = std::array<std::int32_t, 27>;

// count x (percent / 100) for every letter, rounded to the nearest, a half to the even neighbour.
LetterQuotas ComputeLetterQuotas(int percent,
                                 const std::array<std::int32_t, 26>& counts = lstOccur);

// The packed word list's pieces joined into the one text.
std::string JoinPackedWordList();

// What the decoding reports while it runs.
struct DecodeProgress {
  // Lets pending window events run once: at a letter's 1st, 5001st, 10001st ... word.
  std::function<void()> pump;
  // Section k was opened: 1 to 26 for A to Z, 27 after the final "0".
  std::function<void(int section)> opened;
};

// Decodes the packed text into `library`, taking for each letter its first
// min(quota, words in its section) words; returns the number of words taken. A section cut by
// its quota ends with its quota-th word. Characters other than A to Z and 0 to 9 are passed over.
std::int32_t DecodeWordLibrary(std::string_view packed, const LetterQuotas& quotas,
                               WordLibrary& library, const DecodeProgress& progress);

// The same decoding in steps, for a caller that hands control back to the message loop between
// them: each step decodes up to a letter's 1st, 5001st, 10001st ... word, where window events are
// to be handled, or to the end.
class LibraryDecoder {
 public:
  LibraryDecoder(std::string_view packed, const LetterQuotas& quotas, WordLibrary& library,
                 std::function<void(int section)> opened);
  // True once the text is decoded; false when events are due before the next step.
  bool Step();
  std::int32_t Total() const { return total_; }

 private:
  void Take();

  std::string_view packed_;
  const LetterQuotas& quotas_;
  WordLibrary& library_;
  std::function<void(int section)> opened_;
  std::size_t pos_ = 0;
  int section_ = 0;
  std::string word_;         // the word being built
  std::string entry_ = " ";  // the words taken for the open section, each followed by a space
  std::int32_t taken_ = 0;   // words taken for the open section
  std::int32_t total_ = 0;   // words taken for all letters
  bool cut_ = false;
  bool ended_ = false;
};

}  // namespace zindle
