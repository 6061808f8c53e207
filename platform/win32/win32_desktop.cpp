#include "platform/win32/win32_desktop.h"

#include <algorithm>
#include <cstdint>

namespace zindle::win32 {
namespace {

HWND ToHwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(window);
}
WindowHandle FromHwnd(HWND window) {
  return reinterpret_cast<WindowHandle>(window);
}

// A DIB pixel 0x00RRGGBB as a colour with red in the low byte.
constexpr Colour FromDib(std::uint32_t p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace

Win32Desktop::~Win32Desktop() {
  ReleaseSurface();
}

std::int32_t Win32Desktop::TickCount() {
  return static_cast<std::int32_t>(GetTickCount());
}

double Win32Desktop::SecondsSinceMidnight() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

WindowHandle Win32Desktop::FindTopWindow(const std::string& title) {
  return FromHwnd(FindWindowA(nullptr, title.c_str()));
}

WindowHandle Win32Desktop::FindChildWindow(WindowHandle parent, const std::string& className) {
  return FromHwnd(FindWindowExA(ToHwnd(parent), nullptr, className.c_str(), nullptr));
}

bool Win32Desktop::IsMinimised(WindowHandle window) {
  return IsIconic(ToHwnd(window)) != FALSE;
}

Rect Win32Desktop::WindowRect(WindowHandle window) {
  RECT r{};
  if (!GetWindowRect(ToHwnd(window), &r)) return {};
  return {r.left, r.top, r.right, r.bottom};
}

void Win32Desktop::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
  SetWindowPos(ToHwnd(window), HWND_NOTOPMOST, 0, 0, width, height, SWP_SHOWWINDOW | SWP_NOMOVE);
}

WindowHandle Win32Desktop::WindowAt(Point p) {
  return FromHwnd(WindowFromPoint(POINT{p.x, p.y}));
}

Size Win32Desktop::DisplaySize() {
  // The process is per-monitor DPI aware, so these are physical pixels.
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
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

void Win32Desktop::CaptureDisplay(Frame& into) {
  // The copy size is the display's size now, but only what lies inside the frame lands in it;
  // the rest of the frame keeps what it held.
  const Size display = DisplaySize();
  const int width = std::min(display.width, into.Width());
  const int height = std::min(display.height, into.Height());
  if (width <= 0 || height <= 0) return;
  if (!PrepareSurface(into.Width(), into.Height())) return;
  HDC screen = GetDC(nullptr);
  if (!screen) return;
  const BOOL copied = BitBlt(surfaceDc_, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  ReleaseDC(nullptr, screen);
  if (!copied) return;  // a failed copy leaves the previous picture
  GdiFlush();
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* from = surfaceBits_ + static_cast<std::size_t>(y) * surfaceWidth_;
    Colour* to = into.Row(y);
    for (int x = 0; x < width; ++x) to[x] = FromDib(from[x]);
  }
}

Point Win32Desktop::CursorPos() {
  POINT p{};
  GetCursorPos(&p);
  return {p.x, p.y};
}

void Win32Desktop::SetCursorPos(Point p) {
  ::SetCursorPos(p.x, p.y);
  pointer_ = p;
}

void Win32Desktop::LeftClick() {
  // Press and release go in as one sequence, so no other input can come between them, and each
  // carries its point. Without one they would land wherever the system has the pointer when it
  // takes them from the input stream, and a move queued meanwhile would split the click or carry
  // it onto another tile.
  POINT at{};
  if (pointer_) {
    at = {pointer_->x, pointer_->y};
  } else {
    GetCursorPos(&at);
  }
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = std::max(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1);
  const int height = std::max(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1);
  // The system maps n of 0 to 65535 to the pixel (n * width) / 65536, rounded down; rounding
  // up here makes that the pixel itself.
  const auto normal = [](int offset, int extent) {
    return static_cast<LONG>((static_cast<std::int64_t>(offset) * 65536 + extent - 1) / extent);
  };
  INPUT inputs[2]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = normal(at.x - left, width);
    input.mi.dy = normal(at.y - top, height);
  }
  const DWORD where = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
  inputs[0].mi.dwFlags = where | MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = where | MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

bool Win32Desktop::CtrlDown() {
  // The physical key state: the game's browser has the keyboard focus during play, so the state
  // of this thread's own input queue would never see Ctrl.
  return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
}

}  // namespace zindle::win32
