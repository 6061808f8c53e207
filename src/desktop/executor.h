// The one executor of play: the only code that clicks and waits. A click goes only to the game
// located in the running tick, and only when nothing else would receive it; a wait, and a long
// computation now and then, hands control back to the message loop, which handles what arrived
// and resumes it; a wait ends early once play is paused. And the Host: what every part of play and
// the rests works with.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/frame.h"
#include "common/random.h"
#include "common/task.h"
#include "host/desktop.h"
#include "host/game_window.h"
#include "host/hitch.h"
#include "host/report.h"
#include "host/run_mode.h"
#include "host/step_result.h"
#include "host/system.h"
#include "host/ui.h"

namespace zindle {

// How far off the game's scale the looks may take a page whose marks read alike at neighbouring
// zooms (the help page, its marks by the game's corner): a click at another scale than the
// design's keeps, where it can, to pixels that show its rectangle at all the scales this far off.
inline constexpr double kConfusedScale = 1.15;

class Executor {
 public:
  Executor(Ui& ui, Desktop& desktop, Random& random, const RunMode& mode)
      : ui_(ui), desktop_(desktop), random_(random), mode_(mode) {}
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  bool Paused() const { return !PlayStarted(mode_); }

  // What a task awaits to give the message loop a pass: the loop sleeps until an event arrives or
  // `ms` have passed, handles what is pending and resumes the task (Resume).
  class LoopPass {
   public:
    // `soon`: the pass may wait up to `ms` for an event, where one at once would handle nothing
    // that the task needs (Ui::ResumeSoon).
    LoopPass(Executor& act, std::int32_t ms, bool needed, bool soon = false)
        : act_(act), ms_(ms), needed_(needed), soon_(soon) {}
    bool await_ready() const noexcept { return !needed_; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept {
      ++act_.passes_;
      act_.waiting_ = waiting;
      if (soon_)
        act_.ui_.ResumeSoon(ms_);
      else
        act_.ui_.ResumeAfter(ms_);
    }
    void await_resume() const noexcept {}

   private:
    Executor& act_;
    std::int32_t ms_;
    bool needed_;
    bool soon_;
  };
  // Lets the loop handle all pending window events once.
  LoopPass Pump() { return {*this, 0, true}; }
  // For long computations: lets the loop handle pending events when the toolkit says they are
  // due, so that a loop pays for a pass only about once a millisecond instead of on every step.
  LoopPass PumpIfDue() { return {*this, 0, ui_.PumpDue()}; }
  // The loop's side: the task that waits for a pass goes on, up to its next wait or its end.
  void Resume();
  bool TaskWaiting() const { return static_cast<bool>(waiting_); }
  // The passes of the loop given so far, each counted as it is asked for: what was asked of the
  // system since the last one is as fresh as the question (see PlaceAsked).
  const std::uint64_t& Passes() const { return passes_; }
  // The task that waits is let go of (ended where it waits): nothing is resumed any more.
  void ForgetWaiting() { waiting_ = {}; }

  // Waits `duration` ms, letting the loop handle events at least once; ends early once play is
  // paused.
  Task<> PlayWait(std::int32_t duration);
  // Waits the whole `duration` ms whatever the run state, letting the loop handle events meanwhile.
  Task<> HoldFor(std::int32_t duration);

  // Clicks the left button at a desktop point, puts the pointer back, then holds off for `hold`
  // ms (less when play is paused meanwhile). Ends with the click made, or stopped with nothing
  // clicked: paused, or the hitch. Before the click the point must lie in `game`'s drawing area as
  // the locator found it in this tick, that area must still be there, the point must lie on a
  // display and the window under it must be the drawing area (or a child of it), and Ctrl must be
  // up. Otherwise nothing is clicked, the pointer stays where it is, and the hitch is the result
  // (CtrlHeld: play pauses). When the system refuses the click, or takes the press only (the
  // release is then sent, so that the button is never left down), the pointer goes back and the
  // result is ClickRefused too. A release the system refuses as well is pending: the pointer stays
  // on the press, since a move with the button down would drag. `clicked`, when given, runs right
  // after a click that was made (in part, too) and before the hold.
  Task<Result<>> ClickAt(const GameWindow& game, Point at, std::int32_t hold,
                         const std::function<void()>& clicked = nullptr);
  // Puts the pointer at `p`; false when a pending release is refused again, and the pointer then
  // stays where it is.
  bool MovePointer(Point p);
  // Sends the release of a press that is pending, where the press was, and puts the pointer back
  // where it was before the press. Every input of play goes after it; while the system refuses
  // it, no other input goes at all. True when no release is pending (any more).
  bool ReleasePending();
  bool ReleaseIsPending() const { return pendingRelease_.has_value(); }
  // Draws r1 and then r2, and clicks at the design point `from` + (left + r1 x width, top + r2 x
  // height) of the game, where its view draws it: at the design's scale the pixel (left +
  // Int(r1 x width), top + Int(r2 x height)) from `from`, any pixel of the rectangle and none
  // beside it; at another scale any pixel that lies wholly inside the rectangle as drawn there
  // and, where there are such pixels, as drawn at every scale up to kConfusedScale times larger
  // or smaller.
  Task<Result<>> ClickIn(const GameWindow& game, Point from, const ClickRect& rect,
                         std::int32_t hold, const std::function<void()>& clicked = nullptr);

 private:
  enum class OnPause { Stop, GoOn };
  Task<> WaitFor(std::int32_t duration, OnPause onPause);
  std::optional<Hitch> Clickable(const GameWindow& game, Point at);

  Ui& ui_;
  Desktop& desktop_;
  Random& random_;
  const RunMode& mode_;
  // The task that waits for a pass of the loop, at its innermost wait.
  std::coroutine_handle<> waiting_;
  std::uint64_t passes_ = 1;
  // A press the system took without its release: where it was, and where the pointer was before.
  struct PressHeld {
    Point at;
    Point back;
  };
  std::optional<PressHeld> pendingRelease_;
};

// What the parts of play and the rests work with: the executor, the desktop to look at, the
// system, the one random source, the report of what happens, and the game's drawing area as the
// locator found it in the running tick.
struct Host {
  Executor& act;
  Desktop& desktop;
  System& system;
  Random& random;
  Report& report;
  GameWindow game = {};

  bool Paused() const { return act.Paused(); }
  std::int32_t Now() { return desktop.TickCount(); }
  void Tell(const Told& told) { report.Tell(told); }
};

}  // namespace zindle
