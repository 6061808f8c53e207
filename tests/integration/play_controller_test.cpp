// Start-up, the run state, the run clock and the Ctrl-key pause of the whole program on the
// simulated platform, in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/report.h"
#include "sim/game_session.h"
#include "sim/sim_browser.h"
#include "sim/sim_platform.h"
#include "tests/temp_folder.h"

namespace zindle::sim {
namespace {

int CountTicks(const SimUi& ui, std::int64_t fromMs = 0) {
  // Beeps and status texts aside, a tick shows itself by the locator's "Game not found".
  int n = 0;
  for (const auto& r : ui.Log())
    if (r.ms >= fromMs && r.what == "lblInfo" && r.text == "Game not found") ++n;
  return n;
}

// The message boxes shown, as "title: text".
std::vector<std::string> MessageBoxes(const SimUi& ui) {
  std::vector<std::string> boxes;
  for (const auto& r : ui.Log())
    if (r.kind == SimUi::Kind::MessageBox) boxes.push_back(r.what + ": " + r.text);
  return boxes;
}

TEST(StartUpTest, WindowIsPlacedSizedAndIdle) {
  SimPlatform sim;
  sim.Boot();
  const Rect outer = sim.ui.WindowRect();
  EXPECT_EQ(outer.right, 1920);
  EXPECT_EQ(outer.top, 0);
  EXPECT_EQ(sim.ui.ClientSize(), (Size{128, 32}));
  EXPECT_TRUE(sim.ui.Topmost());
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Click Start to begin");
  EXPECT_EQ(sim.ui.BackColour(), Rgb(245, 205, 35));
  EXPECT_EQ(sim.ui.TextColour(), Rgb(0, 0, 0));
  EXPECT_EQ(sim.ui.MenuBar(), (std::vector<std::string>{"&Options", "&Start"}));
  EXPECT_TRUE(sim.ui.CommandEnabled(Command::Start));
  EXPECT_TRUE(sim.ui.CommandEnabled(Command::Options));
  EXPECT_EQ(sim.ui.CommandCaption(Command::Think), "Think Time  100");
  EXPECT_EQ(sim.ui.CommandCaption(Command::StartsWith), "Starts with:  Any");
  EXPECT_EQ(sim.ui.CommandCaption(Command::Frequency), "Frequency  0:00");
  EXPECT_EQ(sim.ui.CommandCaption(Command::Speed), "Speed  0");
  EXPECT_FALSE(sim.main.Run().libraryReady);
  EXPECT_TRUE(std::filesystem::exists(sim.Folder() + "Brimlock.sav"));
  // A second activation (the window shown again) does not run start-up again.
  const auto logSize = sim.ui.Log().size();
  sim.main.OnActivate();
  EXPECT_EQ(sim.ui.Log().size(), logSize);
}

// One Zindle a user session, whichever folder it runs from: a second one says so, brings the
// first one's window to the front and ends, having touched no file, no window and no pointer.
TEST(StartUpTest, ASecondZindleInTheSessionLeavesAtOnce) {
  SimSession session;
  SimPlatform first({.session = &session});
  first.Boot();
  SimPlatform second({.session = &session});
  second.desktop.SetCursorPos({5, 6});
  const auto moves = second.desktop.PointerMoves().size();
  EXPECT_THROW(second.Boot(), ProgramEnded);
  EXPECT_EQ(MessageBoxes(second.ui),
            (std::vector<std::string>{"Zindle: Zindle is already running"}));
  EXPECT_EQ(first.ui.BroughtToFront(), 1);
  EXPECT_EQ(second.ui.BroughtToFront(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(second.Folder())) << "no settings, no record";
  EXPECT_EQ(second.desktop.PointerMoves().size(), moves);
  EXPECT_EQ(second.desktop.ClickCount(), 0);
  EXPECT_FALSE(second.ui.Active()) << "its window never showed";
  EXPECT_EQ(first.ui.LabelText(Label::Info), "Click Start to begin");
  // Once the first has ended, a Zindle may start again.
  {
    SimSession later;
    SimPlatform one({.session = &later});
    one.Boot();
  }
}

// The files of a folder with their contents.
std::map<std::string, std::string> FolderContents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// One Zindle a folder, whichever session or logon it runs in: a second one in another session
// (another user's, or a remote desktop) that runs from the same folder says so and ends, having
// touched no file; it cannot reach the first one's window. Zindles of other folders run on.
TEST(StartUpTest, ASecondZindleOfAnotherSessionInTheSameFolderLeavesAtOnce) {
  SimFolderLocks machine;
  TempFolder folder("one-folder");
  SimSession console, remote;
  SimPlatform first({.programFolder = folder.Text(), .session = &console, .folders = &machine});
  first.Boot();
  ASSERT_EQ(first.ui.LabelText(Label::Info), "Click Start to begin");
  const auto files = FolderContents(folder.Path());
  ASSERT_FALSE(files.empty()) << "the first one keeps its settings and record there";

  SimPlatform second({.programFolder = folder.Text(), .session = &remote, .folders = &machine});
  second.desktop.SetCursorPos({5, 6});
  const auto moves = second.desktop.PointerMoves().size();
  EXPECT_THROW(second.Boot(), ProgramEnded);
  EXPECT_EQ(MessageBoxes(second.ui),
            (std::vector<std::string>{"Zindle: Zindle is already running"}));
  EXPECT_EQ(first.ui.BroughtToFront(), 0) << "a window of another session cannot be reached";
  EXPECT_FALSE(second.ui.Active()) << "its window never showed";
  EXPECT_EQ(second.desktop.PointerMoves().size(), moves);
  EXPECT_EQ(FolderContents(folder.Path()), files) << "no file written, none made";
  EXPECT_EQ(first.ui.LabelText(Label::Info), "Click Start to begin");

  // A Zindle of that other session that runs from its own folder is not held back.
  SimPlatform elsewhere({.session = &remote, .folders = &machine});
  elsewhere.Boot();
  EXPECT_EQ(elsewhere.ui.LabelText(Label::Info), "Click Start to begin");
}

TEST(StartUpTest, AFolderFreedByItsZindleTakesTheNextOne) {
  SimFolderLocks machine;
  TempFolder folder("freed-folder");
  {
    SimSession console;
    SimPlatform first({.programFolder = folder.Text(), .session = &console, .folders = &machine});
    first.Boot();
  }
  SimSession remote;
  SimPlatform next({.programFolder = folder.Text(), .session = &remote, .folders = &machine});
  next.Boot();
  EXPECT_EQ(next.ui.LabelText(Label::Info), "Click Start to begin");
  EXPECT_TRUE(next.ui.MessageBoxes().empty());
}

// A folder that takes no file is said at start-up, in a message box and the status line, naming
// the folder and what is lost; play goes on all the same. (The folder here lies below a file, so
// that no user can write in it, root included.)
TEST(StartUpTest, AFolderThatTakesNoFileIsSaidAtStartUpAndPlayGoesOn) {
  TempFolder parent("read-only");
  std::ofstream(parent.Path() / "not-a-folder") << "a file";
  const std::string folder = (parent.Path() / "not-a-folder").string() + "/";
  GameSession s({.script = {Step::Round(RoundKind::Normal, 1)},
                 .rules = {.seed = 11},
                 .programFolder = folder});
  s.sim.Boot();
  ASSERT_EQ(s.sim.ui.MessageBoxes().size(), 1u);
  const auto& box = s.sim.ui.MessageBoxes()[0];
  EXPECT_EQ(box.title, "Zindle");
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_TRUE(box.text.starts_with("Zindle cannot write in its folder:\r\n" + folder + "\r\n"))
      << box.text;
  for (const char* lost : {"settings", "Brimlock.sav", "record", "Zindle.log", "words it learns",
                           "Zindle.refused.txt"})
    EXPECT_NE(box.text.find(lost), std::string::npos) << lost;
  EXPECT_EQ(s.sim.ui.LabelText(Label::Info), "Read-only folder");
  EXPECT_EQ(s.sim.main.Mode(), RunMode::Idle);
  EXPECT_TRUE(s.sim.ui.CommandEnabled(Command::Start));

  ASSERT_TRUE(s.sim.Choose(Command::Start));
  ASSERT_TRUE(s.PlayUntilDone(600'000)) << "no word played";
  EXPECT_EQ(s.game.Words().size(), 1u);
  EXPECT_EQ(s.sim.ui.MessageBoxes().size(), 1u) << "said once";
}

TEST(StartUpTest, AFolderThatTakesFilesIsNotSpokenOf) {
  SimPlatform sim;
  sim.Boot();
  EXPECT_TRUE(sim.ui.MessageBoxes().empty());
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Click Start to begin");
  // The test of the folder leaves nothing behind.
  for (const auto& entry : std::filesystem::directory_iterator(sim.Folder()))
    EXPECT_FALSE(entry.path().extension() == ".tmp") << entry.path();
}

TEST(StartUpTest, RunsOnceWhicheverWayTheWindowIsFirstShown) {
  // Shown in the background, the window hears of start-up from the posted message, and start-up
  // then activates it (SetTopmost), which reports again from inside.
  for (auto activation : {SimUi::Activation::Activate, SimUi::Activation::NoActivate}) {
    SCOPED_TRACE(activation == SimUi::Activation::Activate ? "activated" : "in the background");
    SimPlatform sim;
    sim.main.OnLoad();
    sim.ui.Show(activation);
    sim.RunFor(200);
    EXPECT_TRUE(sim.ui.Active());
    const std::vector<std::string> texts = sim.ui.InfoTexts();
    EXPECT_EQ(texts, std::vector<std::string>{"Click Start to begin"});
    int topmost = 0;
    for (const auto& r : sim.ui.Log()) topmost += r.text == "topmost";
    EXPECT_EQ(topmost, 1);
  }
}

TEST(StartUpTest, ScaledDisplayKeepsTheClientAtItsDesignSizeInPhysicalPixels) {
  SimPlatform sim({.display = {2560, 1440}, .programFolder = ""});
  sim.ui.SetDpi(144);
  sim.Boot();
  EXPECT_EQ(sim.ui.WindowRect().right, 2560);
  EXPECT_EQ(sim.ui.ClientSize(), (Size{192, 48}));
}

TEST(StartUpTest, NoTickComesWhileIdle) {
  SimPlatform sim;
  sim.Boot();
  sim.RunFor(5000);
  EXPECT_FALSE(sim.ui.TimerEnabled(TimerId::Timer1));
  EXPECT_EQ(CountTicks(sim.ui), 0);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Click Start to begin");
}

TEST(PlayControllerTest, FirstStartShowsZeroRunsSetupThenCounts) {
  SimPlatform sim;
  sim.Boot();
  ASSERT_TRUE(sim.Choose(Command::Start));
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:00");
  EXPECT_TRUE(sim.main.Run().libraryReady);
  EXPECT_FALSE(sim.ui.CommandEnabled(Command::Options));
  // The menu command was disabled while the setup ran and enabled again after it; the timers
  // came on only afterwards.
  const auto& log = sim.ui.Log();
  auto find = [&](const std::string& what, const std::string& text) {
    return std::find_if(log.begin(), log.end(),
                        [&](const auto& r) { return r.what == what && r.text == text; });
  };
  auto disabled = find("mnuStart", "disabled");
  auto enabled = std::find_if(disabled, log.end(), [](const auto& r) {
    return r.what == "mnuStart" && r.text == "enabled";
  });
  auto timer1 = find("Timer1", "on");
  ASSERT_NE(disabled, log.end());
  ASSERT_NE(enabled, log.end());
  ASSERT_NE(timer1, log.end());
  EXPECT_LT(enabled, timer1);
  EXPECT_LT(find("Timer3", "on"), timer1);
  EXPECT_LT(find("Timer4", "on"), timer1);
  EXPECT_EQ(find("lblInfo", "Library: 100%") > disabled, true);

  sim.RunFor(999);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:00");
  sim.RunFor(2);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:01");
  sim.RunFor(64000);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "1:05");
}

TEST(PlayControllerTest, ResumeShowsTheClockWhereItStoppedAndLosesThePartSecond) {
  SimPlatform sim;
  sim.Boot();
  sim.Choose(Command::Start);
  sim.RunFor(3500);  // 3 increments, half a second towards the fourth
  sim.Choose(Command::Start);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "&Start");
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Paused");
  EXPECT_EQ(sim.ui.BackColour(), Rgb(245, 205, 35));
  EXPECT_TRUE(sim.ui.CommandEnabled(Command::Options));
  EXPECT_FALSE(sim.ui.TimerEnabled(TimerId::Timer3));
  EXPECT_FALSE(sim.ui.TimerEnabled(TimerId::Timer4));
  EXPECT_TRUE(sim.ui.TimerEnabled(TimerId::Timer1));
  sim.RunFor(10000);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "&Start");
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Paused") << "ticks while paused change nothing";

  const auto setupLabels = sim.ui.InfoTexts().size();
  sim.Choose(Command::Start);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:03");
  EXPECT_EQ(sim.ui.InfoTexts().size(), setupLabels) << "no second setup, no status text";
  sim.RunFor(999);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:03");
  sim.RunFor(2);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:04");
}

TEST(PlayControllerTest, PauseAndStartKeepTheTickPhase) {
  SimPlatform sim;
  sim.Boot();
  sim.Choose(Command::Start);
  const std::int64_t firstTick = sim.ui.TimerDueUs(TimerId::Timer1);
  sim.RunFor(1250);
  sim.Choose(Command::Start);  // pause
  sim.RunFor(730);
  const std::int64_t nextTick = sim.ui.TimerDueUs(TimerId::Timer1);
  sim.Choose(Command::Start);  // play on, 30 ms into a tick period
  EXPECT_EQ(sim.ui.TimerDueUs(TimerId::Timer1), nextTick);
  sim.RunFor(1000);
  EXPECT_EQ((sim.ui.TimerDueUs(TimerId::Timer1) - firstTick) % 100'000, 0)
      << "ticks keep the period that the first Start set";
}

TEST(PlayControllerTest, HoldingCtrlPausesOnceAndNeverResumes) {
  SimPlatform sim;
  sim.Boot();
  sim.Choose(Command::Start);
  sim.ui.At(2000, [&] { sim.desktop.SetCtrl(true); });
  sim.ui.At(4000, [&] { sim.desktop.SetCtrl(false); });
  sim.RunUntil(2100);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "&Start");
  sim.RunUntil(6000);
  int pauses = 0;
  for (const auto& text : sim.ui.InfoTexts()) pauses += text == "Paused";
  EXPECT_EQ(pauses, 1);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "&Start");
}

TEST(PlayControllerTest, StartWhileCtrlHeldPausesAgainWithin50Ms) {
  SimPlatform sim;
  sim.Boot();
  sim.Choose(Command::Start);
  sim.desktop.SetCtrl(true);
  sim.RunFor(60);
  ASSERT_EQ(sim.ui.CommandCaption(Command::Start), "&Start");
  sim.Choose(Command::Start);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:00");
  sim.RunFor(51);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "&Start");
}

TEST(PlayControllerTest, TicksRunEvery100MsWhileStartedAndStopAtPause) {
  SimPlatform sim;
  sim.Boot();
  sim.Choose(Command::Start);
  sim.RunFor(1050);
  // "Game not found" is written once; later ticks that fail the same way leave the label alone.
  EXPECT_EQ(CountTicks(sim.ui), 1);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Game not found");
  EXPECT_EQ(sim.ui.Beeps(), 0) << "no game found: no pointer move, no beep";
}

// A window that the locator accepts: the exact title and an 848 x 600 render child.
WindowHandle AddGame(SimDesktop& desktop, Point origin) {
  SimWindow browser;
  browser.title = "Tumble Bees HD | Free Online Word Game | Pogo - Google Chrome";
  browser.className = "Chrome_WidgetWin_1";
  browser.rect = {origin.x - 8, origin.y - 100, origin.x + 848 + 8, origin.y + 600 + 8};
  const WindowHandle top = desktop.AddWindow(browser);
  SimWindow child;
  child.parent = top;
  child.className = "Chrome_RenderWidgetHostHWND";
  child.rect = {origin.x, origin.y, origin.x + 848, origin.y + 600};
  child.fill = Rgb(10, 10, 10);
  desktop.AddWindow(child);
  return top;
}

TEST(PlayControllerTest, EveryStartPlacesThePointerOnTheGameWithOneBeep) {
  SimPlatform sim;
  sim.Boot();
  AddGame(sim.desktop, {300, 200});
  sim.Choose(Command::Start);
  sim.RunFor(350);
  EXPECT_EQ(sim.ui.Beeps(), 1);
  EXPECT_EQ(sim.desktop.CursorPos(), (Point{300 + 718, 200 + 552}));
  sim.desktop.SetCursorPos({5, 5});
  sim.RunFor(500);
  EXPECT_EQ(sim.ui.Beeps(), 1);
  EXPECT_EQ(sim.desktop.CursorPos(), (Point{5, 5}));
  sim.Choose(Command::Start);  // pause
  sim.Choose(Command::Start);  // start again
  sim.RunFor(150);
  EXPECT_EQ(sim.ui.Beeps(), 2);
  EXPECT_EQ(sim.desktop.CursorPos(), (Point{300 + 718, 200 + 552}));
}

// A run-time failure inside a tick ends that tick silently: here the game's drawing area spans
// more than 2^31 pixels, so its excess width overflows 32 bits while the game is located. The
// status line, the run state and the timers stay as they were, through 19 such ticks in a row;
// the 20th names the cause. Once the area is sound again the next tick answers the screen.
TEST(PlayControllerTest, ARunTimeFailureEndsItsTickSilentlyAndTheNextTickPlays) {
  SimPlatform sim;
  SimGame game({GameScreen::Title});
  SimBrowser browser(sim.desktop, sim.clock, game);
  Rect& area = sim.desktop.Window(browser.Child()).rect;
  const Rect sound = area;
  area = {INT_MIN + 8, sound.top, INT_MAX - 8, sound.bottom};
  sim.Boot();
  ASSERT_TRUE(sim.Choose(Command::Start));
  const std::string status = sim.ui.LabelText(Label::Info);
  const std::size_t texts = sim.ui.InfoTexts().size();

  sim.RunFor(1950);
  EXPECT_EQ(sim.main.Stuck().counts[static_cast<std::size_t>(Hitch::RunTimeFailure)], 19)
      << "19 ticks ran and failed";
  EXPECT_EQ(sim.ui.InfoTexts().size(), texts) << "no status text written";
  EXPECT_EQ(sim.ui.LabelText(Label::Info), status);
  EXPECT_TRUE(PlayStarted(sim.main.Mode()));
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:01");
  EXPECT_FALSE(sim.ui.CommandEnabled(Command::Options));
  for (TimerId timer : {TimerId::Timer1, TimerId::Timer3, TimerId::Timer4})
    EXPECT_TRUE(sim.ui.TimerEnabled(timer)) << static_cast<int>(timer);
  EXPECT_EQ(sim.ui.Beeps(), 0);
  EXPECT_TRUE(sim.desktop.Clicks().empty());
  sim.RunFor(100);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Stuck: play fails");
  EXPECT_TRUE(PlayStarted(sim.main.Mode()));

  area = sound;
  sim.RunFor(5000);
  std::vector<std::string> after = sim.ui.InfoTexts();
  after.erase(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(texts));
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[0], "Stuck: play fails");
  EXPECT_EQ(after[1], "Play");
  EXPECT_EQ(game.Answered(), std::vector<GameScreen>{GameScreen::Title});
  EXPECT_EQ(sim.main.Stuck().inARow, 0);
  EXPECT_TRUE(PlayStarted(sim.main.Mode()));
}

// Start begins a fresh thinking every time: a thinking cut short by a pause is not taken up
// again, so play resumes with a new one rather than with the rest of the old.
TEST(PlayControllerTest, EveryStartEndsTheThinkingUnderWay) {
  GameSession s({.script = {Step::Round(RoundKind::Normal, 50)},
                 .options = {{Option::ThinkTime, 100}, {Option::WordLength, 10}}});
  const Thinking& thinking = s.sim.main.Play().thinking;
  ASSERT_TRUE(s.BootAndStart());
  for (int start = 2; start <= 4; ++start) {
    SCOPED_TRACE("Start " + std::to_string(start));
    ASSERT_TRUE(s.RunUntil([&] { return thinking.thinkDeadline != -1; }, 60'000, 100));
    ASSERT_TRUE(s.sim.Choose(Command::Start));  // pause
    ASSERT_EQ(s.sim.ui.CommandCaption(Command::Start), "&Start");
    EXPECT_NE(thinking.thinkDeadline, -1) << "a pause leaves the thinking as it is";
    s.sim.RunFor(1000);
    ASSERT_TRUE(s.sim.Choose(Command::Start));
    EXPECT_EQ(thinking.thinkDeadline, -1);
  }
}

// The run clock's timer that finds play stopped switches itself and the Ctrl poll off: here a
// tick of each comes after the pause switched them off, as a WM_TIMER already in the queue does
// on Windows.
TEST(PlayControllerTest, ARunClockTickThatFindsPlayStoppedSwitchesItsTimersOff) {
  SimPlatform sim;
  sim.Boot();
  ASSERT_TRUE(sim.Choose(Command::Start));
  sim.RunFor(2500);
  ASSERT_TRUE(sim.Choose(Command::Start));  // pause
  ASSERT_EQ(sim.main.Run().runClock, 2);
  sim.ui.SetTimer(TimerId::Timer3, 1000, true);
  sim.ui.SetTimer(TimerId::Timer4, 50, true);
  sim.RunFor(999);
  ASSERT_TRUE(sim.ui.TimerEnabled(TimerId::Timer3));
  sim.RunFor(2);
  EXPECT_FALSE(sim.ui.TimerEnabled(TimerId::Timer3));
  EXPECT_FALSE(sim.ui.TimerEnabled(TimerId::Timer4));
  EXPECT_EQ(sim.main.Run().runClock, 2) << "the clock stands while play is stopped";
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "&Start");
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Paused");
}

// A tick that ends on its own lets pending window events run once more at its end: on a board
// with too few letters to read ("Wait") each tick pumps twice, once before the board is read and
// once as it ends, where a tick that a hitch ends ("Game not found") pumps not at all. The
// message loop's own passes, the same in both, are taken off. The second counted comes after the
// scale finder has tried the board's area larger and sized it back.
TEST(PlayControllerTest, ATickThatEndsOnItsOwnPumpsOnceMoreAtItsEnd) {
  const auto pumpsInASecond = [](bool withGame, const char* status) {
    SimPlatform sim;
    SimGame game({GameScreen::Board});
    std::optional<SimBrowser> browser;
    if (withGame) browser.emplace(sim.desktop, sim.clock, game);
    sim.Boot();
    EXPECT_TRUE(sim.Choose(Command::Start));
    sim.RunFor(10'050);
    EXPECT_EQ(sim.ui.LabelText(Label::Info), status);
    const std::int64_t pumps = sim.ui.PumpCount();
    sim.RunFor(1000);
    return sim.ui.PumpCount() - pumps;
  };
  EXPECT_EQ(pumpsInASecond(true, "Wait") - pumpsInASecond(false, "Game not found"), 2 * 10);
}

TEST(PlayControllerTest, NoTickRunsWhileALaterGameSetupRebuildsTheLibrary) {
  SimPlatform sim;
  sim.Boot();
  sim.Choose(Command::Start);
  sim.RunFor(500);
  sim.Choose(Command::Start);  // pause
  ASSERT_TRUE(sim.Choose(Command::Library));
  sim.ui.MoveSlider(37);
  ASSERT_TRUE(sim.Choose(Command::Save));
  ASSERT_FALSE(sim.main.Run().libraryReady);
  // Timer1 stays on after the first Start, and slow event pumps make it fall due several times
  // while the GameSetup runs; none of those ticks may run (here: look for the game).
  sim.ui.SetPumpCostUs(20'000);
  const std::size_t from = sim.ui.Log().size();
  ASSERT_TRUE(sim.Choose(Command::Start));
  EXPECT_TRUE(sim.main.Run().libraryReady);
  std::vector<std::string> texts;
  for (std::size_t i = from; i < sim.ui.Log().size(); ++i)
    if (sim.ui.Log()[i].what == "lblInfo") texts.push_back(sim.ui.Log()[i].text);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Library: 37%");
  EXPECT_TRUE(texts.back().ends_with(" words")) << texts.back();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Game not found"), 0);
  EXPECT_GT(sim.NowMs() - 500, 300) << "the setup spanned several tick periods";
}

TEST(PlayControllerTest, CloseEndsTheProgramAtOnceInAnyState) {
  SimPlatform sim;
  sim.Boot();
  sim.Choose(Command::Start);
  sim.ui.At(1500, [&] { sim.ui.Close(); });
  sim.RunFor(5000);
  EXPECT_TRUE(sim.ui.Ended());
  EXPECT_EQ(sim.NowMs(), 1500);
}

TEST(PlayControllerTest, QuitAndAboutAreInTheOptionsMenuOnlyWhileNotStarted) {
  SimPlatform sim;
  sim.Boot();
  sim.Choose(Command::Start);
  EXPECT_FALSE(sim.Choose(Command::About));
  EXPECT_FALSE(sim.Choose(Command::Quit));
  sim.Choose(Command::Start);
  ASSERT_TRUE(sim.Choose(Command::About));
  ASSERT_EQ(sim.ui.MessageBoxes().size(), 1u);
  const auto& box = sim.ui.MessageBoxes()[0];
  EXPECT_EQ(box.title, "Zindle");
  EXPECT_EQ(box.icon, MessageIcon::Information);
  EXPECT_EQ(box.text.substr(0, 19), "Zindle version 27\r\n");
  EXPECT_NE(box.text.find("\r\n\r\nReleased:  6.4.22\r\nBirth date:  3.1.06\r\n\r\n"),
            std::string::npos);
  EXPECT_TRUE(sim.Choose(Command::Quit));
  EXPECT_TRUE(sim.ui.Ended());
}

// Commands that arrive as messages, whatever the menus show: the core takes only those a user
// could choose now.
TEST(PlayControllerTest, CommandsPostedBehindADisabledOrHiddenMenuDoNothing) {
  struct Case {
    const char* state;
    Command enter;  // chosen after start-up to reach the state
    std::vector<Command> posted;
  };
  const Case cases[] = {
      {"started",
       Command::Start,
       {Command::About, Command::Quit, Command::Length, Command::Frequency, Command::Picture,
        Command::Save}},
      {"editing",
       Command::Speed,
       {Command::About, Command::Quit, Command::Think, Command::Speed, Command::Start}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    SimPlatform sim;
    sim.Boot();
    ASSERT_TRUE(sim.Choose(c.enter));
    sim.RunFor(1500);
    const std::size_t logSize = sim.ui.Log().size();
    const Rect window = sim.ui.WindowRect();
    for (Command command : c.posted) sim.ui.Post(command);
    EXPECT_FALSE(sim.ui.Ended());
    EXPECT_TRUE(sim.ui.MessageBoxes().empty());
    EXPECT_EQ(sim.ui.WindowRect(), window);
    ASSERT_EQ(sim.ui.Log().size(), logSize) << SimUi::Format(sim.ui.Log()[logSize]);
  }
}

TEST(PlayControllerTest, StartPostedWhileTheGameSetupRunsDoesNothing) {
  SimPlatform sim;
  sim.Boot();
  bool postedDuringSetup = false;
  sim.ui.At(0, [&] {  // falls due at the first event pump, inside the setup
    postedDuringSetup = sim.main.Run().setupRunning;
    sim.ui.Post(Command::Start);
  });
  ASSERT_TRUE(sim.Choose(Command::Start));
  ASSERT_TRUE(postedDuringSetup);
  EXPECT_TRUE(sim.main.Run().libraryReady);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:00");
  EXPECT_TRUE(sim.ui.TimerEnabled(TimerId::Timer3));
  const std::vector<std::string> texts = sim.ui.InfoTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Paused"), 0);
  sim.RunFor(1001);
  EXPECT_EQ(sim.ui.CommandCaption(Command::Start), "0:01");
}

}  // namespace
}  // namespace zindle::sim
