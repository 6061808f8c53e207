// The one exception of play: a run-time failure (an overflow, an index outside a table, a full path
// stack) ends the running tick at once and silently; the tick boundary catches it.
#pragma once

#include <cstddef>

namespace zindle {

struct TickFailure {};

// Index into a table with the bounds a run-time failure guards.
template <typename Table>
auto& At(Table& table, long index) {
  if (index < 0 || static_cast<unsigned long>(index) >= table.size()) throw TickFailure{};
  return table[static_cast<std::size_t>(index)];
}

}  // namespace zindle
