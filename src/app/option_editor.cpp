// The option editor: an option command turns the window into a slider editor; Save stores the
// value, rewrites the settings file and returns the window to normal.
#include "app/main_window.h"

namespace zindle {

void Main::EditOption(Command) {}

void Main::SaveOption() {}

void Main::SliderChanged() {}

}  // namespace zindle
