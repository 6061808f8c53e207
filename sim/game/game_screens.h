// The simulated game's screens as the game itself draws them: each screen's backdrop, the
// coloured marks that make it recognisable and its button, in game coordinates (848 x 600 from
// the top-left pixel of the drawing area).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/frame.h"
#include "sim/game/honeycomb_painter.h"

namespace zindle::sim {

inline constexpr int kGameAreaWidth = 848;
inline constexpr int kGameAreaHeight = 600;

enum class GameScreen {
  ContinueGame,  // "welcome back" dialog
  OkayPopup1,    // the round's Okay pop-ups, drawn over the board at six heights
  OkayPopup2,
  OkayPopup3,
  OkayPopup4,
  OkayPopup5,
  OkayPopup6,
  BackLink,     // a help page with a "< back <" link in its corner
  ContinueNag,  // a full-page dialog with a Continue button
  SmallOkay,    // a small notice with an Okay button
  Title,        // the title page with its Play button
  StartGame,    // lobby: the game room with its Start Game button
  PlayAgain,    // lobby: the score page
  LobbyPopup1,  // lobby: four pop-ups closed by their button
  LobbyPopup2,
  LobbyPopup3,
  LobbyPopup4,
  Board,    // the honeycomb
  Loading,  // a blank page between screens: nothing to recognise
};
inline constexpr int kGameScreenCount = 19;

// The one game colour scheme or the light one, in which both dialog blues are the same light blue.
enum class Scheme { Standard, Light };

enum class Backdrop { Plain, Lobby, Board };

// A filled rectangle in game coordinates; right and bottom lie just outside it. `light` is its
// colour in the light scheme.
struct Patch {
  Rect rect;
  Colour colour;
  Colour light;
};

struct ScreenLayout {
  GameScreen screen;
  std::string_view name;  // for transcripts
  Backdrop backdrop;
  std::array<Patch, 3> marks;  // painted in order  // unused entries have an empty rectangle
  Rect button;                 // empty: the screen has no button
  Colour buttonColour;
};

const ScreenLayout& LayoutOf(GameScreen screen);

// Paints the whole game area as `screen`: its backdrop, then its marks and button.
void PaintScreen(Frame& game, GameScreen screen, Scheme scheme, const BoardTiles& tiles,
                 const BoardMarks& marks);
// Paints only the marks and the button of `screen` over what the frame already shows.
void PaintScreenMarks(Frame& game, GameScreen screen, Scheme scheme);

}  // namespace zindle::sim
