// Main: the program's one window object. It owns all state for the life of the program, answers
// the toolkit's events (start-up, menu commands, timers, the slider, closing) and runs play.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/random.h"
#include "desktop/game_locator.h"
#include "desktop/hitch.h"
#include "host/desktop.h"
#include "host/event_log.h"
#include "host/host.h"
#include "host/main_view.h"
#include "host/system.h"
#include "host/ui.h"
#include "play/play_state.h"
#include "rest/rest_scheduler.h"
#include "settings/options.h"

namespace zindle {

inline constexpr std::string_view kAlreadyRunning = "Zindle is already running";

// The run state beyond the caption of mnuStart.
struct RunState {
  std::int32_t runClock = 0;  // whole seconds started since launch
  bool firstLocatePending = false;
  bool libraryReady = false;
  bool setupRunning = false;  // a GameSetup is under way: ticks are held back
  bool inTick = false;        // Timer1 never runs inside itself
};

// Ticks in a row that could not go on with the game for a reason that does not pass by itself
// (the game covered, copies or clicks failing, a browser that cannot be sized, run-time failures).
// From kStuckTicks on the status line names the cause until play moves on.
inline constexpr int kStuckTicks = 20;
struct StuckWatch {
  int inARow = 0;
  std::array<int, kHitchCount> counts{};  // of each cause during this run of ticks
};

// What the record last said about the game and the tick's end, so that it tells of changes
// rather than of every tick.
struct RecordState {
  bool anyLocate = false;
  std::optional<Hitch> located;  // empty: the game was found
  Point origin;                  // where it was found
  std::optional<Hitch> ended;    // how the last tick ended, when not with the game found
};

// The option editor's state.
struct EditorState {
  std::int16_t editedSlot = 0;  // 0 matches no option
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

  // Read access for platforms, tests and the demo.
  const MainView& View() const { return view_; }
  const OptionCodes& Options() const { return options_; }
  const RunState& Run() const { return run_; }
  const PlayState& Play() const { return play_; }
  const RestState& Rest() const { return rest_; }
  const EditorState& Editor() const { return editor_; }
  const StuckWatch& Stuck() const { return stuck_; }
  // The game located in the running tick (none outside a tick).
  const GameWindow& Game() const { return host_.game; }
  const std::string& ProgramFolder() const { return programFolder_; }
  bool StartedUp() const { return startedUp_; }
  // Tests fix the random source; start-up seeds it from the clock otherwise.
  void FixRandomSeed(std::uint32_t seed);
  // Benchmarks measure what learning the game's refusals gains by playing without it.
  void SetLearning(bool learning) { play_.learning = learning; }

 private:
  // The outer size that gives the client area its design size at the window's DPI now.
  Size NormalWindowSize();
  // Start-up, colours, About and Quit.
  void StartUp();
  void About();
  // Play controller: the Start/Pause command and the three timers.
  void StartPause();
  void PlayTick();
  // After the game tick's parts: what the locator found and how the tick ended, for the record
  // and the stuck watch. `hitch` is empty when the tick went on with the game.
  void NoteLocate(const std::optional<Hitch>& hitch);
  void NoteTickEnd(const std::optional<Hitch>& hitch);
  void RunClockTick();
  void CtrlPoll();
  void Pause(std::string_view why);
  // The option editor.
  void EditOption(Command command);
  void SaveOption();
  void SliderChanged();
  // The desktop snapshot.
  void Picture();

  Ui& ui_;
  Desktop& desktop_;
  System& system_;
  CodePageConverter codePage_;  // the toolkit's CodePageChar
  MainView view_;
  Random random_;
  EventLog log_;
  Host host_;

  OptionCodes options_;
  std::string programFolder_;
  RunState run_;
  LocatorState locator_;
  StuckWatch stuck_;
  RecordState record_;
  RestState rest_;
  EditorState editor_;
  PlayState play_;
  Frame picSnapshot_;

  bool startedUp_ = false;
  bool seedFixed_ = false;
};

}  // namespace zindle
