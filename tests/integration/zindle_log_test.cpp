// Zindle.log of the whole program in virtual time: what it tells line by line, a folder that cannot
// be written, and the rollover to Zindle.old.log at a megabyte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "host/event_log.h"
#include "tests/integration/play_fixture.h"
#include "tests/temp_folder.h"

namespace zindle::sim {
namespace {

// The lines of Zindle.log as written, each with its line end.
std::vector<std::string> RawLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  return lines;
}

// Zindle.log tells, one line an event, what Zindle did: start-up, Start and Pause, the game found
// and lost, screens answered, words entered and rests; each line with the local date and time.
TEST(ZindleLogTest, TellsWhatZindleDidLineByLine) {
  SessionConfig config = FastGame({GameScreen::Title, GameScreen::StartGame,
                                   Step::Round(RoundKind::Normal, 2), GameScreen::OkayPopup3});
  config.options.push_back({Option::Frequency, 1});  // rests of about a second,
  config.options.push_back({Option::Duration, 1});   // about every second
  Play p(config);
  ASSERT_TRUE(p.s.BootAndStart());
  ASSERT_TRUE(p.s.PlayUntilDone(300'000));
  p.Desktop().RemoveWindow(p.s.Browser()->Window());
  p.s.sim.RunFor(5000);
  p.Desktop().SetCtrl(true);
  p.s.sim.RunFor(100);
  p.Desktop().SetCtrl(false);
  ASSERT_TRUE(p.s.sim.Choose(Command::Start));
  p.s.sim.RunFor(1000);
  ASSERT_TRUE(p.s.sim.Choose(Command::Start));

  const std::string path = p.s.sim.Folder() + "Zindle.log";
  const std::regex stamped(R"(2026-12-13 \d\d:[0-5]\d:[0-5]\d\.\d{3}  \S.*\r\n)");
  for (const std::string& raw : RawLines(path)) EXPECT_TRUE(std::regex_match(raw, stamped)) << raw;

  // These in this order, with other lines between them.
  const std::vector<std::string> events{
      R"(Zindle version 27 started in .+/)",
      R"(Start)",
      R"(Library loaded at 100%: [\d,]+ words)",
      R"(Game found at 300, 200 in "Tumble Bees HD \| Free Online Word Game \| Pogo - Google Chrome")",
      R"(Pointer put on the game at 1018, 752)",
      R"(Screen answered: Play)",
      R"(Screen answered: Start Game)",
      R"(Word entered: [A-Z]{2,} \(cells \d+(,\d+)+\) after \d+ ms of thinking)",
      R"(Word entered: [A-Z]{2,} \(cells \d+(,\d+)+\) after \d+ ms of thinking)",
      R"(Screen answered: Okay!)",
      R"(Game not usable: game not found)",
      R"(Pause \(Ctrl\))",
      R"(Start)",
      R"(Pause)",
  };
  const std::vector<std::string> lines = p.Log();
  auto at = lines.begin();
  for (const std::string& event : events) {
    const std::regex pattern(event);
    at = std::find_if(at, lines.end(),
                      [&](const std::string& l) { return std::regex_match(l, pattern); });
    ASSERT_NE(at, lines.end()) << "no line " << event << " in its place";
    ++at;
  }
  // Each rest begins in the log and ends there, or with a pause.
  bool resting = false;
  int rests = 0;
  for (const std::string& l : lines) {
    if (std::regex_match(l, std::regex(R"(Rest for 0:0[01])"))) {
      EXPECT_FALSE(resting) << "a rest began before the last one ended";
      resting = true;
      ++rests;
    } else if (l == "Rest over") {
      EXPECT_TRUE(resting) << "a rest ended that never began";
      resting = false;
    } else if (l.starts_with("Pause")) {
      resting = false;
    }
  }
  EXPECT_GT(rests, 0);
  EXPECT_GT(CountStartingWith(lines, "Rest over"), 0);
}

// A program folder that cannot be written to costs nothing but the log and what start-up says of
// it: play is the same click for click and text for text as beside a log.
TEST(ZindleLogTest, AFolderThatCannotBeWrittenChangesNothingElse) {
  const std::vector<Step> script{GameScreen::Title, GameScreen::StartGame,
                                 Step::Round(RoundKind::Normal, 200)};
  struct Run {
    std::vector<std::tuple<std::int64_t, Point, Target, int>> clicks;
    std::vector<std::string> texts;
    std::int64_t scored = 0;
  };
  auto play = [&](const std::string& folder) {
    SimPlatform sim({.programFolder = folder});
    SimGame game(script, Scheme::Standard, {.seed = 5});
    SimBrowser browser(sim.desktop, sim.clock, game);
    sim.Boot();
    sim.Choose(Command::Start);
    sim.RunFor(90'000);
    EXPECT_FALSE(sim.ui.Ended());
    EXPECT_EQ(sim.ui.MessageBoxes().size(), folder.empty() ? 0u : 1u) << "said at start-up";
    Run run;
    for (const SimGame::Event& e : game.Events())
      run.clicks.emplace_back(e.ms, e.at, e.target, e.cell);
    run.texts = sim.ui.InfoTexts();
    if (!folder.empty()) {
      EXPECT_EQ(run.texts.at(1), "Read-only folder");
      run.texts.erase(run.texts.begin() + 1);
    }
    run.scored = game.Totals().scored;
    return run;
  };
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "zindle-safe-play-no-such-folder";
  ASSERT_FALSE(std::filesystem::exists(missing));
  const Run without = play(missing.string() + "/");
  const Run beside = play("");
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_GE(without.scored, 1);
  EXPECT_EQ(without.clicks, beside.clicks);
  EXPECT_EQ(without.texts, beside.texts);
}

// Before a line would take Zindle.log past 1 MB, the log becomes Zindle.old.log and a new one
// begins with that line.
TEST(ZindleLogTest, RollsOverToTheOldLogBeforeAMegabyte) {
  Play p(FastGame({GameScreen::Title, GameScreen::StartGame}));
  const std::string folder = p.s.sim.Folder();
  const std::string earlier = "2026-12-12 08:00:00.000  Earlier line\r\n";
  std::string log;
  while (log.size() + earlier.size() <= 1024 * 1024 - 200) log += earlier;
  std::ofstream(folder + "Zindle.log", std::ios::binary) << log;

  ASSERT_TRUE(p.s.BootAndStart());
  ASSERT_TRUE(p.s.PlayUntilDone(60'000));
  std::ifstream oldFile(folder + "Zindle.old.log", std::ios::binary);
  const std::string old{std::istreambuf_iterator<char>(oldFile), {}};
  std::ifstream newFile(folder + "Zindle.log", std::ios::binary);
  const std::string now{std::istreambuf_iterator<char>(newFile), {}};
  ASSERT_TRUE(old.starts_with(log)) << "the old log keeps what was there";
  EXPECT_LE(old.size(), 1024u * 1024u);
  ASSERT_FALSE(now.empty());
  EXPECT_GT(old.size() + now.find('\n') + 1, 1024u * 1024u) << "the first new line did not fit";
  // Nothing of this run was lost between the two.
  std::vector<std::string> lines = LogLines(folder, "Zindle.old.log");
  lines.erase(lines.begin(),
              lines.begin() + static_cast<std::ptrdiff_t>(log.size() / earlier.size()));
  for (const std::string& l : LogLines(folder)) lines.push_back(l);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_TRUE(lines[0].starts_with("Zindle version 27 started in "));
  EXPECT_EQ(lines[1], "Start");
  EXPECT_TRUE(Has(lines, "Screen answered: Start Game"));
}

// A read-only Zindle.old.log holds the rollover up: the log goes on past 1 MB, says why once, and
// the status line names it; near 4 MB the log says it is full, and the status line says so.
TEST(ZindleLogTest, AnOldLogThatCannotBeReplacedKeepsTheLinesAndIsNamed) {
  struct Case {
    std::size_t logBytes;  // what the log holds before start-up
    const char* status;
    const char* line;
  };
  for (const Case& c :
       {Case{1024 * 1024 - 200, "Old log locked", "Zindle.old.log cannot be replaced"},
        Case{4 * 1024 * 1024 - 400, "Log full", "Zindle.log is full"}}) {
    SCOPED_TRACE(c.status);
    Play p(FastGame({GameScreen::Title, GameScreen::StartGame}));
    const std::string folder = p.s.sim.Folder();
    const std::string earlier = "2026-12-12 08:00:00.000  Earlier line\r\n";
    std::string log;
    while (log.size() + earlier.size() <= c.logBytes) log += earlier;
    std::ofstream(folder + "Zindle.log", std::ios::binary) << log;
    const std::filesystem::path old = folder + "Zindle.old.log";
    std::ofstream(old, std::ios::binary) << "kept";
    std::filesystem::permissions(old, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    ASSERT_TRUE(p.s.BootAndStart());
    ASSERT_TRUE(p.s.PlayUntilDone(60'000));
    EXPECT_TRUE(Has(p.Ui().InfoTexts(), c.status));
    std::ifstream oldFile(old, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(oldFile), {}), "kept");
    const std::vector<std::string> lines = p.Log();
    EXPECT_EQ(CountStartingWith(lines, c.line), 1);
    EXPECT_EQ(lines.front(), "Earlier line") << "nothing of the log was lost";
    EXPECT_LE(std::filesystem::file_size(folder + "Zindle.log"), 4u * 1024 * 1024);
    if (c.status == std::string("Old log locked")) {
      EXPECT_TRUE(Has(lines, "Screen answered: Start Game")) << "the lines past 1 MB are kept";
    }
    std::filesystem::permissions(old, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
  }
}

// The limit is exactly 1 MB: a line that ends the log at 1,048,576 bytes is appended, one that
// would end it a byte later opens a new log.
TEST(ZindleLogTest, ALineThatFillsTheMegabyteExactlyStaysInTheLog) {
  constexpr std::size_t kMegabyte = 1024 * 1024;
  const std::string line = "2026-12-12 08:00:00.000  X\r\n";  // the length of every line "X"
  for (std::size_t spare : {line.size(), line.size() - 1}) {
    SCOPED_TRACE(spare);
    sim::SimClock clock;
    sim::SimDesktop desktop(clock);
    const TempFolder folder("log-limit");
    std::ofstream(folder.Path() / "Zindle.log", std::ios::binary)
        << std::string(kMegabyte - spare, 'a');
    EventLog log(desktop);
    log.Open(folder.Text());
    log.Write("X");
    const bool fits = spare == line.size();
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "Zindle.log"),
              fits ? kMegabyte : line.size());
    EXPECT_EQ(std::filesystem::exists(folder.Path() / "Zindle.old.log"), !fits);
  }
}

}  // namespace
}  // namespace zindle::sim
