// The Report seam: what play tells as it goes, as values. Play, the desktop and the rests never
// write the status line or the record themselves; the main window turns each of these into its
// status text and record line, in one place.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/frame.h"
#include "host/hitch.h"
#include "settings/options.h"

namespace zindle {

// A path of cells on the board: entry 0 the number of cells, entries 1 to 10 the cells.
using CellPath = std::array<std::int16_t, 11>;

namespace told {

// A hitch's status, now (the tick goes on, or waits, before it ends).
struct HitchShown {
  Hitch hitch;
};

// Screens and pop-ups: the one recognised (its index in the screen table) is answered.
struct ScreenAnswering {
  int check;
};
struct ScreenAnswered {
  int check;
};

// The board: no honeycomb shows, or too few of its cells were read.
struct NoHoneycomb {};
struct TooFewLetters {};

// Looks in a row for a while that recognised neither a screen, a pop-up nor a readable board.
// What came closest: a probe's point (an offset from the game's origin), the colour seen there
// (kClrInvalid: not seen), the colours wanted and how near they must be.
struct ProbeReading {
  Point offset;
  Colour seen;
  std::array<Colour, 2> wanted;
  int wantedCount;
  int tolerance;
  bool matches;
};
// A cell the board read did not read: the letter it came nearest to ("" when its area could not
// be seen, "*" for the star tile) and how many of the 360 points it fell short of being read.
struct CellReading {
  int cell;
  std::string nearest;
  int pointsShort;
};
// What the picture suggests: nothing, the game drawn at another scale (its percentage), or the
// game drawn away from its place (where its top-left corner shows, from where it belongs).
enum class LikelyCause { None, Zoomed, Scrolled };
struct NotRecognised {
  bool boardShows;  // the honeycomb shows, but fewer than two of its cells are read
  std::int32_t forMs;
  const Frame* picture;  // the game's drawing area, when a picture is due; else nullptr
  // No board: the screen check that came closest (-1: the board itself) and its probes.
  int closestCheck;
  std::vector<ProbeReading> probes;
  // A board: the cells not read, and how many were.
  int cellsRead;
  std::vector<CellReading> cells;
  LikelyCause cause;
  int zoomPercent;         // Zoomed: the scale the game is drawn at, that does not play
  int advisedZoomPercent;  // Zoomed: the browser zoom that plays it on this display
  Point offset;
};
// Looks that still recognise nothing after that was told: the status it was told with stays.
struct StillNotRecognised {};
// The scale finder saw the game drawn at `scale` (on a display of `dpi`, the page at
// `zoomPercent`), which plays: play goes on at it.
struct ScaleSeen {
  double scale;
  int dpi;
  int zoomPercent;
};
// The scale finder saw the game drawn at a scale that does not play (too small or too large, or
// letters too small to read with their margin) on a display of `dpi`; this zoom would play it.
struct ScaleDoesNotPlay {
  enum class Why { TooSmall, TooLarge, Unreadable };
  Why why;
  double scale;
  int dpi;
  int advisedZoomPercent;
};

// Thinking: the best word so far ("" while none) and the thinking time left; the target word found.
struct Thinking {
  std::string bestWord;
  std::int32_t msLeft;
};
struct TargetFound {};

// An entry: a word of the library, or the target word (`target`) on star tiles.
struct EntryBegins {
  std::string word;
};
struct EntryCell {  // the i-th cell is clicked next
  bool target;
  std::string word;
  int i;
};
struct EntryCellsDone {
  bool target;
  std::string word;
  int buzzWords;
  bool wanted;  // a word of the length wanted: shown bold
};
struct EntryBold {
  bool on;
};
struct WordEntered {
  std::string word;
  CellPath cells;
  std::int32_t thoughtMs;
};
struct BuzzEntered {
  CellPath cells;
};
// An entry stopped after `clicks` clicks; `why` empty: a pause.
struct EntryStopped {
  bool target;
  std::string word;
  CellPath cells;
  int clicks;
  bool paused;
  Hitch why;
};
struct BoardChanged {
  std::string word;
  CellPath cells;
};

// The game's answers.
// TakenLate: a word taken as refused whose tiles changed after all; RoundEnded and PopUp: the
// watch of its answer was cut short by the round's end or by a pop-up.
enum class Answer { Taken, Refused, NoAnswer, TakenLate, RoundEnded, PopUp };
struct AnswerSeen {
  Answer answer;
  std::string word;
  CellPath cells;
  std::int32_t afterMs = 0;  // since its final click, for TakenLate
};
// Whether the game is now taken to draw the tiles a word selects.
struct SelectionDrawing {
  bool drawn;
};
enum class LessonKind { LeftOutForTheRound, Counted, NotCounted, Learned };
struct Lesson {
  LessonKind kind;
  std::string word;
  int boards;
  std::string why;
  std::size_t wordsKept;  // refused for good, after it
  bool saved;             // the last of them reached the file
};

// A selection that a stopped entry left in the game.
struct SelectionLetGo {
  std::string letters;
  CellPath cells;
};
struct SelectionFinished {
  std::string letters;
  CellPath cells;
};
struct SelectionAnswer {
  Answer answer;
  std::string letters;
  CellPath cells;
};
struct SelectionWentWithRound {};

// The GameSetup: begun at a library percentage, a section of the word list opened (1 to 26: the
// letters; 27 and on: none), done with the number of words loaded.
struct SetupBegins {
  int percent;
};
struct SetupSection {
  int section;
};
struct SetupDone {
  int percent;
  std::int32_t words;
};

// The program's own steps, told by the main window.
struct ProgramStarted {
  std::string folder;
};
// What Zindle.refused.txt held: the lines that are not words shown in the record (each kept as
// it is), how many such lines there are in all, and how many refused words it holds.
struct RefusedFileRead {
  std::vector<std::string> shown;
  std::size_t unusableLines;
  std::size_t words;
};
struct ReadyToStart {};    // idle, before the first Start
struct FolderReadOnly {};  // the program's folder takes no new files
struct PlayStarted {};
// Play paused (`why` empty: by the user's Start/Pause command), with the session's summary.
struct PlayPaused {
  std::string why;
  std::int32_t playedSeconds;
  bool awaiting;  // a word entered whose answer is still awaited
};
struct PointerPut {
  Point at;
};
enum class Ending { Quit, WindowClosed };
struct ProgramEnds {
  Ending how;
  std::int32_t playedSeconds;
  bool awaiting;
};
// The option editor: the slider's value of the option edited, and the value saved (or not).
struct OptionValue {
  Option option;
  int value;
};
struct OptionSaved {
  Option option;
  int value;
  std::string savedText;  // its own text after saving; empty: the value text and " saved"
  bool written;           // the options file took it
};
struct PictureSaved {
  std::string path;
  bool written;
};

}  // namespace told

using Told =
    std::variant<told::HitchShown, told::ScreenAnswering, told::ScreenAnswered, told::NoHoneycomb,
                 told::TooFewLetters, told::Thinking, told::TargetFound, told::EntryBegins,
                 told::EntryCell, told::EntryCellsDone, told::EntryBold, told::WordEntered,
                 told::BuzzEntered, told::EntryStopped, told::BoardChanged, told::AnswerSeen,
                 told::Lesson, told::SelectionDrawing, told::SelectionLetGo,
                 told::SelectionFinished, told::SelectionAnswer, told::SelectionWentWithRound,
                 told::SetupBegins, told::SetupSection, told::SetupDone, told::NotRecognised,
                 told::StillNotRecognised, told::ScaleSeen, told::ScaleDoesNotPlay,
                 told::ProgramStarted, told::RefusedFileRead, told::ReadyToStart,
                 told::FolderReadOnly, told::PlayStarted, told::PlayPaused, told::PointerPut,
                 told::ProgramEnds, told::OptionValue, told::OptionSaved, told::PictureSaved>;

class Report {
 public:
  virtual ~Report() = default;
  virtual void Tell(const Told& told) = 0;
};

}  // namespace zindle
