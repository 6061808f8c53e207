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

// Text as UTF-16 bytes with the byte-order mark first, as Notepad saves "Unicode" (little-endian)
// and "Unicode big endian".
enum class Endian { Little, Big };
std::string Utf16(std::u16string_view text, Endian endian) {
  std::string bytes;
  const std::u16string marked = u"\uFEFF" + std::u16string(text);
  for (char16_t c : marked) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += endian == Endian::Little ? low : high;
    bytes += endian == Endian::Little ? high : low;
  }
  return bytes;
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
      {"UTF-16 little-endian",
       Utf16(u"cat\r\n \tDOG\r\n\u00e9t\u00e9\r\nEMU\r", Endian::Little),
       {"CAT", "DOG", "EMU"},
       {"\xC3\xA9t\xC3\xA9"}},
      {"UTF-16 big-endian",
       Utf16(u"cat\nDOG\n\u20ac5\nEMU", Endian::Big),
       {"CAT", "DOG", "EMU"},
       {"\xE2\x82\xAC"
        "5"}},
      {"UTF-16 outside the first plane, and a surrogate without its partner",
       Utf16(u"\U0001F41D bee\nCAT\n\xD800!\nDOG", Endian::Little),
       {"CAT", "DOG"},
       {"\xF0\x9F\x90\x9D bee", "\xEF\xBF\xBD!"}},
      {"UTF-16 with nothing after the mark", Utf16(u"", Endian::Big), {}, {}},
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
// stays although its first place is among the oldest (10), or it counts once (7000).
TEST_F(RefusedFileTest, ReadsTheNewestWordsFromTheEnd) {
  constexpr std::size_t kLimit = 5000;  // the refused words kept
  const std::string again = NumberedWord(10) + "\r\n" + NumberedWord(7000) + "\r\n";
  Write(Lines(0, 8000) + again);
  RefusedWords words;
  words.Load(folder_);
  EXPECT_EQ(words.Size(), kLimit);
  EXPECT_TRUE(words.Contains(NumberedWord(10))) << "written again last";
  EXPECT_FALSE(words.Contains(NumberedWord(3000)));
  EXPECT_TRUE(words.Contains(NumberedWord(3001)));
  EXPECT_TRUE(words.Contains(NumberedWord(7999)));
  // Learning one more drops the oldest in the file's order, and the words of the part never read
  // go with it, and so does the older place of a word written twice: the file holds the newest
  // 5000 in their order.
  EXPECT_TRUE(words.Add("NEWWORD"));
  EXPECT_FALSE(words.Contains(NumberedWord(3001)));
  EXPECT_EQ(File(), Lines(3002, 7000) + Lines(7001, 8000) + again + "NEWWORD\r\n");
}

// A line that is not a word keeps its place when the file is written anew at the limit, in the
// part Load read as in the part before it, which it never read; so do blank lines and the BOM.
TEST_F(RefusedFileTest, AWriteAtTheLimitKeepsEveryLineThatIsNotAWord) {
  const std::string bom = "\xEF\xBB\xBF";
  Write(bom + "first note\r\n" + NumberedWord(0) + "\n  a note between \r\n\r\n" + Lines(1, 5000) +
        "last note\r");
  RefusedWords words;
  const RefusedFileReport report = words.Load(folder_);
  EXPECT_EQ(report.unusableLines, 2u) << "the first note lies before the newest 5000 words";
  EXPECT_TRUE(words.Add("NEWWORD"));
  EXPECT_TRUE(words.Saved());
  const std::string head = bom + "first note\r\n  a note between \r\n\r\n";
  EXPECT_EQ(File(), head + Lines(1, 5000) + "last note\r\nNEWWORD\r\n");
  EXPECT_TRUE(words.Add("NEWERWORD"));
  EXPECT_EQ(File(), head + Lines(2, 5000) + "last note\r\nNEWWORD\r\nNEWERWORD\r\n");
  RefusedWords again;
  EXPECT_EQ(again.Load(folder_).unusableLines, 1u) << "the other notes lie before the newest 5000";
  EXPECT_EQ(again.Size(), 5000u);
}

// However many lines that are not words the file holds, none goes when its oldest words are
// dropped: not those Load never reached, nor those another program wrote since Load; of the words
// another program wrote since, the newest count as Load would count them.
TEST_F(RefusedFileTest, EveryLineThatIsNotAWordStaysOnEveryRewrite) {
  std::string notes;
  for (int i = 1; i <= 1002; ++i) notes += "note " + std::to_string(i) + "\r\n";
  Write(notes + Lines(0, 5000));
  RefusedWords words;
  EXPECT_EQ(words.Load(folder_).unusableLines, 0u);
  std::ofstream(dir_ / kRefusedFileName, std::ios::binary | std::ios::app)
      << "written since\nOTHERWORD\n";
  EXPECT_TRUE(words.Add("NEWWORD"));
  EXPECT_EQ(File(), notes + Lines(2, 5000) + "written since\r\nOTHERWORD\r\nNEWWORD\r\n");
  EXPECT_TRUE(words.Add("NEWERWORD"));
  EXPECT_EQ(File(),
            notes + Lines(3, 5000) + "written since\r\nOTHERWORD\r\nNEWWORD\r\nNEWERWORD\r\n");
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

// A file is written anew only up to 256 KB, so that a learned word costs its tick little: a
// larger one, grown by other hands, is only added to and keeps its oldest words unread; Load still
// reads its newest.
TEST_F(RefusedFileTest, AFileBeyond256KilobytesIsOnlyAddedTo) {
  constexpr std::size_t kRewriteBytes = 256 * 1024;
  const std::string added = "NEWWORD\r\n";
  for (std::size_t extra : {0, 1}) {
    SCOPED_TRACE(extra);
    // Notes of 1000 bytes, then one to make up the size the file has once the word is added.
    const std::string words = Lines(0, 5000);
    const std::size_t notesBytes = kRewriteBytes + extra - words.size() - added.size();
    std::string notes;
    while (notes.size() + 2000 <= notesBytes) notes += std::string(998, '.') + "\n\n";
    notes += std::string(notesBytes - notes.size() - 1, ',') + "\n";
    Write(notes + words);
    RefusedWords learned;
    learned.Load(folder_);
    EXPECT_TRUE(learned.Add("NEWWORD"));
    EXPECT_TRUE(learned.Saved());
    EXPECT_FALSE(learned.Contains(NumberedWord(0)));
    if (extra == 0) {
      std::string rewritten;
      for (std::size_t at = 0; at < notes.size(); at = notes.find('\n', at) + 1)
        rewritten += notes.substr(at, notes.find('\n', at) - at) + "\r\n";
      EXPECT_EQ(File(), rewritten + Lines(1, 5000) + added);
    } else {
      EXPECT_EQ(File(), notes + words + added);
    }
    RefusedWords again;
    again.Load(folder_);
    EXPECT_EQ(again.Size(), 5000u);
    EXPECT_TRUE(again.Contains("NEWWORD"));
    EXPECT_FALSE(again.Contains(NumberedWord(0)));
  }
}

// A file saved as UTF-16 is added to and written anew as UTF-16 of its own byte order, its
// other lines as they were, character for character.
TEST_F(RefusedFileTest, AUtf16FileStaysUtf16) {
  for (Endian endian : {Endian::Little, Endian::Big}) {
    SCOPED_TRACE(endian == Endian::Little ? "little-endian" : "big-endian");
    const std::u16string note = u"\u00e9t\u00e9 \U0001F41D\r\n";
    std::u16string text = note + u"cat\r\nno end";
    Write(Utf16(text, endian));
    RefusedWords words;
    EXPECT_EQ(words.Load(folder_).unusableLines, 2u);
    EXPECT_TRUE(words.Add("EMU"));
    text += u"\r\nEMU\r\n";
    EXPECT_EQ(File(), Utf16(text, endian));
    // At the limit the oldest word goes, and the file stays UTF-16.
    std::u16string many = note;
    for (std::size_t i = 0; i < 5000; ++i) {
      const std::string w = NumberedWord(i);
      many += std::u16string(w.begin(), w.end()) + u"\n";
    }
    Write(Utf16(many, endian));
    RefusedWords full;
    full.Load(folder_);
    EXPECT_TRUE(full.Add("EMU"));
    std::u16string expected = note;
    for (std::size_t i = 1; i < 5000; ++i) {
      const std::string w = NumberedWord(i);
      expected += std::u16string(w.begin(), w.end()) + u"\r\n";
    }
    EXPECT_EQ(File(), Utf16(expected + u"EMU\r\n", endian));
    RefusedWords again;
    again.Load(folder_);
    EXPECT_EQ(again.Size(), 5000u);
    EXPECT_TRUE(again.Contains("EMU"));
  }
}

// A UTF-16 file is read from the same 4 MB of its end: a line counts when the line end before it
// lies among those bytes, as in UTF-8; the part of a line the window cuts is not a word.
TEST_F(RefusedFileTest, AUtf16FileIsReadFromTheSameEnd) {
  constexpr std::size_t kReadUnits = 4 * 1024 * 1024 / 2;
  for (bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "the window cuts QI's line" : "the line end before QI starts the window");
    const std::size_t before = 1000;  // characters of the file before the window
    std::u16string text = cut ? std::u16string(before - 1, u'x') + u"QQI\n"
                              : std::u16string(before, u'x') + u"\nQI\n";
    const std::u16string note = std::u16string(99, u'-') + u"\n";
    while (text.size() + note.size() + 4 <= before + kReadUnits) text += note;
    text += std::u16string(before + kReadUnits - text.size() - 4, u'=');
    text += u"\nCAT";
    ASSERT_EQ(text.size(), before + kReadUnits);
    Write(Utf16(text, Endian::Little));
    RefusedWords words;
    words.Load(folder_);
    EXPECT_TRUE(words.Contains("CAT"));
    EXPECT_EQ(words.Contains("QI"), !cut);
  }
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
