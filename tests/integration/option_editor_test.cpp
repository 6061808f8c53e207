// The option editor of the whole program on the simulated platform: the seven commands, the
// slider, the window growing and shrinking, Save and the settings file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "sim/sim_platform.h"
#include "tests/temp_folder.h"

namespace zindle::sim {
namespace {

const std::vector<std::string> kNormalBar{"&Options", "&Start"};
const std::vector<std::string> kEditingBar{"&Save"};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(OptionEditorTest, WordLengthFromTenToSixAndSave) {
  SimPlatform sim;
  sim.Boot();
  const Rect normal = sim.ui.WindowRect();
  ASSERT_TRUE(sim.Choose(Command::Length));
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "10");
  EXPECT_EQ(sim.ui.SliderMin(), 2);
  EXPECT_EQ(sim.ui.SliderMax(), 10);
  EXPECT_EQ(sim.ui.SliderValue(), 10);
  EXPECT_TRUE(sim.ui.SliderEnabled());
  EXPECT_TRUE(sim.ui.SliderFocused()) << "the keyboard moves the slider at once";
  EXPECT_EQ(sim.ui.MenuBar(), kEditingBar);
  EXPECT_EQ(sim.ui.BackColour(), Rgb(255, 255, 192));
  EXPECT_EQ(sim.ui.TextColour(), Rgb(0, 0, 0));
  EXPECT_EQ(sim.ui.LabelText(Label::Option), "Word Length");
  EXPECT_TRUE(sim.ui.LabelText(Label::Talk).starts_with("What is the minimum number of letters"));
  const Rect editing = sim.ui.WindowRect();
  EXPECT_EQ(editing.top, normal.top) << "the window grows downwards";
  EXPECT_EQ(editing.Height(), normal.Height() + sim.ui.LabelHeight(Label::Talk) + 50);
  EXPECT_FALSE(sim.Choose(Command::Start)) << "play cannot start while editing";

  sim.ui.MoveSlider(6);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "6");
  EXPECT_EQ(sim.main.Options().Code(Option::WordLength), 10) << "stored only by Save";
  ASSERT_TRUE(sim.Choose(Command::Save));
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Length saved");
  EXPECT_EQ(sim.ui.CommandCaption(Command::Length), "Word Length  6");
  EXPECT_EQ(sim.ui.MenuBar(), kNormalBar);
  EXPECT_TRUE(sim.ui.CommandEnabled(Command::Start));
  EXPECT_TRUE(sim.ui.CommandEnabled(Command::Options));
  EXPECT_FALSE(sim.ui.SliderEnabled());
  EXPECT_FALSE(sim.ui.SliderFocused());
  EXPECT_EQ(sim.ui.SliderMin(), 0);
  EXPECT_EQ(sim.ui.SliderMax(), 100);
  EXPECT_EQ(sim.ui.LabelText(Label::Option), "");
  EXPECT_EQ(sim.ui.LabelText(Label::Talk), "");
  EXPECT_EQ(sim.ui.WindowRect(), normal);
  EXPECT_EQ(sim.ui.BackColour(), Rgb(245, 205, 35));

  // The whole record is written: this option's new code, the defaults, 255 elsewhere.
  const std::vector<std::uint8_t> file = ReadFile(sim.Folder() + "Brimlock.sav");
  ASSERT_EQ(file.size(), 1024u);
  EXPECT_EQ(file[141 - 1], 6);
  const std::pair<int, int> defaults[] = {{85, 0},  {140, 100}, {280, 0},  {430, 100},
                                          {434, 1}, {504, 0},   {869, 10}, {932, 0}};
  for (auto [position, code] : defaults) EXPECT_EQ(file[position - 1], code) << position;
  EXPECT_EQ(file[0], 255);
  EXPECT_EQ(file[1023], 255);
}

TEST(OptionEditorTest, EveryCommandShowsItsOptionAndSaveRestoresTheWindowExactly) {
  struct Case {
    Command command;
    const char* name;
    int min, max;
    const char* helpPart;  // where the window caption is built in, that part
    const char* saved;
  };
  const Case cases[] = {
      {Command::Think, "Think Time", 1, 100, "Zindle thinks in waves.", "Think saved"},
      {Command::Length, "Word Length", 2, 10, "What is the minimum", "Length saved"},
      {Command::Library, "Library Percent", 1, 100, "If your computer appears", "Library saved"},
      {Command::StartsWith, "Starts with:", 0, 26, "If you have a challenge", "Any saved"},
      {Command::Speed, "Speed", 0, 100, "for everything Zindle clicks. If", "Speed saved"},
      {Command::Frequency, "Frequency", 0, 100, "Would you like Zindle to completely",
       "Frequency saved"},
      {Command::Duration, "Duration", 0, 100, "do you want Zindle to rest?", "Duration saved"},
  };
  for (int dpi : {96, 144}) {
    SimPlatform sim;
    sim.ui.SetDpi(dpi);
    sim.Boot();
    const int margin = static_cast<int>(std::lround(50 * dpi / 96.0));
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << dpi << " dpi");
      const Rect normal = sim.ui.WindowRect();
      const OptionCodes before = sim.main.Options();
      ASSERT_TRUE(sim.Choose(c.command));
      EXPECT_EQ(sim.ui.LabelText(Label::Option), c.name);
      EXPECT_EQ(sim.ui.SliderMin(), c.min);
      EXPECT_EQ(sim.ui.SliderMax(), c.max);
      EXPECT_NE(sim.ui.LabelText(Label::Talk).find(c.helpPart), std::string::npos);
      EXPECT_GT(sim.ui.LabelHeight(Label::Talk), 0);
      EXPECT_EQ(sim.ui.WindowRect().Height(),
                normal.Height() + sim.ui.LabelHeight(Label::Talk) + margin);
      // Save without moving the slider: the same record, rewritten.
      std::filesystem::remove(sim.Folder() + "Brimlock.sav");
      ASSERT_TRUE(sim.Choose(Command::Save));
      EXPECT_EQ(sim.ui.LabelText(Label::Info), c.saved);
      EXPECT_EQ(sim.ui.WindowRect(), normal);
      EXPECT_EQ(sim.main.Options().Bytes(), before.Bytes());
      const std::vector<std::uint8_t> file = ReadFile(sim.Folder() + "Brimlock.sav");
      EXPECT_TRUE(
          std::equal(file.begin(), file.end(), before.Bytes().begin(), before.Bytes().end()));
    }
  }
}

TEST(OptionEditorTest, SaveAfterADpiChangeWhileEditingGivesTheNormalWindowAtTheNewDpi) {
  struct Case {
    int before, after;
    Size client;  // the design client area at the new DPI
  };
  const Case cases[] = {{96, 144, {192, 48}}, {144, 96, {128, 32}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " to " << c.after << " dpi");
    SimPlatform sim;
    sim.ui.SetDpi(c.before);
    sim.Boot();
    const Rect normal = sim.ui.WindowRect();
    ASSERT_TRUE(sim.Choose(Command::Think));
    sim.ui.ChangeDpi(c.after);
    ASSERT_TRUE(sim.Choose(Command::Save));
    EXPECT_EQ(sim.ui.ClientSize(), c.client);
    EXPECT_EQ(sim.ui.WindowRect().top, normal.top);
    EXPECT_EQ(sim.ui.WindowRect().left, normal.left);
    // The height of a window that was made at the new DPI.
    SimPlatform fresh;
    fresh.ui.SetDpi(c.after);
    fresh.Boot();
    EXPECT_EQ(sim.ui.WindowRect().Height(), fresh.ui.WindowRect().Height());
  }
}

TEST(OptionEditorTest, SliderValuesShowAsTheirOptionsValueTexts) {
  struct Case {
    Command command;
    int value;
    const char* shown;
    const char* caption;  // after Save at that value
    const char* saved;
  };
  const Case cases[] = {
      {Command::Frequency, 50, "4:06", "Frequency  4:06", "Frequency saved"},
      {Command::Frequency, 100, "59:59", "Frequency  59:59", "Frequency saved"},
      {Command::Duration, 27, "1:00", "Duration  1:00", "Duration saved"},
      {Command::StartsWith, 0, "Any", "Starts with:  Any", "Any saved"},
      {Command::StartsWith, 1, "A", "Starts with:  A", "A saved"},
      {Command::StartsWith, 17, "Q", "Starts with:  Q", "Q saved"},
      {Command::StartsWith, 26, "Z", "Starts with:  Z", "Z saved"},
      {Command::Speed, 100, "100", "Speed  100", "Speed saved"},
      {Command::Think, 1, "1", "Think Time  1", "Think saved"},
  };
  SimPlatform sim;
  sim.Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    ASSERT_TRUE(sim.Choose(c.command));
    sim.ui.MoveSlider(c.value == 0 ? 5 : 0);  // start from elsewhere so the move shows
    sim.ui.MoveSlider(c.value);
    EXPECT_EQ(sim.ui.LabelText(Label::Info), c.shown);
    ASSERT_TRUE(sim.Choose(Command::Save));
    EXPECT_EQ(sim.ui.CommandCaption(c.command), c.caption);
    EXPECT_EQ(sim.ui.LabelText(Label::Info), c.saved);
  }
  // The slider keeps to the option's range.
  sim.Choose(Command::Length);
  sim.ui.MoveSlider(1);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "2");
  sim.ui.MoveSlider(11);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "10");
}

TEST(OptionEditorTest, AScrollWhileTheSliderIsDisabledChangesNothing) {
  SimPlatform sim;
  sim.Boot();
  const auto scrollChangesNothing = [&](int value) {
    const std::string status = sim.ui.LabelText(Label::Info);
    const int shown = sim.ui.SliderValue();
    sim.ui.MoveSlider(value);
    EXPECT_EQ(sim.ui.LabelText(Label::Info), status);
    EXPECT_EQ(sim.ui.SliderValue(), shown) << "the toolkit shows the model's value again";
    EXPECT_EQ(sim.main.View().SliderValue(), shown);
  };
  scrollChangesNothing(40);  // idle
  sim.Choose(Command::Length);
  sim.ui.MoveSlider(6);
  sim.Choose(Command::Save);
  ASSERT_EQ(sim.ui.LabelText(Label::Info), "Length saved");
  scrollChangesNothing(3);  // after an edit
  sim.Choose(Command::Start);
  sim.RunFor(500);
  scrollChangesNothing(9);  // during play
  EXPECT_EQ(sim.main.Options().Code(Option::WordLength), 6);
}

TEST(OptionEditorTest, OnlyAChangedLibraryPercentMakesTheNextStartRebuild) {
  SimPlatform sim;
  sim.Boot();
  sim.Choose(Command::Start);
  sim.Choose(Command::Start);  // paused, library built
  ASSERT_TRUE(sim.main.Run().libraryReady);

  ASSERT_TRUE(sim.Choose(Command::Library));
  ASSERT_TRUE(sim.Choose(Command::Save));
  EXPECT_TRUE(sim.main.Run().libraryReady) << "the same value";
  // Another option with a changed value leaves it too.
  sim.Choose(Command::Think);
  sim.ui.MoveSlider(50);
  sim.Choose(Command::Save);
  EXPECT_TRUE(sim.main.Run().libraryReady);

  sim.Choose(Command::Library);
  sim.ui.MoveSlider(40);
  sim.Choose(Command::Save);
  EXPECT_FALSE(sim.main.Run().libraryReady);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Library), "Library Percent  40");
  sim.Choose(Command::Start);
  EXPECT_TRUE(sim.main.Run().libraryReady) << "the Start ran the setup again";
}

TEST(OptionEditorTest, StartWithCodeBeyondZFromTheFileOpensAtAnyAndSavesCleanly) {
  const TempFolder folder("editor");
  std::vector<std::uint8_t> bytes(1024);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  bytes[504 - 1] = 27;
  bytes[932 - 1] = 40;  // Speed, in range
  {
    std::ofstream out(folder.Text() + "Brimlock.sav", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), 1024);
  }
  SimPlatform sim({.programFolder = folder.Text()});
  sim.Boot();
  ASSERT_EQ(sim.main.Options().Code(Option::StartWith), 27);
  const OptionCodes loaded = sim.main.Options();

  ASSERT_TRUE(sim.Choose(Command::StartsWith));
  EXPECT_EQ(sim.ui.SliderValue(), 0);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Any");
  ASSERT_TRUE(sim.Choose(Command::Save));
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Any saved");
  EXPECT_EQ(sim.ui.CommandCaption(Command::StartsWith), "Starts with:  Any");

  // Only that code changed; every other byte is the record as loaded.
  OptionCodes expected = loaded;
  expected.Store(Option::StartWith, 0);
  const std::vector<std::uint8_t> file = ReadFile(folder.Text() + "Brimlock.sav");
  ASSERT_EQ(file.size(), 1024u);
  EXPECT_TRUE(std::equal(file.begin(), file.end(), expected.Bytes().begin()));
  EXPECT_EQ(file[932 - 1], 40);
}

TEST(OptionEditorTest, StartWithCodesFromTheFileShowInTheUsersCodePage) {
  // The character of code + 64 in Windows-1252, which the simulated toolkit answers with.
  const std::pair<int, const char*> cases[] = {
      {1, "A"},       {26, "Z"},       {27, "["},      {32, "`"},
      {58, "z"},      {63, "\x7f"},    {64, "\u20ac"},  // 0x80, the euro sign
      {65, "\ufffd"}, {67, "\u0192"},  {95, "\u0178"},  // 0x81 undefined, 0x83, 0x9F
      {96, "\u00a0"}, {100, "\u00a4"},                  // 0xA0 and 0xA4, as in Latin-1
  };
  for (auto [code, shown] : cases) {
    SCOPED_TRACE(code);
    const TempFolder folder("editor");
    std::vector<std::uint8_t> bytes(1024, 255);
    bytes[504 - 1] = static_cast<std::uint8_t>(code);
    {
      std::ofstream out(folder.Text() + "Brimlock.sav", std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), 1024);
    }
    SimPlatform sim({.programFolder = folder.Text()});
    sim.Boot();
    ASSERT_EQ(sim.main.Options().Code(Option::StartWith), code);
    EXPECT_EQ(sim.ui.CommandCaption(Command::StartsWith), std::string("Starts with:  ") + shown);
  }
}

TEST(OptionEditorTest, ASaveThatCannotBeWrittenKeepsTheCodeAndSaysSo) {
  const TempFolder folder("editor");
  // A directory where the settings file belongs: nothing can replace it.
  std::filesystem::create_directory(folder.Text() + "Brimlock.sav");
  SimPlatform sim({.programFolder = folder.Text()});
  sim.Boot();
  const Rect normal = sim.ui.WindowRect();
  sim.Choose(Command::Speed);
  sim.ui.MoveSlider(40);
  ASSERT_TRUE(sim.Choose(Command::Save));
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Not saved to file");
  EXPECT_EQ(sim.main.Options().Code(Option::Speed), 40) << "in force until the program ends";
  EXPECT_EQ(sim.ui.CommandCaption(Command::Speed), "Speed  40");
  EXPECT_EQ(sim.ui.MenuBar(), kNormalBar);
  EXPECT_EQ(sim.ui.WindowRect(), normal);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Text() + "Brimlock.sav"));
  for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
    EXPECT_NE(e.path().extension(), ".tmp") << "a temporary file was left behind";
}

}  // namespace
}  // namespace zindle::sim
