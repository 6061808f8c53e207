// The main window's controls as data: the menu tree with captions, access keys and initial
// states, the labels with their fonts and places, the slider, the timers, and every control's
// Win32 identifier. Both platforms build the window, and the end-to-end tests find its parts, from
// these tables.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/enum_table.h"

namespace zindle {

enum class Command {
  Options,
  Game,
  Think,
  Length,
  Library,
  StartsWith,
  Speed,
  Snoozy,
  Frequency,
  Duration,
  Picture,
  About,
  Quit,
  Start,
  Save,
};
constexpr int kCommandCount = 15;

struct MenuEntry {
  Command command;
  std::string_view name;     // the control's name, e.g. "mnuStart"
  int parent;                // index of the parent entry, -1 for the menu bar
  std::string_view caption;  // design caption; "&" marks the access key
  bool enabled;              // at creation
  bool visible;              // at creation
  int id;                    // WM_COMMAND identifier on Win32
};

// In menu order; a parent comes before its children.
inline constexpr std::array<MenuEntry, kCommandCount> kMenuTree{{
    {Command::Options, "mnuOptions", -1, "&Options", false, true, 1001},
    {Command::Game, "mnuGame", 0, "&Game", true, true, 1002},
    {Command::Think, "mnuThink", 1, "&Think Time", true, true, 1003},
    {Command::Length, "mnuLength", 1, "&Word Length", true, true, 1004},
    {Command::Library, "mnuLibrary", 1, "&Library Percent", true, true, 1005},
    {Command::StartsWith, "mnuStartsWith", 1, "Start with: ", true, true, 1006},
    {Command::Speed, "mnuSpeed", 1, "&Speed", true, true, 1007},
    {Command::Snoozy, "mnuSnoozy", 0, "&Snoozy", true, true, 1008},
    {Command::Frequency, "mnuFrequency", 7, "&Frequency", true, true, 1009},
    {Command::Duration, "mnuDuration", 7, "&Duration", true, true, 1010},
    {Command::Picture, "mnuPicture", 0, "&Picture", true, true, 1011},
    {Command::About, "mnuAbout", 0, "&About", true, true, 1012},
    {Command::Quit, "mnuQuit", 0, "&Quit", true, true, 1013},
    {Command::Start, "mnuStart", -1, "&Start", false, true, 1014},
    {Command::Save, "mnuSave", -1, "&Save", true, false, 1015},
}};
static_assert(RowsFollowEnum(kMenuTree, &MenuEntry::command, kCommandCount),
              "the rows of kMenuTree follow Command");

constexpr const MenuEntry& MenuEntryOf(Command c) {
  return kMenuTree[static_cast<int>(c)];
}

enum class Label { Info, Option, Talk };
constexpr int kLabelCount = 3;

enum class LabelSizing { ToText, FixedWidthWrapped };
enum class LabelAlign { Left, Centre };

struct LabelSpec {
  Label label;
  std::string_view name;
  int left, top;  // client pixels at 96 DPI
  int width;      // fixed width for wrapped labels
  std::string_view font;
  double points;
  bool bold;
  LabelSizing sizing;
  LabelAlign align;
  int id;  // child window identifier on Win32
};

inline constexpr std::array<LabelSpec, kLabelCount> kLabels{{
    {Label::Info, "lblInfo", 62, 9, 0, "Microsoft Sans Serif", 9.75, false, LabelSizing::ToText,
     LabelAlign::Centre, 101},
    {Label::Option, "lblOption", 4, 58, 0, "Arial", 9.0, true, LabelSizing::ToText,
     LabelAlign::Left, 102},
    {Label::Talk, "lblTalk", 4, 74, 120, "Microsoft Sans Serif", 8.25, false,
     LabelSizing::FixedWidthWrapped, LabelAlign::Left, 103},
}};
static_assert(RowsFollowEnum(kLabels, &LabelSpec::label, kLabelCount),
              "the rows of kLabels follow Label");

constexpr const LabelSpec& LabelSpecOf(Label l) {
  return kLabels[static_cast<int>(l)];
}

// The slider scrBar, in client pixels at 96 DPI.
struct SliderSpec {
  std::string_view name = "scrBar";
  int left = 8, top = 34, width = 112, height = 16;
  int smallStep = 1, largeStep = 5;
  int id = 100;  // child window identifier on Win32
};
inline constexpr SliderSpec kSlider{};

// Design pixels (at 96 DPI) at another DPI, to the nearest pixel as the system scales them.
constexpr int ScaledToDpi(int designPixels, int dpi) {
  return (designPixels * dpi + 48) / 96;
}

// The window: caption, client size at 96 DPI, default font.
inline constexpr std::string_view kWindowCaption = "Zindle";
inline constexpr int kClientWidth = 128;
inline constexpr int kClientHeight = 32;
inline constexpr std::string_view kWindowFont = "Arial";
inline constexpr double kWindowFontPoints = 8.25;

enum class TimerId { Timer1, Timer3, Timer4 };
constexpr int kTimerCount = 3;
struct TimerSpec {
  TimerId timer;
  std::string_view name;
  int intervalMs;
  int id;  // SetTimer identifier on Win32
};
inline constexpr std::array<TimerSpec, kTimerCount> kTimers{{
    {TimerId::Timer1, "Timer1", 100, 1},
    {TimerId::Timer3, "Timer3", 1000, 3},
    {TimerId::Timer4, "Timer4", 50, 4},
}};
static_assert(RowsFollowEnum(kTimers, &TimerSpec::timer, kTimerCount),
              "the rows of kTimers follow TimerId");
constexpr const TimerSpec& TimerSpecOf(TimerId t) {
  return kTimers[static_cast<int>(t)];
}

// Every control by name with its Win32 identifier: the menu commands (WM_COMMAND), the labels and
// the slider (child windows), the timers (SetTimer). The end-to-end tests read this table from
// the probe instead of typing the numbers again.
struct ControlId {
  std::string_view name;
  int id;
};
inline constexpr int kControlIdCount = kCommandCount + kLabelCount + 1 + kTimerCount;

constexpr std::array<ControlId, kControlIdCount> AllControlIds() {
  std::array<ControlId, kControlIdCount> ids{};
  std::size_t n = 0;
  for (const MenuEntry& e : kMenuTree) ids[n++] = {e.name, e.id};
  for (const LabelSpec& l : kLabels) ids[n++] = {l.name, l.id};
  ids[n++] = {kSlider.name, kSlider.id};
  for (const TimerSpec& t : kTimers) ids[n++] = {t.name, t.id};
  return ids;
}
inline constexpr std::array<ControlId, kControlIdCount> kControlIds = AllControlIds();

// A WM_COMMAND names its sender only by identifier: no menu command may share one with a child
// window.
constexpr bool WindowIdsDistinct() {
  for (std::size_t i = 0; i < kControlIdCount - kTimerCount; ++i)
    for (std::size_t j = i + 1; j < kControlIdCount - kTimerCount; ++j)
      if (kControlIds[i].id == kControlIds[j].id) return false;
  return true;
}
static_assert(WindowIdsDistinct());

}  // namespace zindle
