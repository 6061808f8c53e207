#include "play/game_tick.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "common/numeric.h"
#include "common/scale.h"
#include "desktop/sight.h"
#include "play/decide.h"
#include "play/screen_table.h"
#include "play/see.h"
#include "play/tick_options.h"
#include "play/unrecognised.h"
#include "play/word_entry.h"
#include "play/word_search.h"

namespace zindle {
namespace {

// Answers a recognised screen: its status, the reset, a short wait, then one click in its button,
// made only while a fresh look still shows that screen.
Task<std::optional<Hitch>> AnswerScreen(Host& host, int index, const TickOptions& tick,
                                        PlayState& play) {
  const ScreenCheck& check = kScreenTable[static_cast<std::size_t>(index)];
  host.Tell(told::ScreenAnswering{index});
  if (check.reset == ThinkReset::Reset) play.thinking.Restart();
  co_await host.act.PlayWait(RoundHalfEven(tick.stepDelay / 2.0));
  if (host.Paused()) co_return std::nullopt;
  const Sight still =
      See(host.desktop, host.game, play.freshLook, play.board, play.glyphs, tick.startWithCode);
  if (still.failed) co_return still.failed;
  if (still.screenUnknown) co_return still.unseenMark;
  if (still.screen != index) co_return std::nullopt;  // it went meanwhile: the next tick looks
  const Result<> click =
      co_await host.act.ClickIn(host.game, {0, 0}, check.click,
                                CheckedAdd(tick.stepDelay, static_cast<std::int32_t>(check.hold)),
                                [&] { host.Tell(told::ScreenAnswered{index}); });
  co_return click.HitchOf();
}

// Whether a watch that ended undecided counts as the game not answering: not when a screen or
// pop-up showed, which is an answer of its own (the round's end among them).
enum class Undecided { NoAnswer, PopUp, RoundEnded };

told::Answer AnswerOf(Verdict verdict, Undecided undecided) {
  if (verdict == Verdict::Taken) return told::Answer::Taken;
  if (verdict == Verdict::Refused) return told::Answer::Refused;
  return undecided == Undecided::RoundEnded ? told::Answer::RoundEnded
         : undecided == Undecided::PopUp    ? told::Answer::PopUp
                                            : told::Answer::NoAnswer;
}

void TellLessons(Host& host, const PlayState& play, const std::vector<Lesson>& lessons) {
  for (const Lesson& lesson : lessons) host.Tell(TellLesson(lesson, play.refused));
}

// Words taken as refused lately whose tiles show other letters on this board: the game took them
// late, and is that slow. On a board that also took the awaited word, they changed with its tiles
// falling when they still showed at its final click; otherwise which of the two changed them
// cannot be told.
void SeeRefusedButChanged(Host& host, PlayState& play, bool tookAWord) {
  for (const VerdictWatch::Changed& c : play.verdict.RefusedButChanged(play.letters, host.Now())) {
    if (tookAWord) {
      if (play.learning && !play.verdict.BoardHeld())
        TellLessons(host, play, play.answers.ChangedWithATake(c.word));
      continue;
    }
    play.verdict.TakenLate(c);
    host.Tell(told::AnswerSeen{told::Answer::TakenLate, c.word, c.path, c.afterMs});
    if (play.learning) TellLessons(host, play, play.answers.TakenLate(c.word));
  }
  // After a take the tiles fall: the refused words' tiles tell nothing more.
  if (tookAWord) play.verdict.ForgetRefusals();
}

// What the game made of the last word entered, as far as this tick tells: a word it refused is
// not found again in this round, and thinking moves on at once when it held that word. What the
// answer taught is told.
void SeeTheAnswer(Host& host, PlayState& play, Verdict verdict,
                  Undecided undecided = Undecided::NoAnswer) {
  if (verdict == Verdict::None) return;
  const VerdictWatch& watch = play.verdict;
  if (watch.What() == Watched::LeftSelection) {
    // No word of Zindle's: its answer only let the board settle.
    host.Tell(told::SelectionAnswer{AnswerOf(verdict, undecided), watch.Word(), watch.Path()});
    return;
  }
  const std::string& word = watch.Word();
  host.Tell(told::AnswerSeen{AnswerOf(verdict, undecided), word, watch.Path()});
  if (word == kTargetWord && verdict == Verdict::Refused) {
    // Not a word of the library: nothing to learn of it, but its star cells are not tried again.
    play.refusedTarget = watch.Path();
    return;
  }
  if (undecided == Undecided::NoAnswer) {
    // Whether the game answers is watched also without learning.
    const Answer answer{word, verdict, watch.Board(), watch.DecidedAfterMs(), watch.Shown()};
    const std::vector<Lesson> lessons =
        play.answers.Note(answer, watch.SlowestTakenMs(), host.Now());
    if (play.learning && word != kTargetWord) TellLessons(host, play, lessons);
  }
  Thinking& thinking = play.thinking;
  // No answer: the final click may never have reached the game, and the word's tiles may still be
  // selected there. The next entry finishes them first, but only where the game shows them
  // still selected.
  if (verdict == Verdict::NoDecision && undecided == Undecided::NoAnswer) {
    thinking.LeaveSelection(
        host.game.child, watch.Path(), watch.Path()[0],
        [&](int i) -> const std::string& { return watch.Letters()[static_cast<std::size_t>(i)]; },
        [&](int i) { return watch.Looks()[static_cast<std::size_t>(i)]; }, true, false);
  }
  if (verdict == Verdict::Refused && thinking.bestWord == word) thinking.Forget();
}

void BeginWatch(PlayState& play, const std::string& word, const Entered& entered) {
  play.verdict.Begin(word, play.thinking.bestPath, entered.letters, entered.before, entered.shown,
                     entered.board, entered.clickedAt);
  play.verdict.SetBoardHeld(entered.boardHeld);
}

// Act on the board: see the game's answer to the last word, look for the target word, think one
// wave and maybe enter a word.
// The selection a stopped entry left is finished first; then the word is entered, and its answer
// awaited. The hitch that ended the tick, if one did.
template <typename Enter>
Task<std::optional<Hitch>> FinishThenEnter(Host& host, const TickOptions& tick, PlayState& play,
                                           bool selectionLeft, std::string word, Enter&& enter) {
  if (selectionLeft) {
    const Result<Finish> finished = co_await FinishLeftSelection(host, tick, play);
    if (!finished.Ok()) co_return finished.HitchOf();
    if (finished.Value() == Finish::Finished) co_return std::nullopt;
  }
  const Result<Entry> end = co_await enter(host, tick, play);
  if (end.Ok() && end.Value()) BeginWatch(play, word, *end.Value());
  co_return end.HitchOf();
}

Task<std::optional<Hitch>> PlayBoard(Host& host, TickOptions& tick, PlayState& play,
                                     const Sight& sight) {
  const Verdict verdict = play.verdict.Judge(play.letters, sight.looks, host.Now());
  SeeRefusedButChanged(host, play, verdict == Verdict::Taken);
  if (play.verdict.TakeSawSelected()) SawSelected(host, play, play.verdict.Word());
  SeeTheAnswer(host, play, verdict);
  if (HoldOff(play, host.Now())) co_return Hitch::NoAnswer;
  const bool awaiting = play.verdict.Pending();
  const bool selectionLeft = play.thinking.SelectionLeftIn(host.game.child) != nullptr;
  Thinking& thinking = play.thinking;
  if (!(co_await FindTargetWord(host, tick, play.board, play.letters, thinking)).Ok())
    co_return std::nullopt;
  switch (DecideOnTarget(play, awaiting, selectionLeft)) {
    case OnTarget::LetGo:
      thinking.DropBestWord();
      break;
    case OnTarget::FinishSelection:
    case OnTarget::Enter:
      co_return co_await FinishThenEnter(host, tick, play, selectionLeft, std::string(kTargetWord),
                                         EnterTargetWord);
    case OnTarget::NotFound:
      break;
  }
  WaveControl control;
  control.answers = play.learning ? &play.answers : nullptr;
  if (awaiting) control.awaited = play.verdict.Word();
  if (!(co_await ThinkingWave(host, tick, play.board, play.letters, play.library, thinking,
                              control))
           .Ok())
    co_return std::nullopt;
  switch (DecideOnWave(tick, thinking, host.Now(), awaiting, selectionLeft)) {
    case OnWave::Nothing:
      co_return std::nullopt;
    case OnWave::FinishSelection:
    case OnWave::Enter:
      co_return co_await FinishThenEnter(host, tick, play, selectionLeft, thinking.bestWord,
                                         EnterWord);
  }
  co_return std::nullopt;
}

// The browser's zoom that draws the game at the scale it is located at (100 where the display
// tells no DPI).
int ZoomOf(const GameWindow& game) {
  if (game.dpi <= 0) return 100;
  return static_cast<int>(std::lround(game.scale * 9600.0 / game.dpi));
}

// The largest zoom the browser draws a page at whose game, at a scale it plays at, lies on one
// display from the area's top-left pixel; none where that is no larger than the scale the game
// is located at.
std::optional<int> WidestZoomOnDisplay(Desktop& desktop, const GameWindow& game) {
  std::optional<int> widest;
  double widestScale = game.scale;
  for (int zoom : kBrowserZooms) {
    const double scale = ScaleOf(game.dpi, zoom);
    if (scale <= widestScale || scale > kMostScale) continue;
    const Size size = ScaledSize(kGameSize, scale);
    const std::int64_t right = std::int64_t{game.area.left} + size.width;
    const std::int64_t bottom = std::int64_t{game.area.top} + size.height;
    if (right > INT32_MAX || bottom > INT32_MAX) continue;
    if (!desktop.OnOneDisplay(Rect{game.area.left, game.area.top, static_cast<std::int32_t>(right),
                                   static_cast<std::int32_t>(bottom)}))
      continue;
    widest = zoom;
    widestScale = scale;
  }
  return widest;
}

// A look that recognised nothing: told as such while it is new, and once such looks have lasted,
// with what the last one shows (and the picture, when one is due); after that the status stays.
void TellUnrecognised(Host& host, PlayState& play, const Sight& sight) {
  const auto plain = [&] {
    if (sight.honeycomb)
      host.Tell(told::TooFewLetters{});
    else
      host.Tell(told::NoHoneycomb{});
  };
  if (!play.watchUnrecognised) return plain();
  const UnrecognisedWatch::Noted noted = play.unrecognised.Note(host.Now());
  if (noted.findScale) {
    // The game may be drawn at another scale than the one assumed (the user zoomed the page):
    // the finder looks for it on a copy of the whole area; a scale that plays is the locator's
    // from the next tick on, one that does not is said with the zoom that would play.
    const Frame& picture =
        LookAtGame(host.desktop, host.game, play.wholeLook) ? play.picBack : play.wholeLook;
    const ScaleFound found =
        FindScale(picture, host.game.View(), host.game.dpi, play.board, play.glyphs);
    if (found.kind == ScaleFound::Kind::Plays) {
      play.zoomSeen = found.zoomPercent;
      play.unrecognised.Reset();
      return host.Tell(told::ScaleSeen{found.scale, host.game.dpi, found.zoomPercent});
    }
    // Nothing at any scale: the game may be drawn larger than its area (the page zoomed up), cut
    // short there, with a screen's marks beyond the cut. The area is sized once in the run for
    // the largest zoom whose game fits on the display, where a game drawn at up to that shows
    // whole; should the finder see nothing there either, it is sized back for the zoom it had.
    if (found.kind == ScaleFound::Kind::None) {
      if (!play.unrecognised.Widened()) {
        const std::optional<int> widest = WidestZoomOnDisplay(host.desktop, host.game);
        if (widest) {
          play.unrecognised.Widen(ZoomOf(host.game));
          play.zoomSeen = *widest;
        }
      } else if (const std::optional<int> back = play.unrecognised.TakeWidenedFrom()) {
        play.zoomSeen = *back;
      }
    }
    if (found.kind != ScaleFound::Kind::None) {
      if (!play.unrecognised.Advised(found.scale)) return host.Tell(told::StillNotRecognised{});
      return host.Tell(told::ScaleDoesNotPlay{ScaleDoesNotPlayWhy(found.kind), found.scale,
                                              host.game.dpi, found.advisedZoomPercent});
    }
  }
  switch (noted.step) {
    case UnrecognisedWatch::Step::Watching:
      if (play.unrecognised.AdviceGiven()) return host.Tell(told::StillNotRecognised{});
      return plain();
    case UnrecognisedWatch::Step::Reported:
      return host.Tell(told::StillNotRecognised{});
    case UnrecognisedWatch::Step::Report:
      break;
  }
  // The analysis looks all over the game (for it drawn at another scale or place), and the
  // picture shows all of it: a copy of the whole area is taken for them. Should that copy fail,
  // the tick's own look is analysed.
  const Frame& picture =
      LookAtGame(host.desktop, host.game, play.wholeLook) ? play.picBack : play.wholeLook;
  told::NotRecognised report = AnalyseUnrecognised(picture, host.game.View(), host.game.dpi,
                                                   play.board, play.glyphs, sight.honeycomb);
  report.forMs = noted.forMs;
  report.picture = noted.pictureDue ? &picture : nullptr;
  host.Tell(report);
}

}  // namespace

Task<std::optional<Hitch>> GameTick(Host& host, const OptionCodes& options, PlayState& play) {
  if (host.Paused()) co_return std::nullopt;
  TickOptions tick = ReadTickOptions(options, host.random);
  // See. Nothing is ever read from an older copy: a copy that fails ends the tick.
  const Sight sight = See(host.desktop, host.game, play.picBack, play.board, play.glyphs,
                         tick.startWithCode, {AllCells(), play.boardSeen});
  play.boardSeen = sight.boardRead;
  // Decide and act.
  const OnSight decision = DecideOnSight(sight);
  if (decision.kind == OnSight::Kind::AnswerScreen || decision.kind == OnSight::Kind::Board)
    play.unrecognised.Reset();
  else if (!decision.recognisesNothing)
    play.unrecognised.BreakRun();
  switch (decision.kind) {
    case OnSight::Kind::Blocked:
      co_return decision.hitch;
    case OnSight::Kind::AnswerScreen: {
      // A screen or pop-up between a word and the board's answer decides nothing.
      const bool roundEnded = decision.roundEnded;
      if (play.verdict.Pending()) {
        play.verdict.Abandon();
        SeeTheAnswer(host, play, Verdict::NoDecision,
                     roundEnded ? Undecided::RoundEnded : Undecided::PopUp);
      }
      // A lobby screen comes between rounds: the next round's words may be entered again, and a
      // round's selections went with it, in the game where it ended.
      if (roundEnded) {
        play.verdict.ForgetRefusals();
        const std::vector<Lesson> lessons = play.answers.NewRound();
        if (play.learning) TellLessons(host, play, lessons);
        if (play.thinking.ForgetSelectionIn(host.game.child) > 0)
          host.Tell(told::SelectionWentWithRound{});
      }
      co_return co_await AnswerScreen(host, decision.screen, tick, play);
    }
    case OnSight::Kind::NoHoneycomb:
      SeeTheAnswer(host, play, play.verdict.Elapse(host.Now()));
      TellUnrecognised(host, play, sight);
      co_await host.act.PlayWait(200);
      co_return std::nullopt;
    case OnSight::Kind::TooFewLetters:
    case OnSight::Kind::Board:
      break;
  }
  tick.fiveLetterMode = sight.fiveLetterMode;
  if (tick.fiveLetterMode) tick.minWordLength = 5;
  co_await host.act.Pump();
  if (host.Paused()) co_return std::nullopt;
  play.letters = sight.letters;
  if (decision.kind == OnSight::Kind::TooFewLetters) {
    SeeTheAnswer(host, play, play.verdict.Elapse(host.Now()));
    if (decision.hitch) co_return decision.hitch;
    TellUnrecognised(host, play, sight);
    co_return std::nullopt;
  }
  co_return co_await PlayBoard(host, tick, play, sight);
}

}  // namespace zindle
