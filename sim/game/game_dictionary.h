// The simulated game's dictionary: every word of the packed word list (the program's library at
// 100 %), decoded once per process, with the lookups the game's verdicts need.
#pragma once

#include <string>
#include <string_view>

#include "play/word_library.h"

namespace zindle::sim {

class GameDictionary {
 public:
  // The one dictionary, decoded on first use.
  static const GameDictionary& Shared();

  // The first word, in alphabetical order, that `letters` spells when each '?' may stand for any
  // letter; empty when there is none.
  std::string Resolve(std::string_view letters) const;
  bool Contains(std::string_view word) const { return !word.empty() && Resolve(word) == word; }

  const WordLibrary& Library() const { return library_; }
  const WordIndex& Index() const { return library_.index; }

 private:
  GameDictionary();
  bool Resolve(WordIndex::Node node, std::string_view rest, std::string& word) const;

  WordLibrary library_;
};

}  // namespace zindle::sim
