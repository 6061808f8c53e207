// The word library: the packed word list decoded into one space-delimited text per initial
// letter, at the share of the list that "Library Percent" asks for.
#pragma once

#include <array>
#include <string>

namespace zindle {

struct WordLibrary {
  // Entry k (1 to 26): " " then each word followed by " ", for the letter of code 64 + k.
  std::array<std::string, 27> entries;
};

}  // namespace zindle
