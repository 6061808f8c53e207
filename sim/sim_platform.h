// The whole program on the simulated platform: a virtual clock, the simulated desktop and
// toolkit, and the same Main that Zindle.exe runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"
#include "sim/sim_system.h"
#include "sim/sim_ui.h"

namespace zindle::sim {

struct SimConfig {
  Size display{1920, 1080};
  std::uint32_t seed = 12345;
  std::uint32_t startTick = 1000000;
  // The program's folder; empty makes a fresh temporary folder that is removed afterwards.
  std::string programFolder = {};
  // The user session it runs in, shared with other Zindles; none: a session of its own.
  SimSession* session = nullptr;
  // The machine's folder locks, shared with Zindles of other sessions; none: a machine of its own.
  SimFolderLocks* folders = nullptr;
};

class SimPlatform {
 public:
  explicit SimPlatform(const SimConfig& config = {});
  ~SimPlatform();
  SimPlatform(const SimPlatform&) = delete;
  SimPlatform& operator=(const SimPlatform&) = delete;

  // Creates and shows the window: its Load event, then its first activation (start-up).
  void Boot();
  bool Choose(Command command) { return ui.Choose(command); }
  void RunFor(std::int64_t ms) { ui.RunFor(ms); }
  void RunUntil(std::int64_t ms) { ui.RunUntil(ms); }
  std::int64_t NowMs() const { return clock.NowMs(); }
  const std::string& Folder() const { return folder_; }

 private:
  static std::string MakeFolder(const SimConfig& config, bool& owned);
  // Declared first: the toolkit below is made with this folder.
  bool ownsFolder_ = false;
  std::string folder_;
  SimSession ownSession_;
  SimFolderLocks ownFolders_;

 public:
  SimClock clock;
  SimDesktop desktop;
  SimUi ui;
  SimSystem system;
  Main main;
};

}  // namespace zindle::sim
