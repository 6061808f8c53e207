#include "platform/win32/win32_ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/win32/wide_text.h"

namespace zindle::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"ZindleMain";
constexpr int kIconResource = 1;
// Posted after the first show, so that start-up runs even without an activation.
constexpr UINT kStartUpMessage = WM_APP + 1;

std::size_t At(Label label) {
  return static_cast<std::size_t>(label);
}
std::size_t At(Command command) {
  return static_cast<std::size_t>(command);
}

bool HasChildren(int entry) {
  return std::any_of(kMenuTree.begin(), kMenuTree.end(),
                     [entry](const MenuEntry& e) { return e.parent == entry; });
}

const MenuEntry* MenuEntryWithId(int id) {
  for (const MenuEntry& e : kMenuTree)
    if (e.id == id) return &e;
  return nullptr;
}

const TimerSpec* TimerWithId(UINT_PTR id) {
  for (const TimerSpec& t : kTimers)
    if (static_cast<UINT_PTR>(t.id) == id) return &t;
  return nullptr;
}

// GetDpiForWindow exists from Windows 10 1607 on; older systems have one DPI for everything.
int WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow && window) {
    const UINT dpi = getDpiForWindow(window);
    if (dpi > 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

HFONT MakeFont(std::string_view face, double points, bool bold, int dpi) {
  const int height = -static_cast<int>(std::lround(points * dpi / 72.0));
  return CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Widen(face).c_str());
}

// The menu font at `dpi` (SystemParametersInfoForDpi exists from Windows 10 1607 on; before, the
// system's one DPI is the window's), or nullptr.
HFONT MakeMenuFont(int dpi) {
  using SystemParametersInfoForDpiFn = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
  static const auto forDpi = reinterpret_cast<SystemParametersInfoForDpiFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  const BOOL got =
      forDpi ? forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi))
             : SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return got ? CreateFontIndirectW(&metrics.lfMenuFont) : nullptr;
}

// The locale's digit grouping ("3;0", "3;2;0", "3") in the form NUMBERFMTW wants (3, 32, 30).
}  // namespace

Win32Ui::Win32Ui(HINSTANCE instance) : instance_(instance) {
  LARGE_INTEGER frequency;
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart >= 1000)
    countsPerMs_ = frequency.QuadPart / 1000;
  for (const MenuEntry& e : kMenuTree)
    commands_[At(e.command)] = {std::string(e.caption), e.enabled, e.visible, nullptr, -1};
  for (const LabelSpec& spec : kLabels) labels_[At(spec.label)].bold = spec.bold;
}

Win32Ui::~Win32Ui() {
  if (window_) DestroyWindow(window_);
  DeleteFonts();
  if (backBrush_) DeleteObject(backBrush_);
  if (measureDc_) DeleteDC(measureDc_);
}

bool Win32Ui::Create(UiEvents& events) {
  events_ = &events;
  const int iconSize = GetSystemMetrics(SM_CXICON);
  const int smallIconSize = GetSystemMetrics(SM_CXSMICON);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Win32Ui::WindowProc;
  wc.hInstance = instance_;
  wc.hIcon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                           iconSize, iconSize, LR_DEFAULTCOLOR));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                             smallIconSize, smallIconSize, LR_DEFAULTCOLOR));
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&wc)) return false;

  // Until start-up colours it, the window has the system's dialog colours.
  back_ = GetSysColor(COLOR_BTNFACE);
  text_ = GetSysColor(COLOR_BTNTEXT);
  backBrush_ = CreateSolidBrush(back_);

  // A fixed single border with the close box only. The size is a placeholder wide enough for a
  // one-line menu bar; the Load event gives the window its real size and place.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const std::wstring caption = Widen(kWindowCaption);
  window_ = CreateWindowExW(0, kWindowClass, caption.c_str(), style, 0, 0, 400, 200, nullptr,
                            nullptr, instance_, this);
  if (!window_) return false;
  dpi_ = WindowDpi(window_);

  for (const LabelSpec& spec : kLabels) {
    // A centred label centres its one line itself (SS_CENTERIMAGE keeps it to one line), so that
    // it may be wider than its text; see LayoutLabel.
    const DWORD labelStyle = WS_CHILD | WS_VISIBLE | SS_NOPREFIX |
                             (spec.sizing == LabelSizing::FixedWidthWrapped ? SS_LEFT
                              : spec.align == LabelAlign::Centre ? SS_CENTER | SS_CENTERIMAGE
                                                                 : SS_LEFTNOWORDWRAP);
    labels_[At(spec.label)].hwnd =
        CreateWindowExW(0, L"STATIC", L"", labelStyle, 0, 0, 0, 0, window_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance_, nullptr);
  }
  slider_ = CreateWindowExW(0, L"SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0,
                            window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSlider.id)),
                            instance_, nullptr);
  CreateFonts();
  LayoutControls();
  ApplySlider();
  BuildMenuBar();
  return true;
}

void Win32Ui::Show(int showCommand) {
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  PostMessageW(window_, kStartUpMessage, 0, 0);
}

int Win32Ui::RunMessageLoop() {
  while (Pass()) {
  }
  return exitCode_;
}

bool Win32Ui::Pass(DWORD longestWaitMs) {
  // Sleeps until input, a timer or a posted message arrives, so that a wait never spins a core;
  // with no task waiting, until one does.
  DWORD timeout = longestWaitMs;
  if (resumeAsked_) {
    const auto left = static_cast<std::int32_t>(resumeAt_ - GetTickCount());
    timeout = std::min(timeout, left > 0 ? static_cast<DWORD>(left) : 0);
  }
  if (timeout != 0) {
    const TimeAccount::Scope waiting(account_, Spent::Waiting);
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
  const bool resume = resumeAsked_;
  if (!HandlePending()) return false;
  if (resume && resumeAsked_) {
    resumeAsked_ = false;
    events_->OnResume();
  }
  return true;
}

bool Win32Ui::HandlePending() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  lastPump_ = now.QuadPart;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      exitCode_ = static_cast<int>(msg.wParam);
      return false;
    }
    TranslateMessage(&msg);
    const bool paint = msg.message == WM_PAINT || msg.message == WM_NCPAINT;
    const TimeAccount::Scope drawing(paint ? account_ : nullptr, Spent::Drawing);
    DispatchMessageW(&msg);
  }
  return true;
}

// --- Window messages -------------------------------------------------------------------------

LRESULT CALLBACK Win32Ui::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* self = static_cast<Win32Ui*>(create->lpCreateParams);
    self->window_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32Ui*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self || !self->events_) return DefWindowProcW(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT Win32Ui::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) events_->OnActivate();
      break;
    case kStartUpMessage:
      events_->OnActivate();  // the core runs start-up once only
      return 0;
    case WM_COMMAND:
      // Menu commands, every one that arrives: the core decides which it takes.
      if (HIWORD(wParam) == 0 && lParam == 0) {
        if (const MenuEntry* entry = MenuEntryWithId(LOWORD(wParam)))
          events_->OnCommand(entry->command);
        return 0;
      }
      break;
    case WM_TIMER:
      if (const TimerSpec* timer = TimerWithId(wParam)) {
        events_->OnTimer(timer->timer);
        return 0;
      }
      break;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lParam) == slider_) {
        OnScroll(LOWORD(wParam));
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, text_);
      SetBkColor(dc, back_);
      return reinterpret_cast<LRESULT>(backBrush_);
    }
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, backBrush_);
      return 1;
    }
    case WM_SIZE:
      LayoutLabel(Label::Info);  // it stays centred on the client area
      break;
    case WM_DPICHANGED: {
      const int oldDpi = dpi_;
      dpi_ = HIWORD(wParam);
      for (LabelControl& label : labels_)
        label.fittedHeight = MulDiv(label.fittedHeight, dpi_, oldDpi);
      CreateFonts();
      LayoutControls();
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_CLOSE:
      events_->OnClose();
      return 0;
    case WM_ENDSESSION:
      if (wParam) events_->OnClose();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Ui::OnScroll(int request) {
  int value = sliderValue_;
  switch (request) {
    case SB_LINELEFT:
      value -= kSlider.smallStep;
      break;
    case SB_LINERIGHT:
      value += kSlider.smallStep;
      break;
    case SB_PAGELEFT:
      value -= kSlider.largeStep;
      break;
    case SB_PAGERIGHT:
      value += kSlider.largeStep;
      break;
    case SB_LEFT:
      value = sliderMin_;
      break;
    case SB_RIGHT:
      value = sliderMax_;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(slider_, SB_CTL, &info);
      value = info.nTrackPos;
      break;
    }
    default:
      return;  // SB_ENDSCROLL
  }
  value = std::clamp(value, sliderMin_, sliderMax_);
  if (value == sliderValue_) return;
  sliderValue_ = value;
  SetScrollPos(slider_, SB_CTL, value, TRUE);
  events_->OnSliderChange(value);
}

// --- Layout ----------------------------------------------------------------------------------

int Win32Ui::Scale(int designPixels) const {
  return ScaledToDpi(designPixels, dpi_);
}

void Win32Ui::CreateFonts() {
  DeleteFonts();
  for (const LabelSpec& spec : kLabels) {
    LabelControl& label = labels_[At(spec.label)];
    label.normalFont = MakeFont(spec.font, spec.points, false, dpi_);
    label.boldFont = MakeFont(spec.font, spec.points, true, dpi_);
    SendMessageW(label.hwnd, WM_SETFONT,
                 reinterpret_cast<WPARAM>(label.bold ? label.boldFont : label.normalFont), FALSE);
  }
}

void Win32Ui::DeleteFonts() {
  if (menuFont_) DeleteObject(menuFont_);
  menuFont_ = nullptr;  // made again at the window's DPI when next measured
  for (LabelControl& label : labels_) {
    if (label.hwnd) SendMessageW(label.hwnd, WM_SETFONT, 0, FALSE);
    if (label.normalFont) DeleteObject(label.normalFont);
    if (label.boldFont) DeleteObject(label.boldFont);
    label.normalFont = label.boldFont = nullptr;
  }
}

void Win32Ui::LayoutControls() {
  for (const LabelSpec& spec : kLabels) LayoutLabel(spec.label);
  MoveWindow(slider_, Scale(kSlider.left), Scale(kSlider.top), Scale(kSlider.width),
             Scale(kSlider.height), TRUE);
}

HDC Win32Ui::MeasureDc() {
  // A memory DC of the screen's kind, kept: the same font gives the same sizes as on a window's
  // own DC, without asking the system for a window's DC on every new status.
  if (!measureDc_) measureDc_ = CreateCompatibleDC(nullptr);
  return measureDc_;
}

SIZE Win32Ui::MeasureText(const LabelControl& control, int wrapWidth) {
  HDC dc = MeasureDc();
  if (!dc) return {0, 0};
  const HGDIOBJ previous = SelectObject(dc, control.bold ? control.boldFont : control.normalFont);
  SIZE size{0, 0};
  if (control.text.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    size.cy = metrics.tmHeight;
  } else {
    RECT r{0, 0, wrapWidth, 0};
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
    if (wrapWidth > 0) format |= DT_WORDBREAK;
    DrawTextW(dc, control.text.c_str(), static_cast<int>(control.text.size()), &r, format);
    size = {r.right - r.left, r.bottom - r.top};
  }
  SelectObject(dc, previous);
  return size;
}

void Win32Ui::LayoutLabel(Label label, bool redraw) {
  const LabelSpec& spec = kLabels[At(label)];
  LabelControl& control = labels_[At(label)];
  if (!control.hwnd) return;
  int left = Scale(spec.left);
  const int top = Scale(spec.top);
  int width = 0;
  int height = 0;
  if (spec.sizing == LabelSizing::FixedWidthWrapped) {
    width = Scale(spec.width);
    height = control.fittedHeight;
  } else {
    const SIZE text = MeasureText(control, 0);
    width = text.cx;
    height = text.cy;
    if (spec.align == LabelAlign::Centre) {
      RECT client;
      GetClientRect(window_, &client);
      // As wide as the client area, its text centred in it, so that a new text (a word entered
      // letter by letter, the thinking's seconds) is drawn again in the same place instead of
      // moving the label; a text wider than the client area keeps its own width and is cut at
      // both sides.
      width = std::max(width, static_cast<int>(client.right));
      left = (client.right - width) / 2;
    }
  }
  // A label whose place and size stay (a status that changes every tick while thinking) is only
  // drawn again: moving a window costs the system far more than drawing a line of text.
  const RECT placed{left, top, left + width, top + height};
  if (!EqualRect(&placed, &control.placed)) {
    SetWindowPos(control.hwnd, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    control.placed = placed;
    redraw = true;  // all of it, in its new place
  }
  if (redraw) InvalidateRect(control.hwnd, nullptr, TRUE);
}

// --- Labels and colours ----------------------------------------------------------------------

void Win32Ui::SetLabelText(Label label, const std::string& text) {
  const auto drawing = Drawing();
  LabelControl& control = labels_[At(label)];
  std::wstring wide = Widen(text);
  // The same text again shows the same pixels: nothing is asked of the system, so a status
  // written on every tick costs nothing while it stays.
  if (wide == control.text) return;
  control.text = std::move(wide);
  // The label draws its new text itself; it is only placed again for it.
  SetWindowTextW(control.hwnd, control.text.c_str());
  LayoutLabel(label, false);
}

void Win32Ui::SetLabelBold(Label label, bool bold) {
  const auto drawing = Drawing();
  LabelControl& control = labels_[At(label)];
  if (control.bold == bold) return;  // already drawn in that font
  control.bold = bold;
  SendMessageW(control.hwnd, WM_SETFONT,
               reinterpret_cast<WPARAM>(bold ? control.boldFont : control.normalFont), FALSE);
  LayoutLabel(label);
}

int Win32Ui::FitLabelHeight(Label label) {
  const auto drawing = Drawing();
  const LabelSpec& spec = kLabels[At(label)];
  LabelControl& control = labels_[At(label)];
  if (spec.sizing == LabelSizing::FixedWidthWrapped) {
    control.fittedHeight = control.text.empty() ? 0 : MeasureText(control, Scale(spec.width)).cy;
  }
  LayoutLabel(label);
  RECT r;
  GetWindowRect(control.hwnd, &r);
  return r.bottom - r.top;
}

void Win32Ui::SetColours(Colour back, Colour text) {
  const auto drawing = Drawing();
  back_ = back;
  text_ = text;
  HBRUSH previous = backBrush_;
  backBrush_ = CreateSolidBrush(back_);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  if (previous) DeleteObject(previous);
}

// --- Menu bar --------------------------------------------------------------------------------

void Win32Ui::BuildMenuBar() {
  // Win32 menus cannot hide an item, so the bar is made anew from the states whenever an item is
  // shown or hidden; captions and enabled states carry over from the states kept here.
  HMENU bar = CreateMenu();
  std::array<HMENU, kCommandCount> submenus{};
  for (std::size_t i = 0; i < kMenuTree.size(); ++i) {
    const MenuEntry& entry = kMenuTree[i];
    CommandState& state = commands_[At(entry.command)];
    state.owner = nullptr;
    state.position = -1;
    HMENU owner = entry.parent < 0 ? bar : submenus[static_cast<std::size_t>(entry.parent)];
    if (!state.visible || !owner) continue;
    const std::wstring caption = Widen(state.caption);
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
    item.wID = static_cast<UINT>(entry.id);
    item.fState = state.enabled ? MFS_ENABLED : MFS_GRAYED;
    item.dwTypeData = const_cast<wchar_t*>(caption.c_str());
    if (HasChildren(static_cast<int>(i))) {
      submenus[i] = CreatePopupMenu();
      item.fMask |= MIIM_SUBMENU;
      item.hSubMenu = submenus[i];
    }
    const int position = GetMenuItemCount(owner);
    InsertMenuItemW(owner, static_cast<UINT>(position), TRUE, &item);
    state.owner = owner;
    state.position = position;
  }
  HMENU previous = GetMenu(window_);
  SetMenu(window_, bar);
  if (previous) DestroyMenu(previous);
  DrawMenuBar(window_);
}

void Win32Ui::RefreshMenuItem(const CommandState& state) {
  if (!state.owner) return;
  if (state.owner == GetMenu(window_)) DrawMenuBar(window_);
}

void Win32Ui::SetCommandCaption(Command command, const std::string& caption) {
  const auto drawing = Drawing();
  CommandState& state = commands_[At(command)];
  const std::wstring before = Widen(state.caption);  // what the menu shows until now
  state.caption = caption;
  if (!state.owner) return;
  const std::wstring wide = Widen(caption);
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STRING;
  item.dwTypeData = const_cast<wchar_t*>(wide.c_str());
  SetMenuItemInfoW(state.owner, static_cast<UINT>(state.position), TRUE, &item);
  // A caption of the menu bar as wide as the one before (the run clock, once a second) is drawn
  // again where it stands; the whole bar is laid out and drawn again only for one of another
  // width, which costs the system a new frame for the window.
  if (state.owner == GetMenu(window_)) {
    const int width = MenuTextWidth(wide.c_str());
    if (width >= 0 && width == MenuTextWidth(before.c_str()) && RedrawMenuBarItem(state)) return;
  }
  RefreshMenuItem(state);
}

int Win32Ui::MenuTextWidth(const wchar_t* text) {
  if (!menuFont_) menuFont_ = MakeMenuFont(dpi_);
  HDC dc = MeasureDc();
  if (!menuFont_ || !dc) return -1;
  const HGDIOBJ previous = SelectObject(dc, menuFont_);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, previous);
  return r.right - r.left;
}

bool Win32Ui::RedrawMenuBarItem(const CommandState& state) {
  RECT r;
  if (!GetMenuItemRect(window_, state.owner, static_cast<UINT>(state.position), &r)) return false;
  // In client coordinates: the bar lies above the client area, in the frame.
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
  return RedrawWindow(window_, &r, nullptr, RDW_FRAME | RDW_INVALIDATE) != FALSE;
}

void Win32Ui::SetCommandEnabled(Command command, bool enabled) {
  const auto drawing = Drawing();
  CommandState& state = commands_[At(command)];
  state.enabled = enabled;
  if (!state.owner) return;
  EnableMenuItem(state.owner, static_cast<UINT>(state.position),
                 MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
  RefreshMenuItem(state);
}

void Win32Ui::SetCommandVisible(Command command, bool visible) {
  const auto drawing = Drawing();
  CommandState& state = commands_[At(command)];
  if (state.visible == visible) return;
  state.visible = visible;
  BuildMenuBar();
}

// --- Slider and timers -----------------------------------------------------------------------

void Win32Ui::ApplySlider() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL;
  info.nMin = sliderMin_;
  info.nMax = sliderMax_;
  info.nPage = 0;  // every value of the range can be reached
  info.nPos = sliderValue_;
  SetScrollInfo(slider_, SB_CTL, &info, TRUE);
  EnableWindow(slider_, sliderEnabled_ ? TRUE : FALSE);
}

void Win32Ui::SetSliderRange(int min, int max) {
  const auto drawing = Drawing();
  sliderMin_ = min;
  sliderMax_ = std::max(min, max);
  sliderValue_ = std::clamp(sliderValue_, sliderMin_, sliderMax_);
  ApplySlider();
}

void Win32Ui::SetSliderValue(int value) {
  const auto drawing = Drawing();
  sliderValue_ = std::clamp(value, sliderMin_, sliderMax_);
  ApplySlider();
}

void Win32Ui::SetSliderEnabled(bool enabled) {
  const auto drawing = Drawing();
  sliderEnabled_ = enabled;
  // A disabled control cannot keep the keyboard focus: the window takes it, so that its menu's
  // access keys keep working.
  if (!enabled && GetFocus() == slider_) SetFocus(window_);
  ApplySlider();
}

void Win32Ui::FocusSlider() {
  // The scroll bar control turns the arrow keys, Page Up/Down and Home/End into WM_HSCROLL
  // requests, which OnScroll steps.
  SetFocus(slider_);
}

void Win32Ui::SetTimer(TimerId timer, int intervalMs, bool enabled) {
  const auto id = static_cast<UINT_PTR>(TimerSpecOf(timer).id);
  if (enabled) {
    ::SetTimer(window_, id, static_cast<UINT>(std::max(intervalMs, 1)), nullptr);  // restarts it
  } else {
    KillTimer(window_, id);
  }
}

// --- The window ------------------------------------------------------------------------------

Rect Win32Ui::WindowRect() {
  RECT r{};
  GetWindowRect(window_, &r);
  return {r.left, r.top, r.right, r.bottom};
}

Size Win32Ui::ClientSize() {
  RECT r{};
  GetClientRect(window_, &r);
  return {r.right - r.left, r.bottom - r.top};
}

int Win32Ui::Dpi() {
  return WindowDpi(window_);
}

void Win32Ui::SetWindowRect(Rect outer) {
  SetWindowPos(window_, nullptr, outer.left, outer.top, outer.Width(), outer.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Ui::SetWindowVisible(bool visible) {
  ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

void Win32Ui::SetTopmost() {
  SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void Win32Ui::MessageBox(const std::string& title, const std::string& text, MessageIcon icon) {
  const UINT iconFlag = icon == MessageIcon::Information ? MB_ICONINFORMATION : MB_ICONEXCLAMATION;
  MessageBoxW(window_, Widen(text).c_str(), Widen(title).c_str(), MB_OK | iconFlag);
}

void Win32Ui::Beep() {
  MessageBeep(MB_OK);
}

// --- Events ----------------------------------------------------------------------------------

void Win32Ui::ResumeAfter(std::int32_t ms) {
  resumeAsked_ = true;
  resumeAt_ = GetTickCount() + static_cast<DWORD>(ms > 0 ? ms : 0);
}

void Win32Ui::ResumeSoon(std::int32_t withinMs) {
  ResumeAfter(withinMs);
}

bool Win32Ui::PumpDue() {
  if (++pumpDueTests_ % 16 != 0) return false;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart - lastPump_ >= countsPerMs_;
}

void Win32Ui::EndProgram() {
  // At once: the handler that calls it runs between the steps of any task, and nothing after it
  // is handled.
  ExitProcess(0);
}

}  // namespace zindle::win32
