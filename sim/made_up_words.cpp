#include "sim/made_up_words.h"

#include <algorithm>
#include <array>
#include <random>
#include <set>

namespace zindle::sim {
namespace {

// Relative frequencies of A to Z in English text, in tenths of a percent.
constexpr std::array<int, 26> kLetterWeights{82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                             67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};
// How many words of the full list begin with A to Z.
constexpr std::array<int, 26> kWordsPerLetter{
    9634, 10292, 14685, 9327, 6767, 7140,  6295, 5967, 4403, 1738, 2394, 5439, 9213,
    3567, 5247,  13281, 882,  9577, 20278, 9375, 4975, 2967, 4301, 170,  839,  864};
// Relative frequencies of the word lengths 2 to 10.
constexpr std::array<int, 9> kLengthWeights{1, 4, 9, 14, 17, 18, 16, 12, 9};

bool IsVowel(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}

class LetterSource {
 public:
  explicit LetterSource(std::uint32_t seed) : engine_(seed) {}
  char Letter() { return static_cast<char>('A' + Pick(kLetterWeights)); }
  // Mostly alternates vowels and consonants, never three of a kind in a row.
  char Next(const std::string& word) {
    const std::size_t n = word.size();
    const bool twoVowels = n >= 2 && IsVowel(word[n - 1]) && IsVowel(word[n - 2]);
    const bool twoConsonants = n >= 2 && !IsVowel(word[n - 1]) && !IsVowel(word[n - 2]);
    for (;;) {
      const char c = Letter();
      if ((twoVowels && IsVowel(c)) || (twoConsonants && !IsVowel(c))) continue;
      return c;
    }
  }
  int Length() { return 2 + Pick(kLengthWeights); }
  int Cell() { return 1 + static_cast<int>(engine_() % kCellCount); }

 private:
  // Weighted choice by the engine alone: the standard distributions differ between libraries.
  template <std::size_t N>
  int Pick(const std::array<int, N>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    int r = static_cast<int>(engine_() % static_cast<std::uint32_t>(total));
    int i = 0;
    while (r >= weights[static_cast<std::size_t>(i)]) r -= weights[static_cast<std::size_t>(i++)];
    return i;
  }

  std::mt19937 engine_;
};

}  // namespace

std::vector<std::string> MadeUpWords(std::uint32_t seed, double share) {
  LetterSource source(seed);
  std::vector<std::string> words;
  for (int k = 0; k < 26; ++k) {
    const auto wanted = static_cast<std::size_t>(
        std::max(1.0, static_cast<double>(kWordsPerLetter[static_cast<std::size_t>(k)]) * share));
    std::set<std::string> taken;
    for (int attempts = 0; taken.size() < wanted && attempts < 50 * static_cast<int>(wanted);
         ++attempts) {
      std::string word(1, static_cast<char>('A' + k));
      const int length = source.Length();
      while (static_cast<int>(word.size()) < length) {
        word += source.Next(word);
        if (word.back() == 'Q' && static_cast<int>(word.size()) < length) word += 'U';
      }
      if (word.size() > 10) word.resize(10);
      taken.insert(word);
    }
    words.insert(words.end(), taken.begin(), taken.end());
  }
  return words;
}

WordLibrary LibraryOf(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  WordLibrary library;
  for (auto& entry : library.entries) entry = " ";
  library.entries[0] = "  ";
  for (const std::string& w : words) {
    const int k = w.empty() ? 0 : static_cast<unsigned char>(w[0]) - 64;
    if (k < 1 || k > 26) continue;
    library.entries[static_cast<std::size_t>(k)] += w + " ";
  }
  BuildIndex(library);
  return library;
}

BoardLetters RandomBoard(std::uint32_t seed, int stars) {
  LetterSource source(seed);
  BoardLetters letters;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const char c = source.Letter();
    letters[static_cast<std::size_t>(cell)] = c == 'Q' ? "QU" : std::string(1, c);
  }
  for (int placed = 0; placed < stars && placed < kCellCount;) {
    std::string& l = letters[static_cast<std::size_t>(source.Cell())];
    if (l == "*") continue;
    l = "*";
    ++placed;
  }
  return letters;
}

}  // namespace zindle::sim
