#include "play/letters.h"

namespace zindle {

void GlyphTemplates::Fill() {
  filled = true;
}

// Until letter reading lands, no cell is recognised and the tick shows "Wait".
std::int16_t ReadBoard(const Frame&, Point, const BoardTables&, const GlyphTemplates&, int,
                       BoardLetters& letters) {
  letters.fill("");
  return 0;
}

}  // namespace zindle
