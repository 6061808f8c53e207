#include "sim/game/sim_game.h"

#include <array>

#include "sim/game/game_dictionary.h"

namespace zindle::sim {
namespace {

// Points by the length of the word: long words are worth much more.
constexpr std::array<int, 11> kPointsByLength{0, 0, 1, 2, 4, 6, 9, 12, 16, 20, 25};

std::string CellText(const BoardTiles& tiles, int cell) {
  const Tile& t = tiles[static_cast<std::size_t>(cell)];
  switch (t.kind) {
    case TileKind::Letter:
      return std::string(1, t.letter);
    case TileKind::QuTile:
      return "QU";
    case TileKind::Star:
      return "*";
    case TileKind::Empty:
      break;
  }
  return "empty";
}

std::string TileName(const BoardTiles& tiles, int cell) {
  return "tile " + std::to_string(cell) + " (" + CellText(tiles, cell) + ")";
}

}  // namespace

int WordPoints(std::size_t letters) {
  return letters < kPointsByLength.size() ? kPointsByLength[letters] : 0;
}

SimGame::SimGame(std::vector<Step> script, Scheme scheme, GameRules rules)
    : scheme_(scheme), rules_(rules), source_(rules.seed) {
  SetScript(std::move(script));
}

void SimGame::SetScript(std::vector<Step> script) {
  script_ = std::move(script);
  source_ = TileSource(rules_.seed);
  position_ = 0;
  if (script_.empty()) {
    Show(GameScreen::Loading);
    return;
  }
  Show(script_.front().screen);
  if (script_.front().round.words > 0) StartRound(script_.front().round);
}

void SimGame::SetScheme(Scheme scheme) {
  scheme_ = scheme;
  ++version_;
}

void SimGame::SetBoard(const BoardTiles& tiles, bool fiveLetterMode) {
  board_.SetTiles(tiles);
  board_.ClearSelection();
  fiveLetterMode_ = fiveLetterMode;
  ++version_;
}

bool SimGame::InRound() const {
  return !ScriptDone() && current_ == GameScreen::Board && round_.words > 0;
}

void SimGame::Show(GameScreen screen) {
  current_ = screen;
  ++version_;
}

void SimGame::Advance() {
  ++position_;
  if (ScriptDone()) {
    Show(GameScreen::Loading);
    return;
  }
  const Step& step = script_[position_];
  Show(step.screen);
  if (step.screen == GameScreen::Board && step.round.words > 0) StartRound(step.round);
}

int SimGame::StarsPerMille() const {
  return round_.kind == RoundKind::FiveLetter ? rules_.fiveLetterStarsPerMille
                                              : rules_.starsPerMille;
}

void SimGame::StartRound(const RoundRules& rules) {
  round_ = rules;
  ++roundNumber_;
  roundWords_ = 0;
  fiveLetterMode_ = rules.kind == RoundKind::FiveLetter;
  board_.Deal(source_, StarsPerMille());
  if (rules.kind == RoundKind::Buzz) board_.PlaceStarColumn(source_.Below(8));
  ++version_;
}

bool SimGame::BuzzButtonShows() const {
  return InRound() && board_.SelectionIsStars(5);
}

void SimGame::Render(Frame& game) const {
  BoardMarks marks;
  marks.fiveLetterMode = fiveLetterMode_;
  for (int cell : board_.Selection()) marks.selected[static_cast<std::size_t>(cell)] = true;
  marks.buzzButton = BuzzButtonShows();
  PaintScreen(game, current_, scheme_, board_.Tiles(), marks);
}

const Frame& SimGame::Picture() {
  if (pictureVersion_ != version_ || picture_.Width() != kGameAreaWidth) {
    if (picture_.Width() != kGameAreaWidth) picture_.Resize(kGameAreaWidth, kGameAreaHeight);
    Render(picture_);
    pictureVersion_ = version_;
  }
  return picture_;
}

void SimGame::Note(Event event) {
  events_.push_back(std::move(event));
  if (observer_) observer_(events_.back());
}

void SimGame::Click(Point at, std::int64_t ms) {
  if (InRound()) {
    ClickBoard(at, ms);
    return;
  }
  const ScreenLayout& layout = LayoutOf(current_);
  if (!layout.button.Contains(at)) {
    Note({ms, current_, at, true, "click outside the button of the " + std::string(layout.name),
          Target::Nothing});
    return;
  }
  const GameScreen answered = current_;
  Advance();
  Note(
      {ms, answered, at, false, "button of the " + std::string(layout.name), Target::ScreenButton});
}

void SimGame::ClickBoard(Point at, std::int64_t ms) {
  if (BuzzButtonShows() && kBuzzButton.Contains(at)) {
    Buzz(ms, at);
    return;
  }
  if (kFinishButton.Contains(at)) {
    Submit(ms, at);
    return;
  }
  const int cell = CellAtPoint(at);
  if (cell == 0) {
    Note({ms, current_, at, true, "click between the tiles", Target::Nothing});
    return;
  }
  const std::string name = TileName(board_.Tiles(), cell);
  const Selecting result = board_.Select(cell);
  ++version_;
  switch (result) {
    case Selecting::Selected:
      Note({ms, current_, at, false, name, Target::Tile, cell});
      break;
    case Selecting::Started:
      Note({ms, current_, at, true, name + " does not touch the selection: a new one starts",
            Target::Tile, cell});
      break;
    case Selecting::AlreadySelected:
      Note({ms, current_, at, true, name + " is selected already", Target::Tile, cell});
      break;
    case Selecting::NoTile:
      Note({ms, current_, at, true, "click on the empty cell " + std::to_string(cell), Target::Tile,
            cell});
      break;
  }
}

SimGame::Word SimGame::SelectionAsWord(std::int64_t ms) const {
  Word w;
  w.ms = ms;
  w.round = roundNumber_;
  w.kind = round_.kind;
  w.cells = board_.Selection();
  w.letters = board_.Spelling();
  w.board = board_.Tiles();
  return w;
}

void SimGame::Submit(std::int64_t ms, Point at) {
  Word w = SelectionAsWord(ms);
  if (w.cells.empty()) {
    w.verdict = "nothing selected";
  } else if (fiveLetterMode_ && w.letters.size() < 5) {
    w.verdict = "shorter than five letters";
  } else {
    w.word = GameDictionary::Shared().Resolve(w.letters);
    if (w.word.empty()) w.verdict = "not a word";
  }
  w.scored = !w.word.empty();
  if (w.scored) {
    w.points = WordPoints(w.word.size());
    w.verdict = "scores " + std::to_string(w.points);
    score_ += w.points;
    board_.RemoveSelection(source_, StarsPerMille());
  } else {
    board_.ClearSelection();
  }
  ++version_;
  const std::string what = "finish button: " + (w.letters.empty() ? "(nothing)" : w.letters) +
                           (w.scored ? " " : " rejected, ") + w.verdict;
  words_.push_back(std::move(w));
  if (words_.back().scored && ++roundWords_ >= round_.words) Advance();
  Note({ms, GameScreen::Board, at, false, what, Target::FinishButton});
}

void SimGame::Buzz(std::int64_t ms, Point at) {
  Word w = SelectionAsWord(ms);
  w.buzz = true;
  w.scored = true;
  w.points = kBuzzPoints;
  w.verdict = "buzz word scores " + std::to_string(kBuzzPoints);
  score_ += w.points;
  board_.RemoveSelection(source_, StarsPerMille());
  ++version_;
  const std::string what = "buzz button: " + w.verdict;
  words_.push_back(std::move(w));
  Note({ms, GameScreen::Board, at, false, what, Target::BuzzButton});
}

void SimGame::ClickOutside(Point at, std::int64_t ms, const std::string& where) {
  Note({ms, current_, at, true, "click on " + where, Target::OutsideGame});
}

std::vector<SimGame::Event> SimGame::Faults() const {
  std::vector<Event> faults;
  for (const Event& e : events_)
    if (e.fault) faults.push_back(e);
  return faults;
}

std::vector<GameScreen> SimGame::Answered() const {
  std::vector<GameScreen> answered;
  for (const Event& e : events_)
    if (e.target == Target::ScreenButton) answered.push_back(e.screen);
  return answered;
}

}  // namespace zindle::sim
