// The program's run mode, and the one table that gives each mode's menu: which of the commands that
// change with the mode are enabled and shown. mnuStart shows the run clock while play is started
// and "&Start" otherwise; nothing reads the menu back as state.
#pragma once

#include <array>

#include "common/enum_table.h"
#include "host/controls.h"

namespace zindle {

enum class RunMode {
  Opening,    // the window is made; start-up has not run
  Idle,       // started up; play never started
  SettingUp,  // Start was chosen and the word library is being built
  Playing,
  Resting,  // play rests: nothing is clicked until the rest is over
  Paused,
  Editing,  // an option is edited on the slider
};
inline constexpr int kRunModeCount = 7;

// Play counts as started in these modes: the run clock runs, and play's waits go on.
constexpr bool PlayStarted(RunMode mode) {
  return mode == RunMode::SettingUp || mode == RunMode::Playing || mode == RunMode::Resting;
}

struct CommandShown {
  bool enabled;
  bool visible;
};

struct ModeMenu {
  RunMode mode;
  CommandShown options;
  CommandShown start;
  CommandShown save;
};

inline constexpr std::array<ModeMenu, kRunModeCount> kModeMenus{{
    {RunMode::Opening, {false, true}, {false, true}, {true, false}},
    {RunMode::Idle, {true, true}, {true, true}, {true, false}},
    {RunMode::SettingUp, {false, true}, {false, true}, {true, false}},
    {RunMode::Playing, {false, true}, {true, true}, {true, false}},
    {RunMode::Resting, {false, true}, {true, true}, {true, false}},
    {RunMode::Paused, {true, true}, {true, true}, {true, false}},
    {RunMode::Editing, {true, false}, {true, false}, {true, true}},
}};
static_assert(RowsFollowEnum(kModeMenus, &ModeMenu::mode, kRunModeCount),
              "the rows of kModeMenus follow RunMode");

constexpr const ModeMenu& ModeMenuOf(RunMode mode) {
  return kModeMenus[static_cast<int>(mode)];
}

}  // namespace zindle
