// Reading Zindle.log back in tests: its lines without the stamp, and simple searches over them.
#pragma once

#include <string>
#include <vector>

namespace zindle {

// Zindle.log in `folder` (or another file there), each line without its date, time and line end.
std::vector<std::string> LogLines(const std::string& folder, const char* name = "Zindle.log");

// Whether `text` is one of `texts`.
bool Has(const std::vector<std::string>& texts, const std::string& text);

// How many of `lines` start with `start`.
int CountStartingWith(const std::vector<std::string>& lines, const std::string& start);

// The lines that match the regular expression `re` whole.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& re);

}  // namespace zindle
