// The one message loop: whatever a tick waits for (a screen's button, the hold after a click,
// the cells of a word, the last look before its final click, the search, a board that does not
// show, the browser's resize), the events that arrive meanwhile (a timer, a menu command, the
// close box) are handled by the loop between two steps of the tick, in the order they came, and
// never inside a step.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/game_session.h"

namespace zindle::sim {
namespace {

// Stands between the toolkit and the main window and notes every event as it is handed on:
// what it was, and whether a tick was under way and a step of it running.
class Spy : public UiEvents {
 public:
  struct Seen {
    std::string what;
    std::int64_t us;
    bool inTick;
    bool inStep;
    bool tickEnded = false;  // the tick under way when it came ended inside its handler
  };
  explicit Spy(GameSession& s) : s_(s) {}

  // Called on every event while a tick is under way: true at the moment the test looks for.
  std::function<bool()> trigger;
  // What happens then: events scripted for this moment and after.
  std::function<void(std::int64_t nowMs)> then;
  std::vector<Seen> seen;
  bool triggered = false;

  void OnLoad() override {
    Hand("load", [&] { Main().OnLoad(); });
  }
  void OnActivate() override {
    Hand("activate", [&] { Main().OnActivate(); });
  }
  void OnCommand(Command c) override {
    Hand("command " + std::string(kMenuTree[static_cast<int>(c)].name),
         [&] { Main().OnCommand(c); });
  }
  void OnTimer(TimerId t) override {
    Hand(std::string(kTimers[static_cast<int>(t)].name), [&] { Main().OnTimer(t); });
  }
  void OnSliderChange(int v) override {
    Hand("slider", [&] { Main().OnSliderChange(v); });
  }
  void OnClose() override {
    Hand("close", [&] { Main().OnClose(); });
  }
  void OnResume() override { Main().OnResume(); }

 private:
  zindle::Main& Main() { return s_.sim.main; }
  void Hand(const std::string& what, const std::function<void()>& handle) {
    const bool inTick = Main().Run().inTick;
    if (triggered) seen.push_back({what, s_.sim.clock.NowUs(), inTick, Main().StepRunning()});
    if (!triggered && inTick && !Main().StepRunning() && trigger && trigger()) {
      triggered = true;
      seen.push_back({what, s_.sim.clock.NowUs(), true, false});
      then(s_.sim.NowMs());
    }
    const bool noted = triggered;
    handle();
    // Only the loop's resumption goes on with a tick; a handler never runs a step of it.
    if (noted && inTick && !Main().Run().inTick) seen.back().tickEnded = true;
  }
  GameSession& s_;
};

struct WaitCase {
  const char* wait;
  SessionConfig config;
  // The moment inside that wait, from what the game and the window show.
  std::function<bool(GameSession&)> inside;
};

std::vector<WaitCase> Cases() {
  const std::vector<std::pair<Option, int>> slow = {
      {Option::Speed, 0}, {Option::ThinkTime, 20}, {Option::WordLength, 5}};
  const std::vector<Step> board = {Step::Round(RoundKind::Normal, 3)};
  const auto shows = [](const char* text) {
    return [text](GameSession& s) { return s.sim.ui.LabelText(Label::Info) == text; };
  };
  const auto selected = [](GameSession& s, std::size_t n) {
    return s.game.Selection().size() == n;
  };
  BrowserConfig small;
  small.childSize = {700, 500};
  return {
      {"before a screen's button is clicked",
       {.script = {GameScreen::Title, GameScreen::StartGame}, .options = slow},
       [](GameSession& s) { return s.sim.desktop.ClickCount() == 0; }},
      {"the hold after a screen's button was clicked",
       {.script = {GameScreen::Title, GameScreen::StartGame}, .options = slow},
       [](GameSession& s) { return s.sim.desktop.ClickCount() == 1; }},
      {"between the clicks of a word's cells",
       {.script = board, .options = slow},
       [selected](GameSession& s) { return selected(s, 2); }},
      {"after the last cell, before the final click",
       {.script = board, .options = slow},
       [selected](GameSession& s) {
         const auto& path = s.sim.main.Play().thinking.bestPath;
         return path[0] >= 2 && selected(s, static_cast<std::size_t>(path[0])) &&
                s.game.Words().empty();
       }},
      {"the hold after a word's final click",
       {.script = board, .options = slow},
       [](GameSession& s) { return s.game.Words().size() == 1 && s.game.Selection().empty(); }},
      {"the search's slices",
       {.script = board, .options = {{Option::ThinkTime, 100}, {Option::WordLength, 10}}},
       [](GameSession& s) {
         return s.sim.main.Play().thinking.thinkDeadline != -1 && s.game.Selection().empty();
       }},
      {"a look that shows no honeycomb", {.script = {GameScreen::Loading}}, shows("No honeycomb")},
      {"the browser's resize",
       {.script = {GameScreen::Title}, .browser = small},
       shows("Resizing browser")},
  };
}

TEST(MessageLoopTest, EventsDuringEveryWaitOfATickAreHandledBetweenItsStepsInOrder) {
  for (WaitCase& c : Cases()) {
    SCOPED_TRACE(c.wait);
    GameSession s(c.config);
    Spy spy(s);
    s.sim.ui.SetEvents(&spy);
    spy.trigger = [&] { return c.inside(s); };
    // The Ctrl poll that found the moment, then a menu command (Start: it pauses) and, a moment
    // later, the close box.
    spy.then = [&](std::int64_t now) {
      s.sim.ui.At(now, [&] { s.sim.ui.Post(Command::Start); });
      s.sim.ui.At(now + 5, [&] { s.sim.ui.Close(); });
    };
    ASSERT_TRUE(s.BootAndStart());
    s.RunUntil([&] { return s.sim.ui.Ended(); }, 300'000);
    ASSERT_TRUE(spy.triggered) << "the tick never waited there";
    ASSERT_TRUE(s.sim.ui.Ended());
    std::vector<std::string> order;
    for (const Spy::Seen& seen : spy.seen) {
      EXPECT_FALSE(seen.inStep) << seen.what << " was handled inside a step of the tick";
      EXPECT_FALSE(seen.tickEnded) << seen.what << " ran the tick on to its end";
      if (seen.what.rfind("Timer", 0) != 0) order.push_back(seen.what);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"command mnuStart", "close"}));
    // The command came while the tick waited, and the tick took it up at its next step: it
    // paused there, and the close found no tick under way.
    ASSERT_GE(spy.seen.size(), 2u);
    EXPECT_TRUE(spy.seen.front().inTick) << "the moment was inside the tick's wait";
    const auto command = std::find_if(spy.seen.begin(), spy.seen.end(), [](const Spy::Seen& x) {
      return x.what == "command mnuStart";
    });
    ASSERT_NE(command, spy.seen.end());
    EXPECT_TRUE(command->inTick) << "the command was handled while the tick waited";
    EXPECT_FALSE(spy.seen.back().inTick) << "the paused tick ended at its next step";
  }
}

// A picture chosen at once after a pause, while the paused tick still waits for the loop: it
// waits its turn, and the tick ends at the loop's next resumption, not inside the command.
TEST(MessageLoopTest, APictureChosenWhileTheTickWaitsTakesItsTurn) {
  GameSession s(
      {.script = {Step::Round(RoundKind::Normal, 3)},
       .options = {{Option::Speed, 0}, {Option::ThinkTime, 20}, {Option::WordLength, 5}}});
  Spy spy(s);
  s.sim.ui.SetEvents(&spy);
  spy.trigger = [&] { return s.game.Selection().size() == 2; };
  spy.then = [&](std::int64_t now) {
    s.sim.ui.At(now, [&] {
      s.sim.ui.Post(Command::Start);
      s.sim.ui.Post(Command::Picture);
    });
  };
  ASSERT_TRUE(s.BootAndStart());
  ASSERT_TRUE(s.RunUntil([&] { return spy.triggered && !s.sim.main.TaskInHand(); }, 300'000));
  std::vector<std::string> commands;
  for (const Spy::Seen& seen : spy.seen) {
    EXPECT_FALSE(seen.tickEnded) << seen.what << " ran the tick on to its end";
    if (seen.what.rfind("command", 0) == 0) {
      commands.push_back(seen.what);
      EXPECT_TRUE(seen.inTick) << seen.what << " came while the tick waited";
    }
  }
  EXPECT_EQ(commands, (std::vector<std::string>{"command mnuStart", "command mnuPicture"}));
  EXPECT_TRUE(std::filesystem::exists(s.sim.Folder() + "Zindle.bmp")) << "the picture was taken";
}

}  // namespace
}  // namespace zindle::sim
