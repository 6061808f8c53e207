// The simulated word game: a script of screens and rounds that it shows one after another, drawn
// into a frame of the game area, and the clicks it receives. A click inside a screen's button
// moves on to the next step of the script. In a round the board plays for real: tiles are
// selected, words are submitted and scored, used tiles make room for new ones, and after its
// number of words the round ends. Any click the game cannot use is recorded as a fault.
// Portable C++: hosted by the simulated desktop here and by a browser stand-in on Windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/frame.h"
#include "sim/game/game_board.h"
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
};

// One step of the game's script: a screen whose button leads on, or a round on the board.
struct Step {
  GameScreen screen = GameScreen::Loading;
  RoundRules round;

  Step(GameScreen s) : screen(s) {}  // NOLINT: a list of screens is a script
  static Step Round(RoundKind kind, int words) {
    Step step(GameScreen::Board);
    step.round = {kind, words};
    return step;
  }
};

struct GameRules {
  std::uint32_t seed = 1;
  // The chance, in 1000, that a new tile is a star.
  int starsPerMille = 15;
  int fiveLetterStarsPerMille = 50;
};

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

  // Draws the game area into `game`, which should be 848 x 600.
  void Render(Frame& game) const;
  // The game area as it shows now, drawn again only after a change.
  const Frame& Picture();
  // Goes up with every change of what the game shows, so hosts can keep a rendered copy.
  std::uint64_t Version() const { return version_; }

  // A left click at a point of the game area (game coordinates) at a host's time in ms.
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
    int cell = 0;  // the tile's cell for clicks on tiles
  };
  const std::vector<Event>& Events() const { return events_; }
  std::vector<Event> Faults() const;
  // The screens whose buttons were clicked, in order.
  std::vector<GameScreen> Answered() const;
  // Called after every click has been recorded and acted on.
  void SetObserver(std::function<void(const Event&)> observer) { observer_ = std::move(observer); }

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
    int points = 0;
    std::string verdict;  // why it was rejected, or what it scored
    BoardTiles board{};   // the board it was spelled on
  };
  const std::vector<Word>& Words() const { return words_; }
  int Score() const { return score_; }

 private:
  void Show(GameScreen screen);
  void Advance();
  void StartRound(const RoundRules& rules);
  void ClickBoard(Point at, std::int64_t ms);
  void Submit(std::int64_t ms, Point at);
  void Buzz(std::int64_t ms, Point at);
  Word SelectionAsWord(std::int64_t ms) const;
  void Note(Event event);
  int StarsPerMille() const;
  bool BuzzButtonShows() const;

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
  int roundWords_ = 0;  // scored in the round under way
  int score_ = 0;
  std::uint64_t version_ = 1;
  Frame picture_;
  std::uint64_t pictureVersion_ = 0;
  std::vector<Event> events_;
  std::vector<Word> words_;
  std::function<void(const Event&)> observer_;
};

}  // namespace zindle::sim
