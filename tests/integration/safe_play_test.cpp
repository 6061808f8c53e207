// Safe play of the whole program in virtual time: faults injected into the simulated desktop while
// Zindle plays the simulated game (windows over the game, a browser that moves, closes or will not
// be sized, displays that change, failed copies, refused clicks, boards that change, tick counts
// that cross or jump), and what Zindle does about them: no click anywhere but on the game, the
// cause on the status line and in Zindle.log, and play that goes on once the fault is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/event_log.h"
#include "play/word_entry.h"
#include "sim/game_session.h"
#include "sim/sim_desktop.h"
#include "tests/temp_folder.h"

namespace zindle::sim {
namespace {

using Click = SimDesktop::Click;
using Target = SimGame::Target;

// Zindle.log in `folder` (or another file there), each line without its date, time and line end.
std::vector<std::string> LogLines(const std::string& folder, const char* name = "Zindle.log") {
  std::ifstream in(folder + name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.size() > 25 ? line.substr(25) : line);
  }
  return lines;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

int CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
}

// The status texts lblInfo showed from `fromMs` on, in order.
std::vector<std::string> InfoTextsSince(const SimUi& ui, std::int64_t fromMs) {
  std::vector<std::string> texts;
  for (const auto& r : ui.Log())
    if (r.ms >= fromMs && r.kind == SimUi::Kind::Label && r.what == "lblInfo")
      texts.push_back(r.text);
  return texts;
}

// A board on which no word is longer than three letters, so that thinking runs its whole time:
// J tiles but for E, A and T on three touching cells.
BoardTiles ShortWordsBoard() {
  BoardTiles tiles;
  for (Tile& t : tiles) t = {TileKind::Letter, 'J'};
  int cells[3] = {20, 0, 0};
  for (int k = 1; k < 3; ++k)
    for (int c = 1; c <= kCellCount && cells[k] == 0; ++c)
      if (Touching(cells[k - 1], c) && c != cells[0]) cells[k] = c;
  tiles[static_cast<std::size_t>(cells[0])] = {TileKind::Letter, 'E'};
  tiles[static_cast<std::size_t>(cells[1])] = {TileKind::Letter, 'A'};
  tiles[static_cast<std::size_t>(cells[2])] = {TileKind::Letter, 'T'};
  return tiles;
}

// A long round of plain words, entered with slow clicks (a letter every 0.5 to 1.5 s) after a
// second of thinking, words of five letters or more at once; should it end early, another one
// after its score page.
SessionConfig SlowRound(std::uint32_t seed = 5) {
  return {.script = {Step::Round(RoundKind::Normal, 200), GameScreen::PlayAgain,
                     Step::Round(RoundKind::Normal, 200)},
          .rules = {.seed = seed},
          .options = {{Option::Speed, 0}, {Option::ThinkTime, 5}, {Option::WordLength, 5}}};
}

// The whole program playing the simulated game, with a hook into every click the system takes.
struct Play {
  explicit Play(SessionConfig config = SlowRound()) : s(std::move(config)) {
    games.insert(s.Browser()->Child());
    s.sim.desktop.SetClickObserver([this](const Click& c) {
      if (onClick) onClick(c);
    });
  }

  SimDesktop& Desktop() { return s.sim.desktop; }
  SimUi& Ui() { return s.sim.ui; }
  const zindle::Thinking& Thought() const { return s.sim.main.Play().thinking; }
  std::vector<std::string> Log() const { return LogLines(s.sim.Folder()); }
  // Runs in short steps until `done`, so that the checks come right after the tick that did it.
  template <typename Done>
  bool RunUntil(Done&& done, std::int64_t limitMs) {
    return s.RunUntil(std::forward<Done>(done), limitMs, 10);
  }
  std::size_t Words() const { return s.game.Words().size(); }
  // Runs until the game has taken a word more than `words`, within `limitMs`; true when it scored.
  bool NextWordScores(std::size_t words, std::int64_t limitMs = 120'000) {
    const std::int64_t end = s.sim.NowMs() + limitMs;
    if (!RunUntil([&] { return Words() > words; }, limitMs)) return false;
    const SimGame::Word& w = s.game.Words()[words];
    EXPECT_LE(w.ms, end) << "the word came late";
    EXPECT_TRUE(w.scored) << w.letters << ": " << w.verdict;
    return w.scored && w.ms <= end;
  }
  // Every click the system took landed on the drawing area of a game's browser.
  void ExpectClicksOnlyOnTheGame() const {
    for (const Click& c : s.sim.desktop.Clicks())
      EXPECT_TRUE(games.contains(c.window))
          << "a click at " << c.at.x << ", " << c.at.y << " at " << c.timeMs << " ms";
  }

  GameSession s;
  std::function<void(const Click&)> onClick;
  std::set<WindowHandle> games;    // the drawing areas that may be clicked
  WindowHandle cover = kNoWindow;  // a window that a case put on the desktop
  Rect saved;                      // a rectangle that a case changed, to put back
  std::unique_ptr<SimBrowser> reopened;
};

// The part of the game area that holds every tile and the finish button, and none of its corners.
Rect Band(Point origin) {
  return {origin.x, origin.y + 20, origin.x + 848, origin.y + 580};
}

// A word under entry is stopped after one of its clicks by something that happens to the desktop:
// no click lands anywhere but on the game, the status line and the log say why, the word is not
// counted, and once the fault is gone Zindle enters a word that the game scores.
struct EntryCase {
  const char* what;
  enum { SecondTile, LastTile } after;  // the click after which the fault comes
  std::function<void(Play&)> inject;
  std::function<void(Play&)> undo;         // none: the fault passes by itself
  enum { NoWord, WordsAround } meanwhile;  // whether a word can be entered while it stays
  const char* status;
  const char* why;     // in the log's line for the stopped entry
  int madeAnyway = 0;  // clicks that the fault let through all the same
};

class EntryStopTest : public testing::TestWithParam<EntryCase> {};

TEST_P(EntryStopTest, NoClickGoesAstrayAndPlayGoesOnOnceTheFaultIsGone) {
  const EntryCase& c = GetParam();
  Play p;
  const SimGame& game = p.s.game;
  struct Stop {
    bool done = false;
    std::string word;
    std::string cells;
    int clicks = 0;
    std::int32_t deadline = 0;
    std::size_t words = 0;
    Point pointer;
  } stop;
  p.onClick = [&](const Click& click) {
    const zindle::Thinking& t = p.Thought();
    const int n = t.bestPath[0];
    if (stop.done || n < 3 || game.Events().empty()) return;
    if (game.Events().back().target != Target::Tile) return;
    const int clicked = static_cast<int>(game.Selection().size());
    if (clicked != (c.after == EntryCase::SecondTile ? 2 : n)) return;
    stop = {true,
            t.bestWord,
            CellsText(t.bestPath),
            clicked + c.madeAnyway,
            t.thinkDeadline,
            game.Words().size(),
            click.after};
    c.inject(p);
    stop.pointer = p.Desktop().CursorPos();  // where the system keeps it now
  };
  ASSERT_TRUE(p.s.BootAndStart());
  ASSERT_TRUE(p.RunUntil([&] { return stop.done; }, 600'000));

  // Right after the tick that the fault stopped.
  EXPECT_EQ(game.Words().size(), stop.words) << "no finish click";
  EXPECT_EQ(p.Ui().LabelText(Label::Info), c.status);
  EXPECT_FALSE(p.Ui().LabelBold(Label::Info));
  EXPECT_EQ(p.Thought().thinkDeadline, stop.deadline);
  EXPECT_EQ(p.Desktop().CursorPos(), stop.pointer);
  EXPECT_TRUE(Has(p.Log(), "Entry stopped after " + std::to_string(stop.clicks) +
                               (stop.clicks == 1 ? " click: " : " clicks: ") + stop.word +
                               " (cells " + stop.cells + "): " + c.why))
      << stop.word;
  EXPECT_EQ(CountStartingWith(p.Log(), "Word entered: " + stop.word + " (cells " + stop.cells), 0);

  if (c.undo) {
    // The fault stays for a while.
    p.s.sim.RunFor(3000);
    if (c.meanwhile == EntryCase::NoWord) {
      EXPECT_EQ(game.Words().size(), stop.words) << "no word taken while the fault stays";
    }
    c.undo(p);
  }
  EXPECT_TRUE(p.NextWordScores(stop.words));
  p.ExpectClicksOnlyOnTheGame();
  // Every click was one the game could use: none on a tile or the finish button while a screen or
  // pop-up showed.
  for (const SimGame::Event& e : game.Faults()) ADD_FAILURE() << e.ms << " ms: " << e.what;
}

// Where the next click of the word under entry lands: the letter area of its next cell, or the
// finish button after the last.
Rect NextTarget(Play& p) {
  const zindle::Thinking& t = p.Thought();
  const std::size_t next = p.s.game.Selection().size() + 1;
  const Point o = p.s.Browser()->GameOrigin();
  if (next > static_cast<std::size_t>(t.bestPath[0]))
    return {o.x + kFinishButton.left, o.y + kFinishButton.top, o.x + kFinishButton.right,
            o.y + kFinishButton.bottom};
  const Point c = p.s.sim.main.Play().board.centres[static_cast<std::size_t>(t.bestPath[next])];
  return {o.x + c.x, o.y + c.y, o.x + c.x + kLetterAreaWidth, o.y + c.y + kLetterAreaHeight};
}

const EntryCase kEntryCases[] = {
    {"AWindowOverTheMiddle", EntryCase::SecondTile,
     [](Play& p) { p.cover = p.Desktop().AddPlainWindow(Band(p.s.Browser()->GameOrigin())); },
     [](Play& p) { p.Desktop().RemoveWindow(p.cover); }, EntryCase::NoWord, "Game covered",
     "another window covers the point to click"},
    {"ABrowserMoved",
     EntryCase::SecondTile,
     [](Play& p) { p.Desktop().MoveWindowBy(p.s.Browser()->Window(), 40, 25); },
     {},
     EntryCase::NoWord,
     "Game moved",
     "the game moved or changed size"},
    {"ABrowserMovedBeforeTheFinish",
     EntryCase::LastTile,
     [](Play& p) { p.Desktop().MoveWindowBy(p.s.Browser()->Window(), -40, 25); },
     {},
     EntryCase::NoWord,
     "Game moved",
     "the game moved or changed size"},
    {"ABrowserMinimised", EntryCase::SecondTile,
     [](Play& p) {
       // The system keeps a minimised window far off the displays.
       p.Desktop().Window(p.s.Browser()->Window()).minimised = true;
       p.Desktop().MoveWindowBy(p.s.Browser()->Window(), -32300, -32200);
     },
     [](Play& p) {
       p.Desktop().Window(p.s.Browser()->Window()).minimised = false;
       p.Desktop().MoveWindowBy(p.s.Browser()->Window(), 32300, 32200);
     },
     EntryCase::NoWord, "Game moved", "the game moved or changed size"},
    {"ABrowserClosed", EntryCase::SecondTile,
     [](Play& p) {
       p.Desktop().RemoveWindow(p.s.Browser()->Window());
       p.s.game.Reload();  // the page is gone with its selection
     },
     [](Play& p) {
       p.reopened = std::make_unique<SimBrowser>(p.Desktop(), p.s.sim.clock, p.s.game);
       p.games.insert(p.reopened->Child());
     },
     EntryCase::NoWord, "Game moved", "the game moved or changed size"},
    {"ABrowserResized",
     EntryCase::SecondTile,
     [](Play& p) {
       const Rect r = p.Desktop().WindowRect(p.s.Browser()->Window());
       p.Desktop().ResizeWindow(p.s.Browser()->Window(), r.Width() + 40, r.Height());
     },
     {},
     EntryCase::NoWord,
     "Game moved",
     "the game moved or changed size"},
    {"ZindlesOwnWindowDraggedOverTheNextTile", EntryCase::SecondTile,
     [](Play& p) {
       p.saved = p.Ui().WindowRect();
       const Rect t = NextTarget(p);
       const Point at{t.left - p.saved.Width() / 2, t.top - p.saved.Height() / 2};
       p.Ui().SetWindowRect({at.x, at.y, at.x + p.saved.Width(), at.y + p.saved.Height()});
     },
     [](Play& p) { p.Ui().SetWindowRect(p.saved); }, EntryCase::WordsAround, "Game covered",
     "another window covers the point to click"},
    {"ADisplayThatShrankUnderTheGame", EntryCase::SecondTile,
     [](Play& p) {
       p.Desktop().SetDisplaySize({305, 205});
     },
     [](Play& p) {
       p.Desktop().SetDisplaySize({1920, 1080});
     },
     EntryCase::NoWord, "Game off screen", "the point to click lies on no display"},
    {"AClickRefusedBeforeTheFinish",
     EntryCase::LastTile,
     [](Play& p) { p.Desktop().RefuseClicks(1); },
     {},
     EntryCase::NoWord,
     "Click refused",
     "the system refused the click"},
    // The release sent after the press makes the click all the same.
    {"APressWithoutItsRelease",
     EntryCase::SecondTile,
     [](Play& p) { p.Desktop().TakeOnlyPresses(1); },
     {},
     EntryCase::NoWord,
     "Click refused",
     "the system refused the click",
     1},
    // The game itself changes: a fresh look before the next click shows it, and nothing more is
    // clicked on the board.
    {"APopUpOverTheBoard",
     EntryCase::SecondTile,
     [](Play& p) { p.s.game.Interrupt(GameScreen::OkayPopup2); },
     {},
     EntryCase::NoWord,
     "Board changed",
     "the game changed before the click"},
    {"TheRoundEndsBeforeTheFinish",
     EntryCase::LastTile,
     [](Play& p) { p.s.game.EndRound(); },
     {},
     EntryCase::NoWord,
     "Board changed",
     "the game changed before the click"},
};

INSTANTIATE_TEST_SUITE_P(SafePlay, EntryStopTest, testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.what); });

// A game that shows its screens and a short round at full speed.
SessionConfig FastGame(std::vector<Step> script, std::uint32_t seed = 5) {
  return {.script = std::move(script),
          .rules = {.seed = seed},
          .options = {{Option::Speed, 100}, {Option::ThinkTime, 5}, {Option::WordLength, 5}}};
}

// A copy of the screen that fails ends its tick: the screen it would have shown is not answered.
TEST(SafePlayTest, AScreenIsNotAnsweredInATickWhoseCopyFailed) {
  Play p(FastGame({GameScreen::Title, GameScreen::StartGame, Step::Round(RoundKind::Normal, 1)}));
  std::int64_t copiesAtFirstClick = -1;
  p.onClick = [&](const Click&) {
    if (copiesAtFirstClick < 0) copiesAtFirstClick = p.Desktop().CaptureCount();
  };
  ASSERT_TRUE(p.s.BootAndStart());
  p.Desktop().FailCaptures(3);
  ASSERT_TRUE(p.s.PlayUntilDone(120'000));
  // Three ticks without a copy answered nothing; the fourth copied the game, and a fresh look
  // before its click showed the screen still there.
  EXPECT_EQ(copiesAtFirstClick, 5) << "three ticks without a copy answered nothing";
  EXPECT_TRUE(Has(InfoTextsSince(p.Ui(), 0), "Screen not copied"));
  EXPECT_TRUE(Has(p.Log(), "Tick ended: the screen copy failed"));
  EXPECT_EQ(p.s.game.Answered(),
            (std::vector<GameScreen>{GameScreen::Title, GameScreen::StartGame}));
  EXPECT_TRUE(p.s.game.Faults().empty());
}

// A word found on the board of an earlier wave is entered only while the board still spells it.
TEST(SafePlayTest, AWordTheBoardNoLongerSpellsIsNotClicked) {
  // Thinking for four seconds on a board without long words.
  Play p({.script = {Step::Round(RoundKind::Normal, 200)},
          .rules = {.seed = 5},
          .options = {{Option::Speed, 0}, {Option::ThinkTime, 20}}});
  p.s.game.SetBoard(ShortWordsBoard(), false);
  ASSERT_TRUE(p.s.BootAndStart());
  ASSERT_TRUE(p.RunUntil([&] { return !p.Thought().bestWord.empty(); }, 60'000));
  const std::string word = p.Thought().bestWord;
  const std::string cells = CellsText(p.Thought().bestPath);
  const BoardTiles tiles = p.s.game.Tiles();
  // The game's tiles change between two waves: every tile a J, on which no word is spelled.
  BoardTiles js;
  for (Tile& t : js) t = {TileKind::Letter, 'J'};
  p.s.game.SetBoard(js, false);
  const std::int64_t clicks = p.Desktop().ClickCount();
  const std::string line = "Board changed: " + word + " (cells " + cells + ") is no longer spelled";
  ASSERT_TRUE(p.RunUntil([&] { return Has(p.Log(), line); }, 30'000)) << line;
  p.s.sim.RunFor(5000);
  EXPECT_EQ(p.Desktop().ClickCount(), clicks) << "nothing clicked";
  EXPECT_EQ(p.Thought().bestWord, "") << "thinking started afresh";

  p.s.game.SetBoard(tiles, false);
  EXPECT_TRUE(p.NextWordScores(0));
  p.ExpectClicksOnlyOnTheGame();
  EXPECT_TRUE(p.s.game.Faults().empty());
}

// Every copy asks the desktop as it is now: a game moved where no display was when play started
// is found and played there.
TEST(SafePlayTest, AGameMovedOntoADisplayThatCameWhilePlayingIsPlayedThere) {
  struct Case {
    const char* what;
    std::function<void(SimDesktop&)> displays;
    Point origin;  // where the game's drawing area goes
  };
  const Case cases[] = {
      {"a larger primary display",
       [](SimDesktop& d) {
         d.SetDisplaySize({3000, 1600});
       },
       {1950, 1000}},
      {"a second display left of the primary one",
       [](SimDesktop& d) {
         d.AddDisplay({-1280, -200, 0, 824});
       },
       {-1100, -150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play p(FastGame({GameScreen::Title, GameScreen::StartGame, Step::Round(RoundKind::Normal, 2)}));
    std::size_t movedAtClick = 0;
    p.onClick = [&](const Click&) {
      if (movedAtClick > 0 || p.s.game.Answered().empty()) return;
      c.displays(p.Desktop());
      const Point o = p.s.Browser()->GameOrigin();
      p.Desktop().MoveWindowBy(p.s.Browser()->Window(), c.origin.x - o.x, c.origin.y - o.y);
      movedAtClick = p.Desktop().Clicks().size();
    };
    ASSERT_TRUE(p.s.BootAndStart());
    ASSERT_TRUE(p.s.PlayUntilDone(120'000)) << "stuck at step " << p.s.game.ScriptPosition();
    const Rect area{c.origin.x, c.origin.y, c.origin.x + 848, c.origin.y + 600};
    const auto& clicks = p.Desktop().Clicks();
    ASSERT_GT(clicks.size(), movedAtClick);
    for (std::size_t i = movedAtClick; i < clicks.size(); ++i)
      EXPECT_TRUE(area.Contains(clicks[i].at)) << clicks[i].at.x << ", " << clicks[i].at.y;
    p.ExpectClicksOnlyOnTheGame();
    EXPECT_TRUE(p.s.game.Faults().empty());
  }
}

// Of two windows with a game title, a tick plays the one it found, to its end; a change of which
// lies on top takes effect with the next tick.
TEST(SafePlayTest, OfTwoGameWindowsATickPlaysTheOneItFound) {
  SessionConfig config = SlowRound();
  config.browser.childOrigin = {40, 100};
  Play p(config);
  SimGame other({GameScreen::Title, GameScreen::StartGame});
  SimBrowser second(p.Desktop(), p.s.sim.clock, other, {.childOrigin = {1000, 300}});
  p.games.insert(second.Child());
  p.Desktop().BringToFront(p.s.Browser()->Window());
  const SimGame& game = p.s.game;
  std::size_t words = 0;
  std::int64_t swappedMs = -1;
  p.onClick = [&](const Click&) {
    if (swappedMs >= 0 || game.Events().back().target != Target::Tile) return;
    if (game.Selection().size() != 2 || p.Thought().bestPath[0] < 3) return;
    p.Desktop().BringToFront(second.Window());
    swappedMs = p.s.sim.NowMs();
    words = game.Words().size();
  };
  ASSERT_TRUE(p.s.BootAndStart());
  ASSERT_TRUE(p.RunUntil([&] { return !other.Answered().empty(); }, 600'000));
  ASSERT_GE(swappedMs, 0);
  // The word under way was finished in the first game before the second was clicked.
  ASSERT_EQ(game.Words().size(), words + 1);
  EXPECT_TRUE(game.Words().back().scored);
  EXPECT_LT(game.Words().back().ms, other.Events().front().ms);

  p.Desktop().BringToFront(p.s.Browser()->Window());
  EXPECT_TRUE(p.NextWordScores(words + 1));
  EXPECT_EQ(other.Answered(), (std::vector<GameScreen>{GameScreen::Title}));
  p.ExpectClicksOnlyOnTheGame();
  EXPECT_TRUE(game.Faults().empty());
  EXPECT_TRUE(other.Faults().empty());
}

// A browser that does not take the game's size is resized five times in a row, then once every
// ten seconds, without being raised or activated; the status says so until a resize succeeds.
TEST(SafePlayTest, ABrowserThatKeepsItsSizeIsTriedFiveTimesThenEveryTenSeconds) {
  SessionConfig config = FastGame({GameScreen::Title, GameScreen::StartGame});
  config.browser.childSize = {800, 560};
  Play p(config);
  // Another program's window above the browser, clear of the game's corners.
  p.Desktop().AddPlainWindow({1200, 50, 1500, 300});
  SimWindow& browser = p.Desktop().Window(p.s.Browser()->Window());
  const Rect refused = browser.rect;
  bool refuse = true;
  std::vector<std::int64_t> tries;
  browser.onResized = [&, fit = browser.onResized](SimWindow& w) {
    tries.push_back(p.s.sim.NowMs());
    if (refuse)
      w.rect = refused;  // it snaps back
    else
      fit(w);
  };
  ASSERT_TRUE(p.s.BootAndStart());
  const std::vector<WindowHandle> stack = p.Desktop().TopLevelWindows();
  ASSERT_TRUE(p.RunUntil([&] { return tries.size() == 5; }, 60'000));
  p.s.sim.RunFor(200);
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Browser cannot be sized");
  EXPECT_TRUE(Has(p.Log(), "Game not usable: the browser does not take the game's size"));
  ASSERT_TRUE(p.RunUntil([&] { return tries.size() == 8; }, 60'000));
  // Ten seconds from the end of one try (half a second after its resize) to the beginning of the
  // next (half a second before).
  for (std::size_t i = 5; i < tries.size(); ++i) {
    EXPECT_GE(tries[i] - tries[i - 1], 11'000) << i;
    EXPECT_LE(tries[i] - tries[i - 1], 11'100) << i;
  }
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Stuck: browser size");
  EXPECT_EQ(p.Desktop().TopLevelWindows(), stack) << "nothing raised, nothing lowered";
  EXPECT_EQ(p.Desktop().ClickCount(), 0);

  refuse = false;
  ASSERT_TRUE(p.s.PlayUntilDone(30'000));
  EXPECT_EQ(tries.size(), 9u);
  EXPECT_EQ(p.s.Browser()->ChildSize(), (Size{848, 600}));
  EXPECT_FALSE(Has(InfoTextsSince(p.Ui(), tries.back() + 1), "Browser cannot be sized"));
  EXPECT_EQ(p.Desktop().TopLevelWindows(), stack);
  EXPECT_TRUE(p.s.game.Faults().empty());
}

// A window of another program over the game's finish button only: the board can be read and its
// tiles clicked, but no word can be finished, and neither can the selection it leaves.
WindowHandle CoverTheFinishButton(Play& p) {
  const Point o = p.s.Browser()->GameOrigin();
  return p.Desktop().AddPlainWindow({o.x + 470, o.y + 485, o.x + 560, o.y + 515});
}

// The status texts at the ends of the ticks over `ms`, sampled every 100 ms.
std::set<std::string> StatusesOver(Play& p, std::int64_t ms) {
  std::set<std::string> seen;
  for (std::int64_t t = 0; t < ms; t += 100) {
    p.s.sim.RunFor(100);
    seen.insert(p.Ui().LabelText(Label::Info));
  }
  return seen;
}

// Twenty ticks in a row that end on a covered board: the status names it until play moves on, and
// the log tells when play got stuck, on what, and when it moved on.
TEST(SafePlayTest, ACoveredBoardIsNamedAfterTwentyTicksUntilPlayMovesOn) {
  Play p(FastGame({Step::Round(RoundKind::Normal, 200)}));
  ASSERT_TRUE(p.s.BootAndStart());
  const WindowHandle overlay = CoverTheFinishButton(p);
  const auto& stuck = p.s.sim.main.Stuck();
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 19; }, 60'000));
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Game covered");
  EXPECT_EQ(CountStartingWith(p.Log(), "Stuck for"), 0);
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 20; }, 10'000));
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Stuck: game covered");
  EXPECT_TRUE(Has(p.Log(), "Stuck for 20 ticks: another window covers the point to click (20)"));
  EXPECT_EQ(StatusesOver(p, 3000), (std::set<std::string>{"Stuck: game covered"}));
  EXPECT_EQ(p.s.game.Words().size(), 0u);

  const int ticks = stuck.inARow;
  p.Desktop().RemoveWindow(overlay);
  EXPECT_TRUE(p.NextWordScores(0));
  EXPECT_TRUE(Has(p.Log(), "Play moves on after " + std::to_string(ticks) + " ticks stuck"));
  EXPECT_FALSE(Has(InfoTextsSince(p.Ui(), p.s.game.Words()[0].ms), "Stuck: game covered"));
  p.ExpectClicksOnlyOnTheGame();
}

// Run-time failures end their ticks silently until play has been stuck for twenty ticks; then the
// status names the failure, and the log counts every cause of the ticks in a row.
TEST(SafePlayTest, RunTimeFailuresAreNamedAfterTwentyTicksWithEveryCauseCounted) {
  Play p(FastGame({Step::Round(RoundKind::Normal, 200)}));
  ASSERT_TRUE(p.s.BootAndStart());
  const auto& stuck = p.s.sim.main.Stuck();
  // Eight ticks on a covered board, then twelve whose locate fails: the drawing area reports a
  // rectangle wider than 32-bit coordinates can measure.
  const WindowHandle overlay = CoverTheFinishButton(p);
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 8; }, 60'000));
  p.Desktop().RemoveWindow(overlay);
  SimWindow& child = p.Desktop().Window(p.s.Browser()->Child());
  const Rect area = child.rect;
  child.rect = {INT32_MIN + 1, area.top, INT32_MAX, area.bottom};
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 19; }, 10'000));
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Game covered") << "failures end ticks silently";
  ASSERT_TRUE(p.RunUntil([&] { return stuck.inARow == 20; }, 10'000));
  EXPECT_EQ(p.Ui().LabelText(Label::Info), "Stuck: play fails");
  EXPECT_TRUE(Has(
      p.Log(),
      "Stuck for 20 ticks: another window covers the point to click (8), run-time failure (12)"));
  EXPECT_EQ(StatusesOver(p, 2000), (std::set<std::string>{"Stuck: play fails"}));

  const int ticks = stuck.inARow;
  child.rect = area;
  EXPECT_TRUE(p.NextWordScores(0));
  EXPECT_TRUE(Has(p.Log(), "Play moves on after " + std::to_string(ticks) + " ticks stuck"));
  p.ExpectClicksOnlyOnTheGame();
}

// Thinking begun within its twenty seconds before the tick count crosses 2^31 (where it turns
// negative) or 2^32 (where it wraps to 0) runs its whole time and enters its word.
TEST(TickCountTest, ThinkingAcrossACrossingRunsItsTimeAndEntersItsWord) {
  for (std::uint64_t crossing : {1ull << 31, 1ull << 32}) {
    SCOPED_TRACE(crossing);
    Play p(
        {.script = {GameScreen::Title, GameScreen::StartGame, Step::Round(RoundKind::Normal, 200)},
         .rules = {.seed = 5},
         .options = {{Option::Speed, 100}}});
    bool set = false;
    std::int32_t began = 0, finished = 0;
    p.onClick = [&](const Click&) {
      const SimGame& game = p.s.game;
      // Once the lobby's button is clicked, the crossing is five seconds away.
      if (!set && game.Answered().size() == 2) {
        p.s.game.SetBoard(ShortWordsBoard(), false);
        p.s.sim.clock.SetStartTick(static_cast<std::uint32_t>(crossing - 5000) -
                                   static_cast<std::uint32_t>(p.s.sim.NowMs()));
        set = true;
      }
      if (finished == 0 && game.Events().back().target == Target::FinishButton) {
        began = p.Thought().thinkStart;
        finished = p.s.sim.clock.TickCount();
      }
    };
    ASSERT_TRUE(p.s.BootAndStart());
    ASSERT_TRUE(p.NextWordScores(0, 60'000));
    const auto before = static_cast<std::uint32_t>(crossing - static_cast<std::uint32_t>(began));
    EXPECT_GT(before, 0u);
    EXPECT_LT(before, 20'000u) << "thinking began within twenty seconds before the crossing";
    EXPECT_GE(TickDiff(finished, began), 20'000) << "thinking ran its whole time";
  }
}

// The tick count jumps ahead while the machine sleeps, by an hour or by more than 2^31 ms (about
// 25 days): during thinking or in the hold after a click. Play goes on at once.
struct JumpCase {
  const char* what;
  std::uint32_t jumpMs;
  enum { Thinking, Hold } during;
};

class TickJumpTest : public testing::TestWithParam<JumpCase> {};

TEST_P(TickJumpTest, PlayGoesOnAtOnce) {
  const JumpCase& c = GetParam();
  // Twenty seconds of thinking, slow clicks.
  Play p({.script = {Step::Round(RoundKind::Normal, 200)},
          .rules = {.seed = 5},
          .options = {{Option::Speed, 0}}});
  p.s.game.SetBoard(ShortWordsBoard(), false);
  std::int64_t jumpMs = -1;
  p.onClick = [&](const Click&) {
    if (c.during != JumpCase::Hold || jumpMs >= 0 || p.s.game.Selection().size() != 2) return;
    // A tenth of a second into the hold of at least half a second after the second tile.
    jumpMs = p.s.sim.NowMs() + 100;
    p.Ui().At(jumpMs, [&] { p.s.sim.clock.JumpTickCount(c.jumpMs); });
  };
  ASSERT_TRUE(p.s.BootAndStart());
  if (c.during == JumpCase::Thinking) {
    ASSERT_TRUE(p.RunUntil([&] { return p.Thought().thinkDeadline != -1; }, 10'000));
    p.s.sim.clock.JumpTickCount(c.jumpMs);
    jumpMs = p.s.sim.NowMs();
  }
  ASSERT_TRUE(p.RunUntil([&] { return jumpMs >= 0 && p.Words() > 0; }, 60'000));
  EXPECT_TRUE(p.s.game.Words()[0].scored);
  EXPECT_LE(p.s.game.Words()[0].ms - jumpMs, 15'000) << "the word under way came late";
}

INSTANTIATE_TEST_SUITE_P(
    SafePlay, TickJumpTest,
    testing::Values(JumpCase{"AnHourWhileThinking", 3'600'000, JumpCase::Thinking},
                    JumpCase{"AnHourInAHold", 3'600'000, JumpCase::Hold},
                    JumpCase{"TwentyFiveDaysWhileThinking", 2'200'000'000, JumpCase::Thinking},
                    JumpCase{"TwentyFiveDaysInAHold", 2'200'000'000, JumpCase::Hold}),
    [](const auto& info) { return std::string(info.param.what); });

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

// A program folder that cannot be written to costs nothing but the log: play is the same click
// for click and text for text as beside a log.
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
    EXPECT_TRUE(sim.ui.MessageBoxes().empty());
    Run run;
    for (const SimGame::Event& e : game.Events())
      run.clicks.emplace_back(e.ms, e.at, e.target, e.cell);
    run.texts = sim.ui.InfoTexts();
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

// The Picture command hides the window for a whole second before it copies the display and shows
// it again a second later, whatever the run state; a copy that fails is not saved.
TEST(PictureTest, WaitsTheirWholeTimeAndAFailedCopyIsNotSaved) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the copy fails" : "the copy is made");
    SimPlatform sim;
    sim.Boot();
    if (fails) sim.desktop.FailCaptures(1);
    const std::int64_t t0 = sim.NowMs();
    std::int64_t copiesBefore = -1, copiesAfter = -1;
    bool hidden = false;
    sim.ui.At(t0 + 999, [&] { copiesBefore = sim.desktop.CaptureCount(); });
    sim.ui.At(t0 + 1001, [&] {
      copiesAfter = sim.desktop.CaptureCount();
      hidden = !sim.desktop.Window(sim.ui.WindowHandleOnDesktop()).visible;
    });
    ASSERT_TRUE(sim.Choose(Command::Picture));
    EXPECT_EQ(copiesBefore, 0);
    EXPECT_EQ(copiesAfter, 1);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(sim.NowMs() - t0, 2000);
    const std::string path = sim.Folder() + "Zindle.bmp";
    EXPECT_EQ(std::filesystem::exists(path), !fails);
    EXPECT_EQ(sim.ui.LabelText(Label::Info), fails ? "Picture not saved" : "Picture saved");
    EXPECT_TRUE(Has(LogLines(sim.Folder()),
                    (fails ? "Picture not saved as " : "Picture saved as ") + path));
  }
}

}  // namespace
}  // namespace zindle::sim
