// The state of play that lives as long as the main window: the tick's screen copy, the board
// tables, the glyph templates, the word library, the thinking, and the game's answers to the
// words entered.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame.h"
#include "common/numeric.h"
#include "host/desktop.h"
#include "play/answers.h"
#include "play/honeycomb.h"
#include "play/letters.h"
#include "play/refused_words.h"
#include "play/unrecognised.h"
#include "play/verdict.h"
#include "play/word_library.h"

namespace zindle {

// BestWord, BestPath, ThinkDeadline and BuzzWordCount.
struct Thinking {
  std::string bestWord;
  // Entry 0: the number of cells; entries 1 to 10: the cells that spell bestWord.
  std::array<std::int16_t, 11> bestPath{};
  std::int32_t thinkDeadline = -1;  // -1: no thinking under way
  std::int32_t thinkStart = 0;      // the tick count when the thinking under way began
  // The selections that entries stopped after some of their cells left in the games' drawing
  // areas: the tiles are still selected there (the few most recent).
  struct LeftSelection {
    WindowHandle game = kNoWindow;
    std::string letters;  // as the clicked cells showed them
    std::array<std::int16_t, 11> cells{};
    // How each of them looked before the entry (entry i for cells[i]): a game that draws selected
    // tiles has let go of the selection when they all look so again.
    std::array<std::optional<std::uint64_t>, 11> before{};
    // A word whose final click was made but whose answer was never seen (play paused meanwhile,
    // say): the game may well have taken it, so it is finished only while the game shows its
    // tiles still selected.
    bool unanswered = false;
    // The entry's last look showed its tiles clicked before drawn selected: this game shows
    // whether the selection is still there, whatever is believed of it for the session.
    bool shownSelected = false;
  };
  std::vector<LeftSelection> selectionsLeft;
  const LeftSelection* SelectionLeftIn(WindowHandle game) const {
    for (const LeftSelection& s : selectionsLeft)
      if (s.game == game) return &s;
    return nullptr;
  }
  std::int16_t buzzWordCount = 0;

  // Play changes the thinking through these alone (tests arrange a state directly).
  // A wave at tick count `now` with no thinking under way begins one: its deadline a think time
  // ahead (a sum that wraps like the tick count; -1 would read as none, so it becomes 0), and no
  // best word yet.
  void Begin(std::int32_t now, std::int32_t thinkTimeMs) {
    if (thinkDeadline != -1) return;
    const std::int32_t deadline = WrapAdd(now, thinkTimeMs);
    thinkDeadline = deadline == -1 ? 0 : deadline;
    thinkStart = now;
    bestWord.clear();
  }
  // The next wave thinks afresh (the best word goes when it begins).
  void Restart() { thinkDeadline = -1; }
  // Thinking starts afresh, and the best word goes now.
  void Forget() {
    thinkDeadline = -1;
    bestWord.clear();
  }
  // The best word goes; the thinking under way goes on.
  void DropBestWord() { bestWord.clear(); }
  // The search found `word` along the first `count` cells of `cells` (1 to 10 of them): it is
  // the best word now.
  void Found(std::string_view word, const std::array<std::int16_t, 10>& cells, int count) {
    bestPath[0] = static_cast<std::int16_t>(count);
    std::copy_n(cells.begin(), count, bestPath.begin() + 1);
    bestWord = word;
  }
  // A target word's entry begins (counted; a full count fails the tick), or one was stopped
  // (not counted after all).
  bool CountBuzzWord() {
    if (buzzWordCount == INT16_MAX) return false;
    ++buzzWordCount;
    return true;
  }
  void UncountBuzzWord() { --buzzWordCount; }
  // The first `count` cells of `path` stay selected in the game `game` (one selection a game, the
  // 8 most recent games): step i's letters and look before the entry are letterOf(i) and
  // lookOf(i). `unanswered`: its final click was made; `shownSelected`: its tiles showed drawn
  // selected.
  template <typename LetterOf, typename LookOf>
  void LeaveSelection(WindowHandle game, const std::array<std::int16_t, 11>& path, int count,
                      LetterOf&& letterOf, LookOf&& lookOf, bool unanswered, bool shownSelected) {
    if (count <= 0 || SelectionLeftIn(game) != nullptr) return;
    LeftSelection left;
    left.game = game;
    left.unanswered = unanswered;
    left.shownSelected = shownSelected;
    left.cells[0] = static_cast<std::int16_t>(std::min(count, 10));
    for (int i = 1; i <= left.cells[0]; ++i) {
      const auto step = static_cast<std::size_t>(i);
      left.cells[step] = path[step];
      left.letters += letterOf(i);
      left.before[step] = lookOf(i);
    }
    selectionsLeft.push_back(std::move(left));
    if (selectionsLeft.size() > kSelectionsKept) selectionsLeft.erase(selectionsLeft.begin());
  }
  // The selection left in `game` goes (the game let go of it, or it was finished); how many went.
  std::size_t ForgetSelectionIn(WindowHandle game) {
    return std::erase_if(selectionsLeft, [game](const LeftSelection& s) { return s.game == game; });
  }
  static constexpr std::size_t kSelectionsKept = 8;
};

// Milliseconds left until the ThinkDeadline at tick count `now`, 0 once it has passed: a deadline
// further ahead than a whole think time can only come from a tick count that jumped, and has
// passed as well.
inline std::int32_t ThinkTimeLeft(const Thinking& thinking, std::int32_t now,
                                  std::int32_t thinkTimeMs) {
  return TimeLeft(thinking.thinkDeadline, now, thinkTimeMs);
}

inline constexpr std::string_view kTargetWord = "35987";

struct PlayState {
  PlayState() = default;
  PlayState(const PlayState&) = delete;  // the answers refer to the refused words beside them
  PlayState& operator=(const PlayState&) = delete;

  // The tick's copy of the parts of the game's drawing area that See reads (the rest reads
  // kClrInvalid), the look taken right before a click, and a copy of the whole area for the
  // analysis of looks that recognise nothing. Each keeps its storage from tick to tick.
  Frame picBack;
  Frame freshLook;
  Frame wholeLook;
  // The tick's last look read the board: the next expects it, and copies its cells with the
  // screen probes in one copy.
  bool boardSeen = false;
  BoardTables board;
  GlyphTemplates glyphs;
  WordLibrary library;
  BoardLetters letters;
  Thinking thinking;
  // The game's answers: the word whose verdict is awaited, what the answers taught (the words it
  // refuses for good among them), and the cells of a target word it refused (not entered again
  // while they still show its stars).
  VerdictWatch verdict;
  RefusedWords refused;
  GameAnswers answers{refused};
  std::array<std::int16_t, 11> refusedTarget{};
  // Whether refused words are kept from the search; off only to measure what learning gains.
  bool learning = true;
  // Looks in a row that recognise nothing, told once they have lasted; the watch is off only to
  // measure what it costs.
  UnrecognisedWatch unrecognised;
  bool watchUnrecognised = true;
  // The page zoom at which the scale finder saw the game drawn, handed to the locator (whose fact
  // the zoom is) at the end of the tick.
  std::optional<int> zoomSeen;
};

}  // namespace zindle
