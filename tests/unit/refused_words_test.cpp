// Keeping the words the game refused in their file beside the program: read tolerantly and only
// from the file's newest end, added to, cut to the limit, and never losing a line it cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "play/refused_words.h"
#include "tests/temp_folder.h"

namespace zindle {
namespace {

class RefusedFileTest : public ::testing::Test {
 protected:
  std::string File() const {
    std::ifstream in(dir_ / kRefusedFileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Write(const std::string& text) {
    std::ofstream(dir_ / kRefusedFileName, std::ios::binary) << text;
  }

  TempFolder temp_{"refused"};
  const std::filesystem::path& dir_ = temp_.Path();
  const std::string folder_ = temp_.Text();
};

TEST_F(RefusedFileTest, LearnedWordsAreAppendedAndReadBack) {
  RefusedWords words;
  words.Load(folder_);
  EXPECT_EQ(words.Size(), 0u) << "no file yet";
  EXPECT_TRUE(words.Add("ZYGOTE"));
  EXPECT_TRUE(words.Add("QI"));
  EXPECT_FALSE(words.Add("QI")) << "known already";
  EXPECT_FALSE(words.Add("qi")) << "not upper case";
  EXPECT_FALSE(words.Add("35987"));
  EXPECT_TRUE(words.Saved());
  EXPECT_EQ(File(), "ZYGOTE\r\nQI\r\n");
  RefusedWords again;
  again.Load(folder_);
  EXPECT_EQ(again.Size(), 2u);
  EXPECT_TRUE(again.Contains("ZYGOTE"));
  EXPECT_TRUE(again.Contains("QI"));
  EXPECT_FALSE(again.Contains("ZYGOT"));
}

TEST_F(RefusedFileTest, ADamagedFileCostsOnlyItsBadLines) {
  Write("CAT\nbad line\r\nDOG\r\n\r\nA\nABCDEFGHIJK\nCAT\n\xC3\xA9T\xC3\xA9\nEMU");
  RefusedWords words;
  words.Load(folder_);
  EXPECT_EQ(words.Size(), 3u);
  for (const char* w : {"CAT", "DOG", "EMU"}) EXPECT_TRUE(words.Contains(w)) << w;
  for (const char* w : {"A", "ABCDEFGHIJK", "bad line", ""}) EXPECT_FALSE(words.Contains(w)) << w;
  EXPECT_TRUE(words.Add("ELK"));
  RefusedWords again;
  again.Load(folder_);
  EXPECT_TRUE(again.Contains("ELK"));
}

TEST_F(RefusedFileTest, TheOldestWordsGoBeyondTheLimit) {
  constexpr std::size_t kLimit = 5000;  // the refused words kept
  std::string text;
  auto word = [](std::size_t i) {
    std::string w = "WORD";
    for (std::size_t n = i; w.size() < 10; n /= 26) w += static_cast<char>('A' + n % 26);
    return w;
  };
  for (std::size_t i = 0; i < kLimit + 3; ++i) text += word(i) + "\r\n";
  Write(text);
  RefusedWords words;
  words.Load(folder_);
  EXPECT_EQ(words.Size(), kLimit);
  EXPECT_FALSE(words.Contains(word(2))) << "the oldest go first";
  EXPECT_TRUE(words.Contains(word(3)));
  EXPECT_TRUE(words.Add("NEWWORD"));
  EXPECT_EQ(words.Size(), kLimit);
  EXPECT_FALSE(words.Contains(word(3)));
  // The file was written anew, as small as the limit allows.
  RefusedWords again;
  again.Load(folder_);
  EXPECT_EQ(again.Size(), kLimit);
  EXPECT_TRUE(again.Contains("NEWWORD"));
  EXPECT_EQ(File().size(), (kLimit - 1) * 12 + 9);
}

TEST_F(RefusedFileTest, AFolderThatCannotBeWrittenKeepsTheLearningForTheSession) {
  RefusedWords words;
  words.Load(folder_ + "gone/");
  EXPECT_TRUE(words.Add("CAT"));
  EXPECT_FALSE(words.Saved());
  EXPECT_TRUE(words.Contains("CAT"));
}

}  // namespace
}  // namespace zindle
