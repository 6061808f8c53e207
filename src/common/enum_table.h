// Tables whose rows are looked up by an enum's number hold that enum's value in each row. The check
// below runs at compile time: a row put in the wrong place, or one missing, fails the build
// instead of showing one value's text, timer or menu state for another.
#pragma once

#include <cstddef>

namespace zindle {

// True when row i of `table` holds the enum value whose number is i, for every row, and the table
// has `count` rows (the enum's number of values).
template <typename Table, typename Row, typename Enum>
constexpr bool RowsFollowEnum(const Table& table, Enum Row::*key, int count) {
  if (table.size() != static_cast<std::size_t>(count)) return false;
  std::size_t i = 0;
  for (const Row& row : table)
    if (static_cast<std::size_t>(row.*key) != i++) return false;
  return true;
}

}  // namespace zindle
