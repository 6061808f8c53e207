// A picture of the screen: width x height colours in the Windows layout (red in the low byte),
// addressed in screen coordinates from (0, 0). Reading outside it gives kClrInvalid.
#pragma once

#include <cstdint>
#include <vector>

namespace zindle {

using Colour = std::uint32_t;
constexpr Colour kClrInvalid = 0xFFFFFFFFu;

constexpr Colour Rgb(int r, int g, int b) {
  return static_cast<Colour>(r & 255) | (static_cast<Colour>(g & 255) << 8) |
         (static_cast<Colour>(b & 255) << 16);
}
constexpr int RedOf(Colour c) {
  return static_cast<int>(c & 255);
}
constexpr int GreenOf(Colour c) {
  return static_cast<int>((c >> 8) & 255);
}
constexpr int BlueOf(Colour c) {
  return static_cast<int>((c >> 16) & 255);
}

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// left/top inside, right/bottom just outside, as GetWindowRect gives them.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Frame {
 public:
  Frame() = default;
  Frame(int width, int height, Colour fill = 0) { Resize(width, height, fill); }

  void Resize(int width, int height, Colour fill = 0) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(std::int32_t x, std::int32_t y) const {
    return static_cast<std::uint32_t>(x) < static_cast<std::uint32_t>(width_) &&
           static_cast<std::uint32_t>(y) < static_cast<std::uint32_t>(height_);
  }
  // ReadPixel: kClrInvalid outside the picture.
  Colour Pixel(std::int32_t x, std::int32_t y) const {
    return Inside(x, y) ? pixels_[Index(x, y)] : kClrInvalid;
  }
  void Set(std::int32_t x, std::int32_t y, Colour c) {
    if (Inside(x, y)) pixels_[Index(x, y)] = c;
  }
  void FillRect(Rect r, Colour c) {
    for (std::int32_t y = r.top; y < r.bottom; ++y)
      for (std::int32_t x = r.left; x < r.right; ++x) Set(x, y, c);
  }
  Colour* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Colour* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Colour* Data() { return pixels_.data(); }
  const Colour* Data() const { return pixels_.data(); }

 private:
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<Colour> pixels_;
};

}  // namespace zindle
