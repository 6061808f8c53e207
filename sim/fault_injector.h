// Faults for long runs of the whole program against the simulated game: everything a desktop can
// do to Zindle while it plays, started at random moments of virtual time (or right after a click on
// a tile, between two cells of a word) and ended a random while later.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/enum_table.h"
#include "sim/game_session.h"

namespace zindle::sim {

// Places as the fault and soak reports write them: "(x, y)" and "(left, top)-(right, bottom)".
inline std::string PointText(Point p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}
inline std::string RectText(const Rect& r) {
  return PointText({r.left, r.top}) + "-" + PointText({r.right, r.bottom});
}

enum class FaultKind {
  CoverGame,         // another program's window over part of the game, corners free or not
  CoverZindle,       // a window over Zindle's own window, maybe reaching into the game
  FailedCopies,      // every copy of the screen fails
  RefusedClicks,     // the system refuses every click
  DisplaySize,       // the display shrinks (the game partly beyond it) or grows
  BrowserClosed,     // closed, and later a new browser opens
  BrowserMinimised,  // minimised, then restored
  BrowserMoved,      // moved, maybe partly off the display; then moved to a place on it
  BrowserResized,    // the drawing area off 848 x 600 (Zindle sizes it back)
  SecondGame,        // a second browser with a game title shows a game of its own
  CtrlPressed,       // Ctrl held; when it is let go the user chooses Start again
  TickJump,          // the tick count jumps ahead: the machine slept and woke
  LateTimers,        // the machine is busy: timers come late
  SlowGame,          // the game leaves a word it took on the board 0.1 to 5 s before it clears it
  LostClicks,        // 1 click in 11 never reaches the game
  DeafGame,          // no click reaches the game
  FrozenGame,        // the game hangs: it takes no click, and nothing on it changes
  PopUp,             // a pop-up shows over the board, maybe between two cells of a word
  RoundEnds,         // the round ends at once, maybe between two cells of a word
  PressOnly,         // the system takes a click's press but not its release
  PlainSelection,    // the game draws no selection, and clears a word it took after 0.1 to 5 s
  SendLetsGo,        // the game lets go of the selection on sending, and clears after 1 to 10 s
  DroppedClicks,     // clicks while a taken word's tiles wait 1 to 5 s to fall are dropped
  LossyClicks,       // 1 click in 3 never reaches the game
  PageZoom,          // the user zooms the page (80 to 200 %), drawn sharp or smoothed; then 100 %
  DisplayDpi,        // the display's scaling changes, or the browser goes to a display of another
                     // DPI (120 to 192); then back
  LateDrawing,       // the page shows a change of the game only 20 to 150 ms after it
};
inline constexpr int kFaultKindCount = 27;

class FaultInjector;

struct FaultKindEntry {
  FaultKind kind;
  std::string_view name;  // on the command line and in reports
  // How long the fault lasts, drawn evenly on a log scale; 0: it ends as it starts.
  std::int64_t shortestMs, longestMs;
  // Starts the fault, given its duration: returns what it did and how it is undone (none: it
  // passes by itself).
  std::pair<std::string, std::function<void()>> (FaultInjector::*start)(std::int64_t durationMs);
};

std::optional<FaultKind> FaultKindNamed(std::string_view name);

struct FaultPlan {
  std::uint64_t seed = 1;
  double perHour = 60;                // faults started per virtual hour, on average
  std::vector<FaultKind> kinds = {};  // the kinds drawn from; empty: every kind
  // The share of faults started right after a click on a tile, between two clicks of a word.
  double betweenCellsShare = 0.35;
  Size display{1920, 1080};  // the display as it is when no fault changes it
  // A display beside it at 96 DPI, e.g. {1920, 0, 3840, 1080} to its right (none when empty): the
  // injector adds it to the desktop, and a change of DPI may take the browser there.
  Rect beside{};
};

// The places where the game's drawing area may stand when no fault moves it: wholly on the
// display, below Zindle's window in the top-right corner. On a display of 3840 x 2400 a game
// placed here stays on it at every scale up to 3 (2544 x 1800).
inline constexpr Rect kHomeArea{8, 100, 1912, 1072};
// The zooms the user may choose, and the DPIs a display may change to (125 % to 200 %); a fault
// takes one at which the game plays (within the scales Zindle plays at) and stays on its display.
inline constexpr std::array<int, 7> kUserZooms{80, 90, 110, 125, 150, 175, 200};
inline constexpr std::array<int, 4> kOtherDpis{120, 144, 168, 192};

class FaultInjector {
 public:
  struct Fault {
    std::int64_t id = 0;
    FaultKind kind = FaultKind::CoverGame;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;     // planned when it starts, as it was when it ends
    bool betweenCells = false;  // started right after a click on a tile
    std::string what;
  };
  // Told of every fault as it starts (`started` true) and as it ends.
  using Listener = std::function<void(const Fault&, bool started)>;

  FaultInjector(GameSession& session, FaultPlan plan, std::vector<Step> secondScript);
  ~FaultInjector();
  FaultInjector(const FaultInjector&) = delete;
  FaultInjector& operator=(const FaultInjector&) = delete;

  void SetListener(Listener listener) { listener_ = std::move(listener); }
  // Draws the first fault's moment; from then on each fault draws the next.
  void Begin();
  // To be called by the desktop's click observer after every click; `onTile` tells that the click
  // selected a tile. A fault waiting for such a click starts now.
  void AfterClick(bool onTile);

  // The faults under way, oldest first.
  std::vector<Fault> Active() const;
  const std::array<std::int64_t, kFaultKindCount>& Started() const { return started_; }
  std::int64_t BetweenCells() const { return betweenCells_; }
  // The game shown by the second browser, whichever time it opens.
  SimGame& SecondGame() { return *secondGame_; }
  SimBrowser* SecondBrowser() { return secondBrowser_.get(); }

 private:
  struct Running {
    Fault fault;
    std::function<void()> end;
  };
  void ScheduleNext();
  // A kind that is not under way, if any.
  std::optional<FaultKind> DrawKind();
  void Start(FaultKind kind, bool betweenCells);
  void End(std::int64_t id);
  using Injected = std::pair<std::string, std::function<void()>>;
  // How each kind of fault starts (its row of kFaults names it).
  Injected StartCoverGame(std::int64_t durationMs);
  Injected StartCoverZindle(std::int64_t durationMs);
  Injected StartFailedCopies(std::int64_t durationMs);
  Injected StartRefusedClicks(std::int64_t durationMs);
  Injected StartDisplaySize(std::int64_t durationMs);
  Injected StartBrowserClosed(std::int64_t durationMs);
  Injected StartBrowserMinimised(std::int64_t durationMs);
  Injected StartBrowserMoved(std::int64_t durationMs);
  Injected StartBrowserResized(std::int64_t durationMs);
  Injected StartSecondGame(std::int64_t durationMs);
  Injected StartCtrlPressed(std::int64_t durationMs);
  Injected StartTickJump(std::int64_t durationMs);
  Injected StartLateTimers(std::int64_t durationMs);
  Injected StartSlowGame(std::int64_t durationMs);
  Injected StartLostClicks(std::int64_t durationMs);
  Injected StartDeafGame(std::int64_t durationMs);
  Injected StartFrozenGame(std::int64_t durationMs);
  Injected StartPopUp(std::int64_t durationMs);
  Injected StartRoundEnds(std::int64_t durationMs);
  Injected StartPressOnly(std::int64_t durationMs);
  Injected StartPlainSelection(std::int64_t durationMs);
  Injected StartSendLetsGo(std::int64_t durationMs);
  Injected StartDroppedClicks(std::int64_t durationMs);
  Injected StartLossyClicks(std::int64_t durationMs);
  Injected StartPageZoom(std::int64_t durationMs);
  Injected StartDisplayDpi(std::int64_t durationMs);
  Injected StartLateDrawing(std::int64_t durationMs);
  // Makes the game answer as `change` says; returns how it is undone. The game's rules are its
  // own (as they were before the first change under way) with every change still under way made
  // in the order they began: faults that overlap may end in any order without leaving the change
  // of one that ended behind.
  std::function<void()> ShowAnswers(std::function<void(GameRules&)> change);
  void ApplyRulesChanges();
  std::int64_t DrawDuration(FaultKind kind);
  std::int64_t Uniform(std::int64_t low, std::int64_t high);  // low to high inclusive
  double Chance() { return std::uniform_real_distribution<double>(0, 1)(random_); }
  // The game's drawing area now, or where it stands when it is back home.
  Rect GameArea() const;
  Point HomeSpot();
  std::string DrawTitle();
  // Mostly 848 x 600; now and then a size that Zindle must correct.
  Size DrawBrowserSize();
  // The displays' outer edges as they are when no fault changes them.
  Rect AllDisplays() const;
  // Whether the game, with its top-left pixel at `origin` and sized by Zindle for `scale`, plays
  // there: the scale is one Zindle plays at and the game lies wholly on one display.
  bool PlaysAt(Point origin, double scale);

  GameSession& session_;
  FaultPlan plan_;
  std::mt19937_64 random_;
  std::vector<FaultKind> kinds_;
  std::vector<Step> secondScript_;
  std::unique_ptr<SimGame> secondGame_;
  std::unique_ptr<SimBrowser> secondBrowser_;
  Listener listener_;
  std::vector<Running> running_;
  std::array<std::int64_t, kFaultKindCount> started_{};
  std::int64_t betweenCells_ = 0;
  struct RulesChange {
    std::int64_t token;
    std::function<void(GameRules&)> change;
  };
  std::vector<RulesChange> rulesChanges_;  // oldest first
  GameRules ownRules_;                     // the game's, before the oldest change under way
  std::int64_t nextRulesToken_ = 1;
  std::int64_t nextId_ = 1;
  // A fault drawn to start after the next click on a tile, and the draw that armed it.
  std::optional<FaultKind> armed_;
  std::int64_t armedDraw_ = 0;
  std::int64_t draws_ = 0;

 public:
  // The faults: one row a kind, in the order of FaultKind.
  static constexpr std::array<FaultKindEntry, kFaultKindCount> kFaults{{
      {FaultKind::CoverGame, "cover-game", 300, 120'000, &FaultInjector::StartCoverGame},
      {FaultKind::CoverZindle, "cover-zindle", 1'000, 120'000, &FaultInjector::StartCoverZindle},
      {FaultKind::FailedCopies, "failed-copies", 100, 60'000, &FaultInjector::StartFailedCopies},
      {FaultKind::RefusedClicks, "refused-clicks", 100, 60'000, &FaultInjector::StartRefusedClicks},
      {FaultKind::DisplaySize, "display-size", 1'000, 120'000, &FaultInjector::StartDisplaySize},
      {FaultKind::BrowserClosed, "browser-closed", 1'000, 300'000,
       &FaultInjector::StartBrowserClosed},
      {FaultKind::BrowserMinimised, "browser-minimised", 500, 120'000,
       &FaultInjector::StartBrowserMinimised},
      {FaultKind::BrowserMoved, "browser-moved", 500, 60'000, &FaultInjector::StartBrowserMoved},
      {FaultKind::BrowserResized, "browser-resized", 0, 0, &FaultInjector::StartBrowserResized},
      {FaultKind::SecondGame, "second-game", 2'000, 300'000, &FaultInjector::StartSecondGame},
      {FaultKind::CtrlPressed, "ctrl", 100, 3'000, &FaultInjector::StartCtrlPressed},
      {FaultKind::TickJump, "tick-jump", 0, 0, &FaultInjector::StartTickJump},
      {FaultKind::LateTimers, "late-timers", 100, 20'000, &FaultInjector::StartLateTimers},
      {FaultKind::SlowGame, "slow-game", 10'000, 600'000, &FaultInjector::StartSlowGame},
      {FaultKind::LostClicks, "lost-clicks", 5'000, 300'000, &FaultInjector::StartLostClicks},
      {FaultKind::DeafGame, "deaf-game", 5'000, 120'000, &FaultInjector::StartDeafGame},
      {FaultKind::FrozenGame, "frozen-game", 1'000, 60'000, &FaultInjector::StartFrozenGame},
      {FaultKind::PopUp, "pop-up", 0, 0, &FaultInjector::StartPopUp},
      {FaultKind::RoundEnds, "round-ends", 0, 0, &FaultInjector::StartRoundEnds},
      {FaultKind::PressOnly, "press-only", 0, 0, &FaultInjector::StartPressOnly},
      {FaultKind::PlainSelection, "plain-selection", 10'000, 600'000,
       &FaultInjector::StartPlainSelection},
      {FaultKind::SendLetsGo, "send-lets-go", 10'000, 600'000, &FaultInjector::StartSendLetsGo},
      {FaultKind::DroppedClicks, "dropped-clicks", 10'000, 600'000,
       &FaultInjector::StartDroppedClicks},
      {FaultKind::LossyClicks, "lossy-clicks", 5'000, 300'000, &FaultInjector::StartLossyClicks},
      {FaultKind::PageZoom, "zoom", 500, 300'000, &FaultInjector::StartPageZoom},
      {FaultKind::DisplayDpi, "display-dpi", 1'000, 300'000, &FaultInjector::StartDisplayDpi},
      {FaultKind::LateDrawing, "late-drawing", 10'000, 600'000, &FaultInjector::StartLateDrawing},
  }};
};

// The faults, as the command line and the reports name them.
inline constexpr const std::array<FaultKindEntry, kFaultKindCount>& kFaultKinds =
    FaultInjector::kFaults;
constexpr const FaultKindEntry& FaultKindOf(FaultKind k) {
  return kFaultKinds[static_cast<int>(k)];
}
static_assert(RowsFollowEnum(kFaultKinds, &FaultKindEntry::kind, kFaultKindCount),
              "the rows of kFaults follow FaultKind");

}  // namespace zindle::sim
