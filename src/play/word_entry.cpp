#include "play/word_entry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/numeric.h"
#include "common/tick_failure.h"
#include "desktop/click_wait.h"

namespace zindle {
namespace {

// A rectangle of the game, as an offset from the game origin, that a click lands in at random.
struct ClickArea {
  std::int32_t left, top, width, height;
};

constexpr ClickArea kFinishWord{477, 492, 75, 16};
constexpr ClickArea kFinishTargetWord{316, 336, 62, 15};
// A cell is clicked in its letter area; for the target word in an 18 x 18 area shifted 5 left, 1
// up.
constexpr ClickArea kWordCell{0, 0, kLetterAreaWidth, kLetterAreaHeight};
constexpr ClickArea kTargetCell{-5, -1, 18, 18};

// Clicks a random point of `area` placed at `at` and holds off for `hold` ms. r1 and r2 are drawn
// in that order.
void ClickIn(Host& host, Point at, ClickArea area, std::int32_t hold) {
  const double r1 = host.random.Next();
  const double r2 = host.random.Next();
  const std::int32_t x = CheckedAdd(CheckedAdd(at.x, area.left), IntFloor(r1 * area.width));
  const std::int32_t y = CheckedAdd(CheckedAdd(at.y, area.top), IntFloor(r2 * area.height));
  ClickAt(host, x, y, hold);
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

std::int32_t LetterDelay(Host& host, const TickOptions& tick) {
  return RandomDelay(host.random, tick.speedFactor * 10);
}

std::int32_t StepDelay(Host& host, const TickOptions& tick) {
  return RandomDelay(host.random, tick.speedFactor * 20);
}

// The end of both entries: the last letter's delay once more, then the final click in `finish`;
// thinking starts afresh afterwards. A pause during the wait leaves out the final click.
void Finish(Host& host, const TickOptions& tick, Point gameOrigin, ClickArea finish,
            std::int32_t letterDelay, Thinking& thinking) {
  PlayWait(host, letterDelay);
  if (host.Paused()) {
    host.view.SetBold(Label::Info, false);
    return;
  }
  const std::int32_t stepDelay = StepDelay(host, tick);
  ClickIn(host, gameOrigin, finish, CheckedAdd(stepDelay, 1000));
  host.view.SetBold(Label::Info, false);
  thinking.thinkDeadline = -1;
}

std::string BuzzWordsText(const Thinking& thinking) {
  return "Buzz words: " + std::to_string(thinking.buzzWordCount);
}

}  // namespace

bool ShouldEnterWord(Host& host, const TickOptions& tick, const Thinking& thinking) {
  const std::size_t length = thinking.bestWord.size();
  if (length < 2) return false;
  // A wrapping difference: a deadline set just before the tick count crosses 2^31 still passes.
  const bool beforeDeadline = TickDiff(host.Now(), thinking.thinkDeadline) < 0;
  if (length < static_cast<std::size_t>(std::max<int>(tick.minWordLength, 0)) && beforeDeadline)
    return false;
  if (tick.fiveLetterMode && length < 5) return false;
  return true;
}

void EnterWord(Host& host, const TickOptions& tick, const BoardTables& board, Point gameOrigin,
               Thinking& thinking) {
  host.view.ShowIfDifferent(Label::Info, thinking.bestWord);
  const int n = thinking.bestPath[0];
  std::int32_t letterDelay = 0;
  for (int i = 1; i <= n; ++i) {
    host.view.SetText(Label::Info, Highlight(thinking.bestWord, i));
    letterDelay = LetterDelay(host, tick);
    ClickIn(host, CellCorner(board, gameOrigin, thinking, i), kWordCell, letterDelay);
    if (host.Paused()) return;
  }
  host.view.SetText(Label::Info,
                    thinking.buzzWordCount == 0 ? thinking.bestWord : BuzzWordsText(thinking));
  if (thinking.bestWord.size() >= static_cast<std::size_t>(std::max<int>(tick.minWordLength, 0)))
    host.view.SetBold(Label::Info, true);
  Finish(host, tick, gameOrigin, kFinishWord, letterDelay, thinking);
}

void EnterTargetWord(Host& host, const TickOptions& tick, const BoardTables& board,
                     Point gameOrigin, Thinking& thinking) {
  // However the entry ends, the next tick looks for words afresh: left as it is, BestWord would
  // send every later tick back here along the same cells.
  struct ForgetTarget {
    Thinking& thinking;
    ~ForgetTarget() { thinking.bestWord.clear(); }
  } forget{thinking};

  if (thinking.buzzWordCount == INT16_MAX) throw TickFailure{};
  ++thinking.buzzWordCount;
  host.view.SetBold(Label::Info, true);
  const int n = thinking.bestPath[0];
  std::int32_t letterDelay = 0;
  for (int i = 1; i <= n; ++i) {
    host.view.SetText(Label::Info, "~ " + Highlight(kTargetWord, i) + " ~");
    letterDelay = LetterDelay(host, tick);
    ClickIn(host, CellCorner(board, gameOrigin, thinking, i), kTargetCell, letterDelay);
    if (host.Paused()) {
      host.view.SetBold(Label::Info, false);
      return;
    }
  }
  host.view.SetText(Label::Info, BuzzWordsText(thinking));
  Finish(host, tick, gameOrigin, kFinishTargetWord, letterDelay, thinking);
}

}  // namespace zindle
