// The word index: one prefix tree per word-library entry, built once by the GameSetup, which tells
// whether some word of an entry begins with a text and whether the text is itself a word, one step
// per letter. It gives the same answers as searching the entry text for " " + text.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zindle {

// What an entry text says about a text s.
struct WordProbe {
  bool prefix = false;  // " " + s occurs in the entry: some word begins with s
  bool word = false;    // and the character after its first occurrence is a space
};

// The plain rule, straight from the entry text: one substring search from its beginning.
WordProbe ProbeEntryText(std::string_view entry, std::string_view s);

class WordIndex {
 public:
  using Node = std::int32_t;  // a text of one entry that begins some word; kNone: no such text
  static constexpr Node kNone = -1;
  static constexpr int kEntryCount = 27;

  // Indexes every entry text. A word is the run of characters after a space up to the next space
  // or the end of the text; only its capitals A to Z up to the first other character are indexed,
  // since the texts looked up are made of capitals.
  void Build(const std::array<std::string, kEntryCount>& entries);
  // Whether Build ran on entries of these sizes: a cheap guard against an index left over from
  // an earlier library.
  bool BuiltFor(const std::array<std::string, kEntryCount>& entries) const;

  // The empty text of entry `entry` (0 to 26); kNone outside that range or before Build.
  Node Root(int entry) const;
  // The text of `node` followed by `letter`; kNone when no word begins with it.
  Node Step(Node node, char letter) const {
    if (node < 0) return kNone;
    const unsigned bit = static_cast<unsigned char>(letter) - 'A';
    if (bit >= 26) return kNone;
    const PackedNode& n = nodes_[static_cast<std::size_t>(node)];
    const std::uint32_t mask = 1u << bit;
    if (!(n.bits & mask)) return kNone;
    return n.firstChild + std::popcount(n.bits & (mask - 1));
  }
  Node Walk(Node node, std::string_view letters) const {
    for (char c : letters) node = Step(node, c);
    return node;
  }
  // Whether the first word of the entry that begins with the text of `node` is that text.
  bool IsWord(Node node) const {
    return node >= 0 && (nodes_[static_cast<std::size_t>(node)].bits & kWordBit) != 0;
  }
  WordProbe Probe(int entry, std::string_view s) const {
    const Node n = Walk(Root(entry), s);
    return {n != kNone, IsWord(n)};
  }
  std::size_t NodeCount() const { return nodes_.size(); }

 private:
  static constexpr std::uint32_t kWordBit = 1u << 31;
  // Bits 0 to 25: which letters follow; bit 31: a word ends here. The children of a node lie
  // side by side in letter order from firstChild on.
  struct PackedNode {
    std::uint32_t bits = 0;
    std::int32_t firstChild = 0;
  };
  void AddEntry(std::string_view text);

  std::vector<PackedNode> nodes_;
  std::array<Node, kEntryCount> roots_{};
  std::array<std::size_t, kEntryCount> builtSizes_{};
  bool built_ = false;
};

}  // namespace zindle
