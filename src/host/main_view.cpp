#include "host/main_view.h"

#include <algorithm>
#include <utility>

namespace zindle {

MainView::MainView(Ui& ui) : ui_(ui) {
  for (const MenuEntry& e : kMenuTree) {
    commands_[Index(e.command)] = {std::string(e.caption), e.enabled, e.visible};
  }
}

void MainView::SetText(Label label, const std::string& text) {
  labels_[Index(label)].text = text;
  ui_.SetLabelText(label, text);
}

void MainView::ShowIfDifferent(Label label, const std::string& text) {
  if (Text(label) != text) SetText(label, text);
}

void MainView::SetBold(Label label, bool bold) {
  labels_[Index(label)].bold = bold;
  ui_.SetLabelBold(label, bold);
}

void MainView::SetWindowColours(Colour back) {
  back_ = back;
  text_ = back == Rgb(0, 0, 0) ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
  ui_.SetColours(back_, text_);
}

void MainView::SetCaption(Command c, const std::string& caption) {
  commands_[Index(c)].caption = caption;
  ui_.SetCommandCaption(c, caption);
}

void MainView::SetEnabled(Command c, bool enabled) {
  commands_[Index(c)].enabled = enabled;
  ui_.SetCommandEnabled(c, enabled);
}

void MainView::SetVisible(Command c, bool visible) {
  commands_[Index(c)].visible = visible;
  ui_.SetCommandVisible(c, visible);
}

void MainView::ShowMode(RunMode mode, const std::string& clock) {
  const ModeMenu& menu = ModeMenuOf(mode);
  const std::string caption = PlayStarted(mode) ? clock : std::string(kStartCaption);
  if (Caption(Command::Start) != caption) SetCaption(Command::Start, caption);
  for (const auto& [command, shown] :
       {std::pair{Command::Options, menu.options}, std::pair{Command::Start, menu.start},
        std::pair{Command::Save, menu.save}}) {
    if (Enabled(command) != shown.enabled) SetEnabled(command, shown.enabled);
    if (Visible(command) != shown.visible) SetVisible(command, shown.visible);
  }
}

bool MainView::Reachable(Command c) const {
  for (int i = static_cast<int>(c); i >= 0; i = kMenuTree[static_cast<std::size_t>(i)].parent) {
    const CommandState& state = commands_[static_cast<std::size_t>(i)];
    if (!state.visible || !state.enabled) return false;
  }
  return true;
}

void MainView::SetSliderRange(int min, int max) {
  sliderMin_ = min;
  sliderMax_ = max;
  ui_.SetSliderRange(min, max);
  SetSliderValue(sliderValue_);
}

void MainView::SetSliderValue(int value) {
  sliderValue_ = std::clamp(value, sliderMin_, sliderMax_);
  ui_.SetSliderValue(sliderValue_);
}

void MainView::SetSliderEnabled(bool enabled) {
  sliderEnabled_ = enabled;
  ui_.SetSliderEnabled(enabled);
}

void MainView::SliderMovedTo(int value) {
  sliderValue_ = std::clamp(value, sliderMin_, sliderMax_);
}

void MainView::SetTimer(TimerId t, bool on) {
  timers_[Index(t)] = on;
  ui_.SetTimer(t, TimerSpecOf(t).intervalMs, on);
}

}  // namespace zindle
