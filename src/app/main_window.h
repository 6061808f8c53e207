// Main: the program's one window object. It owns all state for the life of the program, answers
// the toolkit's events (start-up, menu commands, timers, the slider, closing) and runs play: each
// Timer1 tick is a task that sees the game, decides, acts through the one executor, and reports;
// where it waits, the message loop handles what arrived and resumes it. Its state is kept by
// concern: the window and its run mode, the record, play, the snapshot.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "app/report.h"
#include "common/random.h"
#include "common/task.h"
#include "desktop/executor.h"
#include "desktop/game_locator.h"
#include "host/desktop.h"
#include "host/event_log.h"
#include "host/hitch.h"
#include "host/main_view.h"
#include "host/run_mode.h"
#include "host/system.h"
#include "host/ui.h"
#include "play/play_state.h"
#include "rest/rest_scheduler.h"
#include "settings/options.h"

namespace zindle {

inline constexpr std::string_view kAlreadyRunning = "Zindle is already running";

// The run state beyond the run mode.
struct RunState {
  std::int32_t runClock = 0;  // whole seconds started since launch
  bool firstLocatePending = false;
  bool libraryReady = false;
  bool setupRunning = false;  // a GameSetup is under way: ticks are held back
  bool inTick = false;        // a tick is under way (waiting, between its steps)
};

// The option editor's state.
struct EditorState {
  std::int16_t editedSlot = 0;     // 0 matches no option
  RunMode before = RunMode::Idle;  // the mode that Save goes back to
};

class Main : public UiEvents {
 public:
  Main(Ui& ui, Desktop& desktop, System& system);

  // Before the window is made: ends the program, having touched nothing, when another Zindle runs
  // in the user session.
  void ClaimSession();

  // UiEvents.
  void OnLoad() override;
  void OnActivate() override;
  void OnCommand(Command command) override;
  void OnTimer(TimerId timer) override;
  void OnSliderChange(int value) override;
  void OnClose() override;
  void OnResume() override;

  // Read access for platforms, tests and the demo.
  const MainView& View() const { return view_; }
  RunMode Mode() const { return mode_; }
  const OptionCodes& Options() const { return options_; }
  const RunState& Run() const { return run_; }
  const PlayState& Play() const { return play_; }
  // A tick, a set-up or a picture is under way, waiting for the loop to resume it.
  bool TaskInHand() const { return !tasks_.empty(); }
  // A step of it runs now (between two of its waits): no event is handled then.
  bool StepRunning() const { return stepRunning_; }
  // A word of Zindle's was entered and its answer is still awaited.
  bool AwaitingAnswer() const {
    return play_.verdict.Pending() && play_.verdict.What() == Watched::Word &&
           play_.verdict.Word() != kTargetWord;
  }
  const RestState& Rest() const { return rest_; }
  const EditorState& Editor() const { return editor_; }
  const StuckWatch& Stuck() const { return reporter_.Stuck(); }
  // The game located in the running tick (none outside a tick).
  const GameWindow& Game() const { return host_.game; }
  const std::string& ProgramFolder() const { return programFolder_; }
  bool StartedUp() const { return startedUp_; }
  // Tests fix the random source; start-up seeds it from the clock otherwise.
  void FixRandomSeed(std::uint32_t seed);
  // Benchmarks measure what learning the game's refusals gains by playing without it.
  void SetLearning(bool learning) {
    play_.learning = learning;
    play_.answers.SetLearning(learning);
  }
  // Benchmarks measure what the watch of looks that recognise nothing costs by playing without it.
  void SetWatchUnrecognised(bool on) { play_.watchUnrecognised = on; }
  // The summary of what play did since start-up, as the record writes it at a pause.
  std::string SessionSummary() const;

 private:
  // The outer size that gives the client area its design size at the window's DPI now.
  Size NormalWindowSize();
  // Start-up, colours, About and Quit.
  void StartUp();
  void About();
  // At exit: play stops, and the session's summary goes to the record.
  void TellEnd(told::Ending how);
  // The tasks that wait (a tick, the set-up of a Start, the picture): run one at a time, each
  // started at once unless another is in hand, and then when that one ends.
  void RunTask(Task<> task);
  void StartNextTask();
  // The task under way has ended: it goes.
  void EndTask();
  // Play controller: the Start/Pause command and the three timers.
  void StartPause();
  Task<> SetUpThenPlay();
  void BeginTicking();
  void PlayTick();
  Task<> Tick();
  // The run mode changes: the menus show it.
  void SetMode(RunMode mode);
  void RunClockTick();
  void CtrlPoll();
  void Pause(std::string_view why);
  // The option editor.
  void EditOption(Command command);
  void SaveOption();
  void SliderChanged();
  // The desktop snapshot.
  void Picture();
  Task<> TakePicture();

  // The seams.
  Ui& ui_;
  Desktop& desktop_;
  System& system_;

  // The window: its model, the run mode, the option editor.
  CodePageConverter codePage_;  // the system's CodePageChar
  MainView view_;
  RunMode mode_ = RunMode::Opening;
  EditorState editor_;
  bool startedUp_ = false;

  // The record: Zindle.log, and everything told turned into the status line and the record.
  EventLog log_;
  Reporter reporter_;

  // Play: the options, the random source, the executor, what play works with, and its state.
  OptionCodes options_;
  std::string programFolder_;
  Random random_;
  bool seedFixed_ = false;
  Executor act_;
  Host host_;
  RunState run_;
  LocatorState locator_;
  RestState rest_;
  PlayState play_;

  // The desktop snapshot.
  Frame picSnapshot_;

  // The task under way first, then those waiting their turn.
  std::deque<Task<>> tasks_;
  bool stepRunning_ = false;
};

}  // namespace zindle
