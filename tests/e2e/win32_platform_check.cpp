// Checks the Win32 platform from inside a real window under wine: the menu bar rebuilt from the
// menu tree with its captions and states, every menu command handed on, the slider's steps,
// label sizing and colours, timers, the program's folder with non-ASCII names, number formatting,
// the screen copy, the pointer and clicks, and EndProgram from inside a nested wait. Prints one
// line per failed check and "checks passed" at the end; EndProgram then ends the process with 0.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "desktop/executor.h"
#include "host/controls.h"
#include "host/main_view.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_api.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/win32_ui.h"
#include "settings/settings_file.h"
#include "tests/e2e/win32_test_window.h"

namespace zindle::win32 {
namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::printf("FAILED: %s\n", what.c_str());
  std::fflush(stdout);
}

template <typename T>
void CheckEqual(const T& actual, const T& expected, const std::string& what) {
  if constexpr (std::is_same_v<T, std::string>) {
    Check(actual == expected, what + ": expected \"" + expected + "\", got \"" + actual + "\"");
  } else {
    Check(actual == expected,
          what + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual));
  }
}

struct Recorder : UiEvents {
  std::vector<Command> commands;
  std::vector<int> sliderValues;
  std::vector<TimerId> timers;
  int activations = 0;
  int closes = 0;
  std::function<void(TimerId)> onTimer;

  void OnLoad() override {}
  void OnActivate() override { ++activations; }
  void OnCommand(Command command) override { commands.push_back(command); }
  void OnTimer(TimerId timer) override {
    timers.push_back(timer);
    if (onTimer) onTimer(timer);
  }
  void OnSliderChange(int value) override { sliderValues.push_back(value); }
  void OnClose() override { ++closes; }
  // The loop's resumption goes to the executor of the task under way.
  Executor* act = nullptr;
  void OnResume() override {
    if (act) act->Resume();
  }
};

std::string ItemText(HMENU menu, int position) {
  wchar_t text[128] = {};
  GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
  return Narrow(text);
}

bool ItemEnabled(HMENU menu, int position) {
  return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) == 0;
}

std::vector<std::string> BarTexts(HWND window) {
  std::vector<std::string> texts;
  HMENU bar = GetMenu(window);
  for (int i = 0; i < GetMenuItemCount(bar); ++i) texts.push_back(ItemText(bar, i));
  return texts;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : " | ") + item;
  return out;
}

RECT ChildRect(HWND window, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void CheckMenuBar(Win32Ui& ui, Recorder& events) {
  HWND window = ui.Window();
  CheckEqual(Join(BarTexts(window)), std::string("&Options | &Start"), "menu bar at creation");
  HMENU bar = GetMenu(window);
  Check(!ItemEnabled(bar, 0) && !ItemEnabled(bar, 1), "Options and Start disabled at creation");
  HMENU options = GetSubMenu(bar, 0);
  CheckEqual(GetMenuItemCount(options), 5, "items in the Options menu");
  CheckEqual(ItemText(options, 4), std::string("&Quit"), "last item of the Options menu");
  CheckEqual(GetMenuItemCount(GetSubMenu(options, 0)), 5, "items in the Game menu");
  CheckEqual(GetMenuItemCount(GetSubMenu(options, 1)), 2, "items in the Snoozy menu");
  CheckEqual(static_cast<int>(GetMenuItemID(GetSubMenu(options, 0), 3)),
             MenuEntryOf(Command::StartsWith).id, "command id of Starts with");

  // Every menu command that arrives is handed on, also one behind a disabled menu: the core
  // decides which it takes. Other WM_COMMANDs (from child controls, unknown ids) are not.
  const int aboutId = MenuEntryOf(Command::About).id;
  SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(aboutId), 0);
  SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(aboutId),
               reinterpret_cast<LPARAM>(GetDlgItem(window, kSlider.id)));
  SendMessageW(window, WM_COMMAND, 999, 0);
  Check(events.commands == std::vector<Command>{Command::About},
        "About delivered while Options is disabled, nothing else");
  ui.SetCommandEnabled(Command::Options, true);
  ui.SetCommandEnabled(Command::Start, true);

  // Hiding and showing rebuilds the bar; captions and enabled states carry over.
  ui.SetCommandCaption(Command::Think, "Think Time  100");
  ui.SetCommandCaption(Command::Start, "0:07");
  ui.SetCommandEnabled(Command::Snoozy, false);
  ui.SetCommandVisible(Command::Start, false);
  ui.SetCommandVisible(Command::Options, false);
  ui.SetCommandVisible(Command::Save, true);
  CheckEqual(Join(BarTexts(window)), std::string("&Save"), "menu bar while editing");
  events.commands.clear();
  SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(aboutId), 0);
  SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(MenuEntryOf(Command::Save).id), 0);
  Check(events.commands == std::vector<Command>{Command::About, Command::Save},
        "a command of a hidden menu is delivered too");
  ui.SetCommandVisible(Command::Save, false);
  ui.SetCommandVisible(Command::Options, true);
  ui.SetCommandVisible(Command::Start, true);
  CheckEqual(Join(BarTexts(window)), std::string("&Options | 0:07"), "menu bar after editing");
  bar = GetMenu(window);
  options = GetSubMenu(bar, 0);
  Check(ItemEnabled(bar, 0) && ItemEnabled(bar, 1), "Options and Start keep their states");
  CheckEqual(ItemText(GetSubMenu(options, 0), 0), std::string("Think Time  100"),
             "Think Time keeps its caption");
  Check(!ItemEnabled(options, 1), "Snoozy keeps its disabled state");
  ui.SetCommandEnabled(Command::Snoozy, true);
  Check(ItemEnabled(GetSubMenu(GetMenu(window), 0), 1), "Snoozy enabled again");
}

void CheckSlider(Win32Ui& ui, Recorder& events) {
  HWND window = ui.Window();
  HWND slider = FindWindowExW(window, nullptr, L"ScrollBar", nullptr);
  Check(slider != nullptr, "the slider exists");
  Check(!IsWindowEnabled(slider), "the slider is disabled at creation");
  ui.SetSliderRange(2, 10);
  ui.SetSliderValue(10);
  ui.SetSliderEnabled(true);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(slider, SB_CTL, &info);
  Check(info.nMin == 2 && info.nMax == 10 && info.nPos == 10 && IsWindowEnabled(slider),
        "slider range 2 to 10 at 10, enabled");
  const auto scroll = [&](int request) {
    SendMessageW(window, WM_HSCROLL, static_cast<WPARAM>(request),
                 reinterpret_cast<LPARAM>(slider));
  };
  scroll(SB_LINERIGHT);  // already at the right end: no change, no event
  scroll(SB_LINELEFT);   // 9
  scroll(SB_PAGELEFT);   // 4
  scroll(SB_PAGELEFT);   // 2, the left end
  scroll(SB_LINELEFT);   // no change
  scroll(SB_RIGHT);      // 10
  Check(events.sliderValues == std::vector<int>{9, 4, 2, 10},
        "slider steps 1 and 5, kept in range, reported only when the value changes");
  CheckEqual(GetScrollPos(slider, SB_CTL), 10, "the slider shows the last value");
  ui.SetSliderValue(50);
  CheckEqual(GetScrollPos(slider, SB_CTL), 10, "a value beyond the range is kept inside");

  // With the keyboard focus, the scroll bar control turns keys into the same requests.
  ui.FocusSlider();
  Check(GetFocus() == slider, "the slider has the keyboard focus");
  events.sliderValues.clear();
  for (const WPARAM key : {VK_LEFT, VK_PRIOR, VK_RIGHT, VK_NEXT, VK_HOME, VK_END})
    SendMessageW(slider, WM_KEYDOWN, key, 0);
  Check(events.sliderValues == std::vector<int>{9, 4, 5, 10, 2, 10},
        "Left, Page Up, Right, Page Down, Home and End step the slider by 1 and 5 and to its ends");
  ui.SetSliderEnabled(false);
  Check(GetFocus() == window, "the window takes the focus back when the slider is disabled");
}

void CheckLabels(Win32Ui& ui) {
  HWND window = ui.Window();
  const Size client = ui.ClientSize();
  HWND info = GetDlgItem(window, LabelSpecOf(Label::Info).id);
  // lblInfo spans the client area, its text centred in it, whatever the text and the font, so
  // that a new status never moves it; a text wider than the client area makes it as wide as the
  // text, centred, cut at both sides.
  ui.SetLabelText(Label::Info, "Click Start to begin");
  RECT r = ChildRect(window, info);
  CheckEqual(static_cast<int>(r.right - r.left), client.width, "lblInfo spans the client area");
  Check(r.left == 0, "lblInfo from the client area's left edge");
  ui.SetLabelBold(Label::Info, true);
  r = ChildRect(window, info);
  CheckEqual(static_cast<int>(r.right - r.left), client.width, "bold lblInfo spans it too");
  ui.SetLabelBold(Label::Info, false);
  ui.SetLabelText(Label::Info, "A status text far too long for the narrow window of the program");
  r = ChildRect(window, info);
  Check(r.right - r.left > client.width, "a text wider than the client area: as wide as the text");
  Check(std::abs((r.left + r.right) - client.width) <= 1, "the wide lblInfo centred");
  ui.SetLabelText(Label::Info, "Click Start to begin");
  r = ChildRect(window, info);
  CheckEqual(static_cast<int>(r.right - r.left), client.width, "lblInfo spans it again");

  HWND talk = GetDlgItem(window, LabelSpecOf(Label::Talk).id);
  ui.SetLabelText(Label::Talk,
                  "A help text long enough to be wrapped onto several lines at the "
                  "width of the label, which is a hundred and twenty pixels.");
  const int height = ui.FitLabelHeight(Label::Talk);
  r = ChildRect(window, talk);
  CheckEqual(static_cast<int>(r.bottom - r.top), height, "lblTalk has the fitted height");
  CheckEqual(static_cast<int>(r.right - r.left), MulDiv(120, ui.Dpi(), 96), "lblTalk width");
  Check(height >= 3 * 12, "the wrapped help text takes several lines");
  ui.SetLabelText(Label::Talk, "");
  r = ChildRect(window, talk);
  CheckEqual(static_cast<int>(r.bottom - r.top), height,
             "lblTalk keeps its fitted height when its text is cleared");
  CheckEqual(ui.FitLabelHeight(Label::Talk), 0, "an empty lblTalk fits to height 0");
}

void CheckColoursAndCapture(Win32Ui& ui, Win32Desktop& desktop) {
  HWND window = ui.Window();
  const Colour back = Rgb(10, 200, 30);
  ui.SetColours(back, Rgb(0, 0, 0));
  UpdateWindow(window);
  ui.Pass(0);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const Rect display = desktop.PrimaryDisplay();
  Check(display.left == 0 && display.top == 0 && display.Width() == GetSystemMetrics(SM_CXSCREEN),
        "the primary display from (0, 0)");
  Frame frame;
  Check(desktop.CaptureArea(display, frame), "the whole display copied");
  const Colour seen = frame.Pixel(origin.x + 2, origin.y + 2);
  Check(seen == back, "captured client colour (red in the low byte): " + std::to_string(seen));
  // An area of the display, addressed in desktop coordinates, and an area that reaches beyond
  // the display, whose pixels there read as invalid.
  Frame part;
  Check(desktop.CaptureArea({origin.x, origin.y, origin.x + 5, origin.y + 5}, part),
        "a part copied");
  Check(part.Width() == 5 && part.Pixel(origin.x + 2, origin.y + 2) == back,
        "the part holds its pixels at their desktop coordinates");
  Frame edge;
  Check(desktop.CaptureArea({display.right - 3, 0, display.right + 3, 4}, edge),
        "an area across the edge copied");
  Check(edge.Pixel(display.right + 1, 1) == kClrInvalid, "beyond the display reads as invalid");
  Check(edge.Pixel(display.right - 1, 1) != kClrInvalid, "on the display reads its colour");
  // Parts of an area: each holds its pixels, the rest of the area reads as invalid, and so does
  // a part that the copy before wrote; a part across the display's edge reads as invalid beyond.
  Frame parts;
  const Rect area{display.right - 100, origin.y, display.right + 20, origin.y + 60};
  const Rect onWindow{origin.x, origin.y, origin.x + 4, origin.y + 4};
  const Rect older{display.right - 50, origin.y + 10, display.right - 40, origin.y + 20};
  const Rect across{display.right - 3, origin.y + 30, display.right + 3, origin.y + 33};
  parts.Blank({origin.x, origin.y, origin.x + 200, origin.y + 60});
  Check(desktop.CaptureParts(std::vector<Rect>{onWindow}, parts), "a part of an area copied");
  Check(parts.Pixel(origin.x + 2, origin.y + 2) == back, "the part holds its pixels");
  Check(parts.Pixel(origin.x + 100, origin.y + 30) == kClrInvalid, "outside the parts: invalid");
  parts.Blank(area);
  Check(desktop.CaptureParts(std::vector<Rect>{older}, parts), "another area's part copied");
  Check(parts.Pixel(older.left + 1, older.top + 1) != kClrInvalid, "its pixels read");
  parts.Blank(area);
  Check(desktop.CaptureParts(std::vector<Rect>{across}, parts), "a part across the edge copied");
  Check(parts.Pixel(older.left + 1, older.top + 1) == kClrInvalid,
        "the part copied before reads as invalid");
  Check(parts.Pixel(display.right + 1, origin.y + 31) == kClrInvalid,
        "beyond the display reads as invalid");
  Check(parts.Pixel(display.right - 1, origin.y + 31) != kClrInvalid,
        "on the display reads its colour");
  // Capture after capture allocates no GDI object, whatever the sizes.
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 20; ++i) {
    desktop.CaptureArea(display, frame);
    desktop.CaptureArea({0, 0, 848, 600}, part);
    parts.Blank({0, 0, 848, 600});
    desktop.CaptureParts(std::vector<Rect>{{10, 10, 20, 20}, {100, 100, 300, 200}}, parts);
  }
  const DWORD after = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  Check(after == before, "no GDI objects leaked by captures");
}

void CheckDesktop(Win32Ui& ui, Win32Desktop& desktop) {
  HWND window = ui.Window();
  CheckEqual(desktop.FindTopWindow("Zindle"), reinterpret_cast<WindowHandle>(window),
             "FindTopWindow by exact title");
  CheckEqual(desktop.FindTopWindow("Zindl"), kNoWindow, "FindTopWindow wants the whole title");
  {
    // Two more windows with one title, the second made later and so above the first: the walk of
    // the top-level windows finds both, from the top down; minimised, a window is still found.
    HWND lower = CreateWindowExW(0, L"STATIC", L"Twin title", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    HWND upper = CreateWindowExW(0, L"STATIC", L"Twin title", WS_POPUP | WS_VISIBLE, 20, 20, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
    const std::vector<WindowHandle> both{reinterpret_cast<WindowHandle>(upper),
                                         reinterpret_cast<WindowHandle>(lower)};
    const auto twinsNow = [&desktop] {
      std::vector<WindowHandle> found;
      for (WindowHandle w : desktop.TopWindows())
        if (desktop.WindowTitle(w) == "Twin title") found.push_back(w);
      return found;
    };
    Check(twinsNow() == both, "TopWindows from the top of the z-order down");
    ShowWindow(upper, SW_MINIMIZE);
    std::vector<WindowHandle> twins = twinsNow();
    std::sort(twins.begin(), twins.end());
    std::vector<WindowHandle> sorted = both;
    std::sort(sorted.begin(), sorted.end());
    Check(twins == sorted, "TopWindows finds a minimised window too");
    const Desktop::TopState states[2] = {desktop.StateOf(both[0]), desktop.StateOf(both[1])};
    Check(states[0].minimised && !states[1].minimised && states[0].shown && states[1].shown,
          "StateOf tells the two apart, both shown");
    DestroyWindow(upper);
    DestroyWindow(lower);
  }
  {
    // A top-level window with two children of one class, the first hidden: the first that shows
    // is the second; none shows while their parent is hidden; no child of another class.
    HWND parent = CreateWindowExW(0, L"STATIC", L"Parent", WS_POPUP | WS_VISIBLE, 30, 30, 80, 80,
                                  nullptr, nullptr, nullptr, nullptr);
    HWND hidden = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                  nullptr, nullptr);
    HWND shown = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 10, 0, 10, 10, parent,
                                 nullptr, nullptr, nullptr);
    const auto first = [&](const char* className) {
      const WindowHandle top = reinterpret_cast<WindowHandle>(parent);
      return desktop.FirstShownChild(top, className, desktop.StateOf(top).shown);
    };
    Check(hidden && shown && FindWindowExW(parent, nullptr, L"STATIC", nullptr) == hidden,
          "the hidden child comes first in the system's order");
    Desktop::ShownChild found = first("Static");
    CheckEqual(found.window, reinterpret_cast<WindowHandle>(shown),
               "FirstShownChild passes over the hidden child");
    Check(found.any, "FirstShownChild: children of the class");
    ShowWindow(parent, SW_HIDE);
    found = first("Static");
    Check(found.window == kNoWindow && found.any, "none shows while the parent is hidden");
    found = first("Button");
    Check(found.window == kNoWindow && !found.any, "no child of another class");
    DestroyWindow(parent);
  }
  {
    // One display under wine, at the session's DPI: the window's display has the DPI the window
    // itself is told; an area that reaches beyond it is not wholly on it.
    RECT r{};
    GetWindowRect(window, &r);
    const Desktop::AreaDisplay own = desktop.DisplayOf({r.left, r.top, r.right, r.bottom});
    CheckEqual(own.dpi, ui.Dpi(), "DisplayOf the window's area: its DPI");
    Check(own.whole, "DisplayOf the window's area: wholly on the display");
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const Desktop::AreaDisplay across = desktop.DisplayOf({width - 10, 0, width + 10, 10});
    Check(!across.whole && across.dpi == ui.Dpi(),
          "DisplayOf an area beyond the display's edge: not wholly on it, the display's DPI");
  }
  const LocalTime now = desktop.LocalClock();
  Check(now.year >= 2024 && now.month >= 1 && now.month <= 12 && now.hour < 24,
        "the local date and time");
  CheckEqual(desktop.WindowTitle(reinterpret_cast<WindowHandle>(window)), std::string("Zindle"),
             "the title of a window");
  const WindowHandle scrollBar =
      reinterpret_cast<WindowHandle>(FindWindowExW(window, nullptr, L"ScrollBar", nullptr));
  Check(desktop.WindowWithin(scrollBar, reinterpret_cast<WindowHandle>(window)),
        "a child window lies within its parent");
  Check(!desktop.WindowWithin(reinterpret_cast<WindowHandle>(window), scrollBar),
        "a parent does not lie within its child");

  // A target window that counts left clicks and keeps where the last press and release came (in
  // client coordinates), to be resized and clicked.
  static int clicks = 0;
  static POINT pressedAt{-1, -1}, releasedAt{-1, -1};
  WNDCLASSW wc{};
  wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (message == WM_LBUTTONDOWN) pressedAt = p;
    if (message == WM_LBUTTONUP) {
      ++clicks;
      releasedAt = p;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  };
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZindleCheckTarget";
  RegisterClassW(&wc);
  HWND target = CreateWindowExW(0, wc.lpszClassName, L"Check target", WS_OVERLAPPEDWINDOW, 300, 300,
                                200, 150, nullptr, nullptr, wc.hInstance, nullptr);
  const auto handle = reinterpret_cast<WindowHandle>(target);
  ShowWindow(target, SW_SHOWNOACTIVATE);
  SetForegroundWindow(window);
  ui.Pass(0);
  const HWND foreground = GetForegroundWindow();
  const HWND above = GetWindow(target, GW_HWNDPREV);
  desktop.ResizeWindow(handle, 400, 250);
  const Rect r = desktop.WindowRect(handle);
  Check(r.left == 300 && r.top == 300 && r.Width() == 400 && r.Height() == 250,
        "ResizeWindow keeps the place and sets the size");
  const Desktop::TopState resized = desktop.StateOf(handle);
  Check(IsWindowVisible(target) && !resized.minimised && resized.shown, "resized window shown");
  Check(GetForegroundWindow() == foreground, "the resize does not activate the window");
  Check(GetWindow(target, GW_HWNDPREV) == above, "the resize keeps its place among the windows");
  ui.Pass(0);
  Check(desktop.OnDisplay({r.left, r.top}) && !desktop.OnDisplay({-1, -1}),
        "points on and off the display");
  Check(desktop.OnOneDisplay(r) && !desktop.OnOneDisplay({-1, r.top, r.right, r.bottom}) &&
            !desktop.OnOneDisplay({r.left, r.top, r.left, r.bottom}),
        "a rectangle on one display, one reaching beyond it, and an empty one");
  // Windows above the target that lie over part of it: a plain one counts, clipped to the area;
  // a click-through overlay does not.
  HWND note =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"STATIC", L"Note", WS_POPUP, r.left + 50,
                      r.top + 40, 500, 60, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  HWND overlay = CreateWindowExW(WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_TRANSPARENT, L"STATIC",
                                 L"Overlay", WS_POPUP, r.left, r.top, 300, 200, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  SetLayeredWindowAttributes(overlay, 0, 0, LWA_ALPHA);
  ShowWindow(note, SW_SHOWNOACTIVATE);
  ShowWindow(overlay, SW_SHOWNOACTIVATE);
  ui.Pass(0);
  const std::vector<Rect> over = desktop.WindowsOver(handle, r);
  Check(over.size() == 1 && over[0] == (Rect{r.left + 50, r.top + 40, r.right, r.top + 100}),
        "WindowsOver gives the plain window over the target, clipped, and not the overlay");
  DestroyWindow(overlay);
  DestroyWindow(note);
  ui.Pass(0);
  Check(desktop.WindowsOver(handle, r).empty(), "nothing over the target once they are gone");
  const Point inside{r.left + 200, r.top + 150};
  Check(desktop.WindowAt(inside) == handle, "WindowAt finds the window under a point");
  desktop.SetCursorPos({r.left - 20, r.top - 20});
  const Point saved = desktop.CursorPos();
  Check(saved == (Point{r.left - 20, r.top - 20}), "the pointer moves");
  Check(desktop.ClickAndReturn(inside, saved) == 3, "the system takes the whole click");
  Check(desktop.CursorPos() == saved, "the pointer is on its way back");
  Check(PumpUntil(ui, [] { return clicks == 1; }), "a left click reaches the window");
  POINT client{inside.x, inside.y};
  ScreenToClient(target, &client);
  Check(pressedAt.x == client.x && pressedAt.y == client.y && releasedAt.x == client.x &&
            releasedAt.y == client.y,
        "press and release come at the pointer's pixel");
  POINT actual{};
  Check(
      PumpUntil(
          ui, [&] { return GetCursorPos(&actual) && actual.x == saved.x && actual.y == saved.y; }),
      "the pointer is back where it was, after the click");
  Check(!desktop.CtrlDown(), "Ctrl is up");
  DestroyWindow(target);
}

void CheckTimers(Win32Ui& ui, Recorder& events) {
  ui.SetTimer(TimerId::Timer4, 50, true);
  Check(PumpUntil(ui, [&] { return events.timers.size() >= 2; }), "Timer4 fires repeatedly");
  Check(std::all_of(events.timers.begin(), events.timers.end(),
                    [](TimerId t) { return t == TimerId::Timer4; }),
        "only Timer4 fires");
  ui.SetTimer(TimerId::Timer4, 50, false);
  ui.Pass(0);
  events.timers.clear();
  PumpUntil(
      ui, [] { return false; }, 3);
  Check(events.timers.empty(), "a timer switched off stays quiet");
}

void CheckSystemTexts(Win32System& system) {
  // The folder of the program, with "\" at the end, as UTF-8 that round-trips to the real path.
  wchar_t module[MAX_PATH * 4];
  GetModuleFileNameW(nullptr, module, MAX_PATH * 4);
  std::wstring expected = module;
  expected.resize(expected.find_last_of(L'\\') + 1);
  const std::string folder = system.ProgramFolder();
  Check(!folder.empty() && folder.back() == '\\', "ProgramFolder ends with a backslash");
  Check(Widen(folder) == expected, "ProgramFolder names the folder of the program: " + folder);
  // The core opens its files through paths built from that UTF-8 text.
  const std::filesystem::path file = PathFromUtf8(folder + "check-file.bin");
  { std::ofstream(file, std::ios::binary) << "x"; }
  const std::wstring wideFile = expected + L"check-file.bin";
  Check(GetFileAttributesW(wideFile.c_str()) != INVALID_FILE_ATTRIBUTES,
        "a file opened through the UTF-8 folder exists");
  DeleteFileW(wideFile.c_str());

  // Wine's default regional settings are English (United States).
  CheckEqual(system.FormatNumber(169617, 0, true), std::string("169,617"), "grouped number");
  CheckEqual(system.FormatNumber(169617, 0, false), std::string("169617"), "ungrouped number");
  CheckEqual(system.FormatNumber(-1234567.891, 2, true), std::string("-1,234,567.89"),
             "negative number with decimals");
  CheckEqual(system.FormatNumber(0.5, 1, false), std::string("0.5"), "leading zero");

  // Bytes in the ANSI code page as UTF-8: every "Start with" character (code + 64 for codes 1 to
  // 100) is valid UTF-8, whatever the code page.
  CheckEqual(system.CodePageChar('A'), std::string("A"), "A in the code page");
  CheckEqual(system.CodePageChar('['), std::string("["), "[ in the code page");
  for (int byte = 65; byte <= 164; ++byte) {
    const std::string text = system.CodePageChar(static_cast<unsigned char>(byte));
    Check(!text.empty() && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                               static_cast<int>(text.size()), nullptr, 0) > 0,
          "valid UTF-8 for byte " + std::to_string(byte));
  }
  if (GetACP() == 1252) {
    CheckEqual(system.CodePageChar(0x80), std::string("\u20ac"), "0x80 in Windows-1252");
    CheckEqual(system.CodePageChar(0xA4), std::string("\u00a4"), "0xA4 in Windows-1252");
  }
  std::printf("ANSI code page %u: 0x80 is \"%s\"\n", GetACP(), system.CodePageChar(0x80).c_str());
}

// Not a check: how much processor time a one-second wait of play takes while the Ctrl poll runs,
// for the record.
void ReportWaitCost(Win32Ui& ui, Win32Desktop& desktop, Recorder& events) {
  const RunMode mode = RunMode::Playing;  // started, so the wait runs its whole time
  Random random;
  Executor act(ui, desktop, random, mode);
  events.act = &act;
  ui.SetTimer(TimerId::Timer4, 50, true);
  const auto cpuMs = [] {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](FILETIME t) {
      return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000;
    };
    return ms(kernel) + ms(user);
  };
  const unsigned long long before = cpuMs();
  const std::int32_t start = desktop.TickCount();
  RunTask(ui, act.PlayWait(1000));
  const std::int32_t elapsed = desktop.TickCount() - start;
  std::printf("a %d ms wait with the Ctrl poll running used %llu ms of processor time\n", elapsed,
              cpuMs() - before);
  ui.SetTimer(TimerId::Timer4, 50, false);
  events.act = nullptr;
}

}  // namespace
}  // namespace zindle::win32

int wmain() {
  using namespace zindle;
  using namespace zindle::win32;
  Win32Desktop desktop;
  Win32Ui ui(GetModuleHandleW(nullptr));
  Recorder events;
  if (!OpenTestWindow(ui, events)) return 1;
  // Start-up is reported both ways, by the activation and by the message posted after showing,
  // so that it also runs for a window shown in the background; the core runs it once.
  PumpUntil(ui, [&] { return events.activations >= 2; });
  Check(events.activations >= 2, "the first show reports start-up twice; activations: " +
                                     std::to_string(events.activations));
  CheckEqual(ui.Dpi(), 96, "DPI of the window");
  CheckMenuBar(ui, events);
  CheckSlider(ui, events);
  CheckLabels(ui);
  CheckColoursAndCapture(ui, desktop);
  CheckDesktop(ui, desktop);
  CheckTimers(ui, events);
  Win32System system;
  CheckSystemTexts(system);
  // One Zindle a session: the claim is this program's until it ends; a second claim fails.
  Check(system.ClaimOnlyInstance(), "the first claim of the session");
  Win32System second;
  Check(!second.ClaimOnlyInstance(), "a second claim while the first holds");
  {
    // One Zindle a folder: the claim holds the lock of Zindle.lock beside the program, which a
    // Zindle of any other session finds taken.
    const std::wstring lock = Widen(system.ProgramFolder() + std::string(kFolderLockName));
    const HANDLE other = CreateFileW(lock.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(other != INVALID_HANDLE_VALUE, "Zindle.lock beside the program");
    OVERLAPPED first{};
    Check(other != INVALID_HANDLE_VALUE &&
              !LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                          &first),
          "Zindle.lock's lock is taken");
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
  }
  ReportWaitCost(ui, desktop, events);

  std::printf("%s\n", failures ? "some checks failed" : "checks passed");
  std::fflush(stdout);
  if (failures) return 1;
  // EndProgram ends the process at once, from a handler that the loop runs while a task waits.
  const RunMode mode = RunMode::Playing;
  Random random;
  Executor act(ui, desktop, random, mode);
  events.act = &act;
  Task<> waiting = act.PlayWait(60000);
  waiting.Start();
  events.onTimer = [&](TimerId) {
    ui.SetTimer(TimerId::Timer1, 100, false);
    std::printf(act.TaskWaiting() ? "ending while a task waits\n" : "no task waits\n");
    std::fflush(stdout);
    ui.EndProgram();
  };
  ui.SetTimer(TimerId::Timer1, 100, true);
  ui.RunMessageLoop();
  std::printf("FAILED: the message loop returned\n");
  return 1;
}
