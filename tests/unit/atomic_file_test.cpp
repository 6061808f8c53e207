// Writing a whole file at once: through a temporary file of each write's own, which replaces the
// target only when complete and is never left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "tests/temp_folder.h"

namespace zindle {
namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The names in a folder, sorted.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every test leaves the writes as it found them.
class AtomicFileTest : public ::testing::Test {
 protected:
  ~AtomicFileTest() override { SetAtomicWriteProbe({}); }

  TempFolder temp_{"atomic"};
  const std::filesystem::path& dir_ = temp_.Path();
  const std::filesystem::path target_ = dir_ / "Brimlock.sav";
};

TEST_F(AtomicFileTest, WritesAndReplacesLeavingOnlyTheFile) {
  ASSERT_TRUE(WriteFileAtomically(target_, "first"));
  EXPECT_EQ(Read(target_), "first");
  ASSERT_TRUE(WriteFileAtomically(target_, "second, longer"));
  ASSERT_TRUE(WriteFileAtomically(target_, "third"));
  EXPECT_EQ(Read(target_), "third");
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"Brimlock.sav"});
}

// Two writers of the same file at the same moment: the second writes while the first's temporary
// file is complete and about to replace the target. Each has its own temporary beside the target,
// neither touches the other's, and the last to finish wins whole.
TEST_F(AtomicFileTest, TwoWritesAtOnceNeverShareATemporaryFile) {
  ASSERT_TRUE(WriteFileAtomically(target_, "before"));
  std::vector<std::filesystem::path> temporaries;
  std::string firstAfterSecond;
  bool secondWritten = false;
  SetAtomicWriteProbe({.written = [&](const std::filesystem::path& temp) {
    temporaries.push_back(temp);
    if (temporaries.size() == 1) {
      secondWritten = WriteFileAtomically(target_, "second writer");
      firstAfterSecond = Read(temp);
    }
    return true;
  }});
  ASSERT_TRUE(WriteFileAtomically(target_, "first writer"));
  EXPECT_TRUE(secondWritten);
  ASSERT_EQ(temporaries.size(), 2u);
  EXPECT_NE(temporaries[0], temporaries[1]);
  const std::regex named(R"(Brimlock\.sav\.[0-9a-f]{16}\.tmp)");
  for (const auto& t : temporaries) {
    EXPECT_EQ(t.parent_path(), dir_) << t;
    EXPECT_TRUE(std::regex_match(t.filename().string(), named)) << t;
  }
  EXPECT_EQ(firstAfterSecond, "first writer") << "the second write reached the first's temporary";
  EXPECT_EQ(Read(target_), "first writer");
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"Brimlock.sav"});
}

// A name already taken, by another program's temporary or one left behind by a writer that was
// stopped, is never written through: the write takes another name and leaves that file alone.
TEST_F(AtomicFileTest, ATemporaryNameTakenAlreadyIsPassedOver) {
  const std::filesystem::path taken = dir_ / "Brimlock.sav.00000000000000ab.tmp";
  std::ofstream(taken, std::ios::binary) << "another writer's";
  std::vector<std::uint64_t> names{0xab, 0xab, 0xcd};  // taken twice, then free
  auto nextName = [&] {
    const std::uint64_t n = names.front();
    names.erase(names.begin());
    return n;
  };
  std::vector<std::filesystem::path> temporaries;
  auto written = [&](const std::filesystem::path& temp) {
    temporaries.push_back(temp);
    return true;
  };
  SetAtomicWriteProbe({.name = nextName, .written = written});
  ASSERT_TRUE(WriteFileAtomically(target_, "mine"));
  EXPECT_EQ(temporaries, std::vector{dir_ / "Brimlock.sav.00000000000000cd.tmp"});
  EXPECT_EQ(Read(taken), "another writer's");
  EXPECT_EQ(Read(target_), "mine");
  EXPECT_EQ(Names(dir_),
            (std::vector<std::string>{"Brimlock.sav", "Brimlock.sav.00000000000000ab.tmp"}));
}

// However a write fails, it says so, the target is as it was, and no temporary file is left.
TEST_F(AtomicFileTest, AFailedWriteLeavesNeitherATemporaryNorAChangedTarget) {
  enum class Fault { LastMoment, TargetIsAFolder, MissingFolder };
  for (Fault fault : {Fault::LastMoment, Fault::TargetIsAFolder, Fault::MissingFolder}) {
    SCOPED_TRACE(static_cast<int>(fault));
    TempFolder folder("atomic-fault");
    std::filesystem::path target = folder.Path() / "Zindle.bmp";
    std::vector<std::string> before;
    switch (fault) {
      case Fault::LastMoment:
        ASSERT_TRUE(WriteFileAtomically(target, "old picture"));
        SetAtomicWriteProbe({.written = [](const std::filesystem::path&) { return false; }});
        break;
      case Fault::TargetIsAFolder:
        std::filesystem::create_directories(target / "inside");
        break;
      case Fault::MissingFolder:
        target = folder.Path() / "gone" / "Zindle.bmp";
        break;
    }
    before = Names(folder.Path());
    EXPECT_FALSE(WriteFileAtomically(target, "new picture"));
    SetAtomicWriteProbe({});
    EXPECT_EQ(Names(folder.Path()), before);
    if (fault == Fault::LastMoment) {
      EXPECT_EQ(Read(target), "old picture");
    } else if (fault == Fault::TargetIsAFolder) {
      EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    }
  }
}

}  // namespace
}  // namespace zindle
