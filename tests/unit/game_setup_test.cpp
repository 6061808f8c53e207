// The GameSetup on the simulated platform: its status texts in order, the tables it builds and
// the library it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/game_setup.h"
#include "settings/settings_file.h"
#include "sim/sim_host.h"
#include "sim/sim_platform.h"

namespace zindle::sim {
namespace {

std::vector<std::string> SetupTexts(const std::string& percent, const std::string& total) {
  std::vector<std::string> texts = {"Library: " + percent + "%"};
  for (char c = 'A'; c <= 'Z'; ++c) texts.emplace_back(1, c);
  texts.emplace_back("");
  texts.push_back(total + " words");
  return texts;
}

TEST(GameSetupTest, FirstStartShowsTheSetupTextsInOrder) {
  struct Case {
    int percent;
    std::string total;
  };
  for (const Case& c :
       {Case{100, "169,617"}, Case{50, "84,812"}, Case{1, "1,697"}, Case{37, "62,758"}}) {
    SCOPED_TRACE(c.percent);
    SimPlatform sim;
    OptionCodes codes;
    codes.BringIntoRange();
    codes.Store(Option::LibraryPercent, static_cast<std::uint8_t>(c.percent));
    ASSERT_TRUE(SaveSettings(sim.Folder(), codes));
    sim.Boot();
    const auto before = sim.ui.InfoTexts().size();
    ASSERT_TRUE(sim.Choose(Command::Start));
    const auto texts = sim.ui.InfoTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + before, texts.end()),
              SetupTexts(std::to_string(c.percent), c.total));
    EXPECT_TRUE(sim.main.Run().libraryReady);
    EXPECT_TRUE(sim.ui.CommandEnabled(Command::Start));

    // mnuStart is disabled before the first text and enabled again only after the last.
    const auto& log = sim.ui.Log();
    auto at = [&](const std::string& what, const std::string& text) {
      return std::find_if(log.begin(), log.end(),
                          [&](const auto& r) { return r.what == what && r.text == text; });
    };
    const auto first = at("lblInfo", "Library: " + std::to_string(c.percent) + "%");
    const auto last = at("lblInfo", c.total + " words");
    EXPECT_LT(at("mnuStart", "disabled"), first);
    EXPECT_GT(
        std::find_if(last, log.end(),
                     [](const auto& r) { return r.what == "mnuStart" && r.text == "enabled"; }),
        last);

    const PlayState& play = sim.main.Play();
    EXPECT_EQ(play.board.centres[1], (Point{236, 423}));
    EXPECT_EQ(play.board.neighbours[56][0], 2);
    EXPECT_TRUE(play.glyphs.filled);
    EXPECT_EQ(play.glyphs.texts[27].size(), 360u);
  }
}

TEST(GameSetupTest, ANewSetupReplacesTheLibraryWhole) {
  SimPlatform sim;
  sim.Boot();
  MainView view(sim.ui);
  Random random(1);
  EventLog log(sim.desktop);
  const RunMode mode = RunMode::SettingUp;
  Executor act(sim.ui, sim.desktop, random, mode);
  Reporter report(view, log, sim.system);
  Host host{act, sim.desktop, sim.system, random, report};
  OptionCodes codes;
  codes.BringIntoRange();
  PlayState play;
  bool ready = false;

  RunTask(sim.ui, act, GameSetup(host, codes, play, ready));
  EXPECT_TRUE(ready);
  const std::size_t full = play.library.MemoryBytes();
  EXPECT_LT(full, std::size_t{8} << 20);
  const std::string& x = play.library.entries['X' - 64];
  EXPECT_EQ(std::count(x.begin(), x.end(), ' '), 171);

  ready = false;
  codes.Store(Option::LibraryPercent, 1);
  const auto pumps = sim.ui.PumpCount();
  RunTask(sim.ui, act, GameSetup(host, codes, play, ready));
  EXPECT_TRUE(ready);
  EXPECT_EQ(view.Text(Label::Info), "1,697 words");
  EXPECT_EQ(std::count(x.begin(), x.end(), ' '), 3) << "X holds its first 2 words";
  EXPECT_LT(play.library.MemoryBytes(), full / 50);
  // One pump at each letter's first word (no letter reaches 5001 words at 1 %), one at the end.
  EXPECT_EQ(sim.ui.PumpCount() - pumps, 27);
}

}  // namespace
}  // namespace zindle::sim
