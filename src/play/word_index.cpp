#include "play/word_index.h"

#include <algorithm>
#include <string>

namespace zindle {

WordProbe ProbeEntryText(std::string_view entry, std::string_view s) {
  std::string needle;
  needle.reserve(s.size() + 1);
  needle += ' ';
  needle += s;
  const std::size_t p = entry.find(needle);
  if (p == std::string_view::npos) return {};
  const std::size_t after = p + needle.size();
  return {true, after < entry.size() && entry[after] == ' '};
}

void WordIndex::Build(const std::array<std::string, kEntryCount>& entries) {
  nodes_.clear();
  std::size_t characters = 0;
  for (const std::string& entry : entries) characters += entry.size();
  nodes_.reserve(characters / 4);  // a word list shares about three letters in four
  for (int k = 0; k < kEntryCount; ++k) {
    roots_[static_cast<std::size_t>(k)] = static_cast<Node>(nodes_.size());
    AddEntry(entries[static_cast<std::size_t>(k)]);
    if (entries[static_cast<std::size_t>(k)].find(' ') == std::string::npos)
      roots_[static_cast<std::size_t>(k)] = kNone;  // not even an empty word: nothing begins here
    builtSizes_[static_cast<std::size_t>(k)] = entries[static_cast<std::size_t>(k)].size();
  }
  nodes_.shrink_to_fit();
  built_ = true;
}

bool WordIndex::BuiltFor(const std::array<std::string, kEntryCount>& entries) const {
  if (!built_) return false;
  for (std::size_t k = 0; k < entries.size(); ++k)
    if (entries[k].size() != builtSizes_[k]) return false;
  return true;
}

WordIndex::Node WordIndex::Root(int entry) const {
  if (!built_ || entry < 0 || entry >= kEntryCount) return kNone;
  return roots_[static_cast<std::size_t>(entry)];
}

void WordIndex::AddEntry(std::string_view text) {
  // The words in text order; of each only its leading capitals can ever be walked.
  struct Word {
    std::string_view letters;
    std::size_t length;
    bool spaceAfter;
  };
  // The empty text stands for the first word, whatever it is; words without a leading capital
  // (the empty one after the last space among them) add nothing else.
  std::vector<Word> words;
  bool emptyIsWord = false;
  bool first = true;
  for (std::size_t space = text.find(' '); space != std::string_view::npos; first = false) {
    const std::size_t begin = space + 1;
    const std::size_t end = text.find(' ', begin);
    const bool spaceAfter = end != std::string_view::npos;
    const std::string_view w = text.substr(begin, (spaceAfter ? end : text.size()) - begin);
    if (first) emptyIsWord = w.empty() && spaceAfter;
    std::size_t letters = 0;
    while (letters < w.size() && w[letters] >= 'A' && w[letters] <= 'Z') ++letters;
    if (letters > 0) words.push_back({w.substr(0, letters), w.size(), spaceAfter});
    space = end;
  }

  // Sorted by their letters (the entries come sorted; hand-made texts may not), the words that
  // begin with a text lie side by side, so the tree is laid out breadth first from ranges. A
  // node's word flag comes from the earliest word in text order that begins with its text: the
  // substring search stops at that same word.
  std::vector<std::uint32_t> order(words.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto byLetters = [&](std::uint32_t a, std::uint32_t b) {
    return words[a].letters < words[b].letters;
  };
  if (!std::is_sorted(order.begin(), order.end(), byLetters))
    std::stable_sort(order.begin(), order.end(), byLetters);

  struct Pending {
    std::uint32_t lo, hi;  // its words: order[lo] to order[hi - 1]
    std::uint32_t depth;
    bool word;
  };
  const auto isWord = [&](std::uint32_t w, std::size_t depth) {
    return words[w].length == depth && words[w].spaceAfter;
  };
  const std::size_t base = nodes_.size();
  std::vector<Pending> pending{{0, static_cast<std::uint32_t>(words.size()), 0, emptyIsWord}};
  pending.reserve(text.size() / 4);
  for (std::size_t q = 0; q < pending.size(); ++q) {
    const Pending node = pending[q];
    PackedNode packed;
    packed.bits = node.word ? kWordBit : 0;
    packed.firstChild = static_cast<std::int32_t>(base + pending.size());
    std::uint32_t i = node.lo;
    while (i < node.hi && words[order[i]].letters.size() == node.depth) ++i;
    while (i < node.hi) {
      const char c = words[order[i]].letters[node.depth];
      std::uint32_t earliest = order[i];
      std::uint32_t j = i;
      for (; j < node.hi && words[order[j]].letters[node.depth] == c; ++j)
        earliest = std::min(earliest, order[j]);
      packed.bits |= 1u << (c - 'A');
      pending.push_back({i, j, node.depth + 1, isWord(earliest, node.depth + 1)});
      i = j;
    }
    nodes_.push_back(packed);
  }
}

}  // namespace zindle
