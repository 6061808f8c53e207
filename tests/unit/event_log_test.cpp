// Zindle.log's rollover to Zindle.old.log: the old log is replaced only by a move that succeeded,
// and while no move can, the log stops at its limit rather than lose either file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// The move fails while Zindle.old.log is a folder, empty or not: both stay, no line is written,
// and each later line tries again until the move succeeds.
TEST_F(EventLogTest, AFailedRolloverKeepsBothFilesAndStopsTheLogUntilAMoveSucceeds) {
  for (const char* inside : {"", "kept"}) {
    SCOPED_TRACE(*inside ? "a folder with a file" : "an empty folder");
    std::ofstream(log_, std::ios::binary) << full_;
    std::filesystem::create_directories(old_ / inside);
    EventLog log(desktop_);
    log.Open(folder_.Text());
    for (const char* line : {"X", "Y"}) {
      SCOPED_TRACE(line);
      log.Write(line);
      EXPECT_FALSE(log.Writing());
      EXPECT_EQ(Read(log_), full_);
      EXPECT_TRUE(std::filesystem::is_directory(old_ / inside));
    }
    std::filesystem::remove_all(old_);
    log.Write("Z");
    EXPECT_TRUE(log.Writing());
    EXPECT_EQ(Read(old_), full_);
    const std::string now = Read(log_);
    EXPECT_TRUE(now.ends_with("  Z\r\n")) << now;
    EXPECT_EQ(now.find('\n'), now.size() - 1) << "the lines that found no room are not kept";
    std::filesystem::remove(old_);
  }
}

}  // namespace
}  // namespace zindle
