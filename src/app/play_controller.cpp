// The play controller: the tasks the message loop resumes, the Start/Pause command, the 100 ms play
// tick, the run clock and the Ctrl-key pause. A tick: the rest step; the locator; once after each
// Start the pointer put on the game; then the game tick, which sees, decides and acts; and the
// report of how it ended. It is a task: where it waits, the loop handles what arrived.
#include <string>
#include <utility>

#include "app/main_window.h"
#include "common/tick_failure.h"
#include "desktop/game_locator.h"
#include "play/game_setup.h"
#include "play/game_tick.h"
#include "settings/clock_text.h"

namespace zindle {

void Main::RunTask(Task<> task) {
  tasks_.push_back(std::move(task));
  if (tasks_.size() == 1) StartNextTask();
}

namespace {

// Runs one step of the task under way: up to its next wait, or its end.
template <typename Step>
void RunStep(bool& stepRunning, Step&& step) {
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{stepRunning};
  stepRunning = true;
  step();
}

}  // namespace

void Main::StartNextTask() {
  // The first task waiting its turn runs up to its first wait; one that ends at once makes way
  // for the next.
  while (!tasks_.empty()) {
    RunStep(stepRunning_, [this] { tasks_.front().Start(); });
    if (!tasks_.front().Done()) return;  // it waits: the loop resumes it
    EndTask();
  }
}

void Main::EndTask() {
  Task<> ended = std::move(tasks_.front());
  tasks_.pop_front();
  ended.Result();  // what none of its steps could go on from goes on to the loop
}

void Main::OnResume() {
  if (tasks_.empty()) return;
  RunStep(stepRunning_, [this] { act_.Resume(); });
  if (!tasks_.front().Done()) return;
  EndTask();
  StartNextTask();
}

void Main::StartPause() {
  if (PlayStarted(mode_)) return Pause("");
  rest_ = RestState{};
  reporter_.ResetStuck();
  reporter_.PlayBegins();
  play_.thinking.Restart();
  SetMode(run_.libraryReady ? RunMode::Playing : RunMode::SettingUp);
  reporter_.Tell(told::PlayStarted{});
  if (!run_.libraryReady) return RunTask(SetUpThenPlay());
  BeginTicking();
}

Task<> Main::SetUpThenPlay() {
  run_.setupRunning = true;
  co_await GameSetup(host_, options_, play_, run_.libraryReady);
  run_.setupRunning = false;
  SetMode(RunMode::Playing);
  BeginTicking();
}

void Main::BeginTicking() {
  run_.firstLocatePending = true;
  view_.SetTimer(TimerId::Timer3, true);
  view_.SetTimer(TimerId::Timer4, true);
  // Timer1 runs on through a pause; switched on again it would start its period afresh.
  if (!view_.TimerOn(TimerId::Timer1)) view_.SetTimer(TimerId::Timer1, true);
}

void Main::Pause(std::string_view why) {
  // The user takes the mouse back: a button left down by a refused release would drag.
  act_.ReleasePending();
  view_.SetWindowColours(kGolden);
  SetMode(RunMode::Paused);
  view_.SetTimer(TimerId::Timer3, false);
  view_.SetTimer(TimerId::Timer4, false);
  reporter_.PlayEnds();
  reporter_.Tell(told::PlayPaused{std::string(why), run_.runClock, AwaitingAnswer()});
}

void Main::PlayTick() {
  // A tick that falls due while another is under way (waiting) is dropped, and none runs while a
  // GameSetup rebuilds the tables it reads or the picture is taken.
  if (TaskInHand()) return;
  if (!PlayStarted(mode_)) return;
  RunTask(Tick());
}

Task<> Main::Tick() {
  run_.inTick = true;
  struct Leave {
    Main& main;
    ~Leave() {
      main.run_.inTick = false;
      main.host_.game = {};  // nothing may be clicked outside a tick
    }
  } leave{*this};
  std::optional<Hitch> hitch;
  try {
    // A press whose release the system refused holds the button down: whatever the tick does,
    // the release is tried first, so that neither Zindle nor the user drags with it.
    act_.ReleasePending();
    const RestTick rest = RestStep(host_, options_, rest_);
    if (rest.Resting()) {
      reporter_.ShowRest(rest);
      if (rest.kind == RestTick::Kind::Began) SetMode(RunMode::Resting);
      if (rest.kind == RestTick::Kind::Over) SetMode(RunMode::Playing);
      reporter_.TickEnded(std::nullopt, desktop_.TickCount());
      co_return;
    }
    hitch = co_await LocateGameWindow(host_, locator_);
    reporter_.Located(hitch, host_.game);
    if (!hitch) {
      if (run_.firstLocatePending) {
        const Point at = host_.game.View().At(kPointerRest);
        if (act_.MovePointer(at)) {
          ui_.Beep();
          run_.firstLocatePending = false;
          reporter_.Tell(told::PointerPut{at});
        }
      }
      hitch = co_await GameTick(host_, options_, play_);
      // The scale finder saw the game drawn at another zoom: the locator sizes the game's area for
      // it from the next tick on.
      if (play_.zoomSeen) locator_.zoomPercent = *std::exchange(play_.zoomSeen, std::nullopt);
      if (!hitch) {
        co_await act_.Pump();
      } else {
        // A click or a look that could not be made safely: nothing more is clicked in this tick.
        // Ctrl held at a click pauses play, as the Ctrl poll would a moment later.
        if (*hitch == Hitch::CtrlHeld && PlayStarted(mode_)) Pause("Ctrl");
        reporter_.Tell(told::HitchShown{*hitch});
      }
    }
  } catch (const TickFailure&) {
    // A run-time failure ends the tick silently; the next tick starts afresh.
    hitch = Hitch::RunTimeFailure;
  }
  reporter_.TickEnded(hitch, desktop_.TickCount());
}

void Main::RunClockTick() {
  if (!PlayStarted(mode_)) {
    view_.SetTimer(TimerId::Timer3, false);
    view_.SetTimer(TimerId::Timer4, false);
    return;
  }
  if (run_.runClock < INT32_MAX) ++run_.runClock;
  view_.ShowMode(mode_, ClockText(run_.runClock));
}

void Main::CtrlPoll() {
  if (desktop_.CtrlDown() && PlayStarted(mode_)) Pause("Ctrl");
}

}  // namespace zindle
