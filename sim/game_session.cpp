#include "sim/game_session.h"

#include "settings/settings_file.h"

namespace zindle::sim {
namespace {

SimConfig PlatformConfig(const SessionConfig& session) {
  SimConfig config;
  config.seed = session.programSeed;
  config.programFolder = session.programFolder;
  config.display = session.display;
  return config;
}

}  // namespace

GameSession::GameSession(SessionConfig config)
    : sim(PlatformConfig(config)),
      game(config.script, Scheme::Standard, config.rules),
      config_(std::move(config)) {
  if (config_.dpi != 96) sim.desktop.SetDisplayDpi(0, config_.dpi);
  OptionCodes codes;
  codes.BringIntoRange();
  for (const auto& [option, code] : config_.options)
    codes.Store(option, static_cast<std::uint8_t>(code));
  SaveSettings(sim.Folder(), codes);
  if (config_.browserOpensAtMs)
    sim.ui.At(*config_.browserOpensAtMs, [this] { OpenBrowser(config_.browser); });
  else
    OpenBrowser(config_.browser);
}

void GameSession::OpenBrowser(BrowserConfig config) {
  browser_.reset();
  browser_ = std::make_unique<SimBrowser>(sim.desktop, sim.clock, game, std::move(config));
}

bool GameSession::BootAndStart() {
  sim.Boot();
  return sim.Choose(Command::Start);
}

bool GameSession::PlayUntilDone(std::int64_t limitMs) {
  return RunUntil([this] { return game.ScriptDone(); }, limitMs);
}

}  // namespace zindle::sim
