#include "play/word_entry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/numeric.h"
#include "common/tick_failure.h"
#include "desktop/sight.h"
#include "play/decide.h"

namespace zindle {
namespace {

std::size_t CellAt(const std::array<std::int16_t, 11>& path, int i) {
  return static_cast<std::size_t>(At(path, i));
}

// The top-left corner of the letter area of the path's i-th cell, in the game's design.
Point CellCorner(const BoardTables& board, const Thinking& thinking, int i) {
  return At(board.centres, At(thinking.bestPath, i));
}

// The entry's kind: a word of the library, or the target word on star tiles.
struct EntryKind {
  bool target;
  const ClickRect& cell;
  const ClickRect& finish;
};
constexpr EntryKind kWordEntry{false, kWordCell, kFinishWord};
constexpr EntryKind kTargetEntry{true, kTargetCell, kFinishTargetWord};

// Tells how an entry under way ended early. A stop after some cells leaves those tiles selected in
// the game (thinking.selectionsLeft).
class EntryRecord {
 public:
  EntryRecord(Host& host, bool target, Thinking& thinking, const Sight& first)
      : host_(host), target_(target), thinking_(thinking), first_(first) {}
  void Clicked() { ++cells_; }
  // The look before a click showed the tiles clicked before drawn selected, or did not.
  void ShownSelected(bool shown) { shownSelected_ = shown; }
  // A pause stopped the entry.
  PausedMark Paused() {
    Stopped(true, Hitch::RunTimeFailure);
    return kPaused;
  }
  // A click that could not be made safely ends the tick: the label's bold goes off and the
  // record tells why.
  Hitch Blocked(Hitch hitch) {
    host_.Tell(told::EntryBold{false});
    Stopped(false, hitch);
    return hitch;
  }

 private:
  void Stopped(bool paused, Hitch why) {
    host_.Tell(
        told::EntryStopped{target_, thinking_.bestWord, thinking_.bestPath, cells_, paused, why});
    const auto& path = thinking_.bestPath;
    thinking_.LeaveSelection(
        host_.game.child, path, cells_,
        [&](int i) -> const std::string& { return first_.letters[CellAt(path, i)]; },
        [&](int i) { return first_.looks[CellAt(path, i)]; }, false, shownSelected_);
  }
  Host& host_;
  bool target_;
  Thinking& thinking_;
  const Sight& first_;
  int cells_ = 0;
  bool shownSelected_ = false;
};

// The cells of the path from the i-th on still show the letters they showed before the first
// click; a cell that cannot be seen names why.
std::optional<Hitch> StillToClick(Host& host, const PlayState& play, const Sight& look,
                                  const BoardLetters& entered, int from) {
  const auto& path = play.thinking.bestPath;
  for (int i = from; i <= path[0]; ++i) {
    const std::size_t cell = CellAt(path, i);
    if (look.letters[cell] == entered[cell]) continue;
    if (!look.looks[cell])
      return WhyUnknown(host.desktop,
                        host.game.View().At(CellCorner(play.board, play.thinking, i)));
    return Hitch::BoardChanged;
  }
  return std::nullopt;
}

// Every clicked tile of the path, the first to the i-th, looks otherwise than before the entry.
bool DrawnSelected(const PlayState& play, const CellLooks& before, const Sight& look, int upTo) {
  const auto& path = play.thinking.bestPath;
  for (int i = 1; i <= upTo; ++i) {
    const std::size_t cell = CellAt(path, i);
    if (!before[cell] || !look.looks[cell] || *before[cell] == *look.looks[cell]) return false;
  }
  return true;
}

// Every clicked tile of the path, the first to the i-th, shows the letter it showed before the
// entry.
bool SameLetters(const PlayState& play, const BoardLetters& entered, const Sight& look, int upTo) {
  const auto& path = play.thinking.bestPath;
  for (int i = 1; i <= upTo; ++i) {
    const std::size_t cell = CellAt(path, i);
    if (look.letters[cell] != entered[cell]) return false;
  }
  return true;
}

// No clicked tile of the path, the first to the i-th, reads another letter than before the entry.
// One that does was dealt anew under the word (an earlier word's tiles fell, taken late): the
// selection no longer spells it. A tile that reads no letter passes, since a game may draw a
// selected tile's letter otherwise.
bool ClickedKeepTheirLetters(const PlayState& play, const BoardLetters& entered, const Sight& look,
                             int upTo) {
  const auto& path = play.thinking.bestPath;
  for (int i = 1; i <= upTo; ++i) {
    const std::size_t cell = CellAt(path, i);
    if (!look.letters[cell].empty() && look.letters[cell] != entered[cell]) return false;
  }
  return true;
}

// No tile of the path looks otherwise than before the entry (tiles not seen count as not drawn).
bool NoneDrawnSelected(const PlayState& play, const CellLooks& before, const Sight& look,
                       int upTo) {
  const auto& path = play.thinking.bestPath;
  for (int i = 1; i <= upTo; ++i) {
    const std::size_t cell = CellAt(path, i);
    if (before[cell] && look.looks[cell] && *before[cell] != *look.looks[cell]) return false;
  }
  return true;
}

// The first look of an entry: nothing is clicked yet. When the board no longer spells the word,
// thinking starts afresh; a look that cannot be made or read ends the tick.
std::optional<Result<Entry>> FirstLook(Host& host, const TickOptions& tick, PlayState& play,
                                       std::string_view word, StarCells stars, Sight& look) {
  Thinking& thinking = play.thinking;
  const std::optional<Hitch> hitch = LookAtBoard(host, tick, play, look);
  if (hitch && *hitch != Hitch::BoardChanged) return Result<Entry>(*hitch);
  if (!hitch && BoardSpells(look.letters, word, thinking.bestPath, stars)) return std::nullopt;
  host.Tell(told::BoardChanged{std::string(word), thinking.bestPath});
  thinking.Forget();
  return Result<Entry>(Entry{});
}

// Clicks the cells of BestPath, each at a random point of `kind.cell` after a fresh look still
// shows the cells to click and the status shows the cell, holding a letter's delay after each;
// then `cellsDone()`, and after the last letter's delay once more and a last look, the final click
// in `kind.finish`, told by `entered`, after which thinking starts afresh.
template <typename CellsDone, typename TellEntered>
Task<Result<Entry>> ClickPath(Host& host, const TickOptions& tick, PlayState& play,
                              const EntryKind& kind, const Sight& first, EntryRecord& record,
                              CellsDone&& cellsDone, TellEntered&& entered) {
  Thinking& thinking = play.thinking;
  const int n = thinking.bestPath[0];
  const std::string word = thinking.bestWord;
  Sight look = first;
  const CellSet pathCells = PathCells(thinking.bestPath);
  std::int32_t letterDelay = 0;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) {
      // The checks below read the path's cells only: those still to click and those clicked.
      if (std::optional<Hitch> h = LookAtBoard(host, tick, play, look, pathCells))
        co_return record.Blocked(*h);
      if (std::optional<Hitch> h = StillToClick(host, play, look, first.letters, i))
        co_return record.Blocked(*h);
      if (!ClickedKeepTheirLetters(play, first.letters, look, i - 1))
        co_return record.Blocked(Hitch::BoardChanged);
      // Every tile clicked before looks otherwise now, its letter unchanged: evidence that this
      // game draws the tiles a word selects (a game slow to draw shows it only after a while).
      const bool shown = DrawnSelected(play, first.looks, look, i - 1) &&
                         SameLetters(play, first.letters, look, i - 1);
      record.ShownSelected(shown);
      if (i > 2 && shown) SawSelected(host, play, word);
    }
    host.Tell(told::EntryCell{kind.target, word, i});
    letterDelay = LetterDelay(host.random, tick);
    const Result<> click =
        co_await host.act.ClickIn(host.game, CellCorner(play.board, thinking, i), kind.cell,
                                  letterDelay, [&record] { record.Clicked(); });
    if (std::optional<Hitch> h = click.HitchOf()) co_return record.Blocked(*h);
    if (host.Paused()) co_return record.Paused();
  }
  cellsDone();
  const std::int32_t lastCellAt = host.Now();
  co_await host.act.PlayWait(letterDelay);
  // The last look: the board as before, and in a game that draws selected tiles, every tile of
  // the word drawn so (given a moment to draw the last). While the tiles of something the game
  // seemed to refuse may yet fall, they may have fallen under these clicks and dealt the clicked
  // tiles anew, and the picture shows that only a while later: unless it shows every tile of this
  // word drawn selected with its letter (a picture drawn after the game took the last click), the
  // last look waits for it.
  const bool mayFall = play.verdict.WatchingRefusals(host.Now());
  const std::int32_t settleEnd = WrapAdd(host.Now(), kSelectionSettleMs);
  const std::int32_t shownEnd = WrapAdd(lastCellAt, kPictureLagMs);
  for (;;) {
    if (host.Paused()) {
      host.Tell(told::EntryBold{false});
      co_return record.Paused();
    }
    if (std::optional<Hitch> h = LookAtBoard(host, tick, play, look)) co_return record.Blocked(*h);
    if (!ClickedKeepTheirLetters(play, first.letters, look, n))
      co_return record.Blocked(Hitch::BoardChanged);
    const bool drawn = DrawnSelected(play, first.looks, look, n);
    const bool settled = !play.answers.ShowsSelection() || drawn ||
                         TimeLeft(settleEnd, host.Now(), kSelectionSettleMs) <= 0;
    const bool current = !mayFall ||
                         (n >= 2 && drawn && SameLetters(play, first.letters, look, n)) ||
                         TimeLeft(shownEnd, host.Now(), kPictureLagMs) <= 0;
    if (settled && current) break;
    co_await host.act.PlayWait(kSelectionLookMs);
  }
  if (n >= 2 && DrawnSelected(play, first.looks, look, n) &&
      SameLetters(play, first.letters, look, n))
    SawSelected(host, play, word);
  // A game that draws the tiles a word selects drew none of these: it took none of the clicks
  // (it hangs, or ignores input). The final click would feed it no word; the entry stops as
  // one without an answer. Entries in a row like it put in doubt that the game draws them at
  // all: then the next word gets its final click, and its answer tells.
  if (play.answers.ShowsSelection() && NoneDrawnSelected(play, first.looks, look, n)) {
    if (play.answers.SawNoneSelected()) host.Tell(told::SelectionDrawing{false});
    for (const Lesson& lesson : play.answers.Note({word, Verdict::NoDecision}, 0, host.Now()))
      host.Tell(TellLesson(lesson, play.refused));
    co_return record.Blocked(Hitch::NoAnswer);
  }
  Entered done;
  done.letters = first.letters;
  done.before = first.looks;
  done.board = BoardKey(first.letters);
  done.boardHeld = BoardKey(look.letters) == done.board;
  // Every tile drawn selected is evidence of this word's own clicks, whatever is believed of the
  // game yet.
  done.shown = n >= 2 && DrawnSelected(play, first.looks, look, n) ? ClicksShown::Yes
               : play.answers.ShowsSelection()                     ? ClicksShown::No
                                                                   : ClicksShown::GameShowsNone;
  done.clickedAt = host.Now();
  const Result<> click = co_await host.act.ClickIn(
      host.game, {0, 0}, kind.finish, CheckedAdd(StepDelay(host.random, tick), 1000), entered);
  if (std::optional<Hitch> h = click.HitchOf()) co_return record.Blocked(*h);
  if (click.Paused()) co_return record.Paused();
  host.Tell(told::EntryBold{false});
  thinking.Restart();
  co_return Entry{done};
}

}  // namespace

std::optional<Hitch> LookAtBoard(Host& host, const TickOptions& tick, PlayState& play,
                                 Sight& look, const CellSet& cells) {
  look = See(host.desktop, host.game, play.freshLook, play.board, play.glyphs, tick.startWithCode,
             {cells, true});
  return HitchBeforeABoardClick(look);
}

Task<Result<Entry>> EnterWord(Host& host, const TickOptions& tick, PlayState& play) {
  Thinking& thinking = play.thinking;
  const StarCells stars = tick.fiveLetterMode ? StarCells::AnyLetter : StarCells::NotLetters;
  const std::string word = thinking.bestWord;
  Sight first;
  if (std::optional<Result<Entry>> end = FirstLook(host, tick, play, word, stars, first))
    co_return *end;
  // How long the thinking took, up to the decision to enter (0 when the tick count jumped).
  const std::int32_t thoughtMs = std::max(TickDiff(host.Now(), thinking.thinkStart), 0);
  EntryRecord record(host, false, thinking, first);
  host.Tell(told::EntryBegins{word});
  // Once the cells are clicked the status shows the word, bold for one of the length wanted.
  const auto cellsDone = [&] {
    host.Tell(told::EntryCellsDone{
        false, word, thinking.buzzWordCount,
        word.size() >= static_cast<std::size_t>(std::max<int>(tick.minWordLength, 0))});
  };
  const auto entered = [&] { host.Tell(told::WordEntered{word, thinking.bestPath, thoughtMs}); };
  co_return co_await ClickPath(host, tick, play, kWordEntry, first, record, cellsDone, entered);
}

Task<Result<Entry>> EnterTargetWord(Host& host, const TickOptions& tick, PlayState& play) {
  Thinking& thinking = play.thinking;
  // However the entry ends, the next tick looks for words afresh: left as it is, BestWord would
  // send every later tick back here along the same cells.
  struct ForgetTarget {
    Thinking& thinking;
    ~ForgetTarget() { thinking.DropBestWord(); }
  } forget{thinking};

  Sight first;
  if (std::optional<Result<Entry>> end =
          FirstLook(host, tick, play, kTargetWord, StarCells::AnyLetter, first))
    co_return *end;
  if (!thinking.CountBuzzWord()) throw TickFailure{};
  EntryRecord record(host, true, thinking, first);
  host.Tell(told::EntryBold{true});
  bool cellsDone = false;
  Result<Entry> end = co_await ClickPath(
      host, tick, play, kTargetEntry, first, record,
      [&] {
        cellsDone = true;
        host.Tell(
            told::EntryCellsDone{true, std::string(kTargetWord), thinking.buzzWordCount, true});
      },
      [&] { host.Tell(told::BuzzEntered{thinking.bestPath}); });
  // A stopped entry is not counted.
  if (end.HitchOf()) thinking.UncountBuzzWord();
  // A pause among the cells: the bold set for the entry goes (a later pause took it).
  if (end.Paused() && !cellsDone) host.Tell(told::EntryBold{false});
  co_return end;
}

Task<Result<Finish>> FinishLeftSelection(Host& host, const TickOptions& tick, PlayState& play) {
  Thinking& thinking = play.thinking;
  // Only in a game where one was left: another game window has no selection of Zindle's.
  const Thinking::LeftSelection* left = thinking.SelectionLeftIn(host.game.child);
  if (left == nullptr) co_return Finish::NoneLeft;
  Sight look;
  if (std::optional<Hitch> h = LookAtBoard(host, tick, play, look)) co_return *h;
  const auto forget = [&thinking, &host] { thinking.ForgetSelectionIn(host.game.child); };
  // A game that draws selected tiles shows whether the selection is still there: when its tiles
  // all look as they did before the entry, the game has let go of it (a pop-up came between).
  const bool drawsSelection = play.answers.ShowsSelection() || left->shownSelected;
  bool gone = drawsSelection;
  bool selected = drawsSelection;
  std::string shows;
  bool unread = false;
  for (int i = 1; i <= left->cells[0]; ++i) {
    const std::size_t cell = static_cast<std::size_t>(At(left->cells, i));
    const auto& before = left->before[static_cast<std::size_t>(i)];
    const auto& now = look.looks[cell];
    gone = gone && before && now && *before == *now;
    selected = selected && before && now && *before != *now;
    unread = unread || look.letters[cell].empty();
    shows += look.letters[cell];
  }
  // A word whose answer was never seen is finished only while its tiles show it, still selected;
  // a stopped entry's tiles may have been dealt anew under its first click (tiles that fell).
  if (left->unanswered && (unread || shows != left->letters || !selected)) gone = true;
  if (gone) {
    host.Tell(told::SelectionLetGo{left->letters, left->cells});
    forget();
    co_return Finish::NoneLeft;
  }
  // Its answer is awaited as a word's is: the game may clear its tiles a while after the click,
  // and a word clicked meanwhile would meet a board that changes under it.
  CellLooks before;
  bool drawn = true;
  for (int i = 1; i <= left->cells[0]; ++i) {
    const std::size_t cell = static_cast<std::size_t>(At(left->cells, i));
    before[cell] = left->before[static_cast<std::size_t>(i)];
    drawn = drawn && before[cell] && look.looks[cell] && *before[cell] != *look.looks[cell];
  }
  const ClicksShown shown = left->cells[0] >= 2 && drawn    ? ClicksShown::Yes
                            : play.answers.ShowsSelection() ? ClicksShown::No
                                                            : ClicksShown::GameShowsNone;
  const auto cells = left->cells;
  const std::string letters = left->letters;
  const std::int32_t clickedAt = host.Now();
  const Result<> click = co_await host.act.ClickIn(
      host.game, {0, 0}, kFinishWord, CheckedAdd(StepDelay(host.random, tick), 1000), [&] {
        host.Tell(told::SelectionFinished{letters, cells});
      });
  // A click the system refused in part ends the tick as a refused final click of a word does:
  // the selection stays left, and no answer is awaited.
  if (!click.Ok()) co_return click.Why();
  forget();
  play.verdict.Begin(letters, cells, look.letters, before, shown, BoardKey(look.letters), clickedAt,
                     Watched::LeftSelection);
  co_return Finish::Finished;
}

void SawSelected(Host& host, PlayState& play, std::string_view word) {
  if (play.answers.SawWordSelected(word)) host.Tell(told::SelectionDrawing{true});
}

std::uint64_t BoardKey(const BoardLetters& letters) {
  std::uint64_t hash = 14695981039346656037u;
  for (const std::string& text : letters) {
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
    hash = (hash ^ 0xFFu) * 1099511628211u;  // ends each cell's text
  }
  return hash;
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

}  // namespace zindle
