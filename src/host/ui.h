// The Ui seam: what the main window needs from a window toolkit. The real Win32 window and the
// simulated recording toolkit implement it; the core keeps the model (main_view.h) and pushes
// every change through here. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "common/frame.h"
#include "host/controls.h"

namespace zindle {

// What the toolkit reports back to the main window.
class UiEvents {
 public:
  virtual ~UiEvents() = default;
  virtual void OnLoad() = 0;      // the window exists and is not yet shown
  virtual void OnActivate() = 0;  // the window was shown and became active
  virtual void OnCommand(Command command) = 0;
  virtual void OnTimer(TimerId timer) = 0;
  virtual void OnSliderChange(int value) = 0;  // the user moved the slider to `value`
  virtual void OnClose() = 0;                  // the close box, or the system ending the program
  // The task that asked the loop to resume it (Ui::ResumeAfter) goes on.
  virtual void OnResume() = 0;
};

enum class MessageIcon { Information, Exclamation };

class Ui {
 public:
  virtual ~Ui() = default;

  // Labels.
  virtual void SetLabelText(Label label, const std::string& text) = 0;
  virtual void SetLabelBold(Label label, bool bold) = 0;
  // Word-wraps the label at its fixed width, fits its height to the text and returns that height
  // in pixels.
  virtual int FitLabelHeight(Label label) = 0;
  // Back and text colour of the window and of its three labels.
  virtual void SetColours(Colour back, Colour text) = 0;

  // Menu commands.
  virtual void SetCommandCaption(Command command, const std::string& caption) = 0;
  virtual void SetCommandEnabled(Command command, bool enabled) = 0;
  virtual void SetCommandVisible(Command command, bool visible) = 0;

  // The slider scrBar.
  virtual void SetSliderRange(int min, int max) = 0;
  virtual void SetSliderValue(int value) = 0;
  virtual void SetSliderEnabled(bool enabled) = 0;
  // Gives the slider the keyboard focus: the arrow keys then step it by kSlider.smallStep, Page Up
  // and Page Down by kSlider.largeStep, Home and End take it to the ends. Disabling the slider
  // takes the focus back to the window.
  virtual void FocusSlider() = 0;

  // Timers: switching one on (again) starts its interval afresh.
  virtual void SetTimer(TimerId timer, int intervalMs, bool enabled) = 0;

  // The window: outer rectangle in screen pixels, client size, dots per inch.
  virtual Rect WindowRect() = 0;
  virtual Size ClientSize() = 0;
  virtual int Dpi() = 0;
  virtual void SetWindowRect(Rect outer) = 0;
  virtual void SetWindowVisible(bool visible) = 0;
  virtual void SetTopmost() = 0;

  // Modal message box; returns when the user has closed it.
  virtual void MessageBox(const std::string& title, const std::string& text, MessageIcon icon) = 0;
  virtual void Beep() = 0;

  // The message loop is the only place that handles window events; a task that waits (a tick,
  // the set-up, the picture) hands control back to it through this. The loop resumes the task
  // (UiEvents::OnResume) after its next pass that handles events: at once once the pending ones
  // are handled (0 ms), or when an event arrives or `ms` have passed, whichever comes first.
  // Each request is answered once.
  virtual void ResumeAfter(std::int32_t ms) = 0;
  // As ResumeAfter(0), for a task to which a pass that handles nothing changes nothing (it would
  // only ask for the next): the loop may instead resume it when an event arrives or `withinMs`
  // have passed, whichever comes first; pending events it handles at once either way.
  virtual void ResumeSoon(std::int32_t withinMs) = 0;
  // A cheap test, made often inside long computations: true when events should be handled now
  // (about a millisecond has passed since the last pass of the loop, or something is due).
  virtual bool PumpDue() = 0;
  // Ends the program at once. Only the handlers of events call it, between the steps of any task.
  [[noreturn]] virtual void EndProgram() = 0;
};

}  // namespace zindle
