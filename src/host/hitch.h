// Why a tick could not go on with the game: what the locator found, a click or a look that could
// not be made safely, a game that does not answer, a run-time failure. The texts and the stuck
// rules of each are the main window's (its outcome table).
#pragma once

namespace zindle {

enum class Hitch {
  GameNotFound,
  GameMinimised,
  NoChild,
  GameNotShowing,  // its drawing areas are all hidden: the game's tab is in the background
  ResizingBrowser,
  BrowserNotSized,  // it did not take the size after several tries in a row
  CornerHidden,
  GameCovered,      // another window lies over a point to be seen or clicked
  GameMoved,        // the drawing area moved, changed size or went away since it was located
  GameOffScreen,    // a point to be seen or clicked lies on no display
  ClickRefused,     // the system took fewer input events than were sent
  ScreenNotCopied,  // the copy of the game area failed
  BoardChanged,     // a fresh look before a click no longer showed what the entry was made for
  CtrlHeld,         // Ctrl was down at the moment of a click: play pauses instead
  NoAnswer,         // the game showed no answer to several words in a row
  RunTimeFailure,   // an overflow, an index outside a table, a full path stack
};
inline constexpr int kHitchCount = 16;

}  // namespace zindle
