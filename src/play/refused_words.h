// The words the game refused, kept in "Zindle.refused.txt" beside the program so that the word
// search never finds them again: read from the file's newest end at start-up, added to as Zindle
// learns, the oldest words dropped beyond kRefusedLimit, and no other line of the file ever lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zindle {

inline constexpr std::string_view kRefusedFileName = "Zindle.refused.txt";
inline constexpr std::size_t kRefusedLimit = 5000;
// The most of the file's end that Load reads: 5000 words take some 60 KB, so this bounds only a
// file grown by other hands, also one of nothing but lines that are not words.
inline constexpr std::uint64_t kRefusedReadBytes = 4 * 1024 * 1024;
// Of the lines that are not words, Load's report shows this many, each cut to this many bytes.
inline constexpr std::size_t kRefusedShownLines = 10;
inline constexpr std::size_t kRefusedShownBytes = 60;
// The largest file that is written anew to drop its oldest words, a bound on what a learned word
// costs its tick (a few milliseconds at the bound): 5000 words take some 60 KB (twice that in
// UTF-16), so only a file grown by other hands is larger. Such a file is only added to; Load reads
// its newest words all the same.
inline constexpr std::uint64_t kRefusedRewriteBytes = 256 * 1024;

// Whether a line of the file can be a refused word: 2 to 10 capitals A to Z.
bool IsWordLine(std::string_view line);

// What Load could not use among the lines it read: lines that are not words (blank lines aside).
// They stay in the file as they are; RefusedWords says nothing itself, its caller tells the user.
struct RefusedFileReport {
  std::size_t unusableLines = 0;
  // The first kRefusedShownLines of them in file order, each cut to kRefusedShownBytes ("..."
  // marks a cut) with control characters shown as '?'.
  std::vector<std::string> shown;
};

// The file holds one word a line, written in upper case with CR LF, newest last. Reading takes
// lower case (kept in upper case), a UTF-8 BOM, a file saved as UTF-16 with its byte-order mark
// (little- or big-endian: it is added to in the same form), CR LF, LF or lone CR line ends and
// spaces or tabs around a word; of a word written twice the newest place counts.
class RefusedWords {
 public:
  // Reads the file in `folder` (ending with the path separator) from its end backwards until
  // kRefusedLimit words, the start of the file or kRefusedReadBytes; from now on learned words are
  // written there. The words read so far are replaced.
  RefusedFileReport Load(const std::string& folder);
  // Takes a word the game refused. False when it was known already or is not a word.
  bool Add(std::string_view word);
  bool Contains(std::string_view word) const {
    return !set_.empty() && set_.find(word) != set_.end();
  }
  std::size_t Size() const { return words_.size(); }
  // The words kept, oldest first, each in upper case.
  template <typename Visit>
  void ForEachWord(Visit&& visit) const {
    for (const std::string& word : words_) visit(std::string_view(word));
  }
  // Whether the last learned word reached the file.
  bool Saved() const { return saved_; }

 private:
  // Beyond the limit the oldest words go; true when any went.
  bool DropOldest();
  bool Append(std::string_view word);
  // Drops from the file, as it is now, the words older than its newest kRefusedLimit; every other
  // line stays as it is. A file larger than kRefusedRewriteBytes is left alone.
  bool DropOldestFromFile();

  std::string path_;  // UTF-8; empty before Load
  // Looked up by string_view without making a string: the word search asks for every word it finds.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::deque<std::string> words_;  // oldest first
  std::unordered_set<std::string, Hash, std::equal_to<>> set_;
  bool saved_ = true;
};

}  // namespace zindle
