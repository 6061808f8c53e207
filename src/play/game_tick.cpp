#include "play/game_tick.h"

#include <algorithm>
#include <string>

#include "common/numeric.h"
#include "desktop/capture.h"
#include "desktop/click_wait.h"
#include "desktop/hitch.h"
#include "play/letters.h"
#include "play/screen_table.h"
#include "play/tick_options.h"
#include "play/word_entry.h"
#include "play/word_search.h"

namespace zindle {
namespace {

// Answers a recognised screen: status, reset, a short wait, then one click in its button.
void ActOnScreen(Host& host, const ScreenCheck& check, const TickOptions& tick, PlayState& play) {
  host.view.SetText(Label::Info, std::string(check.status));
  if (check.reset == ThinkReset::Reset) play.thinking.thinkDeadline = -1;
  PlayWait(host, RoundHalfEven(tick.stepDelay / 2.0));
  if (host.Paused()) return;
  ClickIn(host, host.game.Origin(), check.click,
          CheckedAdd(tick.stepDelay, static_cast<std::int32_t>(check.hold)),
          [&] { host.log.Write("Screen answered: " + std::string(check.status)); });
}

// Whether another window covers the game's point at `offset` from its origin.
bool Covered(const GameWindow& game, Point offset) {
  const Point at{game.area.left + offset.x, game.area.top + offset.y};
  return std::any_of(game.covered.begin(), game.covered.end(),
                     [at](const Rect& r) { return r.Contains(at); });
}

// Whether another window covers a point that tells a screen or pop-up, the gate before them, the
// board or a five-letter round (whose words a game refuses when shorter than five letters).
bool MarksCovered(const GameWindow& game) {
  if (game.covered.empty()) return false;
  for (const ScreenProbe& p : {kGateProbe, kHoneycombProbe, kFiveLetterProbe})
    if (Covered(game, p.offset)) return true;
  return std::any_of(kScreenTable.begin(), kScreenTable.end(), [&game](const ScreenCheck& c) {
    return Covered(game, c.probes[0].offset) || Covered(game, c.probes[1].offset);
  });
}

// Whether another window covers part of the honeycomb.
bool BoardCovered(const GameWindow& game) {
  const Rect board{game.area.left + kBoardArea.left, game.area.top + kBoardArea.top,
                   game.area.left + kBoardArea.right, game.area.top + kBoardArea.bottom};
  return std::any_of(game.covered.begin(), game.covered.end(),
                     [&board](const Rect& r) { return !Intersection(r, board).Empty(); });
}

// What the game made of the last word entered, as far as this tick's board tells: a word it
// refused is never found again, and thinking moves on at once when it held that word.
void SeeTheAnswer(Host& host, PlayState& play, Verdict verdict) {
  if (verdict == Verdict::None) return;
  const std::string& word = play.verdict.Word();
  const std::string entry = word + " (cells " + CellsText(play.verdict.Path()) + ")";
  switch (verdict) {
    case Verdict::None:
      return;
    case Verdict::Taken:
      host.log.Write("Word taken: " + entry);
      return;
    case Verdict::NoDecision:
      host.log.Write("No answer seen to " + entry);
      return;
    case Verdict::Refused:
      break;
  }
  host.log.Write("Word refused: " + entry);
  if (word == kTargetWord) {
    play.refusedTarget = play.verdict.Path();
  } else if (play.learning && play.refused.Add(word)) {
    host.log.Write("Learned that the game refuses " + word + " (" +
                   std::to_string(play.refused.Size()) + " words" +
                   (play.refused.Saved() ? ")" : ", for this session only: not written)"));
  }
  Thinking& thinking = play.thinking;
  if (thinking.bestWord == word) {
    thinking.thinkDeadline = -1;
    thinking.bestWord.clear();
  }
}

// Whether the target word was found along cells whose stars the game refused before, still
// showing those stars.
bool RefusedTargetAgain(const PlayState& play) {
  const auto& path = play.thinking.bestPath;
  const auto& refused = play.refusedTarget;
  if (refused[0] == 0 || refused[0] != path[0]) return false;
  for (int i = 1; i <= refused[0]; ++i) {
    if (std::find(path.begin() + 1, path.begin() + 1 + path[0], refused[i]) ==
            path.begin() + 1 + path[0] ||
        play.letters[static_cast<std::size_t>(refused[i])] != "*")
      return false;
  }
  return true;
}

// The board shows: read it, look for the target word, think one wave and maybe enter a word.
void PlayBoard(Host& host, TickOptions& tick, PlayState& play) {
  const Point origin = host.game.Origin();
  tick.fiveLetterMode = ProbeMatches(play.picBack, origin, kFiveLetterProbe);
  if (tick.fiveLetterMode) tick.minWordLength = 5;
  host.Pump();
  if (host.Paused()) return;
  const std::int16_t recognised = ReadBoard(play.picBack, origin, play.board, play.glyphs,
                                            tick.startWithCode, play.letters, host.game.covered);
  if (recognised < 2) {
    SeeTheAnswer(host, play, play.verdict.Elapse(host.Now()));
    if (BoardCovered(host.game)) throw PlayBlocked{Hitch::GameCovered};
    host.view.ShowIfDifferent(Label::Info, "Wait");
    return;
  }
  SeeTheAnswer(host, play, play.verdict.Judge(play.letters, host.Now()));
  // No word is entered while the game's answer to the last one is awaited: its clicks would
  // change the very cells that tell the answer. Thinking goes on meanwhile.
  const bool awaiting = play.verdict.Pending();
  Thinking& thinking = play.thinking;
  if (!FindTargetWord(host, tick, play.board, play.letters, thinking)) return;
  if (thinking.bestWord == kTargetWord && (awaiting || RefusedTargetAgain(play)))
    thinking.bestWord.clear();
  if (thinking.bestWord == kTargetWord) {
    if (FinishLeftSelection(host, tick, thinking)) return;
    const auto path = thinking.bestPath;
    if (const FinalClick at = EnterTargetWord(host, tick, play.board, play.letters, thinking))
      play.verdict.Begin(std::string(kTargetWord), path, play.letters, *at);
    return;
  }
  WaveControl control;
  control.refused = play.learning ? &play.refused : nullptr;
  if (awaiting) control.awaited = play.verdict.Word();
  if (!ThinkingWave(host, tick, play.board, play.letters, play.library, thinking, control)) return;
  if (!awaiting && ShouldEnterWord(host, tick, thinking)) {
    if (FinishLeftSelection(host, tick, thinking)) return;
    if (const FinalClick at = EnterWord(host, tick, play.board, play.letters, thinking))
      play.verdict.Begin(thinking.bestWord, thinking.bestPath, play.letters, *at);
  }
}

}  // namespace

void GameTick(Host& host, const OptionCodes& options, PlayState& play) {
  if (host.Paused()) return;
  TickOptions tick = ReadTickOptions(options, host.random);
  // Nothing is ever read from an older copy: a copy that fails ends the tick.
  if (!CaptureScreen(host.desktop, host.game.area, play.picBack))
    throw PlayBlocked{Hitch::ScreenNotCopied};
  MaskCovered(play.picBack, host.game.covered);
  const int screen = MatchScreen(play.picBack, host.game.Origin());
  if (screen >= 0) {
    // A screen or pop-up between a word and the board's answer decides nothing.
    if (play.verdict.Pending()) {
      SeeTheAnswer(host, play, Verdict::NoDecision);
      play.verdict.Abandon();
    }
    ActOnScreen(host, kScreenTable[static_cast<std::size_t>(screen)], tick, play);
    return;
  }
  // A screen, pop-up or board whose marks lie under another window cannot be told apart: nothing
  // is played until they can be seen, and the status line says why.
  if (MarksCovered(host.game)) throw PlayBlocked{Hitch::GameCovered};
  if (!ProbeMatches(play.picBack, host.game.Origin(), kHoneycombProbe)) {
    SeeTheAnswer(host, play, play.verdict.Elapse(host.Now()));
    host.view.ShowIfDifferent(Label::Info, "No honeycomb");
    PlayWait(host, 200);
    return;
  }
  PlayBoard(host, tick, play);
}

}  // namespace zindle
