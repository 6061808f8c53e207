// The floor under Zindle's looks: what the copies of the screen alone cost, made the way Zindle
// makes them (the real Desktop's CaptureArea and CaptureParts, through a kept DIB section) into
// pictures kept from copy to copy, reading nothing of them. Run under wine by
// tests/e2e/test_play.py.
//
//   capture_floor.exe tally
//       prints Zindle's tally of copies (CopyTally) and how many rectangles a look's probes take:
//       "tally copies C parts P pixels X wholes W probe_parts N", and where its time went:
//       "spent per_second F" and, for each kind of Spent, " NAME:COUNTS:ENTERED", and its copies of
//       parts by their number of rectangles: "by_parts N:COPIES ..." (those counted).
//   capture_floor.exe parts [SCALE]
//       prints how many rectangles Zindle's looks copy where the game is drawn at SCALE (1 unless
//       told): "parts probes N board M board_bytes B probe_bytes P".
//   capture_floor.exe run L,T,R,B SECONDS PROBES_PER_S BOARDS_PER_S WHOLES_PER_S [SCALE]
//       copies, for SECONDS of wall time, a look's parts of the game area L,T,R,B: the screen
//       probes' alone as often as PROBES_PER_S, a board look's (the probes and the letter areas,
//       LookParts) BOARDS_PER_S and the whole area
//       WHOLES_PER_S times a second, evenly spread, each part where the game drawn at SCALE
//       (1 unless told, 1.5 for 150 %) shows it, as Zindle copies it there; prints
//       "copying" when it starts, and when it has stopped "floor wall S copies N bytes B", then
//       waits a while before it ends, so that its processor time over the copying can be read
//       from outside to the nanosecond (its own clock counts in hundredths of a second).
//   capture_floor.exe ticks L,T,R,B SECONDS PROBES_PER_S BOARDS_PER_S WHOLES_PER_S [SCALE]
//       the same copies, made on the ticks of timers that run at the intervals of Zindle's while
//       it plays (a window's WM_TIMER messages, waited for as Zindle waits): the floor of a
//       program that ticks as Zindle must and copies what Zindle copies.
//   capture_floor.exe checks L,T,R,B SECONDS PROBES_PER_S BOARDS_PER_S WHOLES_PER_S [SCALE]
//       the same copies on the same ticks, and besides them what the game's locator and the
//       Ctrl poll must ask of the system by their own steps, with the calls those steps name:
//       before each copy the game's window by its title (FindWindow), whether it is minimised
//       (IsIconic), its drawing area (FindWindowEx), both rectangles (GetWindowRect) and the
//       window at each of the four corners (WindowFromPoint), and on each tick of the 50 ms timer
//       the Ctrl key's state as Zindle asks it (GetAsyncKeyState: the thread's own key state does
//       not see Ctrl while the browser has the focus). The game's window is found once, at the
//       start. Where every look comes on a tick of its own (a page Zindle does not answer), this
//       is the least that a program which plays as those steps say can cost: nothing else Zindle
//       does (the run clock, the status line, the windows over the game, the displays) is in it.
//   capture_floor.exe time L,T,R,B COPIES [SCALE]
//       times each way of copying COPIES times in a row and prints, per way, the processor and
//       wall time per copy and the bytes it copies.
//   capture_floor.exe sample PID SECONDS
//       a sampling profile of Zindle.exe's processor time (its Linux process PID under wine):
//       about a thousand times a second, for up to SECONDS or until `sample-stop`, reads the state
//       of each of the process's threads from /proc and the kind of work Zindle's account has
//       under way (CopyTally::underWay); a sample that finds the loop's thread (the process's
//       first) running counts for that kind. The share of a kind's samples among the running
//       ones estimates its share of the thread's processor time, whether it runs in Zindle, in
//       wine's libraries or in the kernel on its behalf (a thread runs in those samples in
//       proportion to the processor time it takes, unlike the account's spans, which also count
//       its waits for the window server). Prints "sampling" when it starts and, at its end,
//       "samples N run_ns R wait_ns W running KIND:COUNT ... threads TID:COUNT ...", where R
//       and W are the loop thread's time on a processor and runnable waiting for one over the
//       sampling (a waiting thread also shows running, so the share of the samples that find it
//       running is (R + W) / wall, not R / wall).
//   capture_floor.exe sample-stop
//       ends a sampling run.
//   capture_floor.exe calls COPIES
//       finds the game's window as Zindle's locator does and times each call that a look makes
//       of the desktop besides its copies, COPIES times in a row, in processor and wall time per
//       call.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/scale.h"
#include "desktop/game_design.h"
#include "desktop/game_locator.h"
#include "desktop/game_titles.h"
#include "host/controls.h"
#include "host/game_view.h"
#include "platform/win32/copy_tally.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_desktop.h"
#include "play/honeycomb.h"
#include "play/screen_table.h"
#include "play/see.h"

namespace zindle::win32 {
namespace {

double ProcessSeconds() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           1e7;
  };
  return seconds(kernel) + seconds(user);
}

double WallSeconds() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency;
}

bool ParseArea(const wchar_t* text, Rect& area) {
  return std::swscanf(text, L"%d,%d,%d,%d", &area.left, &area.top, &area.right, &area.bottom) ==
             4 &&
         !area.Empty();
}

// Parts of the game's design (offsets from its origin) where the game drawn at `scale` from the
// area's top-left pixel shows them, as Zindle's looks place them.
std::vector<Rect> Placed(const Rect& area, double scale, const std::vector<Rect>& offsets) {
  const GameView view({area.left, area.top}, scale);
  std::vector<Rect> placed;
  for (const Rect& r : offsets) placed.push_back(view.Area(r));
  return placed;
}

// A scale as the command line gives it; false unless it is one the game can be drawn at.
bool ParseScale(const wchar_t* text, double& scale) {
  wchar_t* end = nullptr;
  scale = std::wcstod(text, &end);
  return end != text && *end == L'\0' && IsUsableScale(scale);
}

std::int64_t Pixels(const std::vector<Rect>& parts) {
  std::int64_t n = 0;
  for (const Rect& r : parts) n += std::int64_t{r.Width()} * r.Height();
  return n;
}

// The ways of copying a look that the timing compares.
struct Way {
  std::string name;
  std::vector<Rect> parts;  // empty: the whole area by CaptureArea
};

std::vector<Way> Ways(const Rect& area, double scale) {
  const auto probes = ScreenProbeParts();
  std::vector<Rect> single;  // every probe as a rectangle of one pixel, not grouped
  for (const ScreenProbe& p : {kGateProbe, kHoneycombProbe, kFiveLetterProbe})
    single.push_back({p.offset.x, p.offset.y, p.offset.x + 1, p.offset.y + 1});
  for (const ScreenCheck& c : kScreenTable)
    for (const ScreenProbe& p : c.probes)
      single.push_back({p.offset.x, p.offset.y, p.offset.x + 1, p.offset.y + 1});
  const BoardTables board = BoardTables::Built();
  std::vector<Rect> cells;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const Point c = board.centres[static_cast<std::size_t>(cell)];
    cells.push_back({c.x, c.y, c.x + kLetterAreaWidth, c.y + kLetterAreaHeight});
  }
  std::vector<Rect> probesAndBoard(probes.begin(), probes.end());
  probesAndBoard.push_back(kBoardArea);
  const auto lookOf = [&board](const CellSet& cells, double at) {
    const std::span<const Rect> parts = LookParts(board, cells, at);
    return std::vector<Rect>(parts.begin(), parts.end());
  };
  // The probes' parts with every cell's letter area as it is, and in a band for each column.
  const auto withAreas = [&](CellLayout layout) {
    std::vector<Rect> parts(probes.begin(), probes.end());
    for (const Rect& r : LetterAreaParts(board, AllCells(), layout)) parts.push_back(r);
    return parts;
  };
  std::array<std::int16_t, 11> path{5, 1, 6, 11, 16, 20};
  // The first two are the looks the floors copy: the probes alone, and a board look.
  std::vector<Way> ways{
      {"a look at the probes", Placed(area, scale, lookOf({}, scale))},
      {"a board look", Placed(area, scale, lookOf(AllCells(), scale))},
      {"a look before a click (5 cells)", Placed(area, scale, lookOf(PathCells(path), scale))},
      {"whole area", {}},
      {"probe parts", Placed(area, scale, {probes.begin(), probes.end()})},
      {"probes one pixel each", Placed(area, scale, single)},
      {"board rectangle", Placed(area, scale, {kBoardArea})},
      {"56 letter areas", Placed(area, scale, cells)},
      {"probe parts and board in one copy", Placed(area, scale, probesAndBoard)},
      {"probe parts and 56 letter areas", Placed(area, scale, withAreas(CellLayout::AsTheyAre))},
      {"probe parts and letter areas in bands", Placed(area, scale, withAreas(CellLayout::Bands))},
  };
  // The probes grouped as if a rectangle cost as much as this many pixels more.
  for (std::int64_t cost = 1024; cost <= 1024 * 1024; cost *= 4)
    ways.push_back({"probes grouped at " + std::to_string(cost) + " pixels a part",
                    Placed(area, scale, GroupProbeParts(cost))});
  return ways;
}

bool Copy(Win32Desktop& desktop, const Rect& area, const Way& way, Frame& into) {
  if (way.parts.empty()) return desktop.CaptureArea(area, into);
  into.Blank(area);
  return desktop.CaptureParts(way.parts, into);
}

// The kinds of Spent, by the names the tally prints.
inline constexpr const char* kSpentNames[kSpentKinds] = {
    "other", "copies", "window_questions", "pointer_and_keys", "drawing", "search", "waiting"};

int Tally() {
  HANDLE mapping = nullptr;
  CopyTally* tally = MapCopyTally(true, mapping);
  const std::size_t probeParts = ScreenProbeParts().size();
  if (!tally) {
    std::printf("tally copies 0 parts 0 pixels 0 wholes 0 probe_parts %zu\n", probeParts);
    return 0;
  }
  std::printf("tally copies %lld parts %lld pixels %lld wholes %lld probe_parts %zu\n",
              static_cast<long long>(tally->copies), static_cast<long long>(tally->parts),
              static_cast<long long>(tally->pixels), static_cast<long long>(tally->wholes),
              probeParts);
  std::printf("spent per_second %lld", static_cast<long long>(tally->countsPerSecond));
  for (int k = 0; k < kSpentKinds; ++k)
    std::printf(" %s:%lld:%lld", kSpentNames[k], static_cast<long long>(tally->spent[k]),
                static_cast<long long>(tally->entered[k]));
  std::printf("\nby_parts");
  for (int n = 0; n < kCountedParts; ++n)
    if (tally->byParts[n]) std::printf(" %d:%lld", n, static_cast<long long>(tally->byParts[n]));
  std::printf("\n");
  UnmapCopyTally(tally, mapping);
  return 0;
}

int Parts(double scale) {
  const BoardTables board = BoardTables::Built();
  const auto bytes = [](std::span<const Rect> parts) {
    std::int64_t n = 0;
    for (const Rect& r : parts) n += std::int64_t{r.Width()} * r.Height();
    return 4 * n;
  };
  // Bytes as the game drawn at the scale shows the parts.
  const Rect area{0, 0, 4096, 4096};
  const std::span<const Rect> probes = LookParts(board, {}, scale);
  const std::vector<Rect> probesPlaced = Placed(area, scale, {probes.begin(), probes.end()});
  const std::span<const Rect> look = LookParts(board, AllCells(), scale);
  const std::vector<Rect> lookPlaced = Placed(area, scale, {look.begin(), look.end()});
  std::printf("parts probes %zu board %zu board_bytes %lld probe_bytes %lld\n", probesPlaced.size(),
              lookPlaced.size(), static_cast<long long>(bytes(lookPlaced)),
              static_cast<long long>(bytes(probesPlaced)));
  return 0;
}

int Time(const Rect& area, double scale, int copies) {
  Win32Desktop desktop(false);
  for (const Way& way : Ways(area, scale)) {
    Frame into;
    Copy(desktop, area, way, into);  // the surface and the picture are made before timing
    const double cpu0 = ProcessSeconds(), wall0 = WallSeconds();
    for (int i = 0; i < copies; ++i)
      if (!Copy(desktop, area, way, into)) return 1;
    const double cpu = ProcessSeconds() - cpu0, wall = WallSeconds() - wall0;
    const std::int64_t pixels =
        way.parts.empty() ? std::int64_t{area.Width()} * area.Height() : Pixels(way.parts);
    std::printf("time %-38s %8.1f us processor %8.1f us wall per copy, %zu parts, %lld bytes\n",
                way.name.c_str(), 1e6 * cpu / copies, 1e6 * wall / copies,
                way.parts.empty() ? std::size_t{1} : way.parts.size(),
                static_cast<long long>(4 * pixels));
  }
  return 0;
}

// Times `call` `copies` times in a row and prints it under `name`.
template <typename Call>
void TimeCall(const char* name, int copies, Call&& call) {
  call();
  const double cpu0 = ProcessSeconds(), wall0 = WallSeconds();
  for (int i = 0; i < copies; ++i) call();
  const double cpu = ProcessSeconds() - cpu0, wall = WallSeconds() - wall0;
  std::printf("call %-38s %8.1f us processor %8.1f us wall per call\n", name, 1e6 * cpu / copies,
              1e6 * wall / copies);
}

int Calls(int copies) {
  Win32Desktop desktop(false);
  const WindowHandle top = FindGameWindow(desktop).window;
  if (top == kNoWindow) {
    std::fprintf(stderr, "no game window\n");
    return 1;
  }
  const WindowHandle child = desktop.FirstShownChild(top, std::string(kRenderClass), true).window;
  if (child == kNoWindow) return 1;
  const Rect area = desktop.WindowRect(child);
  const Point corner{area.left + 1, area.top + 1};
  std::size_t sink = 0;
  TimeCall("FindTopWindow (first title)", copies,
           [&] { sink += desktop.FindTopWindow(TitleOfOneTab(kGameTitles[0])) != kNoWindow; });
  TimeCall("StateOf", copies, [&] { sink += desktop.StateOf(top).minimised; });
  TimeCall("FirstShownChild", copies, [&] {
    sink += desktop.FirstShownChild(top, std::string(kRenderClass), true).window != kNoWindow;
  });
  TimeCall("WindowRect", copies, [&] { sink += desktop.WindowRect(child).left; });
  TimeCall("WindowTitle", copies, [&] { sink += desktop.WindowTitle(top).size(); });
  TimeCall("OnDisplay", copies, [&] { sink += desktop.OnDisplay(corner); });
  TimeCall("OnOneDisplay", copies, [&] { sink += desktop.OnOneDisplay(area); });
  TimeCall("DisplayOf", copies,
           [&] { sink += static_cast<std::size_t>(desktop.DisplayOf(area).dpi); });
  TimeCall("WindowAt", copies, [&] { sink += desktop.WindowAt(corner) != kNoWindow; });
  TimeCall("WindowWithin", copies,
           [&] { sink += desktop.WindowWithin(desktop.WindowAt(corner), child); });
  TimeCall("WindowsOver", copies, [&] { sink += desktop.WindowsOver(top, area).size(); });
  TimeCall("CursorPos", copies, [&] { sink += desktop.CursorPos().x; });
  TimeCall("CtrlDown", copies, [&] { sink += desktop.CtrlDown(); });
  TimeCall("TickCount", copies, [&] { sink += desktop.TickCount(); });
  TimeCall("GetSystemMetrics (the virtual screen's 4)", copies, [&] {
    sink += static_cast<std::size_t>(
        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_YVIRTUALSCREEN) +
        GetSystemMetrics(SM_CXVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN));
  });
  TimeCall("VirtualScreen (one walk of the displays)", copies,
           [&] { sink += static_cast<std::size_t>(VirtualScreen().right); });
  // What a message loop and a window of its own ask of the system.
  HWND own = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20, nullptr,
                             nullptr, nullptr, nullptr);
  MSG msg;
  TimeCall("PeekMessage (none waiting)", copies,
           [&] { sink += PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE; });
  TimeCall("MsgWaitForMultipleObjectsEx (0 ms)", copies, [&] {
    sink += MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  });
  TimeCall("SetTimer", copies, [&] { sink += SetTimer(own, 7, 100, nullptr); });
  TimeCall("KillTimer", copies, [&] { sink += KillTimer(own, 7) != FALSE; });
  TimeCall("PostMessage and PeekMessage", copies, [&] {
    PostMessageW(own, WM_USER, 0, 0);
    sink += PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
  });
  int n = 0;
  TimeCall("SetWindowText (a static of its own)", copies,
           [&] { sink += SetWindowTextW(own, (++n % 2) ? L"abc" : L"abd") != FALSE; });
  TimeCall("InvalidateRect", copies, [&] { sink += InvalidateRect(own, nullptr, TRUE); });
  TimeCall("GetDC and ReleaseDC", copies, [&] { sink += ReleaseDC(own, GetDC(own)); });
  DestroyWindow(own);
  std::printf("windows over the game %zu (%zu)\n", desktop.WindowsOver(top, area).size(), sink);
  return 0;
}

// The copies of a phase, each kind at its own rate: the probes' parts of every look, the board's
// letter areas and the whole area.
class Streams {
 public:
  Streams(Win32Desktop& desktop, const Rect& area, double scale, double probesPerS,
          double boardsPerS, double wholesPerS)
      : desktop_(desktop), area_(area), ways_(Ways(area, scale)) {
    for (auto [way, perS] : {std::pair{&ways_[0], probesPerS}, std::pair{&ways_[1], boardsPerS},
                             std::pair{&ways_[3], wholesPerS}})
      if (perS > 0) streams_.push_back({way, perS, 0.0, {}});
    // Each stream's picture and the surface are made once, before the clock starts.
    for (Stream& s : streams_) Copy(desktop_, area_, *s.way, s.into);
  }
  void Start(double now) {
    for (Stream& s : streams_) s.next = now;
  }
  bool Empty() const { return streams_.empty(); }
  // The time the next copy falls due.
  double Next() const {
    double next = 1e300;
    for (const Stream& s : streams_) next = std::min(next, s.next);
    return next;
  }
  // Makes each copy that has fallen due by `now`, once, each after `before` (when given); false
  // when a copy fails.
  bool CopyDue(double now, const std::function<void()>& before = nullptr) {
    for (Stream& s : streams_) {
      if (s.next > now) continue;
      if (before) before();
      if (!Copy(desktop_, area_, *s.way, s.into)) return false;
      ++copies;
      bytes += 4 * (s.way->parts.empty() ? std::int64_t{area_.Width()} * area_.Height()
                                         : Pixels(s.way->parts));
      s.next += 1.0 / s.perS;
    }
    return true;
  }
  std::int64_t copies = 0, bytes = 0;

 private:
  struct Stream {
    const Way* way;
    double perS;
    double next;
    Frame into;
  };
  Win32Desktop& desktop_;
  Rect area_;
  std::vector<Way> ways_;
  std::vector<Stream> streams_;
};

// Copies on a schedule of its own, sleeping until the next copy falls due.
bool RunPlain(Streams& streams, double wall0, double seconds) {
  for (;;) {
    const double now = WallSeconds();
    if (now - wall0 >= seconds) return true;
    if (streams.Empty()) {
      Sleep(static_cast<DWORD>(1000 * seconds));
      return true;
    }
    if (streams.Next() > now) {
      Sleep(static_cast<DWORD>(1000 * (streams.Next() - now)) + 1);
      continue;
    }
    if (!streams.CopyDue(now)) return false;
  }
}

// The SetTimer identifier of the Ctrl poll's timer.
constexpr int kCtrlPollTimer = [] {
  for (const TimerSpec& t : kTimers)
    if (t.timer == TimerId::Timer4) return t.id;
  return 0;
}();

// What the locator's steps and the Ctrl poll ask of the system, with the calls the steps name,
// of the game's window as found once at the start.
class StepChecks {
 public:
  // False when the game's window, its drawing area or its title is not there.
  bool Find(double scale) {
    Win32Desktop desktop(false);
    const FoundTitle found = FindGameWindow(desktop);
    if (found.window == kNoWindow) return false;
    top_ = reinterpret_cast<HWND>(found.window);
    title_ = Widen(found.title);
    const HWND child = FindWindowExA(top_, nullptr, className_.c_str(), nullptr);
    RECT r{};
    if (!child || !GetWindowRect(child, &r)) return false;
    const GameView view(Point{r.left, r.top}, scale);
    for (std::size_t i = 0; i < kCornerPoints.size(); ++i) {
      const Point at = view.At(kCornerPoints[i]);
      corners_[i] = POINT{at.x, at.y};
    }
    return true;
  }
  // One locate: the title, minimised, the drawing area, the two rectangles, the four corners.
  void Locate() {
    const HWND top = FindWindowW(nullptr, title_.c_str());
    sink_ += IsIconic(top) != FALSE;
    const HWND child = FindWindowExA(top, nullptr, className_.c_str(), nullptr);
    RECT r{};
    sink_ += GetWindowRect(top, &r) != FALSE;
    sink_ += GetWindowRect(child, &r) != FALSE;
    for (const POINT& corner : corners_) sink_ += WindowFromPoint(corner) == child;
  }
  void PollCtrl() { sink_ += (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }

 private:
  const std::string className_{kRenderClass};
  HWND top_ = nullptr;
  std::wstring title_;
  std::array<POINT, kCornerPoints.size()> corners_{};
  std::size_t sink_ = 0;
};

LRESULT CALLBACK TickWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return message == WM_TIMER ? 0 : DefWindowProcW(window, message, w, l);
}

// Copies on Zindle's ticks: a window of its own gets the timers Zindle's window runs while it
// plays, at the same intervals, and its messages are waited for and dispatched the way Zindle
// waits; each timer message makes the copies that have fallen due, and with `checks` asks what
// the locator's steps ask before each copy and the Ctrl poll's on each of its ticks.
bool RunOnTicks(Streams& streams, double wall0, double seconds, StepChecks* checks) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = TickWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"ZindleFloorTicks";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 1, 1,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!window) return false;
  for (const TimerSpec& t : kTimers)
    SetTimer(window, static_cast<UINT_PTR>(t.id), static_cast<UINT>(t.intervalMs), nullptr);
  bool copied = true;
  while (copied && WallSeconds() - wall0 < seconds) {
    MsgWaitForMultipleObjectsEx(0, nullptr, 100, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      if (msg.message != WM_TIMER) continue;
      if (checks && msg.wParam == static_cast<WPARAM>(kCtrlPollTimer)) checks->PollCtrl();
      const auto locate = [checks] { checks->Locate(); };
      if (!streams.CopyDue(WallSeconds(), checks ? std::function<void()>(locate) : nullptr))
        copied = false;
    }
  }
  DestroyWindow(window);
  return copied;
}

// How long a floor run waits after its figures, for its processor time to be read.
constexpr DWORD kReadTimeMs = 2000;

// How a floor run makes its copies: on a schedule of its own, on ticks, or on ticks with the
// locator's and the Ctrl poll's own questions.
enum class FloorKind { Plain, Ticks, Checks };

int Run(const Rect& area, double scale, double seconds, double probesPerS, double boardsPerS,
        double wholesPerS, FloorKind kind) {
  Win32Desktop desktop(false);
  Streams streams(desktop, area, scale, probesPerS, boardsPerS, wholesPerS);
  StepChecks checks;
  if (kind == FloorKind::Checks && !checks.Find(scale)) {
    std::fprintf(stderr, "no game window with a drawing area to check\n");
    return 1;
  }
  std::printf("copying\n");
  std::fflush(stdout);
  const double wall0 = WallSeconds();
  streams.Start(wall0);
  const bool copied =
      kind == FloorKind::Plain
          ? RunPlain(streams, wall0, seconds)
          : RunOnTicks(streams, wall0, seconds, kind == FloorKind::Checks ? &checks : nullptr);
  if (!copied) {
    std::fprintf(stderr, "a copy of the screen failed after %.3f s (%lld made), error %lu\n",
                 WallSeconds() - wall0, static_cast<long long>(streams.copies), GetLastError());
    return 1;
  }
  std::printf("floor wall %.3f copies %lld bytes %lld\n", WallSeconds() - wall0,
              static_cast<long long>(streams.copies), static_cast<long long>(streams.bytes));
  std::fflush(stdout);
  Sleep(kReadTimeMs);
  return 0;
}

inline constexpr wchar_t kSamplingEnds[] = L"Local\\ZindleSamplingEnds";

// A /proc file kept open and read again from its start.
class ProcFile {
 public:
  explicit ProcFile(const std::wstring& path)
      : file_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr)) {}
  ~ProcFile() {
    if (Open()) CloseHandle(file_);
  }
  ProcFile(const ProcFile&) = delete;
  ProcFile& operator=(const ProcFile&) = delete;
  bool Open() const { return file_ != INVALID_HANDLE_VALUE; }
  // The thread's state letter from its stat line ('R' running or runnable), or 0.
  char State() {
    const char* text = Read();
    const char* close = std::strrchr(text, ')');  // the command's name may hold spaces
    return close && close[1] == ' ' ? close[2] : 0;
  }
  // The file's text from its start.
  const char* Read() {
    DWORD read = 0;
    SetFilePointer(file_, 0, nullptr, FILE_BEGIN);
    if (!ReadFile(file_, text_, sizeof text_ - 1, &read, nullptr)) read = 0;
    text_[read] = '\0';
    return text_;
  }

 private:
  HANDLE file_;
  char text_[512];
};

// The loop thread's time on a processor and waiting for one (runnable, not running), in
// nanoseconds: the first two fields of its schedstat.
std::pair<long long, long long> RunAndWait(ProcFile& schedstat) {
  long long run = 0, wait = 0;
  std::sscanf(schedstat.Read(), "%lld %lld", &run, &wait);
  return {run, wait};
}

int Sample(int pid, double seconds) {
  HANDLE mapping = nullptr;
  CopyTally* tally = MapCopyTally(true, mapping);
  if (!tally) {
    std::fprintf(stderr, "no copy tally: Zindle.exe is not running\n");
    return 1;
  }
  const std::wstring tasks = L"Z:\\proc\\" + std::to_wstring(pid) + L"\\task\\";
  std::vector<std::pair<int, std::unique_ptr<ProcFile>>> threads;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((tasks + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const int tid = _wtoi(found.cFileName);
      if (tid <= 0) continue;
      auto file = std::make_unique<ProcFile>(tasks + found.cFileName + L"\\stat");
      if (file->Open()) threads.emplace_back(tid, std::move(file));
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  std::sort(threads.begin(), threads.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  if (threads.empty() || threads.front().first != pid) {
    std::fprintf(stderr, "no threads of process %d under Z:\\proc\n", pid);
    UnmapCopyTally(tally, mapping);
    return 1;
  }
  HANDLE ends = CreateEventW(nullptr, TRUE, FALSE, kSamplingEnds);
  ProcFile schedstat(tasks + std::to_wstring(pid) + L"\\schedstat");
  const auto [run0, wait0] = RunAndWait(schedstat);
  std::array<long long, kSpentKinds> running{};
  std::vector<long long> threadRunning(threads.size());
  long long samples = 0;
  std::printf("sampling\n");
  std::fflush(stdout);
  const double until = WallSeconds() + seconds;
  while (WallSeconds() < until && WaitForSingleObject(ends, 0) != WAIT_OBJECT_0) {
    for (int i = 0; i < 16; ++i) {
      const int kind = tally->underWay;
      ++samples;
      for (std::size_t t = 0; t < threads.size(); ++t) {
        if (threads[t].second->State() != 'R') continue;
        ++threadRunning[t];
        if (t == 0 && kind >= 0 && kind < kSpentKinds) ++running[static_cast<std::size_t>(kind)];
      }
      Sleep(1);
    }
  }
  const auto [run1, wait1] = RunAndWait(schedstat);
  std::printf("samples %lld run_ns %lld wait_ns %lld running", samples, run1 - run0, wait1 - wait0);
  for (int k = 0; k < kSpentKinds; ++k) std::printf(" %s:%lld", kSpentNames[k], running[k]);
  std::printf(" threads");
  for (std::size_t t = 0; t < threads.size(); ++t)
    std::printf(" %d:%lld", threads[t].first, threadRunning[t]);
  std::printf("\n");
  if (ends) CloseHandle(ends);
  UnmapCopyTally(tally, mapping);
  return 0;
}

int StopSampling() {
  HANDLE ends = CreateEventW(nullptr, TRUE, FALSE, kSamplingEnds);
  if (!ends || !SetEvent(ends)) return 1;
  CloseHandle(ends);
  return 0;
}

}  // namespace
}  // namespace zindle::win32

int wmain(int argc, wchar_t** argv) {
  using namespace zindle;
  using namespace zindle::win32;
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  Rect area;
  double scale = kDesignScale;
  // The scale, where a mode takes one, is its last word and may be left out.
  const auto scaleAt = [&](int at) { return argc == at || ParseScale(argv[at], scale); };
  if (mode == L"tally") return Tally();
  if (mode == L"time" && (argc == 4 || argc == 5) && ParseArea(argv[2], area) && scaleAt(4))
    return Time(area, scale, std::max(1, _wtoi(argv[3])));
  if (mode == L"parts" && (argc == 2 || argc == 3) && scaleAt(2)) return Parts(scale);
  if (mode == L"sample" && argc == 4) return Sample(_wtoi(argv[2]), _wtof(argv[3]));
  if (mode == L"sample-stop" && argc == 2) return StopSampling();
  if (mode == L"calls" && argc == 3) return Calls(std::max(1, _wtoi(argv[2])));
  if ((mode == L"run" || mode == L"ticks" || mode == L"checks") && (argc == 7 || argc == 8) &&
      ParseArea(argv[2], area) && scaleAt(7))
    return Run(area, scale, _wtof(argv[3]), _wtof(argv[4]), _wtof(argv[5]), _wtof(argv[6]),
               mode == L"run"     ? FloorKind::Plain
               : mode == L"ticks" ? FloorKind::Ticks
                                  : FloorKind::Checks);
  std::fprintf(stderr,
               "usage: capture_floor.exe tally | run|ticks|checks L,T,R,B S P B W [SCALE] | "
               "time L,T,R,B N [SCALE] | calls N | sample PID S | sample-stop\n"
               "  (SCALE: the game's drawn scale, 0.1 to 16, e.g. 1.5 for 150 %%)\n");
  return 2;
}
