// The play controller: the Start/Pause command, the 100 ms play tick, the run clock and the
// Ctrl-key pause; and what each tick leaves in the record and the stuck watch.
#include <string>

#include "app/main_window.h"
#include "common/tick_failure.h"
#include "desktop/game_locator.h"
#include "desktop/hitch.h"
#include "play/game_setup.h"
#include "play/game_tick.h"
#include "settings/clock_text.h"

namespace zindle {
namespace {

std::string PointText(Point p) {
  return std::to_string(p.x) + ", " + std::to_string(p.y);
}

}  // namespace

void Main::StartPause() {
  if (view_.Started()) return Pause("");
  rest_ = RestState{};
  stuck_ = StuckWatch{};
  host_.stuck = false;
  view_.SetEnabled(Command::Options, false);
  view_.SetCaption(Command::Start, ClockText(run_.runClock));
  play_.thinking.thinkDeadline = -1;
  log_.Write("Start");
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
}

void Main::Pause(std::string_view why) {
  view_.SetWindowColours(kGolden);
  view_.SetText(Label::Info, "Paused");
  view_.SetCaption(Command::Start, std::string(kStartCaption));
  view_.SetEnabled(Command::Options, true);
  view_.SetTimer(TimerId::Timer3, false);
  view_.SetTimer(TimerId::Timer4, false);
  log_.Write(why.empty() ? std::string("Pause") : "Pause (" + std::string(why) + ")");
}

void Main::PlayTick() {
  // A tick that falls due while another runs (inside one of its waits) is dropped, and none runs
  // while a GameSetup rebuilds the tables it reads.
  if (run_.inTick || run_.setupRunning) return;
  if (!view_.Started()) return;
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
    if (RestStep(host_, options_, rest_)) return NoteTickEnd(std::nullopt);
    hitch = LocateGameWindow(host_, locator_);
    NoteLocate(hitch);
    if (!hitch) {
      if (run_.firstLocatePending) {
        const Point at{host_.game.area.left + 718, host_.game.area.top + 552};
        desktop_.SetCursorPos(at);
        ui_.Beep();
        run_.firstLocatePending = false;
        log_.Write("Pointer put on the game at " + PointText(at));
      }
      GameTick(host_, options_, play_);
      ui_.PumpEvents();
    }
  } catch (const TickFailure&) {
    // A run-time failure ends the tick silently; the next tick starts afresh.
    hitch = Hitch::RunTimeFailure;
  } catch (const PlayBlocked& blocked) {
    // A click or a copy that could not be made safely: nothing more is clicked in this tick.
    // Ctrl held at a click pauses play, as the Ctrl poll would a moment later.
    hitch = blocked.hitch;
    if (blocked.hitch == Hitch::CtrlHeld && view_.Started()) Pause("Ctrl");
    ShowHitch(host_, blocked.hitch);
  }
  NoteTickEnd(hitch);
}

void Main::NoteLocate(const std::optional<Hitch>& hitch) {
  const Point origin = host_.game.Origin();
  if (record_.anyLocate && record_.located == hitch && (hitch || record_.origin == origin)) return;
  record_.anyLocate = true;
  record_.located = hitch;
  record_.origin = origin;
  if (!hitch) {
    log_.Write("Game found at " + PointText(origin) + " in \"" + host_.game.title + "\"");
  } else {
    log_.Write("Game not usable: " + std::string(HitchOf(*hitch).record));
  }
}

void Main::NoteTickEnd(const std::optional<Hitch>& hitch) {
  // The record tells how ticks end only when that changes; the locator's own findings are
  // recorded by NoteLocate.
  const bool locatorHitch = hitch && record_.located == hitch;
  if (hitch != record_.ended && !locatorHitch && hitch)
    log_.Write("Tick ended: " + std::string(HitchOf(*hitch).record));
  record_.ended = hitch;

  if (!hitch || HitchOf(*hitch).stuck == Stuck::No) {
    if (stuck_.inARow >= kStuckTicks) {
      log_.Write("Play moves on after " + std::to_string(stuck_.inARow) + " ticks stuck");
    }
    stuck_ = StuckWatch{};
    host_.stuck = false;
    return;
  }
  ++stuck_.inARow;
  ++stuck_.counts[static_cast<std::size_t>(*hitch)];
  if (stuck_.inARow < kStuckTicks) return;
  host_.stuck = true;
  ShowHitch(host_, *hitch);
  if (stuck_.inARow == kStuckTicks) {
    std::string causes;
    for (const HitchEntry& e : kHitches) {
      const int n = stuck_.counts[static_cast<std::size_t>(e.hitch)];
      if (n > 0)
        causes +=
            (causes.empty() ? "" : ", ") + std::string(e.record) + " (" + std::to_string(n) + ")";
    }
    log_.Write("Stuck for " + std::to_string(stuck_.inARow) + " ticks: " + causes);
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
  if (desktop_.CtrlDown() && view_.Started()) Pause("Ctrl");
}

}  // namespace zindle
