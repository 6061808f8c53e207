#include "host/event_log.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "common/atomic_file.h"

namespace zindle {

std::string LogTimeText(const LocalTime& t) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                t.hour, t.minute, t.second, t.millisecond);
  return text;
}

void EventLog::Open(const std::string& folder) {
  path_ = PathFromUtf8(folder + std::string(kLogFileName));
  oldPath_ = PathFromUtf8(folder + std::string(kOldLogFileName));
  open_ = true;
}

void EventLog::Write(std::string_view text) {
  if (!open_) return;
  std::string line = LogTimeText(desktop_.LocalClock());
  line.append("  ").append(text).append("\r\n");
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  if (!ec && size + line.size() > kLogLimitBytes) {
    // The move replaces the old log by itself, so Zindle.old.log goes only once the log has taken
    // its place. A move that fails (the old log held open elsewhere, say) deletes nothing: the
    // record stops at the limit, and each later line tries the move again.
    std::error_code failed;
    std::filesystem::rename(path_, oldPath_, failed);
    if (failed) {
      writing_ = false;
      return;
    }
  }
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.close();
  writing_ = static_cast<bool>(out);
}

}  // namespace zindle
