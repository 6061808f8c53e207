// e2e_probe.exe: lets the end-to-end tests look into the windows of another process under wine
// and act on them as the system would. It reads one command per line from stdin and answers each
// with one line of JSON on stdout:
//   windows <class|*> <title|*>        top-level windows: handle, process, class, title, visible
//   info <hwnd>                        outer rect, client size, styles and the children's texts
//   post <hwnd> <message> <wp> <lp>    PostMessageW (numbers decimal or 0x hex)
//   activate <hwnd>                    SetForegroundWindow, as a click on the window would
//   key <virtual key> <down|up>        keyboard input through SendInput
//   cursor                             the pointer position
//   sink                               a window of this probe, with its own message loop, that can
//                                      take the keyboard focus as another program would
//   pixel <x> <y>                      the colour of a screen pixel: {"rgb": [r, g, b]}
//   findtext <x0> <y0> <x1> <y1> <text>  where a menu caption shows inside that screen rectangle
//   version <path>                     a file's version resource: the file and product versions
//                                      of its fixed part and the strings of its first language
//   manifest <path>                    a program's application manifest (resource 1 of type
//                                      RT_MANIFEST) as the system's loader finds it: {"found":
//                                      true, "text": "<?xml ..."}
//   ids                                Zindle's control identifiers by name, from its control
//                                      table: {"ids": {"mnuStart": 1014, "lblInfo": 101, ...}}
//   cover <x> <y> <w> <h>              a plain topmost window of this probe over that screen
//                                      rectangle, shown without taking the focus, that counts the
//                                      left-button presses it receives
//   uncover                            destroys it: {"clicks": n, "at": [[x, y], ...]} (screen)
//   watch <hwnd> <id>                  records every text that child control <id> of <hwnd> shows,
//                                      read every few milliseconds on a thread of its own
//   unwatch                            stops: {"texts": [{"ms": t, "text": "..."}, ...]}, t since
//                                      the watch began
//   fault <hwnd> <page|image>          makes a new thread of the window's process run code that
//                                      faults: on a page of its own that writes to address 0, or
//                                      at the start of a section of the process's program file
//                                      that may not be executed; answers where the fault lies
// `info` also gives the X window that wine made for a window, so that the tests can give it the
// keyboard focus. Window texts are read with WM_GETTEXT, which works across processes. Menus cannot
// be read from another process under wine, so captions in the menu bar are found on the screen
// instead: the text is drawn in the system's menu font and looked for, pixel for pixel, in a screen
// copy.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <sstream>
#include <string>
#include <vector>

#include "host/controls.h"
#include "host/system.h"

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

// The window's text. It may change between the question of its length and the copy (a status
// line changes every tick): the buffer holds one character more than the length, so a text that
// fills it grew in between, and is read again rather than returned cut short.
std::string Text(HWND hwnd) {
  std::wstring text;
  for (int attempt = 0; attempt < 8; ++attempt) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
      return {};
    text.assign(static_cast<std::size_t>(length) + 2, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 2000, &copied))
      return {};
    const bool filled = copied + 1 >= text.size();
    text.resize(static_cast<std::size_t>(copied));
    if (!filled) break;
  }
  return Utf8(text);
}

std::string ClassOf(HWND hwnd) {
  wchar_t name[256] = {};
  GetClassNameW(hwnd, name, 256);
  return Utf8(name);
}

std::string RectJson(const RECT& r) {
  std::ostringstream s;
  s << "[" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "]";
  return s.str();
}

std::string Bool(bool b) {
  return b ? "true" : "false";
}

unsigned long long Number(const std::string& s) {
  return std::strtoull(s.c_str(), nullptr, 0);
}

HWND Handle(const std::string& s) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(Number(s)));
}

// A picture as a mask of dark pixels, row by row.
struct Mask {
  int width = 0, height = 0;
  std::vector<bool> dark;
  bool At(int x, int y) const { return dark[static_cast<std::size_t>(y) * width + x]; }
};

// Copies `width` x `height` pixels from `source` at (x, y) and keeps the dark ones.
Mask Threshold(HDC source, int x, int y, int width, int height) {
  Mask mask{width, height, std::vector<bool>(static_cast<std::size_t>(width) * height)};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, width, height, source, x, y, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < mask.dark.size(); ++i) {
    const std::uint32_t p = pixels[i];
    mask.dark[i] = ((p & 255) + ((p >> 8) & 255) + ((p >> 16) & 255)) < 3 * 128;
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return mask;
}

// The text as the menu bar draws it: the menu font, black on white, "&" underlining its key.
Mask RenderMenuText(const std::wstring& text) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMenuFont);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ previousFont = SelectObject(dc, font);
  RECT box{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_SINGLELINE);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, box.right, box.bottom);
  HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), -1, &box, DT_SINGLELINE);
  Mask mask = Threshold(dc, 0, 0, box.right, box.bottom);
  SelectObject(dc, previousBitmap);
  SelectObject(dc, previousFont);
  DeleteObject(bitmap);
  DeleteObject(font);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return mask;
}

std::string FindText(int x0, int y0, int x1, int y1, const std::wstring& text) {
  const Mask pattern = RenderMenuText(text);
  HDC screen = GetDC(nullptr);
  const Mask area = Threshold(screen, x0, y0, x1 - x0, y1 - y0);
  ReleaseDC(nullptr, screen);
  for (int y = 0; y + pattern.height <= area.height; ++y) {
    for (int x = 0; x + pattern.width <= area.width; ++x) {
      bool same = true;
      for (int py = 0; same && py < pattern.height; ++py)
        for (int px = 0; same && px < pattern.width; ++px)
          same = pattern.At(px, py) == area.At(x + px, y + py);
      if (same) {
        return "{\"found\":true,\"x\":" + std::to_string(x0 + x) +
               ",\"y\":" + std::to_string(y0 + y) + "}";
      }
    }
  }
  return "{\"found\":false}";
}

std::string VersionNumbers(DWORD high, DWORD low) {
  return "[" + std::to_string(HIWORD(high)) + "," + std::to_string(LOWORD(high)) + "," +
         std::to_string(HIWORD(low)) + "," + std::to_string(LOWORD(low)) + "]";
}

// The version resource of a file as the system reads it: GetFileVersionInfoW, then
// VerQueryValueW for the fixed part, the first language and code page, and its strings.
std::string FileVersion(const std::wstring& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return "{\"found\":false,\"error\":" + std::to_string(GetLastError()) + "}";
  std::vector<unsigned char> data(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data()))
    return "{\"found\":false,\"error\":" + std::to_string(GetLastError()) + "}";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) ||
      length < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != VS_FFI_SIGNATURE)
    return "{\"found\":false}";
  std::ostringstream s;
  s << "{\"found\":true,\"file\":" << VersionNumbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS)
    << ",\"product\":" << VersionNumbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS)
    << ",\"strings\":{";
  struct Translation {
    WORD language, codePage;
  };
  Translation* translations = nullptr;
  if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation",
                     reinterpret_cast<void**>(&translations), &length) &&
      length >= sizeof(Translation)) {
    wchar_t block[64];
    std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translations[0].language,
                  translations[0].codePage);
    const wchar_t* names[] = {L"FileVersion", L"ProductVersion", L"ProductName",
                              L"OriginalFilename"};
    const char* separator = "";
    for (const wchar_t* name : names) {
      wchar_t* value = nullptr;
      if (VerQueryValueW(data.data(), (std::wstring(block) + name).c_str(),
                         reinterpret_cast<void**>(&value), &length)) {
        s << separator << Quote(Utf8(name)) << ":" << Quote(Utf8(std::wstring(value)));
        separator = ",";
      }
    }
  }
  s << "}}";
  return s.str();
}

// The application manifest of a program file: its resource 1 of type RT_MANIFEST, found as the
// loader finds it, in the file loaded as an image resource.
std::string Manifest(const std::wstring& path) {
  const HMODULE file = LoadLibraryExW(path.c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!file) return "{\"found\":false,\"error\":" + std::to_string(GetLastError()) + "}";
  std::string answer = "{\"found\":false}";
  const HRSRC resource = FindResourceW(file, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  const HGLOBAL loaded = resource ? LoadResource(file, resource) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (bytes) {
    const std::string text(static_cast<const char*>(bytes), SizeofResource(file, resource));
    answer = "{\"found\":true,\"text\":" + Quote(text) + "}";
  }
  FreeLibrary(file);
  return answer;
}

// The focus sink: a plain window on its own thread, so that its input is handled while the main
// thread waits for commands.
struct SinkStart {
  HWND hwnd = nullptr;
  HANDLE ready = nullptr;
};

DWORD WINAPI SinkThread(LPVOID param) {
  auto* start = static_cast<SinkStart*>(param);
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"ZindleProbeSink";
  RegisterClassW(&wc);
  // Small and in the bottom-left corner, out of the way of what the tests look at.
  start->hwnd = CreateWindowExW(0, wc.lpszClassName, L"Probe focus sink", WS_OVERLAPPEDWINDOW, 0,
                                960, 160, 100, nullptr, nullptr, wc.hInstance, nullptr);
  ShowWindow(start->hwnd, SW_SHOWNORMAL);
  SetEvent(start->ready);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

HWND Sink() {
  static SinkStart start;
  if (!start.ready) {
    start.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CloseHandle(CreateThread(nullptr, 0, &SinkThread, &start, 0, nullptr));
    WaitForSingleObject(start.ready, INFINITE);
  }
  return start.hwnd;
}

// The cover: another program's window over part of the screen, on a thread of its own like the
// sink, counting the presses of the left button that reach it (client area or frame).
struct Cover {
  RECT rect{};
  HWND hwnd = nullptr;
  HANDLE ready = nullptr;
  HANDLE thread = nullptr;
  CRITICAL_SECTION lock;
  std::vector<POINT> presses;
};
Cover* cover = nullptr;

LRESULT CALLBACK CoverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if ((message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN) && cover) {
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (message == WM_LBUTTONDOWN) ClientToScreen(hwnd, &p);
    EnterCriticalSection(&cover->lock);
    cover->presses.push_back(p);
    LeaveCriticalSection(&cover->lock);
  }
  if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

DWORD WINAPI CoverThread(LPVOID param) {
  auto* c = static_cast<Cover*>(param);
  static bool registered = false;
  WNDCLASSW wc{};
  wc.lpfnWndProc = &CoverProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZindleProbeCover";
  if (!registered) {
    wc.hbrBackground = CreateSolidBrush(RGB(200, 60, 160));
    registered = RegisterClassW(&wc) != 0;
  }
  c->hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName,
                            L"Probe cover", WS_POPUP, c->rect.left, c->rect.top,
                            c->rect.right - c->rect.left, c->rect.bottom - c->rect.top, nullptr,
                            nullptr, wc.hInstance, nullptr);
  if (c->hwnd) {
    ShowWindow(c->hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(c->hwnd);
  }
  SetEvent(c->ready);
  MSG msg;
  while (c->hwnd && GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

std::string CoverUp(int x, int y, int width, int height) {
  if (cover) return "{\"error\":\"a cover is up already\"}";
  cover = new Cover;
  cover->rect = {x, y, x + width, y + height};
  InitializeCriticalSection(&cover->lock);
  cover->ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  cover->thread = CreateThread(nullptr, 0, &CoverThread, cover, 0, nullptr);
  WaitForSingleObject(cover->ready, INFINITE);
  return "{\"hwnd\":" + std::to_string(reinterpret_cast<UINT_PTR>(cover->hwnd)) + "}";
}

std::string CoverDown() {
  if (!cover) return "{\"error\":\"no cover is up\"}";
  if (cover->hwnd) PostMessageW(cover->hwnd, WM_CLOSE, 0, 0);
  WaitForSingleObject(cover->thread, INFINITE);
  std::string at;
  for (const POINT& p : cover->presses)
    at += (at.empty() ? "[" : ",[") + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
  const std::string answer =
      "{\"clicks\":" + std::to_string(cover->presses.size()) + ",\"at\":[" + at + "]}";
  CloseHandle(cover->thread);
  CloseHandle(cover->ready);
  DeleteCriticalSection(&cover->lock);
  delete cover;
  cover = nullptr;
  return answer;
}

// The watch: the texts a control showed, each change with its time, read on a thread of its own
// so that texts shown only for a moment are seen too.
struct Watch {
  HWND control = nullptr;
  std::atomic<bool> stop{false};
  HANDLE thread = nullptr;
  std::vector<std::pair<DWORD, std::string>> texts;
};
Watch* watch = nullptr;

// The whole text in one message: asking for its length first could cut a text that grew meanwhile.
std::string WholeText(HWND hwnd) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                           2000, &copied))
    return {};
  return Utf8(std::wstring(text, static_cast<std::size_t>(copied)));
}

DWORD WINAPI WatchThread(LPVOID param) {
  auto* w = static_cast<Watch*>(param);
  const DWORD start = GetTickCount();
  while (!w->stop) {
    const std::string text = WholeText(w->control);
    if (w->texts.empty() || w->texts.back().second != text)
      w->texts.emplace_back(GetTickCount() - start, text);
    Sleep(2);
  }
  return 0;
}

std::string WatchStart(HWND parent, int id) {
  if (watch) return "{\"error\":\"a watch runs already\"}";
  const HWND control = GetDlgItem(parent, id);
  if (!control) return "{\"error\":\"no such control\"}";
  watch = new Watch;
  watch->control = control;
  watch->thread = CreateThread(nullptr, 0, &WatchThread, watch, 0, nullptr);
  return "{\"ok\":true}";
}

std::string WatchStop() {
  if (!watch) return "{\"error\":\"no watch runs\"}";
  watch->stop = true;
  WaitForSingleObject(watch->thread, INFINITE);
  CloseHandle(watch->thread);
  std::string texts;
  for (const auto& [ms, text] : watch->texts)
    texts += (texts.empty() ? "" : ",") + std::string("{\"ms\":") + std::to_string(ms) +
             ",\"text\":" + Quote(text) + "}";
  delete watch;
  watch = nullptr;
  return "{\"texts\":[" + texts + "]}";
}

// A fault inside another process, as a fault of its own would be: a thread started there by
// CreateRemoteThread runs code that faults at once. With `where` "page" the code lies on a page
// that this probe writes into the process, `xor eax,eax; mov [rax],eax`, which writes to address 0
// (the fault lies in no module); with "image" the thread starts on the first section of the
// window's program file that may not be executed, which faults on its first byte. The answer
// tells the faulting instruction's address and, for "image", the program's base and the section.
std::string Fault(HWND hwnd, const std::string& where) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == 0) return "{\"error\":\"no such window\"}";
  HANDLE process = OpenProcess(PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION |
                                   PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE,
                               FALSE, pid);
  if (!process) return "{\"error\":\"OpenProcess: " + std::to_string(GetLastError()) + "\"}";
  std::uintptr_t start = 0, fault = 0, base = 0;
  std::string section;
  std::string error;
  if (where == "page") {
    static const unsigned char kCode[] = {0x31, 0xC0,   // xor eax, eax
                                          0x89, 0x00};  // mov [rax], eax
    void* page = VirtualAllocEx(process, nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    DWORD old = 0;
    if (!page || !WriteProcessMemory(process, page, kCode, sizeof kCode, nullptr) ||
        !VirtualProtectEx(process, page, 4096, PAGE_EXECUTE_READ, &old)) {
      error = "writing the page: " + std::to_string(GetLastError());
    } else {
      FlushInstructionCache(process, page, sizeof kCode);
      start = reinterpret_cast<std::uintptr_t>(page);
      fault = start + 2;
    }
  } else if (where == "image") {
    // The window's instance is the program's image, whose headers say where its sections lie.
    base = static_cast<std::uintptr_t>(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE));
    IMAGE_DOS_HEADER dos{};
    IMAGE_NT_HEADERS64 nt{};
    const auto read = [&](std::uintptr_t at, void* into, std::size_t size) {
      return ReadProcessMemory(process, reinterpret_cast<const void*>(at), into, size, nullptr);
    };
    if (!base || !read(base, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE ||
        !read(base + dos.e_lfanew, &nt, sizeof nt) || nt.Signature != IMAGE_NT_SIGNATURE) {
      error = "reading the program's headers: " + std::to_string(GetLastError());
    } else {
      const std::uintptr_t sections = base + dos.e_lfanew +
                                      offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                      nt.FileHeader.SizeOfOptionalHeader;
      for (WORD i = 0; i < nt.FileHeader.NumberOfSections && !start; ++i) {
        IMAGE_SECTION_HEADER h{};
        if (!read(sections + i * sizeof h, &h, sizeof h)) break;
        if ((h.Characteristics & IMAGE_SCN_MEM_EXECUTE) == 0 &&
            (h.Characteristics & IMAGE_SCN_MEM_READ) != 0 && h.Misc.VirtualSize > 0) {
          start = fault = base + h.VirtualAddress;
          section.assign(reinterpret_cast<const char*>(h.Name),
                         strnlen(reinterpret_cast<const char*>(h.Name), sizeof h.Name));
        }
      }
      if (!start) error = "no section that may not be executed";
    }
  } else {
    error = "unknown place: " + where;
  }
  if (error.empty()) {
    DWORD thread = 0;
    HANDLE h = CreateRemoteThread(
        process, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(start), nullptr, 0, &thread);
    if (h) {
      CloseHandle(h);
    } else {
      error = "CreateRemoteThread: " + std::to_string(GetLastError());
    }
  }
  CloseHandle(process);
  if (!error.empty()) return "{\"error\":" + Quote(error) + "}";
  return "{\"ok\":true,\"pid\":" + std::to_string(pid) + ",\"address\":" + std::to_string(fault) +
         ",\"base\":" + std::to_string(base) + ",\"section\":" + Quote(section) + "}";
}

struct Filter {
  std::string className, title;
  std::vector<std::string> found;
};

BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM param) {
  auto& filter = *reinterpret_cast<Filter*>(param);
  const std::string cls = ClassOf(hwnd);
  const std::string title = Text(hwnd);
  if ((filter.className == "*" || filter.className == cls) &&
      (filter.title == "*" || filter.title == title)) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    std::ostringstream s;
    s << "{\"hwnd\":" << reinterpret_cast<UINT_PTR>(hwnd) << ",\"pid\":" << pid
      << ",\"class\":" << Quote(cls) << ",\"title\":" << Quote(title)
      << ",\"visible\":" << Bool(IsWindowVisible(hwnd)) << "}";
    filter.found.push_back(s.str());
  }
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param) {
  auto& children = *reinterpret_cast<std::vector<std::string>*>(param);
  RECT r{};
  GetWindowRect(hwnd, &r);
  std::ostringstream s;
  s << "{\"hwnd\":" << reinterpret_cast<UINT_PTR>(hwnd) << ",\"class\":" << Quote(ClassOf(hwnd))
    << ",\"id\":" << GetDlgCtrlID(hwnd) << ",\"text\":" << Quote(Text(hwnd))
    << ",\"rect\":" << RectJson(r) << ",\"visible\":" << Bool(IsWindowVisible(hwnd))
    << ",\"enabled\":" << Bool(IsWindowEnabled(hwnd)) << "}";
  children.push_back(s.str());
  return TRUE;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

// Splits a command line into words; a word in double quotes may hold spaces.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      word = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      const std::size_t end = line.find_first_of(" \t", i);
      word = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? line.size() : end;
    }
    words.push_back(word);
  }
  return words;
}

std::string Run(const std::vector<std::string>& w) {
  if (w.empty()) return "{\"error\":\"empty command\"}";
  if (w[0] == "windows" && w.size() == 3) {
    Filter filter{w[1], w[2], {}};
    EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&filter));
    return "{\"windows\":[" + Join(filter.found) + "]}";
  }
  if (w[0] == "info" && w.size() == 2) {
    const HWND hwnd = Handle(w[1]);
    if (!IsWindow(hwnd)) return "{\"exists\":false}";
    RECT outer{}, client{};
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    std::vector<std::string> children;
    EnumChildWindows(hwnd, &CollectChild, reinterpret_cast<LPARAM>(&children));
    std::ostringstream s;
    s << "{\"exists\":true,\"class\":" << Quote(ClassOf(hwnd)) << ",\"title\":" << Quote(Text(hwnd))
      << ",\"rect\":" << RectJson(outer) << ",\"client\":[" << client.right << "," << client.bottom
      << "],\"clientorigin\":[" << origin.x << "," << origin.y
      << "],\"style\":" << static_cast<unsigned long long>(style)
      << ",\"exstyle\":" << static_cast<unsigned long long>(exStyle)
      << ",\"visible\":" << Bool(IsWindowVisible(hwnd))
      << ",\"topmost\":" << Bool((exStyle & WS_EX_TOPMOST) != 0)
      << ",\"hasmenu\":" << Bool(GetMenu(hwnd) != nullptr)
      << ",\"xwindow\":" << reinterpret_cast<UINT_PTR>(GetPropW(hwnd, L"__wine_x11_whole_window"))
      << ",\"children\":[" << Join(children) << "]}";
    return s.str();
  }
  if (w[0] == "post" && w.size() == 5) {
    const BOOL ok =
        PostMessageW(Handle(w[1]), static_cast<UINT>(Number(w[2])),
                     static_cast<WPARAM>(Number(w[3])), static_cast<LPARAM>(Number(w[4])));
    return "{\"ok\":" + Bool(ok) + "}";
  }
  if (w[0] == "activate" && w.size() == 2) {
    return "{\"ok\":" + Bool(SetForegroundWindow(Handle(w[1]))) + "}";
  }
  if (w[0] == "key" && w.size() == 3) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(Number(w[1]));
    input.ki.dwFlags = w[2] == "up" ? KEYEVENTF_KEYUP : 0;
    return "{\"ok\":" + Bool(SendInput(1, &input, sizeof input) == 1) + "}";
  }
  if (w[0] == "findtext" && w.size() == 6) {
    return FindText(static_cast<int>(Number(w[1])), static_cast<int>(Number(w[2])),
                    static_cast<int>(Number(w[3])), static_cast<int>(Number(w[4])), Wide(w[5]));
  }
  if (w[0] == "version" && w.size() == 2) {
    return FileVersion(Wide(w[1]));
  }
  if (w[0] == "manifest" && w.size() == 2) return Manifest(Wide(w[1]));
  if (w[0] == "cover" && w.size() == 5) {
    return CoverUp(static_cast<int>(std::strtol(w[1].c_str(), nullptr, 0)),
                   static_cast<int>(std::strtol(w[2].c_str(), nullptr, 0)),
                   static_cast<int>(Number(w[3])), static_cast<int>(Number(w[4])));
  }
  if (w[0] == "uncover" && w.size() == 1) return CoverDown();
  if (w[0] == "watch" && w.size() == 3) {
    return WatchStart(Handle(w[1]), static_cast<int>(Number(w[2])));
  }
  if (w[0] == "unwatch" && w.size() == 1) return WatchStop();
  if (w[0] == "fault" && w.size() == 3) return Fault(Handle(w[1]), w[2]);
  if (w[0] == "sink" && w.size() == 1) {
    return "{\"hwnd\":" + std::to_string(reinterpret_cast<UINT_PTR>(Sink())) + "}";
  }
  if (w[0] == "pixel" && w.size() == 3) {
    HDC screen = GetDC(nullptr);
    const COLORREF c =
        GetPixel(screen, static_cast<int>(Number(w[1])), static_cast<int>(Number(w[2])));
    ReleaseDC(nullptr, screen);
    return "{\"rgb\":[" + std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
           std::to_string(GetBValue(c)) + "]}";
  }
  if (w[0] == "ids" && w.size() == 1) {
    std::vector<std::string> ids;
    for (const zindle::ControlId& c : zindle::kControlIds)
      ids.push_back(Quote(std::string(c.name)) + ":" + std::to_string(c.id));
    return "{\"ids\":{" + Join(ids) + "}}";
  }
  if (w[0] == "zindleclaim" && w.size() == 1) {
    // Whether a Zindle holds the claim on this session.
    const std::string name = "Local\\" + std::string(zindle::kOneZindleClaim);
    HANDLE claim = OpenMutexA(SYNCHRONIZE, FALSE, name.c_str());
    if (claim) CloseHandle(claim);
    return "{\"held\":" + Bool(claim != nullptr) + "}";
  }
  if (w[0] == "foreground" && w.size() == 1) {
    return "{\"hwnd\":" + std::to_string(reinterpret_cast<UINT_PTR>(GetForegroundWindow())) + "}";
  }
  if (w[0] == "cursor" && w.size() == 1) {
    POINT p{};
    GetCursorPos(&p);
    return "{\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) + "}";
  }
  return "{\"error\":" + Quote("unknown command: " + w[0]) + "}";
}

}  // namespace

int wmain() {
  SetProcessDPIAware();  // rectangles and screen pixels in physical pixels, as Zindle sees them
  _setmode(_fileno(stdout), _O_BINARY);
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, stdin)) {
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line == "quit") break;
    const std::string answer = Run(Words(line)) + "\n";
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fflush(stdout);
  }
  return 0;
}
