// The game's design: where its marks, cells, buttons and corners lie in its drawing at 100 %, as
// offsets from its top-left pixel. These are the only pixel positions of the game in the program;
// a GameView (the origin and scale of a tick) turns them into screen pixels.
#pragma once

#include <array>
#include <cstdint>

#include "common/frame.h"
#include "host/game_view.h"

namespace zindle {

// The drawing at 100 %.
inline constexpr Size kGameSize{848, 600};
inline constexpr int kGameWidth = kGameSize.width;
inline constexpr int kGameHeight = kGameSize.height;

// The points at which the locator asks which window shows, in this order: the 49 right-most
// columns are not asked.
inline constexpr std::array<Point, 4> kCornerPoints{{{1, 1}, {798, 1}, {798, 598}, {1, 598}}};
// Where the pointer rests between clicks: put there once after each Start.
inline constexpr Point kPointerRest{718, 552};

// The marks of the screens and pop-ups, in the order the screen table tests them: the points of
// their two probes and their button.
struct ScreenMarks {
  std::array<Point, 2> probes;
  ClickRect button;
};
inline constexpr std::array<ScreenMarks, 17> kScreenMarks{{
    {{{{400, 128}, {400, 175}}}, {356, 144, 127, 15}},  // Continue Game
    {{{{400, 458}, {400, 505}}}, {398, 474, 51, 16}},   // the round's Okay pop-ups
    {{{{400, 483}, {400, 530}}}, {398, 499, 51, 16}},
    {{{{400, 496}, {400, 543}}}, {398, 512, 51, 16}},
    {{{{400, 478}, {400, 525}}}, {398, 494, 51, 16}},
    {{{{400, 490}, {400, 537}}}, {398, 506, 51, 16}},
    {{{{400, 464}, {400, 511}}}, {398, 480, 51, 16}},
    {{{{12, 25}, {20, 25}}}, {21, 19, 14, 14}},         // < back <
    {{{{400, 380}, {400, 414}}}, {390, 391, 69, 12}},   // Continue
    {{{{400, 367}, {400, 401}}}, {406, 378, 36, 12}},   // the small Okay
    {{{{353, 223}, {375, 531}}}, {373, 522, 54, 15}},   // Play
    {{{{294, 408}, {366, 524}}}, {343, 516, 114, 12}},  // Start Game
    {{{{382, 56}, {281, 519}}}, {270, 516, 60, 35}},    // Play Again
    {{{{328, 143}, {417, 412}}}, {376, 403, 49, 16}},   // the lobby's pop-ups
    {{{{211, 265}, {380, 407}}}, {350, 403, 100, 16}},
    {{{{328, 296}, {380, 407}}}, {350, 403, 100, 16}},
    {{{{301, 147}, {403, 410}}}, {386, 402, 28, 16}},
}};
// The lobby's frame, in front of the lobby's screens; the honeycomb board; the board's marker of a
// five-letter round.
inline constexpr Point kGatePoint{40, 71};
inline constexpr Point kHoneycombPoint{627, 290};
inline constexpr Point kFiveLetterPoint{394, 13};

// The board's 56 cells, each with an 18 x 20 letter area: the top-left corner of cell 4r + j + 1
// (row r from the bottom, 0 to 13; j 0 to 3) lies at x = round(left + j x columnStep + (r odd:
// oddRowShift)), y = round(bottom - r x rowStep). The constants are these doubles, not 626 / 7
// and 347 / 13: the rounding of the leftmost column and the top row depends on it.
inline constexpr int kLetterAreaWidth = 18;
inline constexpr int kLetterAreaHeight = 20;
struct CellGrid {
  double left;
  double columnStep;
  double oddRowShift;
  double bottom;
  double rowStep;
};
inline constexpr CellGrid kCellGrid{236, 89.4285714285714, 44.7142857142857, 423, 26.6923076923077};
// The letter areas of all cells lie within this rectangle (right, bottom outside).
inline constexpr Rect kBoardArea{236, 76, 549 + kLetterAreaWidth, 423 + kLetterAreaHeight};

// Where the board's clicks land: a word's cell in its letter area; the target word's cell in an
// 18 x 18 area 5 left and 1 up of it; the finishing buttons of a word and of the target word.
inline constexpr ClickRect kWordCell{0, 0, kLetterAreaWidth, kLetterAreaHeight};
inline constexpr ClickRect kTargetCell{-5, -1, 18, 18};
inline constexpr ClickRect kFinishWord{477, 492, 75, 16};
inline constexpr ClickRect kFinishTargetWord{316, 336, 62, 15};

}  // namespace zindle
