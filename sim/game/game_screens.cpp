/*
 * Keeps a table, built at compile time, with one layout for each screen, and paints screens from
 * it. Small builder functions turn a few coordinates into whole layouts for the dialogs, pop-ups
 * and lobby pages that share a shape. Painting looks the layout up by its enum value, fills the
 * backdrop, then lays the marks in their order and the button on top.
 */
#include "sim/game/game_screens.h"

#include <stdexcept>

namespace zindle::sim {
namespace {

constexpr Colour kPlainBackground = Rgb(28, 36, 64);
constexpr Colour kLobbyBackground = Rgb(20, 60, 70);
constexpr Colour kLobbyFrame = Rgb(97, 72, 50);
constexpr Rect kLobbyFrameRect{20, 60, 70, 590};

constexpr Colour kDialogPanel = Rgb(232, 232, 236);
constexpr Colour kDialogTopRule = Rgb(47, 146, 216);
constexpr Colour kDialogBottomRule = Rgb(90, 95, 211);
constexpr Colour kLightRule = Rgb(91, 160, 253);
constexpr Colour kButtonFace = Rgb(250, 200, 40);
constexpr Colour kLinkBlue = Rgb(39, 87, 165);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kTitleOrange = Rgb(190, 96, 0);
constexpr Colour kLobbyMarkBrown = Rgb(95, 60, 3);
constexpr Colour kLobbyPanel = Rgb(240, 225, 190);

constexpr Patch Fill(Rect r, Colour c) {
  return {r, c, c};
}
// In the light scheme the given colour gives way to the shared light blue, so the top and bottom
// rules no longer differ in colour.
constexpr Patch Rule(Rect r, Colour c) {
  return {r, c, kLightRule};
}

// A dialog: a panel with a blue rule near its top and another near its bottom, and a button
// between them.
constexpr ScreenLayout Dialog(GameScreen screen, std::string_view name, Backdrop backdrop,
                              Rect panel, std::int32_t topRuleY, std::int32_t bottomRuleY,
                              Rect button) {
  // The panel comes first because marks are painted in order and it would otherwise cover the
  // rules. The rules span x 340 to 460 whatever the panel, so a panel has to reach across that
  // range.
  return {screen,
          name,
          backdrop,
          {Fill(panel, kDialogPanel), Rule({340, topRuleY, 460, topRuleY + 5}, kDialogTopRule),
           Rule({340, bottomRuleY, 460, bottomRuleY + 5}, kDialogBottomRule)},
          button,
          kButtonFace};
}

// The round's Okay pop-up, drawn over the board with its top edge at `y`.
constexpr ScreenLayout OkayPopup(GameScreen screen, std::string_view name, std::int32_t y) {
  // With y = 458 the panel runs from 446 to 516, the top rule from 456 to 461, the button from 474
  // to 490 and the bottom rule from 503 to 508.
  return Dialog(screen, name, Backdrop::Board, {330, y - 12, 470, y + 58}, y - 2, y + 45,
                {398, y + 16, 449, y + 32});
}

// A lobby page: a brown mark somewhere on it and a white button.
constexpr ScreenLayout LobbyPage(GameScreen screen, std::string_view name, Rect mark, Rect button) {
  return {screen, name, Backdrop::Lobby, {Fill(mark, kLobbyMarkBrown)}, button, kWhite};
}
constexpr ScreenLayout LobbyPopup(GameScreen screen, std::string_view name, Rect mark,
                                  Rect button) {
  // The mark follows the panel so that it is painted on top of it.
  return {screen,          name,
          Backdrop::Lobby, {Fill({190, 120, 620, 440}, kLobbyPanel), Fill(mark, kLobbyMarkBrown)},
          button,          kWhite};
}

// Entries stand in the order of the enum, since the lookup uses the enum value as the index.
constexpr std::array<ScreenLayout, kGameScreenCount> kLayouts{{
    Dialog(GameScreen::ContinueGame, "Continue Game dialog", Backdrop::Plain, {300, 110, 548, 192},
           126, 173, {356, 144, 483, 159}),
    OkayPopup(GameScreen::OkayPopup1, "Okay pop-up 1", 458),
    OkayPopup(GameScreen::OkayPopup2, "Okay pop-up 2", 483),
    OkayPopup(GameScreen::OkayPopup3, "Okay pop-up 3", 496),
    OkayPopup(GameScreen::OkayPopup4, "Okay pop-up 4", 478),
    OkayPopup(GameScreen::OkayPopup5, "Okay pop-up 5", 490),
    OkayPopup(GameScreen::OkayPopup6, "Okay pop-up 6", 464),
    {GameScreen::BackLink,
     "help page",
     Backdrop::Plain,
     {Fill({8, 19, 17, 32}, kLinkBlue), Fill({17, 22, 21, 29}, kWhite)},
     {21, 19, 35, 33},
     kButtonFace},
    Dialog(GameScreen::ContinueNag, "Continue dialog", Backdrop::Plain, {320, 362, 530, 430}, 378,
           412, {390, 391, 459, 403}),
    Dialog(GameScreen::SmallOkay, "small Okay notice", Backdrop::Plain, {330, 355, 470, 412}, 365,
           399, {406, 378, 442, 390}),
    {GameScreen::Title,
     "title page",
     Backdrop::Plain,
     {Fill({300, 200, 548, 250}, kTitleOrange)},
     {373, 522, 427, 537},
     kWhite},
    LobbyPage(GameScreen::StartGame, "game room", {288, 402, 300, 414}, {343, 516, 457, 528}),
    LobbyPage(GameScreen::PlayAgain, "score page", {376, 50, 388, 62}, {270, 516, 330, 551}),
    LobbyPopup(GameScreen::LobbyPopup1, "lobby pop-up 1", {322, 137, 334, 149},
               {376, 403, 425, 419}),
    LobbyPopup(GameScreen::LobbyPopup2, "lobby pop-up 2", {205, 259, 217, 271},
               {350, 403, 450, 419}),
    LobbyPopup(GameScreen::LobbyPopup3, "lobby pop-up 3", {322, 290, 334, 302},
               {350, 403, 450, 419}),
    LobbyPopup(GameScreen::LobbyPopup4, "lobby pop-up 4", {295, 141, 307, 153},
               {386, 402, 414, 418}),
    {GameScreen::Board, "board", Backdrop::Board, {}, {}, 0},
    {GameScreen::Loading, "loading page", Backdrop::Plain, {}, {}, 0},
}};

// A forgotten entry would leave a value-initialised layout at the end, whose screen is 0, so this
// check also catches a table that is too short.
constexpr bool LayoutsInEnumOrder() {
  for (int i = 0; i < kGameScreenCount; ++i)
    if (static_cast<int>(kLayouts[static_cast<std::size_t>(i)].screen) != i) return false;
  return true;
}
static_assert(LayoutsInEnumOrder());

}  // namespace

const ScreenLayout& LayoutOf(GameScreen screen) {
  // A negative value turns into a huge index here, so the one comparison below rejects bad values
  // on both sides.
  const auto i = static_cast<std::size_t>(screen);
  if (i >= kLayouts.size()) throw std::out_of_range("no such game screen");
  return kLayouts[i];
}

void PaintScreenMarks(Frame& game, GameScreen screen, Scheme scheme) {
  const ScreenLayout& layout = LayoutOf(screen);
  // Marks left out of a layout are zero rectangles and still go through FillRect, as does the
  // missing button of the board and the loading page.
  for (const Patch& p : layout.marks)
    game.FillRect(p.rect, scheme == Scheme::Light ? p.light : p.colour);
  game.FillRect(layout.button, layout.buttonColour);
}

void PaintScreen(Frame& game, GameScreen screen, Scheme scheme, const BoardTiles& tiles,
                 const BoardMarks& marks) {
  const Rect all{0, 0, game.Width(), game.Height()};
  // The lookup throws for an unknown screen before anything is painted.
  switch (LayoutOf(screen).backdrop) {
    case Backdrop::Plain:
      game.FillRect(all, kPlainBackground);
      break;
    case Backdrop::Lobby:
      game.FillRect(all, kLobbyBackground);
      game.FillRect(kLobbyFrameRect, kLobbyFrame);
      break;
    case Backdrop::Board:
      PaintBoard(game, tiles, marks);
      break;
  }
  PaintScreenMarks(game, screen, scheme);
}

}  // namespace zindle::sim
