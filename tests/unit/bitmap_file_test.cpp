#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "app/bitmap_file.h"

namespace zindle {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(BitmapFileTest, HeadersDescribeA24BitBottomUpPicture) {
  struct Case {
    int width, height;
    std::uint32_t stride;  // bytes per row, padded to a multiple of four
  };
  for (const Case c :
       {Case{1, 1, 4}, Case{2, 3, 8}, Case{3, 2, 12}, Case{4, 5, 12}, Case{1920, 1080, 5760}}) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const std::vector<std::uint8_t> b = EncodeBitmap(Frame(c.width, c.height));
    const std::uint32_t image = c.stride * static_cast<std::uint32_t>(c.height);
    ASSERT_EQ(b.size(), 54u + image);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), b.size());
    EXPECT_EQ(U32(b, 6), 0u);
    EXPECT_EQ(U32(b, 10), 54u);  // pixel data offset
    EXPECT_EQ(U32(b, 14), 40u);  // info header size
    EXPECT_EQ(static_cast<std::int32_t>(U32(b, 18)), c.width);
    EXPECT_EQ(static_cast<std::int32_t>(U32(b, 22)), c.height) << "positive: bottom-up";
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), 24);
    EXPECT_EQ(U32(b, 30), 0u);  // not compressed
    EXPECT_EQ(U32(b, 34), image);
    EXPECT_EQ(U32(b, 46), 0u);  // no colour table
  }
}

TEST(BitmapFileTest, RowsRunBottomUpInBlueGreenRedWithZeroPadding) {
  Frame f(3, 2);
  f.Set(0, 0, Rgb(1, 2, 3));
  f.Set(1, 0, Rgb(4, 5, 6));
  f.Set(2, 0, Rgb(7, 8, 9));
  f.Set(0, 1, Rgb(10, 11, 12));
  f.Set(1, 1, Rgb(13, 14, 15));
  f.Set(2, 1, Rgb(16, 17, 18));
  const std::vector<std::uint8_t> b = EncodeBitmap(f);
  const std::vector<std::uint8_t> pixels(b.begin() + 54, b.end());
  const std::vector<std::uint8_t> expected = {
      12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0,  // the bottom row first
      3,  2,  1,  6,  5,  4,  9,  8,  7,  0, 0, 0,
  };
  EXPECT_EQ(pixels, expected);
}

TEST(BitmapFileTest, WriteReplacesTheFileAndAFailedWriteLeavesNothing) {
  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("zindle-bmp-" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "Zindle.bmp";
  auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  };
  {
    std::ofstream old(path, std::ios::binary);
    old << std::string(100000, 'x');  // longer than the new file
  }
  const Frame small(5, 3, Rgb(200, 100, 50));
  ASSERT_TRUE(WriteBitmapFile(path, small));
  EXPECT_EQ(read(), EncodeBitmap(small));

  // A directory where the file should go cannot be replaced.
  const auto blocked = dir / "blocked.bmp";
  std::filesystem::create_directory(blocked);
  EXPECT_FALSE(WriteBitmapFile(blocked, small));
  EXPECT_FALSE(WriteBitmapFile(dir / "missing" / "Zindle.bmp", small));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Zindle.bmp", "blocked.bmp"}));
  EXPECT_TRUE(std::filesystem::is_empty(blocked));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zindle
