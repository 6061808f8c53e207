// Whole games in virtual time: the program from start-up against the simulated game, which keeps
// its own record of every click, word and verdict. The checks read that record.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "play/word_index.h"
#include "sim/game_session.h"

namespace zindle::sim {
namespace {

// Whether the program's library holds a word that the letters spell, each "?" standing for any
// letter. Searched in the entry texts, not through the index the program plays with.
bool InLibrary(const WordLibrary& library, const std::string& letters) {
  const std::size_t star = letters.find('?');
  if (star != std::string::npos) {
    std::string tried = letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
      tried[star] = c;
      if (InLibrary(library, tried)) return true;
    }
    return false;
  }
  if (letters.size() < 2) return false;
  const auto& entry = library.entries[static_cast<std::size_t>(letters[0] - 'A' + 1)];
  return ProbeEntryText(entry, letters).word;
}

// Distinct cells, each after the first touching one before it in the program's neighbour table.
bool AlongTouchingCells(const BoardTables& board, const std::vector<int>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& slots = board.neighbours[static_cast<std::size_t>(cells[i])];
    bool touches = i == 0;
    for (std::size_t k = 0; k < i; ++k) {
      if (cells[k] == cells[i]) return false;
      for (int j = 1; j <= slots[0]; ++j)
        touches = touches || slots[static_cast<std::size_t>(j)] == cells[k];
    }
    if (!touches) return false;
  }
  return true;
}

struct Tally {
  int finished = 0;  // words through the finish button
  int buzzed = 0;
};

// What holds for every game the program plays: no click the game could not use, every click on
// the game's drawing area, every word scored, in the library, spelled along touching distinct
// cells, and ended by one click on its button.
Tally ExpectSoundPlay(GameSession& s) {
  const SimGame& game = s.game;
  for (const auto& f : game.Faults()) ADD_FAILURE() << f.ms << " ms: " << f.what;
  const PlayState& play = s.sim.main.Play();
  Tally tally;
  for (const SimGame::Word& w : game.Words()) {
    SCOPED_TRACE(w.letters + " at " + std::to_string(w.ms) + " ms");
    EXPECT_TRUE(w.scored) << w.verdict;
    EXPECT_TRUE(AlongTouchingCells(play.board, w.cells));
    if (w.buzz) {
      ++tally.buzzed;
      EXPECT_EQ(w.letters, "?????");
      continue;
    }
    ++tally.finished;
    EXPECT_TRUE(InLibrary(play.library, w.letters));
    if (w.kind == RoundKind::FiveLetter) {
      EXPECT_GE(w.letters.size(), 5u);
    } else {
      EXPECT_EQ(w.letters.find('?'), std::string::npos) << "a star outside a five-letter round";
    }
  }
  const Point origin = s.Browser()->GameOrigin();
  int finishClicks = 0, buzzClicks = 0;
  for (const auto& click : s.sim.desktop.Clicks()) {
    const Point at{click.at.x - origin.x, click.at.y - origin.y};
    EXPECT_EQ(click.window, s.Browser()->Child());
    EXPECT_TRUE(at.x >= 0 && at.x < 848 && at.y >= 0 && at.y < 600) << at.x << ", " << at.y;
    finishClicks += kFinishButton.Contains(at);
    buzzClicks += kBuzzButton.Contains(at);
  }
  EXPECT_EQ(finishClicks, tally.finished);
  EXPECT_EQ(buzzClicks, tally.buzzed);
  return tally;
}

TEST(WholeGameTest, RoundsOfEveryKindArePlayedThroughTheirPopUps) {
  const std::vector<Step> script{
      GameScreen::Title,
      GameScreen::StartGame,
      Step::Round(RoundKind::Normal, 14),
      GameScreen::OkayPopup2,
      GameScreen::LobbyPopup1,
      GameScreen::PlayAgain,
      Step::Round(RoundKind::FiveLetter, 4),
      GameScreen::OkayPopup5,
      GameScreen::PlayAgain,
      Step::Round(RoundKind::Buzz, 4),
      GameScreen::OkayPopup1,
      GameScreen::LobbyPopup3,
      GameScreen::PlayAgain,
  };
  // Fast clicks, and thinking that stops at six letters or after a second.
  SessionConfig config{
      .script = script,
      .rules = {.seed = 5},
      .options = {{Option::Speed, 100}, {Option::ThinkTime, 5}, {Option::WordLength, 6}}};
  config.browser.childSize = {800, 560};  // the locator resizes it first
  GameSession s(config);
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.PlayUntilDone(600'000)) << "stuck at step " << s.game.ScriptPosition();

  const Tally tally = ExpectSoundPlay(s);
  EXPECT_EQ(tally.finished, 14 + 4 + 4);
  EXPECT_EQ(tally.buzzed, 1);
  EXPECT_EQ(s.sim.main.Play().thinking.buzzWordCount, 1);
  std::vector<GameScreen> screens;
  for (const Step& step : script)
    if (step.screen != GameScreen::Board) screens.push_back(step.screen);
  EXPECT_EQ(s.game.Answered(), screens);
  EXPECT_EQ(s.game.RoundNumber(), 3);
  // The five-letter round's stars were used as letters (this seed deals some next to words).
  EXPECT_TRUE(std::any_of(s.game.Words().begin(), s.game.Words().end(), [](const auto& w) {
    return w.kind == RoundKind::FiveLetter && w.letters.find('?') != std::string::npos;
  }));
}

// The round's marker makes five the length that ends thinking: with Word Length 10 and 20 seconds
// to think, the first word of a five-letter round has five letters and is played as soon as it is
// found, long before the ThinkDeadline.
TEST(WholeGameTest, AFiveLetterRoundPlaysAFiveLetterWordAtOnceWithWordLength10) {
  GameSession s(
      {.script = {Step::Round(RoundKind::FiveLetter, 1)},
       .rules = {.seed = 3},
       .options = {{Option::Speed, 100}, {Option::ThinkTime, 100}, {Option::WordLength, 10}}});
  // How far ahead the ThinkDeadline lay when the word's finishing click came.
  std::optional<std::int64_t> ahead;
  s.game.SetObserver([&](const SimGame::Event& e) {
    if (e.target != SimGame::Target::FinishButton || ahead) return;
    ahead = std::int64_t{s.sim.main.Play().thinking.thinkDeadline} - s.sim.desktop.TickCount();
  });
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.PlayUntilDone(60'000)) << "no word played";
  ExpectSoundPlay(s);
  ASSERT_FALSE(s.game.Words().empty());
  const SimGame::Word& first = s.game.Words().front();
  EXPECT_EQ(first.kind, RoundKind::FiveLetter);
  EXPECT_EQ(first.letters.size(), 5u) << first.letters;
  ASSERT_TRUE(ahead);
  EXPECT_GT(*ahead, 15'000) << "played before the ThinkDeadline, within the first waves";
}

TEST(WholeGameTest, DefaultOptionsPlayARound) {
  GameSession s(
      {.script = {GameScreen::Title, GameScreen::StartGame, Step::Round(RoundKind::Normal, 3),
                  GameScreen::OkayPopup3, GameScreen::PlayAgain},
       .rules = {.seed = 11}});
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.PlayUntilDone(600'000)) << "stuck at step " << s.game.ScriptPosition();
  EXPECT_EQ(ExpectSoundPlay(s).finished, 3);
}

// A game on a second display, left of and above the primary one: found, copied, read and played
// in desktop coordinates, negative ones included, with the pointer put on it at the first locate.
TEST(WholeGameTest, PlaysOnADisplayLeftOfAndAboveThePrimaryOne) {
  SessionConfig config{
      .script = {GameScreen::Title, GameScreen::StartGame, Step::Round(RoundKind::Normal, 3),
                 GameScreen::PlayAgain},
      .rules = {.seed = 8},
      .options = {{Option::Speed, 100}, {Option::ThinkTime, 5}, {Option::WordLength, 6}}};
  config.browser.childOrigin = {-1100, -150};
  GameSession s(config);
  s.sim.desktop.AddDisplay({-1280, -200, 0, 824});
  ASSERT_TRUE(s.BootAndStart());
  EXPECT_EQ(s.sim.ui.WindowRect().right, 1920) << "Zindle's window stays on the primary display";
  ASSERT_TRUE(s.PlayUntilDone(600'000)) << "stuck at step " << s.game.ScriptPosition();
  EXPECT_EQ(ExpectSoundPlay(s).finished, 3);
  const auto& moves = s.sim.desktop.PointerMoves();
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.front(), (Point{-1100 + 718, -150 + 552})) << "the first locate's pointer";
  for (const auto& click : s.sim.desktop.Clicks()) EXPECT_LT(click.at.x, 0);
}

TEST(WholeGameTest, CtrlAfterTheSecondOfFiveCellsStopsTheWordThere) {
  // Slow clicks, so the Ctrl poll comes while the second cell's click is held.
  GameSession s({.script = {Step::Round(RoundKind::Normal, 50)},
                 .options = {{Option::Speed, 0}, {Option::WordLength, 5}}});
  const Thinking& thinking = s.sim.main.Play().thinking;
  std::int32_t deadline = 0;
  std::size_t eventsAtPause = 0;
  s.game.SetObserver([&](const SimGame::Event& e) {
    if (eventsAtPause > 0 || e.target != SimGame::Target::Tile) return;
    if (s.game.Selection().size() != 2 || thinking.bestPath[0] != 5) return;
    s.sim.desktop.SetCtrl(true);
    s.sim.ui.At(s.sim.NowMs() + 300, [&] { s.sim.desktop.SetCtrl(false); });
    deadline = thinking.thinkDeadline;
    eventsAtPause = s.game.Events().size();
  });
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.RunUntil([&] { return eventsAtPause > 0; }, 600'000));
  s.sim.RunFor(10'000);

  EXPECT_FALSE(PlayStarted(s.sim.main.Mode()));
  EXPECT_EQ(s.game.Events().size(), eventsAtPause) << "no click after the pause";
  EXPECT_EQ(s.game.Selection().size(), 2u);
  EXPECT_NE(deadline, -1);
  EXPECT_EQ(thinking.thinkDeadline, deadline);
  EXPECT_EQ(s.sim.ui.LabelText(Label::Info), "Paused");
  EXPECT_FALSE(s.sim.ui.LabelBold(Label::Info));
  for (const auto& f : s.game.Faults()) ADD_FAILURE() << f.what;
}

}  // namespace
}  // namespace zindle::sim
