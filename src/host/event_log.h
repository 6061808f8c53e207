// Zindle.log beside the program: what Zindle did, one line an event with the local date and time
// (UTF-8, CR LF line ends), kept below 1 MB by one rollover to Zindle.old.log. While the old log
// cannot be replaced the log goes on, to a second limit, and says so. A folder that cannot be
// written costs nothing else: the events are simply not kept.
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
// How far the log goes on while Zindle.old.log cannot be replaced (read-only, or held open by
// another program), rather than lose its lines; its last line then says that it is full.
inline constexpr std::uintmax_t kLogHeldLimitBytes = 4 * 1024 * 1024;

// "2026-12-13 09:05:07.042"
std::string LogTimeText(const LocalTime& t);

// Whether the log keeps its limit: the rollover works, or the old log holds it up and the log
// goes on past the limit, or it has reached the second limit too and keeps no more lines.
enum class LogHold { None, PastLimit, Full };

class EventLog {
 public:
  explicit EventLog(Desktop& desktop) : desktop_(desktop) {}

  // From now on lines go to Zindle.log in `folder` (UTF-8, ending with the path separator).
  void Open(const std::string& folder);
  // Appends one line; before it would pass the limit, the log moves to Zindle.old.log (replacing
  // the one there) and starts afresh. While that move fails, the log goes on to
  // kLogHeldLimitBytes, saying why once; there it says once that it is full, and later lines are
  // not written. Each line tries the move again, and one that succeeds starts afresh.
  void Write(std::string_view text);
  // Whether the last line reached the file.
  bool Writing() const { return writing_; }
  LogHold Hold() const { return hold_; }

 private:
  std::string Stamped(std::string_view text);
  // Moves the log to the old log's place; false when the old log may not or cannot be replaced.
  bool RollOver();
  bool Append(const std::string& lines);

  Desktop& desktop_;
  std::filesystem::path path_;
  std::filesystem::path oldPath_;
  bool open_ = false;
  bool writing_ = false;
  LogHold hold_ = LogHold::None;
};

}  // namespace zindle
