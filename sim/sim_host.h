// A started Host on the simulated clock, desktop and toolkit, without the main window: what tests
// and benchmarks of play's parts run on in virtual time.
#pragma once

#include <cstdint>
#include <string>

#include "host/host.h"
#include "host/main_view.h"
#include "common/random.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"
#include "sim/sim_ui.h"

namespace zindle::sim {

struct HostOnSim {
  explicit HostOnSim(std::uint32_t seed = 7) : random(seed) { Start(); }
  HostOnSim(const HostOnSim&) = delete;
  HostOnSim& operator=(const HostOnSim&) = delete;

  // The run state, as the caption of mnuStart shows it.
  void Start() { view.SetCaption(Command::Start, "0:00"); }
  void Pause() { view.SetCaption(Command::Start, std::string(kStartCaption)); }

  SimClock clock;
  SimDesktop desktop{clock};
  SimUi ui{clock, desktop, "./"};
  MainView view{ui};
  Random random;
  Host host{ui, desktop, view, random};
};

}  // namespace zindle::sim
