// Zindle.log beside the program: what Zindle did, one line an event with the local date and time
// (UTF-8, CR LF line ends), kept below 1 MB by one rollover to Zindle.old.log. A folder that
// cannot be written costs nothing else: the events are simply not kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/desktop.h"

namespace zindle {

inline constexpr std::string_view kLogFileName = "Zindle.log";
inline constexpr std::string_view kOldLogFileName = "Zindle.old.log";
inline constexpr std::uintmax_t kLogLimitBytes = 1024 * 1024;

// "2026-12-13 09:05:07.042"
std::string LogTimeText(const LocalTime& t);

class EventLog {
 public:
  explicit EventLog(Desktop& desktop) : desktop_(desktop) {}

  // From now on lines go to Zindle.log in `folder` (UTF-8, ending with the path separator).
  void Open(const std::string& folder);
  // Appends one line; before it would pass the limit, the log moves to Zindle.old.log (replacing
  // the one there) and starts afresh. While that move fails, lines are not written: both files
  // stay as they are.
  void Write(std::string_view text);
  // Whether the last line reached the file.
  bool Writing() const { return writing_; }

 private:
  Desktop& desktop_;
  std::filesystem::path path_;
  std::filesystem::path oldPath_;
  bool open_ = false;
  bool writing_ = false;
};

}  // namespace zindle
