#include "play/word_library.h"

#include <algorithm>

#include "common/numeric.h"
#include "data/word_list.h"

namespace zindle {

namespace {

constexpr int kLastSection = 26;
// Events run at a letter's 1st, 5001st, 10001st ... word, so a long letter keeps the window alive.
constexpr std::int32_t kPumpEvery = 5000;

bool OnHeap(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* self = reinterpret_cast<const unsigned char*>(&s);
  return p < self || p >= self + sizeof s;
}

}  // namespace

std::size_t WordLibrary::MemoryBytes() const {
  std::size_t bytes = sizeof *this;
  for (const std::string& e : entries)
    if (OnHeap(e)) bytes += e.capacity() + 1;
  return bytes;
}

LetterQuotas ComputeLetterQuotas(int percent, const std::array<std::int32_t, 26>& counts) {
  LetterQuotas quotas{};
  const double share = percent / 100.0;  // first the quotient, then the product
  for (int i = 1; i <= 26; ++i) quotas[i] = RoundHalfEven(counts[i - 1] * share);
  return quotas;
}

std::string JoinPackedWordList() {
  const auto pieces = PackedWordListPieces();
  std::size_t length = 0;
  for (std::string_view piece : pieces) length += piece.size();
  std::string text;
  text.reserve(length);
  for (std::string_view piece : pieces) text += piece;
  return text;
}

std::int32_t DecodeWordLibrary(std::string_view packed, const LetterQuotas& quotas,
                               WordLibrary& library, const DecodeProgress& progress) {
  int section = 0;
  std::string word;         // the word being built
  std::string entry = " ";  // the words taken for the open section, each followed by a space
  std::int32_t taken = 0;   // words taken for the open section
  std::int32_t total = 0;   // words taken for all letters
  bool cut = false;
  word.reserve(16);
  entry.reserve(256 * 1024);

  auto take = [&] {
    entry += word;
    entry += ' ';
    ++taken;
    if (section >= 1) ++total;
  };

  for (std::size_t pos = 0; pos < packed.size(); ++pos) {
    const char c = packed[pos];
    if (c >= 'A' && c <= 'Z') {
      word += c;
    } else if (c >= '1' && c <= '9') {
      take();
      if (taken % kPumpEvery == 1 && progress.pump) progress.pump();
      if (taken >= quotas[section]) {
        // The rest of the section, the shared beginning of the next word included, is left out.
        cut = true;
        pos = packed.find('0', pos + 1);
        if (pos == std::string_view::npos) break;
        --pos;  // the next character handled is that "0"
      } else {
        word.resize(std::min<std::size_t>(static_cast<std::size_t>(c - '0'), word.size()));
      }
    } else if (c == '0') {
      if (section >= 1 && !cut) take();
      // A copy sized to its text: the shared buffer keeps its room for the next letter.
      library.entries[section] = section == 0 ? std::string("  ") : std::string(entry);
      word.clear();
      entry.clear();
      entry += ' ';
      ++section;
      taken = 0;
      cut = false;
      if (progress.opened) progress.opened(section);
      if (section > kLastSection) break;
    }
  }
  return total;
}

}  // namespace zindle
