// Zindle.log's rollover to Zindle.old.log: the old log is replaced only by a move that succeeded,
// and while no move can, the log goes on to a second limit rather than lose either file or a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "host/event_log.h"
#include "sim/sim_desktop.h"
#include "tests/temp_folder.h"

namespace zindle {
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class EventLogTest : public ::testing::Test {
 protected:
  // A log that the next line no longer fits.
  const std::string full_ = std::string(kMegabyte - 10, 'a') + "\r\n";
  sim::SimClock clock_;
  sim::SimDesktop desktop_{clock_};
  TempFolder folder_{"log-rollover"};
  const std::filesystem::path log_ = folder_.Path() / "Zindle.log";
  const std::filesystem::path old_ = folder_.Path() / "Zindle.old.log";
};

TEST_F(EventLogTest, ARolloverReplacesTheOldLogWithTheFullOne) {
  for (const std::optional<std::string>& old :
       {std::optional<std::string>(), std::optional<std::string>("older")}) {
    SCOPED_TRACE(old ? "an old log" : "no old log");
    if (old) std::ofstream(old_, std::ios::binary) << *old;
    std::ofstream(log_, std::ios::binary) << full_;
    EventLog log(desktop_);
    log.Open(folder_.Text());
    log.Write("X");
    EXPECT_TRUE(log.Writing());
    EXPECT_EQ(Read(old_), full_);
    const std::string now = Read(log_);
    EXPECT_TRUE(now.ends_with("  X\r\n")) << now;
    EXPECT_EQ(now.find('\n'), now.size() - 1) << "one line";
  }
}

// The ways the move can fail: Zindle.old.log read-only (which Windows will not replace, and is
// not replaced anywhere), or a folder, empty or not (as one held open elsewhere, it cannot be moved
// over). Each is undone by `free`.
struct HeldOldLog {
  const char* what;
  std::function<void(const std::filesystem::path&)> hold;
  std::function<void(const std::filesystem::path&)> free;
};
const HeldOldLog kHeldOldLogs[] = {
    {"a read-only old log",
     [](const std::filesystem::path& old) {
       std::ofstream(old, std::ios::binary) << "kept";
       std::filesystem::permissions(old,
                                    std::filesystem::perms::owner_write |
                                        std::filesystem::perms::group_write |
                                        std::filesystem::perms::others_write,
                                    std::filesystem::perm_options::remove);
     },
     [](const std::filesystem::path& old) {
       std::filesystem::permissions(old, std::filesystem::perms::owner_write,
                                    std::filesystem::perm_options::add);
     }},
    {"an empty folder",
     [](const std::filesystem::path& old) { std::filesystem::create_directories(old); },
     [](const std::filesystem::path& old) { std::filesystem::remove_all(old); }},
    {"a folder with a file",
     [](const std::filesystem::path& old) { std::filesystem::create_directories(old / "kept"); },
     [](const std::filesystem::path& old) { std::filesystem::remove_all(old); }},
};

// While the move fails, both files stay and the log goes on past its limit, saying why once; each
// later line tries the move again, and the first that succeeds moves everything kept.
TEST_F(EventLogTest, AHeldRolloverKeepsTheLinesAndSaysWhyOnce) {
  for (const HeldOldLog& held : kHeldOldLogs) {
    SCOPED_TRACE(held.what);
    std::ofstream(log_, std::ios::binary) << full_;
    held.hold(old_);
    EventLog log(desktop_);
    log.Open(folder_.Text());
    for (const char* line : {"X", "Y"}) {
      log.Write(line);
      EXPECT_TRUE(log.Writing());
      EXPECT_EQ(log.Hold(), LogHold::PastLimit);
    }
    const std::string past = Read(log_);
    ASSERT_TRUE(past.starts_with(full_));
    const std::string added = past.substr(full_.size());
    EXPECT_EQ(std::count(added.begin(), added.end(), '\n'), 3) << added;
    const std::size_t why = added.find("  Zindle.old.log cannot be replaced");
    EXPECT_LT(why, added.find("  X\r\n")) << added;
    EXPECT_LT(added.find("  X\r\n"), added.find("  Y\r\n")) << added;
    EXPECT_TRUE(added.ends_with("  Y\r\n")) << added;
    held.free(old_);
    log.Write("Z");
    EXPECT_TRUE(log.Writing());
    EXPECT_EQ(log.Hold(), LogHold::None);
    EXPECT_EQ(Read(old_), past);
    const std::string now = Read(log_);
    EXPECT_TRUE(now.ends_with("  Z\r\n")) << now;
    EXPECT_EQ(now.find('\n'), now.size() - 1) << "one line";
    std::filesystem::remove(old_);
  }
}

// The log goes on to exactly 4 MB: a line that leaves room for the one saying the log is full is
// written, one a byte longer is not, and that line comes instead, once; later lines are not
// written until the move succeeds.
TEST_F(EventLogTest, AHeldLogStopsAtFourMegabytesAndSaysSoOnce) {
  constexpr std::size_t kHeldLimit = 4 * kMegabyte;
  const std::string line = "2026-12-12 08:00:00.000  X\r\n";  // the length of every line "X"
  // How long the line saying the log is full is: what a log that no line fits ends with.
  std::size_t fullLine = 0;
  {
    std::ofstream(log_, std::ios::binary) << std::string(kHeldLimit - 1, 'a') << '\n';
    kHeldOldLogs[1].hold(old_);
    EventLog log(desktop_);
    log.Open(folder_.Text());
    log.Write("X");
    EXPECT_FALSE(log.Writing());
    EXPECT_EQ(log.Hold(), LogHold::Full);
    const std::string text = Read(log_);
    fullLine = text.size() - kHeldLimit;
    EXPECT_TRUE(text.substr(kHeldLimit).find("  Zindle.log is full") != std::string::npos);
    kHeldOldLogs[1].free(old_);
  }
  for (std::size_t spare : {line.size() + fullLine, line.size() + fullLine - 1}) {
    SCOPED_TRACE(spare);
    std::ofstream(log_, std::ios::binary) << std::string(2 * kMegabyte, 'a') << '\n';
    kHeldOldLogs[0].hold(old_);
    EventLog log(desktop_);
    log.Open(folder_.Text());
    log.Write("X");  // past the limit from now on
    ASSERT_EQ(log.Hold(), LogHold::PastLimit);
    std::ofstream(log_, std::ios::binary | std::ios::trunc)
        << std::string(kHeldLimit - spare - 1, 'b') << '\n';
    log.Write("X");
    const bool fits = spare > line.size() + fullLine - 1;
    EXPECT_EQ(log.Writing(), fits);
    EXPECT_EQ(log.Hold(), fits ? LogHold::PastLimit : LogHold::Full);
    const std::string text = Read(log_);
    EXPECT_EQ(text.size(), kHeldLimit - spare + (fits ? line.size() : fullLine));
    EXPECT_TRUE(text.ends_with(fits ? "  X\r\n" : " can be replaced\r\n"));
    if (!fits) {
      log.Write("X");
      EXPECT_EQ(Read(log_), text) << "nothing more once full";
    }
    kHeldOldLogs[0].free(old_);
    std::filesystem::remove(old_);
  }
}

}  // namespace
}  // namespace zindle
