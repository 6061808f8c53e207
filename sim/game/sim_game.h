// The simulated word game: a script of screens and rounds drawn into the game area, and the
// clicks it receives. In a round the board plays for real (words scored or refused, tiles that
// fall, rounds ended by their words or their time); a click it cannot use is a fault. Portable
// C++, hosted by the simulated desktop and by a browser stand-in, which tell it the time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame.h"
#include "sim/game/game_board.h"
#include "sim/game/game_dictionary.h"
#include "sim/game/game_screens.h"
#include "sim/game/honeycomb_painter.h"

namespace zindle::sim {

// Normal rounds; five-letter rounds, which show their marker and take no word shorter than five
// letters; buzz rounds, which begin with five stars in a column that score a buzz word together.
// In every round a star tile stands for any letter.
enum class RoundKind { Normal, FiveLetter, Buzz };

struct RoundRules {
  RoundKind kind = RoundKind::Normal;
  int words = 0;  // the round ends after this many scored words; 0: a still board
  // The round also ends when this much time has passed since the game first saw the round's time
  // (an Update or a click), as if its last word had been scored; 0: no limit.
  std::int64_t timeLimitMs = 0;
};

// One step of the game's script: a screen whose button leads on, or a round on the board.
struct Step {
  GameScreen screen = GameScreen::Loading;
  RoundRules round;

  Step(GameScreen s) : screen(s) {}  // NOLINT: a list of screens is a script
  static Step Round(RoundKind kind, int words, std::int64_t timeLimitMs = 0) {
    Step step(GameScreen::Board);
    step.round = {kind, words, timeLimitMs};
    return step;
  }
};

struct GameRules {
  std::uint32_t seed = 1;
  // The chance, in 1000, that a new tile is a star.
  int starsPerMille = 15;
  int fiveLetterStarsPerMille = 50;
  // Words of the dictionary that this game's own dictionary lacks: a fixed share, in 1000 (0 to
  // 1000), picked by a hash of the word and refuseSeed, the same words on every machine; and
  // the words of a list, in upper case.
  int refusePerMille = 0;
  std::uint32_t refuseSeed = 0;
  std::vector<std::string> refusedWords = {};
  // Every word of at least this many letters is refused (0: none), as a dictionary that lacks the
  // rare long words would.
  int refuseFromLength = 0;
  // How long a scored word's tiles stay on the board, drawn as selected, before they fall away.
  std::int64_t clearDelayMs = 0;
  // A word scored in this round is refused when it comes again, as some games refuse repeats.
  bool refuseRepeats = false;
  // How long after its click a tile is drawn selected, as a page slow to draw shows it.
  std::int64_t selectedDrawnAfterMs = 0;
  // Clicks the game never gets, in 1000 (1000: it ignores every click), drawn from loseSeed.
  int losePerMille = 0;
  std::uint32_t loseSeed = 1;
  // How the page shows a word's answer: whether it draws the tiles a word selects at all, whether
  // it lets go of their drawing as soon as the word is sent (its tiles then wait to fall drawn as
  // any other), and whether a click that comes while a scored word's tiles wait to fall is dropped
  // (otherwise the tiles fall first and the click is taken).
  bool drawsSelection = true;
  bool deselectsOnSend = false;
  bool dropsClicksWhileFalling = false;
};

// Whether a game under `rules` refuses `word` (upper case), whether or not it is a word at all.
bool RefusesWord(const GameRules& rules, std::string_view word);

// Points for a word of n letters (a Q tile counts two); 0 below 2 or above 10.
int WordPoints(std::size_t letters);
inline constexpr int kBuzzPoints = 50;

class SimGame {
 public:
  explicit SimGame(std::vector<Step> script = {GameScreen::Loading},
                   Scheme scheme = Scheme::Standard, GameRules rules = {});

  // Starts the script afresh at its first step, the tiles afresh from the rules' seed. After the
  // last step the game shows the loading page.
  void SetScript(std::vector<Step> script);
  void SetScheme(Scheme scheme);
  GameScreen Current() const { return current_; }
  std::size_t ScriptPosition() const { return position_; }
  bool ScriptDone() const { return position_ >= script_.size(); }

  // A still board: shown on the board screen and behind the Okay pop-ups until a round deals one.
  void SetBoard(const BoardTiles& tiles, bool fiveLetterMode);
  const BoardTiles& Tiles() const { return board_.Tiles(); }
  const std::vector<int>& Selection() const { return board_.Selection(); }

  // The round under way: its number from 1 (0 before the first) and whether the board takes
  // clicks now.
  int RoundNumber() const { return roundNumber_; }
  bool InRound() const;
  RoundKind Kind() const { return round_.kind; }

  // Applies what is due at the host's time `ms`: tiles that fall after their delay, a round whose
  // time is up. Hosts call it before drawing; Click and ClickOutside call it too.
  void Update(std::int64_t ms);

  // Faults of the game itself. From now on this share of clicks (in 1000) never reaches the game.
  void LoseClicks(int perMille) { rules_.losePerMille = perMille; }
  // From now on a scored word's tiles stay this long before they fall.
  void SetClearDelay(std::int64_t ms) { rules_.clearDelayMs = ms; }
  // From now on the page shows answers as `rules` say (drawsSelection, deselectsOnSend,
  // dropsClicksWhileFalling, clearDelayMs); what it draws changes at once.
  void ShowAnswersAs(const GameRules& rules);
  const GameRules& Rules() const { return rules_; }
  // The game hangs until `ms`: it takes no click and shows no change, its clock stands still.
  void FreezeUntil(std::int64_t ms) { frozenUntilMs_ = ms; }
  bool Frozen(std::int64_t ms) const { return frozenUntilMs_ && ms < *frozenUntilMs_; }
  // In a round, a pop-up shows over the board at once; its button leads back to the board, whose
  // selection is gone. False outside a round.
  bool Interrupt(GameScreen popup);
  // The round under way ends now, as if its time were up. False outside a round.
  bool EndRound();
  // The tile of `cell` takes another letter and the selection stays, as when the tiles of an
  // earlier word fall under it.
  void ReplaceTile(int cell, Tile tile);
  // Whether a scored word's tiles are still waiting to fall.
  bool RemovalPending() const { return pendingRemovalMs_.has_value(); }
  // Whatever waits for its time is done now: tiles waiting to fall fall. For a machine that slept,
  // while the page's own clock went on.
  void Settle() {
    if (RemovalPending()) RemoveScored();
  }
  // The page was closed and opened again: tiles selected before are selected no more.
  void Reload() {
    board_.ClearSelection();
    Changed();
  }

  // Draws the game area into `game`, which should be 848 x 600.
  void Render(Frame& game) const;
  // The game area as it shows now, drawn again only after a change.
  const Frame& Picture();
  // Goes up with every change of what the game shows, so hosts can keep a rendered copy; and the
  // host's time of the latest change (as of the latest Update or click).
  std::uint64_t Version() const { return version_; }
  std::int64_t ChangedAtMs() const { return changedAtMs_; }
  // The host's times at which the tiles last changed (dealt, fallen or replaced) and at which
  // the screen or pop-up shown last changed.
  std::int64_t TilesChangedAtMs() const { return tilesChangedAtMs_; }
  std::int64_t ScreenChangedAtMs() const { return screenChangedAtMs_; }

  // A left click at a point of the game area (game coordinates) at a host's time in ms. A click on
  // the board while a scored word's tiles wait to fall lets them fall first and then acts on the
  // board as it is now, as the game would once its animation is over.
  void Click(Point at, std::int64_t ms);
  // A click that reached the host's window outside the game area.
  void ClickOutside(Point at, std::int64_t ms, const std::string& where);

  enum class Target { ScreenButton, Tile, FinishButton, BuzzButton, Nothing, OutsideGame };
  struct Event {
    std::int64_t ms;
    GameScreen screen;  // the screen shown when the click came
    Point at;           // game coordinates, or the host's for clicks outside
    bool fault;
    std::string what;
    Target target = Target::Nothing;
    int cell = 0;       // the tile's cell for clicks on tiles
    bool lost = false;  // the game never got it (a click lost, or the game frozen)
  };
  // The clicks, in order: all of them while history is kept, otherwise only the latest few
  // hundred.
  const std::vector<Event>& Events() const { return events_; }
  // The faults and the screens whose buttons were clicked, among Events().
  std::vector<Event> Faults() const;
  std::vector<GameScreen> Answered() const;
  // Called after every click has been recorded and acted on, whether or not history is kept.
  void SetObserver(std::function<void(const Event&)> observer) { observer_ = std::move(observer); }
  // On (the default), Events() and Words() keep everything; off, only their latest few hundred
  // entries, so that a game played for days keeps its memory. Totals() counts either way.
  void SetKeepHistory(bool keep);

  // A submitted word: the selection at the click on the finish or the buzz button.
  struct Word {
    std::int64_t ms = 0;
    int round = 0;
    RoundKind kind = RoundKind::Normal;
    bool buzz = false;       // through the buzz button
    std::vector<int> cells;  // in the order selected
    std::string letters;     // as the tiles spell it: "QU" for a Q tile, "?" for a star
    std::string word;        // the dictionary word it counted as; empty when rejected
    bool scored = false;
    bool refused = false;  // a word of the dictionary that this game's dictionary lacks
    bool repeat = false;   // refused as scored already in this round
    int points = 0;
    std::string verdict;  // why it was rejected, or what it scored
    BoardTiles board{};   // the board it was spelled on
  };
  // The submitted words, all or the latest few hundred as Events().
  const std::vector<Word>& Words() const { return words_; }
  int Score() const { return score_; }

  // Everything the game has seen, counted from the start whether or not history is kept.
  struct Counts {
    std::int64_t clicks = 0;
    std::int64_t faults = 0;
    std::int64_t answered = 0;   // screen buttons clicked
    std::int64_t submitted = 0;  // words through the finish or the buzz button
    std::int64_t scored = 0;
    std::int64_t refused = 0;
    std::int64_t roundsTimedOut = 0;
    std::int64_t early = 0;    // clicks while a scored word's tiles still waited to fall
    std::int64_t lost = 0;     // clicks the game never got
    std::int64_t dropped = 0;  // clicks dropped while a scored word's tiles waited to fall
  };
  const Counts& Totals() const { return totals_; }

 private:
  void Show(GameScreen screen);
  void Advance();
  void StartRound(const RoundRules& rules);
  // A scored word's tiles fall now (no delay) or once the delay is over.
  void LetScoredTilesFall(std::int64_t ms);
  // The scored word's tiles fall; the round ends when that was its last word.
  void RemoveScored();
  bool Refuses() const;
  WordFilter Takes() const;
  void ClickBoard(Point at, std::int64_t ms);
  void Submit(std::int64_t ms, Point at);
  void Buzz(std::int64_t ms, Point at);
  Word SelectionAsWord(std::int64_t ms) const;
  void Note(Event event);
  void Keep(Word word);
  int StarsPerMille() const;
  bool BuzzButtonShows() const;
  // Whether the selected tile in `cell` is drawn selected by now.
  bool SelectedDrawn(int cell) const;
  void Changed() {
    ++version_;
    changedAtMs_ = now_.value_or(0);
  }
  void TilesChanged() {
    Changed();
    tilesChangedAtMs_ = changedAtMs_;
  }

  std::vector<Step> script_;
  std::size_t position_ = 0;
  GameScreen current_ = GameScreen::Loading;
  Scheme scheme_;
  GameRules rules_;
  TileSource source_;
  GameBoard board_;
  bool fiveLetterMode_ = false;
  RoundRules round_;
  int roundNumber_ = 0;
  int roundWords_ = 0;                            // scored in the round under way
  std::optional<std::int64_t> now_;               // the host's time at the latest Update or click
  std::optional<std::int64_t> roundStartMs_;      // when the game first saw the round's time
  std::optional<std::int64_t> pendingRemovalMs_;  // when the selected tiles fall
  std::optional<std::int64_t> frozenUntilMs_;
  // The pop-up shown over the round under way, whose button leads back to the board.
  std::optional<GameScreen> interruption_;
  std::vector<std::string> roundScored_;  // the words scored in the round under way
  std::array<std::int64_t, kCellCount + 1> selectedAtMs_{};  // when each tile was selected
  int selectedDrawn_ = 0;  // how many selected tiles were drawn selected at the last Update
  std::uint64_t loseDraws_ = 0;
  int score_ = 0;
  std::uint64_t version_ = 1;
  std::int64_t changedAtMs_ = 0;
  std::int64_t tilesChangedAtMs_ = 0;
  std::int64_t screenChangedAtMs_ = 0;
  Frame picture_;
  std::uint64_t pictureVersion_ = 0;
  std::vector<Event> events_;
  std::vector<Word> words_;
  bool keepHistory_ = true;
  Counts totals_;
  std::function<void(const Event&)> observer_;
};

}  // namespace zindle::sim
