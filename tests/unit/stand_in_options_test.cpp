// The browser stand-in's command line: the game's rules it takes (refused words, slow tiles,
// timed rounds), their malformed values, and the round time reaching every round of the script.
#include "tools/browser/stand_in_options.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace zindle::browser {
namespace {

TEST(StandInOptionsTest, TheGamesRulesComeFromTheirOptions) {
  const ParsedOptions parsed = ParseStandInOptions(
      {"--seed", "9", "--refuse-share", "250", "--refuse", "cat,Dog", "--clear-delay", "1500"});
  ASSERT_EQ(parsed.error, "");
  const sim::GameRules rules = RulesOf(parsed.options);
  EXPECT_EQ(rules.seed, 9u);
  EXPECT_EQ(rules.refusePerMille, 250);
  EXPECT_EQ(rules.refusedWords, (std::vector<std::string>{"CAT", "DOG"}));
  EXPECT_EQ(rules.clearDelayMs, 1500);
  EXPECT_TRUE(sim::RefusesWord(rules, "DOG"));
  EXPECT_TRUE(rules.drawsSelection);
  EXPECT_FALSE(rules.deselectsOnSend);
  for (const auto& [value, drawn, letGo] :
       {std::tuple{"none", false, false}, {"let-go", true, true}, {"drawn", true, false}}) {
    const sim::GameRules r = RulesOf(ParseStandInOptions({"--selection", value}).options);
    EXPECT_EQ(r.drawsSelection, drawn) << value;
    EXPECT_EQ(r.deselectsOnSend, letGo) << value;
  }
}

TEST(StandInOptionsTest, MalformedRuleValuesAreNamedInTheError) {
  const std::vector<std::vector<std::string>> cases{
      {"--refuse-share", "1001"},
      {"--refuse-share", "-1"},
      {"--refuse-share", "10%"},
      {"--refuse", ""},
      {"--refuse", "CAT,"},
      {"--refuse", ",CAT"},
      {"--refuse", "CAT,,DOG"},
      {"--refuse", "C4T"},
      {"--refuse", "CAT DOG"},
      {"--clear-delay", "-5"},
      {"--clear-delay", "fast"},
      {"--round-time", "1e3"},
      {"--zoom", "9"},
      {"--zoom", "401"},
      {"--zoom", "125%"},
      {"--selection", "hidden"},
  };
  for (const auto& args : cases) {
    const ParsedOptions parsed = ParseStandInOptions(args);
    EXPECT_EQ(parsed.error, "not understood: " + args[0] + " " + args[1]);
  }
  EXPECT_EQ(ParseStandInOptions({"--round-time"}).error, "--round-time needs a value");
  for (const char* edge : {"10", "400"})
    EXPECT_EQ(ParseStandInOptions({"--zoom", edge}).options.zoomPercent, std::stoi(edge));
}

TEST(StandInOptionsTest, TheDrawingIsSharpUnlessSmoothIsAskedForAndTheLastFlagCounts) {
  struct Case {
    std::vector<std::string> args;
    sim::Drawing drawing;
    int zoom;
  };
  const Case cases[] = {
      {{}, sim::Drawing::Sharp, 100},
      {{"--smooth"}, sim::Drawing::Smoothed, 100},
      {{"--zoom", "80", "--smooth"}, sim::Drawing::Smoothed, 80},
      {{"--smooth", "--zoom", "125"}, sim::Drawing::Smoothed, 125},
      {{"--smooth", "--sharp"}, sim::Drawing::Sharp, 100},
      {{"--sharp", "--seed", "4", "--smooth"}, sim::Drawing::Smoothed, 100},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = ParseStandInOptions(c.args);
    ASSERT_EQ(parsed.error, "") << c.args.size();
    EXPECT_EQ(parsed.options.drawing, c.drawing) << c.args.size();
    EXPECT_EQ(parsed.options.zoomPercent, c.zoom) << c.args.size();
  }
  // A flag takes no value: what follows it is the next option.
  EXPECT_EQ(ParseStandInOptions({"--smooth", "yes"}).error, "yes needs a value");
  EXPECT_EQ(ParseStandInOptions({"--smooth", "--zoom"}).error, "--zoom needs a value");
  EXPECT_EQ(ParseStandInOptions({"--smoothly"}).error, "--smoothly needs a value");
}

TEST(StandInOptionsTest, TheRoundTimeReachesEveryRoundOfTheScriptWhicheverComesFirst) {
  const std::vector<std::vector<std::string>> orders{
      {"--round-time", "60000", "--script", "Title,Normal:5,PlayAgain,Buzz:3"},
      {"--script", "Title,Normal:5,PlayAgain,Buzz:3", "--round-time", "60000"},
  };
  for (const auto& args : orders) {
    const ParsedOptions parsed = ParseStandInOptions(args);
    ASSERT_EQ(parsed.error, "");
    std::vector<std::int64_t> limits;
    for (const sim::Step& step : parsed.options.script) limits.push_back(step.round.timeLimitMs);
    EXPECT_EQ(limits, (std::vector<std::int64_t>{0, 60000, 0, 60000})) << args[0];
  }
  const ParsedOptions untimed = ParseStandInOptions({"--script", "Normal:5"});
  EXPECT_EQ(untimed.options.script.at(0).round.timeLimitMs, 0);
}

}  // namespace
}  // namespace zindle::browser
