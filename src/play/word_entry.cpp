#include "play/word_entry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/numeric.h"
#include "common/tick_failure.h"
#include "desktop/click_wait.h"
#include "desktop/hitch.h"

namespace zindle {
namespace {

constexpr ClickRect kFinishWord{477, 492, 75, 16};
constexpr ClickRect kFinishTargetWord{316, 336, 62, 15};
// A cell is clicked in its letter area; for the target word in an 18 x 18 area shifted 5 left, 1
// up.
constexpr ClickRect kWordCell{0, 0, kLetterAreaWidth, kLetterAreaHeight};
constexpr ClickRect kTargetCell{-5, -1, 18, 18};

Point CellCorner(const BoardTables& board, Point gameOrigin, const Thinking& thinking, int i) {
  const Point centre = At(board.centres, At(thinking.bestPath, i));
  return {CheckedAdd(gameOrigin.x, centre.x), CheckedAdd(gameOrigin.y, centre.y)};
}

// The word in lower case except its i-th character (from 1), taken as it stands.
std::string Highlight(std::string_view word, int i) {
  std::string text(word);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (k + 1 != static_cast<std::size_t>(i) && c >= 'A' && c <= 'Z')
      text[k] = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string BuzzWordsText(const Thinking& thinking) {
  return "Buzz words: " + std::to_string(thinking.buzzWordCount);
}

// What a word entry is, for the record: "WORD (cells 1,2,3)".
std::string EntryText(std::string_view word, const Thinking& thinking) {
  return std::string(word) + " (cells " + CellsText(thinking.bestPath) + ")";
}

// Records how an entry under way ended early, then lets its ending go on.
// A stop after some cells leaves those tiles selected in the game (thinking.selectionsLeftIn).
class EntryRecord {
 public:
  EntryRecord(Host& host, std::string what, Thinking& thinking)
      : host_(host), what_(std::move(what)), thinking_(thinking) {}
  void Clicked() { ++cells_; }
  // A pause stopped the entry.
  void Paused() { Stopped("paused"); }
  // Runs `clicks`. A click that could not be made safely ends the tick; before it does, the
  // label's bold goes off, `undo` takes back what counted the entry, and the record tells why.
  template <typename Clicks, typename Undo>
  void Guard(Clicks&& clicks, Undo&& undo) {
    try {
      clicks();
    } catch (const PlayBlocked& blocked) {
      host_.view.SetBold(Label::Info, false);
      undo();
      Stopped(HitchOf(blocked.hitch).record);
      throw;
    }
  }

 private:
  void Stopped(std::string_view why) {
    host_.log.Write("Entry stopped after " + std::to_string(cells_) +
                    (cells_ == 1 ? " click: " : " clicks: ") + what_ + ": " + std::string(why));
    auto& left = thinking_.selectionsLeftIn;
    if (cells_ == 0 || thinking_.SelectionLeftIn(host_.game.child)) return;
    left.push_back(host_.game.child);
    if (left.size() > 8) left.erase(left.begin());
  }
  Host& host_;
  std::string what_;
  Thinking& thinking_;
  int cells_ = 0;
};

// Before the first click: the board read in this tick must still spell the word along its path.
// Otherwise thinking starts afresh and nothing is clicked.
bool StillOnBoard(Host& host, const BoardLetters& letters, std::string_view word,
                  Thinking& thinking, StarCells stars) {
  if (BoardSpells(letters, word, thinking.bestPath, stars)) return true;
  host.log.Write("Board changed: " + EntryText(word, thinking) + " is no longer spelled");
  thinking.thinkDeadline = -1;
  thinking.bestWord.clear();
  return false;
}

// The end of both entries: the last letter's delay once more, then the final click in `finish`;
// thinking starts afresh afterwards. A pause during the wait leaves out the final click.
// `entered` is what the record says once the final click is made.
FinalClick Finish(Host& host, const TickOptions& tick, const ClickRect& finish,
                  std::int32_t letterDelay, Thinking& thinking, EntryRecord& record,
                  const std::string& entered) {
  PlayWait(host, letterDelay);
  if (host.Paused()) {
    host.view.SetBold(Label::Info, false);
    record.Paused();
    return std::nullopt;
  }
  const std::int32_t clickedAt = host.Now();
  ClickIn(host, host.game.Origin(), finish, CheckedAdd(StepDelay(host.random, tick), 1000),
          [&] { host.log.Write(entered); });
  host.view.SetBold(Label::Info, false);
  thinking.thinkDeadline = -1;
  return clickedAt;
}

// Clicks the cells of BestPath, each at a random point of `cell` after the status shows
// `shown(i)`, holding a letter's delay after each. The last delay; nothing when a pause stopped
// the entry.
template <typename Shown>
std::optional<std::int32_t> ClickCells(Host& host, const TickOptions& tick,
                                       const BoardTables& board, const Thinking& thinking,
                                       const ClickRect& cell, EntryRecord& record, Shown&& shown) {
  const Point origin = host.game.Origin();
  std::int32_t letterDelay = 0;
  for (int i = 1; i <= thinking.bestPath[0]; ++i) {
    host.view.SetText(Label::Info, shown(i));
    letterDelay = LetterDelay(host.random, tick);
    ClickIn(host, CellCorner(board, origin, thinking, i), cell, letterDelay);
    record.Clicked();
    if (host.Paused()) {
      record.Paused();
      return std::nullopt;
    }
  }
  return letterDelay;
}

}  // namespace

bool FinishLeftSelection(Host& host, const TickOptions& tick, Thinking& thinking) {
  // Only in a game where one was left: another game window has no selection of Zindle's.
  if (!thinking.SelectionLeftIn(host.game.child)) return false;
  bool clicked = false;
  ClickIn(host, host.game.Origin(), kFinishWord, CheckedAdd(StepDelay(host.random, tick), 1000),
          [&] {
            clicked = true;
            host.log.Write("Finished the selection a stopped entry left");
          });
  if (clicked) std::erase(thinking.selectionsLeftIn, host.game.child);
  return true;
}

std::string CellsText(const std::array<std::int16_t, 11>& path) {
  std::string text;
  for (int i = 1; i <= std::clamp<int>(path[0], 0, 10); ++i)
    text += (i > 1 ? "," : "") + std::to_string(path[static_cast<std::size_t>(i)]);
  return text;
}

bool BoardSpells(const BoardLetters& letters, std::string_view word,
                 const std::array<std::int16_t, 11>& path, StarCells stars) {
  const int n = path[0];
  if (n < 1 || n > 10) return false;
  std::size_t at = 0;
  for (int i = 1; i <= n; ++i) {
    const int cell = path[static_cast<std::size_t>(i)];
    if (cell < 1 || cell > kCellCount) return false;
    const std::string& l = letters[static_cast<std::size_t>(cell)];
    if (l.empty()) return false;
    if (l == "*") {
      if (stars == StarCells::NotLetters || at >= word.size()) return false;
      ++at;
      continue;
    }
    if (word.substr(at, l.size()) != l) return false;
    at += l.size();
  }
  return at == word.size();
}

bool ShouldEnterWord(Host& host, const TickOptions& tick, const Thinking& thinking) {
  const std::size_t length = thinking.bestWord.size();
  if (length < 2) return false;
  // A wrapping difference: a deadline set just before the tick count crosses 2^31 still passes,
  // and so does one that a jump of the tick count left far behind.
  const bool beforeDeadline = ThinkTimeLeft(thinking, host.Now(), tick.thinkTimeMs) > 0;
  if (length < static_cast<std::size_t>(std::max<int>(tick.minWordLength, 0)) && beforeDeadline)
    return false;
  if (tick.fiveLetterMode && length < 5) return false;
  return true;
}

FinalClick EnterWord(Host& host, const TickOptions& tick, const BoardTables& board,
                     const BoardLetters& letters, Thinking& thinking) {
  const StarCells stars = tick.fiveLetterMode ? StarCells::AnyLetter : StarCells::NotLetters;
  if (!StillOnBoard(host, letters, thinking.bestWord, thinking, stars)) return std::nullopt;
  const std::string word = thinking.bestWord;
  // How long the thinking took, up to the decision to enter (0 when the tick count jumped).
  const std::int32_t thoughtMs = std::max(TickDiff(host.Now(), thinking.thinkStart), 0);
  EntryRecord record(host, EntryText(word, thinking), thinking);
  FinalClick entered;
  record.Guard(
      [&] {
        host.view.ShowIfDifferent(Label::Info, word);
        const auto letterDelay = ClickCells(host, tick, board, thinking, kWordCell, record,
                                            [&](int i) { return Highlight(word, i); });
        if (!letterDelay) return;
        host.view.SetText(Label::Info,
                          thinking.buzzWordCount == 0 ? word : BuzzWordsText(thinking));
        if (word.size() >= static_cast<std::size_t>(std::max<int>(tick.minWordLength, 0)))
          host.view.SetBold(Label::Info, true);
        entered = Finish(host, tick, kFinishWord, *letterDelay, thinking, record,
                         "Word entered: " + EntryText(word, thinking) + " after " +
                             std::to_string(thoughtMs) + " ms of thinking");
      },
      [] {});
  return entered;
}

FinalClick EnterTargetWord(Host& host, const TickOptions& tick, const BoardTables& board,
                           const BoardLetters& letters, Thinking& thinking) {
  // However the entry ends, the next tick looks for words afresh: left as it is, BestWord would
  // send every later tick back here along the same cells.
  struct ForgetTarget {
    Thinking& thinking;
    ~ForgetTarget() { thinking.bestWord.clear(); }
  } forget{thinking};

  if (!StillOnBoard(host, letters, kTargetWord, thinking, StarCells::AnyLetter))
    return std::nullopt;
  if (thinking.buzzWordCount == INT16_MAX) throw TickFailure{};
  EntryRecord record(host, "buzz word " + EntryText(kTargetWord, thinking), thinking);
  FinalClick entered;
  record.Guard(
      [&] {
        ++thinking.buzzWordCount;
        host.view.SetBold(Label::Info, true);
        const auto letterDelay =
            ClickCells(host, tick, board, thinking, kTargetCell, record,
                       [](int i) { return "~ " + Highlight(kTargetWord, i) + " ~"; });
        if (!letterDelay) {
          host.view.SetBold(Label::Info, false);
          return;
        }
        host.view.SetText(Label::Info, BuzzWordsText(thinking));
        entered = Finish(host, tick, kFinishTargetWord, *letterDelay, thinking, record,
                         "Buzz word entered (cells " + CellsText(thinking.bestPath) + ")");
      },
      [&] { --thinking.buzzWordCount; });
  return entered;
}

}  // namespace zindle
