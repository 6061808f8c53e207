#include "play/refused_words.h"

#include <fstream>
#include <iterator>

#include "common/atomic_file.h"

namespace zindle {

bool IsWordLine(std::string_view line) {
  if (line.size() < 2 || line.size() > 10) return false;
  for (char c : line)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

void RefusedWords::Load(const std::string& folder) {
  path_ = folder + std::string(kRefusedFileName);
  order_.clear();
  set_.clear();
  std::ifstream in(PathFromUtf8(path_), std::ios::binary);
  std::string line;
  unfinishedLine_ = false;
  while (std::getline(in, line)) {
    // A last line without its line end (a file cut short, or written by hand) must not run into
    // the next word appended.
    unfinishedLine_ = in.eof() && !line.empty();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!IsWordLine(line) || !set_.insert(line).second) continue;
    order_.push_back(line);
  }
  // The newest words are the last lines.
  DropOldest();
}

bool RefusedWords::DropOldest() {
  if (order_.size() <= kRefusedLimit) return false;
  while (order_.size() > kRefusedLimit) {
    set_.erase(order_.front());
    order_.pop_front();
  }
  return true;
}

bool RefusedWords::Add(std::string_view word) {
  if (!IsWordLine(word) || Contains(word)) return false;
  order_.emplace_back(word);
  set_.emplace(word);
  saved_ = DropOldest() ? Rewrite() : Append(word);
  return true;
}

bool RefusedWords::Append(std::string_view word) {
  if (path_.empty()) return false;
  std::ofstream out(PathFromUtf8(path_), std::ios::binary | std::ios::app);
  if (unfinishedLine_) out << "\r\n";
  out << word << "\r\n";
  out.close();
  if (out) unfinishedLine_ = false;
  return static_cast<bool>(out);
}

bool RefusedWords::Rewrite() {
  if (path_.empty()) return false;
  std::string text;
  for (const std::string& w : order_) text.append(w).append("\r\n");
  if (!WriteFileAtomically(PathFromUtf8(path_), text)) return false;
  unfinishedLine_ = false;
  return true;
}

}  // namespace zindle
