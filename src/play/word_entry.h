// Word entry: clicks BestWord's cells along BestPath and the final button, and the target word's
// own entry; and the finish of a selection that a stopped entry left. Every click of an entry is
// made only after a fresh look at the game still shows what the entry was made for: no screen or
// pop-up, the honeycomb, and the cells still to be clicked with their letters.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/task.h"
#include "desktop/executor.h"
#include "host/hitch.h"
#include "host/step_result.h"
#include "play/play_state.h"
#include "play/see.h"
#include "play/tick_options.h"

namespace zindle {

// Whether `letters` spell `word` along `path` (entry 0 the count, then the cells), cell by cell:
// a "QU" cell gives two letters, and where `stars` allows, a star gives the one letter it was
// taken as.
enum class StarCells { NotLetters, AnyLetter };
bool BoardSpells(const BoardLetters& letters, std::string_view word,
                 const std::array<std::int16_t, 11>& path, StarCells stars);

// The game showed every tile of `word` selected: evidence that it draws selected tiles, told when
// it settles the belief.
void SawSelected(Host& host, PlayState& play, std::string_view word);

// A number that names the board `letters` show: the same letters in the same cells, the same
// number.
std::uint64_t BoardKey(const BoardLetters& letters);

// An entry that got to its final click: when it was made, and what the look before its first
// click showed, for the watch of the game's answer.
struct Entered {
  std::int32_t clickedAt = 0;
  BoardLetters letters;
  CellLooks before;
  ClicksShown shown = ClicksShown::GameShowsNone;
  std::uint64_t board = 0;
  // The look right before the final click showed the board as the first look did.
  bool boardHeld = false;
};

// What an entry that was not stopped came to: its final click made, or none because a fresh look
// showed that the board no longer spelled the word (thinking starts afresh). An entry stopped
// by a pause or by a hitch that ends the tick says so in its Result instead.
using Entry = std::optional<Entered>;

// A fresh look at the game into play.freshLook, taken right before a click: the board it shows
// (its `cells`; the look expects the board, and copies them with the screen probes in one copy),
// or why no click may be made on the board now (a screen or pop-up, no honeycomb: BoardChanged;
// a mark that cannot be seen: GameCovered or GameOffScreen; the game moved; a failed copy).
std::optional<Hitch> LookAtBoard(Host& host, const TickOptions& tick, PlayState& play, Sight& look,
                                 const CellSet& cells = AllCells());

// Enters BestWord in the game located in this tick. When a fresh look shows that the board no
// longer spells it, nothing is clicked and thinking starts afresh.
Task<Result<Entry>> EnterWord(Host& host, const TickOptions& tick, PlayState& play);
// Enters the target word along BestPath. However it ends, finished, paused or stopped, it clears
// BestWord, so that the next tick looks for the target word again or thinks afresh.
Task<Result<Entry>> EnterTargetWord(Host& host, const TickOptions& tick, PlayState& play);

// An entry stopped part-way leaves its tiles selected in the game, and the next word's tiles would
// join them. Before another entry the selection is finished with the finish button (the game
// takes or rejects it, and clears it either way), and its answer is awaited as a word's. Nothing
// is done where no selection was left, or where the game shows it let go of it (NoneLeft: the
// entry goes on). Once it finished one, or was stopped, the tick ends, and the next one reads the
// board afresh.
enum class Finish { NoneLeft, Finished };
Task<Result<Finish>> FinishLeftSelection(Host& host, const TickOptions& tick, PlayState& play);

// How long a look before the final click waits at most for a game that draws selected tiles to
// draw the last ones.
inline constexpr std::int32_t kSelectionSettleMs = 300;
inline constexpr std::int32_t kSelectionLookMs = 20;
// How long after a change of the page its picture on the screen may still show it as before: a
// browser draws its frames a while after the input that changed the page, and the system shows
// them later still. While the tiles of something taken as refused may yet fall, the look before
// an entry's final click comes at least this long after the click on its last cell.
inline constexpr std::int32_t kPictureLagMs = 150;

}  // namespace zindle
