// A host for unit tests of play's desktop parts: the simulated clock, desktop and toolkit, a
// window model that reads "started", Zindle's own window in the top-right corner, and the
// simulated game's screen for each check of the ScreenTable.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sim/game/game_screens.h"
#include "sim/sim_host.h"

namespace zindle::sim {

struct SimHost : HostOnSim {
  SimHost() {
    // Where start-up puts Zindle's window on a 1920 x 1080 display: topmost, top-right.
    ui.SetWindowRect({1786, 0, 1920, 76});
    ui.SetTopmost();
  }
  int Count(const std::string& infoText) const {
    int n = 0;
    for (const std::string& t : ui.InfoTexts()) n += t == infoText;
    return n;
  }
};

// The simulated game's screen that each check of the ScreenTable answers, in table order.
inline constexpr std::array<GameScreen, 17> kScreenOfCheck{
    GameScreen::ContinueGame, GameScreen::OkayPopup1,  GameScreen::OkayPopup2,
    GameScreen::OkayPopup3,   GameScreen::OkayPopup4,  GameScreen::OkayPopup5,
    GameScreen::OkayPopup6,   GameScreen::BackLink,    GameScreen::ContinueNag,
    GameScreen::SmallOkay,    GameScreen::Title,       GameScreen::StartGame,
    GameScreen::PlayAgain,    GameScreen::LobbyPopup1, GameScreen::LobbyPopup2,
    GameScreen::LobbyPopup3,  GameScreen::LobbyPopup4,
};

}  // namespace zindle::sim
