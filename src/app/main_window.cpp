#include "app/main_window.h"

#include <cmath>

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

}  // namespace

Main::Main(Ui& ui, Desktop& desktop)
    : ui_(ui),
      desktop_(desktop),
      view_(ui),
      log_(desktop),
      host_{ui, desktop, view_, random_, log_} {}

void Main::FixRandomSeed(std::uint32_t seed) {
  random_.Seed(seed);
  seedFixed_ = true;
}

void Main::OnLoad() {
  // Client area 128 x 32 (at 96 DPI) whatever the border sizes, in the top-right corner.
  const int dpi = ui_.Dpi();
  const Rect outer = ui_.WindowRect();
  const Size client = ui_.ClientSize();
  const std::int32_t width = outer.Width() - client.width + DpiScaled(kClientWidth, dpi);
  const std::int32_t height = outer.Height() - client.height + DpiScaled(kClientHeight, dpi);
  const std::int32_t left = desktop_.PrimaryDisplay().right - width;
  ui_.SetWindowRect({left, 0, left + width, height});
}

void Main::OnActivate() {
  // Start-up runs once, when the window is first shown.
  if (startedUp_) return;
  StartUp();
}

void Main::StartUp() {
  if (!seedFixed_) {
    const LocalTime t = desktop_.LocalClock();
    random_.Seed(static_cast<std::uint32_t>(t.hour * 3600 + t.minute * 60 + t.second));
  }
  programFolder_ = ui_.ProgramFolder();
  log_.Open(programFolder_);
  log_.Write("Zindle version 27 started in " + programFolder_);
  play_.refused.Load(programFolder_);
  if (play_.refused.Size() > 0)
    log_.Write("The game refused " + std::to_string(play_.refused.Size()) +
               " words before: they are not entered again");
  options_ = LoadSettings(programFolder_);
  view_.SetWindowColours(kGolden);
  for (const OptionCommand& oc : kCaptionOrder) {
    view_.SetCaption(oc.command, OptionCaption(oc.option, options_.Code(oc.option)));
  }
  rest_.restStartTime = 0;
  run_.libraryReady = false;
  ui_.SetTopmost();
  view_.SetText(Label::Info, "Click Start to begin");
  view_.SetEnabled(Command::Start, true);
  view_.SetEnabled(Command::Options, true);
  startedUp_ = true;
}

void Main::OnCommand(Command command) {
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
      log_.Write("Quit");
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
  view_.SliderMovedTo(value);
  SliderChanged();
}

void Main::OnClose() {
  log_.Write("Window closed");
  ui_.EndProgram();
}

void Main::About() {
  const std::string caption(kWindowCaption);
  const std::string text = caption + " version 27\r\n" + "Made by the Zindle developers, 2026\r\n" +
                           "\r\n" + "Released:  6.4.22\r\n" + "Birth date:  3.1.06\r\n" + "\r\n" +
                           "https://zindle.example.org\r\n" + "support@zindle.example.org\r\n";
  ui_.MessageBox(caption, text, MessageIcon::Information);
}

}  // namespace zindle
