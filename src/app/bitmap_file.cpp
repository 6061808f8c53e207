#include "app/bitmap_file.h"

#include "common/atomic_file.h"

namespace zindle {
namespace {

constexpr std::uint32_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::vector<std::uint8_t> EncodeBitmap(const Frame& frame) {
  const std::uint64_t width = static_cast<std::uint64_t>(frame.Width());
  const std::uint64_t height = static_cast<std::uint64_t>(frame.Height());
  const std::uint64_t stride = (width * 3 + 3) / 4 * 4;
  const std::uint64_t imageBytes = stride * height;
  const std::uint64_t fileBytes = kFileHeaderBytes + kInfoHeaderBytes + imageBytes;
  if (fileBytes > UINT32_MAX) return {};

  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(fileBytes));
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(fileBytes));
  Put32(out, 0);  // two reserved words
  Put32(out, kFileHeaderBytes + kInfoHeaderBytes);
  // BITMAPINFOHEADER: a positive height means the rows are stored from the bottom up.
  Put32(out, kInfoHeaderBytes);
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);   // planes
  Put16(out, 24);  // bits per pixel
  Put32(out, 0);   // BI_RGB: not compressed
  Put32(out, static_cast<std::uint32_t>(imageBytes));
  Put32(out, 0);  // horizontal and vertical resolution: not given
  Put32(out, 0);
  Put32(out, 0);  // no colour table
  Put32(out, 0);

  const std::size_t padding = static_cast<std::size_t>(stride - width * 3);
  for (int y = frame.Height() - 1; y >= 0; --y) {
    const Colour* row = frame.Row(y);
    for (int x = 0; x < frame.Width(); ++x) {
      out.push_back(static_cast<std::uint8_t>(BlueOf(row[x])));
      out.push_back(static_cast<std::uint8_t>(GreenOf(row[x])));
      out.push_back(static_cast<std::uint8_t>(RedOf(row[x])));
    }
    out.insert(out.end(), padding, 0);
  }
  return out;
}

bool WriteBitmapFile(const std::filesystem::path& path, const Frame& frame) {
  const std::vector<std::uint8_t> bytes = EncodeBitmap(frame);
  if (bytes.empty()) return false;
  return WriteFileAtomically(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace zindle
