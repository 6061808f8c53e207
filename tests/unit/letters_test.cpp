// Letter recognition: boards painted by the simulated game read back cell by cell, the scoring
// rules on hand-made samples, and the bit-set reader against the plain character reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/scale.h"
#include "play/letters.h"
#include "sim/game/honeycomb_painter.h"
#include "sim/game/scaled_drawing.h"
#include "sim/sim_browser.h"
#include "tests/support/plain_reader.h"

namespace zindle {
namespace {

using Rows = std::array<std::uint32_t, kGlyphRows>;
using sim::Tile;
using sim::TileKind;

constexpr Colour kNearInk = Rgb(95, 60, 4);

Rows PictureRows(int k) {
  return kGlyphPictures[k - 1].rows;
}

bool PointOf(const Rows& rows, int n, int i) {
  return (rows[n] >> (kGlyphColumns - 1 - i)) & 1u;
}

void Flip(Rows& rows, int n, int i) {
  rows[n] ^= 1u << (kGlyphColumns - 1 - i);
}

// Scores of a sample against the 27 pictures, counted independently of the reader's bit sets.
std::array<int, kGlyphCount + 1> Scores(const Rows& sample) {
  std::array<int, kGlyphCount + 1> scores{};
  for (int k = 1; k <= kGlyphCount; ++k) {
    int differ = 0;
    for (int n = 0; n < kGlyphRows; ++n) differ += std::popcount(sample[n] ^ PictureRows(k)[n]);
    scores[k] = kGlyphPoints - differ;
  }
  return scores;
}

class LettersTest : public ::testing::Test {
 protected:
  LettersTest() {
    board_ = BoardTables::Built();
    glyphs_.Fill();
  }

  // An empty board: the background shows and every cell reads "".
  Frame EmptyGame() const {
    Frame game(848, 600);
    sim::PaintBoard(game, sim::BoardTiles{}, false);
    return game;
  }

  static void PaintArea(Frame& frame, Point at, const Rows& rows, Colour ink = kLetterInk) {
    for (int n = 0; n < kGlyphRows; ++n)
      for (int i = 0; i < kGlyphColumns; ++i)
        frame.Set(at.x + i, at.y + n, PointOf(rows, n, i) ? ink : sim::kTileColour);
  }

  // Reads with both readers, checks they agree, and returns the letters.
  BoardLetters Read(const Frame& frame, Point origin, int startWith, int* count = nullptr) {
    BoardLetters fast, plain;
    const int n = ReadBoard(frame, origin, board_, glyphs_, startWith, fast);
    const int m = ReadBoardByText(frame, origin, board_, glyphs_, startWith, plain);
    EXPECT_EQ(fast, plain);
    EXPECT_EQ(n, m);
    if (count) *count = n;
    return fast;
  }

  BoardTables board_;
  GlyphTemplates glyphs_;
};

// The text a cell showing template k reads as, with the Start with option off.
std::string ReadsAs(int k) {
  if (k == kStarTemplate) return "*";
  if (k == 'Q' - 'A' + 1) return "QU";
  return std::string(1, static_cast<char>('A' + k - 1));
}

TEST_F(LettersTest, TemplatesMatchTheirInkCounts) {
  constexpr int kInk[kGlyphCount + 1] = {0,   191, 237, 159, 229, 197, 162, 187, 224, 100,
                                         103, 206, 130, 218, 238, 226, 200, 139, 241, 179,
                                         129, 206, 171, 200, 193, 141, 193, 227};
  for (int k = 1; k <= kGlyphCount; ++k) {
    EXPECT_EQ(std::count(glyphs_.texts[k].begin(), glyphs_.texts[k].end(), 'x'), kInk[k]) << k;
    int bits = 0;
    for (auto w : glyphs_.bits[k]) bits += std::popcount(w);
    EXPECT_EQ(bits, kInk[k]) << k;
  }
  EXPECT_EQ(glyphs_.texts[10].substr(0, 18), ".....xxxxxxxx.....");
  EXPECT_EQ(glyphs_.texts[10].substr(18 * 19), "......xxxxxx......");
  EXPECT_EQ(Scores(PictureRows(9))[10], 329) << "I and J agree at 329 points";
  // No two templates are alike, so a sample equal to one is read as that one alone.
  for (int k = 1; k <= kGlyphCount; ++k)
    for (int j = k + 1; j <= kGlyphCount; ++j) EXPECT_NE(glyphs_.bits[k], glyphs_.bits[j]);
}

TEST_F(LettersTest, EveryTemplateReadsBackAtSeveralCellsOfAPaintedBoard) {
  // The game sits inside a larger screen, so the game origin is added to every sample.
  const Point origin{700, 300};
  for (int shift : {0, 14, 29}) {
    sim::BoardTiles tiles{};
    std::vector<std::string> expected(kCellCount + 1);
    for (int k = 1; k <= kGlyphCount; ++k) {
      const int cell = (k - 1 + shift) % kCellCount + 1;
      tiles[cell] = k == kStarTemplate ? Tile{TileKind::Star, 0}
                    : k == 17          ? Tile{TileKind::QuTile, 0}
                                       : Tile{TileKind::Letter, static_cast<char>('A' + k - 1)};
      expected[cell] = ReadsAs(k);
    }
    Frame game(848, 600);
    sim::PaintBoard(game, tiles, false);
    Frame screen(1920, 1080, Rgb(10, 10, 10));
    for (int y = 0; y < game.Height(); ++y)
      for (int x = 0; x < game.Width(); ++x)
        screen.Set(origin.x + x, origin.y + y, game.Pixel(x, y));

    int count = 0;
    const BoardLetters letters = Read(screen, origin, 0, &count);
    EXPECT_EQ(count, kGlyphCount);
    for (int cell = 1; cell <= kCellCount; ++cell)
      EXPECT_EQ(letters[cell], expected[cell]) << "cell " << cell << " shift " << shift;
  }
}

TEST_F(LettersTest, PaintedBoardKeepsTheProbesApart) {
  sim::BoardTiles full{};
  for (auto& t : full) t = {TileKind::Letter, 'W'};
  for (bool fiveLetterMode : {false, true}) {
    Frame game(848, 600);
    sim::PaintBoard(game, full, fiveLetterMode);
    EXPECT_EQ(game.Pixel(627, 290), Rgb(102, 33, 0));
    const Colour c = game.Pixel(394, 13);
    const bool fiveLetterColour = std::abs(RedOf(c) - 99) < 4 && std::abs(GreenOf(c) - 59) < 4 &&
                                  std::abs(BlueOf(c) - 15) < 4;
    EXPECT_EQ(fiveLetterColour, fiveLetterMode);
    // The only ink is the letters': 56 cells of W.
    int ink = 0;
    for (int y = 0; y < game.Height(); ++y)
      for (int x = 0; x < game.Width(); ++x) ink += game.Pixel(x, y) == kLetterInk;
    EXPECT_EQ(ink, 56 * 200);
  }
}

// One cell painted from a sample: the scoring rules.
TEST_F(LettersTest, ScoringRulesOnOneCell) {
  // A and B differ at 144 points, so a sample halfway between them scores only 288 for each;
  // pairs that lie closer show the tie rule above the threshold.
  const auto kB = PictureRows(2), kC = PictureRows(3), kD = PictureRows(4), kE = PictureRows(5),
             kI = PictureRows(9), kM = PictureRows(13);
  // Half of the points where two pictures differ taken from each: an exact tie.
  auto tie = [](Rows from, const Rows& to) {
    int differ = 0;
    for (int n = 0; n < kGlyphRows; ++n) differ += std::popcount(from[n] ^ to[n]);
    int flipped = 0;
    for (int n = 0; n < kGlyphRows; ++n)
      for (int i = 0; i < kGlyphColumns; ++i)
        if (PointOf(from, n, i) != PointOf(to, n, i) && flipped < differ / 2) {
          Flip(from, n, i);
          ++flipped;
        }
    return from;
  };
  // The first `count` points flipped: the picture's own score drops to 360 - count.
  auto flipped = [](Rows rows, int count) {
    for (int p = 0; p < count; ++p) Flip(rows, (p * 7) % kGlyphRows, (p * 5) % kGlyphColumns);
    return rows;
  };
  Rows iWithJPoint = kI;
  Flip(iWithJPoint, 2, 5);

  struct Case {
    const char* name;
    Rows sample;
    Colour ink;
    int startWith;
    std::string reads;
  };
  const Case cases[] = {
      {"exact picture", kM, kLetterInk, 0, "M"},
      {"tie of B and D goes to B", tie(kD, kB), kLetterInk, 0, "B"},
      {"tie of C and E goes to C", tie(kE, kC), kLetterInk, 0, "C"},
      {"best score 300 is not read", flipped(kM, 60), kLetterInk, 0, ""},
      {"best score 301 is read", flipped(kM, 59), kLetterInk, 0, "M"},
      {"I with the J point", iWithJPoint, kLetterInk, 0, "J"},
      {"I without it", kI, kLetterInk, 0, "I"},
      {"star, Start with off", PictureRows(27), kLetterInk, 0, "*"},
      {"star, Start with E", PictureRows(27), kLetterInk, 5, "E"},
      {"star, Start with Q", PictureRows(27), kLetterInk, 17, "QU"},
      {"Q tile", PictureRows(17), kLetterInk, 0, "QU"},
      {"Q tile ignores Start with", PictureRows(17), kLetterInk, 5, "QU"},
      {"letters ignore Start with", kM, kLetterInk, 5, "M"},
      {"ink off by one in blue is background", kM, kNearInk, 0, ""},
  };
  // The constructed samples score as intended: the tied pair above every other template.
  for (const auto& [sample, low, high] : {std::tuple{tie(kD, kB), 2, 4}, {tie(kE, kC), 3, 5}}) {
    const auto scores = Scores(sample);
    EXPECT_EQ(scores[low], scores[high]);
    EXPECT_EQ(*std::max_element(scores.begin() + 1, scores.end()), scores[low]);
  }
  EXPECT_EQ(Scores(flipped(kM, 60))[13], 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto scores = Scores(c.sample);
    const int top = *std::max_element(scores.begin() + 1, scores.end());
    if (c.ink == kLetterInk && !c.reads.empty()) {
      EXPECT_GT(top, 300);
    }
    Frame game = EmptyGame();
    const int cell = 23;
    PaintArea(game, board_.centres[cell], c.sample, c.ink);
    int count = 0;
    const BoardLetters letters = Read(game, {0, 0}, c.startWith, &count);
    EXPECT_EQ(letters[cell], c.reads);
    EXPECT_EQ(count, c.reads.empty() ? 0 : 1);
  }
}

TEST_F(LettersTest, PointsOutsideTheCopyAreNotInk) {
  sim::BoardTiles tiles{};
  for (auto& t : tiles) t = {TileKind::Letter, 'H'};
  Frame game(848, 600);
  sim::PaintBoard(game, tiles, false);
  int count = 0;
  EXPECT_EQ(Read(game, {0, 0}, 0, &count)[1], "H");
  EXPECT_EQ(count, kCellCount);

  // The screen shows the game from x = 245 on: the left column's letter areas start 9 pixels off
  // the screen, and H loses its left bar there.
  Frame screen(603, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 603; ++x) screen.Set(x, y, game.Pixel(x + 245, y));
  const BoardLetters cut = Read(screen, {-245, 0}, 0, &count);
  for (int cell = 1; cell <= kCellCount; ++cell)
    EXPECT_EQ(cut[cell], HoneycombColumn(cell) == 0 ? "" : "H") << cell;
  EXPECT_EQ(count, kCellCount - 7);

  for (Point far : {Point{100000, 100000}, Point{-100000, 0}, Point{INT32_MAX, INT32_MAX},
                    Point{INT32_MIN, INT32_MIN}}) {
    EXPECT_EQ(Read(game, far, 0, &count)[1], "");
    EXPECT_EQ(count, 0);
  }
}

// One pixel of a letter area that cannot be seen (another window over it) leaves that cell unread
// by both readers, wherever the pixel lies: in each row's first sixteen columns, its last two, or
// the J point. The cells around it are read.
TEST_F(LettersTest, OnePointThatCannotBeSeenLeavesTheCellUnread) {
  sim::BoardTiles tiles{};
  for (auto& t : tiles) t = {TileKind::Letter, 'J'};
  Frame game(848, 600);
  sim::PaintBoard(game, tiles, false);
  const int cell = 30;
  const Point points[] = {{0, 0},   {15, 0}, {16, 0},
                          {17, 0},  {0, 19}, {17, 19},
                          {16, 11}, {8, 7},  {kJPoint % kGlyphColumns, kJPoint / kGlyphColumns}};
  for (const Point p : points) {
    SCOPED_TRACE(testing::Message() << "column " << p.x << " row " << p.y);
    Frame covered = game;
    covered.Set(board_.centres[cell].x + p.x, board_.centres[cell].y + p.y, kClrInvalid);
    int count = 0;
    const BoardLetters letters = Read(covered, {0, 0}, 0, &count);
    EXPECT_EQ(letters[cell], "");
    EXPECT_EQ(letters[cell - 1], "J");
    EXPECT_EQ(letters[cell + 1], "J");
    EXPECT_EQ(count, kCellCount - 1);
  }
}

TEST_F(LettersTest, NothingIsReadBeforeTheTemplatesAreFilled) {
  // Empty sets would match a blank letter area perfectly.
  const GlyphTemplates unfilled;
  BoardLetters letters;
  letters.fill("X");
  const Frame game = EmptyGame();
  EXPECT_EQ(ReadBoard(game, Point{0, 0}, board_, unfilled, 0, letters), 0);
  EXPECT_EQ(letters, BoardLetters{});
  letters.fill("X");
  EXPECT_EQ(ReadBoardByText(game, {0, 0}, board_, unfilled, 0, letters), 0);
  EXPECT_EQ(letters, BoardLetters{});
}

TEST_F(LettersTest, BitSetReaderAgreesWithThePlainReaderOnRandomFrames) {
  std::mt19937 rng(20240611);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const Colour inks[] = {kLetterInk, kLetterInk, kLetterInk, kNearInk, Rgb(0, 0, 0)};
  const Point origins[] = {{0, 0}, {0, 0}, {-240, 0}, {5, -80}, {300, 170}, {-10, 3}};
  int read = 0, unread = 0;
  for (int frame = 0; frame < 150; ++frame) {
    Frame game = EmptyGame();
    const Point origin = origins[uniform(0, static_cast<int>(std::size(origins)) - 1)];
    for (int cell = 1; cell <= kCellCount; ++cell) {
      if (uniform(0, 4) == 0) continue;  // no tile
      Rows rows = PictureRows(uniform(1, kGlyphCount));
      // Mostly few flips (read), some near the threshold, some far beyond it.
      const int flips = std::array{0, 3, 20, 58, 59, 60, 61, 70, 150}[uniform(0, 8)];
      for (int f = 0; f < flips; ++f) Flip(rows, uniform(0, kGlyphRows - 1), uniform(0, 17));
      const Point at{origin.x + board_.centres[cell].x, origin.y + board_.centres[cell].y};
      PaintArea(game, at, rows, inks[uniform(0, static_cast<int>(std::size(inks)) - 1)]);
    }
    int count = 0;
    Read(game, origin, uniform(0, 26), &count);  // checks both readers agree
    read += count;
    unread += kCellCount - count;
  }
  EXPECT_GT(read, 1000);
  EXPECT_GT(unread, 1000);
}

// --- Reading a game drawn at another scale -------------------------------------------------------

using sim::Drawing;

// Boards that show every template in every cell: board `shift` has template (cell + shift) mod 27
// + 1 in each cell, every other tile drawn selected (lighter), the others the other way round with
// `face` 1. What one letter area shows at a scale depends on its template, its place and its face
// alone, so the 27 boards of both faces show every cell as it can show.
sim::BoardTiles AllTemplatesBoard(int shift) {
  sim::BoardTiles tiles{};
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const int k = (cell + shift) % kGlyphCount + 1;
    tiles[cell] = k == kStarTemplate ? Tile{TileKind::Star, 0}
                  : k == 17          ? Tile{TileKind::QuTile, 0}
                                     : Tile{TileKind::Letter, static_cast<char>('A' + k - 1)};
  }
  return tiles;
}

Frame PaintedBoard(const sim::BoardTiles& tiles, int face) {
  sim::BoardMarks marks;
  for (int cell = 1; cell <= kCellCount; ++cell) marks.selected[cell] = (cell + face) % 2 == 1;
  Frame game(848, 600);
  sim::PaintBoard(game, tiles, marks);
  return game;
}

constexpr Point kScreenOrigin{700, 300};

// The game drawn at `scale` as the simulated browser draws it, its top-left pixel at
// kScreenOrigin. Only the board's part is drawn: it is all the reader looks at.
Frame DrawnAtScale(const Frame& game, double scale, Drawing drawing) {
  const Point first = ScaledPoint({kBoardArea.left, kBoardArea.top}, scale);
  const Point last = ScaledPoint({kBoardArea.right, kBoardArea.bottom}, scale);
  Frame screen;
  screen.Cover({kScreenOrigin.x + first.x, kScreenOrigin.y + first.y, kScreenOrigin.x + last.x + 1,
                kScreenOrigin.y + last.y + 1},
               kClrInvalid);
  sim::DrawScaled(game, scale, drawing, {-first.x, -first.y}, screen);
  return screen;
}

const char* NameOf(Drawing drawing) {
  return drawing == Drawing::Sharp ? "sharp" : "smoothed";
}

class ScaledLettersTest : public LettersTest {
 protected:
  // How the cells of the boards of every template read at a scale; and of the cells whose best
  // template is their own the smallest margin, of the others the largest.
  struct Tally {
    int right = 0, unread = 0, wrong = 0;
    int smallestRightMargin = kGlyphPoints;
    int largestWrongMargin = -1;
    std::string firstWrong;
  };
  Tally ReadAllTemplates(double scale, Drawing drawing, std::initializer_list<int> faces) {
    Tally t;
    for (int shift = 0; shift < kGlyphCount; ++shift) {
      const sim::BoardTiles tiles = AllTemplatesBoard(shift);
      for (int face : faces) {
        const Frame screen = DrawnAtScale(PaintedBoard(tiles, face), scale, drawing);
        BoardLetters letters;
        const int count =
            ReadBoardAtScale(screen, kScreenOrigin, scale, board_, glyphs_, 0, letters);
        const CellMatches matches =
            MatchCellsAtScale(screen, kScreenOrigin, scale, board_, glyphs_);
        int read = 0;
        for (int cell = 1; cell <= kCellCount; ++cell) {
          const int k = sim::TemplateOf(tiles[cell]);
          const int margin = matches[cell].score - matches[cell].runnerUp;
          if (matches[cell].best == k)
            t.smallestRightMargin = std::min(t.smallestRightMargin, margin);
          else
            t.largestWrongMargin = std::max(t.largestWrongMargin, margin);
          if (letters[cell].empty()) {
            ++t.unread;
            continue;
          }
          ++read;
          if (letters[cell] == ReadsAs(k)) {
            ++t.right;
          } else if (t.wrong++ == 0) {
            t.firstWrong = "cell " + std::to_string(cell) + " showing " + ReadsAs(k) + " read " +
                           letters[cell];
          }
        }
        EXPECT_EQ(count, read);
      }
    }
    return t;
  }
};

TEST_F(ScaledLettersTest, AtOneHundredPercentTheReadingIsTheExactColourReading) {
  // The exact rule holds: ink off by one in blue is background, though it is nearer the ink.
  Frame game = EmptyGame();
  PaintArea(game, board_.centres[5], PictureRows(13));
  PaintArea(game, board_.centres[6], PictureRows(13), kNearInk);
  for (Drawing drawing : {Drawing::Sharp, Drawing::Smoothed}) {
    const Frame screen = DrawnAtScale(game, 1.0, drawing);
    BoardLetters exact, scaled;
    EXPECT_EQ(ReadBoardAtScale(screen, kScreenOrigin, 1.0, board_, glyphs_, 0, scaled), 1);
    ReadBoard(screen, kScreenOrigin, board_, glyphs_, 0, exact);
    EXPECT_EQ(scaled, exact);
    EXPECT_EQ(scaled[5], "M");
    EXPECT_EQ(scaled[6], "");
  }
  // A board of every template reads as ReadBoard reads it, cell for cell.
  for (int shift : {0, 13}) {
    const Frame screen =
        DrawnAtScale(PaintedBoard(AllTemplatesBoard(shift), 0), 1.0, Drawing::Smoothed);
    for (int startWith : {0, 5}) {
      BoardLetters exact, scaled;
      EXPECT_EQ(ReadBoardAtScale(screen, kScreenOrigin, 1.0, board_, glyphs_, startWith, scaled),
                ReadBoard(screen, kScreenOrigin, board_, glyphs_, startWith, exact));
      EXPECT_EQ(scaled, exact);
    }
  }
}

// From 100 % to 300 % every cell reads right, sharp and smoothed, and with a margin to spare.
TEST_F(ScaledLettersTest, FromOneHundredToThreeHundredPercentEveryCellReadsRight) {
  for (double scale : {1.0, 1.1, 1.25, 1.375, 1.5, 1.75, 2.0, 2.5, 3.0}) {
    for (Drawing drawing : {Drawing::Sharp, Drawing::Smoothed}) {
      SCOPED_TRACE(testing::Message() << scale * 100 << " % " << NameOf(drawing));
      const Tally t = ReadAllTemplates(scale, drawing, {0});
      EXPECT_EQ(t.right, kGlyphCount * kCellCount) << t.firstWrong;
      EXPECT_EQ(t.largestWrongMargin, -1) << "the best template is always the cell's own";
      EXPECT_GE(t.smallestRightMargin, kScaledReadMargin);
      std::printf("at %g %% %s the smallest margin is %d\n", scale * 100, NameOf(drawing),
                  t.smallestRightMargin);
    }
  }
}

// Below 100 % the letter area has fewer pixels than points, so points repeat and whole columns
// drop out: a cell reads right or not at all, never as another letter. At 80.54 % wrong readings
// come closest to the margin.
TEST_F(ScaledLettersTest, AtEightyAndNinetyPercentACellReadsRightOrNotAtAll) {
  for (double scale : {0.8, 0.8054, 0.9}) {
    for (Drawing drawing : {Drawing::Sharp, Drawing::Smoothed}) {
      SCOPED_TRACE(testing::Message() << scale * 100 << " % " << NameOf(drawing));
      const Tally t = ReadAllTemplates(scale, drawing, {0, 1});
      EXPECT_EQ(t.wrong, 0) << t.firstWrong;
      EXPECT_LT(t.largestWrongMargin, kScaledReadMargin);
      // Most cells still read: at 80 % about 95 of 100.
      EXPECT_GT(t.right, 9 * (t.right + t.unread) / 10);
      std::printf(
          "at %g %% %s %d of %d cells read; margins: right from %d, a wrong best template's up "
          "to %d\n",
          scale * 100, NameOf(drawing), t.right, t.right + t.unread, t.smallestRightMargin,
          t.largestWrongMargin);
    }
  }
}

// Samples made from the pictures and drawn at 200 % smoothed and at 125 % sharp, both of which
// give the design's points back: a cell reads only with the margin, whatever the threshold says.
TEST_F(ScaledLettersTest, ACellReadsOnlyWithTheMarginOverTheSecondBestTemplate) {
  // `count` of the points where pictures `from` and `to` differ, in row order, taken from `to`.
  auto toward = [](int from, int to, int count) {
    Rows rows = PictureRows(from);
    for (int n = 0; n < kGlyphRows; ++n)
      for (int i = 0; i < kGlyphColumns; ++i)
        if (count > 0 && PointOf(rows, n, i) != PointOf(PictureRows(to), n, i)) {
          Flip(rows, n, i);
          --count;
        }
    return rows;
  };
  constexpr int kB = 2, kD = 4, kI = 9, kJ = 10;  // B and D differ at 68 points, I and J at 31
  struct Case {
    const char* name;
    Rows sample;
    int best, second;  // the templates the sample scores highest for
    int margin;
    std::string reads;
  };
  const Case cases[] = {
      {"half way between I and J", toward(kI, kJ, 15), kI, kJ, 1, ""},
      {"J, 6 points toward I", toward(kJ, kI, 6), kJ, kI, kScaledReadMargin - 1, ""},
      {"J, 5 points toward I", toward(kJ, kI, 5), kJ, kI, kScaledReadMargin + 1, "J"},
      {"B, 24 points toward D: the margin", toward(kB, kD, 24), kB, kD, kScaledReadMargin, "B"},
      {"B, 25 points toward D", toward(kB, kD, 25), kB, kD, kScaledReadMargin - 2, ""},
      {"the picture of D", PictureRows(kD), kD, 15, 51, "D"},
  };
  for (const Case& c : cases) {
    // The constructed samples score as intended, counted apart from the reader, and above the
    // threshold: only the margin keeps them unread.
    const auto scores = Scores(c.sample);
    std::array<int, kGlyphCount + 1> others = scores;
    others[c.best] = 0;
    ASSERT_EQ(scores[c.best] - *std::max_element(others.begin(), others.end()), c.margin) << c.name;
    ASSERT_EQ(*std::max_element(others.begin(), others.end()), scores[c.second]) << c.name;
    ASSERT_GT(scores[c.best], kRecogniseAbove) << c.name;
    Frame game = EmptyGame();
    const int cell = 23;
    sim::PaintTile(game, board_.centres[cell], {TileKind::Letter, 'O'});
    PaintArea(game, board_.centres[cell], c.sample);
    for (const auto& [scale, drawing] :
         {std::pair{2.0, Drawing::Smoothed}, std::pair{1.25, Drawing::Sharp}}) {
      SCOPED_TRACE(testing::Message()
                   << c.name << " at " << scale * 100 << " % " << NameOf(drawing));
      const Frame screen = DrawnAtScale(game, scale, drawing);
      const CellMatches matches = MatchCellsAtScale(screen, kScreenOrigin, scale, board_, glyphs_);
      EXPECT_EQ(matches[cell].best, c.best);
      EXPECT_EQ(matches[cell].score, scores[c.best]);
      EXPECT_EQ(matches[cell].runnerUp, scores[c.second]);
      BoardLetters letters;
      EXPECT_EQ(ReadBoardAtScale(screen, kScreenOrigin, scale, board_, glyphs_, 0, letters),
                c.reads.empty() ? 0 : 1);
      EXPECT_EQ(letters[cell], c.reads);
    }
  }
}

// The rules after the match are ReadBoard's: I with ink at the J point reads J, a star reads "*"
// or the Start with letter, the Q tile reads "QU". And a cell whose area cannot be seen in part,
// or shows no pixel of the ink at all, is not read.
TEST_F(ScaledLettersTest, TheRulesAfterTheMatchAndTheCellsThatCannotBeRead) {
  Frame game = EmptyGame();
  Rows iWithJPoint = PictureRows(9);
  Flip(iWithJPoint, 2, 5);
  const struct {
    int cell;
    Rows rows;
  } painted[] = {{1, PictureRows(9)},  {2, iWithJPoint},     {3, PictureRows(27)},
                 {4, PictureRows(17)}, {5, PictureRows(13)}, {6, PictureRows(13)},
                 {7, PictureRows(13)}};
  for (const auto& p : painted) {
    sim::PaintTile(game, board_.centres[p.cell], {TileKind::Letter, 'O'});
    PaintArea(game, board_.centres[p.cell], p.rows);
  }
  // Cell 6 lies under a grey shade: no point of it keeps the ink.
  for (int y = 0; y < kGlyphRows; ++y)
    for (int x = 0; x < kGlyphColumns; ++x) {
      const Point at{board_.centres[6].x + x, board_.centres[6].y + y};
      const Colour c = game.Pixel(at.x, at.y);
      game.Set(at.x, at.y, Rgb(RedOf(c) / 2 + 60, GreenOf(c) / 2 + 60, BlueOf(c) / 2 + 60));
    }
  const double scale = 1.5;
  Frame screen = DrawnAtScale(game, scale, Drawing::Smoothed);
  // One pixel of cell 7 lies under another window.
  const Point hidden = ScaledPoint({board_.centres[7].x + 17, board_.centres[7].y + 19}, scale);
  screen.Set(kScreenOrigin.x + hidden.x, kScreenOrigin.y + hidden.y, kClrInvalid);
  for (const auto& [startWith, star] :
       {std::pair{0, "*"}, std::pair{5, "E"}, std::pair{17, "QU"}}) {
    BoardLetters letters;
    letters.fill("X");
    EXPECT_EQ(ReadBoardAtScale(screen, kScreenOrigin, scale, board_, glyphs_, startWith, letters),
              5);
    EXPECT_EQ(letters[1], "I");
    EXPECT_EQ(letters[2], "J");
    EXPECT_EQ(letters[3], star);
    EXPECT_EQ(letters[4], "QU");
    EXPECT_EQ(letters[5], "M");
    EXPECT_EQ(letters[6], "") << "a shaded area shows no ink";
    EXPECT_EQ(letters[7], "") << "a point that cannot be seen";
    EXPECT_EQ(letters[8], "") << "an empty cell";
  }
  const CellMatches matches = MatchCellsAtScale(screen, kScreenOrigin, scale, board_, glyphs_);
  EXPECT_EQ(matches[6].best, 0);
  EXPECT_EQ(matches[7].best, 0);
  EXPECT_EQ(matches[5].best, 13);
}

TEST_F(ScaledLettersTest, AScaleThatCannotBeDrawnOrTemplatesNotFilledReadNothing) {
  const Frame screen = DrawnAtScale(PaintedBoard(AllTemplatesBoard(0), 0), 1.5, Drawing::Sharp);
  BoardLetters letters;
  EXPECT_EQ(ReadBoardAtScale(screen, kScreenOrigin, 1.5, board_, glyphs_, 0, letters), 56);
  for (double bad : {0.0, -1.5, 0.05, 17.0, std::nan(""), HUGE_VAL}) {
    letters.fill("X");
    EXPECT_EQ(ReadBoardAtScale(screen, kScreenOrigin, bad, board_, glyphs_, 0, letters), 0) << bad;
    EXPECT_EQ(letters, BoardLetters{}) << bad;
    EXPECT_EQ(MatchCellsAtScale(screen, kScreenOrigin, bad, board_, glyphs_)[1].best, 0);
  }
  const GlyphTemplates unfilled;
  letters.fill("X");
  EXPECT_EQ(ReadBoardAtScale(screen, kScreenOrigin, 1.5, board_, unfilled, 0, letters), 0);
  EXPECT_EQ(letters, BoardLetters{});
}

// The whole way: a round of the simulated game in the simulated browser on a 150 % display,
// copied from the screen and read at the browser's scale.
TEST_F(ScaledLettersTest, ABoardInTheSimulatedBrowserReadsAtTheDisplaysScale) {
  for (Drawing drawing : {Drawing::Sharp, Drawing::Smoothed}) {
    sim::SimClock clock;
    sim::SimDesktop desktop(clock);
    desktop.SetDisplaySize({2560, 1440});
    desktop.SetDisplayDpi(0, 144);
    sim::SimGame game({sim::Step::Round(sim::RoundKind::Normal, 5)});
    sim::BrowserConfig config;
    config.childSize = ScaledSize({848, 600}, 1.5);
    config.drawing = drawing;
    sim::SimBrowser browser(desktop, clock, game, config);
    const Point origin = browser.GameOrigin();
    Frame screen;
    ASSERT_TRUE(desktop.CaptureArea(
        {origin.x, origin.y, origin.x + config.childSize.width, origin.y + config.childSize.height},
        screen));
    BoardLetters letters;
    EXPECT_EQ(ReadBoardAtScale(screen, origin, browser.Scale(), board_, glyphs_, 0, letters),
              kCellCount);
    for (int cell = 1; cell <= kCellCount; ++cell)
      EXPECT_EQ(letters[cell], ReadsAs(sim::TemplateOf(game.Tiles()[cell]))) << cell;
  }
}

}  // namespace
}  // namespace zindle
