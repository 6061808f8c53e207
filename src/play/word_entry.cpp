#include "play/word_entry.h"

namespace zindle {

bool ShouldEnterWord(Host&, const TickOptions&, const Thinking&) {
  return false;
}

void EnterWord(Host&, const TickOptions&, const BoardTables&, Point, Thinking&) {}

void EnterTargetWord(Host&, const TickOptions&, const BoardTables&, Point, Thinking&) {}

}  // namespace zindle
