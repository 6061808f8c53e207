#include "play/refused_words.h"

#include <algorithm>
#include <fstream>
#include <sstream>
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

// How the file's text is written, told by its first bytes: UTF-16 has its byte-order mark
// (Notepad's "Unicode" and "Unicode big endian"); anything else is read as UTF-8.
enum class Encoding { Utf8, Utf16Le, Utf16Be };

Encoding EncodingOf(std::string_view head) {
  if (head.starts_with("\xFF\xFE")) return Encoding::Utf16Le;
  if (head.starts_with("\xFE\xFF")) return Encoding::Utf16Be;
  return Encoding::Utf8;
}

// The bytes of one character (code unit) of the encoding.
std::size_t UnitBytes(Encoding e) {
  return e == Encoding::Utf8 ? 1 : 2;
}

// The code unit at `at` of UTF-16 bytes.
char16_t Utf16At(std::string_view bytes, std::size_t at, Encoding e) {
  const auto b0 = static_cast<unsigned char>(bytes[at]);
  const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
  return static_cast<char16_t>(e == Encoding::Utf16Le ? b0 | b1 << 8 : b0 << 8 | b1);
}

// UTF-16 bytes as UTF-8; a surrogate without its partner becomes U+FFFD, as does nothing else.
std::string Utf8FromUtf16(std::string_view bytes, Encoding e) {
  std::string text;
  text.reserve(bytes.size() / 2);
  const std::size_t units = bytes.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    char32_t c = Utf16At(bytes, 2 * i, e);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units) {
      const char32_t low = Utf16At(bytes, 2 * (i + 1), e);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      text += static_cast<char>(0xE0 | c >> 12);
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | c >> 18);
      text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// Plain ASCII text (a word, a line end) in the file's encoding.
std::string Encoded(std::string_view ascii, Encoding e) {
  if (e == Encoding::Utf8) return std::string(ascii);
  std::string bytes;
  for (char c : ascii) {
    if (e == Encoding::Utf16Be) bytes += '\0';
    bytes += c;
    if (e == Encoding::Utf16Le) bytes += '\0';
  }
  return bytes;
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

}  // namespace

bool IsWordLine(std::string_view line) {
  if (line.size() < 2 || line.size() > 10) return false;
  for (char c : line)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

RefusedFileReport RefusedWords::Load(const std::string& folder) {
  path_ = folder + std::string(kRefusedFileName);
  words_.clear();
  set_.clear();
  RefusedFileReport report;
  std::ifstream in(PathFromUtf8(path_), std::ios::binary | std::ios::ate);
  if (!in) return report;
  const std::streamoff size = in.tellg();
  if (size <= 0) return report;
  const std::uint64_t bytes = static_cast<std::uint64_t>(size);
  char head[2] = {};
  in.seekg(0);
  in.read(head, bytes < 2 ? 1 : 2);
  const Encoding encoding = EncodingOf(std::string_view(head, bytes < 2 ? 1 : 2));
  // Only the newest words count, and they are the last lines: the file is read from its end,
  // and no further than the limit needs. UTF-16 is read as UTF-8, from the same part of the end.
  std::istringstream window;
  std::uint64_t windowBytes = bytes;
  std::uint64_t floor = bytes > kRefusedReadBytes ? bytes - kRefusedReadBytes : 0;
  if (encoding != Encoding::Utf8) {
    const std::uint64_t units = (bytes - 2) / 2;  // after the byte-order mark
    const std::uint64_t readUnits = std::min<std::uint64_t>(units, kRefusedReadBytes / 2);
    const std::uint64_t from = 2 + (units - readUnits) * 2;
    std::string raw(static_cast<std::size_t>(readUnits * 2), '\0');
    in.seekg(static_cast<std::streamoff>(from));
    if (!in.read(raw.data(), static_cast<std::streamsize>(raw.size()))) return report;
    std::string text = Utf8FromUtf16(raw, encoding);
    // As for UTF-8, a line counts only when the line end before it was read.
    if (from > 2) text.erase(0, std::min(text.find_first_of("\r\n"), text.size()));
    windowBytes = text.size();
    floor = 0;
    window.str(std::move(text));
  }
  std::istream& source = encoding == Encoding::Utf8 ? static_cast<std::istream&>(in) : window;
  LinesFromTheEnd reader(source, windowBytes, floor);
  std::vector<std::string> newestFirst;
  std::deque<std::string> oldestUnusable;  // the oldest lines that are not words, newest first
  std::string_view line;
  while (newestFirst.size() < kRefusedLimit && reader.Next(line)) {
    if (reader.Start() == 0 && line.starts_with(kBom)) line.remove_prefix(kBom.size());
    const std::string_view text = Trimmed(line);
    if (text.empty()) continue;
    std::string word = WordOf(text);
    if (word.empty()) {
      ++report.unusableLines;
      oldestUnusable.push_back(Shown(line));
      if (oldestUnusable.size() > kRefusedShownLines) oldestUnusable.pop_front();
    } else if (set_.insert(word).second) {  // an older place of a word read already goes
      newestFirst.push_back(std::move(word));
    }
  }
  words_.assign(std::make_move_iterator(newestFirst.rbegin()),
                std::make_move_iterator(newestFirst.rend()));
  report.shown.assign(oldestUnusable.rbegin(), oldestUnusable.rend());
  return report;
}

bool RefusedWords::DropOldest() {
  if (words_.size() <= kRefusedLimit) return false;
  while (words_.size() > kRefusedLimit) {
    set_.erase(words_.front());
    words_.pop_front();
  }
  return true;
}

bool RefusedWords::Add(std::string_view word) {
  if (!IsWordLine(word) || Contains(word)) return false;
  words_.emplace_back(word);
  set_.emplace(word);
  saved_ = Append(word);
  // The file keeps its newest words too; one that could not be added to is left as it is.
  if (DropOldest() && saved_) DropOldestFromFile();
  return true;
}

bool RefusedWords::Append(std::string_view word) {
  if (path_.empty()) return false;
  const std::filesystem::path path = PathFromUtf8(path_);
  // The word goes in the file's own encoding. A last line without its line end (a file cut short,
  // or written by hand or by another program since Load) must not run into the word: the file's
  // last character decides, as it is now.
  Encoding encoding = Encoding::Utf8;
  bool joins = false;
  {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size > 0) {
      char head[2] = {};
      in.seekg(0);
      in.read(head, size < 2 ? 1 : 2);
      encoding = EncodingOf(std::string_view(head, size < 2 ? 1 : 2));
      const std::streamoff unit = static_cast<std::streamoff>(UnitBytes(encoding));
      if (size > (encoding == Encoding::Utf8 ? 0 : 2)) {
        char last[2] = {};
        in.seekg(-unit, std::ios::end);
        in.read(last, unit);
        const char16_t c = encoding == Encoding::Utf8 ? static_cast<unsigned char>(last[0])
                                                      : Utf16At({last, 2}, 0, encoding);
        joins = !IsLineEnd(c < 0x80 ? static_cast<char>(c) : 'x');
      }
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (joins) out << Encoded("\r\n", encoding);
  out << Encoded(std::string(word) + "\r\n", encoding);
  out.close();
  return static_cast<bool>(out);
}

bool RefusedWords::DropOldestFromFile() {
  const std::filesystem::path path = PathFromUtf8(path_);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return false;
  // A file grown beyond the bound by other hands is only added to: writing it anew would hold up
  // the tick that learned the word. Its oldest words stay unread.
  if (size > kRefusedRewriteBytes) return true;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  {
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  const Encoding encoding = EncodingOf(bytes);
  const std::size_t unit = UnitBytes(encoding);
  const std::size_t mark = encoding != Encoding::Utf8                  ? 2
                           : std::string_view(bytes).starts_with(kBom) ? kBom.size()
                                                                       : 0;
  const std::size_t end = mark + (bytes.size() - std::min(mark, bytes.size())) / unit * unit;
  auto charAt = [&](std::size_t at) -> char16_t {
    return encoding == Encoding::Utf8 ? static_cast<unsigned char>(bytes[at])
                                      : Utf16At(bytes, at, encoding);
  };
  // The file's lines as their bytes, without their line ends (CR LF, LF or a lone CR).
  std::vector<std::string_view> lines;
  std::size_t begin = mark;
  for (std::size_t at = mark; at < end;) {
    if (encoding == Encoding::Utf8) {  // the common case, in a plain loop that runs fast
      while (at < end && bytes[at] != '\r' && bytes[at] != '\n') ++at;
      if (at == end) break;
    }
    const char16_t c = charAt(at);
    at += unit;
    if (c != '\r' && c != '\n') continue;
    lines.push_back(std::string_view(bytes).substr(begin, at - unit - begin));
    if (c == '\r' && at < end && charAt(at) == '\n') at += unit;
    begin = at;
  }
  if (begin < end) lines.push_back(std::string_view(bytes).substr(begin, end - begin));
  // The newest kRefusedLimit words stay, each in its newest place, as Load reads them; every
  // other line stays where it is, as it is.
  std::vector<bool> keep(lines.size(), true);
  std::unordered_set<std::string> newest;
  bool dropped = false;
  for (std::size_t i = lines.size(); i-- > 0;) {
    const std::string decoded =
        encoding == Encoding::Utf8 ? std::string() : Utf8FromUtf16(lines[i], encoding);
    const std::string_view text = Trimmed(encoding == Encoding::Utf8 ? lines[i] : decoded);
    const std::string word = text.size() <= 10 ? WordOf(text) : std::string();
    if (word.empty()) continue;
    if (newest.size() < kRefusedLimit && newest.insert(word).second) continue;
    keep[i] = false;
    dropped = true;
  }
  if (!dropped) return true;
  std::string kept = bytes.substr(0, mark);
  const std::string lineEnd = Encoded("\r\n", encoding);
  kept.reserve(bytes.size() + lines.size() * lineEnd.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (keep[i]) kept.append(lines[i]).append(lineEnd);
  return WriteFileAtomically(path, kept);
}

}  // namespace zindle
