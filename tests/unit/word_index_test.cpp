// The word index must answer exactly as the substring search over the entry text does.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "play/word_index.h"
#include "play/word_library.h"
#include "sim/made_up_words.h"
#include "sim/sim_platform.h"

namespace zindle {
namespace {

std::array<std::string, 27> OneEntry(int k, const std::string& text) {
  std::array<std::string, 27> entries;
  entries.fill(" ");
  entries[static_cast<std::size_t>(k)] = text;
  return entries;
}

// Every text of 1 to `maxLength` characters over `alphabet`.
std::vector<std::string> AllTexts(const std::string& alphabet, std::size_t maxLength) {
  std::vector<std::string> texts{""}, all;
  for (std::size_t n = 1; n <= maxLength; ++n) {
    std::vector<std::string> longer;
    for (const auto& t : texts)
      for (char c : alphabet) longer.push_back(t + c);
    all.insert(all.end(), longer.begin(), longer.end());
    texts = std::move(longer);
  }
  return all;
}

TEST(WordIndexTest, SubstringRuleOnOddEntryTexts) {
  struct Case {
    const char* entry;
    const char* s;
    bool prefix, word;
  };
  const Case cases[] = {
      {" AB ABC ", "AB", true, true},
      {" AB ABC ", "A", true, false},
      {" AB ABC ", "ABC", true, true},
      {" AB ABC ", "ABCD", false, false},
      {" AB ABC ", "B", false, false},  // inside a word, not after a space
      {" AB ABC ", "QQQ", false, false},
      // Out of order: the first word beginning with AB is ABC, so AB does not count as a word.
      {" ABC AB ", "AB", true, false},
      // The last word without its closing space is a beginning but never a word.
      {" AB CD", "CD", true, false},
      {" AB CD", "C", true, false},
      {" AB  CD ", "CD", true, true},
      {"AB CD ", "AB", false, false},  // no space before it
      {" AB AB ", "AB", true, true},
      {" A1B ", "A", true, false},
      {"  ", "A", false, false},
      {"", "A", false, false},
      {" QU QUA ", "QU", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("entry \"") + c.entry + "\", text " + c.s);
    const WordProbe plain = ProbeEntryText(c.entry, c.s);
    EXPECT_EQ(plain.prefix, c.prefix);
    EXPECT_EQ(plain.word, c.word);
    WordIndex index;
    index.Build(OneEntry(1, c.entry));
    const WordProbe indexed = index.Probe(1, c.s);
    EXPECT_EQ(indexed.prefix, c.prefix);
    EXPECT_EQ(indexed.word, c.word);
  }
}

TEST(WordIndexTest, AgreesWithTheEntryTextOnEveryShortText) {
  const std::vector<std::string> entries = {
      " AB ABBA ABC BA BAC CAB QU QUA ",
      " CAB ABC AB ABCA BB A ",           // unsorted, a one-letter word
      " ABCABCABCA ABCABCABCAB ABCABC ",  // texts longer than every word
      " AB  BA C AAB",
  };
  const auto texts = AllTexts("ABCQU", 5);
  for (const std::string& entry : entries) {
    WordIndex index;
    index.Build(OneEntry(3, entry));
    for (const std::string& s : texts) {
      const WordProbe plain = ProbeEntryText(entry, s);
      const WordProbe indexed = index.Probe(3, s);
      ASSERT_EQ(indexed.prefix, plain.prefix) << entry << " / " << s;
      ASSERT_EQ(indexed.word, plain.word) << entry << " / " << s;
    }
  }
}

TEST(WordIndexTest, AgreesWithTheEntryTextOnTheWordLibrary) {
  WordLibrary library;
  const int total = DecodeWordLibrary(JoinPackedWordList(), ComputeLetterQuotas(3), library, {});
  BuildIndex(library);
  int words = 0;
  for (int k = 1; k <= 26; ++k) {
    const std::string& entry = library.entries[static_cast<std::size_t>(k)];
    // Every word, every beginning of one, each followed by a letter, and the dead end.
    for (std::size_t start = 1; start < entry.size();) {
      const std::size_t end = entry.find(' ', start);
      const std::string word = entry.substr(start, end - start);
      for (std::size_t n = 1; n <= word.size(); ++n) {
        for (const std::string& s :
             {word.substr(0, n), word.substr(0, n) + "E", word.substr(0, n) + "QU"}) {
          const WordProbe plain = ProbeEntryText(entry, s);
          const WordProbe indexed = library.index.Probe(k, s);
          ASSERT_EQ(indexed.prefix, plain.prefix) << s;
          ASSERT_EQ(indexed.word, plain.word) << s;
        }
      }
      ++words;
      start = end + 1;
    }
    EXPECT_FALSE(library.index.Probe(k, "QQQ").prefix);
  }
  EXPECT_EQ(words, total);
}

TEST(WordIndexTest, TheGameSetupBuildsIt) {
  sim::SimPlatform sim;
  sim.Boot();
  ASSERT_TRUE(sim.Choose(Command::Start));
  const WordLibrary& library = sim.main.Play().library;
  ASSERT_TRUE(library.index.BuiltFor(library.entries));
  EXPECT_TRUE(library.index.Probe(1, "AAHED").word);
  EXPECT_FALSE(library.index.Probe(1, "AAHE").word);
  EXPECT_TRUE(library.index.Probe(1, "AAHE").prefix);
}

TEST(WordIndexTest, StepsFromAPrefixAsFromTheRoot) {
  const WordLibrary library = sim::LibraryOf({"QUA", "QUAD", "QUIT", "TEA"});
  const WordIndex& index = library.index;
  const WordIndex::Node qu = index.Walk(index.Root('Q' - 64), "QU");
  EXPECT_EQ(index.Walk(qu, "AD"), index.Walk(index.Root('Q' - 64), "QUAD"));
  EXPECT_TRUE(index.IsWord(index.Walk(qu, "IT")));
  EXPECT_FALSE(index.IsWord(qu));
  EXPECT_EQ(index.Walk(qu, "E"), WordIndex::kNone);
  EXPECT_EQ(index.Step(WordIndex::kNone, 'A'), WordIndex::kNone);
  EXPECT_EQ(index.Root(27), WordIndex::kNone);
  EXPECT_EQ(index.Root(-1), WordIndex::kNone);
}

TEST(WordIndexTest, KnowsWhenItWasBuiltForOtherEntries) {
  WordLibrary library = sim::LibraryOf({"CAT", "DOG"});
  EXPECT_TRUE(library.index.BuiltFor(library.entries));
  library.entries[3] += "CATS ";
  EXPECT_FALSE(library.index.BuiltFor(library.entries));
  EXPECT_FALSE(WordIndex{}.BuiltFor(library.entries));
}

}  // namespace
}  // namespace zindle
