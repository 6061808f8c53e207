// Windows bitmap files of screen pictures: 24 bits per pixel, rows bottom-up and padded to four
// bytes, as every picture viewer reads them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/frame.h"

namespace zindle {

// The whole file: the 14-byte file header, the 40-byte info header, then the pixel rows.
// Empty when the picture is too large for the format's 32-bit sizes.
std::vector<std::uint8_t> EncodeBitmap(const Frame& frame);

// Writes the picture to `path`, replacing a file of that name. The bytes go to a temporary file
// beside it that is renamed into place once complete, so a failed write leaves no half-written
// bitmap behind. False when the file could not be written.
bool WriteBitmapFile(const std::filesystem::path& path, const Frame& frame);

}  // namespace zindle
