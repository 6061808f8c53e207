// The demo: runs Zindle on the simulated platform and prints what its window showed, with the
// virtual time of each change.
#include <cstdio>
#include <string>

#include "sim/sim_platform.h"

using zindle::Command;
using zindle::sim::SimPlatform;
using zindle::sim::SimUi;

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
  return 0;
}
