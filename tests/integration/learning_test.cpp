// Learning from the game in virtual time: a game whose dictionary refuses words Zindle's library
// holds. Zindle sees each refusal on the boards that follow, never enters a refused word again,
// keeps what it learned in its file across a restart, and is not taught to refuse good words by a
// game that takes its time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "play/refused_words.h"
#include "sim/game_session.h"
#include "tests/temp_folder.h"

namespace zindle::sim {
namespace {

SessionConfig Refusing(int perMille, std::int64_t clearDelayMs = 0, std::string folder = {}) {
  return {
      .script = {GameScreen::StartGame, Step::Round(RoundKind::Normal, 12), GameScreen::PlayAgain},
      .rules = {.seed = 21,
                .refusePerMille = perMille,
                .refuseSeed = 4,
                .clearDelayMs = clearDelayMs},
      .options = {{Option::Speed, 100}, {Option::ThinkTime, 5}, {Option::WordLength, 7}},
      .programFolder = std::move(folder)};
}

// How often each word was entered, by what its tiles spelled, and of those the refused ones.
std::map<std::string, int> Refusals(const SimGame& game) {
  std::map<std::string, int> refused;
  for (const SimGame::Word& w : game.Words())
    if (w.refused) ++refused[w.letters];
  return refused;
}

std::string Log(const std::string& folder) {
  std::ifstream in(folder + "Zindle.log", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(LearningTest, ARefusedWordIsNeverEnteredAgain) {
  TempFolder folder("learn");
  GameSession s(Refusing(300, 0, folder.Text()));
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.PlayUntilDone(900'000)) << "stuck at step " << s.game.ScriptPosition();
  const auto refused = Refusals(s.game);
  ASSERT_FALSE(refused.empty()) << "this seed makes the game refuse some words";
  for (const auto& [word, times] : refused) EXPECT_EQ(times, 1) << word << " entered again";
  for (const auto& f : s.game.Faults()) ADD_FAILURE() << f.ms << " ms: " << f.what;
  // Every refusal was seen and learned, and the file holds them.
  const RefusedWords& learned = s.sim.main.Play().refused;
  for (const auto& [word, times] : refused) EXPECT_TRUE(learned.Contains(word)) << word;
  RefusedWords file;
  file.Load(folder.Text());
  EXPECT_EQ(file.Size(), learned.Size());
  const std::string log = Log(folder.Text());
  EXPECT_NE(log.find("Word refused: " + refused.begin()->first), std::string::npos);
  EXPECT_NE(log.find("Word taken: "), std::string::npos);
}

TEST(LearningTest, LearningLastsAcrossARestart) {
  TempFolder folder("learn");
  std::map<std::string, int> first;
  {
    GameSession s(Refusing(300, 0, folder.Text()));
    ASSERT_TRUE(s.BootAndStart());
    ASSERT_TRUE(s.PlayUntilDone(900'000));
    first = Refusals(s.game);
  }
  ASSERT_FALSE(first.empty());
  // The same game again, the same boards: none of the words refused before is entered.
  GameSession s(Refusing(300, 0, folder.Text()));
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.PlayUntilDone(900'000));
  for (const auto& [word, times] : Refusals(s.game))
    EXPECT_EQ(first.count(word), 0u) << word << " was refused in the first run";
  EXPECT_NE(
      Log(folder.Text()).find("The game refused " + std::to_string(first.size()) + " words before"),
      std::string::npos);
}

// Tiles that stay on the board for a while after a scored word do not make it look refused.
TEST(LearningTest, ASlowGameTeachesNoRefusals) {
  for (std::int64_t delay : {1500, 1900}) {
    GameSession s(Refusing(0, delay));
    ASSERT_TRUE(s.BootAndStart());
    ASSERT_TRUE(s.PlayUntilDone(900'000)) << delay;
    EXPECT_EQ(s.sim.main.Play().refused.Size(), 0u) << delay;
    for (const auto& w : s.game.Words()) EXPECT_TRUE(w.scored) << w.letters << ": " << w.verdict;
  }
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

// A folder that cannot be written keeps the learning for the session, and play goes on.
TEST(LearningTest, AnUnwritableFolderLearnsForTheSession) {
  TempFolder folder("learn");
  GameSession s(Refusing(300, 0, folder.Text() + "gone/"));
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.PlayUntilDone(900'000));
  const auto refused = Refusals(s.game);
  ASSERT_FALSE(refused.empty());
  for (const auto& [word, times] : refused) EXPECT_EQ(times, 1) << word;
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "gone"));
}

}  // namespace
}  // namespace zindle::sim
