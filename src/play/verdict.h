// Seeing the game's answer to a word: after a word's final click, the boards read in later ticks
// decide. When a cell of the word's path shows another letter (or star) than when the word was
// entered, the game took the word. When every cell still shows its letter on boards read for long
// enough after the final click (longer for a game seen to be slow), the game refused it; a game
// that draws the tiles a word selects must also have shown this word's tiles selected, and then
// cleared again. A screen or pop-up in between, or kVerdictLimitMs without a decision, decide
// nothing; boards unreadable on those cells are passed over. A word taken as refused is watched a
// while longer: should its tiles change after all, the game took it late.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "play/letters.h"

namespace zindle {

inline constexpr std::int32_t kRefusalMs = 2000;
inline constexpr std::int32_t kVerdictLimitMs = 10000;
// A game that has shown itself slow to clear a word's tiles gets twice its slowest time, up to
// this, before a word is taken as refused.
inline constexpr std::int32_t kLongestRefusalMs = 8000;
// The slowest take is that of the last few words taken, so that a game that became quick again
// gets its short wait back.
inline constexpr std::size_t kTakesRemembered = 8;
// How long after its final click a word taken as refused is still watched for its tiles to change.
inline constexpr std::int32_t kLateTakeMs = 20000;

// What a board tells of the awaited answer: nothing (none awaited, or not decided yet), the word
// taken, the word refused, or the watch ended without a decision.
enum class Verdict { None, Taken, Refused, NoDecision };

// How each cell's letter area looked (CellLook), index 1 to 56; nothing where it was not seen.
using CellLooks = std::array<std::optional<std::uint64_t>, kCellCount + 1>;
CellLooks ReadLooks(const Frame& picBack, const GameView& game, const BoardTables& board);

// Whether the game showed an entry's clicks: Yes, every tile of the path (two or more) drawn
// otherwise than before once all were clicked; No, not all of them, in a game believed to draw
// selected tiles; GameShowsNone, not all of them, in a game not (yet) believed to.
enum class ClicksShown { Yes, No, GameShowsNone };

// What a watch waits for the answer to: a word Zindle entered, or a selection that a stopped entry
// left and Zindle finished (no word of Zindle's: nothing is learned from it, but its answer is
// awaited all the same, since the game may change the board for it).
enum class Watched { Word, LeftSelection };

// A word's path: entry 0 the number of cells, entries 1 to 10 the cells.
using WordPath = std::array<std::int16_t, 11>;

class VerdictWatch {
 public:
  // A word's final click was made at `clickedAt` along `path` on a board that showed `letters`,
  // its cells looking as `before` showed them ahead of the entry's first click. `board` names the
  // board it was entered on.
  void Begin(const std::string& word, const WordPath& path, const BoardLetters& letters,
             const CellLooks& before, ClicksShown shown, std::uint64_t board,
             std::int32_t clickedAt, Watched what = Watched::Word);
  // The board showed unchanged from the entry's first look to its final click: words refused on it
  // still showed then, and tiles of theirs that change with this word's take went with it.
  void SetBoardHeld(bool held) { boardHeld_ = held; }
  bool BoardHeld() const { return boardHeld_; }
  bool Pending() const { return pending_; }
  Watched What() const { return what_; }
  const std::string& Word() const { return word_; }
  const WordPath& Path() const { return path_; }
  std::uint64_t Board() const { return board_; }
  // Each path cell's text at entry and its look before the entry (entry i for cell i).
  const std::array<std::string, 11>& Letters() const { return letters_; }
  const std::array<std::optional<std::uint64_t>, 11>& Looks() const { return looks_; }
  ClicksShown Shown() const { return shown_; }
  // How long after the final click the last verdict came.
  std::int32_t DecidedAfterMs() const { return decidedAfterMs_; }

  // A board read at `now`, its cells looking as `looks` shows: the verdict, if this board decides
  // it. A decision ends the watch.
  Verdict Judge(const BoardLetters& letters, const CellLooks& looks, std::int32_t now);
  // No board at `now`: only the time limit can end the watch.
  Verdict Elapse(std::int32_t now);
  // A screen or pop-up showed: nothing is decided.
  void Abandon() { pending_ = false; }
  // How long unchanged boards must show a word before it counts as refused.
  std::int32_t RefusalMs() const;
  // The longest the last kTakesRemembered taken words' tiles took to change (late takes among
  // them).
  std::int32_t SlowestTakenMs() const;
  // A board since Begin, and since this was last asked, showed every tile of the word (two or
  // more) drawn otherwise than before, their letters unchanged: the game draws the tiles a word
  // selects. Asked once a tick: what one watch saw is evidence once, not on every tick after it
  // (a game that stopped drawing would then never be doubted).
  bool TakeSawSelected() { return std::exchange(sawSelected_, false); }

  // A word taken as refused within kLateTakeMs whose tiles show other letters on the board
  // `letters` read at `now`; it is watched no more. Words watched longer are let go. The tiles of
  // what else the game refused (a selection finished, a word it did not get as entered) are
  // watched as well, for the next entry, but a change of them is not told.
  struct Changed {
    std::string word;
    WordPath path;
    std::int32_t afterMs;  // since its final click
  };
  std::vector<Changed> RefusedButChanged(const BoardLetters& letters, std::int32_t now);
  // Such a word's tiles changed on a board that took no other word: the game took it late, and
  // is as slow as that.
  void TakenLate(const Changed& changed) { NoteTake(changed.afterMs); }
  // The refused words are watched no more (a word taken since, or a new round).
  void ForgetRefusals() { refused_.clear(); }
  // Something taken as refused is still watched at `now`: its tiles may yet fall, and may do so
  // under the clicks of the next word.
  bool WatchingRefusals(std::int32_t now) const;

 private:
  bool pending_ = false;
  std::string word_;
  WordPath path_{};
  std::array<std::string, 11> letters_;                 // each path cell's text at entry
  std::array<std::optional<std::uint64_t>, 11> looks_;  // each path cell's look before the entry
  ClicksShown shown_ = ClicksShown::GameShowsNone;
  std::uint64_t board_ = 0;
  std::int32_t clickedAt_ = 0;
  std::int32_t decidedAfterMs_ = 0;
  bool sawSelected_ = false;
  bool boardHeld_ = false;
  std::array<std::int32_t, kTakesRemembered> takes_{};  // the latest takes' times, in a ring
  std::size_t takesNoted_ = 0;
  void NoteTake(std::int32_t ms);
  struct Refused {
    std::string word;
    WordPath path;
    std::array<std::string, 11> letters;
    std::int32_t clickedAt;
    // The game got this word (a selection finished, or a word whose tiles a game that draws them
    // did not all draw, is not): a late take of it is told and teaches.
    bool ownWord;
  };
  std::vector<Refused> refused_;
  Watched what_ = Watched::Word;
};

}  // namespace zindle
