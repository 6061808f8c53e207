// The one simulated Host for tests and benchmarks of play's parts: the simulated clock, desktop
// and toolkit with a window model and the record, without the main window. Options set the seed,
// the start tick, whether Zindle's own window stands in the top-right corner, whether the board
// tables are built, and whether a game's drawing area stands on the desktop, located.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/report.h"
#include "desktop/executor.h"
#include "host/main_view.h"
#include "play/honeycomb.h"
#include "sim/sim_browser.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"
#include "sim/sim_system.h"
#include "sim/sim_ui.h"

namespace zindle::sim {

struct HostOptions {
  std::uint32_t seed = 7;
  std::uint32_t startTick = 1000000;
  bool started = true;
  // Zindle's own window, topmost at the top-right of a 1920 x 1080 display, as start-up puts it.
  bool zindleWindow = false;
  bool boardBuilt = false;
  // A browser whose 848 x 600 drawing area has its top-left pixel here, located for the tick.
  std::optional<Point> game = {};
  // The program's folder (for the record); empty: none is written.
  std::string folder = {};
};

// Runs a task of play as the message loop would, resuming it through `act`: its first step now,
// then passes of the loop until it ends; its value.
template <typename T>
T RunTask(SimUi& ui, Executor& act, Task<T> task) {
  task.Start();
  ui.RunWhile([&task] { return !task.Done(); }, [&act] { act.Resume(); });
  return task.Result();
}

struct SimHost {
  explicit SimHost(HostOptions options = {}) : random(options.seed) {
    clock.SetStartTick(options.startTick);
    if (!options.folder.empty()) log.Open(options.folder);
    if (options.started) Start();
    if (options.zindleWindow) {
      ui.SetWindowRect({1786, 0, 1920, 76});
      ui.SetTopmost();
    }
    if (options.boardBuilt) board = BoardTables::Built();
    if (options.game) PlaceGame(*options.game);
  }
  SimHost(const SimHost&) = delete;
  SimHost& operator=(const SimHost&) = delete;

  // The run mode, as the menus show it.
  void Start() { SetMode(RunMode::Playing); }
  void Pause() { SetMode(RunMode::Paused); }
  void SetMode(RunMode m) {
    mode = m;
    view.ShowMode(mode, "0:00");
  }

  // A browser window with a drawing child of 848 x 600 at `origin`, located as the tick's game.
  void PlaceGame(Point origin) {
    SimWindow top;
    top.title = std::string(kChromeTitle);
    top.rect = {origin.x - 8, origin.y - 92, origin.x + 856, origin.y + 608};
    gameWindow = desktop.AddWindow(std::move(top));
    SimWindow child;
    child.parent = gameWindow;
    child.className = "Chrome_RenderWidgetHostHWND";
    child.rect = {origin.x, origin.y, origin.x + 848, origin.y + 600};
    child.fill = Rgb(255, 255, 255);
    gameChild = desktop.AddWindow(std::move(child));
    host.game = {gameWindow, std::string(kChromeTitle), gameChild, desktop.WindowRect(gameChild)};
  }
  SimWindow& GameArea() { return desktop.Window(gameChild); }
  // Runs a task of play as the message loop would: its first step now, then passes of the loop
  // until it ends; its value.
  template <typename T>
  T Run(Task<T> task) {
    return RunTask(ui, act, std::move(task));
  }
  // A click on the game located for the tick, through the executor: the hitch that stopped it.
  std::optional<Hitch> ClickAt(Point at, std::int32_t hold,
                               const std::function<void()>& clicked = nullptr) {
    return Run(act.ClickAt(host.game, at, hold, clicked)).HitchOf();
  }

  // How often the status line showed `infoText`.
  int Count(const std::string& infoText) const {
    int n = 0;
    for (const std::string& t : ui.InfoTexts()) n += t == infoText;
    return n;
  }

  SimClock clock;
  SimDesktop desktop{clock};
  SimUi ui{clock, desktop};
  SimSession session;
  SimFolderLocks folders;
  SimSystem system{"./", session, folders, ui};
  MainView view{ui};
  RunMode mode = RunMode::Idle;
  Random random;
  EventLog log{desktop};
  Reporter report{view, log, system};
  Executor act{ui, desktop, random, mode};
  Host host{act, desktop, system, random, report};
  BoardTables board;
  WindowHandle gameWindow = kNoWindow;
  WindowHandle gameChild = kNoWindow;
};

}  // namespace zindle::sim
