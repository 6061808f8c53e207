// Word entry: decides whether BestWord is played now, clicks its cells along BestPath and the
// final button; and the target word's own entry. An entry begins only while the board read in
// this tick still spells the word along its path.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "play/play_state.h"
#include "play/tick_options.h"

namespace zindle {

// The entry decision made after each thinking wave.
bool ShouldEnterWord(Host& host, const TickOptions& tick, const Thinking& thinking);

// Whether `letters` spell `word` along `path` (entry 0 the count, then the cells), cell by cell:
// a "QU" cell gives two letters, and where `stars` allows, a star gives the one letter it was
// taken as.
enum class StarCells { NotLetters, AnyLetter };
bool BoardSpells(const BoardLetters& letters, std::string_view word,
                 const std::array<std::int16_t, 11>& path, StarCells stars);

// The tick count at which an entry made its final click; empty when it did not get there.
using FinalClick = std::optional<std::int32_t>;

// Enters BestWord in the game located in this tick. When the board no longer spells it, nothing
// is clicked and thinking starts afresh.
FinalClick EnterWord(Host& host, const TickOptions& tick, const BoardTables& board,
                     const BoardLetters& letters, Thinking& thinking);
// Enters the target word along BestPath. However it ends, finished, paused or stopped, it clears
// BestWord, so that the next tick looks for the target word again or thinks afresh.
FinalClick EnterTargetWord(Host& host, const TickOptions& tick, const BoardTables& board,
                           const BoardLetters& letters, Thinking& thinking);

// An entry stopped part-way leaves its tiles selected in the game, and the next word's tiles would
// join them. Before another entry the selection is finished with the finish button (the game
// takes or rejects it, and clears it either way). True when it clicked: the tick then ends, and
// the next one reads the board afresh.
bool FinishLeftSelection(Host& host, const TickOptions& tick, Thinking& thinking);

// The cells of a path as the record shows them: "12,7,3".
std::string CellsText(const std::array<std::int16_t, 11>& path);

}  // namespace zindle
