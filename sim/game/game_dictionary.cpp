/*
 * Decodes the word library once, then finds the first word that fits a pattern by walking the
 * index one letter at a time and backing up when a branch fails.
 */
#include "sim/game/game_dictionary.h"

namespace zindle::sim {

GameDictionary::GameDictionary() {
  DecodeWordLibrary(JoinPackedWordList(), ComputeLetterQuotas(100), library_, {});
  BuildIndex(library_);
}

const GameDictionary& GameDictionary::Shared() {
  static const GameDictionary dictionary;
  return dictionary;
}

bool GameDictionary::Resolve(WordIndex::Node node, std::string_view rest, std::string& word,
                             const WordFilter& takes) const {
  if (node == WordIndex::kNone) return false;
  if (rest.empty()) return Index().IsWord(node) && (!takes || takes(word));
  const char first = rest.front();
  const char from = first == '?' ? 'A' : first;
  const char to = first == '?' ? 'Z' : first;
  // Trying the letters upwards makes the first hit the alphabetically first: C?T reaches CAT
  // before COT.
  for (char c = from; c <= to; ++c) {
    word.push_back(c);
    // On success the letters stay in the caller's string; on failure the pop restores the prefix
    // for the next letter.
    if (Resolve(Index().Step(node, c), rest.substr(1), word, takes)) return true;
    word.pop_back();
  }
  return false;
}

std::string GameDictionary::Resolve(std::string_view letters, const WordFilter& takes) const {
  if (letters.empty()) return {};
  // The index keeps one tree per initial letter, whose root stands for the empty text.
  const char first = letters.front();
  const char from = first == '?' ? 'A' : first;
  const char to = first == '?' ? 'Z' : first;
  std::string word;
  for (char c = from; c <= to; ++c) {
    // Refuses a first character outside A to Z, which has no tree in the index.
    if (c < 'A' || c > 'Z') return {};
    word.assign(1, c);
    if (Resolve(Index().Step(Index().Root(c - 'A' + 1), c), letters.substr(1), word, takes))
      return word;
  }
  return {};
}

}  // namespace zindle::sim
