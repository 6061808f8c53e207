// Learning that only ever helps, over every way the game may show its answers: whether it draws
// the tiles a word selects, lets go of them as the word is sent, how long a taken word's tiles
// wait before they fall (steady or changing), whether it drops clicks while they wait, loses
// clicks, stops answering or hangs, or ends a round while an answer is awaited. The game's own
// dictionary refuses nothing here, so every refusal Zindle sees is a false one: none may be
// learned, play with learning must score at least nearly as fast as without it, and a game that
// does not answer is named within five words.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "sim/game_session.h"
#include "tests/temp_folder.h"

namespace zindle::sim {
namespace {

constexpr int kRounds = 10;
constexpr int kRoundWords = 6;

SessionConfig Rounds(const GameRules& rules, std::string folder) {
  std::vector<Step> script;
  for (int r = 0; r < kRounds; ++r) {
    script.push_back(GameScreen::StartGame);
    script.push_back(Step::Round(RoundKind::Normal, kRoundWords));
    script.push_back(GameScreen::PlayAgain);
  }
  GameRules seeded = rules;
  seeded.seed = 44;
  return {.script = std::move(script),
          .rules = seeded,
          .options = {{Option::Speed, 100}, {Option::ThinkTime, 5}, {Option::WordLength, 6}},
          .programFolder = std::move(folder)};
}

std::string Log(const std::string& folder) {
  std::ifstream in(folder + "Zindle.log", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Model {
  const char* what;
  GameRules rules;
  std::function<void(GameSession&)> during = {};  // changes made while it plays
};

// How one run went: words scored per minute of play until the script was done (or the limit).
struct Outcome {
  double perMinute = 0;
  bool done = false;
  std::size_t learned = 0;
  std::string log;
  std::string summary;
};

Outcome Play(const Model& m, bool learning) {
  TempFolder folder("models");
  GameSession s(Rounds(m.rules, folder.Text()));
  s.sim.main.SetLearning(learning);
  if (m.during) m.during(s);
  EXPECT_TRUE(s.BootAndStart());
  const std::int64_t from = s.sim.NowMs();
  Outcome run;
  run.done = s.PlayUntilDone(3 * 3'600'000);
  const double minutes = static_cast<double>(s.sim.NowMs() - from) / 60'000.0;
  run.perMinute = static_cast<double>(s.game.Totals().scored) / minutes;
  run.learned = s.sim.main.Play().refused.Size();
  run.log = Log(folder.Text());
  run.summary = s.sim.main.SessionSummary();
  for (const SimGame::Word& w : s.game.Words())
    EXPECT_FALSE(w.refused) << w.letters << ": " << w.verdict;
  return run;
}

TEST(GameModelsTest, LearningNeverTeachesAGoodWordAndNeverSlowsPlay) {
  const auto changing = [](GameSession& s) {
    // Quick, then slow, then quick again.
    s.sim.ui.At(120'000, [&s] { s.game.SetClearDelay(5000); });
    s.sim.ui.At(360'000, [&s] { s.game.SetClearDelay(300); });
  };
  // Right after the tiles of the eighth word fell (shown selected until then), the game stops
  // drawing the tiles a word selects, or starts drawing them.
  const auto drawing = [](bool draws) {
    return [draws](GameSession& s) {
      s.game.SetObserver([&s, draws, words = 0](const SimGame::Event& e) mutable {
        if (e.target != SimGame::Target::FinishButton || ++words != 8) return;
        s.sim.ui.At(e.ms + s.game.Rules().clearDelayMs + 50, [&s, draws] {
          GameRules rules = s.game.Rules();
          rules.drawsSelection = draws;
          s.game.ShowAnswersAs(rules);
        });
      });
    };
  };
  const Model models[] = {
      {"draws the selection, clears at once", {}},
      {"draws the selection, clears after 0.1 s", {.clearDelayMs = 100}},
      {"draws the selection, clears after 3 s", {.clearDelayMs = 3000}},
      {"draws the selection, clears after 10 s", {.clearDelayMs = 10000}},
      {"draws the selection, clearing changes", {.clearDelayMs = 100}, changing},
      {"draws no selection, clears after 0.1 s", {.clearDelayMs = 100, .drawsSelection = false}},
      {"draws no selection, clears after 3 s", {.clearDelayMs = 3000, .drawsSelection = false}},
      {"draws no selection, clearing changes",
       {.clearDelayMs = 100, .drawsSelection = false},
       changing},
      {"draws the selection, then no more, clears after 1 s",
       {.clearDelayMs = 1000},
       drawing(false)},
      {"draws no selection, then draws it, clears after 1 s",
       {.clearDelayMs = 1000, .drawsSelection = false},
       drawing(true)},
      {"lets go of the selection on sending, clears after 3 s",
       {.clearDelayMs = 3000, .deselectsOnSend = true}},
      {"drops clicks while tiles fall after 3 s",
       {.clearDelayMs = 3000, .dropsClicksWhileFalling = true}},
      {"draws no selection, drops clicks while tiles fall after 3 s",
       {.clearDelayMs = 3000, .drawsSelection = false, .dropsClicksWhileFalling = true}},
      {"loses 1 click in 3", {.losePerMille = 333, .loseSeed = 5}},
      {"loses 1 click in 11", {.losePerMille = 91, .loseSeed = 5}},
      {"draws no selection, loses 1 click in 3",
       {.losePerMille = 333, .loseSeed = 5, .drawsSelection = false}},
      {"draws no selection, loses 1 click in 11, clears after 3 s",
       {.clearDelayMs = 3000, .losePerMille = 91, .loseSeed = 5, .drawsSelection = false}},
  };
  for (const Model& m : models) {
    SCOPED_TRACE(m.what);
    const Outcome on = Play(m, true);
    const Outcome off = Play(m, false);
    EXPECT_TRUE(on.done) << "ten rounds played";
    EXPECT_EQ(on.learned, 0u) << "no word the game takes is learned as refused";
    EXPECT_EQ(Count(on.log, "Learned that the game refuses"), 0);
    EXPECT_GE(on.perMinute, 0.95 * off.perMinute)
        << "scored per minute: " << on.perMinute << " with learning, " << off.perMinute
        << " without";
    EXPECT_EQ(Count(on.log, "Game does not answer"), 0);
    std::printf("  %-60s %5.2f words a minute with learning, %5.2f without\n", m.what, on.perMinute,
                off.perMinute);
  }
}

// A game that stops answering, whichever way it shows answers: "Game does not answer" within five
// words, and nothing learned.
TEST(GameModelsTest, AGameThatStopsAnsweringIsNamedWithinFiveWords) {
  struct Case {
    const char* what;
    GameRules rules;
    bool freeze;  // hangs; otherwise it ignores every click
  };
  const Case cases[] = {
      {"deaf, draws the selection", {}, false},
      {"deaf, draws no selection", {.drawsSelection = false}, false},
      {"deaf, lets go of the selection on sending, clears after 3 s",
       {.clearDelayMs = 3000, .deselectsOnSend = true},
       false},
      {"frozen, draws the selection", {}, true},
      {"frozen, draws no selection, clears after 3 s",
       {.clearDelayMs = 3000, .drawsSelection = false},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder("models");
    GameSession s(Rounds(c.rules, folder.Text()));
    ASSERT_TRUE(s.BootAndStart());
    // It answers the first words of the round, then no more.
    ASSERT_TRUE(s.RunUntil([&] { return s.game.Totals().scored >= 3; }, 600'000));
    if (c.freeze)
      s.game.FreezeUntil(s.sim.NowMs() + 600'000);
    else
      s.game.LoseClicks(1000);
    const std::size_t before = Log(folder.Text()).size();
    const std::int64_t from = s.sim.NowMs();
    bool named = false;
    std::string log;
    s.RunUntil(
        [&] {
          log = Log(folder.Text()).substr(before);
          for (const auto& r : s.sim.ui.Log())
            named = named || (r.ms >= from && r.kind == SimUi::Kind::Label &&
                              r.text == "Game does not answer");
          return named;
        },
        300'000, 100);
    EXPECT_TRUE(named);
    // The words entered or stopped for want of an answer before it was named: a word under way
    // when the game stopped may count as well.
    EXPECT_LE(Count(log, "Word entered: ") + Count(log, "Entry stopped after "), 6) << log;
    EXPECT_EQ(s.sim.main.Play().refused.Size(), 0u);
  }
}

// A round that ends while the answer to its last word is awaited: the word is counted as cut short
// by the round's end, in the record and the summary, not as unanswered.
TEST(GameModelsTest, AWordCutShortByTheRoundsEndIsCountedSo) {
  TempFolder folder("models");
  GameSession s(Rounds({.clearDelayMs = 3000}, folder.Text()));
  int ended = 0;
  s.game.SetObserver([&](const SimGame::Event& e) {
    if (e.target != SimGame::Target::FinishButton || ended >= 3) return;
    ++ended;
    s.sim.ui.At(s.sim.NowMs() + 500, [&s] { s.game.EndRound(); });
  });
  ASSERT_TRUE(s.BootAndStart());
  s.PlayUntilDone(3'600'000);
  const std::string log = Log(folder.Text());
  const int told = Count(log, "The round ended before the answer to ");
  EXPECT_GE(told, 1);
  std::smatch m;
  const std::string summary = s.sim.main.SessionSummary();
  ASSERT_TRUE(
      std::regex_search(summary, m, std::regex(R"(, unanswered (\d+), round ended (\d+),)")))
      << summary;
  EXPECT_EQ(std::stoi(m[1].str()), Count(log, "No answer seen to "));
  EXPECT_EQ(std::stoi(m[2].str()), told);
  EXPECT_EQ(s.sim.main.Play().refused.Size(), 0u);
}

// Play paused for 15 s right after a word's final click: the game took the word meanwhile, or never
// got the final click and still shows the word's tiles selected. On Start the board is looked at
// again: a finishing click is made only for tiles still shown selected, never on a board whose
// word went meanwhile (it would send a selection of the user's, or nothing).
TEST(GameModelsTest, AfterAPauseAWordIsFinishedOnlyWhileItsTilesShowSelected) {
  for (const bool finalClickLost : {false, true}) {
    SCOPED_TRACE(finalClickLost ? "the final click lost" : "taken during the pause");
    TempFolder folder("models");
    GameSession s(Rounds({.clearDelayMs = 3000}, folder.Text()));
    int words = 0;
    bool paused = false;
    const auto pause = [&] {
      paused = true;
      s.sim.desktop.SetCtrl(true);
      s.sim.ui.At(s.sim.NowMs() + 15'000, [&s] {
        s.game.LoseClicks(0);
        s.sim.desktop.SetCtrl(false);
        s.sim.Choose(Command::Start);
      });
    };
    s.game.SetObserver([&](const SimGame::Event& e) {
      if (paused) return;
      const zindle::Thinking& t = s.sim.main.Play().thinking;
      if (!finalClickLost && e.target == SimGame::Target::FinishButton && ++words == 4) pause();
      if (finalClickLost && e.target == SimGame::Target::Tile && !t.bestWord.empty() &&
          static_cast<int>(s.game.Selection().size()) == t.bestPath[0] && ++words == 4) {
        s.game.LoseClicks(1000);  // the final click, just after
        pause();
      }
    });
    ASSERT_TRUE(s.BootAndStart());
    ASSERT_TRUE(s.RunUntil([&] { return paused; }, 600'000));
    const std::size_t submitted = s.game.Words().size();
    s.sim.RunFor(60'000);
    ASSERT_GT(s.game.Words().size(), submitted + 1) << "play went on";
    for (std::size_t i = submitted; i < s.game.Words().size(); ++i)
      EXPECT_FALSE(s.game.Words()[i].cells.empty()) << "a finishing click with nothing selected";
    const std::string log = Log(folder.Text());
    if (finalClickLost) {
      EXPECT_EQ(Count(log, "Finished the selection a stopped entry left: "), 1) << log;
      EXPECT_TRUE(s.game.Words()[submitted].scored) << "the word's own tiles were sent";
    } else {
      EXPECT_EQ(Count(log, "Finished the selection a stopped entry left: "), 0) << log;
    }
    for (const SimGame::Event& e : s.game.Faults()) ADD_FAILURE() << e.ms << " ms: " << e.what;
  }
}

// A page slow to draw (a change shows in its picture only a while after it) that draws no
// selection and clears a taken word's tiles after 3 s: a word seems refused after 2 s, and its
// tiles fall under the first click of the next word, which the picture shows only after that
// word's last cells were clicked at full speed. The entry looks once the picture would show them
// before its final click, and stops: the game gets every word Zindle finishes as Zindle entered
// it, and each word that seemed refused is seen taken after all.
TEST(GameModelsTest, TilesThatFallUnderAWordOnAPageSlowToDrawStopItsEntry) {
  for (const std::int64_t drawsAfterMs : {0, 20, 60, 140}) {
    SCOPED_TRACE(drawsAfterMs);
    TempFolder folder("models");
    SessionConfig config = Rounds({.clearDelayMs = 3000, .drawsSelection = false}, folder.Text());
    config.browser.drawsAfterMs = drawsAfterMs;
    GameSession s(std::move(config));
    std::vector<std::string> otherwise;
    int entered = 0;
    s.game.SetObserver([&](const SimGame::Event& e) {
      const zindle::Thinking& t = s.sim.main.Play().thinking;
      if (e.target != SimGame::Target::FinishButton || t.SelectionLeftIn(s.sim.main.Game().child))
        return;
      ++entered;
      const SimGame::Word& w = s.game.Words().back();
      if (w.letters != t.bestWord) otherwise.push_back(w.letters + " for " + t.bestWord);
    });
    ASSERT_TRUE(s.BootAndStart());
    EXPECT_TRUE(s.PlayUntilDone(3 * 3'600'000));
    EXPECT_GE(entered, kRounds * kRoundWords);
    EXPECT_TRUE(otherwise.empty()) << ::testing::PrintToString(otherwise);
    const std::string log = Log(folder.Text());
    EXPECT_GE(Count(log, "Word refused: "), 1) << "this game seems to refuse words";
    const std::regex refused(R"(Word refused: (\w+) \()");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), refused);
         it != std::sregex_iterator(); ++it)
      EXPECT_EQ(Count(log, "Word taken after all: " + (*it)[1].str() + " ("), 1) << (*it)[1];
    EXPECT_EQ(s.sim.main.Play().refused.Size(), 0u);
    for (const SimGame::Event& e : s.game.Faults()) ADD_FAILURE() << e.ms << " ms: " << e.what;
  }
}

}  // namespace
}  // namespace zindle::sim
