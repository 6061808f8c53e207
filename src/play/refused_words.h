// The words the game refused: kept in "Zindle.refused.txt" beside the program (one upper-case
// word a line, UTF-8), read at start-up and added to as Zindle learns, so that the word search
// never finds them again. The file stays small: the oldest words go first beyond kRefusedLimit.
// A missing or damaged file costs nothing (bad lines are skipped); a folder that cannot be
// written keeps the learning for the session only.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zindle {

inline constexpr std::string_view kRefusedFileName = "Zindle.refused.txt";
inline constexpr std::size_t kRefusedLimit = 5000;

// Whether a line of the file can be a refused word: 2 to 10 capitals A to Z.
bool IsWordLine(std::string_view line);

class RefusedWords {
 public:
  // Reads the file in `folder` (ending with the path separator); from now on learned words are
  // written there. The words read so far are replaced.
  void Load(const std::string& folder);
  // Takes a word the game refused. False when it was known already or is not a word.
  bool Add(std::string_view word);
  bool Contains(std::string_view word) const {
    return !set_.empty() && set_.find(word) != set_.end();
  }
  std::size_t Size() const { return order_.size(); }
  // Whether the last learned word reached the file.
  bool Saved() const { return saved_; }

 private:
  // Beyond the limit the oldest words go; true when any went.
  bool DropOldest();
  bool Append(std::string_view word);
  bool Rewrite();

  std::string path_;  // UTF-8; empty before Load
  // Looked up by string_view without making a string: the word search asks for every word it finds.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::deque<std::string> order_;  // oldest first
  std::unordered_set<std::string, Hash, std::equal_to<>> set_;
  bool saved_ = true;
  bool unfinishedLine_ = false;  // the file's last line has no line end
};

}  // namespace zindle
