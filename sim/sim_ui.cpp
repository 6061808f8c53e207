#include "sim/sim_ui.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace zindle::sim {
namespace {

std::string Hex(Colour c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "RGB(%d, %d, %d)", RedOf(c), GreenOf(c), BlueOf(c));
  return buf;
}

// Rough widths of Microsoft Sans Serif 8.25 pt characters, enough to wrap help texts the way the
// real label does to within a word or so.
int CharWidth(char c) {
  if (std::string_view(" ").find(c) != std::string_view::npos) return 3;
  if (std::string_view("il.,:;'!|()[]").find(c) != std::string_view::npos) return 2;
  if (std::string_view("mwMW").find(c) != std::string_view::npos) return 9;
  if (c >= 'A' && c <= 'Z') return 7;
  return 5;
}

}  // namespace

SimUi::SimUi(SimClock& clock, SimDesktop& desktop) : clock_(clock), desktop_(desktop) {
  for (const MenuEntry& e : kMenuTree)
    commands_[static_cast<int>(e.command)] = {std::string(e.caption), e.enabled, e.visible};
  SimWindow w;
  w.title = std::string(kWindowCaption);
  w.className = "ZindleMain";
  w.rect = {100, 100, 400, 300};
  w.fill = back_;
  window_ = desktop_.AddWindow(std::move(w));
}

void SimUi::Note(Kind kind, std::string what, std::string text) {
  if (!keepHistory_ && log_.size() >= 4096) log_.erase(log_.begin(), log_.begin() + 2048);
  log_.push_back({clock_.NowMs(), kind, std::move(what), std::move(text)});
}

std::string SimUi::Format(const Record& r) {
  char time[32];
  std::snprintf(time, sizeof time, "%8.3f s  ", static_cast<double>(r.ms) / 1000.0);
  return std::string(time) + r.what + ": " + r.text;
}

std::vector<std::string> SimUi::InfoTexts() const {
  std::vector<std::string> texts;
  for (const auto& r : log_)
    if (r.kind == Kind::Label && r.what == "lblInfo") texts.push_back(r.text);
  return texts;
}

std::vector<std::string> SimUi::MenuBar() const {
  std::vector<std::string> bar;
  for (const MenuEntry& e : kMenuTree)
    if (e.parent < 0 && CommandVisible(e.command)) bar.push_back(CommandCaption(e.command));
  return bar;
}

bool SimUi::Topmost() const {
  return desktop_.Window(window_).topmost;
}

void SimUi::SetLabelText(Label label, const std::string& text) {
  labels_[static_cast<int>(label)].text = text;
  Note(Kind::Label, std::string(kLabels[static_cast<int>(label)].name), text);
}

void SimUi::SetLabelBold(Label label, bool bold) {
  labels_[static_cast<int>(label)].bold = bold;
  Note(Kind::Bold, std::string(kLabels[static_cast<int>(label)].name), bold ? "bold" : "normal");
}

int SimUi::FitLabelHeight(Label label) {
  const LabelSpec& spec = kLabels[static_cast<int>(label)];
  const std::string& text = labels_[static_cast<int>(label)].text;
  const int width = spec.width > 0 ? spec.width : 1000;
  int lines = text.empty() ? 0 : 1;
  int x = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(' ', i);
    if (end == std::string::npos) end = text.size();
    int word = 0;
    for (std::size_t k = i; k < end; ++k) word += CharWidth(text[k]);
    if (x > 0 && x + CharWidth(' ') + word > width) {
      ++lines;
      x = word;
    } else {
      x += (x > 0 ? CharWidth(' ') : 0) + word;
    }
    i = end + 1;
  }
  const int height = lines * 13;
  labels_[static_cast<int>(label)].height = height;
  return height;
}

void SimUi::SetColours(Colour back, Colour text) {
  back_ = back;
  text_ = text;
  desktop_.Window(window_).fill = back;
  Note(Kind::Colours, "Main", "back " + Hex(back) + ", text " + Hex(text));
}

void SimUi::SetCommandCaption(Command command, const std::string& caption) {
  commands_[static_cast<int>(command)].caption = caption;
  Note(Kind::Caption, std::string(MenuEntryOf(command).name), caption);
}

void SimUi::SetCommandEnabled(Command command, bool enabled) {
  commands_[static_cast<int>(command)].enabled = enabled;
  Note(Kind::Enabled, std::string(MenuEntryOf(command).name), enabled ? "enabled" : "disabled");
}

void SimUi::SetCommandVisible(Command command, bool visible) {
  commands_[static_cast<int>(command)].visible = visible;
  Note(Kind::Visible, std::string(MenuEntryOf(command).name), visible ? "shown" : "hidden");
}

void SimUi::SetSliderRange(int min, int max) {
  sliderMin_ = min;
  sliderMax_ = max;
  sliderValue_ = std::clamp(sliderValue_, min, max);
  Note(Kind::Slider, std::string(kSlider.name),
       "range " + std::to_string(min) + " to " + std::to_string(max));
}

void SimUi::SetSliderValue(int value) {
  sliderValue_ = std::clamp(value, sliderMin_, sliderMax_);
  Note(Kind::Slider, std::string(kSlider.name), "value " + std::to_string(sliderValue_));
}

void SimUi::SetSliderEnabled(bool enabled) {
  sliderEnabled_ = enabled;
  if (!enabled) sliderFocused_ = false;
  Note(Kind::Slider, std::string(kSlider.name), enabled ? "enabled" : "disabled");
}

void SimUi::FocusSlider() {
  sliderFocused_ = true;
  Note(Kind::Slider, std::string(kSlider.name), "focus");
}

void SimUi::SetTimer(TimerId timer, int intervalMs, bool enabled) {
  TimerState& t = timers_[static_cast<int>(timer)];
  t.enabled = enabled;
  t.intervalUs = static_cast<std::int64_t>(intervalMs) * 1000;
  t.nextDueUs = clock_.NowUs() + t.intervalUs;
  Note(Kind::Timer, std::string(TimerSpecOf(timer).name), enabled ? "on" : "off");
}

Rect SimUi::WindowRect() {
  return desktop_.Window(window_).rect;
}

Size SimUi::ClientSize() {
  const Rect r = WindowRect();
  return {r.Width() - 2 * kBorder, r.Height() - 2 * kBorder - kTitleBar - kMenuBar};
}

void SimUi::SetWindowRect(Rect outer) {
  desktop_.Window(window_).rect = outer;
  Note(Kind::Window, "Main",
       "at " + std::to_string(outer.left) + ", " + std::to_string(outer.top) + " size " +
           std::to_string(outer.Width()) + " x " + std::to_string(outer.Height()));
}

void SimUi::ChangeDpi(int dpi) {
  const auto rescale = [&](int pixels) { return (pixels * dpi + dpi_ / 2) / dpi_; };
  for (LabelState& label : labels_) label.height = rescale(label.height);
  const Rect outer = WindowRect();
  const Size client = ClientSize();
  const Rect rescaled{outer.left, outer.top,
                      outer.left + outer.Width() - client.width + rescale(client.width),
                      outer.top + outer.Height() - client.height + rescale(client.height)};
  dpi_ = dpi;
  desktop_.Window(window_).rect = rescaled;
  Note(Kind::Window, "Main",
       "DPI " + std::to_string(dpi) + ", size " + std::to_string(rescaled.Width()) + " x " +
           std::to_string(rescaled.Height()));
}

void SimUi::SetWindowVisible(bool visible) {
  desktop_.Window(window_).visible = visible;
  Note(Kind::Window, "Main", visible ? "shown" : "hidden");
}

void SimUi::SetTopmost() {
  desktop_.Window(window_).topmost = true;
  Note(Kind::Window, "Main", "topmost");
  // Win32Ui::SetTopmost lets the system activate the window, which reports it at once.
  if (!active_) Activate();
}

void SimUi::Activate() {
  active_ = true;
  Note(Kind::Window, "Main", "activated");
  if (events_) events_->OnActivate();
}

void SimUi::Show(Activation activation) {
  desktop_.Window(window_).visible = true;
  Note(Kind::Window, "Main", "shown");
  if (activation == Activation::Activate) Deliver([&] { Activate(); });
  actions_.emplace(clock_.NowUs(), [this] {
    if (events_) events_->OnActivate();
  });
}

void SimUi::MessageBox(const std::string& title, const std::string& text, MessageIcon icon) {
  boxes_.push_back({title, text, icon});
  Note(Kind::MessageBox, title, text);
}

void SimUi::Beep() {
  ++beeps_;
  Note(Kind::Beep, "Main", "beep");
}

void SimUi::At(std::int64_t ms, std::function<void()> action) {
  actions_.emplace(ms * 1000, std::move(action));
}

std::int64_t SimUi::NextDueUs() const {
  std::int64_t next = std::numeric_limits<std::int64_t>::max();
  for (const TimerState& t : timers_)
    if (t.enabled) next = std::min(next, t.nextDueUs);
  if (!actions_.empty()) next = std::min(next, actions_.begin()->first);
  return next;
}

void SimUi::DispatchDue() {
  // Each pass handles what is due now once, earliest first, as a message queue would.
  const std::int64_t now = clock_.NowUs();
  struct Due {
    std::int64_t at;
    int timer;  // -1: a scripted action
    std::function<void()> action;
  };
  std::vector<Due> due;
  for (int i = 0; i < kTimerCount; ++i)
    if (timers_[i].enabled && timers_[i].nextDueUs <= now)
      due.push_back({timers_[i].nextDueUs, i, {}});
  while (!actions_.empty() && actions_.begin()->first <= now) {
    due.push_back({actions_.begin()->first, -1, std::move(actions_.begin()->second)});
    actions_.erase(actions_.begin());
  }
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  ++dispatchDepth_;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{dispatchDepth_};
  for (Due& d : due) {
    if (d.timer < 0) {
      d.action();
      continue;
    }
    TimerState& t = timers_[d.timer];
    if (!t.enabled || t.nextDueUs > clock_.NowUs()) continue;  // switched or handled meanwhile
    // Periodic like a system timer: the next one is due an interval later; missed ones are
    // not queued.
    t.nextDueUs += t.intervalUs;
    if (t.nextDueUs <= clock_.NowUs()) t.nextDueUs = clock_.NowUs() + t.intervalUs;
    if (events_) events_->OnTimer(kTimers[d.timer].timer);
  }
}

void SimUi::PumpEvents() {
  clock_.AdvanceUs(pumpCostUs_ + stallUs_);
  stallUs_ = 0;
  ++pumps_;
  lastPumpUs_ = clock_.NowUs();
  DispatchDue();
}

bool SimUi::PumpDue() {
  ++pumpDueTests_;
  workNs_ += workCostNs_;
  clock_.AdvanceUs(workNs_ / 1000);
  workNs_ %= 1000;
  // Like the real toolkit: about once a millisecond, or at once when something is due.
  return clock_.NowUs() - lastPumpUs_ >= 1000 || NextDueUs() <= clock_.NowUs();
}

void SimUi::WaitUntilUs(std::int64_t targetUs) {
  clock_.AdvanceToUs(std::min(targetUs, NextDueUs()));
}

void SimUi::ResumeAfter(std::int32_t ms) {
  resumeAsked_ = true;
  resumeAtUs_ = clock_.NowUs() + static_cast<std::int64_t>(std::max(ms, 0)) * 1000;
}

void SimUi::ResumeSoon(std::int32_t withinMs) {
  ++soonCount_;
  lastSoonMs_ = withinMs;
  ResumeAfter(0);
}

void SimUi::Pass(std::int64_t untilUs, const std::function<void()>& resume) {
  const bool asked = resumeAsked_;
  WaitUntilUs(asked ? resumeAtUs_ : untilUs);
  PumpEvents();
  if (!asked || !resumeAsked_ || ended_) return;
  resumeAsked_ = false;
  if (resume)
    resume();
  else if (events_)
    events_->OnResume();
}

void SimUi::RunWhile(const std::function<bool()>& goOn, const std::function<void()>& resume) {
  try {
    while (!ended_ && resumeAsked_ && goOn()) Pass(clock_.NowUs(), resume);
  } catch (const ProgramEnded&) {
  }
}

void SimUi::EndProgram() {
  ended_ = true;
  Note(Kind::Window, "Main", "program ended");
  throw ProgramEnded{};
}

void SimUi::RunUntil(std::int64_t ms) {
  const std::int64_t target = ms * 1000;
  try {
    while (!ended_ && (resumeAsked_ || clock_.NowUs() < target)) Pass(target);
  } catch (const ProgramEnded&) {
  }
}

bool SimUi::Choose(Command command) {
  if (ended_) return false;
  for (int i = static_cast<int>(command); i >= 0; i = kMenuTree[i].parent) {
    const CommandState& s = commands_[i];
    if (!s.visible || !s.enabled) return false;
  }
  Post(command);
  return true;
}

void SimUi::Post(Command command) {
  Deliver([&] { events_->OnCommand(command); });
}

void SimUi::MoveSlider(int value) {
  sliderValue_ = std::clamp(value, sliderMin_, sliderMax_);
  Deliver([&] { events_->OnSliderChange(sliderValue_); });
}

void SimUi::Close() {
  Deliver([&] { events_->OnClose(); });
}

void SimUi::Deliver(const std::function<void()>& handler) {
  if (!events_ || ended_) return;
  if (dispatchDepth_ > 0) {
    handler();  // inside the pump: an end of the program unwinds to the message loop
    return;
  }
  // From outside the loop (a test's own step): the loop goes on until what the action started
  // no longer waits, as RunUntil would, so that the test goes on between two ticks.
  try {
    handler();
    while (!ended_ && resumeAsked_) Pass(clock_.NowUs());
  } catch (const ProgramEnded&) {
  }
}

}  // namespace zindle::sim
