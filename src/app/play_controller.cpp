// The play controller: the Start/Pause command, the 100 ms play tick, the run clock and the
// Ctrl-key pause.
#include "app/main_window.h"
#include "common/tick_failure.h"
#include "desktop/game_locator.h"
#include "play/game_setup.h"
#include "play/game_tick.h"
#include "settings/clock_text.h"

namespace zindle {

void Main::StartPause() {
  if (!view_.Started()) {
    rest_ = RestState{};
    view_.SetEnabled(Command::Options, false);
    view_.SetCaption(Command::Start, ClockText(run_.runClock));
    play_.thinking.thinkDeadline = -1;
    if (!run_.libraryReady) {
      run_.setupRunning = true;
      GameSetup(host_, options_, play_, run_.libraryReady);
      run_.setupRunning = false;
    }
    run_.firstLocatePending = true;
    view_.SetTimer(TimerId::Timer3, true);
    view_.SetTimer(TimerId::Timer4, true);
    // Timer1 runs on through a pause; switched on again it would start its period afresh.
    if (!view_.TimerOn(TimerId::Timer1)) view_.SetTimer(TimerId::Timer1, true);
    return;
  }
  view_.SetWindowColours(kGolden);
  view_.SetText(Label::Info, "Paused");
  view_.SetCaption(Command::Start, std::string(kStartCaption));
  view_.SetEnabled(Command::Options, true);
  view_.SetTimer(TimerId::Timer3, false);
  view_.SetTimer(TimerId::Timer4, false);
}

void Main::PlayTick() {
  // A tick that falls due while another runs (inside one of its waits) is dropped, and none runs
  // while a GameSetup rebuilds the tables it reads.
  if (run_.inTick || run_.setupRunning) return;
  if (!view_.Started()) return;
  run_.inTick = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{run_.inTick};
  try {
    if (RestStep(host_, options_, rest_)) return;
    if (!LocateGameWindow(host_, play_.gameOrigin)) return;
    if (run_.firstLocatePending) {
      desktop_.SetCursorPos({play_.gameOrigin.x + 718, play_.gameOrigin.y + 552});
      ui_.Beep();
      run_.firstLocatePending = false;
    }
    GameTick(host_, options_, play_);
    ui_.PumpEvents();
  } catch (const TickFailure&) {
    // A run-time failure ends the tick silently; the next tick starts afresh.
  }
}

void Main::RunClockTick() {
  if (!view_.Started()) {
    view_.SetTimer(TimerId::Timer3, false);
    view_.SetTimer(TimerId::Timer4, false);
    return;
  }
  if (run_.runClock < INT32_MAX) ++run_.runClock;
  view_.SetCaption(Command::Start, ClockText(run_.runClock));
}

void Main::CtrlPoll() {
  if (desktop_.CtrlDown()) StartPause();
}

}  // namespace zindle
