// The word search: FindTargetWord, which looks for the target word on star tiles, and
// ThinkingWave, which explores words from a random cell for at most 500 ms, keeping the longest
// find as BestWord and BestPath.
#pragma once

#include "app/host.h"
#include "play/play_state.h"
#include "play/tick_options.h"

namespace zindle {

// Both return false when they found play paused: the game tick then ends at once.
bool FindTargetWord(Host& host, const TickOptions& tick, const BoardTables& board,
                    const BoardLetters& letters, Thinking& thinking);
bool ThinkingWave(Host& host, const TickOptions& tick, const BoardTables& board,
                  const BoardLetters& letters, const WordLibrary& library, Thinking& thinking);

}  // namespace zindle
