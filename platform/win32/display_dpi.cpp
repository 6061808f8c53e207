#include "platform/win32/display_dpi.h"

namespace zindle::win32 {
namespace {

// GetDpiForMonitor's own declaration comes with shcore's header and import library, which older
// systems lack; the function is found at run time instead. The second argument is the kind of
// DPI: 0 the effective one, which the user's scale setting gives.
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;

GetDpiForMonitorFn LoadGetDpiForMonitor() {
  HMODULE shcore = LoadLibraryW(L"shcore.dll");
  if (!shcore) return nullptr;
  return reinterpret_cast<GetDpiForMonitorFn>(
      reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

}  // namespace

int DisplayDpiOf(HWND window) {
  return MonitorDpi(window && IsWindow(window) ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                               : nullptr);
}

int MonitorDpi(HMONITOR monitor) {
  static const GetDpiForMonitorFn getDpiForMonitor = LoadGetDpiForMonitor();
  UINT dpiX = 0, dpiY = 0;
  if (getDpiForMonitor && monitor &&
      SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY)) && dpiX > 0)
    return static_cast<int>(dpiX);
  return SystemDpi();
}

}  // namespace zindle::win32
