#include "tests/support/log_lines.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace zindle {

std::vector<std::string> LogLines(const std::string& folder, const char* name) {
  std::ifstream in(folder + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // "2026-12-13 08:00:00.000  " before each line's text.
    lines.push_back(line.size() > 25 ? line.substr(25) : line);
  }
  return lines;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
}

std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& re) {
  std::vector<std::string> found;
  const std::regex pattern(re);
  for (const std::string& l : lines)
    if (std::regex_match(l, pattern)) found.push_back(l);
  return found;
}

}  // namespace zindle
