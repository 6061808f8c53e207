// An exhaustive solver for the longest word on a board under the program's growing rule: distinct
// cells, each new cell touching any cell already on the path, a QU cell giving two letters, words
// of 2 to 10 letters of a library. The yardstick the play benchmark measures the program's words
// against.
#pragma once

#include <string>
#include <vector>

#include "play/honeycomb.h"
#include "play/letters.h"
#include "play/word_index.h"
#include "sim/game/game_dictionary.h"
#include "sim/game/honeycomb_painter.h"

namespace zindle::sim {

// Star cells are never used (normal rounds), or stand for any letter (five-letter rounds).
enum class StarCells { Unused, AnyLetter };

struct Spelled {
  std::string word;  // empty when the board spells no word
  std::vector<int> cells;
};

// The longest word that `takes` takes (every word when empty), and of those the first found: roots
// in cell order, letters A to Z.
Spelled LongestWord(const BoardLetters& letters, const WordIndex& index, StarCells stars,
                    const WordFilter& takes = {});

// The board as the program reads it: a letter, "QU", "*", or "" for an empty cell.
BoardLetters LettersOf(const BoardTiles& tiles);

}  // namespace zindle::sim
