#include "rest/rest_scheduler.h"

namespace zindle {

bool RestStep(Host&, const OptionCodes&, RestState&) {
  return false;
}

}  // namespace zindle
