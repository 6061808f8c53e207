// The packed word list's invariants, the letter quotas and the decoding into the word library,
// checked against a plain reading of the stored data.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "data/letter_counts.h"
#include "play/word_library.h"

namespace zindle {
namespace {

using Sections = std::vector<std::vector<std::string>>;  // index 0 to 25: A to Z

// Reads the packed text section by section, checking the front coding as it goes.
Sections ReadSections(const std::string& packed) {
  Sections sections;
  std::size_t pos = 1;  // past the opening "0"
  while (pos < packed.size()) {
    const std::size_t end = packed.find('0', pos);
    const std::string text = packed.substr(pos, end - pos);
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
      std::string w;
      if (!words.empty()) {
        const int keep = text[i++] - '0';
        EXPECT_TRUE(keep >= 1 && keep <= 9);
        EXPECT_LE(keep, static_cast<int>(words.back().size()));
        w = words.back().substr(0, keep);
      }
      while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z') w += text[i++];
      words.push_back(w);
    }
    sections.push_back(words);
    pos = end + 1;
  }
  return sections;
}

std::string EntryOf(const std::vector<std::string>& words, std::size_t count) {
  std::string entry = " ";
  for (std::size_t i = 0; i < count && i < words.size(); ++i) entry += words[i] + " ";
  return entry;
}

TEST(WordListDataTest, PackedTextHoldsTheCountedWordsInOrder) {
  const std::string packed = JoinPackedWordList();
  EXPECT_EQ(static_cast<std::int32_t>(packed.size()), kPackedWordListLength);
  EXPECT_TRUE(std::all_of(packed.begin(), packed.end(),
                          [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }));
  EXPECT_EQ(std::count(packed.begin(), packed.end(), '0'), 27);
  EXPECT_EQ(packed.front(), '0');
  EXPECT_EQ(packed.back(), '0');

  const Sections sections = ReadSections(packed);
  ASSERT_EQ(sections.size(), 26u);
  std::int32_t total = 0;
  for (int k = 0; k < 26; ++k) {
    const auto& words = sections[k];
    const char letter = static_cast<char>('A' + k);
    EXPECT_EQ(static_cast<std::int32_t>(words.size()), lstOccur[k]) << letter;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& w = words[i];
      EXPECT_TRUE(w.size() >= 2 && w.size() <= 10 && w[0] == letter) << w;
      if (i > 0) {
        EXPECT_LT(words[i - 1], w);
      }
    }
    total += static_cast<std::int32_t>(words.size());
  }
  EXPECT_EQ(total, 169617);
  EXPECT_EQ(total, kPackedWordCount);
}

TEST(WordLibraryTest, LetterQuotasRoundHalfToEven) {
  struct Case {
    int percent;
    std::int32_t total;
    std::vector<std::pair<char, std::int32_t>> letters;
  };
  const Case cases[] = {
      {100, 169617, {{'A', 9634}, {'S', 20278}, {'X', 170}}},
      {50, 84812, {{'A', 4817}, {'C', 7342}, {'Q', 441}}},
      {1, 1697, {{'X', 2}, {'Y', 8}, {'S', 203}}},
  };
  for (const Case& c : cases) {
    const LetterQuotas q = ComputeLetterQuotas(c.percent);
    EXPECT_EQ(std::accumulate(q.begin() + 1, q.end(), 0), c.total) << c.percent;
    for (const auto& [letter, quota] : c.letters)
      EXPECT_EQ(q[letter - 'A' + 1], quota) << letter << " at " << c.percent;
  }
  EXPECT_EQ(ComputeLetterQuotas(100),
            (LetterQuotas{0,    9634,  10292, 14685, 9327, 6767, 7140, 6295,  5967,
                          4403, 1738,  2394,  5439,  9213, 3567, 5247, 13281, 882,
                          9577, 20278, 9375,  4975,  2967, 4301, 170,  839,   864}));
}

TEST(WordLibraryTest, EntriesHoldTheFirstWordsOfEachLetter) {
  const std::string packed = JoinPackedWordList();
  const Sections sections = ReadSections(packed);
  for (int percent : {100, 50, 1}) {
    SCOPED_TRACE(percent);
    const LetterQuotas quotas = ComputeLetterQuotas(percent);
    WordLibrary library;
    std::vector<int> opened;
    std::vector<int> pumpsPerSection(28, 0);
    const DecodeProgress progress{
        .pump = [&] { ++pumpsPerSection[opened.empty() ? 0 : opened.back()]; },
        .opened = [&](int section) { opened.push_back(section); },
    };
    const std::int32_t total = DecodeWordLibrary(packed, quotas, library, progress);
    EXPECT_EQ(total, std::accumulate(quotas.begin() + 1, quotas.end(), 0));
    EXPECT_EQ(library.entries[0], "  ");
    std::vector<int> sectionsInOrder(27);
    std::iota(sectionsInOrder.begin(), sectionsInOrder.end(), 1);
    EXPECT_EQ(opened, sectionsInOrder);
    for (int k = 1; k <= 26; ++k) {
      const auto& words = sections[k - 1];
      const auto taken = static_cast<std::size_t>(quotas[k]);
      EXPECT_EQ(library.entries[k], EntryOf(words, taken)) << static_cast<char>('A' + k - 1);
      // Events run at the 1st, 5001st ... word that a digit completes: in a cut section the
      // quota-th word, otherwise all but the last word.
      const int byDigit =
          taken < words.size() ? static_cast<int>(taken) : static_cast<int>(words.size()) - 1;
      EXPECT_EQ(pumpsPerSection[k], (byDigit - 1) / 5000 + 1) << static_cast<char>('A' + k - 1);
    }
  }
}

// Decoded in steps, the library stops where events are to be handled: at each letter's 1st,
// 5001st, 10001st ... word (counted over all letters, as the words taken so far show).
TEST(WordLibraryTest, TheDecoderStopsAtEachLettersFirstAndEvery5000thWordAfter) {
  const std::string packed = JoinPackedWordList();
  const Sections sections = ReadSections(packed);
  const LetterQuotas quotas = ComputeLetterQuotas(100);
  std::vector<std::int32_t> expected;
  std::int32_t before = 0;  // the words of the letters before
  for (int k = 1; k <= 26; ++k) {
    const auto taken = static_cast<int>(quotas[k]);
    const int words = static_cast<int>(sections[k - 1].size());
    const int byDigit = taken < words ? taken : words - 1;
    for (int word = 1; word <= byDigit; word += 5000) expected.push_back(before + word);
    before += taken;
  }
  WordLibrary library;
  LibraryDecoder decoder(packed, quotas, library, nullptr);
  std::vector<std::int32_t> stops;
  while (!decoder.Step()) stops.push_back(decoder.Total());
  EXPECT_EQ(stops, expected);
  EXPECT_EQ(decoder.Total(), before);
}

TEST(WordLibraryTest, FullLibraryBeginsWithTheFirstWords) {
  const std::string packed = JoinPackedWordList();
  WordLibrary library;
  DecodeWordLibrary(packed, ComputeLetterQuotas(100), library, {});
  EXPECT_TRUE(library.entries[1].starts_with(" AA AAH AAHED ")) << library.entries[1].substr(0, 40);
  for (int k = 1; k <= 26; ++k) {
    const auto& e = library.entries[k];
    EXPECT_EQ(std::count(e.begin(), e.end(), ' '), lstOccur[k - 1] + 1);
  }
}

// Small packed texts: a cut section ends with its quota-th word, and what follows it, the shared
// beginning of the next word included, never reaches the entry.
TEST(WordLibraryTest, CutSectionsEndWithTheirQuotaThWord) {
  struct Case {
    const char* packed;
    std::int32_t quotaA, quotaB;
    const char* entryA;
    const char* entryB;
    std::int32_t total;
  };
  const Case cases[] = {
      {"0AA2H3ED3ING3S2L0BE2D0", 3, 5, " AA AAH AAHED ", " BE BED ", 5},
      {"0AA2H3ED3ING3S2L0BE2D0", 1, 2, " AA ", " BE BED ", 3},
      {"0AA2H3ED3ING3S2L0BE2D0", 6, 1, " AA AAH AAHED AAHING AAHS AAL ", " BE ", 7},
      {"0AA2H3ED3ING3S2L0BE2D0", 5, 99, " AA AAH AAHED AAHING AAHS ", " BE BED ", 7},
      {"0AX0BY0", 1, 1, " AX ", " BY ", 2},
      {"0AA2H-?3ED0BE2D0", 9, 9, " AA AAH AAHED ", " BE BED ", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packed);
    LetterQuotas quotas{};
    quotas[1] = c.quotaA;
    quotas[2] = c.quotaB;
    WordLibrary library;
    EXPECT_EQ(DecodeWordLibrary(c.packed, quotas, library, {}), c.total);
    EXPECT_EQ(library.entries[0], "  ");
    EXPECT_EQ(library.entries[1], c.entryA);
    EXPECT_EQ(library.entries[2], c.entryB);
  }
}

}  // namespace
}  // namespace zindle
