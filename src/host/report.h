// The Report seam: what play tells as it goes, as values. Play, the desktop and the rests never
// write the status line or the record themselves; the main window turns each of these into its
// status text and record line, in one place.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

#include "host/hitch.h"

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
enum class Answer { Taken, Refused, NoAnswer };
struct AnswerSeen {
  Answer answer;
  std::string word;
  CellPath cells;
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

}  // namespace told

using Told =
    std::variant<told::HitchShown, told::ScreenAnswering, told::ScreenAnswered, told::NoHoneycomb,
                 told::TooFewLetters, told::Thinking, told::TargetFound, told::EntryBegins,
                 told::EntryCell, told::EntryCellsDone, told::EntryBold, told::WordEntered,
                 told::BuzzEntered, told::EntryStopped, told::BoardChanged, told::AnswerSeen,
                 told::Lesson, told::SelectionLetGo, told::SelectionFinished, told::SelectionAnswer,
                 told::SelectionWentWithRound, told::SetupBegins, told::SetupSection,
                 told::SetupDone>;

class Report {
 public:
  virtual ~Report() = default;
  virtual void Tell(const Told& told) = 0;
};

}  // namespace zindle
