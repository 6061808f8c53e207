// Small fixtures shared by the unit tests: boards written as cell texts, the simulated game's
// screen that each check of the ScreenTable answers, and the game's screens written out value by
// value as the tick must know them.
#pragma once

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "desktop/executor.h"
#include "play/letters.h"
#include "sim/game/game_screens.h"

namespace zindle::sim {

// A board with the given cells showing the given texts and every other cell unrecognised.
inline BoardLetters Letters(std::initializer_list<std::pair<int, const char*>> cells) {
  BoardLetters letters;
  for (const auto& [cell, text] : cells) letters[static_cast<std::size_t>(cell)] = text;
  return letters;
}

// The simulated game's screen that each check of the ScreenTable answers, in table order.
inline constexpr std::array<GameScreen, 17> kScreenOfCheck{
    GameScreen::ContinueGame, GameScreen::OkayPopup1,  GameScreen::OkayPopup2,
    GameScreen::OkayPopup3,   GameScreen::OkayPopup4,  GameScreen::OkayPopup5,
    GameScreen::OkayPopup6,   GameScreen::BackLink,    GameScreen::ContinueNag,
    GameScreen::SmallOkay,    GameScreen::Title,       GameScreen::StartGame,
    GameScreen::PlayAgain,    GameScreen::LobbyPopup1, GameScreen::LobbyPopup2,
    GameScreen::LobbyPopup3,  GameScreen::LobbyPopup4,
};

// The game's screens as the tick must recognise and answer them, each value written out as the
// game shows it, never taken from the program's own tables: a test that checks the program against
// these fails when one value there changes by one unit.
struct ProbeValues {
  Point at;                       // offset from the game origin
  std::array<Colour, 2> colours;  // the second only when `count` is 2
  int count;
  int tolerance;
};
struct ScreenValues {
  const char* status;
  std::array<ProbeValues, 2> probes;
  bool resets;       // the ThinkDeadline
  ClickRect button;  // left, top, width, height
  int hold;          // added to the StepDelay
};

namespace values {
inline constexpr Colour kBlueA = Rgb(47, 146, 216);
inline constexpr Colour kBlueB = Rgb(90, 95, 211);
inline constexpr Colour kBlueLight = Rgb(91, 160, 253);
inline constexpr Colour kWhite = Rgb(255, 255, 255);
inline constexpr Colour kBrown = Rgb(95, 60, 3);
constexpr ProbeValues One(int x, int y, Colour c, int tolerance) {
  return {{x, y}, {c, c}, 1, tolerance};
}
constexpr ProbeValues Two(int x, int y, Colour first, Colour second, int tolerance) {
  return {{x, y}, {first, second}, 2, tolerance};
}
constexpr ScreenValues Okay(int upper, int lower, int buttonTop) {
  return {"Okay!",
          {Two(400, upper, kBlueA, kBlueLight, 7), Two(400, lower, kBlueB, kBlueLight, 7)},
          false,
          {398, buttonTop, 51, 16},
          500};
}
// A lobby screen: its brown mark, its white mark (both within 5) and its button.
constexpr ScreenValues Lobby(const char* status, Point brown, Point white, ClickRect button) {
  return {status,
          {One(brown.x, brown.y, kBrown, 5), One(white.x, white.y, kWhite, 5)},
          true,
          button,
          500};
}
}  // namespace values

inline constexpr std::array<ScreenValues, 17> kScreenValues{{
    {"Continue Game",
     {values::Two(400, 128, Rgb(46, 145, 216), values::kBlueLight, 7),
      values::Two(400, 175, values::kBlueB, values::kBlueLight, 7)},
     false,
     {356, 144, 127, 15},
     500},
    values::Okay(458, 505, 474),
    values::Okay(483, 530, 499),
    values::Okay(496, 543, 512),
    values::Okay(478, 525, 494),
    values::Okay(490, 537, 506),
    values::Okay(464, 511, 480),
    {"< back <",
     {values::One(12, 25, Rgb(39, 87, 165), 7), values::One(20, 25, values::kWhite, 7)},
     false,
     {21, 19, 14, 14},
     1000},
    {"Continue",
     {values::Two(400, 380, values::kBlueA, values::kBlueLight, 7),
      values::Two(400, 414, values::kBlueB, values::kBlueLight, 7)},
     false,
     {390, 391, 69, 12},
     500},
    {"Okay",
     {values::Two(400, 367, Rgb(47, 145, 216), values::kBlueLight, 7),
      values::Two(400, 401, Rgb(89, 96, 211), values::kBlueLight, 7)},
     false,
     {406, 378, 36, 12},
     500},
    {"Play",
     {values::One(353, 223, Rgb(190, 96, 0), 5), values::One(375, 531, values::kWhite, 5)},
     true,
     {373, 522, 54, 15},
     500},
    values::Lobby("Start Game", {294, 408}, {366, 524}, {343, 516, 114, 12}),
    values::Lobby("Play Again", {382, 56}, {281, 519}, {270, 516, 60, 35}),
    values::Lobby("Close pop-up", {328, 143}, {417, 412}, {376, 403, 49, 16}),
    values::Lobby("Close pop-up", {211, 265}, {380, 407}, {350, 403, 100, 16}),
    values::Lobby("Close pop-up", {328, 296}, {380, 407}, {350, 403, 100, 16}),
    values::Lobby("Close pop-up", {301, 147}, {403, 410}, {386, 402, 28, 16}),
}};
// Checks 12 to 17 (indices 11 to 16) count only while the lobby's frame shows at the gate.
inline constexpr std::size_t kFirstCheckBehindTheGate = 11;
inline constexpr ProbeValues kGateValues = values::One(40, 71, Rgb(97, 72, 50), 5);
inline constexpr ProbeValues kHoneycombValues = values::One(627, 290, Rgb(102, 33, 0), 5);
inline constexpr ProbeValues kFiveLetterValues = values::One(394, 13, Rgb(99, 59, 15), 5);

// A colour that no reference of the screens comes near.
inline constexpr Colour kNeutral = Rgb(128, 128, 128);

struct Pixel {
  Point at;  // offset from the game origin
  Colour colour;
};

// The 848 x 600 game area with its top-left pixel at `origin`, all kNeutral but for `pixels`.
inline Frame GamePicture(Point origin, const std::vector<Pixel>& pixels) {
  Frame f;
  f.Cover({origin.x, origin.y, origin.x + kGameAreaWidth, origin.y + kGameAreaHeight}, kNeutral);
  for (const Pixel& p : pixels) f.Set(origin.x + p.at.x, origin.y + p.at.y, p.colour);
  return f;
}

// What shows check `i` (0 to 16) and nothing else: its probes' first colours and, for the checks
// behind the gate, the gate's colour.
inline std::vector<Pixel> ScreenPixels(std::size_t i) {
  const ScreenValues& v = kScreenValues[i];
  std::vector<Pixel> pixels{{v.probes[0].at, v.probes[0].colours[0]},
                            {v.probes[1].at, v.probes[1].colours[0]}};
  if (i >= kFirstCheckBehindTheGate) pixels.push_back({kGateValues.at, kGateValues.colours[0]});
  return pixels;
}

}  // namespace zindle::sim
