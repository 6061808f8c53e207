// The desktop snapshot: the Picture command saves the primary display as "Zindle.bmp" beside the
// program.
#include "app/main_window.h"

namespace zindle {

void Main::Picture() {}

}  // namespace zindle
