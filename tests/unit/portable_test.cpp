// The compiler-, processor- and system-dependent pieces of the core: the row comparison of 18
// pixels against one colour, and the exclusive creation of a new empty file.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/portable.h"
#include "tests/temp_folder.h"

namespace zindle {
namespace {

// Each pattern laid out as a row: pixel i is `colour` where bit i is set and `other` elsewhere.
// The row sits between pixels of `colour`, so a comparison that strays outside its 18 pixels
// shows as a bit above 17.
TEST(PortableTest, EqualColourBitsMarksExactlyTheEqualPixels) {
  std::vector<std::uint64_t> patterns = {0, 0x3FFFF, 0x15555, 0x2AAAA, 0x0FFFF, 0x30000, 0x0F0F0};
  for (int i = 0; i < kEqualColourWidth; ++i) patterns.push_back(std::uint64_t{1} << i);
  std::mt19937 rng(18);
  for (int n = 0; n < 50; ++n) patterns.push_back(rng() & 0x3FFFF);
  // Colours with the sign bit set, all bits set (the colour of unseen pixels), or none, and
  // others that differ from them in one bit of one byte only.
  const struct {
    std::uint32_t colour, other;
  } pairs[] = {{0xFFFFFFFFu, 0x7FFFFFFFu}, {0xFFFFFFFFu, 0xFFFFFFFEu}, {0x00033C5Fu, 0x00043C5Fu},
               {0x00033C5Fu, 0x00033C5Eu}, {0u, 0x01000000u},          {0x80000000u, 0u}};
  for (const auto& [colour, other] : pairs) {
    for (const std::uint64_t pattern : patterns) {
      std::array<std::uint32_t, kEqualColourWidth + 8> pixels;
      pixels.fill(colour);
      for (int i = 0; i < kEqualColourWidth; ++i)
        if (!((pattern >> i) & 1)) pixels[4 + i] = other;
      EXPECT_EQ(EqualColourBits(pixels.data() + 4, colour), pattern)
          << std::hex << "colour " << colour << " other " << other;
    }
  }
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PortableTest, CreateNewEmptyFileCreatesOnlyWhereNothingIs) {
  TempFolder temp("portable");
  const std::filesystem::path fresh = temp.Path() / u8"Zählung.tmp";
  ASSERT_TRUE(CreateNewEmptyFile(fresh));
  EXPECT_TRUE(std::filesystem::is_regular_file(fresh));
  EXPECT_EQ(std::filesystem::file_size(fresh), 0u);

  // A name taken, by a file with contents or by a folder, stays as it is.
  const std::filesystem::path taken = temp.Path() / "taken.tmp";
  std::ofstream(taken, std::ios::binary) << "kept";
  EXPECT_FALSE(CreateNewEmptyFile(taken));
  EXPECT_EQ(Contents(taken), "kept");
  EXPECT_FALSE(CreateNewEmptyFile(fresh));
  const std::filesystem::path folder = temp.Path() / "folder";
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(CreateNewEmptyFile(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  // A folder that does not exist holds no new files.
  EXPECT_FALSE(CreateNewEmptyFile(temp.Path() / "missing" / "a.tmp"));
  EXPECT_FALSE(std::filesystem::exists(temp.Path() / "missing"));
}

}  // namespace
}  // namespace zindle
