// The whole program against the simulated game in a simulated browser, in virtual time: the
// browser brought to size, scripted screens answered in order, pauses, and the speed-dependent
// waits and holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/screen_table.h"
#include "settings/settings_file.h"
#include "sim/sim_browser.h"
#include "sim/sim_host.h"
#include "sim/sim_platform.h"
#include "tests/unit/fixtures.h"

namespace zindle::sim {
namespace {

// The checks' screens in table order, as the simulated game names them.
const std::vector<GameScreen> kAllScreens(kScreenOfCheck.begin(), kScreenOfCheck.end());

struct Played {
  std::string text;
  std::int64_t ms;
};

class ScreensTest : public ::testing::Test {
 protected:
  void Open(std::vector<Step> script, int speedCode, Size childSize = {848, 600}) {
    OptionCodes codes;
    codes.BringIntoRange();
    codes.Store(Option::Speed, static_cast<std::uint8_t>(speedCode));
    ASSERT_TRUE(SaveSettings(sim.Folder(), codes));
    game.SetScript(std::move(script));
    BrowserConfig config;
    config.childOrigin = {300, 200};
    config.childSize = childSize;
    browser = std::make_unique<SimBrowser>(sim.desktop, sim.clock, game, config);
    sim.Boot();
    ASSERT_TRUE(sim.Choose(Command::Start));
  }
  // The status texts written after start-up and the GameSetup, with their times.
  std::vector<Played> Texts() const {
    std::vector<Played> texts;
    bool started = false;
    for (const auto& r : sim.ui.Log()) {
      if (r.what != "lblInfo") continue;
      if (started) texts.push_back({r.text, r.ms});
      started = started || r.text.ends_with(" words");
    }
    return texts;
  }
  std::vector<std::string> TextsOnly() const {
    std::vector<std::string> texts;
    for (const Played& p : Texts()) texts.push_back(p.text);
    return texts;
  }

  SimPlatform sim;
  SimGame game;
  std::unique_ptr<SimBrowser> browser;
};

TEST_F(ScreensTest, BrowserIsResizedThenEveryScreenIsAnsweredInOrder) {
  std::vector<Step> script(kAllScreens.begin(), kAllScreens.end());
  script.push_back(GameScreen::Board);
  Open(script, 0, {800, 560});
  sim.RunFor(120'000);

  EXPECT_EQ(browser->ChildSize(), (Size{848, 600}));
  EXPECT_EQ(game.Answered(), kAllScreens);
  for (const auto& fault : game.Faults()) ADD_FAILURE() << fault.what;
  for (const auto& click : sim.desktop.Clicks()) EXPECT_EQ(click.window, browser->Child());

  std::vector<std::string> expected{"Resizing browser"};
  for (const ScreenCheck& check : kScreenTable) expected.emplace_back(check.status);
  // The last board has no letters: the scale finder sees nothing, the area is tried once at the
  // largest size that fits (where the game, drawn at 100 %, shows no honeycomb) and sized back,
  // and after 30 s of it, that is told with a picture.
  for (const char* text : {"Wait", "Resizing browser", "No honeycomb", "Resizing browser", "Wait",
                           "Not recognised: picture saved"})
    expected.emplace_back(text);
  EXPECT_EQ(TextsOnly(), expected);
}

TEST_F(ScreensTest, TicksThatFallDueDuringAWaitAreNotRunInsideIt) {
  // At Speed 0 the wait before the click and the hold after it span many 100 ms periods; a tick
  // run inside them would write "Play" again and click the button twice.
  Open({GameScreen::Title, GameScreen::Loading}, 0);
  sim.RunFor(6000);
  EXPECT_EQ(TextsOnly(), (std::vector<std::string>{"Play", "No honeycomb"}));
  EXPECT_EQ(sim.desktop.Clicks().size(), 1u);
  for (const auto& fault : game.Faults()) ADD_FAILURE() << fault.what;
}

TEST_F(ScreensTest, CtrlDuringTheWaitBeforeAClickPausesWithoutClicking) {
  Open({GameScreen::Title}, 0);
  sim.ui.At(300, [&] { sim.desktop.SetCtrl(true); });
  sim.ui.At(400, [&] { sim.desktop.SetCtrl(false); });
  sim.RunFor(5000);
  EXPECT_EQ(TextsOnly(), (std::vector<std::string>{"Play", "Paused"}));
  EXPECT_TRUE(sim.desktop.Clicks().empty());
  EXPECT_TRUE(game.Events().empty());
  EXPECT_EQ(game.Current(), GameScreen::Title);
}

TEST_F(ScreensTest, AtSpeed100TheClickComesAtOnceAndHoldsExactly500Or1000Ms) {
  Open(
      {GameScreen::ContinueGame, GameScreen::BackLink, GameScreen::OkayPopup3, GameScreen::Loading},
      100);
  sim.RunFor(10'000);
  const auto& clicks = sim.desktop.Clicks();
  ASSERT_EQ(clicks.size(), 3u);
  const std::vector<Played> texts = Texts();
  ASSERT_GE(texts.size(), 4u);
  // No wait before the click: only the event pumps' few virtual microseconds lie between them,
  // which may cross into the next millisecond.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GE(clicks[i].timeMs - texts[i].ms, 0) << texts[i].text;
    EXPECT_LE(clicks[i].timeMs - texts[i].ms, 1) << texts[i].text << ": no wait before the click";
  }
  // Each hold ends exactly on time; the next tick then comes within one period of 100 ms.
  const std::int64_t holds[] = {500, 1000, 500};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int64_t untilNextText = texts[i + 1].ms - clicks[i].timeMs;
    EXPECT_GE(untilNextText, holds[i]) << texts[i].text;
    EXPECT_LE(untilNextText, holds[i] + 100) << texts[i].text;
  }
  EXPECT_EQ(texts[3].text, "No honeycomb");
}

TEST_F(ScreensTest, AtSpeed0TheStepDelayLiesBetween1000And2999Ms) {
  constexpr int kScreens = 12;
  std::vector<Step> script(kScreens, GameScreen::ContinueNag);
  script.push_back(GameScreen::Loading);
  Open(script, 0);
  sim.RunFor(kScreens * 4000);
  const auto& clicks = sim.desktop.Clicks();
  const std::vector<Played> texts = Texts();
  ASSERT_EQ(clicks.size(), static_cast<std::size_t>(kScreens));
  ASSERT_GT(texts.size(), clicks.size());
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    // The wait before the click is half the StepDelay; the hold after it the StepDelay + 500.
    const std::int64_t wait = clicks[i].timeMs - texts[i].ms;
    EXPECT_GE(wait, 500);
    EXPECT_LE(wait, 1500);
    const std::int64_t holdAndNextTick = texts[i + 1].ms - clicks[i].timeMs;
    EXPECT_GE(holdAndNextTick - 500 - 2 * wait, -2) << i;
    EXPECT_LE(holdAndNextTick - 500 - 2 * wait, 102) << i;
  }
  for (const auto& fault : game.Faults()) ADD_FAILURE() << fault.what;
}

}  // namespace
}  // namespace zindle::sim
