// The word search: FindTargetWord, which looks for the target word on star tiles, and
// ThinkingWave, which explores words from a random cell for at most 500 ms, keeping the longest
// find as BestWord and BestPath.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/executor.h"
#include "play/answers.h"
#include "play/play_state.h"
#include "play/tick_options.h"

namespace zindle {

// Both end stopped when they found play paused: the game tick then ends at once. A full path
// stack or an overflowing tick count throws TickFailure. Now and then they give the message loop
// a pass.
Task<Result<>> FindTargetWord(Host& host, const TickOptions& tick, const BoardTables& board,
                              const BoardLetters& letters, Thinking& thinking);
Task<Result<>> ThinkingWave(Host& host, const TickOptions& tick, const BoardTables& board,
                            const BoardLetters& letters, const WordLibrary& library,
                            Thinking& thinking);

// How a wave tells prefixes and words apart: through the library's index (the entry texts when
// the index is missing or stale), or by searching the entry texts themselves.
enum class WordLookup { Index, EntryText };

// What a wave did, for tests and the benchmark.
struct WaveTrace {
  struct Word {
    std::string text;
    std::vector<int> cells;
    bool recorded = false;  // it became BestWord
  };
  std::int64_t expansions = 0;
  bool keepWords = false;
  std::vector<Word> words;  // with keepWords: every text found to be a word, in order
};

struct WaveControl {
  WordLookup lookup = WordLookup::Index;
  int startCell = 0;  // 1 to 56 starts there without a draw; 0 draws as play does
  WaveTrace* trace = nullptr;
  // Words the game's answers leave out (refused, or taken in this round), and the word whose
  // answer is still awaited: none is taken as a word (each still leads on to longer words).
  const GameAnswers* answers = nullptr;
  std::string_view awaited = {};
};

Task<Result<>> ThinkingWave(Host& host, const TickOptions& tick, const BoardTables& board,
                            const BoardLetters& letters, const WordLibrary& library,
                            Thinking& thinking, const WaveControl& control);

}  // namespace zindle
