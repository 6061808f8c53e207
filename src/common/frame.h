// Colours in the Windows layout (red in the low byte), points, sizes and rectangles in desktop
// pixels, and the Frame: a picture of part of the desktop. Reading outside a frame gives
// kClrInvalid.
#pragma once

#include <algorithm>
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
  bool Contains(const Rect& r) const {
    return r.left >= left && r.top >= top && r.right <= right && r.bottom <= bottom;
  }
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The part that two rectangles share; Empty() when they do not overlap.
inline Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// The smallest rectangle that holds both.
inline Rect Enclosing(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// A picture of part of the desktop: width x height colours from its origin on, so that a pixel
// is addressed by its desktop coordinates. A whole-display copy has its origin at (0, 0).
class Frame {
 public:
  Frame() = default;
  Frame(int width, int height, Colour fill = 0) { Resize(width, height, fill); }

  // width x height pixels at the origin (0, 0).
  void Resize(int width, int height, Colour fill = 0) { Cover({0, 0, width, height}, fill); }
  // The pixels of `area` of the desktop, all `fill`; the storage is kept when the size stays.
  void Cover(Rect area, Colour fill = 0) {
    Place(area);
    std::fill(pixels_.begin(), pixels_.end(), fill);
    blank_ = fill == kClrInvalid;
  }
  // Covers `area` without filling it, for a copy that writes every pixel; the storage is reused
  // while the size stays.
  void Place(Rect area) {
    origin_ = {area.left, area.top};
    width_ = area.Width() > 0 ? area.Width() : 0;
    height_ = area.Height() > 0 ? area.Height() : 0;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    blank_ = false;
    written_.clear();
  }
  // Covers `area` with every pixel kClrInvalid, for a copy of some parts of it. When the frame
  // already covers `area` and has held only such copies since, only the parts they wrote are reset:
  // a copy of a few small parts costs no pass over the whole picture, and nothing of an older copy
  // stays readable.
  void Blank(Rect area) {
    if (!blank_ || Area() != area) return Cover(area, kClrInvalid);
    for (const Rect& r : written_) FillRect(r, kClrInvalid);
    written_.clear();
  }
  // Notes that a copy wrote the pixels of `part` after Blank, so that the next Blank resets them.
  // Every pixel written after Blank must lie in a part noted so.
  void Wrote(Rect part) {
    const Rect r = Intersection(part, Area());
    if (!r.Empty()) written_.push_back(r);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  Point Origin() const { return origin_; }
  Rect Area() const { return {origin_.x, origin_.y, origin_.x + width_, origin_.y + height_}; }
  // Whether desktop point (x, y) lies in the picture. The offsets are taken in 64 bits, so no
  // point far away wraps round into it.
  bool Inside(std::int64_t x, std::int64_t y) const {
    return static_cast<std::uint64_t>(x - origin_.x) < static_cast<std::uint64_t>(width_) &&
           static_cast<std::uint64_t>(y - origin_.y) < static_cast<std::uint64_t>(height_);
  }
  // ReadPixel: kClrInvalid outside the picture.
  Colour Pixel(std::int64_t x, std::int64_t y) const {
    return Inside(x, y) ? pixels_[Index(x, y)] : kClrInvalid;
  }
  void Set(std::int64_t x, std::int64_t y, Colour c) {
    if (!Inside(x, y)) return;
    pixels_[Index(x, y)] = c;
    if (c != kClrInvalid) blank_ = false;
  }
  // The pixels of `r` that lie in the picture become `c`.
  void FillRect(Rect r, Colour c) {
    const Rect part = Intersection(r, Area());
    if (part.Empty()) return;
    if (c != kClrInvalid) blank_ = false;
    for (std::int32_t y = part.top; y < part.bottom; ++y) {
      Colour* row = pixels_.data() + Index(part.left, y);
      std::fill(row, row + (part.right - part.left), c);
    }
  }
  // Rows counted from the picture's top, 0 to Height() - 1. A copy of parts writes through
  // these only inside the parts it notes with Wrote.
  Colour* Row(int row) { return pixels_.data() + static_cast<std::size_t>(row) * width_; }
  const Colour* Row(int row) const {
    return pixels_.data() + static_cast<std::size_t>(row) * width_;
  }
  Colour* Data() { return pixels_.data(); }
  const Colour* Data() const { return pixels_.data(); }

 private:
  std::size_t Index(std::int64_t x, std::int64_t y) const {
    return static_cast<std::size_t>(y - origin_.y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x - origin_.x);
  }
  Point origin_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Colour> pixels_;
  // Every pixel outside the rectangles of written_ is kClrInvalid (after Blank).
  bool blank_ = false;
  std::vector<Rect> written_;
};

}  // namespace zindle
