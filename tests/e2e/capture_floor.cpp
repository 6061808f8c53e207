// The floor under Zindle's looks: what the copies of the screen alone cost, made the way Zindle
// makes them (the real Desktop's CaptureArea and CaptureParts, through a kept DIB section) into
// pictures kept from copy to copy, reading nothing of them. Run under wine by tests/e2e/test_play.py.
//
//   capture_floor.exe tally
//       prints Zindle's tally of copies (CopyTally) and how many rectangles a look's probes take:
//       "tally copies C parts P pixels X wholes W probe_parts N".
//   capture_floor.exe run L,T,R,B SECONDS PROBES_PER_S BOARDS_PER_S WHOLES_PER_S
//       copies, for SECONDS of wall time, the screen probes' parts of the game area L,T,R,B as
//       often as PROBES_PER_S, its board's letter areas BOARDS_PER_S and the whole area
//       WHOLES_PER_S times a second, evenly spread; prints
//       "floor cpu S wall S copies N bytes B" (processor time of the copying, without start-up).
//   capture_floor.exe time L,T,R,B COPIES
//       times each way of copying COPIES times in a row and prints, per way, the processor and
//       wall time per copy and the bytes it copies.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/copy_tally.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_desktop.h"
#include "play/honeycomb.h"
#include "play/screen_table.h"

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

// Game offsets placed at the area's origin.
std::vector<Rect> Placed(const Rect& area, const std::vector<Rect>& offsets) {
  std::vector<Rect> placed;
  for (const Rect& r : offsets)
    placed.push_back({area.left + r.left, area.top + r.top, area.left + r.right,
                      area.top + r.bottom});
  return placed;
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

std::vector<Way> Ways(const Rect& area) {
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
  std::vector<Way> ways{
      {"whole area", {}},
      {"probe parts", Placed(area, {probes.begin(), probes.end()})},
      {"probes one pixel each", Placed(area, single)},
      {"board rectangle", Placed(area, {kBoardArea})},
      {"56 letter areas", Placed(area, cells)},
      {"probe parts and board in one copy", Placed(area, probesAndBoard)},
  };
  // The probes grouped as if a rectangle cost as much as this many pixels more.
  for (std::int64_t cost = 1024; cost <= 1024 * 1024; cost *= 4)
    ways.push_back({"probes grouped at " + std::to_string(cost) + " pixels a part",
                    Placed(area, GroupProbeParts(cost))});
  return ways;
}

bool Copy(Win32Desktop& desktop, const Rect& area, const Way& way, Frame& into) {
  if (way.parts.empty()) return desktop.CaptureArea(area, into);
  into.Blank(area);
  return desktop.CaptureParts(way.parts, into);
}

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
  UnmapCopyTally(tally, mapping);
  return 0;
}

int Time(const Rect& area, int copies) {
  Win32Desktop desktop(false);
  for (const Way& way : Ways(area)) {
    Frame into;
    Copy(desktop, area, way, into);  // the surface and the picture are made before timing
    const double cpu0 = ProcessSeconds(), wall0 = WallSeconds();
    for (int i = 0; i < copies; ++i)
      if (!Copy(desktop, area, way, into)) return 1;
    const double cpu = ProcessSeconds() - cpu0, wall = WallSeconds() - wall0;
    const std::int64_t pixels = way.parts.empty() ? std::int64_t{area.Width()} * area.Height()
                                                  : Pixels(way.parts);
    std::printf("time %-38s %8.1f us processor %8.1f us wall per copy, %zu parts, %lld bytes\n",
                way.name.c_str(), 1e6 * cpu / copies, 1e6 * wall / copies,
                way.parts.empty() ? std::size_t{1} : way.parts.size(),
                static_cast<long long>(4 * pixels));
  }
  return 0;
}

int Run(const Rect& area, double seconds, double probesPerS, double boardsPerS,
        double wholesPerS) {
  Win32Desktop desktop(false);
  const std::vector<Way> ways = Ways(area);
  const Way& probes = ways[1];
  const Way& boards = ways[3];
  const Way& wholes = ways[0];
  struct Stream {
    const Way* way;
    double perS;
    double next;
    Frame into;
  };
  std::vector<Stream> streams;
  for (auto [way, perS] : {std::pair{&probes, probesPerS}, std::pair{&boards, boardsPerS},
                           std::pair{&wholes, wholesPerS}})
    if (perS > 0) streams.push_back({way, perS, 0.0, {}});
  // Each stream's picture and the surface are made once, before the clock starts.
  for (Stream& s : streams) Copy(desktop, area, *s.way, s.into);
  std::int64_t copies = 0, bytes = 0;
  const double cpu0 = ProcessSeconds(), wall0 = WallSeconds();
  for (Stream& s : streams) s.next = wall0;
  for (;;) {
    const double now = WallSeconds();
    if (now - wall0 >= seconds) break;
    Stream* due = nullptr;
    for (Stream& s : streams)
      if (!due || s.next < due->next) due = &s;
    if (!due) {
      Sleep(static_cast<DWORD>(1000 * seconds));
      break;
    }
    if (due->next > now) {
      Sleep(static_cast<DWORD>(1000 * (due->next - now)) + 1);
      continue;
    }
    if (!Copy(desktop, area, *due->way, due->into)) return 1;
    ++copies;
    bytes += 4 * (due->way->parts.empty() ? std::int64_t{area.Width()} * area.Height()
                                          : Pixels(due->way->parts));
    due->next += 1.0 / due->perS;
  }
  std::printf("floor cpu %.3f wall %.3f copies %lld bytes %lld\n", ProcessSeconds() - cpu0,
              WallSeconds() - wall0, static_cast<long long>(copies),
              static_cast<long long>(bytes));
  return 0;
}

}  // namespace
}  // namespace zindle::win32

int wmain(int argc, wchar_t** argv) {
  using namespace zindle;
  using namespace zindle::win32;
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  Rect area;
  if (mode == L"tally") return Tally();
  if (mode == L"time" && argc == 4 && ParseArea(argv[2], area))
    return Time(area, std::max(1, _wtoi(argv[3])));
  if (mode == L"run" && argc == 7 && ParseArea(argv[2], area))
    return Run(area, _wtof(argv[3]), _wtof(argv[4]), _wtof(argv[5]), _wtof(argv[6]));
  std::fprintf(stderr, "usage: capture_floor.exe tally | run L,T,R,B S P B W | time L,T,R,B N\n");
  return 2;
}
