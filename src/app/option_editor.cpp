// The option editor: an option command turns the window into a slider editor; Save stores the
// value, rewrites the settings file and returns the window to normal.
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "settings/settings_file.h"

namespace zindle {
namespace {

struct EditorEntry {
  Command command;
  Option option;
  std::string_view name;  // shown in lblOption
  // The help text in lblTalk. When `helpTail` is not empty the window caption stands between the
  // two parts.
  std::string_view helpLead;
  std::string_view helpTail;
  // lblInfo after Save; empty: the value text followed by " saved".
  std::string_view savedText;
};

constexpr EditorEntry kEditors[] = {
    {Command::Think, Option::ThinkTime, "Think Time",
     "Zindle thinks in waves. This option controls how long the wave lasts. The highest setting "
     "(100) is equivalent to about 20 seconds, and 50 should think for around 10 seconds. After "
     "the Think Time you specify has ended, Zindle will stop thinking and play the best word it "
     "has found at that point. If it's long words you are looking for, you may want to let the "
     "auto have a longer Think Time by sliding the bar higher. Note: when thinking, Zindle will "
     "automatically jump out and click any word that has reached your minimum specified in the "
     "Word Length option.",
     "", "Think saved"},
    {Command::Length, Option::WordLength, "Word Length",
     "What is the minimum number of letters that you require for Zindle to stop thinking and "
     "show the word it has found? If you want to see 10-letter words, slide this option all the "
     "way up to 10. Likewise, if you think 6-letter words are good enough, only choose 6. Zindle "
     "performs faster when it is required to do less, so this is another way to help if your "
     "computer is acting sluggish. Note: Once a word with this length is discovered, Zindle "
     "should immediately stop thinking and display it for you.",
     "", "Length saved"},
    {Command::Library, Option::LibraryPercent, "Library Percent",
     "If your computer appears to be struggling, this is a good way to speed things up (by "
     "choosing a smaller library percentage). Zindle can create longer words with a larger "
     "library, yet it can slow down some of the older computers. And on the other hand, you may "
     "want to increase this setting if your honeycomb is constantly empty. What percentage of "
     "Zindle's 169,000+ word library would you like to use?",
     "", "Library saved"},
    {Command::StartsWith, Option::StartWith, "Starts with:",
     "If you have a challenge requiring you to spell X amount of words that start with a certain "
     "letter, slide this option accordingly. To turn this option off, slide it completely to the "
     "left and Zindle will play normally.",
     "", ""},
    {Command::Speed, Option::Speed, "Speed",
     "This setting controls the overall game Speed for everything ",
     " clicks. If you are having any problems, lowering the Speed here could fix it. Please note "
     "that I sometimes program for tomorrow's computers, so the fastest 100 Speed might not work "
     "for everyone quite yet.",
     "Speed saved"},
    {Command::Frequency, Option::Frequency, "Frequency", "Would you like ",
     " to completely stop clicking once in a while? I have included an entire range of minutes "
     "(even seconds) to choose from. One great way to assist a sluggish game's java is to pause "
     "very quickly every couple of seconds. Set this Frequency option to force random breaks as "
     "often as you need them.",
     "Frequency saved"},
    {Command::Duration, Option::Duration, "Duration",
     "This option stores the actual number of minutes that the auto will stop and snoozy for "
     "you. With nothing being clicked, it will appear that you have stepped away from your "
     "machine for the Duration you specify here. Approximately how many minutes do you want ",
     " to rest?", "Duration saved"},
};

// Shown instead of the saved text when the settings file could not be written; the new code is
// in force until the program ends. Short: the status label is narrow.

const EditorEntry* EntryFor(Command command) {
  for (const EditorEntry& e : kEditors)
    if (e.command == command) return &e;
  return nullptr;
}

const EditorEntry* EntryForSlot(int slot) {
  for (const EditorEntry& e : kEditors)
    if (SpecOf(e.option).slot == slot) return &e;
  return nullptr;
}

std::string HelpText(const EditorEntry& e) {
  std::string text(e.helpLead);
  if (!e.helpTail.empty()) text.append(kWindowCaption).append(e.helpTail);
  return text;
}

// The space the editor adds below the help text, in design pixels.
constexpr int kEditorMargin = 50;

}  // namespace

void Main::EditOption(Command command) {
  const EditorEntry* entry = EntryFor(command);
  if (entry == nullptr) return;
  const OptionSpec& spec = SpecOf(entry->option);

  view_.SetWindowColours(kPaleYellow);
  editor_.before = mode_;
  SetMode(RunMode::Editing);
  view_.SetSliderRange(spec.editMin, spec.editMax);
  editor_.editedSlot = static_cast<std::int16_t>(spec.slot);
  // A code the slider cannot show ("Start with" 27 to 100 from a file) opens at the option's
  // default, so the slider, the status line and what Save stores all agree.
  int value = options_.Code(entry->option);
  if (value < spec.editMin || value > spec.editMax) value = spec.replacement;
  view_.SetSliderValue(value);
  reporter_.Tell(told::OptionValue{entry->option, view_.SliderValue()});
  view_.SetText(Label::Option, std::string(entry->name));
  view_.SetText(Label::Talk, HelpText(*entry));

  Rect window = ui_.WindowRect();
  window.bottom += view_.FitHeight(Label::Talk) + ScaledToDpi(kEditorMargin, ui_.Dpi());
  ui_.SetWindowRect(window);

  view_.SetSliderEnabled(true);
  ui_.FocusSlider();  // the value can be set from the keyboard at once
}

void Main::SliderChanged() {
  const EditorEntry* entry = EntryForSlot(editor_.editedSlot);
  if (entry == nullptr) return;
  reporter_.Tell(told::OptionValue{entry->option, view_.SliderValue()});
}

void Main::SaveOption() {
  const EditorEntry* entry = EntryForSlot(editor_.editedSlot);
  if (entry == nullptr) return;

  view_.SetWindowColours(kGolden);
  const int value = view_.SliderValue();
  view_.SetSliderEnabled(false);
  view_.SetText(Label::Option, "");
  view_.SetText(Label::Talk, "");

  view_.SetSliderRange(0, 100);
  SetMode(editor_.before);
  // The normal height, measured once the menu bar is back: the DPI may have changed while
  // editing, and the system then rescaled the grown window.
  Rect window = ui_.WindowRect();
  window.bottom = window.top + NormalWindowSize().height;
  ui_.SetWindowRect(window);

  if (entry->option == Option::LibraryPercent && value != options_.Code(entry->option))
    run_.libraryReady = false;
  options_.Store(entry->option, static_cast<std::uint8_t>(value));
  const bool written = SaveSettings(programFolder_, options_);

  view_.SetCaption(entry->command, OptionCaption(entry->option, value, codePage_));
  reporter_.Tell(told::OptionSaved{entry->option, value, std::string(entry->savedText), written});
}

}  // namespace zindle
