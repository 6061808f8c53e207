// Keeping the words the game refused in their file beside the program: read tolerantly and only
// from the file's newest end, added to, cut to the limit, and never losing a line it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// Ten capitals, a different word for each number.
std::string NumberedWord(std::size_t i) {
  std::string w = "WORD";
  for (std::size_t n = i; w.size() < 10; n /= 26) w += static_cast<char>('A' + n % 26);
  return w;
}

// Words as the file holds them, each with CR LF.
std::string Lines(std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += NumberedWord(i) + "\r\n";
  return text;
}

// Whatever a person or another program may leave in the file: each case's words are read, each
// line that is not a word is reported (blank lines are not), in file order.
TEST_F(RefusedFileTest, ReadsWordsHoweverWrittenAndReportsEveryOtherLine) {
  const std::string longLine(70, 'x');
  const std::string cutInAccent = std::string(59, 'x') + "\xC3\xA9" + "tail";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> words;
    std::vector<std::string> reported;
  };
  const Case cases[] = {
      {"CR LF", "CAT\r\nDOG\r\n", {"CAT", "DOG"}, {}},
      {"a BOM first",
       "\xEF\xBB\xBF"
       "CAT\r\nDOG\r\n",
       {"CAT", "DOG"},
       {}},
      {"a BOM before a line that is not a word", "\xEF\xBB\xBFhello world\n", {}, {"hello world"}},
      {"a BOM elsewhere is part of its line",
       "CAT\n\xEF\xBB\xBF"
       "DOG\n",
       {"CAT"},
       {"\xEF\xBB\xBF"
        "DOG"}},
      {"lower and mixed case", "cat\r\nDoG\nemU", {"CAT", "DOG", "EMU"}, {}},
      {"lone CR, LF and mixed line ends",
       "CAT\rDOG\nEMU\r\nELK\r\r\nGNU\n\rYAK",
       {"CAT", "DOG", "EMU", "ELK", "GNU", "YAK"},
       {}},
      {"spaces and tabs around", "  CAT \t\r\n\tdog\n EMU", {"CAT", "DOG", "EMU"}, {}},
      {"blank lines", "\r\n \t \r\n\n\rCAT\r\n   \n", {"CAT"}, {}},
      {"the shortest and longest words",
       "QI\nABCDEFGHIJ\nQ\nABCDEFGHIJK\n",
       {"QI", "ABCDEFGHIJ"},
       {"Q", "ABCDEFGHIJK"}},
      {"not letters A to Z",
       "C4T\nCA T\nCAT.\n\xC3\xA9T\xC3\xA9\nDOG",
       {"DOG"},
       {"C4T", "CA T", "CAT.", "\xC3\xA9T\xC3\xA9"}},
      {"a line that is not a word is reported as it is, spaces and all",
       "  no way \nCAT",
       {"CAT"},
       {"  no way "}},
      {"control characters are shown as ?", "CAT\x01\nD\tOG\n", {}, {"CAT?", "D?OG"}},
      {"a long line is cut", longLine + "\nCAT", {"CAT"}, {std::string(60, 'x') + "..."}},
      {"the cut never splits a character", cutInAccent, {}, {std::string(59, 'x') + "..."}},
      {"twice, in any case", "cat\nCAT\n Cat", {"CAT"}, {}},
      {"empty", "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.text);
    RefusedWords words;
    const RefusedFileReport report = words.Load(folder_);
    EXPECT_EQ(words.Size(), c.words.size());
    for (const std::string& w : c.words) EXPECT_TRUE(words.Contains(w)) << w;
    EXPECT_EQ(report.shown, c.reported);
    EXPECT_EQ(report.unusableLines, c.reported.size());
  }
}

// Every line that is not a word counts; the first ten are shown.
TEST_F(RefusedFileTest, TheReportShowsTheFirstTenLinesAndCountsThemAll) {
  std::string text;
  for (int i = 1; i <= 13; ++i) text += "note " + std::to_string(i) + "\r\nCAT\r\n";
  Write(text);
  RefusedWords words;
  const RefusedFileReport report = words.Load(folder_);
  EXPECT_EQ(report.unusableLines, 13u);
  ASSERT_EQ(report.shown.size(), 10u);
  EXPECT_EQ(report.shown.front(), "note 1");
  EXPECT_EQ(report.shown.back(), "note 10");
}

// The newest 5000 words are the last ones; of a word written twice, its last place counts, so it
// stays although its first place is among the oldest.
TEST_F(RefusedFileTest, ReadsTheNewestWordsFromTheEnd) {
  constexpr std::size_t kLimit = 5000;  // the refused words kept
  Write(Lines(0, 8000) + NumberedWord(10) + "\r\n");
  RefusedWords words;
  words.Load(folder_);
  EXPECT_EQ(words.Size(), kLimit);
  EXPECT_TRUE(words.Contains(NumberedWord(10))) << "written again last";
  EXPECT_FALSE(words.Contains(NumberedWord(3000)));
  EXPECT_TRUE(words.Contains(NumberedWord(3001)));
  EXPECT_TRUE(words.Contains(NumberedWord(7999)));
  // Learning one more drops the oldest in the file's order, and the words of the part never read
  // go with it: the file holds the newest 5000 in their order.
  EXPECT_TRUE(words.Add("NEWWORD"));
  EXPECT_FALSE(words.Contains(NumberedWord(3001)));
  EXPECT_EQ(File(), Lines(3002, 8000) + NumberedWord(10) + "\r\nNEWWORD\r\n");
}

// A line that is not a word keeps its place when the file is written anew at the limit, in the
// part Load read as in the part before it, which it never read.
TEST_F(RefusedFileTest, AWriteAtTheLimitKeepsEveryLineThatIsNotAWord) {
  Write("first note\r\n" + NumberedWord(0) + "\n  a note between \r\n" + Lines(1, 5000) +
        "last note\r");
  RefusedWords words;
  const RefusedFileReport report = words.Load(folder_);
  EXPECT_EQ(report.unusableLines, 2u) << "the first note lies before the newest 5000 words";
  EXPECT_TRUE(words.Add("NEWWORD"));
  EXPECT_TRUE(words.Saved());
  EXPECT_EQ(File(),
            "first note\r\n  a note between \r\n" + Lines(1, 5000) + "last note\r\nNEWWORD\r\n");
  // Once carried over, the notes of the part never read are kept like the others.
  EXPECT_TRUE(words.Add("NEWERWORD"));
  EXPECT_EQ(File(), "first note\r\n  a note between \r\n" + Lines(2, 5000) +
                        "last note\r\nNEWWORD\r\nNEWERWORD\r\n");
  RefusedWords again;
  EXPECT_EQ(again.Load(folder_).unusableLines, 1u) << "the other notes lie before the newest 5000";
  EXPECT_EQ(again.Size(), 5000u);
}

// The lines carried over from the part never read are bounded in number: the newest 1000 stay.
TEST_F(RefusedFileTest, AtMostAThousandUnreadLinesAreCarriedOver) {
  std::string notes;
  for (int i = 1; i <= 1002; ++i) notes += "note " + std::to_string(i) + "\r\n";
  Write(notes + Lines(0, 5000));
  RefusedWords words;
  EXPECT_EQ(words.Load(folder_).unusableLines, 0u);
  EXPECT_TRUE(words.Add("NEWWORD"));
  EXPECT_EQ(File(), notes.substr(notes.find("note 3\r\n")) + Lines(1, 5000) + "NEWWORD\r\n");
}

// Load reads no more than 4 MB of the file's end: a line is read when the line end before it is
// among those bytes. A file of nothing but lines that are not words costs no more.
TEST_F(RefusedFileTest, ReadsNoMoreThanFourMegabytesOfTheEnd) {
  constexpr std::size_t kReadBytes = 4 * 1024 * 1024;
  for (std::size_t extra : {0, 1}) {
    SCOPED_TRACE(extra);
    // Notes of 100 bytes with their line end, then one to make up the size.
    const std::size_t tail = kReadBytes - std::string_view("\nOLDER\n").size() + extra;
    const std::string note = std::string(99, '-') + "\n";
    std::string notes;
    while (notes.size() + note.size() <= tail) notes += note;
    notes += std::string(tail - notes.size() - 1, '=') + "\n";
    const std::string before = std::string(2 * kReadBytes, '#');  // one line, never read
    Write(before + "\nOLDER\n" + notes);
    RefusedWords words;
    const RefusedFileReport report = words.Load(folder_);
    EXPECT_EQ(words.Contains("OLDER"), extra == 0);
    EXPECT_EQ(report.unusableLines,
              static_cast<std::size_t>(std::count(notes.begin(), notes.end(), '\n')));
  }
}

// The part never read because of the read limit keeps its lines that are not words too, when the
// file is written anew; its words go, older than all the words read.
TEST_F(RefusedFileTest, AWriteAfterALongFileKeepsItsUnreadNotes) {
  std::string notes;  // 300 notes of 14 KB: the newest 4 MB hold most of them
  for (int i = 0; i < 300; ++i) notes += std::to_string(i) + std::string(14'000, '.') + "\n";
  Write("head note\nOLDWORD\n" + notes + Lines(0, 4999));
  RefusedWords words;
  const RefusedFileReport report = words.Load(folder_);
  EXPECT_FALSE(words.Contains("OLDWORD"));
  EXPECT_LT(report.unusableLines, 300u);
  EXPECT_EQ(words.Size(), 4999u);
  EXPECT_TRUE(words.Add("NEWONE"));
  EXPECT_TRUE(words.Add("NEWTWO"));
  std::string expected = "head note\r\n";
  for (std::size_t at = 0; at < notes.size(); at = notes.find('\n', at) + 1)
    expected += notes.substr(at, notes.find('\n', at) - at) + "\r\n";
  EXPECT_EQ(File(), expected + Lines(1, 4999) + "NEWONE\r\nNEWTWO\r\n");
}

// A word learned never joins the file's last line, whatever ends it now: the file as Load saw it,
// or as another program left it since.
TEST_F(RefusedFileTest, AnAppendedWordNeverJoinsTheLastLine) {
  struct Case {
    const char* what;
    std::string atLoad;
    std::string since;  // appended by another program after Load
    std::string after;
  };
  const Case cases[] = {
      {"no file", "", "", "DOG\r\n"},
      {"CR LF", "CAT\r\n", "", "CAT\r\nDOG\r\n"},
      {"LF", "CAT\n", "", "CAT\nDOG\r\n"},
      {"a lone CR", "CAT\r", "", "CAT\rDOG\r\n"},
      {"no line end", "CAT", "", "CAT\r\nDOG\r\n"},
      {"a line that is not a word without its end", "CAT\r\nno word", "",
       "CAT\r\nno word\r\nDOG\r\n"},
      {"another program's word without its end", "CAT\r\n", "EMU", "CAT\r\nEMU\r\nDOG\r\n"},
      {"another program ended the line", "CAT", "\r\n", "CAT\r\nDOG\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_ / kRefusedFileName);
    if (!c.atLoad.empty()) Write(c.atLoad);
    RefusedWords words;
    words.Load(folder_);
    if (!c.since.empty())
      std::ofstream(dir_ / kRefusedFileName, std::ios::binary | std::ios::app) << c.since;
    EXPECT_TRUE(words.Add("DOG"));
    EXPECT_TRUE(words.Saved());
    EXPECT_EQ(File(), c.after);
    RefusedWords again;
    again.Load(folder_);
    EXPECT_TRUE(again.Contains("DOG"));
    EXPECT_EQ(again.Contains("CAT"), c.atLoad.starts_with("CAT"));
  }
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
