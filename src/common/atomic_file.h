// Writing a whole file so that it is either replaced completely or left as it was: the bytes go to
// a temporary file of this write's own beside it, renamed over the old one once complete and
// removed when anything fails. Paths are UTF-8 (wide on Windows, so any folder name works).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace zindle {

std::filesystem::path PathFromUtf8(const std::string& utf8);

// True when `path` now holds exactly `bytes`. The temporary file is named
// "<name>.<16 hex digits>.tmp" and created only where no file of that name exists, so two writers
// of the same file at once, in this program or another, never write through the same temporary.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// True when `folder` takes a new file now: a temporary one is made there and removed again.
bool FolderTakesNewFiles(const std::filesystem::path& folder);

// For tests: stand-ins for what a write takes from the system. An empty probe (the default) lets
// every write go on as it would.
struct AtomicWriteProbe {
  // The number whose 16 hex digits name the next temporary file tried; random when empty.
  std::function<std::uint64_t()> name = {};
  // Called with the temporary file once it holds all the bytes, just before it replaces the
  // target. False makes the write fail there, as a full disk would; a probe that writes the same
  // target itself stands for a second writer at the same moment.
  std::function<bool(const std::filesystem::path& temporary)> written = {};
};
void SetAtomicWriteProbe(AtomicWriteProbe probe);

}  // namespace zindle
