// The demo: runs Zindle on the simulated platform and prints what its window showed, with the
// virtual time of each change.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "play/letters.h"
#include "sim/game/honeycomb_painter.h"
#include "sim/game/sim_browser.h"
#include "sim/sim_platform.h"

using zindle::Command;
using zindle::sim::SimPlatform;
using zindle::sim::SimUi;

namespace {

// The game in a browser whose drawing area is at the wrong size, a window that covers a corner
// for a moment, then a scripted run of the game's screens ending on the board: the status line,
// the beep and every click with what the game made of it.
void ScreensScene() {
  using namespace zindle::sim;
  std::printf("\n== The game's screens in a simulated browser (virtual time) ==\n");
  SimPlatform sim;
  SimGame game({GameScreen::Title, GameScreen::StartGame, GameScreen::OkayPopup2,
                GameScreen::LobbyPopup1, GameScreen::ContinueGame, GameScreen::BackLink,
                GameScreen::Board});
  BrowserConfig config;
  config.childOrigin = {300, 200};
  config.childSize = {800, 560};
  SimBrowser browser(sim.desktop, sim.clock, game, config);
  std::printf("-- the browser's drawing area is %d x %d; the user chooses Start at 0.5 s\n",
              browser.ChildSize().width, browser.ChildSize().height);
  std::printf("-- a window covers the game's bottom-left corner from 27 s to 28 s\n");
  sim.Boot();
  const std::size_t bootRecords = sim.ui.Log().size();
  sim.ui.At(500, [&] { sim.Choose(zindle::Command::Start); });
  zindle::WindowHandle cover = zindle::kNoWindow;
  sim.ui.At(27000, [&] {
    SimWindow w;
    w.title = "Notepad";
    w.rect = {250, 700, 500, 900};
    cover = sim.desktop.AddWindow(w);
  });
  sim.ui.At(28000, [&] { sim.desktop.RemoveWindow(cover); });
  sim.RunUntil(30000);

  struct Line {
    std::int64_t ms;
    std::string text;
  };
  std::vector<Line> lines;
  const auto& log = sim.ui.Log();
  for (std::size_t i = bootRecords; i < log.size(); ++i) {
    const auto& r = log[i];
    if ((r.kind == SimUi::Kind::Label && r.what == "lblInfo") || r.kind == SimUi::Kind::Beep)
      lines.push_back({r.ms, SimUi::Format(r)});
  }
  for (const SimGame::Event& e : game.Events()) {
    char text[200];
    std::snprintf(text, sizeof text, "%8.3f s  click at game (%d, %d): %s%s",
                  static_cast<double>(e.ms) / 1000.0, e.at.x, e.at.y, e.fault ? "FAULT, " : "",
                  e.what.c_str());
    lines.push_back({e.ms, text});
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const Line& a, const Line& b) { return a.ms < b.ms; });
  for (const Line& l : lines) std::printf("%s\n", l.text.c_str());
  std::printf("Drawing area now %d x %d; screens answered: %zu; faults: %zu\n",
              browser.ChildSize().width, browser.ChildSize().height, game.Answered().size(),
              game.Faults().size());
}

}  // namespace

// Paints a board with the simulated game's painter, reads it back as play does and prints the 56
// cells as the honeycomb stands: the top row first, odd columns half a cell higher.
static void ShowBoardRead(const zindle::PlayState& play) {
  using namespace zindle;
  const char* kBoard = "THEQUICKBROWNFXJMPSVLAZYDG*STARWEGOT*ANDQRESTINGBEESHIV";  // 55 tiles
  sim::BoardTiles tiles{};
  for (int cell = 1; kBoard[cell - 1] != '\0'; ++cell) {
    const char c = kBoard[cell - 1];
    tiles[cell] = c == '*'   ? sim::Tile{sim::TileKind::Star, 0}
                  : c == 'Q' ? sim::Tile{sim::TileKind::QuTile, 0}
                             : sim::Tile{sim::TileKind::Letter, c};
  }
  Frame game(848, 600);
  sim::PaintBoard(game, tiles, false);
  BoardLetters letters;
  const int read = ReadBoard(game, {0, 0}, play.board, play.glyphs, 0, letters);
  std::printf("\n-- a board painted by the simulated game, read back (%d cells recognised)\n",
              read);
  for (int row = 13; row >= 0; --row) {
    std::string line(34, ' ');
    for (int j = 0; j < 4; ++j) {
      const int cell = 4 * row + j + 1;
      const std::string& text = letters[cell].empty() ? std::string(".") : letters[cell];
      line.replace(static_cast<std::size_t>(4 * HoneycombColumn(cell) + 1), text.size(), text);
    }
    std::printf("  %s\n", line.c_str());
  }
}

int main() {
  SimPlatform sim;
  std::size_t printed = 0;
  auto flush = [&] {
    const auto& log = sim.ui.Log();
    for (; printed < log.size(); ++printed) {
      const auto& r = log[printed];
      if (r.kind == SimUi::Kind::Label || r.kind == SimUi::Kind::Caption ||
          r.kind == SimUi::Kind::Colours || r.kind == SimUi::Kind::MessageBox ||
          r.kind == SimUi::Kind::Beep)
        std::printf("%s\n", SimUi::Format(r).c_str());
    }
  };
  std::printf("Zindle on the simulated desktop (virtual time)\n\n");
  sim.Boot();
  flush();
  std::printf("\n-- the user chooses Start at 1 s\n");
  sim.ui.At(1000, [&] { sim.Choose(Command::Start); });
  sim.RunUntil(4500);
  flush();
  std::printf("\n-- the user holds Ctrl from 4.5 s to 4.8 s\n");
  sim.ui.At(4500, [&] { sim.desktop.SetCtrl(true); });
  sim.ui.At(4800, [&] { sim.desktop.SetCtrl(false); });
  sim.RunUntil(6000);
  flush();
  std::printf("\n-- the user chooses Start again at 6 s\n");
  sim.Choose(Command::Start);
  sim.RunUntil(8500);
  flush();
  {
    // Rests: the user pauses, sets Frequency and Duration in the option editor and starts again.
    std::printf("\n-- the user pauses and sets Frequency to 1 and Duration to 2 in the editor\n");
    sim.Choose(Command::Start);
    const int normalHeight = sim.ui.WindowRect().Height();
    sim.Choose(Command::Frequency);
    const int editingHeight = sim.ui.WindowRect().Height();
    sim.ui.MoveSlider(1);
    sim.Choose(Command::Save);
    sim.Choose(Command::Duration);
    sim.ui.MoveSlider(2);
    sim.Choose(Command::Save);
    flush();
    std::printf("   (window height %d px, %d px while editing, %d px after Save)\n", normalHeight,
                editingHeight, sim.ui.WindowRect().Height());
    std::printf("\n-- the user chooses Start: play and rests alternate\n");
    sim.Choose(Command::Start);
    sim.RunFor(5000);
    flush();
  }
  std::printf("\nRun clock: %d s\n", sim.main.Run().runClock);
  ShowBoardRead(sim.main.Play());
  ScreensScene();
  return 0;
}
