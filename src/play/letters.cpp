#include "play/letters.h"

namespace zindle {

void GlyphTemplates::Fill() {
  filled = true;
}

}  // namespace zindle
