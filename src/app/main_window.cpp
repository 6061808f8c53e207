#include "app/main_window.h"

#include <cmath>

#include "common/atomic_file.h"
#include "settings/clock_text.h"
#include "settings/settings_file.h"

namespace zindle {
namespace {

// The option commands in the order start-up sets their captions.
struct OptionCommand {
  Option option;
  Command command;
};
constexpr OptionCommand kCaptionOrder[] = {
    {Option::Speed, Command::Speed},          {Option::Frequency, Command::Frequency},
    {Option::Duration, Command::Duration},    {Option::ThinkTime, Command::Think},
    {Option::WordLength, Command::Length},    {Option::LibraryPercent, Command::Library},
    {Option::StartWith, Command::StartsWith},
};

// Said at start-up when the program's folder takes no file. The status text is short: the status
// label is narrow; the message names the folder and each thing that is lost.

std::string FolderReadOnlyMessage(const std::string& folder) {
  return "Zindle cannot write in its folder:\r\n" + folder +
         "\r\n\r\nIt plays all the same, but keeps nothing: the settings you save (Brimlock.sav), "
         "the record of what it does (Zindle.log) and the words it learns that the game refuses "
         "(Zindle.refused.txt) are lost when it ends, and no picture can be saved.\r\n\r\nTo "
         "keep them, close Zindle, move Zindle.exe into a folder of your own that you can write "
         "to (in your Documents, say) and start it from there.";
}

}  // namespace

Main::Main(Ui& ui, Desktop& desktop, System& system)
    : ui_(ui),
      desktop_(desktop),
      system_(system),
      codePage_([&system](unsigned char code) { return system.CodePageChar(code); }),
      view_(ui),
      log_(desktop),
      reporter_(view_, log_, system),
      act_(ui, desktop, random_, mode_),
      host_{act_, desktop, system, random_, reporter_} {}

void Main::FixRandomSeed(std::uint32_t seed) {
  random_.Seed(seed);
  seedFixed_ = true;
}

Size Main::NormalWindowSize() {
  const int dpi = ui_.Dpi();
  const Rect outer = ui_.WindowRect();
  const Size client = ui_.ClientSize();
  return {outer.Width() - client.width + ScaledToDpi(kClientWidth, dpi),
          outer.Height() - client.height + ScaledToDpi(kClientHeight, dpi)};
}

void Main::ClaimSession() {
  // One Zindle at a time in a user session: two would click into each other's words and write
  // each other's files. The second one says so and leaves, having touched nothing: its window is
  // not made yet, so no event of it can start it up.
  if (system_.ClaimOnlyInstance()) return;
  ui_.MessageBox(std::string(kWindowCaption), std::string(kAlreadyRunning),
                 MessageIcon::Information);
  system_.ShowOtherInstance();
  ui_.EndProgram();
}

void Main::OnLoad() {
  // Client area 128 x 32 (at 96 DPI) whatever the border sizes, in the top-right corner.
  const Size size = NormalWindowSize();
  const std::int32_t left = desktop_.PrimaryDisplay().right - size.width;
  ui_.SetWindowRect({left, 0, left + size.width, size.height});
}

void Main::OnActivate() {
  // Start-up runs once, when the window is first shown, whichever report of it comes first: an
  // activation, or the toolkit's own word after showing it without one. Marked before it runs,
  // since start-up itself activates such a window (SetTopmost) and is told so from inside.
  if (startedUp_) return;
  startedUp_ = true;
  StartUp();
}

void Main::StartUp() {
  if (!seedFixed_) {
    const LocalTime t = desktop_.LocalClock();
    random_.Seed(static_cast<std::uint32_t>(t.hour * 3600 + t.minute * 60 + t.second));
  }
  programFolder_ = system_.ProgramFolder();
  const bool folderWritable = FolderTakesNewFiles(PathFromUtf8(programFolder_));
  reporter_.SetFolder(programFolder_);
  log_.Open(programFolder_);
  reporter_.Tell(told::ProgramStarted{programFolder_});
  const RefusedFileReport refusedFile = play_.refused.Load(programFolder_);
  reporter_.Tell(
      told::RefusedFileRead{refusedFile.shown, refusedFile.unusableLines, play_.refused.Size()});
  options_ = LoadSettings(programFolder_);
  view_.SetWindowColours(kGolden);
  for (const OptionCommand& oc : kCaptionOrder) {
    view_.SetCaption(oc.command, OptionCaption(oc.option, options_.Code(oc.option), codePage_));
  }
  rest_.restStartTime = 0;
  run_.libraryReady = false;
  ui_.SetTopmost();
  reporter_.Tell(told::ReadyToStart{});
  reporter_.ShowLogHold();
  SetMode(RunMode::Idle);
  if (!folderWritable) {
    // Said at once, not when a save first fails: otherwise the settings, the record and the
    // learned words would be lost without a word.
    reporter_.Tell(told::FolderReadOnly{});
    ui_.MessageBox(std::string(kWindowCaption), FolderReadOnlyMessage(programFolder_),
                   MessageIcon::Exclamation);
  }
}

void Main::SetMode(RunMode mode) {
  mode_ = mode;
  view_.ShowMode(mode_, ClockText(run_.runClock));
}

void Main::OnCommand(Command command) {
  // Only what a user could choose now: a command posted from elsewhere, or one that arrives after
  // its menu was disabled or hidden, must not run behind that menu.
  if (!view_.Reachable(command)) return;
  switch (command) {
    case Command::Start:
      StartPause();
      break;
    case Command::Think:
    case Command::Length:
    case Command::Library:
    case Command::StartsWith:
    case Command::Speed:
    case Command::Frequency:
    case Command::Duration:
      EditOption(command);
      break;
    case Command::Save:
      SaveOption();
      break;
    case Command::Picture:
      Picture();
      break;
    case Command::About:
      About();
      break;
    case Command::Quit:
      TellEnd(told::Ending::Quit);
      ui_.EndProgram();
    case Command::Options:
    case Command::Game:
    case Command::Snoozy:
      break;  // submenus
  }
}

void Main::OnTimer(TimerId timer) {
  switch (timer) {
    case TimerId::Timer1:
      PlayTick();
      break;
    case TimerId::Timer3:
      RunClockTick();
      break;
    case TimerId::Timer4:
      CtrlPoll();
      break;
  }
}

void Main::OnSliderChange(int value) {
  // Only the option editor moves the slider. A scroll that arrives while it is disabled changes
  // nothing, and the toolkit shows again the value the model holds.
  if (!view_.SliderEnabled()) {
    view_.SetSliderValue(view_.SliderValue());
    return;
  }
  view_.SliderMovedTo(value);
  SliderChanged();
}

void Main::OnClose() {
  TellEnd(told::Ending::WindowClosed);
  ui_.EndProgram();
}

void Main::TellEnd(told::Ending how) {
  if (PlayStarted(mode_)) reporter_.PlayEnds();
  reporter_.Tell(told::ProgramEnds{how, run_.runClock, AwaitingAnswer()});
}

std::string Main::SessionSummary() const {
  return reporter_.SessionSummary(run_.runClock, AwaitingAnswer());
}

void Main::About() {
  const std::string caption(kWindowCaption);
  const std::string text = caption + " version " + std::to_string(ZINDLE_VERSION_MAJOR) + "\r\n" +
                           "Made by the Zindle developers, 2026\r\n" + "\r\n" +
                           "Released:  6.4.22\r\n" + "Birth date:  3.1.06\r\n" + "\r\n" +
                           "https://zindle.example.org\r\n" + "support@zindle.example.org\r\n";
  ui_.MessageBox(caption, text, MessageIcon::Information);
}

}  // namespace zindle
