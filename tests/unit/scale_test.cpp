// The mapping between the game's design pixels and screen pixels at a scale, from its documented
// values: where a design pixel is read, the size the game takes, what a sharp drawing shows and
// where a smoothed one samples.
#include "common/scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zindle {
namespace {

TEST(ScaleTest, ADesignPixelIsReadUnderItsCentre) {
  struct Case {
    std::int32_t design;
    double scale;
    std::int32_t screen;  // Int((design + 0.5) x scale)
  };
  const Case cases[] = {
      {0, 1.0, 0},    {1, 1.0, 1},       {847, 1.0, 847},   {0, 1.25, 0},    {1, 1.25, 1},
      {2, 1.25, 3},   {3, 1.25, 4},      {847, 1.25, 1059}, {0, 1.5, 0},     {1, 1.5, 2},
      {2, 1.5, 3},    {0, 2.0, 1},       {3, 2.0, 7},       {0, 3.0, 1},     {1, 3.0, 4},
      {5, 1.1, 6},    {9, 1.1, 10},      {10, 1.1, 11},     {1, 0.8, 1},     {2, 0.8, 2},
      {3, 0.8, 2},    {4, 0.8, 3},       {627, 1.5, 941},   {290, 1.5, 435}, {-1, 1.25, -1},
      {-2, 1.25, -2}, {423, 1.375, 582}, {599, 2.5, 1498},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScaledOffset(c.design, c.scale), c.screen) << c.design << " at " << c.scale;
  EXPECT_EQ(ScaledPoint({627, 290}, 1.25), (Point{784, 363}));
}

TEST(ScaleTest, TheGameTakesItsSizeTimesTheScaleRoundedToTheNearestPixel) {
  struct Case {
    double scale;
    Size size;
  };
  const Case cases[] = {
      {1.0, {848, 600}},    {1.25, {1060, 750}}, {1.5, {1272, 900}}, {2.0, {1696, 1200}},
      {1.1, {933, 660}},    {0.9, {763, 540}},   {0.8, {678, 480}},  {1.375, {1166, 825}},
      {1.75, {1484, 1050}}, {2.5, {2120, 1500}}, {0.67, {568, 402}}, {1.33, {1128, 798}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScaledSize({848, 600}, c.scale), c.size) << c.scale;
  // A half pixel goes up, as a browser rounds a size, not to the even neighbour.
  EXPECT_EQ(ScaledLength(1, 2.5), 3);
  EXPECT_EQ(ScaledLength(5, 0.5), 3);
}

TEST(ScaleTest, TheSharpDrawingShowsTheDesignPixelUnderEachScreenPixelsCentre) {
  struct Case {
    std::int32_t screen;
    double scale;
    std::int32_t design;  // Int((screen + 0.5) / scale)
  };
  const Case cases[] = {
      {0, 1.0, 0},  {847, 1.0, 847},   {0, 1.25, 0}, {1, 1.25, 1}, {2, 1.25, 2},   {4, 1.25, 3},
      {5, 1.25, 4}, {1059, 1.25, 847}, {1, 1.5, 1},  {2, 1.5, 1},  {0, 2.0, 0},    {1, 2.0, 0},
      {2, 2.0, 1},  {1, 0.8, 1},       {2, 0.8, 3},  {3, 0.8, 4},  {-1, 1.25, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesignOffsetAt(c.screen, c.scale), c.design) << c.screen << " at " << c.scale;
  EXPECT_EQ(DesignPointAt({784, 363}, 1.25), (Point{627, 290}));
}

TEST(ScaleTest, TheSmoothedDrawingSamplesBetweenDesignPixelCentres) {
  struct Case {
    std::int32_t screen;
    double scale;
    double design;  // (screen + 0.5) / scale - 0.5
  };
  const Case cases[] = {
      {0, 1.0, 0.0},   {5, 1.0, 5.0},  {0, 2.0, -0.25}, {1, 2.0, 0.25},  {3, 2.0, 1.25},
      {0, 1.25, -0.1}, {2, 1.25, 1.5}, {0, 0.8, 0.125}, {2, 0.8, 2.625},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(DesignCoordinateAt(c.screen, c.scale), c.design, 1e-12)
        << c.screen << " at " << c.scale;
}

// From 100 % up, the screen pixel at which a design pixel is read shows that very pixel in a sharp
// drawing: a sharp drawing read back gives the design's colours exactly, at every scale a display
// and a zoom make together.
TEST(ScaleTest, FromOneUpReadingASharpDrawingGivesBackEveryDesignPixel) {
  for (int dpi : {96, 120, 144, 168, 192, 216, 240, 288}) {
    for (int zoom : {100, 110, 125, 133, 150, 175, 200, 250, 300}) {
      const double scale = ScaleOf(dpi, zoom);
      if (scale > 3.0) continue;
      for (std::int32_t x = 0; x < 848; ++x)
        ASSERT_EQ(DesignOffsetAt(ScaledOffset(x, scale), scale), x) << x << " at " << scale;
    }
  }
}

TEST(ScaleTest, TheScaleIsTheDisplaysScaleTimesTheZoom) {
  EXPECT_EQ(ScaleOf(96, 100), 1.0);
  EXPECT_EQ(ScaleOf(120, 100), 1.25);
  EXPECT_EQ(ScaleOf(144, 100), 1.5);
  EXPECT_EQ(ScaleOf(120, 110), 1.375);
  EXPECT_EQ(ScaleOf(192, 150), 3.0);
  EXPECT_EQ(ScaleOf(96, 80), 0.8);
  EXPECT_EQ(ScaleOf(120, 80), 1.0);
}

TEST(ScaleTest, OnlyFiniteScalesOfAReadableSizeAreUsable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {0.0, -1.0, 0.09, 16.5, nan, inf, -inf})
    EXPECT_FALSE(IsUsableScale(bad)) << bad;
  for (double good : {0.1, 0.8, 1.0, 1.25, 3.0, 16.0}) EXPECT_TRUE(IsUsableScale(good)) << good;
}

}  // namespace
}  // namespace zindle
