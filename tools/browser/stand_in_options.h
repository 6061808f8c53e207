// What ZindleBrowser.exe is told on its command line: the window, the game's script, colour
// scheme, seed and rules (refused words, slow tiles, timed rounds), and the log file. Also the
// names by which screens and rounds appear there and in the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame.h"
#include "sim/game/game_screens.h"
#include "sim/game/honeycomb_painter.h"
#include "sim/game/scaled_drawing.h"
#include "sim/game/sim_game.h"

namespace zindle::browser {

inline constexpr std::string_view kDefaultTitle =
    "Tumble Bees HD | Free Online Word Game | Pogo - Google Chrome";

struct StandInOptions {
  std::string title = std::string(kDefaultTitle);
  Point at{40, 40};      // the outer window's top-left pixel on the screen
  Size child{800, 560};  // the render child's first size: not the game's, so it gets resized
  std::vector<sim::Step> script{sim::GameScreen::Title};
  sim::Scheme scheme = sim::Scheme::Standard;
  // The letters of the still board behind the board screens, and the tiles the rounds deal.
  std::uint32_t seed = 1;
  std::string logPath = "ZindleBrowser.log";  // UTF-8
  // The game's own dictionary refuses this share of the library's words, in 1000, and the words
  // listed (upper case).
  int refusePerMille = 0;
  std::vector<std::string> refusedWords;
  // How long a scored word's tiles stay before they fall; every round's time limit (0: none),
  // already applied to the rounds of `script`.
  std::int32_t clearDelayMs = 0;
  std::int32_t roundTimeMs = 0;
  // How the page shows the tiles a word selects: drawn (the default), not at all ("none"), or
  // drawn until the word is sent ("let-go").
  bool drawsSelection = true;
  bool deselectsOnSend = false;
  // The page's zoom (10 to 400 %): the game is drawn from the child's top-left pixel at the scale
  // of the display that holds the window (its DPI / 96) times this zoom, sharp or smoothed.
  int zoomPercent = 100;
  sim::Drawing drawing = sim::Drawing::Sharp;
};

// The game's rules as the options ask for them.
sim::GameRules RulesOf(const StandInOptions& options);

struct ParsedOptions {
  StandInOptions options;
  std::string error;  // empty when the command line was understood
};

// Reads "--name value" pairs and the flags --smooth and --sharp; anything unknown or malformed
// gives an error naming it. The round time applies to the script's rounds whichever of the two
// comes first.
ParsedOptions ParseStandInOptions(const std::vector<std::string>& args);

extern const std::string_view kUsage;

// A screen's name as it is written on the command line and in the log, e.g. "LobbyPopup2".
std::string ScreenName(sim::GameScreen screen);
std::optional<sim::GameScreen> ScreenNamed(std::string_view name);
// A step of the script as it is written there: a screen's name, or a round as its kind and number
// of words, e.g. "Normal:20", "FiveLetter:4", "Buzz:3".
std::string StepName(const sim::Step& step);
std::optional<sim::Step> StepNamed(std::string_view name);
std::string RoundKindName(sim::RoundKind kind);

// A board of 56 letter tiles drawn from English-like letter frequencies, the same for the same
// seed everywhere; a "Q" shows as the game's Qu tile.
sim::BoardTiles BoardFromSeed(std::uint32_t seed);

}  // namespace zindle::browser
