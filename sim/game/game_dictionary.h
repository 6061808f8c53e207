// The simulated game's dictionary: every word of the packed word list (the program's library at
// 100 %), decoded once per process, with the lookups the game's verdicts need. Which of these
// words a game takes is the game's own matter (its rules), passed in as a filter.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "play/word_library.h"

namespace zindle::sim {

// Whether a game takes a whole word of the dictionary; an empty filter takes every word.
using WordFilter = std::function<bool(std::string_view word)>;

class GameDictionary {
 public:
  // The one dictionary, decoded on first use.
  static const GameDictionary& Shared();

  // The first word, in alphabetical order, that `letters` spells when each '?' may stand for any
  // letter and that `takes` takes; empty when there is none.
  std::string Resolve(std::string_view letters, const WordFilter& takes = {}) const;
  bool Contains(std::string_view word) const { return !word.empty() && Resolve(word) == word; }

  const WordLibrary& Library() const { return library_; }
  const WordIndex& Index() const { return library_.index; }

 private:
  GameDictionary();
  bool Resolve(WordIndex::Node node, std::string_view rest, std::string& word,
               const WordFilter& takes) const;

  WordLibrary library_;
};

}  // namespace zindle::sim
