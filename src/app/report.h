// The one place where what happens becomes the status line and the record: the outcome table (for
// each way a tick can be held up, its status text, how that text is written, whether it counts
// towards being stuck, and its words in the record), the texts of everything play tells, the
// record's memory of what it said last about the game, and the stuck watch.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/enum_table.h"
#include "host/event_log.h"
#include "host/game_window.h"
#include "host/hitch.h"
#include "host/main_view.h"
#include "host/report.h"
#include "host/system.h"
#include "rest/rest_scheduler.h"

namespace zindle {

// How a hitch's status text is written: every time, only when the label shows another text, or
// not at all (a run-time failure ends its tick silently).
enum class StatusWrite { Always, IfDifferent, Never };
// Whether ticks ending with this hitch in a row count as play being stuck.
enum class Stuck { No, Yes };

struct HitchEntry {
  Hitch hitch;
  std::string_view status;
  StatusWrite write;
  Stuck stuck;
  std::string_view stuckStatus;  // shown once play has been stuck on it for a while
  std::string_view record;       // its words in Zindle.log
};

inline constexpr std::array<HitchEntry, kHitchCount> kHitches{{
    {Hitch::GameNotFound, "Game not found", StatusWrite::IfDifferent, Stuck::No, "",
     "game not found"},
    {Hitch::GameMinimised, "Game minimized", StatusWrite::IfDifferent, Stuck::No, "",
     "game minimised"},
    {Hitch::NoChild, "No child found", StatusWrite::IfDifferent, Stuck::No, "",
     "the game window has no drawing area"},
    {Hitch::GameNotShowing, "Game not showing", StatusWrite::IfDifferent, Stuck::No, "",
     "the game's page is not showing"},
    {Hitch::ResizingBrowser, "Resizing browser", StatusWrite::Always, Stuck::No, "",
     "resizing the browser"},
    {Hitch::BrowserNotSized, "Browser cannot be sized", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: browser size", "the browser does not take the game's size"},
    {Hitch::CornerHidden, "Corner hidden", StatusWrite::IfDifferent, Stuck::No, "",
     "a corner of the game is covered"},
    {Hitch::GameCovered, "Game covered", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: game covered", "another window covers the point to click"},
    {Hitch::GameMoved, "Game moved", StatusWrite::IfDifferent, Stuck::Yes, "Stuck: game moving",
     "the game moved or changed size"},
    {Hitch::GameOffScreen, "Game off screen", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: off screen", "the point to click lies on no display"},
    {Hitch::ClickRefused, "Click refused", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: clicks refused", "the system refused the click"},
    {Hitch::ScreenNotCopied, "Screen not copied", StatusWrite::IfDifferent, Stuck::Yes,
     "Stuck: no screen copy", "the screen copy failed"},
    {Hitch::BoardChanged, "Board changed", StatusWrite::IfDifferent, Stuck::No, "",
     "the game changed before the click"},
    {Hitch::CtrlHeld, "", StatusWrite::Never, Stuck::No, "", "Ctrl is held"},
    {Hitch::NoAnswer, "Game does not answer", StatusWrite::IfDifferent, Stuck::Yes,
     "Game does not answer", "the game does not answer"},
    {Hitch::RunTimeFailure, "", StatusWrite::Never, Stuck::Yes, "Stuck: play fails",
     "run-time failure"},
}};
static_assert(RowsFollowEnum(kHitches, &HitchEntry::hitch, kHitchCount),
              "the rows of kHitches follow Hitch");

constexpr const HitchEntry& HitchOf(Hitch h) {
  return kHitches[static_cast<int>(h)];
}

// Ticks in a row that could not go on with the game for a reason that does not pass by itself
// (the game covered, copies or clicks failing, a browser that cannot be sized, run-time failures).
// From kStuckTicks on the status line names the cause until play moves on.
inline constexpr int kStuckTicks = 20;
struct StuckWatch {
  int inARow = 0;
  std::array<int, kHitchCount> counts{};  // of each cause during this run of ticks
  bool Named() const { return inARow >= kStuckTicks; }
};

// What the record last said about the game and the tick's end, so that it tells of changes
// rather than of every tick.
struct RecordState {
  bool anyLocate = false;
  std::optional<Hitch> located;  // empty: the game was found
  Point origin;                  // where it was found
  std::optional<double> scale;   // the scale it was drawn at there
  std::optional<Hitch> ended;    // how the last tick ended, when not with the game found
};

// The cells of a path as the record shows them: "12,7,3".
std::string CellsText(const CellPath& path);

// The picture of a look that recognised nothing, beside the program, and its two predecessors.
inline constexpr std::array<std::string_view, 3> kUnseenPictureNames{
    "Zindle.unseen.bmp", "Zindle.unseen.1.bmp", "Zindle.unseen.2.bmp"};

// What play did since the program started, for the summary written at each pause and at exit.
struct SessionTally {
  int wordsEntered = 0;
  std::int64_t lettersEntered = 0;
  int taken = 0;
  int refused = 0;
  int unanswered = 0;
  int roundEnded = 0;  // answers cut short by the round's end
  int poppedUp = 0;    // answers cut short by a pop-up
  int buzzWords = 0;
  int screensAnswered = 0;
  int rests = 0;
  // Time of ticks that ended held up, by hitch; and of looks that recognised nothing after that
  // was told.
  std::array<std::int64_t, kHitchCount> heldMs{};
  std::int64_t notRecognisedMs = 0;
};

class Reporter : public Report {
 public:
  Reporter(MainView& view, EventLog& log, System& system)
      : view_(view), log_(log), system_(system) {}

  // Report.
  void Tell(const Told& told) override;

  // A rest's tick: "Snoozy" and a black window as it begins, its countdown, and the light blue
  // window when it is over.
  void ShowRest(const RestTick& rest);
  // After a tick's locate: what the locator found (`hitch` empty: the game, at `game`).
  void Located(const std::optional<Hitch>& hitch, const GameWindow& game);
  // How a tick ended (`hitch` empty: it went on with the game, or rested), for the record and
  // the stuck watch.
  // `now` is the tick count at its end: the time since the tick before is counted to its hitch.
  void TickEnded(const std::optional<Hitch>& hitch, std::int32_t now);
  // Names on the status line what holds Zindle.log up, when that changed since it was last named:
  // an old log that cannot be replaced, and the log full for it.
  void ShowLogHold();
  // Start: play is not stuck on anything yet.
  void ResetStuck() { stuck_ = StuckWatch{}; }
  const StuckWatch& Stuck() const { return stuck_; }
  // Where pictures of looks that recognised nothing are saved (the program's folder, ending in a
  // separator).
  void SetFolder(std::string folder) { folder_ = std::move(folder); }

  // The session's summary. Play starts or stops: the time until the next tick's end is not
  // counted as held up. The summary with the time played (the run clock's seconds).
  void PlayBegins();
  void PlayEnds();
  // `awaiting`: a word entered whose answer is still awaited.
  std::string SessionSummary(std::int32_t playedSeconds, bool awaiting = false) const;
  const SessionTally& Tally() const { return tally_; }

 private:
  // A hitch's status, told as HitchShown (and the stuck text at a tick's end): its status text as
  // its entry says; while play is stuck, a hitch that counts towards it shows the stuck text
  // instead, so that the cause stays in view.
  void ShowHitch(Hitch h);
  MainView& view_;
  EventLog& log_;
  System& system_;
  const CodePageConverter codePage_ = [this](unsigned char code) {
    return system_.CodePageChar(code);
  };
  void NotRecognised(const told::NotRecognised& t);
  void TellRefusedFile(const told::RefusedFileRead& t);

  StuckWatch stuck_;
  RecordState record_;
  std::string folder_;
  // The status told with the last looks that recognised nothing, kept while they go on; whether
  // this tick's look was one of them.
  std::string notRecognisedStatus_;
  bool tickNotRecognised_ = false;
  SessionTally tally_;
  std::optional<std::int32_t> lastTickEnd_;
  LogHold shownLogHold_ = LogHold::None;
};

}  // namespace zindle
