// Small fixtures shared by the unit tests: boards written as cell texts, and the simulated game's
// screen that each check of the ScreenTable answers.
#pragma once

#include <array>
#include <initializer_list>
#include <utility>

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

}  // namespace zindle::sim
