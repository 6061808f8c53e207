// The simulated toolkit: records every change the main window makes (with its virtual time), runs
// timers and scripted user actions from a virtual clock, and stands for Zindle's own window on the
// simulated desktop.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/ui.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"

namespace zindle::sim {

// Thrown by EndProgram: unwinds the handler that called it to the simulation's top level, as the
// process would end. No step of a task is under way then: handlers run between them.
struct ProgramEnded {};

class SimUi : public Ui {
 public:
  SimUi(SimClock& clock, SimDesktop& desktop);

  void SetEvents(UiEvents* events) { events_ = events; }

  enum class Activation { Activate, NoActivate };
  // Shows the window for the first time, as Win32Ui::Show does: activated (the main window hears
  // of it at once) or in the background, and either way with a start-up message posted, which
  // the next event pump hands on as an activation.
  void Show(Activation activation);
  bool Active() const { return active_; }

  // --- Driving the simulation -------------------------------------------------------------
  // The message loop: handles events until the virtual time reaches `ms` or the program ends. A
  // task that waits at that time is resumed until it ends, as it would be had the loop gone on.
  void RunUntil(std::int64_t ms);
  // The message loop as long as `goOn` holds and a task waits to be resumed, for a test that
  // drives a task of its own: `resume` resumes it.
  void RunWhile(const std::function<bool()>& goOn, const std::function<void()>& resume);
  // A task asked to be resumed and waits for it.
  bool ResumeAsked() const { return resumeAsked_; }
  void RunFor(std::int64_t ms) { RunUntil(clock_.NowMs() + ms); }
  // Runs `action` from the event pump once the virtual time reaches `ms`.
  void At(std::int64_t ms, std::function<void()> action);
  // A user clicking a menu item: only what is seen can be clicked, so it returns false, and
  // delivers nothing, unless the item and every menu above it are visible and enabled.
  bool Choose(Command command);
  // A menu command that arrives as a message (posted by another program, or left over in the
  // queue): delivered as it is, whatever the menus show.
  void Post(Command command);
  // The slider scrolled to `value`: a user dragging it, or a scroll message that arrives while
  // it is disabled. Delivered either way; the core decides what it takes.
  void MoveSlider(int value);
  // The close box.
  void Close();
  bool Ended() const { return ended_; }
  // Virtual microseconds that one pass of the loop's event handling costs.
  void SetPumpCostUs(std::int64_t us) { pumpCostUs_ = us; }
  // Virtual nanoseconds of work between two tests of PumpDue: one step of a long computation.
  void SetWorkCostNs(std::int64_t ns) { workCostNs_ = ns; }
  std::int64_t PumpCount() const { return pumps_; }
  // How many times ResumeSoon was asked, and the longest wait the last one allowed.
  std::int64_t SoonCount() const { return soonCount_; }
  std::int32_t LastSoonMs() const { return lastSoonMs_; }
  std::int64_t PumpDueCount() const { return pumpDueTests_; }
  // The machine is busy for `ms` from the next pump on: time passes, nothing is handled, and the
  // timers that fell due meanwhile come late, once each.
  void Stall(std::int64_t ms) { stallUs_ += ms * 1000; }
  // Keeps only the most recent records (for long runs).
  void SetKeepHistory(bool keep) { keepHistory_ = keep; }
  // The DPI the window is made with.
  void SetDpi(int dpi) { dpi_ = dpi; }
  // The window's DPI changes (a scaling setting changed, or the window moved to another
  // display): as the system does with WM_DPICHANGED, the client area and the fitted label heights
  // are rescaled, the top-left corner stays. The main window is not told.
  void ChangeDpi(int dpi);

  // --- What the window shows -----------------------------------------------------------------
  enum class Kind {
    Label,
    Bold,
    Colours,
    Caption,
    Enabled,
    Visible,
    Slider,
    Timer,
    Window,
    MessageBox,
    Beep
  };
  struct Record {
    std::int64_t ms;
    Kind kind;
    std::string what;  // the control, e.g. "lblInfo" or "mnuStart"
    std::string text;
  };
  const std::vector<Record>& Log() const { return log_; }
  // The texts lblInfo showed, in order.
  std::vector<std::string> InfoTexts() const;
  const std::string& LabelText(Label label) const { return labels_[static_cast<int>(label)].text; }
  bool LabelBold(Label label) const { return labels_[static_cast<int>(label)].bold; }
  int LabelHeight(Label label) const { return labels_[static_cast<int>(label)].height; }
  Colour BackColour() const { return back_; }
  Colour TextColour() const { return text_; }
  const std::string& CommandCaption(Command c) const {
    return commands_[static_cast<int>(c)].caption;
  }
  bool CommandEnabled(Command c) const { return commands_[static_cast<int>(c)].enabled; }
  bool CommandVisible(Command c) const { return commands_[static_cast<int>(c)].visible; }
  // The captions of the menu bar as a user sees it: visible top-level commands.
  std::vector<std::string> MenuBar() const;
  bool TimerEnabled(TimerId t) const { return timers_[static_cast<int>(t)].enabled; }
  // The virtual time in microseconds at which the timer falls due next.
  std::int64_t TimerDueUs(TimerId t) const { return timers_[static_cast<int>(t)].nextDueUs; }
  int SliderMin() const { return sliderMin_; }
  int SliderMax() const { return sliderMax_; }
  int SliderValue() const { return sliderValue_; }
  bool SliderEnabled() const { return sliderEnabled_; }
  bool SliderFocused() const { return sliderFocused_; }
  WindowHandle WindowHandleOnDesktop() const { return window_; }
  bool Topmost() const;
  struct Box {
    std::string title, text;
    MessageIcon icon;
  };
  const std::vector<Box>& MessageBoxes() const { return boxes_; }
  int Beeps() const { return beeps_; }
  // A readable line for a record: time, control, text.
  static std::string Format(const Record& r);

  // --- Ui ------------------------------------------------------------------------------------
  void SetLabelText(Label label, const std::string& text) override;
  void SetLabelBold(Label label, bool bold) override;
  int FitLabelHeight(Label label) override;
  void SetColours(Colour back, Colour text) override;
  void SetCommandCaption(Command command, const std::string& caption) override;
  void SetCommandEnabled(Command command, bool enabled) override;
  void SetCommandVisible(Command command, bool visible) override;
  void SetSliderRange(int min, int max) override;
  void SetSliderValue(int value) override;
  void SetSliderEnabled(bool enabled) override;
  void FocusSlider() override;
  void SetTimer(TimerId timer, int intervalMs, bool enabled) override;
  Rect WindowRect() override;
  Size ClientSize() override;
  int Dpi() override { return dpi_; }
  void SetWindowRect(Rect outer) override;
  void SetWindowVisible(bool visible) override;
  void SetTopmost() override;
  void MessageBox(const std::string& title, const std::string& text, MessageIcon icon) override;
  void Beep() override;
  void ResumeAfter(std::int32_t ms) override;
  // At once, as ResumeAfter(0): the simulated loop's passes cost simulated time alike; what was
  // asked is counted (SoonCount, LastSoonMs).
  void ResumeSoon(std::int32_t withinMs) override;
  bool PumpDue() override;
  [[noreturn]] void EndProgram() override;
  // Brought to the front by another Zindle that found this one running.
  void BringToFront() { ++broughtToFront_; }
  int BroughtToFront() const { return broughtToFront_; }

  // Borders of the simulated window around its client area.
  static constexpr int kBorder = 3, kTitleBar = 19, kMenuBar = 19;

 private:
  void Note(Kind kind, std::string what, std::string text);
  void Activate();
  void DispatchDue();
  // Handles what is due once, at the cost of a pass.
  void PumpEvents();
  // One pass of the loop: sleeps until something is due (a timer, a scripted action, the time the
  // waiting task asked for) or until `untilUs`, handles what is due, then resumes the task that
  // asked.
  void Pass(std::int64_t untilUs, const std::function<void()>& resume = nullptr);
  // Runs a user's action; from the top level, an end of the program stops it quietly, and the
  // loop goes on while a task it started waits.
  void Deliver(const std::function<void()>& handler);
  void WaitUntilUs(std::int64_t targetUs);
  std::int64_t NextDueUs() const;

  struct LabelState {
    std::string text;
    bool bold = false;
    int height = 0;
  };
  struct CommandState {
    std::string caption;
    bool enabled = true;
    bool visible = true;
  };
  struct TimerState {
    bool enabled = false;
    std::int64_t intervalUs = 0;
    std::int64_t nextDueUs = 0;
  };

  SimClock& clock_;
  SimDesktop& desktop_;
  int broughtToFront_ = 0;
  UiEvents* events_ = nullptr;
  WindowHandle window_ = kNoWindow;

  std::array<LabelState, kLabelCount> labels_;
  std::array<CommandState, kCommandCount> commands_;
  std::array<TimerState, kTimerCount> timers_;
  std::multimap<std::int64_t, std::function<void()>> actions_;
  Colour back_ = Rgb(212, 208, 200);
  Colour text_ = 0;
  int sliderMin_ = 0, sliderMax_ = 100, sliderValue_ = 0;
  bool sliderEnabled_ = false;
  bool sliderFocused_ = false;
  int dpi_ = 96;
  bool active_ = false;
  bool ended_ = false;
  bool resumeAsked_ = false;
  std::int64_t resumeAtUs_ = 0;
  int dispatchDepth_ = 0;
  std::int64_t pumpCostUs_ = 20;
  std::int64_t workCostNs_ = 20000;
  std::int64_t workNs_ = 0;  // work below a microsecond, not yet on the clock
  std::int64_t lastPumpUs_ = 0;
  std::int64_t stallUs_ = 0;
  std::int64_t pumps_ = 0;
  std::int64_t soonCount_ = 0;
  std::int32_t lastSoonMs_ = 0;
  std::int64_t pumpDueTests_ = 0;
  bool keepHistory_ = true;
  int beeps_ = 0;
  std::vector<Box> boxes_;
  std::vector<Record> log_;
};

}  // namespace zindle::sim
