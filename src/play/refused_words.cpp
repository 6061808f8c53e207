#include "play/refused_words.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "common/atomic_file.h"

namespace zindle {
namespace {

constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// A line without the spaces and tabs around it.
std::string_view Trimmed(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// The word a non-blank trimmed line holds, in upper case; empty when it holds none.
std::string WordOf(std::string_view trimmed) {
  std::string word(trimmed);
  for (char& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return IsWordLine(word) ? word : std::string();
}

// A line as the report shows it: at most kRefusedShownBytes, cut before a UTF-8 character rather
// than through it, control characters as '?' so that the log keeps one line an event.
std::string Shown(std::string_view line) {
  std::string text;
  if (line.size() > kRefusedShownBytes) {
    std::size_t cut = kRefusedShownBytes;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    text.assign(line.substr(0, cut)).append("...");
  } else {
    text.assign(line);
  }
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = '?';
  return text;
}

// The lines of a file from its last to its first, read in blocks from the end. Nothing before
// `floor` is read: a line is given only when the line end before it lies at `floor` or later, or
// when it starts the file.
class LinesFromTheEnd {
 public:
  LinesFromTheEnd(std::istream& in, std::uint64_t size, std::uint64_t floor)
      : in_(in), floor_(floor), bufferAt_(size), start_(size) {}

  // The next line towards the start, without its line end (a CR LF gives an empty line between
  // them); false at the start of the file, at the floor, or when reading failed. The text lasts
  // until the next call.
  bool Next(std::string_view& line) {
    for (;;) {
      const std::size_t at =
          pending_ == 0 ? std::string::npos : buffer_.find_last_of("\r\n", pending_ - 1);
      if (at != std::string::npos) {
        line = std::string_view(buffer_).substr(at + 1, pending_ - at - 1);
        start_ = bufferAt_ + at + 1;
        pending_ = at;
        return true;
      }
      if (bufferAt_ == 0) {
        if (done_) return false;
        done_ = true;
        line = std::string_view(buffer_).substr(0, pending_);
        start_ = 0;
        return true;
      }
      if (bufferAt_ <= floor_ || !ReadBlock()) return false;
    }
  }
  // Where the last line given starts: the bytes before it were not given.
  std::uint64_t Start() const { return start_; }

 private:
  // Puts the block before the buffer in front of the bytes not yet given. The block is at least
  // as long as those, so that a long line costs its length in copies only a few times over.
  bool ReadBlock() {
    const std::uint64_t n =
        std::min<std::uint64_t>(std::max(kBlockBytes, pending_), bufferAt_ - floor_);
    std::string block(static_cast<std::size_t>(n), '\0');
    in_.seekg(static_cast<std::streamoff>(bufferAt_ - n));
    if (!in_.read(block.data(), static_cast<std::streamsize>(n))) return false;
    block.append(buffer_, 0, pending_);
    buffer_ = std::move(block);
    bufferAt_ -= n;
    pending_ += static_cast<std::size_t>(n);
    return true;
  }

  std::istream& in_;
  const std::uint64_t floor_;
  std::uint64_t bufferAt_;  // the file offset of buffer_[0]
  std::string buffer_;
  std::size_t pending_ = 0;  // buffer_'s first bytes, not given yet
  std::uint64_t start_;
  bool done_ = false;
};

// The lines that are not words among the file's first `bytes`, in file order: the newest
// kRefusedKeptUnreadLines of them, no more than kRefusedReadBytes in all. Words and blank lines
// are passed over.
std::deque<std::string> UnusableLinesOfTheStart(const std::filesystem::path& path,
                                                std::uint64_t bytes) {
  std::deque<std::string> kept;
  std::ifstream in(path, std::ios::binary);
  std::uint64_t keptBytes = 0;
  std::string line;
  bool tooLong = false;
  auto endLine = [&] {
    const std::string_view text = Trimmed(line);
    if (!tooLong && !text.empty() && WordOf(text).empty()) {
      keptBytes += line.size();
      kept.push_back(std::move(line));
      while (kept.size() > kRefusedKeptUnreadLines || keptBytes > kRefusedReadBytes) {
        keptBytes -= kept.front().size();
        kept.pop_front();
      }
    }
    line.clear();
    tooLong = false;
  };
  std::string block(kBlockBytes, '\0');
  for (std::uint64_t at = 0; in && at < bytes;) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(kBlockBytes, bytes - at));
    in.read(block.data(), static_cast<std::streamsize>(n));
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    std::string_view text(block.data(), got);
    if (at == 0 && text.starts_with(kBom)) text.remove_prefix(kBom.size());
    at += got;
    while (!text.empty()) {
      const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
      if (!tooLong) {
        line.append(text.substr(0, end));
        // A line that could never be kept is not held whole.
        if (line.size() > kRefusedReadBytes) {
          tooLong = true;
          line.clear();
        }
      }
      if (end == text.size()) break;
      endLine();
      text.remove_prefix(end + 1);
    }
  }
  endLine();
  return kept;
}

}  // namespace

bool IsWordLine(std::string_view line) {
  if (line.size() < 2 || line.size() > 10) return false;
  for (char c : line)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

RefusedFileReport RefusedWords::Load(const std::string& folder) {
  path_ = folder + std::string(kRefusedFileName);
  lines_.clear();
  set_.clear();
  words_ = 0;
  unreadBytes_ = 0;
  RefusedFileReport report;
  std::ifstream in(PathFromUtf8(path_), std::ios::binary | std::ios::ate);
  if (!in) return report;
  const std::streamoff size = in.tellg();
  if (size <= 0) return report;
  const std::uint64_t bytes = static_cast<std::uint64_t>(size);
  // Only the newest words count, and they are the last lines: the file is read from its end,
  // and no further than the limit needs.
  LinesFromTheEnd reader(in, bytes, bytes > kRefusedReadBytes ? bytes - kRefusedReadBytes : 0);
  std::vector<Line> newestFirst;
  std::string_view line;
  while (words_ < kRefusedLimit && reader.Next(line)) {
    if (reader.Start() == 0 && line.starts_with(kBom)) line.remove_prefix(kBom.size());
    const std::string_view text = Trimmed(line);
    if (text.empty()) continue;
    std::string word = WordOf(text);
    if (word.empty()) {
      newestFirst.push_back({std::string(line), false});
    } else if (set_.insert(word).second) {  // an older place of a word read already goes
      newestFirst.push_back({std::move(word), true});
      ++words_;
    }
  }
  unreadBytes_ = reader.Start();
  lines_.assign(std::make_move_iterator(newestFirst.rbegin()),
                std::make_move_iterator(newestFirst.rend()));
  for (const Line& l : lines_) {
    if (l.word) continue;
    if (report.shown.size() < kRefusedShownLines) report.shown.push_back(Shown(l.text));
    ++report.unusableLines;
  }
  return report;
}

bool RefusedWords::DropOldest() {
  if (words_ <= kRefusedLimit) return false;
  // Lines that are not words stay where they are; only words go.
  for (auto it = lines_.begin(); words_ > kRefusedLimit && it != lines_.end();) {
    if (!it->word) {
      ++it;
      continue;
    }
    set_.erase(it->text);
    it = lines_.erase(it);
    --words_;
  }
  return true;
}

bool RefusedWords::Add(std::string_view word) {
  if (!IsWordLine(word) || Contains(word)) return false;
  lines_.push_back({std::string(word), true});
  set_.emplace(word);
  ++words_;
  saved_ = DropOldest() ? Rewrite() : Append(word);
  return true;
}

bool RefusedWords::Append(std::string_view word) {
  if (path_.empty()) return false;
  const std::filesystem::path path = PathFromUtf8(path_);
  // A last line without its line end (a file cut short, or written by hand or by another program
  // since Load) must not run into the word: the file's last byte decides, as it is now.
  bool joins = false;
  {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (in && in.tellg() > 0) {
      in.seekg(-1, std::ios::end);
      joins = !IsLineEnd(static_cast<char>(in.get()));
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (joins) out << "\r\n";
  out << word << "\r\n";
  out.close();
  return static_cast<bool>(out);
}

bool RefusedWords::Rewrite() {
  if (path_.empty()) return false;
  const std::filesystem::path path = PathFromUtf8(path_);
  // The part of the file Load did not read lies beyond the limit: a write anew comes only once
  // more than kRefusedLimit words are held, all newer than its words, so its words go now. Its
  // other lines are someone's writing that Zindle cannot judge, so they are read once here and
  // kept before the rest, as many as a bounded file allows; from then on they are held like the
  // lines Load read.
  std::deque<std::string> unread;
  if (unreadBytes_ > 0) unread = UnusableLinesOfTheStart(path, unreadBytes_);
  std::string text;
  for (const std::string& l : unread) text.append(l).append("\r\n");
  for (const Line& l : lines_) text.append(l.text).append("\r\n");
  if (!WriteFileAtomically(path, text)) return false;
  for (auto it = unread.rbegin(); it != unread.rend(); ++it)
    lines_.push_front({std::move(*it), false});
  unreadBytes_ = 0;
  return true;
}

}  // namespace zindle
