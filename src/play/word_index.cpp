#include "play/word_index.h"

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
  // First a plain tree with a slot per letter, then packed breadth first. A node's word flag is
  // set by the word that creates it, the first in text order to begin with the node's text: the
  // substring search stops at that same word.
  struct Plain {
    std::array<std::int32_t, 26> next;
    bool word = false;
    Plain() { next.fill(-1); }
  };
  std::vector<Plain> tree(1);
  bool rootSeen = false;
  for (std::size_t space = text.find(' '); space != std::string_view::npos;) {
    const std::size_t begin = space + 1;
    const std::size_t end = text.find(' ', begin);
    const bool spaceAfter = end != std::string_view::npos;
    const std::string_view w = text.substr(begin, (spaceAfter ? end : text.size()) - begin);
    if (!rootSeen) {
      tree[0].word = w.empty() && spaceAfter;
      rootSeen = true;
    }
    std::int32_t node = 0;
    for (std::size_t d = 0; d < w.size(); ++d) {
      const unsigned bit = static_cast<unsigned char>(w[d]) - 'A';
      if (bit >= 26) break;
      std::int32_t child = tree[static_cast<std::size_t>(node)].next[bit];
      if (child < 0) {
        child = static_cast<std::int32_t>(tree.size());
        tree[static_cast<std::size_t>(node)].next[bit] = child;
        tree.emplace_back();
        tree.back().word = d + 1 == w.size() && spaceAfter;
      }
      node = child;
    }
    space = end;
  }

  const std::size_t base = nodes_.size();
  std::vector<std::int32_t> order{0};
  for (std::size_t q = 0; q < order.size(); ++q) {
    const Plain& p = tree[static_cast<std::size_t>(order[q])];
    PackedNode packed;
    packed.bits = p.word ? kWordBit : 0;
    packed.firstChild = static_cast<std::int32_t>(base + order.size());
    for (unsigned bit = 0; bit < 26; ++bit) {
      if (p.next[bit] < 0) continue;
      packed.bits |= 1u << bit;
      order.push_back(p.next[bit]);
    }
    nodes_.push_back(packed);
  }
}

}  // namespace zindle
