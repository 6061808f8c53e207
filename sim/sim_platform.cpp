#include "sim/sim_platform.h"

#include <random>

namespace zindle::sim {

std::string SimPlatform::MakeFolder(const SimConfig& config, bool& owned) {
  if (!config.programFolder.empty()) {
    owned = false;
    std::string f = config.programFolder;
    if (f.back() != '/') f += '/';
    return f;
  }
  std::random_device rd;
  for (;;) {
    auto dir = std::filesystem::temp_directory_path() /
               ("zindle-sim-" + std::to_string(rd()) + std::to_string(rd()));
    if (std::filesystem::create_directory(dir)) {
      owned = true;
      return dir.string() + "/";
    }
  }
}

SimPlatform::SimPlatform(const SimConfig& config)
    : folder_(MakeFolder(config, ownsFolder_)),
      desktop(clock),
      ui(clock, desktop),
      system(folder_, config.session ? *config.session : ownSession_,
             config.folders ? *config.folders : ownFolders_, ui),
      main(ui, desktop, system) {
  clock.SetStartTick(config.startTick);
  desktop.SetDisplaySize(config.display);
  ui.SetEvents(&main);
  main.FixRandomSeed(config.seed);
}

SimPlatform::~SimPlatform() {
  if (ownsFolder_) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

void SimPlatform::Boot() {
  main.ClaimSession();
  main.OnLoad();
  ui.Show(SimUi::Activation::Activate);
}

}  // namespace zindle::sim
