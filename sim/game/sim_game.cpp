#include "sim/game/sim_game.h"

namespace zindle::sim {

SimGame::SimGame(std::vector<GameScreen> script, Scheme scheme) : scheme_(scheme) {
  SetScript(std::move(script));
}

void SimGame::SetScript(std::vector<GameScreen> script) {
  script_ = std::move(script);
  position_ = 0;
  Show(script_.empty() ? GameScreen::Loading : script_.front());
}

void SimGame::SetScheme(Scheme scheme) {
  scheme_ = scheme;
  ++version_;
}

void SimGame::SetBoard(const BoardTiles& tiles, bool fiveLetterMode) {
  tiles_ = tiles;
  fiveLetterMode_ = fiveLetterMode;
  ++version_;
}

void SimGame::Show(GameScreen screen) {
  current_ = screen;
  ++version_;
}

void SimGame::Render(Frame& game) const {
  PaintScreen(game, current_, scheme_, tiles_, fiveLetterMode_);
}

void SimGame::Click(Point at, std::int64_t ms) {
  const ScreenLayout& layout = LayoutOf(current_);
  if (!layout.button.Contains(at)) {
    events_.push_back(
        {ms, current_, at, true, "click outside the button of the " + std::string(layout.name)});
    return;
  }
  events_.push_back({ms, current_, at, false, "button of the " + std::string(layout.name)});
  ++position_;
  Show(position_ < script_.size() ? script_[position_] : GameScreen::Loading);
}

void SimGame::ClickOutside(Point at, std::int64_t ms, const std::string& where) {
  events_.push_back({ms, current_, at, true, "click on " + where});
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
    if (!e.fault) answered.push_back(e.screen);
  return answered;
}

}  // namespace zindle::sim
