#include "play/word_search.h"

namespace zindle {

bool FindTargetWord(Host& host, const TickOptions&, const BoardTables&, const BoardLetters&,
                    Thinking&) {
  host.Pump();
  return !host.Paused();
}

bool ThinkingWave(Host& host, const TickOptions&, const BoardTables&, const BoardLetters&,
                  const WordLibrary&, Thinking&) {
  host.Pump();
  return !host.Paused();
}

}  // namespace zindle
