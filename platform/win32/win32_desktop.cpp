#include "platform/win32/win32_desktop.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/win32/display_dpi.h"
#include "platform/win32/wide_text.h"

namespace zindle::win32 {
namespace {

HWND ToHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}
WindowHandle FromHwnd(HWND window) {
  return reinterpret_cast<WindowHandle>(window);
}

// A pixel `offset` from the virtual desktop's edge in the absolute coordinates of mouse input: the
// system maps n of 0 to 65535 to the pixel (n * extent) / 65536, rounded down; rounding up here
// makes that the pixel itself.
LONG Normalised(int offset, int extent) {
  extent = std::max(extent, 1);
  return static_cast<LONG>((static_cast<std::int64_t>(offset) * 65536 + extent - 1) / extent);
}

// Whether the display `monitor` (none: false) holds all of `area`.
bool DisplayHolds(HMONITOR monitor, const Rect& area) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return false;
  const RECT& d = info.rcMonitor;
  return Rect{d.left, d.top, d.right, d.bottom}.Contains(area);
}

// A DIB pixel 0x00RRGGBB as a colour with red in the low byte.
constexpr Colour FromDib(std::uint32_t p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// A mouse input that moves the pointer to the desktop point `p` in absolute coordinates on the
// virtual screen `screen`, with `buttons` besides.
INPUT MoveTo(Point p, const RECT& screen, DWORD buttons) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = Normalised(p.x - screen.left, screen.right - screen.left);
  input.mi.dy = Normalised(p.y - screen.top, screen.bottom - screen.top);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttons;
  return input;
}

// From one walk of the displays: whether `p` lies on one (as MonitorFromPoint finds it on one),
// and the virtual screen.
struct DisplaysAt {
  bool onDisplay = false;
  RECT all{0, 0, 0, 0};
};

DisplaysAt WalkDisplays(POINT p) {
  struct Walk {
    POINT p;
    DisplaysAt found;
  } walk{p, {}};
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT display, LPARAM param) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(param);
        UnionRect(&w->found.all, &w->found.all, display);
        if (PtInRect(display, w->p)) w->found.onDisplay = true;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&walk));
  RECT& bounds = walk.found.all;
  if (IsRectEmpty(&bounds)) {
    bounds.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    bounds.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    bounds.right = bounds.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    bounds.bottom = bounds.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    walk.found.onDisplay = MonitorFromPoint(p, MONITOR_DEFAULTTONULL) != nullptr;
  }
  return walk.found;
}

}  // namespace

RECT VirtualScreen() {
  return WalkDisplays(POINT{0, 0}).all;
}

Win32Desktop::Win32Desktop(bool countCopies) {
  if (!countCopies) return;
  tally_ = MapCopyTally(false, tallyMapping_);
  account_.CountInto(tally_);
}

Win32Desktop::~Win32Desktop() {
  ReleaseSurface();
  if (screenDc_) ReleaseDC(nullptr, screenDc_);
  UnmapCopyTally(tally_, tallyMapping_);
}

std::int32_t Win32Desktop::TickCount() {
  return static_cast<std::int32_t>(GetTickCount());
}

LocalTime Win32Desktop::LocalClock() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

WindowHandle Win32Desktop::FindTopWindow(const std::string& title) {
  const auto timed = Timed(Spent::WindowQuestions);
  // The wide function: a title may hold characters that no ANSI code page has (Microsoft Edge
  // writes a zero-width space into its own).
  return FromHwnd(FindWindowW(nullptr, Widen(title).c_str()));
}

std::vector<WindowHandle> Win32Desktop::TopWindows() {
  const auto timed = Timed(Spent::WindowQuestions);
  std::vector<WindowHandle> windows;
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& list = *reinterpret_cast<std::vector<WindowHandle>*>(param);
        list.push_back(FromHwnd(window));
        // A bound all the same, should windows come and go while the walk runs.
        return list.size() < 100000 ? TRUE : FALSE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

Desktop::ShownChild Win32Desktop::FirstShownChild(WindowHandle parent, const std::string& className,
                                                  bool parentShown) {
  const auto timed = Timed(Spent::WindowQuestions);
  // A browser has a drawing area a tab; the walk has a bound all the same, should the children
  // change while it runs. A direct child of a top-level window shows when both have the visible
  // style (the desktop above them always shows): the child's style is the one question, where
  // IsWindowVisible asks three of a child. A hidden parent shows none of its children.
  constexpr int kMostChildren = 1024;
  ShownChild found;
  HWND child = nullptr;
  for (int n = 0; n < kMostChildren &&
                  (child = FindWindowExA(ToHwnd(parent), child, className.c_str(), nullptr));
       ++n) {
    found.any = true;
    if (!parentShown) return found;
    if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    found.window = FromHwnd(child);
    return found;
  }
  return found;
}

Desktop::TopState Win32Desktop::StateOf(WindowHandle window) {
  const auto timed = Timed(Spent::WindowQuestions);
  // One read of the style answers IsIconic's question (WS_MINIMIZE) and IsWindowVisible's of a
  // top-level window (WS_VISIBLE).
  const LONG style = GetWindowLongW(ToHwnd(window), GWL_STYLE);
  return {(style & WS_MINIMIZE) != 0, (style & WS_VISIBLE) != 0};
}

std::string Win32Desktop::WindowTitle(WindowHandle window) {
  const auto timed = Timed(Spent::WindowQuestions);
  wchar_t title[512];
  const int length = GetWindowTextW(ToHwnd(window), title, static_cast<int>(std::size(title)));
  return length > 0 ? Narrow(std::wstring_view(title, static_cast<std::size_t>(length)))
                    : std::string();
}

Rect Win32Desktop::WindowRect(WindowHandle window) {
  const auto timed = Timed(Spent::WindowQuestions);
  RECT r{};
  if (!GetWindowRect(ToHwnd(window), &r)) return {};
  return {r.left, r.top, r.right, r.bottom};
}

void Win32Desktop::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
  const auto timed = Timed(Spent::WindowQuestions);
  // Neither the focus nor the browser's place among the windows changes.
  SetWindowPos(ToHwnd(window), nullptr, 0, 0, width, height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

WindowHandle Win32Desktop::WindowAt(Point p) {
  const auto timed = Timed(Spent::WindowQuestions);
  return FromHwnd(WindowFromPoint(POINT{p.x, p.y}));
}

bool Win32Desktop::WindowWithin(WindowHandle window, WindowHandle ancestor) {
  const auto timed = Timed(Spent::WindowQuestions);
  if (window == kNoWindow || ancestor == kNoWindow) return false;
  return window == ancestor || IsChild(ToHwnd(ancestor), ToHwnd(window)) != FALSE;
}

std::vector<Rect> Win32Desktop::WindowsOver(WindowHandle top, Rect area) {
  const auto timed = Timed(Spent::WindowQuestions);
  // Windows that the system keeps in the z-order but does not show (cloaked: a suspended app, a
  // window on another virtual desktop) cover nothing.
  using DwmGetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  static const auto dwmGetWindowAttribute = [] {
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    return dwm ? reinterpret_cast<DwmGetWindowAttributeFn>(
                     reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
               : nullptr;
  }();
  constexpr DWORD kCloaked = 14;  // DWMWA_CLOAKED
  // The windows above `top`, from one list of the top-level windows in their order, topmost
  // first: one question of the system, where a walk up from `top` asks once for each window (under
  // wine a request to the window server each). Should `top` be gone, no window is above it. The
  // list has a bound, as many windows as any desktop holds; beyond it nothing of the area counts
  // as seen.
  constexpr std::size_t kMostWindows = 10000;
  struct Above {
    HWND top;
    std::vector<HWND> windows;
    bool found = false;
    bool tooMany = false;
  } above{ToHwnd(top), {}};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& a = *reinterpret_cast<Above*>(param);
        a.found = window == a.top;
        a.tooMany = !a.found && a.windows.size() == kMostWindows;
        if (a.found || a.tooMany) return FALSE;
        a.windows.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&above));
  if (above.tooMany) return {area};
  if (!above.found) return {};
  std::vector<Rect> covered;
  // Most windows lie elsewhere: their place is asked first, the rest only of those over the area.
  for (HWND h : above.windows) {
    RECT r{};
    if (!GetWindowRect(h, &r)) continue;
    const Rect part = Intersection({r.left, r.top, r.right, r.bottom}, area);
    if (part.Empty() || !IsWindowVisible(h) || IsIconic(h)) continue;
    // A click-through layered window (an overlay drawn by some graphics drivers over the whole
    // screen) is not what the user sees as covering the game, and clicks pass it, as
    // WindowFromPoint does.
    const LONG_PTR exStyle = GetWindowLongPtrW(h, GWL_EXSTYLE);
    if ((exStyle & WS_EX_LAYERED) && (exStyle & WS_EX_TRANSPARENT)) continue;
    DWORD cloaked = 0;
    if (dwmGetWindowAttribute &&
        SUCCEEDED(dwmGetWindowAttribute(h, kCloaked, &cloaked, sizeof cloaked)) && cloaked)
      continue;
    covered.push_back(part);
  }
  return covered;
}

Rect Win32Desktop::PrimaryDisplay() {
  const auto timed = Timed(Spent::WindowQuestions);
  // The process is per-monitor DPI aware, so these are physical pixels.
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

bool Win32Desktop::OnDisplay(Point p) {
  const auto timed = Timed(Spent::WindowQuestions);
  const DisplaysAt found = WalkDisplays(POINT{p.x, p.y});
  clickScreen_.reset();
  if (found.onDisplay) clickScreen_ = ScreenFor{p, found.all};
  return found.onDisplay;
}

RECT Win32Desktop::ScreenForClick(Point at) {
  std::optional<ScreenFor> known;
  known.swap(clickScreen_);
  return known && known->at == at ? known->all : VirtualScreen();
}

bool Win32Desktop::OnOneDisplay(Rect area) {
  const auto timed = Timed(Spent::WindowQuestions);
  return AllOnOneDisplay(area);
}

bool Win32Desktop::AllOnOneDisplay(Rect area) {
  const RECT wanted{area.left, area.top, area.right, area.bottom};
  return !area.Empty() && DisplayHolds(MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL), area);
}

Desktop::AreaDisplay Win32Desktop::DisplayOf(Rect area) {
  const auto timed = Timed(Spent::WindowQuestions);
  // One display found for the area answers both: its DPI, and whether it holds all of the area.
  // The display that shares most of it, as the system finds a window's display (the first of
  // those that share as much), from one walk of the displays that meet the area: one check of the
  // display settings, where finding the display and then asking its rectangle makes two. The
  // walk's rectangle is the display's, or (under wine) its part in the area: either way its part
  // in the area is the shared part. The nearest display, as the system finds it, when none meets
  // the area.
  const RECT wanted{area.left, area.top, area.right, area.bottom};
  struct Most {
    Rect area;
    HMONITOR monitor = nullptr;
    std::int64_t shared = 0;
    bool whole = false;
  } most{area};
  if (!area.Empty())
    EnumDisplayMonitors(
        nullptr, &wanted,
        [](HMONITOR monitor, HDC, LPRECT display, LPARAM param) -> BOOL {
          auto& m = *reinterpret_cast<Most*>(param);
          const Rect part =
              Intersection({display->left, display->top, display->right, display->bottom}, m.area);
          const std::int64_t shared = std::int64_t{part.Width()} * part.Height();
          if (!part.Empty() && shared > m.shared) {
            m.monitor = monitor;
            m.shared = shared;
            m.whole = part == m.area;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&most));
  if (most.monitor) return {MonitorDpi(most.monitor), most.whole};
  HMONITOR monitor = MonitorFromRect(&wanted, MONITOR_DEFAULTTONEAREST);
  return {MonitorDpi(monitor), !area.Empty() && DisplayHolds(monitor, area)};
}

bool Win32Desktop::PrepareSurface(int width, int height) {
  if (surface_ && width == surfaceWidth_ && height == surfaceHeight_) return true;
  ReleaseSurface();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top of the screen
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  surfaceDc_ = CreateCompatibleDC(nullptr);
  if (!surfaceDc_) return false;
  void* bits = nullptr;
  surface_ = CreateDIBSection(surfaceDc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!surface_ || !bits) {
    ReleaseSurface();
    return false;
  }
  previousBitmap_ = SelectObject(surfaceDc_, surface_);
  surfaceBits_ = static_cast<const std::uint32_t*>(bits);
  surfaceWidth_ = width;
  surfaceHeight_ = height;
  return true;
}

void Win32Desktop::ReleaseSurface() {
  if (surfaceDc_ && previousBitmap_) SelectObject(surfaceDc_, previousBitmap_);
  if (surface_) DeleteObject(surface_);
  if (surfaceDc_) DeleteDC(surfaceDc_);
  surfaceDc_ = nullptr;
  surface_ = nullptr;
  previousBitmap_ = nullptr;
  surfaceBits_ = nullptr;
  surfaceWidth_ = surfaceHeight_ = 0;
}

HDC Win32Desktop::ScreenDc() {
  // The screen's device context spans every display, addressed in desktop coordinates.
  if (!screenDc_) screenDc_ = GetDC(nullptr);
  return screenDc_;
}

void Win32Desktop::Count(std::int64_t parts, std::int64_t pixels, bool whole) {
  if (!tally_) return;
  tally_->copies = tally_->copies + 1;
  if (!whole) {
    const auto at = static_cast<std::size_t>(std::min<std::int64_t>(parts, kCountedParts - 1));
    tally_->byParts[at] = tally_->byParts[at] + 1;
  }
  tally_->parts = tally_->parts + parts;
  tally_->pixels = tally_->pixels + pixels;
  if (whole) tally_->wholes = tally_->wholes + 1;
}

bool Win32Desktop::CaptureArea(Rect area, Frame& into) {
  const auto timed = Timed(Spent::Copies);
  into.Place(area);
  const int width = into.Width();
  const int height = into.Height();
  if (width <= 0 || height <= 0) return true;
  if (!PrepareSurface(width, height)) return false;
  Count(1, std::int64_t{width} * height, true);
  HDC screen = ScreenDc();
  if (!screen) return false;
  if (!BitBlt(surfaceDc_, 0, 0, width, height, screen, area.left, area.top, SRCCOPY)) return false;
  GdiFlush();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = surfaceBits_ + static_cast<std::size_t>(y) * surfaceWidth_;
    Colour* to = into.Row(y);
    for (int x = 0; x < width; ++x) to[x] = FromDib(from[x]);
  }
  MaskOffDisplays(into, area);
  return true;
}

bool Win32Desktop::CaptureParts(std::span<const Rect> parts, Frame& into) {
  const auto timed = Timed(Spent::Copies);
  const Rect area = into.Area();
  if (area.Empty()) return true;
  // The surface covers the whole area, so that each part lands at its own place in it; it is
  // made once and kept while the area's size stays.
  if (!PrepareSurface(area.Width(), area.Height())) return false;
  HDC screen = ScreenDc();
  if (!screen) return false;
  std::int64_t counted = 0, pixels = 0;
  for (const Rect& wanted : parts) {
    const Rect part = Intersection(wanted, area);
    if (part.Empty()) continue;
    ++counted;
    pixels += std::int64_t{part.Width()} * part.Height();
    if (!BitBlt(surfaceDc_, part.left - area.left, part.top - area.top, part.Width(), part.Height(),
                screen, part.left, part.top, SRCCOPY))
      return false;
  }
  Count(counted, pixels, false);
  GdiFlush();
  // Usually the whole area lies on one display: one question then answers for every part.
  const bool shown = AllOnOneDisplay(area);
  for (const Rect& wanted : parts) {
    const Rect part = Intersection(wanted, area);
    if (part.Empty()) continue;
    for (std::int32_t y = part.top; y < part.bottom; ++y) {
      const std::uint32_t* from = surfaceBits_ +
                                  static_cast<std::size_t>(y - area.top) * surfaceWidth_ +
                                  (part.left - area.left);
      Colour* to = into.Row(y - area.top) + (part.left - area.left);
      for (int x = 0; x < part.Width(); ++x) to[x] = FromDib(from[x]);
    }
    into.Wrote(part);
    if (!shown) MaskOffDisplays(into, part);
  }
  return true;
}

void Win32Desktop::MaskOffDisplays(Frame& into, Rect part) {
  const Rect area = into.Area();
  // Usually the whole part lies on one display, and nothing needs marking.
  if (AllOnOneDisplay(part)) return;
  std::vector<RECT> displays;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT r, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<RECT>*>(list)->push_back(*r);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&displays));
  for (LONG py = part.top; py < part.bottom; ++py) {
    Colour* row = into.Row(py - area.top);
    for (LONG px = part.left; px < part.right; ++px) {
      const bool shown = std::any_of(displays.begin(), displays.end(), [&](const RECT& d) {
        return px >= d.left && px < d.right && py >= d.top && py < d.bottom;
      });
      if (!shown) row[px - area.left] = kClrInvalid;
    }
  }
}

Point Win32Desktop::CursorPos() {
  const auto timed = Timed(Spent::PointerAndKeys);
  POINT p{};
  GetCursorPos(&p);
  const Point reported{p.x, p.y};
  if (lastClick_ && reported == *lastClick_) return lastBack_;
  lastClick_.reset();  // the move back has been taken
  return reported;
}

void Win32Desktop::SetCursorPos(Point p) {
  const auto timed = Timed(Spent::PointerAndKeys);
  ::SetCursorPos(p.x, p.y);
  lastClick_.reset();
}

int Win32Desktop::ClickAndReturn(Point at, Point back) {
  const auto timed = Timed(Spent::PointerAndKeys);
  // Press, release and the move back go in as one sequence: no other input comes between them,
  // each carries its point, and the system takes them in this order after SendInput returns. A
  // SetCursorPos afterwards could overtake the injected press and leave the pointer on the game.
  // The release carries its point though it is the press's: under wine a release without a move
  // comes where the pointer was before the press.
  const RECT screen = ScreenForClick(at);
  INPUT inputs[3] = {MoveTo(at, screen, MOUSEEVENTF_LEFTDOWN),
                     MoveTo(at, screen, MOUSEEVENTF_LEFTUP), MoveTo(back, screen, 0)};
  const UINT taken = SendInput(3, inputs, sizeof(INPUT));
  lastClick_ = at;
  lastBack_ = back;
  return static_cast<int>(taken);
}

bool Win32Desktop::ReleaseAndReturn(Point at, Point back) {
  const auto timed = Timed(Spent::PointerAndKeys);
  const RECT screen = VirtualScreen();
  INPUT inputs[2] = {MoveTo(at, screen, MOUSEEVENTF_LEFTUP), MoveTo(back, screen, 0)};
  const UINT taken = SendInput(2, inputs, sizeof(INPUT));
  lastClick_ = at;
  lastBack_ = back;
  return taken >= 1;
}

void Win32Desktop::SearchBegins() {
  account_.Enter(Spent::Search);
}

void Win32Desktop::SearchEnds() {
  account_.Leave();
}

bool Win32Desktop::CtrlDown() {
  const auto timed = Timed(Spent::PointerAndKeys);
  // The physical key state: the game's browser has the keyboard focus during play, so the state
  // of this thread's own input queue would never see Ctrl.
  return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

}  // namespace zindle::win32
