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
#include "desktop/game_design.h"

namespace zindle {

enum class ThinkReset { Keep, Reset };
// The hold after a click: StepDelay plus this many milliseconds.
enum class Hold : std::int32_t { StepPlus500 = 500, StepPlus1000 = 1000 };

struct ScreenCheck {
  std::array<ScreenProbe, 2> probes;  // both must match; the second is read only if the first does
  std::string_view status;
  ThinkReset reset;
  ClickRect click;  // offsets from the game origin, in its design
  Hold hold;
};

namespace detail {
inline constexpr Colour kBlueA = Rgb(47, 146, 216);
inline constexpr Colour kBlueB = Rgb(90, 95, 211);
inline constexpr Colour kBlueLight = Rgb(91, 160, 253);  // the second alternative of both blues
inline constexpr Colour kWhite = Rgb(255, 255, 255);
inline constexpr Colour kBrown = Rgb(95, 60, 3);
constexpr ScreenProbe At(Point p, Colour reference, std::int16_t tolerance) {
  return Probe(p.x, p.y, reference, tolerance);
}
constexpr ScreenProbe At(Point p, Colour first, Colour second, std::int16_t tolerance) {
  return Probe(p.x, p.y, first, second, tolerance);
}
// The probes and the button of the check at `index` of kScreenMarks, with their colours.
constexpr ScreenCheck Check(std::size_t index, ScreenProbe first, ScreenProbe second,
                            std::string_view status, ThinkReset reset, Hold hold) {
  return {{first, second}, status, reset, kScreenMarks[index].button, hold};
}
constexpr Point Mark(std::size_t index, std::size_t probe) {
  return kScreenMarks[index].probes[probe];
}
constexpr ScreenCheck Okay(std::size_t index) {
  return Check(index, At(Mark(index, 0), kBlueA, kBlueLight, 7),
               At(Mark(index, 1), kBlueB, kBlueLight, 7), "Okay!", ThinkReset::Keep,
               Hold::StepPlus500);
}
constexpr ScreenCheck Lobby(std::size_t index, std::string_view status) {
  return Check(index, At(Mark(index, 0), kBrown, 5), At(Mark(index, 1), kWhite, 5), status,
               ThinkReset::Reset, Hold::StepPlus500);
}
}  // namespace detail

// Tested in order; the first check whose probes both match is acted on. Their points and buttons
// are the game's design (kScreenMarks); here are their colours and what answering them means.
inline constexpr std::array<ScreenCheck, 17> kScreenTable{{
    // Continue Game differs from the other pop-ups in the first colour of its upper probe.
    detail::Check(0, detail::At(detail::Mark(0, 0), Rgb(46, 145, 216), detail::kBlueLight, 7),
                  detail::At(detail::Mark(0, 1), detail::kBlueB, detail::kBlueLight, 7),
                  "Continue Game", ThinkReset::Keep, Hold::StepPlus500),
    detail::Okay(1),
    detail::Okay(2),
    detail::Okay(3),
    detail::Okay(4),
    detail::Okay(5),
    detail::Okay(6),
    detail::Check(7, detail::At(detail::Mark(7, 0), Rgb(39, 87, 165), 7),
                  detail::At(detail::Mark(7, 1), detail::kWhite, 7), "< back <", ThinkReset::Keep,
                  Hold::StepPlus1000),
    detail::Check(8, detail::At(detail::Mark(8, 0), detail::kBlueA, detail::kBlueLight, 7),
                  detail::At(detail::Mark(8, 1), detail::kBlueB, detail::kBlueLight, 7), "Continue",
                  ThinkReset::Keep, Hold::StepPlus500),
    // The small Okay pop-up's blues are a shade apart from the others'.
    detail::Check(9, detail::At(detail::Mark(9, 0), Rgb(47, 145, 216), detail::kBlueLight, 7),
                  detail::At(detail::Mark(9, 1), Rgb(89, 96, 211), detail::kBlueLight, 7), "Okay",
                  ThinkReset::Keep, Hold::StepPlus500),
    detail::Check(10, detail::At(detail::Mark(10, 0), Rgb(190, 96, 0), 5),
                  detail::At(detail::Mark(10, 1), detail::kWhite, 5), "Play", ThinkReset::Reset,
                  Hold::StepPlus500),
    // From here on only behind the gate: the lobby's frame must show.
    detail::Lobby(11, "Start Game"),
    detail::Lobby(12, "Play Again"),
    detail::Lobby(13, "Close pop-up"),
    detail::Lobby(14, "Close pop-up"),
    detail::Lobby(15, "Close pop-up"),
    detail::Lobby(16, "Close pop-up"),
}};

// Index of the first check that is tested only when the gate probe matches.
inline constexpr std::size_t kFirstGatedCheck = 11;
inline constexpr ScreenProbe kGateProbe = detail::At(kGatePoint, Rgb(97, 72, 50), 5);
// The honeycomb board is showing.
inline constexpr ScreenProbe kHoneycombProbe = detail::At(kHoneycombPoint, Rgb(102, 33, 0), 5);
// The board's marker of a five-letter round.
inline constexpr ScreenProbe kFiveLetterProbe = detail::At(kFiveLetterPoint, Rgb(99, 59, 15), 5);

// What the ScreenTable makes of a screen copy: the index of the first check whose probes match
// (-1: none), or that a check before any match could not be told, since a mark of it cannot be
// seen: a screen is recognised only on marks that are seen, and only when no check before it
// might match instead. Checks behind the gate count only when the gate matches.
struct ScreenSeen {
  int check = -1;
  bool unknown = false;
  Point unseenAt = {};  // a desktop point of a mark that could not be seen, when unknown
};
ScreenSeen RecogniseScreen(const Frame& picBack, const GameView& game);

// The index of the screen recognised, or -1 when none is (or it cannot be told).
int MatchScreen(const Frame& picBack, const GameView& game);

// Every mark that tells a screen or pop-up, the gate, the board or a five-letter round: a point of
// the game where one of them cannot be seen, if there is one. While a mark lies unseen, something
// could show there that the board's play must not miss.
std::optional<Point> UnseenMark(const Frame& picBack, const GameView& game);

// Where a look reads the game before it knows the board shows: every probe of the screen table, the
// gate, the honeycomb and the five-letter mark, each as a rectangle of one pixel (offsets from the
// game origin, in its design).
std::vector<Rect> ProbePixels();
// The probes gathered into a few rectangles: two groups of probes share one rectangle while the
// pixels that join them cost less to copy than a rectangle of its own does: `partCostPixels`, as
// many pixels as copying one more rectangle costs (GroupRects).
std::vector<Rect> GroupProbeParts(std::int64_t partCostPixels);
// Under wine each rectangle copied costs some 100 us of processor time, and pixels little while a
// copy stays well below the whole area (capture_floor.exe "time": the probes in 9 rectangles
// 0.9 ms a look, in 5 0.6 ms, in 3 0.4 ms, in 1 of 1.3 MB 0.47 ms; the whole area 13 ms): the
// probes go into the three rectangles this cost gives. The cost is in screen pixels: a game drawn
// at another scale groups its parts by it too.
inline constexpr std::int64_t kPartCostPixels = 65536;
// GroupProbeParts(kPartCostPixels), made once: the probes' parts of a game drawn at 100 %.
std::span<const Rect> ScreenProbeParts();

}  // namespace zindle
