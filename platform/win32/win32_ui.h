// The real toolkit: Zindle's main window with its menu bar built from kMenuTree, the three labels,
// the slider, the timers, message boxes and the message loop. It translates window messages into
// UiEvents and holds no game logic.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/ui.h"
#include "platform/win32/time_account.h"
#include "platform/win32/win32_api.h"

namespace zindle::win32 {

class Win32Ui : public Ui {
 public:
  explicit Win32Ui(HINSTANCE instance);
  ~Win32Ui() override;
  Win32Ui(const Win32Ui&) = delete;
  Win32Ui& operator=(const Win32Ui&) = delete;

  // Creates the main window, hidden, with its menu bar and controls; its events go to `events`.
  bool Create(UiEvents& events);
  // Shows the window for the first time. Start-up runs on its first activation, and also when
  // the system shows it without activating it (a program started in the background).
  void Show(int showCommand);
  // The message loop, the one place that handles window messages: pass after pass until WM_QUIT.
  // The program normally ends through EndProgram instead.
  int RunMessageLoop();
  // One pass of it: sleeps until a message arrives, or the time a waiting task asked for is up,
  // or at most `longestWaitMs`; handles every pending message; then resumes the task that asked.
  // False at WM_QUIT. Test programs drive the loop through it too.
  bool Pass(DWORD longestWaitMs = INFINITE);
  HWND Window() const { return window_; }
  // The account that the loop's waits and the window's drawing count in (none unless given).
  void CountTimeIn(TimeAccount* account) { account_ = account; }

  // Ui.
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
  int Dpi() override;
  void SetWindowRect(Rect outer) override;
  void SetWindowVisible(bool visible) override;
  void SetTopmost() override;
  void MessageBox(const std::string& title, const std::string& text, MessageIcon icon) override;
  void Beep() override;
  void ResumeAfter(std::int32_t ms) override;
  // The loop's wait for messages returns at once for any that are pending, so the pass waits:
  // one question of the system fewer than a pass at once that finds nothing.
  void ResumeSoon(std::int32_t withinMs) override;
  bool PumpDue() override;
  [[noreturn]] void EndProgram() override;

 protected:
  // Handles every pending message once; false at WM_QUIT, whose exit code it keeps.
  virtual bool HandlePending();

 private:
  struct LabelControl {
    HWND hwnd = nullptr;
    std::wstring text;
    bool bold = false;
    HFONT normalFont = nullptr;
    HFONT boldFont = nullptr;
    int fittedHeight = 0;  // wrapped labels: the height FitLabelHeight gave them
    RECT placed{};         // where LayoutLabel last put it, in the window's client area
  };
  struct CommandState {
    std::string caption;
    bool enabled = true;
    bool visible = true;
    HMENU owner = nullptr;  // the menu that holds the item now; none while hidden
    int position = -1;
  };

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void OnScroll(int request);

  int Scale(int designPixels) const;
  void CreateFonts();
  void DeleteFonts();
  void LayoutControls();
  // Sizes and places a label by its kind: to its text (lblInfo across the client area, its text
  // centred, or as wide as a text wider than that) or at its fixed width with its fitted height;
  // `redraw` also draws it again where its place stays.
  void LayoutLabel(Label label, bool redraw = true);
  // Where texts are measured; nullptr where the system gives no DC.
  HDC MeasureDc();
  SIZE MeasureText(const LabelControl& control, int wrapWidth);
  void BuildMenuBar();
  void RefreshMenuItem(const CommandState& state);
  // The width of `text` in the menu bar's font; -1 where it cannot be measured.
  int MenuTextWidth(const wchar_t* text);
  // Draws the menu bar's item of `state` again where it stands; false where it cannot.
  bool RedrawMenuBarItem(const CommandState& state);
  void ApplySlider();
  TimeAccount::Scope Drawing() { return {account_, Spent::Drawing}; }

  HINSTANCE instance_;
  TimeAccount* account_ = nullptr;
  HWND window_ = nullptr;
  UiEvents* events_ = nullptr;
  int dpi_ = 96;
  std::array<LabelControl, kLabelCount> labels_;
  std::array<CommandState, kCommandCount> commands_;
  HWND slider_ = nullptr;
  int sliderMin_ = 0, sliderMax_ = 100, sliderValue_ = 0;
  bool sliderEnabled_ = false;
  COLORREF back_ = 0;
  COLORREF text_ = 0;
  HBRUSH backBrush_ = nullptr;
  HDC measureDc_ = nullptr;   // where texts are measured, made at the first measure
  HFONT menuFont_ = nullptr;  // the menu bar's font at the window's DPI, made when first needed
  // The waiting task's request: resumed after the next pass, which comes at the latest at this
  // tick count.
  bool resumeAsked_ = false;
  DWORD resumeAt_ = 0;
  int exitCode_ = 0;
  // PumpDue reads the performance counter on every 16th test only, and says a pass is due once
  // a millisecond has passed since the last one.
  unsigned pumpDueTests_ = 0;
  std::int64_t lastPump_ = 0;
  std::int64_t countsPerMs_ = 1;
};

}  // namespace zindle::win32
