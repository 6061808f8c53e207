#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include <unistd.h>

#include "common/atomic_file.h"
#include "settings/clock_text.h"
#include "settings/options.h"
#include "settings/settings_file.h"

namespace zindle {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("zindle-settings-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    folder_ = dir_.string() + "/";
  }
  void TearDown() override {
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path File() const { return dir_ / "Brimlock.sav"; }
  void Write(const std::vector<unsigned char>& bytes) {
    std::ofstream out(File(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  std::vector<unsigned char> Read() {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void ExpectDefaults(const OptionCodes& c) {
    EXPECT_EQ(c.Code(Option::Speed), 0);
    EXPECT_EQ(c.Code(Option::Frequency), 0);
    EXPECT_EQ(c.Code(Option::Duration), 0);
    EXPECT_EQ(c.Code(Option::ThinkTime), 100);
    EXPECT_EQ(c.Code(Option::WordLength), 10);
    EXPECT_EQ(c.Code(Option::LibraryPercent), 100);
    EXPECT_EQ(c.Code(Option::IgnoreBlue), 1);
    EXPECT_EQ(c.Code(Option::StartWith), 0);
    EXPECT_EQ(c.Code(Option::DelayStart), 10);
  }
  std::filesystem::path dir_;
  std::string folder_;
};

TEST_F(SettingsFileTest, MissingFileIsCreatedEmptyAndDefaultsApply) {
  OptionCodes c = LoadSettings(folder_);
  ExpectDefaults(c);
  ASSERT_TRUE(std::filesystem::exists(File()));
  EXPECT_EQ(std::filesystem::file_size(File()), 0u);
  EXPECT_EQ(c.At(1), 255);
  EXPECT_EQ(c.At(1024), 255);
}

TEST_F(SettingsFileTest, OnlyExactly1024BytesAreRead) {
  for (std::size_t length : {1023u, 1025u}) {
    Write(std::vector<unsigned char>(length, 7));
    OptionCodes c = LoadSettings(folder_);
    ExpectDefaults(c);
    EXPECT_EQ(c.At(1), 255) << length;
    EXPECT_EQ(std::filesystem::file_size(File()), length) << "the file is left as it was";
  }
  Write(std::vector<unsigned char>(1024, 7));
  OptionCodes c = LoadSettings(folder_);
  EXPECT_EQ(c.At(1), 7);
  EXPECT_EQ(c.Code(Option::Speed), 7);
  EXPECT_EQ(c.Code(Option::WordLength), 7);
  EXPECT_EQ(c.Code(Option::StartWith), 7);
}

TEST_F(SettingsFileTest, AllBytes255LoadExactlyTheDefaults) {
  Write(std::vector<unsigned char>(1024, 255));
  ExpectDefaults(LoadSettings(folder_));
}

TEST_F(SettingsFileTest, LoadRulesBringEachOptionIntoRange) {
  struct Case {
    int position;
    unsigned char stored;
    unsigned char loaded;
  };
  const Case cases[] = {
      {140, 0, 100}, {140, 101, 100}, {140, 1, 1},     {141, 1, 10},  {141, 11, 10},
      {141, 2, 2},   {932, 101, 0},   {932, 100, 100}, {85, 101, 0},  {85, 100, 100},
      {280, 101, 0}, {430, 0, 100},   {430, 101, 100}, {430, 37, 37}, {434, 7, 1},
      {434, 0, 0},   {504, 27, 27},   {504, 100, 100}, {504, 101, 0}, {869, 0, 10},
      {869, 56, 10}, {869, 55, 55},   {869, 1, 1},     {100, 0, 0},   {1024, 3, 3},
  };
  for (const Case& k : cases) {
    std::vector<unsigned char> bytes(1024, 50);
    bytes[static_cast<std::size_t>(k.position - 1)] = k.stored;
    Write(bytes);
    OptionCodes c = LoadSettings(folder_);
    EXPECT_EQ(c.At(k.position), k.loaded)
        << "position " << k.position << " stored " << int(k.stored);
  }
}

TEST_F(SettingsFileTest, FirstSaveWritesDefaultsAnd255Elsewhere) {
  OptionCodes c = LoadSettings(folder_);
  c.Store(Option::WordLength, 6);
  ASSERT_TRUE(SaveSettings(folder_, c));
  std::vector<unsigned char> bytes = Read();
  ASSERT_EQ(bytes.size(), 1024u);
  const std::pair<int, int> expected[] = {{85, 0},  {140, 100}, {141, 6},  {280, 0}, {430, 100},
                                          {434, 1}, {504, 0},   {869, 10}, {932, 0}};
  int options = 0;
  for (int position = 1; position <= 1024; ++position) {
    int want = 255;
    for (auto [p, v] : expected)
      if (p == position) want = v, ++options;
    EXPECT_EQ(bytes[static_cast<std::size_t>(position - 1)], want) << "position " << position;
  }
  EXPECT_EQ(options, 9);
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename(), "Brimlock.sav") << "nothing else is left beside it";
  // The saved record loads back unchanged.
  EXPECT_EQ(LoadSettings(folder_).Bytes(), c.Bytes());
}

TEST_F(SettingsFileTest, SaveAfterTheFileDisappearedCreatesIt) {
  OptionCodes c = LoadSettings(folder_);
  std::filesystem::remove(File());
  EXPECT_TRUE(SaveSettings(folder_, c));
  EXPECT_EQ(std::filesystem::file_size(File()), 1024u);
}

TEST_F(SettingsFileTest, AFailedWriteReportsFailureAndKeepsTheOldFile) {
  OptionCodes c = LoadSettings(folder_);
  ASSERT_TRUE(SaveSettings(folder_, c));
  c.Store(Option::Speed, 90);
  if (geteuid() == 0) {
    // Root writes into read-only folders: the write fails once the new bytes are written instead.
    SetAtomicWriteProbe({.written = [](const std::filesystem::path&) { return false; }});
    EXPECT_FALSE(SaveSettings(folder_, c));
    SetAtomicWriteProbe({});
  } else {
    std::filesystem::permissions(
        dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(SaveSettings(folder_, c));
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all);
  }
  EXPECT_EQ(std::filesystem::file_size(File()), 1024u);
  EXPECT_EQ(LoadSettings(folder_).Code(Option::Speed), 0);
}

TEST_F(SettingsFileTest, MissingFolderReportsFailureWithoutCrashing) {
  OptionCodes c;
  c.BringIntoRange();
  EXPECT_FALSE(SaveSettings(folder_ + "no-such-folder/", c));
  ExpectDefaults(LoadSettings(folder_ + "no-such-folder/"));
}

TEST(RestScaleTest, MatchesTheTable) {
  const std::pair<int, int> table[] = {{0, 0},     {1, 1},      {5, 5},    {6, 7},    {8, 10},
                                       {10, 13},   {27, 60},    {50, 246}, {75, 961}, {90, 2125},
                                       {99, 3408}, {100, 3599}, {-3, 0}};
  for (auto [code, seconds] : table) EXPECT_EQ(RestScale(code), seconds) << "code " << code;
}

TEST(RestScaleTest, SinglePrecisionAgreesWithDoubleBelowTheTop) {
  double term = 1.0, sum = 0.0;
  for (int code = 1; code <= 99; ++code) {
    term *= 1.0535;
    sum += term;
    EXPECT_EQ(RestScale(code), static_cast<int>(std::floor(sum))) << "code " << code;
  }
}

TEST(ClockTextTest, FormatsMinutesAndHours) {
  const std::pair<int, const char*> table[] = {
      {0, "0:00"},     {7, "0:07"},       {59, "0:59"},      {60, "1:00"},       {750, "12:30"},
      {3599, "59:59"}, {3600, "1:00:00"}, {3909, "1:05:09"}, {36000, "10:00:00"}};
  for (auto [seconds, text] : table) EXPECT_EQ(ClockText(seconds), text) << seconds;
}

TEST(OptionTextTest, ValueTextsAndCaptions) {
  // Names the byte it was asked for, so that the code page's part shows.
  const CodePageConverter codePage = [](unsigned char c) { return "#" + std::to_string(c); };
  const std::pair<int, const char*> startWith[] = {
      {0, "Any"}, {1, "#65"}, {26, "#90"}, {27, "#91"}, {63, "#127"}, {64, "#128"}, {100, "#164"}};
  for (auto [code, text] : startWith)
    EXPECT_EQ(OptionValueText(Option::StartWith, code, codePage), text) << code;
  EXPECT_EQ(OptionValueText(Option::Frequency, 100, codePage), "59:59");
  EXPECT_EQ(OptionValueText(Option::Duration, 50, codePage), "4:06");
  EXPECT_EQ(OptionValueText(Option::Speed, 100, codePage), "100");
  EXPECT_EQ(OptionCaption(Option::ThinkTime, 100, codePage), "Think Time  100");
  EXPECT_EQ(OptionCaption(Option::StartWith, 0, codePage), "Starts with:  Any");
  EXPECT_EQ(OptionCaption(Option::StartWith, 5, codePage), "Starts with:  #69");
  EXPECT_EQ(OptionCaption(Option::Frequency, 0, codePage), "Frequency  0:00");
  EXPECT_EQ(OptionCaption(Option::LibraryPercent, 100, codePage), "Library Percent  100");
}

}  // namespace
}  // namespace zindle
