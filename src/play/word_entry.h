// Word entry: decides whether BestWord is played now, clicks its cells along BestPath and the
// final button; and the target word's own entry.
#pragma once

#include "host/host.h"
#include "play/play_state.h"
#include "play/tick_options.h"

namespace zindle {

// The entry decision made after each thinking wave.
bool ShouldEnterWord(Host& host, const TickOptions& tick, const Thinking& thinking);
void EnterWord(Host& host, const TickOptions& tick, const BoardTables& board, Point gameOrigin,
               Thinking& thinking);
// Enters the target word along BestPath. However it ends, finished or paused, it clears BestWord,
// so that the next tick looks for the target word again or thinks afresh.
void EnterTargetWord(Host& host, const TickOptions& tick, const BoardTables& board,
                     Point gameOrigin, Thinking& thinking);

}  // namespace zindle
