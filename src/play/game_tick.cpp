#include "play/game_tick.h"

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
          CheckedAdd(tick.stepDelay, static_cast<std::int32_t>(check.hold)));
  host.log.Write("Screen answered: " + std::string(check.status));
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
  if (recognised < 2) {
    host.view.ShowIfDifferent(Label::Info, "Wait");
    return;
  }
  Thinking& thinking = play.thinking;
  if (!FindTargetWord(host, tick, play.board, play.letters, thinking)) return;
  if (thinking.bestWord == kTargetWord) {
    EnterTargetWord(host, tick, play.board, play.letters, thinking);
    return;
  }
  if (!ThinkingWave(host, tick, play.board, play.letters, play.library, thinking)) return;
  if (ShouldEnterWord(host, tick, thinking))
    EnterWord(host, tick, play.board, play.letters, thinking);
}

}  // namespace

void GameTick(Host& host, const OptionCodes& options, PlayState& play) {
  if (host.Paused()) return;
  TickOptions tick = ReadTickOptions(options, host.random);
  // Nothing is ever read from an older copy: a copy that fails ends the tick.
  if (!CaptureScreen(host.desktop, host.game.area, play.picBack))
    throw PlayBlocked{Hitch::ScreenNotCopied};
  const int screen = MatchScreen(play.picBack, host.game.Origin());
  if (screen >= 0) {
    ActOnScreen(host, kScreenTable[static_cast<std::size_t>(screen)], tick, play);
    return;
  }
  if (!ProbeMatches(play.picBack, host.game.Origin(), kHoneycombProbe)) {
    host.view.ShowIfDifferent(Label::Info, "No honeycomb");
    PlayWait(host, 200);
    return;
  }
  PlayBoard(host, tick, play);
}

}  // namespace zindle
