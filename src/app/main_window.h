// Main: the program's one window object. It owns all state for the life of the program, answers
// the toolkit's events (start-up, menu commands, timers, the slider, closing) and runs play.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"
#include "host/main_view.h"
#include "host/ui.h"
#include "common/random.h"
#include "host/desktop.h"
#include "play/play_state.h"
#include "rest/rest_scheduler.h"
#include "settings/options.h"

namespace zindle {

// The run state beyond the caption of mnuStart.
struct RunState {
  std::int32_t runClock = 0;  // whole seconds started since launch
  bool firstLocatePending = false;
  bool libraryReady = false;
  bool setupRunning = false;  // a GameSetup is under way: ticks are held back
  bool inTick = false;        // Timer1 never runs inside itself
};

// The option editor's state.
struct EditorState {
  std::int16_t editedSlot = 0;  // 0 matches no option
};

class Main : public UiEvents {
 public:
  Main(Ui& ui, Desktop& desktop);

  // UiEvents.
  void OnLoad() override;
  void OnActivate() override;
  void OnCommand(Command command) override;
  void OnTimer(TimerId timer) override;
  void OnSliderChange(int value) override;
  void OnClose() override;

  // Read access for platforms, tests and the demo.
  const MainView& View() const { return view_; }
  const OptionCodes& Options() const { return options_; }
  const RunState& Run() const { return run_; }
  const PlayState& Play() const { return play_; }
  const RestState& Rest() const { return rest_; }
  const EditorState& Editor() const { return editor_; }
  const std::string& ProgramFolder() const { return programFolder_; }
  bool StartedUp() const { return startedUp_; }
  // Tests fix the random source; start-up seeds it from the clock otherwise.
  void FixRandomSeed(std::uint32_t seed);

 private:
  // The outer size that gives the client area its design size at the window's DPI now.
  Size NormalWindowSize();
  // Start-up, colours, About and Quit.
  void StartUp();
  void About();
  // Play controller: the Start/Pause command and the three timers.
  void StartPause();
  void PlayTick();
  void RunClockTick();
  void CtrlPoll();
  // The option editor.
  void EditOption(Command command);
  void SaveOption();
  void SliderChanged();
  // The desktop snapshot.
  void Picture();

  Ui& ui_;
  Desktop& desktop_;
  CodePageConverter codePage_;  // the toolkit's CodePageChar
  MainView view_;
  Random random_;
  Host host_;

  OptionCodes options_;
  std::string programFolder_;
  RunState run_;
  RestState rest_;
  EditorState editor_;
  PlayState play_;
  Frame picSnapshot_;

  bool startedUp_ = false;
  bool seedFixed_ = false;
};

}  // namespace zindle
