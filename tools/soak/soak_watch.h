// The checks of a soak run: after every click, every word, every tick and every fault, what must
// hold however the desktop misbehaves. Violations are counted by kind and the first few of each
// are kept with their virtual time and details.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/ui.h"
#include "sim/fault_injector.h"
#include "sim/game_session.h"

namespace zindle::sim {

enum class Violation {
  ClickOffGame,      // the click reached a window other than a game browser's drawing child
  ClickOutsideArea,  // outside the drawing area as it stood, or on one of another size than the
                     // tick's scale gives the game (848 x 600 at 100 %)
  ClickOffDisplay,   // the point lies on no display
  ClickNotLocated,   // not on the game the running tick located, or outside any tick
  PointerNotBack,    // the pointer was not back where it was once the click was done
  WordNotOnBoard,    // the game's letters are not what its board spelled at the first tile click
  WordNotAsThought,  // the game took other cells or letters than the word Zindle entered
  ExceptionEscaped,  // something other than the end of the program was thrown out of the pump
  ProgramEnded,      // the program ended by itself
  PlayNotResumed,    // no click or thinking within kResumeMs after the last fault ended
  MemoryGrowth,      // resident memory grew by more than kMemoryGrowthKb (see there)
  ClickOnScreen,     // a click on a screen or pop-up that was not its button (a cell or a finish)
  ClickWithCtrl,     // a click made while Ctrl was held
  ButtonLeftDown,    // the left button left down after a tick
  LearnedGoodWord,   // a word kept as refused for good that the game's own dictionary takes
  RulesLeftBehind,   // no fault under way, yet the game answers otherwise than its own rules say
  // The click landed on a game drawn at another scale than the one the tick's located game (and
  // so its looks and the click's point) assumed: the zoom or the display's DPI changed since.
  ClickAtOldScale,
  // No fault under way, yet a game is drawn at another scale than its own, or Zindle's window
  // is at another DPI than its own.
  ScaleLeftBehind,
};
inline constexpr int kViolationCount = 18;

struct ViolationEntry {
  Violation violation;
  std::string_view name;
};
inline constexpr std::array<ViolationEntry, kViolationCount> kViolations{{
    {Violation::ClickOffGame, "click-off-game"},
    {Violation::ClickOutsideArea, "click-outside-area"},
    {Violation::ClickOffDisplay, "click-off-display"},
    {Violation::ClickNotLocated, "click-not-located"},
    {Violation::PointerNotBack, "pointer-not-back"},
    {Violation::WordNotOnBoard, "word-not-on-board"},
    {Violation::WordNotAsThought, "word-not-as-thought"},
    {Violation::ExceptionEscaped, "exception-escaped"},
    {Violation::ProgramEnded, "program-ended"},
    {Violation::PlayNotResumed, "play-not-resumed"},
    {Violation::MemoryGrowth, "memory-growth"},
    {Violation::ClickOnScreen, "click-on-screen"},
    {Violation::ClickWithCtrl, "click-with-ctrl"},
    {Violation::ButtonLeftDown, "button-left-down"},
    {Violation::LearnedGoodWord, "learned-good-word"},
    {Violation::RulesLeftBehind, "rules-left-behind"},
    {Violation::ClickAtOldScale, "click-at-old-scale"},
    {Violation::ScaleLeftBehind, "scale-left-behind"},
}};
static_assert(RowsFollowEnum(kViolations, &ViolationEntry::violation, kViolationCount),
              "the rows of kViolations follow Violation");

// Play must show within this long after the last fault under way ended. Play shows as a click on
// a game, or as a whole Timer1 tick, begun after the fault ended, that ends with the game found and
// the thinking status (it read a board and thought: every other way through a tick writes another
// status or counts as stuck). With Speed 100 and Think Time 5 a tick comes every 100 ms and a word
// is entered about a second into thinking, so 5 s leave room for a browser resize (1 s) and a
// screen's button. A window is not judged when another fault begins before play shows; while
// Zindle rests the window waits, and starts afresh when the rest is over. The simulated game has
// no page without a button between rounds, and its script never runs out, so no other state
// excuses a pause in play.
inline constexpr std::int64_t kResumeMs = 5'000;
// Resident memory may grow this much from the end of the first virtual hour to the end; or, when
// a picture of a game's size grew larger later on (the game drawn at a larger scale), from the end
// of the first hour by which each had its largest size: such a picture keeps its storage once
// grown, with nothing leaking.
inline constexpr std::int64_t kMemoryGrowthKb = 8 * 1024;

struct MemorySample {
  std::int64_t rssKb = 0;
  std::int64_t peakKb = 0;    // VmHWM
  std::int64_t pictures = 0;  // pixels the pictures of a game's size have held at most so far
};
// The process's resident and peak resident memory, from /proc/self/status.
MemorySample ReadMemory();

// Also the toolkit's event sink: it hands every event to the Main and watches each Timer1 tick.
class SoakWatch : public UiEvents {
 public:
  SoakWatch(GameSession& session, FaultInjector& faults);

  // Wired to the desktop's click observer, both games' observers and the fault listener.
  void OnClick(const SimDesktop::Click& click);
  void OnGameEvent(const SimGame& game, const SimGame::Event& event);
  void OnFault(const FaultInjector::Fault& fault, bool started);
  void ExceptionEscaped(const std::string& what);
  void ProgramEndedItself();
  // At the end of each virtual hour; the growth is judged at the end of the run.
  void SampleMemory();
  void JudgeMemory();

  void Note(Violation v, const std::string& details);
  std::int64_t Count(Violation v) const { return counts_[static_cast<std::size_t>(v)]; }
  std::int64_t TotalViolations() const;
  // The first few of each kind, in order.
  const std::vector<std::pair<Violation, std::string>>& Samples() const { return samples_; }
  // The virtual time and the tick count now, for reports.
  std::string Now() const;

  struct Figures {
    std::int64_t timer1 = 0;  // Timer1 events handled
    std::int64_t nested = 0;  // of them, inside another tick's waits (dropped by the Main)
    std::int64_t clicks = 0;
    std::int64_t entries = 0;  // clicks on a finish or buzz button
    // Of them, finishing the tiles that a stopped entry left selected.
    std::int64_t selectionsFinished = 0;
    std::int64_t resumeJudged = 0, resumePassed = 0, resumeUnjudged = 0;
    std::int64_t longestResumeMs = 0;
    std::string longestResumeAfter;  // the fault whose end it followed
    std::int64_t restRestarts = 0;   // resume windows started afresh when a rest was over
    std::int64_t quietRestarts = 0;  // and when play held off a game that did not answer
    std::int64_t lostClicks = 0;     // clicks the games never got (faults of the games)
    // Clicks made at a scale the game was no longer drawn at that landed on the shown screen's
    // button all the same.
    std::int64_t oldScaleButtonClicks = 0;
    // Words whose selection a lost click changed: the game's word is not Zindle's then.
    std::int64_t wordsWithLostClicks = 0;
    // On a page that draws late: clicks on a screen or pop-up that came before the page drew it,
    // and words whose tiles fell after the click on their last tile, too shortly before their
    // final click for the page to show it; Zindle saw the game as it was before.
    std::int64_t undrawnScreenClicks = 0;
    std::int64_t undrawnFalls = 0;
    std::vector<MemorySample> memory;  // one at the end of each virtual hour
    std::size_t memoryFrom = 0;        // the sample the growth is judged from
    // Clicks the game could not use: how many, by what the game said, and the first few.
    std::map<std::string, std::int64_t> gameFaults;
    std::vector<std::string> gameFaultSamples;
    // The longest run of such clicks with no usable click between them.
    struct Streak {
      std::int64_t fromMs = 0, toMs = 0, clicks = 0;
      std::string first;
    } longestStreak, streak;
  };
  const Figures& Stats() const { return figures_; }

  // UiEvents.
  void OnLoad() override { main().OnLoad(); }
  void OnActivate() override { main().OnActivate(); }
  void OnCommand(Command command) override { main().OnCommand(command); }
  void OnTimer(TimerId timer) override;
  void OnSliderChange(int value) override { main().OnSliderChange(value); }
  void OnClose() override { main().OnClose(); }
  void OnResume() override;

 private:
  // What is judged when a tick has ended, all its steps and waits done: it began at `began`.
  void TickEnded(std::int64_t began);
  // The page shows `game` late, and what changed at `changedAt` had not shown by `ms`.
  bool NotDrawnYet(const SimGame& game, std::int64_t changedAt, std::int64_t ms);
  Main& main() { return session_.sim.main; }
  // A sign that play goes on: a click on a game, or a tick that ended thinking.
  void PlaySeen();
  void OpenResumeWindow(std::int64_t fromMs);
  void Judge(std::int64_t window);
  std::string FaultsText() const;
  std::string SceneText();
  std::string WindowText(WindowHandle h);
  void CheckWord(const SimGame& game, const SimGame::Event& event);
  void NoteGameFault(const SimGame& game, const SimGame::Event& event);

  GameSession& session_;
  const GameRules ownRules_;  // how the game answers with no fault under way
  const double ownScale_;     // and the scale it is drawn at then
  const int ownDpi_;          // and the DPI of Zindle's window
  FaultInjector& faults_;
  std::array<std::int64_t, kViolationCount> counts_{};
  std::vector<std::pair<Violation, std::string>> samples_;
  Figures figures_;
  bool tileClicked_ = false;  // the latest game event selected a tile
  // The latest game event since the last click answered a screen's button.
  bool buttonAnswered_ = false;

  // Each game's selection under way: its first tile click and the board it was made on, and
  // whether a click of it was lost.
  struct SelectionStart {
    bool any = false;
    std::int64_t ms = 0;
    int cell = 0;
    BoardTiles board{};
    bool lost = false;
    std::int64_t lastTileMs = 0;  // the latest click on a tile since
  };
  std::map<const SimGame*, SelectionStart> selections_;

  // The window in which play must show after the last fault ended.
  struct ResumeWindow {
    bool open = false;
    std::int64_t id = 0;
    std::int64_t fromMs = 0;
    std::string after;  // the faults that ended it
  } resume_;
  std::deque<std::string> recentFaults_;   // the latest faults, for details
  std::optional<std::int64_t> tickBegan_;  // when the tick under way began
  bool resting_ = false;                   // at the end of the latest whole tick
  bool quiet_ = false;                     // play held off a game that did not answer
  std::size_t keptWords_ = 0;              // words kept as refused for good when last looked at
  // The most pixels each picture of a game's size has held: the program's copies of the game
  // (the look's, the fresh look's and the whole area's) and each browser's drawing.
  std::array<std::int64_t, 5> pictures_{};
  std::set<std::string> judgedGood_;  // of them, the ones the game takes, noted once
};

}  // namespace zindle::sim
