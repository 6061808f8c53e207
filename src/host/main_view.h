// The main window as the core sees it: label texts and weights, colours, menu captions and states,
// the slider and the timers. The core keeps its own copy and pushes every change to the toolkit
// through the Ui seam; the menus that change with the run mode follow its table.
#pragma once

#include <array>
#include <string>

#include "host/controls.h"
#include "host/run_mode.h"
#include "host/ui.h"

namespace zindle {

inline constexpr Colour kGolden = Rgb(245, 205, 35);
inline constexpr Colour kPaleYellow = Rgb(255, 255, 192);
inline constexpr Colour kRestBlack = Rgb(0, 0, 0);
inline constexpr Colour kLightBlue = Rgb(120, 220, 230);

inline constexpr std::string_view kStartCaption = "&Start";

class MainView {
 public:
  explicit MainView(Ui& ui);

  // Labels. SetText always writes; ShowIfDifferent writes only when the text differs.
  const std::string& Text(Label label) const { return labels_[Index(label)].text; }
  void SetText(Label label, const std::string& text);
  void ShowIfDifferent(Label label, const std::string& text);
  bool Bold(Label label) const { return labels_[Index(label)].bold; }
  void SetBold(Label label, bool bold);
  int FitHeight(Label label) { return ui_.FitLabelHeight(label); }

  // SetWindowColours: white text on black, black text on every other back colour.
  void SetWindowColours(Colour back);
  Colour BackColour() const { return back_; }
  Colour TextColour() const { return text_; }

  // Menu commands.
  const std::string& Caption(Command c) const { return commands_[Index(c)].caption; }
  void SetCaption(Command c, const std::string& caption);
  bool Enabled(Command c) const { return commands_[Index(c)].enabled; }
  void SetEnabled(Command c, bool enabled);
  bool Visible(Command c) const { return commands_[Index(c)].visible; }
  void SetVisible(Command c, bool visible);
  // A user can choose the command: it and every menu above it are visible and enabled.
  bool Reachable(Command c) const;

  // Shows the menus of run mode `mode` (its table's enabled and visible states, changed where they
  // differ), and on mnuStart the run clock `clock` while play is started, "&Start" otherwise.
  void ShowMode(RunMode mode, const std::string& clock);

  // The slider scrBar; the value always stays inside the range.
  int SliderMin() const { return sliderMin_; }
  int SliderMax() const { return sliderMax_; }
  int SliderValue() const { return sliderValue_; }
  bool SliderEnabled() const { return sliderEnabled_; }
  void SetSliderRange(int min, int max);
  void SetSliderValue(int value);
  void SetSliderEnabled(bool enabled);
  // The user moved the slider: the toolkit already shows the value.
  void SliderMovedTo(int value);

  bool TimerOn(TimerId t) const { return timers_[Index(t)]; }
  void SetTimer(TimerId t, bool on);

 private:
  template <typename E>
  static std::size_t Index(E e) {
    return static_cast<std::size_t>(e);
  }
  struct LabelState {
    std::string text;
    bool bold = false;
  };
  struct CommandState {
    std::string caption;
    bool enabled = true;
    bool visible = true;
  };

  Ui& ui_;
  std::array<LabelState, kLabelCount> labels_;
  std::array<CommandState, kCommandCount> commands_;
  std::array<bool, kTimerCount> timers_{};
  Colour back_ = kGolden;
  Colour text_ = Rgb(0, 0, 0);
  int sliderMin_ = 0, sliderMax_ = 100, sliderValue_ = 0;
  bool sliderEnabled_ = false;
};

}  // namespace zindle
