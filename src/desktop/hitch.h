// Why a tick could not go on with the game: what the locator found, a click or a screen copy that
// could not be made safely, a run-time failure. One table gives each its status text, how that
// text is written, whether it counts towards being stuck, and its words in the record.
#pragma once

#include <array>
#include <string_view>

#include "host/host.h"

namespace zindle {

enum class Hitch {
  GameNotFound,
  GameMinimised,
  NoChild,
  GameNotShowing,  // its drawing areas are all hidden: the game's tab is in the background
  ResizingBrowser,
  BrowserNotSized,  // it did not take the size after several tries in a row
  CornerHidden,
  GameCovered,      // another window lies over the point to be clicked
  GameMoved,        // the drawing area moved, changed size or went away since it was located
  GameOffScreen,    // the point to be clicked lies on no display
  ClickRefused,     // the system took fewer input events than were sent
  ScreenNotCopied,  // the copy of the game area failed
  BoardChanged,     // a fresh look before a click no longer showed what the entry was made for
  CtrlHeld,         // Ctrl was down at the moment of a click: play pauses instead
  NoAnswer,         // the game showed no answer to several words in a row
  RunTimeFailure,   // an overflow, an index outside a table, a full path stack
};
constexpr int kHitchCount = 16;

// How a hitch's status text is written: every time, only when the label shows another text, or
// not at all (a run-time failure ends its tick silently).
enum class StatusWrite { Always, IfDifferent, Never };
// Whether ticks ending with this hitch in a row count as play being stuck.
enum class Stuck { No, Yes };

struct HitchEntry {
  Hitch hitch;
  std::string_view status;
  StatusWrite write;
  Stuck stuck;
  std::string_view stuckStatus;  // shown once play has been stuck on it for a while
  std::string_view record;       // its words in Zindle.log
};

inline constexpr std::array<HitchEntry, kHitchCount> kHitches{{
    {Hitch::GameNotFound, "Game not found", StatusWrite::IfDifferent, Stuck::No, "",
     "game not found"},
    {Hitch::GameMinimised, "Game minimized", StatusWrite::IfDifferent, Stuck::No, "",
     "game minimised"},
    {Hitch::NoChild, "No child found", StatusWrite::IfDifferent, Stuck::No, "",
     "the game window has no drawing area"},
    {Hitch::GameNotShowing, "Game not showing", StatusWrite::IfDifferent, Stuck::No, "",
     "the game's page is not showing"},
    {Hitch::ResizingBrowser, "Resizing browser", StatusWrite::Always, Stuck::No, "",
     "resizing the browser"},
    {Hitch::BrowserNotSized, "Browser cannot be sized", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: browser size", "the browser does not take the game's size"},
    {Hitch::CornerHidden, "Corner hidden", StatusWrite::IfDifferent, Stuck::No, "",
     "a corner of the game is covered"},
    {Hitch::GameCovered, "Game covered", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: game covered", "another window covers the point to click"},
    {Hitch::GameMoved, "Game moved", StatusWrite::IfDifferent, Stuck::Yes, "Stuck: game moving",
     "the game moved or changed size"},
    {Hitch::GameOffScreen, "Game off screen", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: off screen", "the point to click lies on no display"},
    {Hitch::ClickRefused, "Click refused", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: clicks refused", "the system refused the click"},
    {Hitch::ScreenNotCopied, "Screen not copied", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: no screen copy", "the screen copy failed"},
    {Hitch::BoardChanged, "Board changed", StatusWrite::IfDifferent, Stuck::No, "",
     "the game changed before the click"},
    {Hitch::CtrlHeld, "", StatusWrite::Never, Stuck::No, "", "Ctrl is held"},
    {Hitch::NoAnswer, "Game does not answer", StatusWrite::IfDifferent, Stuck::Yes,
     "Game does not answer", "the game does not answer"},
    {Hitch::RunTimeFailure, "", StatusWrite::Never, Stuck::Yes, "Stuck: play fails",
     "run-time failure"},
}};

constexpr const HitchEntry& HitchOf(Hitch h) {
  return kHitches[static_cast<int>(h)];
}

// Thrown where a click or a copy cannot be made safely: the tick ends at once, nothing more is
// clicked, and the tick boundary shows the hitch.
struct PlayBlocked {
  Hitch hitch;
};

// Writes the hitch's status text as its entry says; while play is stuck, a hitch that counts
// towards it shows the stuck text instead, so that the cause stays in view.
inline void ShowHitch(Host& host, Hitch h) {
  const HitchEntry& e = HitchOf(h);
  if (host.stuck && e.stuck == Stuck::Yes) {
    host.view.ShowIfDifferent(Label::Info, std::string(e.stuckStatus));
    return;
  }
  const std::string text(e.status);
  if (e.write == StatusWrite::Always) host.view.SetText(Label::Info, text);
  if (e.write == StatusWrite::IfDifferent) host.view.ShowIfDifferent(Label::Info, text);
}

}  // namespace zindle
