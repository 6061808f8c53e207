// The hitches that end a tick: the status text each shows, how it is written, and the text that
// names it once play is stuck on it, written out as the user reads them.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "app/report.h"
#include "sim/sim_host.h"

namespace zindle::sim {
namespace {

enum class Written { Always, IfDifferent, Never };

struct HitchCase {
  Hitch hitch;
  const char* status;
  Written written;
  const char* stuckStatus;  // empty: it does not count towards being stuck
};

constexpr HitchCase kHitchCases[] = {
    {Hitch::GameNotFound, "Game not found", Written::IfDifferent, ""},
    {Hitch::GameMinimised, "Game minimized", Written::IfDifferent, ""},
    {Hitch::NoChild, "No child found", Written::IfDifferent, ""},
    {Hitch::GameNotShowing, "Game not showing", Written::IfDifferent, ""},
    {Hitch::ResizingBrowser, "Resizing browser", Written::Always, ""},
    {Hitch::BrowserNotSized, "Browser cannot be sized", Written::IfDifferent,
     "Stuck: browser size"},
    {Hitch::CornerHidden, "Corner hidden", Written::IfDifferent, ""},
    {Hitch::GameCovered, "Game covered", Written::IfDifferent, "Stuck: game covered"},
    {Hitch::GameMoved, "Game moved", Written::IfDifferent, "Stuck: game moving"},
    {Hitch::GameOffScreen, "Game off screen", Written::IfDifferent, "Stuck: off screen"},
    {Hitch::ClickRefused, "Click refused", Written::IfDifferent, "Stuck: clicks refused"},
    {Hitch::ScreenNotCopied, "Screen not copied", Written::IfDifferent, "Stuck: no screen copy"},
    {Hitch::BoardChanged, "Board changed", Written::IfDifferent, ""},
    {Hitch::CtrlHeld, "", Written::Never, ""},
    {Hitch::NoAnswer, "Game does not answer", Written::IfDifferent, "Game does not answer"},
    {Hitch::RunTimeFailure, "", Written::Never, "Stuck: play fails"},
};

// Each hitch shown twice on a label that read something else: its text, written once or every
// time or never; and while play is stuck, the stuck text of those that count, written once.
TEST(HitchTest, StatusTextsAndHowTheyAreWritten) {
  static_assert(std::size(kHitchCases) == kHitchCount);
  for (const HitchCase& c : kHitchCases) {
    SCOPED_TRACE(c.status[0] ? c.status : c.stuckStatus);
    for (const bool stuck : {false, true}) {
      SimHost h;
      // Stuck: as many ticks in a row as it takes ended by a run-time failure.
      for (int i = 0; stuck && i < kStuckTicks; ++i) h.report.TickEnded(Hitch::RunTimeFailure, 0);
      h.view.SetText(Label::Info, "before");
      const bool named = stuck && c.stuckStatus[0] != '\0';
      const std::string shown = named ? c.stuckStatus : c.status;
      const int earlier = h.Count(shown);
      h.report.Tell(told::HitchShown{c.hitch});
      h.report.Tell(told::HitchShown{c.hitch});
      const int writes = named                          ? 1
                         : c.written == Written::Always ? 2
                         : c.written == Written::Never  ? 0
                                                        : 1;
      EXPECT_EQ(h.Count(shown) - earlier, writes) << (stuck ? "stuck" : "not stuck");
      EXPECT_EQ(h.view.Text(Label::Info), writes > 0 ? shown : "before")
          << (stuck ? "stuck" : "not stuck");
    }
  }
}

}  // namespace
}  // namespace zindle::sim
