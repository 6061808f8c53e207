// Thinking waves in a real window under the real toolkit: the same fixed boards and starting
// cells searched over the whole word library, once giving the message loop a pass as play gives
// it (whenever Ui::PumpDue says so) and once with a toolkit that never finds a pass due. Prints
// the expansions per 500 ms wave of each and their ratio, which tells what keeping the window
// alive costs the search; "waves ran" at the end, exit code 0.
#include <cstdio>
#include <string>
#include <vector>

#include "app/report.h"
#include "desktop/executor.h"
#include "host/event_log.h"
#include "host/main_view.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_ui.h"
#include "play/honeycomb.h"
#include "play/play_state.h"
#include "play/word_library.h"
#include "play/word_search.h"
#include "sim/made_up_words.h"
#include "tests/e2e/win32_test_window.h"

namespace zindle::win32 {
namespace {

constexpr int kBoards = 100;

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  return static_cast<double>(to.QuadPart - from.QuadPart) / frequency;
}

// The real toolkit, whose pump test can be switched off; counts the pumps it makes and the time
// they take.
class SwitchedUi : public Win32Ui {
 public:
  using Win32Ui::Win32Ui;
  bool pumpWhenDue = true;
  std::int64_t pumps = 0;
  double pumpSeconds = 0;

  bool PumpDue() override { return pumpWhenDue && Win32Ui::PumpDue(); }

 protected:
  bool HandlePending() override {
    ++pumps;
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    const bool goOn = Win32Ui::HandlePending();
    QueryPerformanceCounter(&to);
    pumpSeconds += Seconds(from, to);
    return goOn;
  }
};

// The window's events as play has them while it thinks: the Ctrl poll every 50 ms and Timer1,
// which does nothing inside a running tick.
struct Events : UiEvents {
  Win32Desktop& desktop;
  int activations = 0;
  std::int64_t timers = 0;

  explicit Events(Win32Desktop& d) : desktop(d) {}
  void OnLoad() override {}
  void OnActivate() override { ++activations; }
  void OnCommand(Command) override {}
  void OnTimer(TimerId timer) override {
    ++timers;
    if (timer == TimerId::Timer4) desktop.CtrlDown();
  }
  void OnSliderChange(int) override {}
  void OnClose() override {}
  // The loop's resumption goes to the executor the waves run in.
  Executor* act = nullptr;
  void OnResume() override {
    if (act) act->Resume();
  }
};

// What one way of pumping made over all boards.
struct Figures {
  const char* name;
  std::int64_t expansions = 0;
  double waveSeconds = 0;  // wall time inside the waves
  int fullWaves = 0;       // waves that ran their whole 500 ms
  std::int64_t pumps = 0;
  double pumpSeconds = 0;
  std::int64_t timers = 0;  // timer events handled inside the waves

  double Per500Ms() const { return waveSeconds > 0 ? expansions / waveSeconds * 0.5 : 0; }
};

// One wave from `startCell`, added to `f`.
void RunWave(SwitchedUi& ui, Events& events, Host& host, const TickOptions& tick,
             const BoardTables& board, const BoardLetters& letters, const WordLibrary& library,
             int startCell, Figures& f) {
  ui.Pass(0);  // what came between the waves is not the wave's
  const std::int64_t pumpsBefore = ui.pumps;
  const double pumpSecondsBefore = ui.pumpSeconds;
  const std::int64_t timersBefore = events.timers;
  Thinking thinking;
  WaveTrace trace;
  LARGE_INTEGER from, to;
  QueryPerformanceCounter(&from);
  RunTask(ui, ThinkingWave(host, tick, board, letters, library, thinking,
                           {WordLookup::Index, startCell, &trace}));
  QueryPerformanceCounter(&to);
  const double seconds = Seconds(from, to);
  f.expansions += trace.expansions;
  f.waveSeconds += seconds;
  if (seconds >= 0.499) ++f.fullWaves;
  f.pumps += ui.pumps - pumpsBefore;
  f.pumpSeconds += ui.pumpSeconds - pumpSecondsBefore;
  f.timers += events.timers - timersBefore;
}

}  // namespace
}  // namespace zindle::win32

int wmain() {
  using namespace zindle;
  using namespace zindle::win32;
  Win32Desktop desktop;
  SwitchedUi ui(GetModuleHandleW(nullptr));
  Events events(desktop);
  if (!OpenTestWindow(ui, events)) return 1;
  PumpUntil(ui, [&] { return events.activations > 0; });

  WordLibrary library;
  DecodeWordLibrary(JoinPackedWordList(), ComputeLetterQuotas(100), library, {});
  BuildIndex(library);
  const BoardTables board = BoardTables::Built();
  std::vector<BoardLetters> boards;
  for (std::uint32_t seed = 1; seed <= kBoards; ++seed) boards.push_back(sim::RandomBoard(seed));

  MainView view(ui);
  const RunMode mode = RunMode::Playing;  // started: play is not paused
  Random random;
  EventLog log(desktop);
  win32::Win32System system;
  Executor act(ui, desktop, random, mode);
  Reporter report(view, log, system);
  Host host{act, desktop, system, random, report};
  events.act = &act;
  view.SetTimer(TimerId::Timer1, true);
  view.SetTimer(TimerId::Timer4, true);
  // Word Length 11: no word is that long, so a wave ends only when its 500 ms are up or every
  // path from its cell is tried. Both ways then make the same expansions (unless the time runs
  // out), and the expansions per 500 ms of wave time compare their pace.
  TickOptions tick;
  tick.minWordLength = 11;
  tick.thinkTimeMs = 20000;
  Figures pumped{"with the pump"}, unpumped{"without the pump"};
  // Board by board, one way after the other, so that a slower spell of the machine falls on both.
  for (int i = 0; i < kBoards; ++i) {
    for (Figures* f : {&pumped, &unpumped}) {
      ui.pumpWhenDue = f == &pumped;
      RunWave(ui, events, host, tick, board, boards[static_cast<std::size_t>(i)], library,
              1 + (i * 23) % kCellCount, *f);
    }
  }
  for (const Figures* f : {&pumped, &unpumped}) {
    std::printf(
        "%s: %d waves, %.0f expansions in %.2f ms a wave on average (%d ran their whole 500 ms): "
        "%.0f expansions per 500 ms; %.1f pumps and %.1f timer events a wave\n",
        f->name, kBoards, static_cast<double>(f->expansions) / kBoards,
        1000.0 * f->waveSeconds / kBoards, f->fullWaves, f->Per500Ms(),
        static_cast<double>(f->pumps) / kBoards, static_cast<double>(f->timers) / kBoards);
  }
  const double ratio = unpumped.Per500Ms() > 0 ? pumped.Per500Ms() / unpumped.Per500Ms() : 0;
  std::printf("expansions per 500 ms with the pump / without: %.3f\n", ratio);
  if (pumped.pumps > 0)
    std::printf("a pump inside a wave took %.3f ms on average, %.1f %% of the pumped waves' time\n",
                1000.0 * pumped.pumpSeconds / static_cast<double>(pumped.pumps),
                100.0 * pumped.pumpSeconds / pumped.waveSeconds);

  // For comparison, waves as play makes them at Word Length 10: they end at the first word of
  // ten letters.
  tick.minWordLength = 10;
  ui.pumpWhenDue = true;
  Figures play{"Word Length 10"};
  for (int i = 0; i < kBoards; ++i)
    RunWave(ui, events, host, tick, board, boards[static_cast<std::size_t>(i)], library,
            1 + (i * 23) % kCellCount, play);
  std::printf(
      "%s, with the pump: %d of %d waves ran their whole 500 ms; a wave took %.1f ms and "
      "%.0f expansions on average\n",
      play.name, play.fullWaves, kBoards, 1000.0 * play.waveSeconds / kBoards,
      static_cast<double>(play.expansions) / kBoards);
  std::printf("waves ran\n");
  std::fflush(stdout);
  return 0;
}
