#include "play/word_entry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/numeric.h"
#include "common/tick_failure.h"
#include "desktop/click_wait.h"
#include "desktop/sight.h"
#include "play/screen_table.h"

namespace zindle {
namespace {

constexpr ClickRect kFinishWord{477, 492, 75, 16};
constexpr ClickRect kFinishTargetWord{316, 336, 62, 15};
// A cell is clicked in its letter area; for the target word in an 18 x 18 area shifted 5 left, 1
// up.
constexpr ClickRect kWordCell{0, 0, kLetterAreaWidth, kLetterAreaHeight};
constexpr ClickRect kTargetCell{-5, -1, 18, 18};

std::size_t CellAt(const std::array<std::int16_t, 11>& path, int i) {
  return static_cast<std::size_t>(At(path, i));
}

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
std::string EntryText(std::string_view word, const std::array<std::int16_t, 11>& path) {
  return std::string(word) + " (cells " + CellsText(path) + ")";
}

// Records how an entry under way ended early, then lets its ending go on.
// A stop after some cells leaves those tiles selected in the game (thinking.selectionsLeft).
class EntryRecord {
 public:
  EntryRecord(Host& host, std::string what, Thinking& thinking, const BoardLook& first)
      : host_(host), what_(std::move(what)), thinking_(thinking), first_(first) {}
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
    auto& left = thinking_.selectionsLeft;
    if (cells_ == 0 || thinking_.SelectionLeftIn(host_.game.child)) return;
    Thinking::LeftSelection selection;
    selection.game = host_.game.child;
    selection.cells[0] = static_cast<std::int16_t>(std::min(cells_, 10));
    for (int i = 1; i <= selection.cells[0]; ++i) {
      const std::size_t cell = CellAt(thinking_.bestPath, i);
      selection.cells[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(cell);
      selection.letters += first_.letters[cell];
      selection.before[static_cast<std::size_t>(i)] = first_.looks[cell];
    }
    left.push_back(std::move(selection));
    if (left.size() > 8) left.erase(left.begin());
  }
  Host& host_;
  std::string what_;
  Thinking& thinking_;
  const BoardLook& first_;
  int cells_ = 0;
};

// The cells of the path from the i-th on still show the letters they showed before the first
// click; a cell that cannot be seen names why.
std::optional<Hitch> StillToClick(Host& host, const PlayState& play, const BoardLook& look,
                                  const BoardLetters& entered, int from) {
  const auto& path = play.thinking.bestPath;
  for (int i = from; i <= path[0]; ++i) {
    const std::size_t cell = CellAt(path, i);
    if (look.letters[cell] == entered[cell]) continue;
    if (!look.looks[cell])
      return WhyUnknown(host.desktop, CellCorner(play.board, host.game.Origin(), play.thinking, i));
    return Hitch::BoardChanged;
  }
  return std::nullopt;
}

// Every clicked tile of the path, the first to the i-th, looks otherwise than before the entry.
bool DrawnSelected(const PlayState& play, const CellLooks& before, const BoardLook& look,
                   int upTo) {
  const auto& path = play.thinking.bestPath;
  for (int i = 1; i <= upTo; ++i) {
    const std::size_t cell = CellAt(path, i);
    if (!before[cell] || !look.looks[cell] || *before[cell] == *look.looks[cell]) return false;
  }
  return true;
}

// No tile of the path looks otherwise than before the entry (tiles not seen count as not drawn).
bool NoneDrawnSelected(const PlayState& play, const CellLooks& before, const BoardLook& look,
                       int upTo) {
  const auto& path = play.thinking.bestPath;
  for (int i = 1; i <= upTo; ++i) {
    const std::size_t cell = CellAt(path, i);
    if (before[cell] && look.looks[cell] && *before[cell] != *look.looks[cell]) return false;
  }
  return true;
}

// The entry's kind: a word of the library, or the target word on star tiles.
struct EntryKind {
  const ClickRect& cell;
  const ClickRect& finish;
  StarCells stars;
};

// The first look of an entry: nothing is clicked yet. When the board no longer spells the word,
// thinking starts afresh; a look that cannot be made or read ends the tick.
bool FirstLook(Host& host, const TickOptions& tick, PlayState& play, std::string_view word,
               StarCells stars, BoardLook& look) {
  Thinking& thinking = play.thinking;
  std::optional<Hitch> hitch = LookAtBoard(host, tick, play, look);
  if (hitch && *hitch != Hitch::BoardChanged) throw PlayBlocked{*hitch};
  if (!hitch && BoardSpells(look.letters, word, thinking.bestPath, stars)) return true;
  host.log.Write("Board changed: " + EntryText(word, thinking.bestPath) + " is no longer spelled");
  thinking.thinkDeadline = -1;
  thinking.bestWord.clear();
  return false;
}

// Clicks the cells of BestPath, each at a random point of `kind.cell` after the status shows
// `shown(i)` and a fresh look still shows the cells to click, holding a letter's delay after
// each; then `cellsDone()`, and after the last letter's delay once more and a last look, the
// final click in `kind.finish`, after which thinking starts afresh. Nothing when a pause stopped
// the entry.
template <typename Shown, typename CellsDone>
FinalClick ClickPath(Host& host, const TickOptions& tick, PlayState& play, const EntryKind& kind,
                     const BoardLook& first, EntryRecord& record, Shown&& shown,
                     CellsDone&& cellsDone, const std::string& entered) {
  Thinking& thinking = play.thinking;
  const Point origin = host.game.Origin();
  const int n = thinking.bestPath[0];
  BoardLook look = first;
  std::int32_t letterDelay = 0;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) {
      if (std::optional<Hitch> h = LookAtBoard(host, tick, play, look)) throw PlayBlocked{*h};
      if (std::optional<Hitch> h = StillToClick(host, play, look, first.letters, i))
        throw PlayBlocked{*h};
      // A tile clicked before looks otherwise now, its letter unchanged: this game draws the
      // tiles a word selects (a game slow to draw shows it only after a while).
      for (int k = 1; k < i; ++k) {
        const std::size_t cell = CellAt(thinking.bestPath, k);
        if (first.looks[cell] && look.looks[cell] && *first.looks[cell] != *look.looks[cell] &&
            look.letters[cell] == first.letters[cell])
          play.answers.SawSelectedTile();
      }
    }
    host.view.SetText(Label::Info, shown(i));
    letterDelay = LetterDelay(host.random, tick);
    ClickIn(host, CellCorner(play.board, origin, thinking, i), kind.cell, letterDelay,
            [&record] { record.Clicked(); });
    if (host.Paused()) {
      record.Paused();
      return std::nullopt;
    }
  }
  cellsDone();
  PlayWait(host, letterDelay);
  // The last look: the board as before, and in a game that draws selected tiles, every tile of
  // the word drawn so (given a moment to draw the last).
  const std::int32_t settleEnd = WrapAdd(host.Now(), kSelectionSettleMs);
  for (;;) {
    if (host.Paused()) {
      host.view.SetBold(Label::Info, false);
      record.Paused();
      return std::nullopt;
    }
    if (std::optional<Hitch> h = LookAtBoard(host, tick, play, look)) throw PlayBlocked{*h};
    if (!play.answers.ShowsSelection() || DrawnSelected(play, first.looks, look, n) ||
        TimeLeft(settleEnd, host.Now(), kSelectionSettleMs) <= 0)
      break;
    PlayWait(host, kSelectionLookMs);
  }
  // A game that draws the tiles a word selects drew none of these: it took none of the clicks
  // (it hangs, or ignores input). The final click would feed it no word; the entry stops as
  // one without an answer.
  if (play.answers.ShowsSelection() && NoneDrawnSelected(play, first.looks, look, n)) {
    for (const Lesson& lesson :
         play.answers.Note({thinking.bestWord, Verdict::NoDecision}, 0, host.Now()))
      host.log.Write(LessonText(lesson, play.refused));
    throw PlayBlocked{Hitch::NoAnswer};
  }
  Entered done;
  done.letters = first.letters;
  done.before = first.looks;
  done.board = BoardKey(first.letters);
  done.shown = !play.answers.ShowsSelection()              ? ClicksShown::GameShowsNone
               : DrawnSelected(play, first.looks, look, n) ? ClicksShown::Yes
                                                           : ClicksShown::No;
  done.clickedAt = host.Now();
  ClickIn(host, origin, kind.finish, CheckedAdd(StepDelay(host.random, tick), 1000),
          [&] { host.log.Write(entered); });
  host.view.SetBold(Label::Info, false);
  thinking.thinkDeadline = -1;
  return done;
}

}  // namespace

std::optional<Hitch> LookAtBoard(Host& host, const TickOptions& tick, PlayState& play,
                                 BoardLook& look) {
  Frame& picture = play.freshLook;
  if (std::optional<Hitch> h = LookAtGame(host.desktop, host.game, picture)) return h;
  const Point origin = host.game.Origin();
  const ScreenSeen screen = RecogniseScreen(picture, origin);
  if (screen.check >= 0) return Hitch::BoardChanged;
  if (screen.unknown) return WhyUnknown(host.desktop, screen.unseenAt);
  if (const std::optional<Point> unseen = UnseenMark(picture, origin))
    return WhyUnknown(host.desktop, *unseen);
  if (!ProbeMatches(picture, origin, kHoneycombProbe)) return Hitch::BoardChanged;
  ReadBoard(picture, origin, play.board, play.glyphs, tick.startWithCode, look.letters);
  look.looks = ReadLooks(picture, origin, play.board);
  return std::nullopt;
}

FinalClick EnterWord(Host& host, const TickOptions& tick, PlayState& play) {
  Thinking& thinking = play.thinking;
  const StarCells stars = tick.fiveLetterMode ? StarCells::AnyLetter : StarCells::NotLetters;
  const std::string word = thinking.bestWord;
  BoardLook first;
  if (!FirstLook(host, tick, play, word, stars, first)) return std::nullopt;
  // How long the thinking took, up to the decision to enter (0 when the tick count jumped).
  const std::int32_t thoughtMs = std::max(TickDiff(host.Now(), thinking.thinkStart), 0);
  EntryRecord record(host, EntryText(word, thinking.bestPath), thinking, first);
  FinalClick entered;
  record.Guard(
      [&] {
        host.view.ShowIfDifferent(Label::Info, word);
        const EntryKind kind{kWordCell, kFinishWord, stars};
        // Once the cells are clicked the status shows the word, bold for one of the length wanted.
        const auto cellsDone = [&] {
          host.view.SetText(Label::Info,
                            thinking.buzzWordCount == 0 ? word : BuzzWordsText(thinking));
          if (word.size() >= static_cast<std::size_t>(std::max<int>(tick.minWordLength, 0)))
            host.view.SetBold(Label::Info, true);
        };
        entered = ClickPath(
            host, tick, play, kind, first, record, [&](int i) { return Highlight(word, i); },
            cellsDone,
            "Word entered: " + EntryText(word, thinking.bestPath) + " after " +
                std::to_string(thoughtMs) + " ms of thinking");
      },
      [] {});
  return entered;
}

FinalClick EnterTargetWord(Host& host, const TickOptions& tick, PlayState& play) {
  Thinking& thinking = play.thinking;
  // However the entry ends, the next tick looks for words afresh: left as it is, BestWord would
  // send every later tick back here along the same cells.
  struct ForgetTarget {
    Thinking& thinking;
    ~ForgetTarget() { thinking.bestWord.clear(); }
  } forget{thinking};

  BoardLook first;
  if (!FirstLook(host, tick, play, kTargetWord, StarCells::AnyLetter, first)) return std::nullopt;
  if (thinking.buzzWordCount == INT16_MAX) throw TickFailure{};
  EntryRecord record(host, "buzz word " + EntryText(kTargetWord, thinking.bestPath), thinking,
                     first);
  FinalClick entered;
  record.Guard(
      [&] {
        ++thinking.buzzWordCount;
        host.view.SetBold(Label::Info, true);
        bool cellsDone = false;
        const EntryKind kind{kTargetCell, kFinishTargetWord, StarCells::AnyLetter};
        entered = ClickPath(
            host, tick, play, kind, first, record,
            [](int i) { return "~ " + Highlight(kTargetWord, i) + " ~"; },
            [&] {
              cellsDone = true;
              host.view.SetText(Label::Info, BuzzWordsText(thinking));
            },
            "Buzz word entered (cells " + CellsText(thinking.bestPath) + ")");
        // A pause among the cells: the bold set for the entry goes (a later pause took it).
        if (!entered && !cellsDone) host.view.SetBold(Label::Info, false);
      },
      [&] { --thinking.buzzWordCount; });
  return entered;
}

bool FinishLeftSelection(Host& host, const TickOptions& tick, PlayState& play) {
  Thinking& thinking = play.thinking;
  // Only in a game where one was left: another game window has no selection of Zindle's.
  const Thinking::LeftSelection* left = thinking.SelectionLeftIn(host.game.child);
  if (left == nullptr) return false;
  BoardLook look;
  if (std::optional<Hitch> h = LookAtBoard(host, tick, play, look)) throw PlayBlocked{*h};
  const std::string what = left->letters + " (cells " + CellsText(left->cells) + ")";
  const auto forget = [&thinking, &host] {
    std::erase_if(thinking.selectionsLeft,
                  [&host](const Thinking::LeftSelection& s) { return s.game == host.game.child; });
  };
  // A game that draws selected tiles shows whether the selection is still there: when its tiles
  // all look as they did before the entry, the game has let go of it (a pop-up came between).
  bool gone = play.answers.ShowsSelection();
  for (int i = 1; i <= left->cells[0] && gone; ++i) {
    const auto& before = left->before[static_cast<std::size_t>(i)];
    const auto& now = look.looks[static_cast<std::size_t>(At(left->cells, i))];
    gone = before && now && *before == *now;
  }
  if (gone) {
    host.log.Write("The game let go of the selection a stopped entry left: " + what);
    forget();
    return false;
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
  const ClicksShown shown = !play.answers.ShowsSelection() ? ClicksShown::GameShowsNone
                            : drawn                        ? ClicksShown::Yes
                                                           : ClicksShown::No;
  const auto cells = left->cells;
  const std::string letters = left->letters;
  const std::int32_t clickedAt = host.Now();
  bool clicked = false;
  ClickIn(host, host.game.Origin(), kFinishWord, CheckedAdd(StepDelay(host.random, tick), 1000),
          [&] {
            clicked = true;
            host.log.Write("Finished the selection a stopped entry left: " + what);
          });
  if (clicked) {
    forget();
    play.verdict.Begin(letters, cells, look.letters, before, shown, BoardKey(look.letters),
                       clickedAt, Watched::LeftSelection);
  }
  return true;
}

std::string CellsText(const std::array<std::int16_t, 11>& path) {
  std::string text;
  for (int i = 1; i <= std::clamp<int>(path[0], 0, 10); ++i)
    text += (i > 1 ? "," : "") + std::to_string(path[static_cast<std::size_t>(i)]);
  return text;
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

}  // namespace zindle
