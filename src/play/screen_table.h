// The ScreenTable: the game's screens and pop-ups as the tick recognises them, each with its two
// probes, status text, thinking reset, button rectangle and hold; the gate in front of the lobby
// screens; and the probes of the board and of the five-letter round.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/frame.h"
#include "desktop/capture.h"
#include "desktop/executor.h"

namespace zindle {

enum class ThinkReset { Keep, Reset };
// The hold after a click: StepDelay plus this many milliseconds.
enum class Hold : std::int32_t { StepPlus500 = 500, StepPlus1000 = 1000 };

struct ScreenCheck {
  std::array<ScreenProbe, 2> probes;  // both must match; the second is read only if the first does
  std::string_view status;
  ThinkReset reset;
  ClickRect click;  // offsets from the game origin
  Hold hold;
};

namespace detail {
inline constexpr Colour kBlueA = Rgb(47, 146, 216);
inline constexpr Colour kBlueB = Rgb(90, 95, 211);
inline constexpr Colour kBlueLight = Rgb(91, 160, 253);  // the second alternative of both blues
inline constexpr Colour kWhite = Rgb(255, 255, 255);
inline constexpr Colour kBrown = Rgb(95, 60, 3);
constexpr ScreenProbe BlueA(std::int32_t dx, std::int32_t dy) {
  return Probe(dx, dy, kBlueA, kBlueLight, 7);
}
constexpr ScreenProbe BlueB(std::int32_t dx, std::int32_t dy) {
  return Probe(dx, dy, kBlueB, kBlueLight, 7);
}
constexpr ScreenCheck Okay(std::int32_t blueTop, std::int32_t blueBottom, std::int32_t top) {
  return {{BlueA(400, blueTop), BlueB(400, blueBottom)},
          "Okay!",
          ThinkReset::Keep,
          {398, top, 51, 16},
          Hold::StepPlus500};
}
constexpr ScreenCheck Lobby(ScreenProbe brown, ScreenProbe white, std::string_view status,
                            ClickRect click) {
  return {{brown, white}, status, ThinkReset::Reset, click, Hold::StepPlus500};
}
}  // namespace detail

// Tested in order; the first check whose probes both match is acted on.
inline constexpr std::array<ScreenCheck, 17> kScreenTable{{
    // Continue Game differs from the other pop-ups in the first colour of its upper probe.
    {{Probe(400, 128, Rgb(46, 145, 216), detail::kBlueLight, 7), detail::BlueB(400, 175)},
     "Continue Game",
     ThinkReset::Keep,
     {356, 144, 127, 15},
     Hold::StepPlus500},
    detail::Okay(458, 505, 474),
    detail::Okay(483, 530, 499),
    detail::Okay(496, 543, 512),
    detail::Okay(478, 525, 494),
    detail::Okay(490, 537, 506),
    detail::Okay(464, 511, 480),
    {{Probe(12, 25, Rgb(39, 87, 165), 7), Probe(20, 25, detail::kWhite, 7)},
     "< back <",
     ThinkReset::Keep,
     {21, 19, 14, 14},
     Hold::StepPlus1000},
    {{detail::BlueA(400, 380), detail::BlueB(400, 414)},
     "Continue",
     ThinkReset::Keep,
     {390, 391, 69, 12},
     Hold::StepPlus500},
    // The small Okay pop-up's blues are a shade apart from the others'.
    {{Probe(400, 367, Rgb(47, 145, 216), detail::kBlueLight, 7),
      Probe(400, 401, Rgb(89, 96, 211), detail::kBlueLight, 7)},
     "Okay",
     ThinkReset::Keep,
     {406, 378, 36, 12},
     Hold::StepPlus500},
    {{Probe(353, 223, Rgb(190, 96, 0), 5), Probe(375, 531, detail::kWhite, 5)},
     "Play",
     ThinkReset::Reset,
     {373, 522, 54, 15},
     Hold::StepPlus500},
    // From here on only behind the gate: the lobby's frame must show.
    detail::Lobby(Probe(294, 408, detail::kBrown, 5), Probe(366, 524, detail::kWhite, 5),
                  "Start Game", {343, 516, 114, 12}),
    detail::Lobby(Probe(382, 56, detail::kBrown, 5), Probe(281, 519, detail::kWhite, 5),
                  "Play Again", {270, 516, 60, 35}),
    detail::Lobby(Probe(328, 143, detail::kBrown, 5), Probe(417, 412, detail::kWhite, 5),
                  "Close pop-up", {376, 403, 49, 16}),
    detail::Lobby(Probe(211, 265, detail::kBrown, 5), Probe(380, 407, detail::kWhite, 5),
                  "Close pop-up", {350, 403, 100, 16}),
    detail::Lobby(Probe(328, 296, detail::kBrown, 5), Probe(380, 407, detail::kWhite, 5),
                  "Close pop-up", {350, 403, 100, 16}),
    detail::Lobby(Probe(301, 147, detail::kBrown, 5), Probe(403, 410, detail::kWhite, 5),
                  "Close pop-up", {386, 402, 28, 16}),
}};

// Index of the first check that is tested only when the gate probe matches.
inline constexpr std::size_t kFirstGatedCheck = 11;
inline constexpr ScreenProbe kGateProbe = Probe(40, 71, Rgb(97, 72, 50), 5);
// The honeycomb board is showing.
inline constexpr ScreenProbe kHoneycombProbe = Probe(627, 290, Rgb(102, 33, 0), 5);
// The board's marker of a five-letter round.
inline constexpr ScreenProbe kFiveLetterProbe = Probe(394, 13, Rgb(99, 59, 15), 5);

// What the ScreenTable makes of a screen copy: the index of the first check whose probes match
// (-1: none), or that a check before any match could not be told, since a mark of it cannot be
// seen: a screen is recognised only on marks that are seen, and only when no check before it
// might match instead. Checks behind the gate count only when the gate matches.
struct ScreenSeen {
  int check = -1;
  bool unknown = false;
  Point unseenAt = {};  // a desktop point of a mark that could not be seen, when unknown
};
ScreenSeen RecogniseScreen(const Frame& picBack, Point gameOrigin);

// The index of the screen recognised, or -1 when none is (or it cannot be told).
int MatchScreen(const Frame& picBack, Point gameOrigin);

// Every mark that tells a screen or pop-up, the gate, the board or a five-letter round: a point of
// the game where one of them cannot be seen, if there is one. While a mark lies unseen, something
// could show there that the board's play must not miss.
std::optional<Point> UnseenMark(const Frame& picBack, Point gameOrigin);

// Where a look reads the game before it knows the board shows: every probe of the screen table, the
// gate, the honeycomb and the five-letter mark, gathered into a few rectangles (offsets from the
// game origin). Two groups of probes share one rectangle while the pixels that join them cost
// less to copy than a rectangle of its own does: `partCostPixels`, as many pixels as copying one
// more rectangle costs.
// Probes that lie within `covered` are left out (copied with it).
std::vector<Rect> GroupProbeParts(std::int64_t partCostPixels, Rect covered = {});
// Under wine each rectangle copied costs some 100 us of processor time, and pixels little while a
// copy stays well below the whole area (capture_floor.exe "time": the probes in 9 rectangles
// 0.9 ms a look, in 5 0.6 ms, in 3 0.4 ms, in 1 of 1.3 MB 0.47 ms; the whole area 13 ms): the
// probes go into the three rectangles this cost gives.
inline constexpr std::int64_t kPartCostPixels = 65536;
// GroupProbeParts(kPartCostPixels), made once.
std::span<const Rect> ScreenProbeParts();
// The same for the probes outside the board's area (kBoardArea), made once: copied with it.
std::span<const Rect> ScreenProbePartsBesideBoard();

}  // namespace zindle
