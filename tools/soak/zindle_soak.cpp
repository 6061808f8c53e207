// The soak: Zindle plays the simulated game for hours of virtual time while faults are injected at
// random (other windows, failed copies, refused clicks, display changes, the browser closed,
// minimised, moved or resized, a second game window, Ctrl, tick-count jumps, late timers, the
// page's zoom or the display's DPI changed). After every click, word, tick and fault it checks
// that only the game was clicked, at the scale it was drawn at, the pointer came back, every
// word was spelled on the board, nothing escaped a tick, play resumed after each fault, nothing
// of a fault was left behind and memory stayed flat. Prints the figures; exit code 1 when any
// check failed.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/fault_injector.h"
#include "sim/game_session.h"
#include "tools/soak/soak_watch.h"

namespace zindle::sim {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;

// Thrown from the event pump when the run's virtual time is up: it unwinds whatever the program
// is doing, as the end of the process would.
struct SoakOver {};
// The script holds enough rounds for the whole run at this length each (most end by their words
// sooner than by their time).
constexpr std::int64_t kShortestRoundMs = 10'000;
// The primary display, with room for the game at the largest scale Zindle plays at (3, 2544 x
// 1800) wherever it stands at home; and one as large to its right, where a change of DPI may take
// the browser.
constexpr Size kDisplay{3840, 2400};
constexpr Rect kBesideDisplay{3840, 0, 7680, 2400};

struct SoakOptions {
  double hours = 1;
  std::uint64_t seed = 1;
  double faultsPerHour = 60;
  std::vector<FaultKind> kinds;
  std::uint32_t startTick = 1'000'000;
  bool rests = false;
  // Virtual cost of one step of the word search (SimUi::SetWorkCostNs).
  std::int64_t workCostNs = 20'000;
  bool progress = true;
  // Off: no refusal is learned (what learning gains, or costs, is measured against this).
  bool learning = true;
  // The same run again without learning: learning must not lower the words scored.
  bool compareLearning = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: zindle_soak [--hours H] [--seed N] [--faults F] [--kinds k1,k2,...]\n"
               "                   [--start-tick T] [--rests] [--work-cost-ns NS] [--quiet]\n"
               "                   [--no-learning | --compare-learning]\n"
               "  --hours H       virtual hours to play (fractions allowed; default 1)\n"
               "  --seed N        seed of the game, the program and the faults (default 1)\n"
               "  --faults F      faults started per virtual hour on average (default 60)\n"
               "  --kinds LIST    only these kinds of fault (default: all):\n"
               "                 ");
  for (const FaultKindEntry& e : kFaultKinds) std::fprintf(stderr, " %s", e.name.data());
  std::fprintf(stderr,
               "\n  --start-tick T  the system tick count at the start (e.g. 0x7FFF0000)\n"
               "  --rests         rests on (Frequency 60, Duration 30); off by default\n"
               "  --work-cost-ns  virtual cost of one step of the word search (default 20000)\n"
               "  --quiet         no line per virtual hour\n"
               "  --no-learning   no refusal is learned\n"
               "  --compare-learning  the run again without learning; learning must score at\n"
               "                  least 95 %% of its words\n");
}

bool ParseOptions(int argc, char** argv, SoakOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--hours") {
      o.hours = std::stod(value());
    } else if (arg == "--seed") {
      o.seed = std::stoull(value(), nullptr, 0);
    } else if (arg == "--faults") {
      o.faultsPerHour = std::stod(value());
    } else if (arg == "--kinds") {
      const std::string list = value();
      std::size_t from = 0;
      while (from <= list.size()) {
        const std::size_t to = std::min(list.find(',', from), list.size());
        const std::string name = list.substr(from, to - from);
        const std::optional<FaultKind> kind = FaultKindNamed(name);
        if (!kind) throw std::invalid_argument("no fault kind " + name);
        o.kinds.push_back(*kind);
        from = to + 1;
      }
    } else if (arg == "--start-tick") {
      o.startTick = static_cast<std::uint32_t>(std::stoull(value(), nullptr, 0));
    } else if (arg == "--rests") {
      o.rests = true;
    } else if (arg == "--work-cost-ns") {
      o.workCostNs = std::stoll(value(), nullptr, 0);
    } else if (arg == "--no-learning") {
      o.learning = false;
    } else if (arg == "--compare-learning") {
      o.compareLearning = true;
    } else if (arg == "--quiet") {
      o.progress = false;
    } else {
      throw std::invalid_argument("unknown option " + arg);
    }
  }
  if (!(o.hours > 0)) throw std::invalid_argument("--hours must be above 0");
  return true;
}

// Rounds of every kind, each ended by its words or its time, with the pop-ups and lobby screens
// between them, from the title page on.
std::vector<Step> SoakScript(std::uint64_t seed, std::int64_t rounds) {
  std::mt19937_64 random(seed);
  const auto uniform = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<Step> script{GameScreen::Title, GameScreen::StartGame};
  constexpr std::array<GameScreen, 6> kOkay{GameScreen::OkayPopup1, GameScreen::OkayPopup2,
                                            GameScreen::OkayPopup3, GameScreen::OkayPopup4,
                                            GameScreen::OkayPopup5, GameScreen::OkayPopup6};
  constexpr std::array<GameScreen, 4> kNotices{GameScreen::ContinueGame, GameScreen::BackLink,
                                               GameScreen::ContinueNag, GameScreen::SmallOkay};
  constexpr std::array<GameScreen, 4> kLobby{GameScreen::LobbyPopup1, GameScreen::LobbyPopup2,
                                             GameScreen::LobbyPopup3, GameScreen::LobbyPopup4};
  for (std::int64_t i = 0; i < rounds; ++i) {
    const int pick = uniform(0, 99);
    const RoundKind kind = pick < 70   ? RoundKind::Normal
                           : pick < 85 ? RoundKind::FiveLetter
                                       : RoundKind::Buzz;
    script.push_back(Step::Round(kind, uniform(5, 25), 1000 * uniform(45, 150)));
    script.push_back(kOkay[static_cast<std::size_t>(uniform(0, 5))]);
    if (uniform(0, 99) < 20) script.push_back(kNotices[static_cast<std::size_t>(uniform(0, 3))]);
    if (uniform(0, 99) < 30) script.push_back(kLobby[static_cast<std::size_t>(uniform(0, 3))]);
    script.push_back(GameScreen::PlayAgain);
  }
  return script;
}

std::string Megabytes(std::int64_t kb) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(kb) / 1024.0);
  return buf;
}

// The share of the words scored without learning that a run with learning must score at least.
constexpr double kLearningKeepsScore = 0.95;

// One run; `scored` gets the words the games scored.
int Soak(const SoakOptions& o, std::int64_t& scored) {
  const auto realStart = std::chrono::steady_clock::now();
  const auto realSeconds = [&realStart] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
  };
  const std::int64_t totalMs = static_cast<std::int64_t>(o.hours * kHourMs);
  const std::int64_t rounds = totalMs / kShortestRoundMs + 10;

  SessionConfig config;
  config.script = SoakScript(o.seed, rounds);
  config.rules.seed = static_cast<std::uint32_t>(o.seed);
  config.rules.refusePerMille = 10;
  config.rules.refuseSeed = static_cast<std::uint32_t>(o.seed);
  config.rules.clearDelayMs = 400;
  config.rules.refuseRepeats = true;
  config.options = {{Option::Speed, 100}, {Option::ThinkTime, 5}, {Option::WordLength, 6}};
  if (o.rests) {
    config.options.emplace_back(Option::Frequency, 60);
    config.options.emplace_back(Option::Duration, 30);
  }
  config.programSeed = static_cast<std::uint32_t>(o.seed);
  config.display = kDisplay;
  GameSession s(config);
  s.sim.main.SetLearning(o.learning);
  s.sim.clock.SetStartTick(o.startTick);
  s.sim.ui.SetWorkCostNs(o.workCostNs);
  s.sim.desktop.SetKeepHistory(false);
  s.sim.ui.SetKeepHistory(false);
  s.game.SetKeepHistory(false);

  FaultPlan plan;
  plan.seed = o.seed;
  plan.perHour = o.faultsPerHour;
  plan.kinds = o.kinds;
  plan.display = kDisplay;
  plan.beside = kBesideDisplay;
  FaultInjector faults(s, plan, SoakScript(o.seed + 1, 200));
  SoakWatch watch(s, faults);
  s.sim.ui.SetEvents(&watch);
  s.sim.desktop.SetClickObserver([&watch](const SimDesktop::Click& c) { watch.OnClick(c); });
  s.game.SetObserver([&](const SimGame::Event& e) { watch.OnGameEvent(s.game, e); });
  faults.SecondGame().SetObserver(
      [&](const SimGame::Event& e) { watch.OnGameEvent(faults.SecondGame(), e); });
  faults.SetListener(
      [&watch](const FaultInjector::Fault& f, bool started) { watch.OnFault(f, started); });

  std::printf(
      "Soak: %.2f virtual hours, seed %llu, %.1f faults per hour, start tick %u (0x%08X), "
      "rests %s, learning %s\n",
      o.hours, static_cast<unsigned long long>(o.seed), o.faultsPerHour, o.startTick, o.startTick,
      o.rests ? "on" : "off", o.learning ? "on" : "off");
  std::fflush(stdout);
  if (!s.BootAndStart()) {
    std::printf("Start could not be chosen\n");
    return 1;
  }
  faults.Begin();

  // Everything that must happen at a virtual time runs from the event pump, even while the
  // program sits in a wait inside a tick that would not return to this loop for days.
  std::int64_t scriptsRestarted = 0;
  std::function<void()> keepScript = [&] {
    // A script that ran out starts afresh (the game then shows its title page again).
    if (s.game.ScriptDone()) {
      s.game.SetScript(
          SoakScript(o.seed + 2 + static_cast<std::uint64_t>(scriptsRestarted), rounds));
      ++scriptsRestarted;
    }
    s.sim.ui.At(s.sim.NowMs() + 1000, keepScript);
  };
  keepScript();
  const auto injected = [&faults] {
    std::int64_t n = 0;
    for (std::int64_t k : faults.Started()) n += k;
    return n;
  };
  const auto hourMark = [&] {
    watch.SampleMemory();
    if (!o.progress) return;
    std::printf("  %6.2f h: %lld words, %lld faults, %lld violations, resident %s, %.1f s\n",
                static_cast<double>(s.sim.NowMs()) / kHourMs,
                static_cast<long long>(watch.Stats().entries), static_cast<long long>(injected()),
                static_cast<long long>(watch.TotalViolations()),
                Megabytes(watch.Stats().memory.back().rssKb).c_str(), realSeconds());
    std::fflush(stdout);
  };
  for (std::int64_t at = kHourMs; at < totalMs; at += kHourMs) s.sim.ui.At(at, hourMark);
  s.sim.ui.At(totalMs, [&] {
    hourMark();
    throw SoakOver{};
  });
  for (bool over = false; !over;) {
    try {
      s.sim.RunFor(kHourMs);
    } catch (const SoakOver&) {
      over = true;
    } catch (const std::exception& e) {
      watch.ExceptionEscaped(std::string("exception: ") + e.what());
    } catch (...) {
      watch.ExceptionEscaped("an exception of an unknown type");
    }
    if (!over && s.sim.ui.Ended()) {
      watch.ProgramEndedItself();
      over = true;
    }
  }
  watch.JudgeMemory();

  // The figures.
  const SoakWatch::Figures& f = watch.Stats();
  const SimGame::Counts& main = s.game.Totals();
  const SimGame::Counts& second = faults.SecondGame().Totals();
  scored = main.scored + second.scored;
  std::printf("Virtual time: %.3f h (%lld ms), tick count from %u to %u\n",
              static_cast<double>(s.sim.NowMs()) / kHourMs, static_cast<long long>(s.sim.NowMs()),
              o.startTick, static_cast<std::uint32_t>(s.sim.clock.TickCount()));
  std::printf("Timer1 ticks handled: %lld (%lld of them inside another tick's waits, dropped)\n",
              static_cast<long long>(f.timer1), static_cast<long long>(f.nested));
  std::printf(
      "Words entered: %lld, scored %lld, refused %lld (game: %lld entered, %lld scored, "
      "%lld refused; second game: %lld entered, %lld scored)\n",
      static_cast<long long>(f.entries), static_cast<long long>(main.scored + second.scored),
      static_cast<long long>(main.refused + second.refused), static_cast<long long>(main.submitted),
      static_cast<long long>(main.scored), static_cast<long long>(main.refused),
      static_cast<long long>(second.submitted), static_cast<long long>(second.scored));
  std::printf("Selections left by stopped entries, finished before the next word: %lld\n",
              static_cast<long long>(f.selectionsFinished));
  std::printf(
      "Screens answered: %lld; rounds %d, %lld ended by their time; clicks %lld; "
      "clicks while a word's tiles waited to fall %lld; script restarted %lld times\n",
      static_cast<long long>(main.answered + second.answered), s.game.RoundNumber(),
      static_cast<long long>(main.roundsTimedOut), static_cast<long long>(f.clicks),
      static_cast<long long>(main.early + second.early), static_cast<long long>(scriptsRestarted));
  std::printf("Clicks the game could not use (not counted as violations): %lld\n",
              static_cast<long long>(main.faults + second.faults));
  for (const auto& [what, n] : f.gameFaults)
    std::printf("  %-60s %lld\n", what.c_str(), static_cast<long long>(n));
  for (const std::string& text : f.gameFaultSamples) std::printf("  at %s\n", text.c_str());
  if (f.longestStreak.clicks > 0)
    std::printf("  the longest run: %lld clicks from %.3f s to %.3f s, the first at %s\n",
                static_cast<long long>(f.longestStreak.clicks), f.longestStreak.fromMs / 1000.0,
                f.longestStreak.toMs / 1000.0, f.longestStreak.first.c_str());
  std::printf("Faults injected: %lld (%lld between two cells of a word)\n",
              static_cast<long long>(injected()), static_cast<long long>(faults.BetweenCells()));
  for (const FaultKindEntry& e : kFaultKinds)
    std::printf("  %-18s %lld\n", e.name.data(),
                static_cast<long long>(faults.Started()[static_cast<std::size_t>(e.kind)]));
  std::printf(
      "Play resumed within %lld ms after the last fault ended: %lld of %lld judged "
      "(longest %lld ms; %lld not judged as another fault began first; %lld restarted "
      "after a rest, %lld after holding off a game that did not answer)\n",
      static_cast<long long>(kResumeMs), static_cast<long long>(f.resumePassed),
      static_cast<long long>(f.resumeJudged), static_cast<long long>(f.longestResumeMs),
      static_cast<long long>(f.resumeUnjudged), static_cast<long long>(f.restRestarts),
      static_cast<long long>(f.quietRestarts));
  if (!f.longestResumeAfter.empty())
    std::printf("  the longest after %s\n", f.longestResumeAfter.c_str());
  std::printf(
      "Clicks the games never got: %lld; words whose selection lost a click: %lld; words kept "
      "as refused for good: %zu\n",
      static_cast<long long>(f.lostClicks), static_cast<long long>(f.wordsWithLostClicks),
      s.sim.main.Play().refused.Size());
  std::printf(
      "Clicks at a scale the game was no longer drawn at, on the shown screen's button: %lld\n",
      static_cast<long long>(f.oldScaleButtonClicks));
  std::printf(
      "On a page drawn late, before it showed the change: clicks on a screen or pop-up %lld, "
      "words whose tiles fell %lld\n",
      static_cast<long long>(f.undrawnScreenClicks), static_cast<long long>(f.undrawnFalls));
  const MemorySample end = ReadMemory();
  std::printf("Memory: peak resident %s", Megabytes(end.peakKb).c_str());
  if (f.memory.size() >= 2) {
    const MemorySample& from = f.memory[f.memoryFrom];
    std::printf(
        ", resident %s after hour %zu (the first by which the pictures of a game's size had "
        "their largest sizes, %lld pixels), %s at the end (growth %s%s)",
        Megabytes(from.rssKb).c_str(), f.memoryFrom + 1, static_cast<long long>(from.pictures),
        Megabytes(f.memory.back().rssKb).c_str(),
        Megabytes(f.memory.back().rssKb - from.rssKb).c_str(),
        f.memoryFrom + 1 < f.memory.size() ? "" : ", not judged");
  }
  std::printf("\n");
  std::printf("Violations: %lld\n", static_cast<long long>(watch.TotalViolations()));
  for (const ViolationEntry& e : kViolations)
    std::printf("  %-20s %lld\n", e.name.data(), static_cast<long long>(watch.Count(e.violation)));
  for (const auto& [v, text] : watch.Samples())
    std::printf("  %s at %s\n", kViolations[static_cast<std::size_t>(v)].name.data(), text.c_str());
  std::printf("Real time: %.1f s\n", realSeconds());
  return watch.TotalViolations() > 0 ? 1 : 0;
}

}  // namespace
}  // namespace zindle::sim

int main(int argc, char** argv) {
  zindle::sim::SoakOptions options;
  try {
    zindle::sim::ParseOptions(argc, argv, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zindle_soak: %s\n", e.what());
    zindle::sim::Usage();
    return 2;
  }
  std::int64_t scored = 0;
  const int status = zindle::sim::Soak(options, scored);
  if (!options.compareLearning || !options.learning) return status;
  // The same seed without learning: the faults and the game's answers come alike, so learning
  // shows in the words scored.
  zindle::sim::SoakOptions without = options;
  without.learning = false;
  without.progress = false;
  std::printf("\n== the same run without learning\n");
  std::int64_t scoredWithout = 0;
  const int statusWithout = zindle::sim::Soak(without, scoredWithout);
  const bool kept = static_cast<double>(scored) >=
                    zindle::sim::kLearningKeepsScore * static_cast<double>(scoredWithout);
  std::printf("Learning: %lld words scored with it, %lld without (%.3f); %s\n",
              static_cast<long long>(scored), static_cast<long long>(scoredWithout),
              scoredWithout > 0 ? static_cast<double>(scored) / scoredWithout : 0.0,
              kept ? "kept" : "VIOLATION: learning lowered the words scored");
  return status != 0 || statusWithout != 0 || !kept ? 1 : 0;
}
