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
  hold_ = LogHold::None;
}

std::string EventLog::Stamped(std::string_view text) {
  std::string line = LogTimeText(desktop_.LocalClock());
  line.append("  ").append(text).append("\r\n");
  return line;
}

bool EventLog::RollOver() {
  // A read-only old log is left as it is, on every system: Windows refuses to replace it, and
  // whoever marked it so meant to keep it.
  std::error_code ec;
  const std::filesystem::file_status old = std::filesystem::status(oldPath_, ec);
  if (!ec && std::filesystem::is_regular_file(old) &&
      (old.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
    return false;
  // The move replaces the old log by itself, so Zindle.old.log goes only once the log has taken
  // its place. A move that fails (the old log held open elsewhere, say) deletes nothing.
  std::error_code failed;
  std::filesystem::rename(path_, oldPath_, failed);
  return !failed;
}

bool EventLog::Append(const std::string& lines) {
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  if (out) out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
  out.close();
  return static_cast<bool>(out);
}

void EventLog::Write(std::string_view text) {
  if (!open_) return;
  std::string lines = Stamped(text);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  if (ec || size + lines.size() <= kLogLimitBytes || RollOver()) {
    hold_ = LogHold::None;
    writing_ = Append(lines);
    return;
  }
  // The old log holds the rollover up: the lines are kept past the limit rather than lost, up to
  // a second limit that leaves room for the line saying the log is full.
  if (hold_ == LogHold::None) {
    hold_ = LogHold::PastLimit;
    lines.insert(0, Stamped(std::string(kOldLogFileName) +
                            " cannot be replaced (read-only, or open in another program): this "
                            "log goes on past 1 MB, up to 4 MB"));
  }
  if (hold_ == LogHold::PastLimit) {
    const std::string full = Stamped(std::string(kLogFileName) + " is full: no more lines until " +
                                     std::string(kOldLogFileName) + " can be replaced");
    if (size + lines.size() + full.size() <= kLogHeldLimitBytes) {
      writing_ = Append(lines);
      return;
    }
    hold_ = LogHold::Full;
    Append(full);
  }
  writing_ = false;
}

}  // namespace zindle
