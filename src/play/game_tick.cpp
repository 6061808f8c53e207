#include "play/game_tick.h"

#include <algorithm>
#include <string>

#include "common/numeric.h"
#include "desktop/capture.h"
#include "desktop/click_wait.h"
#include "desktop/hitch.h"
#include "desktop/sight.h"
#include "play/letters.h"
#include "play/screen_table.h"
#include "play/tick_options.h"
#include "play/word_entry.h"
#include "play/word_search.h"

namespace zindle {
namespace {

// Answers a recognised screen: status, reset, a short wait, then one click in its button, made
// only while a fresh look still shows that screen.
void ActOnScreen(Host& host, int index, const TickOptions& tick, PlayState& play) {
  const ScreenCheck& check = kScreenTable[static_cast<std::size_t>(index)];
  host.view.SetText(Label::Info, std::string(check.status));
  if (check.reset == ThinkReset::Reset) play.thinking.thinkDeadline = -1;
  PlayWait(host, RoundHalfEven(tick.stepDelay / 2.0));
  if (host.Paused()) return;
  if (std::optional<Hitch> h = LookAtGame(host.desktop, host.game, play.freshLook))
    throw PlayBlocked{*h};
  const ScreenSeen still = RecogniseScreen(play.freshLook, host.game.Origin());
  if (still.unknown) throw PlayBlocked{WhyUnknown(host.desktop, still.unseenAt)};
  if (still.check != index) return;  // it went meanwhile: the next tick looks afresh
  ClickIn(host, host.game.Origin(), check.click,
          CheckedAdd(tick.stepDelay, static_cast<std::int32_t>(check.hold)),
          [&] { host.log.Write("Screen answered: " + std::string(check.status)); });
}

std::string EntryText(const VerdictWatch& watch) {
  return watch.Word() + " (cells " + CellsText(watch.Path()) + ")";
}

// Whether a watch that ended undecided counts as the game not answering: not when a screen or
// pop-up showed, which is an answer of its own.
enum class Undecided { NoAnswer, ScreenShowed };

// What the game made of the last word entered, as far as this tick tells: a word it refused is
// not found again in this round, and thinking moves on at once when it held that word. What the
// answer taught goes to the record.
void SeeTheAnswer(Host& host, PlayState& play, Verdict verdict,
                  Undecided undecided = Undecided::NoAnswer) {
  if (verdict == Verdict::None) return;
  const VerdictWatch& watch = play.verdict;
  if (watch.What() == Watched::LeftSelection) {
    // No word of Zindle's: its answer only let the board settle.
    host.log.Write("The finished selection " + EntryText(watch) +
                   (verdict == Verdict::Taken     ? " was taken"
                    : verdict == Verdict::Refused ? " was refused"
                                                  : ": no answer seen"));
    return;
  }
  const std::string& word = watch.Word();
  switch (verdict) {
    case Verdict::None:
      return;
    case Verdict::Taken:
      host.log.Write("Word taken: " + EntryText(watch));
      break;
    case Verdict::NoDecision:
      host.log.Write("No answer seen to " + EntryText(watch));
      break;
    case Verdict::Refused:
      host.log.Write("Word refused: " + EntryText(watch));
      break;
  }
  if (word == kTargetWord) {
    // Not a word of the library: nothing to learn of it, but the game answered (or did not).
    if (verdict == Verdict::Refused) {
      play.refusedTarget = watch.Path();
      return;
    }
  }
  if (play.learning && undecided == Undecided::NoAnswer) {
    const Answer answer{word, verdict, watch.Board(), watch.DecidedAfterMs(), watch.Shown()};
    for (const Lesson& lesson : play.answers.Note(answer, watch.SlowestTakenMs(), host.Now()))
      if (word != kTargetWord) host.log.Write(LessonText(lesson, play.refused));
  }
  Thinking& thinking = play.thinking;
  // No answer: the final click may never have reached the game, and the word's tiles may still be
  // selected there. The next entry finishes them first, unless the game shows they are gone.
  if (verdict == Verdict::NoDecision && undecided == Undecided::NoAnswer &&
      !thinking.SelectionLeftIn(host.game.child)) {
    Thinking::LeftSelection left;
    left.game = host.game.child;
    left.cells = watch.Path();
    for (int i = 1; i <= std::clamp<int>(left.cells[0], 0, 10); ++i) {
      left.letters += watch.Letters()[static_cast<std::size_t>(i)];
      left.before[static_cast<std::size_t>(i)] = watch.Looks()[static_cast<std::size_t>(i)];
    }
    thinking.selectionsLeft.push_back(std::move(left));
    if (thinking.selectionsLeft.size() > 8)
      thinking.selectionsLeft.erase(thinking.selectionsLeft.begin());
  }
  if (verdict == Verdict::Refused && thinking.bestWord == word) {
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

void BeginWatch(Host&, PlayState& play, const std::string& word, const Entered& entered) {
  play.verdict.Begin(word, play.thinking.bestPath, entered.letters, entered.before, entered.shown,
                     entered.board, entered.clickedAt);
}

// The board shows: read it, look for the target word, think one wave and maybe enter a word.
void PlayBoard(Host& host, TickOptions& tick, PlayState& play) {
  const Point origin = host.game.Origin();
  tick.fiveLetterMode = ProbeMatches(play.picBack, origin, kFiveLetterProbe);
  if (tick.fiveLetterMode) tick.minWordLength = 5;
  host.Pump();
  if (host.Paused()) return;
  const std::int16_t recognised =
      ReadBoard(play.picBack, origin, play.board, play.glyphs, tick.startWithCode, play.letters);
  const CellLooks looks = ReadLooks(play.picBack, origin, play.board);
  if (recognised < 2) {
    SeeTheAnswer(host, play, play.verdict.Elapse(host.Now()));
    // A board hidden under another window is named as covered, not as missing.
    for (int cell = 1; cell <= kCellCount; ++cell) {
      if (looks[static_cast<std::size_t>(cell)]) continue;
      const Point corner = At(play.board.centres, cell);
      throw PlayBlocked{WhyUnknown(
          host.desktop, {CheckedAdd(origin.x, corner.x), CheckedAdd(origin.y, corner.y)})};
    }
    host.view.ShowIfDifferent(Label::Info, "Wait");
    return;
  }
  SeeTheAnswer(host, play, play.verdict.Judge(play.letters, looks, host.Now()));
  if (play.verdict.SawSelected()) play.answers.SawSelectedTile();
  // A game that has not answered several words in a row is not fed more for a while.
  if (!play.verdict.Pending() && play.answers.Quiet(host.Now())) throw PlayBlocked{Hitch::NoAnswer};
  // No word is entered while the game's answer to the last one is awaited: its clicks would
  // change the very cells that tell the answer. Thinking goes on meanwhile.
  const bool awaiting = play.verdict.Pending();
  Thinking& thinking = play.thinking;
  if (!FindTargetWord(host, tick, play.board, play.letters, thinking)) return;
  if (thinking.bestWord == kTargetWord && (awaiting || RefusedTargetAgain(play)))
    thinking.bestWord.clear();
  if (thinking.bestWord == kTargetWord) {
    if (FinishLeftSelection(host, tick, play)) return;
    if (const FinalClick entered = EnterTargetWord(host, tick, play))
      BeginWatch(host, play, std::string(kTargetWord), *entered);
    return;
  }
  WaveControl control;
  control.answers = play.learning ? &play.answers : nullptr;
  if (awaiting) control.awaited = play.verdict.Word();
  if (!ThinkingWave(host, tick, play.board, play.letters, play.library, thinking, control)) return;
  if (!awaiting && ShouldEnterWord(host, tick, thinking)) {
    if (FinishLeftSelection(host, tick, play)) return;
    const std::string word = thinking.bestWord;
    if (const FinalClick entered = EnterWord(host, tick, play))
      BeginWatch(host, play, word, *entered);
  }
}

}  // namespace

void GameTick(Host& host, const OptionCodes& options, PlayState& play) {
  if (host.Paused()) return;
  TickOptions tick = ReadTickOptions(options, host.random);
  // Nothing is ever read from an older copy: a copy that fails ends the tick.
  if (std::optional<Hitch> h = LookAtGame(host.desktop, host.game, play.picBack))
    throw PlayBlocked{*h};
  const Point origin = host.game.Origin();
  const ScreenSeen screen = RecogniseScreen(play.picBack, origin);
  if (screen.check >= 0) {
    // A screen or pop-up between a word and the board's answer decides nothing.
    if (play.verdict.Pending()) {
      play.verdict.Abandon();
      SeeTheAnswer(host, play, Verdict::NoDecision, Undecided::ScreenShowed);
    }
    // A lobby screen comes between rounds: the next round's words may be entered again.
    // A round's selections went with it, in the game where it ended.
    if (kScreenTable[static_cast<std::size_t>(screen.check)].reset == ThinkReset::Reset) {
      play.answers.NewRound();
      if (std::erase_if(play.thinking.selectionsLeft, [&host](const Thinking::LeftSelection& s) {
            return s.game == host.game.child;
          }) > 0)
        host.log.Write("The selection a stopped entry left went with the round");
    }
    ActOnScreen(host, screen.check, tick, play);
    return;
  }
  // A screen, pop-up or board whose marks cannot be seen cannot be told apart: nothing is played
  // until they can be, and the status line says why.
  if (screen.unknown) throw PlayBlocked{WhyUnknown(host.desktop, screen.unseenAt)};
  if (const std::optional<Point> unseen = UnseenMark(play.picBack, origin))
    throw PlayBlocked{WhyUnknown(host.desktop, *unseen)};
  if (!ProbeMatches(play.picBack, origin, kHoneycombProbe)) {
    SeeTheAnswer(host, play, play.verdict.Elapse(host.Now()));
    host.view.ShowIfDifferent(Label::Info, "No honeycomb");
    PlayWait(host, 200);
    return;
  }
  PlayBoard(host, tick, play);
}

}  // namespace zindle
