// Writing a whole file so that it is either replaced completely or left as it was: the bytes go to
// a temporary file beside it, which is renamed over the old one once complete and removed when
// anything fails. Paths are UTF-8 (wide on Windows, so folders with any characters work).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zindle {

std::filesystem::path PathFromUtf8(const std::string& utf8);

// True when `path` now holds exactly `bytes`.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zindle
