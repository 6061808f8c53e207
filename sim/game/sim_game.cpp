#include "sim/game/sim_game.h"

#include <algorithm>
#include <array>
#include <string>

#include "sim/game/game_dictionary.h"

namespace zindle::sim {
namespace {

// Points by the length of the word: long words are worth much more.
constexpr std::array<int, 11> kPointsByLength{0, 0, 1, 2, 4, 6, 9, 12, 16, 20, 25};

// Without history the game keeps between this many and twice this many events and words.
constexpr std::size_t kKeptEntries = 256;

// A number from 0 to 999 for a word and a seed: FNV-1a over the seed's four bytes (lowest first)
// and the word's, then mixed so that every bit of the hash moves the remainder. Only fixed-width
// unsigned arithmetic, so every machine draws the same.
int RefusalDraw(std::string_view word, std::uint32_t seed) {
  std::uint32_t h = 2166136261u;
  const auto add = [&h](std::uint8_t byte) {
    h ^= byte;
    h *= 16777619u;
  };
  for (int shift = 0; shift < 32; shift += 8) add(static_cast<std::uint8_t>(seed >> shift));
  for (char c : word) add(static_cast<std::uint8_t>(c));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return static_cast<int>(h % 1000u);
}

template <typename T>
void Append(std::vector<T>& list, T entry, bool keepAll) {
  list.push_back(std::move(entry));
  if (!keepAll && list.size() >= 2 * kKeptEntries)
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kKeptEntries));
}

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

bool RefusesWord(const GameRules& rules, std::string_view word) {
  for (const std::string& refused : rules.refusedWords)
    if (refused == word) return true;
  if (rules.refuseFromLength > 0 && word.size() >= static_cast<std::size_t>(rules.refuseFromLength))
    return true;
  return rules.refusePerMille > 0 && RefusalDraw(word, rules.refuseSeed) < rules.refusePerMille;
}

SimGame::SimGame(std::vector<Step> script, Scheme scheme, GameRules rules)
    : scheme_(scheme), rules_(std::move(rules)), source_(rules_.seed) {
  SetScript(std::move(script));
}

void SimGame::SetScript(std::vector<Step> script) {
  script_ = std::move(script);
  source_ = TileSource(rules_.seed);
  position_ = 0;
  now_.reset();  // the first round's time starts with the next Update or click
  pendingRemovalMs_.reset();
  if (script_.empty()) {
    Show(GameScreen::Loading);
    return;
  }
  Show(script_.front().screen);
  if (script_.front().round.words > 0) StartRound(script_.front().round);
}

void SimGame::SetScheme(Scheme scheme) {
  scheme_ = scheme;
  Changed();
}

void SimGame::SetBoard(const BoardTiles& tiles, bool fiveLetterMode) {
  board_.SetTiles(tiles);
  board_.ClearSelection();
  pendingRemovalMs_.reset();
  fiveLetterMode_ = fiveLetterMode;
  TilesChanged();
}

bool SimGame::InRound() const {
  return !ScriptDone() && current_ == GameScreen::Board && round_.words > 0;
}

void SimGame::Show(GameScreen screen) {
  current_ = screen;
  Changed();
  screenChangedAtMs_ = changedAtMs_;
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
  roundScored_.clear();
  roundStartMs_ = now_;
  fiveLetterMode_ = rules.kind == RoundKind::FiveLetter;
  board_.Deal(source_, StarsPerMille());
  if (rules.kind == RoundKind::Buzz) board_.PlaceStarColumn(source_.Below(8));
  TilesChanged();
}

bool SimGame::BuzzButtonShows() const {
  return InRound() && !RemovalPending() && board_.SelectionIsStars(5);
}

void SimGame::Update(std::int64_t ms) {
  if (Frozen(ms)) return;  // its clock stands still too
  now_ = ms;
  if (rules_.selectedDrawnAfterMs > 0) {
    // Tiles whose time to be drawn selected came: the picture changes.
    int drawn = 0;
    for (int cell : board_.Selection()) drawn += SelectedDrawn(cell);
    if (drawn != selectedDrawn_) {
      selectedDrawn_ = drawn;
      Changed();
    }
  }
  if (pendingRemovalMs_ && ms >= *pendingRemovalMs_) RemoveScored();
  if (!InRound()) return;
  if (!roundStartMs_) roundStartMs_ = ms;
  if (round_.timeLimitMs <= 0 || ms - *roundStartMs_ < round_.timeLimitMs) return;
  // Time is up: the word whose tiles still wait falls first, which may end the round already.
  const int round = roundNumber_;
  if (RemovalPending()) RemoveScored();
  if (!InRound() || roundNumber_ != round) return;
  board_.ClearSelection();
  ++totals_.roundsTimedOut;
  Advance();
}

void SimGame::RemoveScored() {
  board_.RemoveSelection(source_, StarsPerMille());
  pendingRemovalMs_.reset();
  TilesChanged();
  if (InRound() && roundWords_ >= round_.words) Advance();
}

void SimGame::ShowAnswersAs(const GameRules& rules) {
  rules_.drawsSelection = rules.drawsSelection;
  rules_.deselectsOnSend = rules.deselectsOnSend;
  rules_.dropsClicksWhileFalling = rules.dropsClicksWhileFalling;
  rules_.clearDelayMs = rules.clearDelayMs;
  Changed();
}

void SimGame::SetKeepHistory(bool keep) {
  keepHistory_ = keep;
  if (keep) return;
  // Trimmed as Append trims, so that both lists stay within their bound from now on.
  const auto trim = [](auto& list) {
    if (list.size() > kKeptEntries)
      list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(kKeptEntries));
  };
  trim(events_);
  trim(words_);
}

bool SimGame::SelectedDrawn(int cell) const {
  return rules_.selectedDrawnAfterMs <= 0 ||
         (now_ &&
          *now_ - selectedAtMs_[static_cast<std::size_t>(cell)] >= rules_.selectedDrawnAfterMs);
}

void SimGame::Render(Frame& game) const {
  BoardMarks marks;
  marks.fiveLetterMode = fiveLetterMode_;
  // A scored word's tiles that wait to fall are the selection still; a page that lets go of the
  // drawing on sending shows them as any other.
  const bool drawn = rules_.drawsSelection && !(rules_.deselectsOnSend && RemovalPending());
  for (int cell : board_.Selection())
    marks.selected[static_cast<std::size_t>(cell)] = drawn && SelectedDrawn(cell);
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
  ++totals_.clicks;
  if (event.fault) ++totals_.faults;
  if (event.target == Target::ScreenButton) ++totals_.answered;
  Append(events_, std::move(event), keepHistory_);
  if (observer_) observer_(events_.back());
}

void SimGame::Keep(Word word) {
  ++totals_.submitted;
  if (word.scored) ++totals_.scored;
  if (word.refused) ++totals_.refused;
  Append(words_, std::move(word), keepHistory_);
}

bool SimGame::Interrupt(GameScreen popup) {
  if (!InRound()) return false;
  board_.ClearSelection();
  interruption_ = popup;
  Show(popup);
  return true;
}

bool SimGame::EndRound() {
  if (!InRound()) return false;
  if (RemovalPending()) RemoveScored();
  if (!InRound()) return true;
  board_.ClearSelection();
  Advance();
  return true;
}

void SimGame::ReplaceTile(int cell, Tile tile) {
  BoardTiles tiles = board_.Tiles();
  tiles[static_cast<std::size_t>(cell)] = tile;
  board_.SetTiles(tiles);
  TilesChanged();
}

void SimGame::Click(Point at, std::int64_t ms) {
  // A click lost on its way, or one that a hanging game does not take: it never gets it.
  const bool lose = rules_.losePerMille > 0 && RefusalDraw("lose" + std::to_string(loseDraws_++),
                                                           rules_.loseSeed) < rules_.losePerMille;
  if (lose || Frozen(ms)) {
    ++totals_.lost;
    Event e{ms, current_, at, false, Frozen(ms) ? "lost: the game hangs" : "lost on its way"};
    e.lost = true;
    Note(std::move(e));
    return;
  }
  Update(ms);
  if (interruption_) {
    const ScreenLayout& popup = LayoutOf(current_);
    if (!popup.button.Contains(at)) {
      Note({ms, current_, at, true,
            "click outside the button of the " + std::string(popup.name) + " over the board",
            Target::Nothing});
      return;
    }
    const GameScreen answered = current_;
    interruption_.reset();
    Show(GameScreen::Board);
    Note({ms, answered, at, false, "button of the " + std::string(popup.name),
          Target::ScreenButton});
    return;
  }
  if (RemovalPending() && rules_.dropsClicksWhileFalling && InRound() && !interruption_) {
    // Too early for a page that takes no click while the tiles fall: the click is gone.
    ++totals_.early;
    ++totals_.dropped;
    Event e{ms, current_, at, false, "dropped: the tiles still fall"};
    e.lost = true;
    Note(std::move(e));
    return;
  }
  if (RemovalPending()) {
    // Too early: the game finishes letting the tiles fall before it takes the click.
    ++totals_.early;
    RemoveScored();
    if (!InRound()) {
      // Those tiles were the round's last word: the board took the click, and the pop-up that
      // ends the round comes after it, so the click is not the pop-up's.
      Note({ms, GameScreen::Board, at, false,
            "the tiles fall and the round ends: the click is spent", Target::Nothing});
      return;
    }
  }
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
  selectedAtMs_[static_cast<std::size_t>(cell)] = ms;
  Changed();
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
    const GameDictionary& dictionary = GameDictionary::Shared();
    w.word = dictionary.Resolve(w.letters, Takes());
    if (rules_.refuseRepeats && !w.word.empty() &&
        std::find(roundScored_.begin(), roundScored_.end(), w.word) != roundScored_.end()) {
      w.repeat = true;
      w.verdict = "refused: scored already in this round: " + w.word;
      w.word.clear();
    }
    // Letters that spell only words this game lacks are refused, not unknown.
    const std::string lacking = w.word.empty() && Refuses() ? dictionary.Resolve(w.letters) : "";
    w.refused = !lacking.empty();
    if (w.word.empty() && !w.repeat)
      w.verdict = w.refused ? "refused by the game's dictionary: " + lacking : "not a word";
  }
  w.scored = !w.word.empty();
  if (w.scored) {
    w.points = WordPoints(w.word.size());
    w.verdict = "scores " + std::to_string(w.points);
    score_ += w.points;
    ++roundWords_;
    roundScored_.push_back(w.word);
  } else {
    board_.ClearSelection();
  }
  Changed();
  const std::string what = "finish button: " + (w.letters.empty() ? "(nothing)" : w.letters) +
                           (w.scored ? " " : " rejected, ") + w.verdict;
  const bool scored = w.scored;
  Keep(std::move(w));
  if (scored) LetScoredTilesFall(ms);
  Note({ms, GameScreen::Board, at, false, what, Target::FinishButton});
}

void SimGame::LetScoredTilesFall(std::int64_t ms) {
  if (rules_.clearDelayMs > 0)
    pendingRemovalMs_ = ms + rules_.clearDelayMs;
  else
    RemoveScored();
}

bool SimGame::Refuses() const {
  return rules_.refusePerMille > 0 || !rules_.refusedWords.empty() || rules_.refuseFromLength > 0;
}

WordFilter SimGame::Takes() const {
  if (!Refuses()) return {};
  return [this](std::string_view word) { return !RefusesWord(rules_, word); };
}

void SimGame::Buzz(std::int64_t ms, Point at) {
  Word w = SelectionAsWord(ms);
  w.buzz = true;
  w.scored = true;
  w.points = kBuzzPoints;
  w.verdict = "buzz word scores " + std::to_string(kBuzzPoints);
  score_ += w.points;
  Changed();
  const std::string what = "buzz button: " + w.verdict;
  Keep(std::move(w));
  LetScoredTilesFall(ms);
  Note({ms, GameScreen::Board, at, false, what, Target::BuzzButton});
}

void SimGame::ClickOutside(Point at, std::int64_t ms, const std::string& where) {
  Update(ms);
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
