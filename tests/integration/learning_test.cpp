// Learning from the game in virtual time: a game whose dictionary refuses words Zindle's library
// holds. Zindle sees each refusal on the boards that follow and leaves the word out for the rest
// of the round; a refusal seen surely on two boards lasts, kept in its file across a restart. A
// game that is slow, loses clicks, hangs, ignores every click or refuses repeats never teaches a
// good word as refused; one that does not answer at all is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "play/refused_words.h"
#include "sim/game_session.h"
#include "tests/temp_folder.h"

namespace zindle::sim {
namespace {

// `rounds` rounds of 12 words, each behind the lobby's Start Game and followed by its score page.
SessionConfig Refusing(int perMille, int rounds, std::string folder = {}, GameRules rules = {}) {
  std::vector<Step> script;
  for (int r = 0; r < rounds; ++r) {
    script.push_back(GameScreen::StartGame);
    script.push_back(Step::Round(RoundKind::Normal, 12));
    script.push_back(GameScreen::PlayAgain);
  }
  rules.refusePerMille = perMille;
  rules.refuseSeed = 4;
  return {.script = std::move(script),
          .rules = std::move(rules),
          .options = {{Option::Speed, 100}, {Option::ThinkTime, 5}, {Option::WordLength, 7}},
          .programFolder = std::move(folder)};
}

// The rounds in which the game's dictionary refused each word entered, by what its tiles spelled.
std::map<std::string, std::multiset<int>> Refusals(const SimGame& game) {
  std::map<std::string, std::multiset<int>> refused;
  for (const SimGame::Word& w : game.Words())
    if (w.refused) refused[w.letters].insert(w.round);
  return refused;
}

std::string Log(const std::string& folder) {
  std::ifstream in(folder + "Zindle.log", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(LearningTest, ARefusedWordIsLeftOutForTheRestOfTheRound) {
  // Also on a page that draws a selected tile only a while after its click, and keeps a word it
  // took on the board for a while (so that it is known to draw selected tiles): the tiles of a
  // word clicked at full speed are seen selected all the same, given a moment, so that its
  // refusal is seen.
  for (const std::int64_t drawnAfterMs : {0, 150}) {
    SCOPED_TRACE(drawnAfterMs);
    TempFolder folder("learn");
    GameSession s(Refusing(300, 1, folder.Text(),
                           {.seed = 21,
                            .clearDelayMs = drawnAfterMs > 0 ? 1500 : 0,
                            .selectedDrawnAfterMs = drawnAfterMs}));
    ASSERT_TRUE(s.BootAndStart());
    ASSERT_TRUE(s.PlayUntilDone(900'000)) << "stuck at step " << s.game.ScriptPosition();
    const auto refused = Refusals(s.game);
    ASSERT_FALSE(refused.empty()) << "this seed makes the game refuse some words";
    for (const auto& [word, rounds] : refused) EXPECT_EQ(rounds.size(), 1u) << word << " again";
    for (const auto& f : s.game.Faults()) ADD_FAILURE() << f.ms << " ms: " << f.what;
    const std::string log = Log(folder.Text());
    const std::string first = refused.begin()->first;
    EXPECT_TRUE(Has(log, "Word refused: " + first));
    EXPECT_TRUE(Has(log, first + " is left out for the rest of the round"));
    EXPECT_TRUE(Has(log, "Word taken: "));
    // One refusal is not enough to keep it.
    EXPECT_EQ(s.sim.main.Play().refused.Size(), 0u);
    // The session's summary counts the refusals as the record tells them.
    std::smatch m;
    const std::string summary = s.sim.main.SessionSummary();
    ASSERT_TRUE(std::regex_search(summary, m, std::regex(R"(, refused (\d+),)"))) << summary;
    std::size_t told = 0;
    for (std::size_t at = log.find("Word refused: "); at != std::string::npos;
         at = log.find("Word refused: ", at + 1))
      ++told;
    EXPECT_EQ(std::stoul(m[1].str()), told);
    EXPECT_GE(told, refused.size());
  }
}

// Over several rounds some words are refused again on other boards: those, and only those, are
// learned for good, written to the file and never entered after a restart.
TEST(LearningTest, ARefusalSeenOnTwoBoardsLastsAcrossARestart) {
  TempFolder folder("learn");
  std::set<std::string> learned;
  {
    GameSession s(Refusing(500, 8, folder.Text(), {.seed = 23}));
    ASSERT_TRUE(s.BootAndStart());
    ASSERT_TRUE(s.PlayUntilDone(3'600'000));
    const auto refused = Refusals(s.game);
    const RefusedWords& kept = s.sim.main.Play().refused;
    for (const auto& [word, rounds] : refused) {
      const std::set<int> distinct(rounds.begin(), rounds.end());
      EXPECT_EQ(distinct.size(), rounds.size()) << word << " entered twice in a round";
      if (kept.Contains(word)) learned.insert(word);
    }
    ASSERT_GE(learned.size(), 2u) << "this seed makes the game refuse some words in two rounds";
    for (const std::string& word : learned) {
      EXPECT_GE(refused.at(word).size(), 2u) << word << " learned from one refusal";
      EXPECT_TRUE(Has(Log(folder.Text()), "Learned that the game refuses " + word));
    }
    EXPECT_EQ(kept.Size(), learned.size());
  }
  RefusedWords file;
  file.Load(folder.Text());
  EXPECT_EQ(file.Size(), learned.size());
  // The same game again: none of the words learned is entered.
  GameSession s(Refusing(500, 8, folder.Text(), {.seed = 23}));
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.PlayUntilDone(3'600'000));
  for (const SimGame::Word& w : s.game.Words())
    EXPECT_EQ(learned.count(w.letters), 0u) << w.letters << " was learned in the first run";
  EXPECT_TRUE(Has(Log(folder.Text()),
                  "The game refused " + std::to_string(learned.size()) + " words before"));
}

// A game whose own dictionary takes every word but that is slow, loses clicks, hangs for a while
// or refuses words scored already: nothing it takes is ever learned as refused, and it scores
// on; a scored word is not entered again in its round.
TEST(LearningTest, AGameThatMayNotHaveAnsweredTeachesNoRefusals) {
  struct Case {
    const char* what;
    GameRules rules;
    std::function<void(GameSession&)> during;
  };
  const Case cases[] = {
      {"tiles cleared after 0.1 s", {.clearDelayMs = 100}, {}},
      {"tiles cleared after 1.5 s", {.clearDelayMs = 1500}, {}},
      {"tiles cleared after 2.2 s", {.clearDelayMs = 2200}, {}},
      {"tiles cleared after 3 s", {.clearDelayMs = 3000}, {}},
      {"tiles cleared after 5 s", {.clearDelayMs = 5000}, {}},
      {"1 click in 11 lost", {.losePerMille = 91, .loseSeed = 3}, {}},
      {"repeats refused", {.refuseRepeats = true}, {}},
      {"a hang of 20 s now and then",
       {},
       [](GameSession& s) {
         for (std::int64_t at = 20'000; at < 600'000; at += 60'000)
           s.sim.ui.At(at, [&s, at] { s.game.FreezeUntil(at + 20'000); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRules rules = c.rules;
    rules.seed = 22;
    GameSession s(Refusing(0, 4, {}, rules));
    if (c.during) c.during(s);
    ASSERT_TRUE(s.BootAndStart());
    s.PlayUntilDone(1'800'000);
    EXPECT_GE(s.game.Totals().scored, 24) << "the game scores on";
    EXPECT_EQ(s.sim.main.Play().refused.Size(), 0u);
    std::map<int, std::multiset<std::string>> scored;
    for (const SimGame::Word& w : s.game.Words()) {
      EXPECT_FALSE(w.refused) << w.letters << ": " << w.verdict;
      if (w.scored) scored[w.round].insert(w.word);
      // A repeat entered on purpose would be refused by a game that refuses repeats.
      if (c.rules.refuseRepeats) {
        EXPECT_FALSE(w.repeat) << w.letters;
      }
    }
    for (const auto& [round, words] : scored)
      for (const std::string& word : words) EXPECT_EQ(words.count(word), 1u) << word;
  }
}

// A game that takes no click at all: after five words without an answer the status says so, the
// record names it as the cause of being stuck, nothing is learned, and words come only every ten
// seconds or so instead of one a second.
TEST(LearningTest, AGameThatDoesNotAnswerIsNamed) {
  TempFolder folder("learn");
  GameSession s(Refusing(0, 1, folder.Text(), {.seed = 22}));
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.RunUntil([&] { return s.game.InRound(); }, 60'000));
  s.game.LoseClicks(1000);
  const std::int64_t submitted = s.game.Totals().submitted;
  const std::int64_t from = s.sim.NowMs();
  const std::size_t before = Log(folder.Text()).size();
  s.sim.RunFor(300'000);
  const std::string log = Log(folder.Text()).substr(before);
  EXPECT_TRUE(Has(log, "Stuck for 20 ticks: the game does not answer (20)")) << log;
  std::vector<std::string> shown;
  for (const auto& r : s.sim.ui.Log())
    if (r.kind == SimUi::Kind::Label && r.ms >= from) shown.push_back(r.text);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Game does not answer"), shown.end());
  EXPECT_EQ(s.sim.main.Play().refused.Size(), 0u);
  // Words tried: five at first, then one every ten seconds at most. Zindle had not seen this game
  // draw the tiles a word selects before it went deaf, so each word got its final click, and the
  // board it left unchanged counted as no answer; no click reached the game.
  const auto count = [&log](const std::string& what) {
    int n = 0;
    for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(s.game.Totals().submitted, submitted);
  const int tried = count("Word entered: ") + count("Entry stopped after ");
  EXPECT_LE(tried, 5 + 300 / 10) << "a dead game is not fed a word a second";
  EXPECT_GE(tried, 6);
}

// Each line of the file that is not a word is told once in Zindle.log at start-up, the first ten
// in full and the others counted, and the file keeps them all.
TEST(LearningTest, LinesOfTheFileThatAreNotWordsAreToldOnceAtStartUp) {
  TempFolder folder("learn");
  std::string text = "CAT\r\n";
  for (int i = 1; i <= 12; ++i) text += "note " + std::to_string(i) + "\r\n";
  std::ofstream(folder.Path() / kRefusedFileName, std::ios::binary) << text;
  SimPlatform sim({.programFolder = folder.Text()});
  sim.Boot();
  const std::string log = Log(folder.Text());
  const std::string told = "  Zindle.refused.txt: a line that is not a word is kept as it is: ";
  std::size_t lines = 0;
  for (std::size_t at = log.find(told); at != std::string::npos; at = log.find(told, at + 1))
    ++lines;
  EXPECT_EQ(lines, 10u);
  for (int i = 1; i <= 12; ++i)
    EXPECT_EQ(log.find(told + "\"note " + std::to_string(i) + "\"\r\n") != std::string::npos,
              i <= 10)
        << i;
  EXPECT_NE(log.find("  Zindle.refused.txt: 2 more lines that are not words are kept as they "
                     "are\r\n"),
            std::string::npos);
  EXPECT_TRUE(sim.main.Play().refused.Contains("CAT"));
  std::ifstream in(folder.Path() / kRefusedFileName, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

// A folder that cannot be written (gone once Zindle had started) keeps the learning for the
// session, and play goes on.
TEST(LearningTest, AnUnwritableFolderLearnsForTheSession) {
  TempFolder folder("learn");
  std::filesystem::create_directory(folder.Path() / "gone");
  GameSession s(Refusing(500, 8, folder.Text() + "gone/", {.seed = 23}));
  ASSERT_TRUE(s.BootAndStart());
  std::filesystem::remove_all(folder.Path() / "gone");
  ASSERT_TRUE(s.PlayUntilDone(3'600'000));
  EXPECT_GE(s.sim.main.Play().refused.Size(), 2u);
  EXPECT_FALSE(s.sim.main.Play().refused.Saved());
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "gone"));
}

}  // namespace
}  // namespace zindle::sim
