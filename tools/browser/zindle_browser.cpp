// ZindleBrowser.exe: a stand-in for the game's browser, for running Zindle.exe against the
// simulated game on a real (or wine's) desktop. A top-level window with the game's title holds a
// render child inside fixed margins; the child shows the game's frame at the display's scale
// times the page's zoom (at 100 % pixel for pixel) and passes the real mouse clicks it receives
// to the game, at the game's point they show. Everything it receives and everything the game
// reports goes to a log, one line per event, flushed at once:
//   <ms> start title="..." script=A,Normal:5,B,... scheme=... seed=N at=X,Y child=WxH
//        refuse-share=N refuse=W,W,... clear-delay=MS round-time=MS
//   <ms> size outer=WxH child=WxH
//   <ms> scale dpi=N zoom=N scale=S drawing=sharp|smooth game=WxH   at the start and whenever the
//                                                 display's DPI changes: the game's drawn size
//   <ms> click at=X,Y screen=A next=B on=button  a click inside the shown screen's button
//   <ms> click at=X,Y screen=Board next=Board on=tile cell=N    a tile joins the selection
//   <ms> click at=X,Y screen=Board next=B on=finish|buzz        a button of the board
//   <ms> word round=N kind=Normal cells=C,C,... letters=ABC scored=yes|no word=ABC points=N
//        score=N longest=N verdict="..."        the word a click on finish or buzz submitted
//                                                 (a refused word's verdict names it); longest:
//                                                 the letters of the longest word the growing
//                                                 rule spells on the board it was spelled on
//   <ms> fault ... what="..."                    anything else that reached the window
//   <ms> timeout round=N                         a round's time ran out
//   <ms> screen now=B step=N
//   <ms> end answered=N words=N scored=N refused=N score=N faults=N
// Times are milliseconds since the stand-in started; `at` is in game coordinates, `screenat` in
// screen coordinates. Letters are as the tiles spell them: "QU" for the Q tile, "?" for a star;
// `word` is the dictionary word they counted as, empty when rejected.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/scale.h"
#include "platform/win32/display_dpi.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_api.h"
#include "sim/game/board_solver.h"
#include "sim/game/scaled_drawing.h"
#include "sim/game/sim_game.h"
#include "tools/browser/stand_in_options.h"

#include <shellapi.h>

namespace zindle::browser {
namespace {

using Target = sim::SimGame::Target;
using win32::Narrow;
using win32::Widen;

constexpr wchar_t kFrameClass[] = L"ZindleBrowserFrame";
constexpr wchar_t kRenderClass[] = L"Chrome_RenderWidgetHostHWND";

// The browser's own parts around the page (tab strip and address bar above, thin borders
// elsewhere). The child is always the client area less these, so a resize of the outer window
// by some difference changes the child by exactly that difference.
struct Margins {
  int left = 8, top = 92, right = 8, bottom = 8;
};
constexpr Margins kMargins;

constexpr COLORREF kFrameColour = RGB(222, 225, 230);
constexpr COLORREF kAddressBarColour = RGB(255, 255, 255);
constexpr COLORREF kAddressTextColour = RGB(60, 64, 67);
constexpr COLORREF kPageColour = RGB(255, 255, 255);  // the page around the game area

// How often the child checks whether the game shows something new.
constexpr UINT_PTR kRepaintTimer = 1;
constexpr UINT kRepaintMs = 50;

std::string PointText(POINT p) {
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

std::string What(const std::string& text) {
  return "what=\"" + text + "\"";
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// The log file: one line per event, written through so that a stand-in that is killed leaves a
// complete log.
class EventLog {
 public:
  EventLog() : start_(GetTickCount()) {}
  ~EventLog() {
    if (file_) std::fclose(file_);
  }
  bool Open(const std::string& path) {
    file_ = _wfopen(Widen(path).c_str(), L"w");
    return file_ != nullptr;
  }
  std::int64_t Ms() const { return static_cast<std::uint32_t>(GetTickCount() - start_); }
  void Write(const std::string& line) {
    if (!file_) return;
    std::fprintf(file_, "%lld %s\n", static_cast<long long>(Ms()), line.c_str());
    std::fflush(file_);
  }

 private:
  DWORD start_;
  std::FILE* file_ = nullptr;
};

class StandIn {
 public:
  StandIn(HINSTANCE instance, StandInOptions options)
      : instance_(instance),
        options_(std::move(options)),
        game_(options_.script, options_.scheme, RulesOf(options_)) {
    // A round deals its own board; the still board shows on the board screens and pop-ups before.
    if (!game_.InRound()) game_.SetBoard(BoardFromSeed(options_.seed), false);
    gameFrame_.Resize(sim::kGameAreaWidth, sim::kGameAreaHeight);
  }

  bool OpenLog() { return log_.Open(options_.logPath); }
  void LogLine(const std::string& line) { log_.Write(line); }

  bool Create() {
    WNDCLASSEXW frameClass{};
    frameClass.cbSize = sizeof frameClass;
    frameClass.lpfnWndProc = &StandIn::FrameProc;
    // The address bar spans the frame's width: a resize paints the whole frame again, not only
    // what it uncovered.
    frameClass.style = CS_HREDRAW | CS_VREDRAW;
    frameClass.hInstance = instance_;
    frameClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    frameClass.lpszClassName = kFrameClass;
    WNDCLASSEXW renderClass = frameClass;
    renderClass.style = 0;
    renderClass.lpfnWndProc = &StandIn::RenderProc;
    renderClass.lpszClassName = kRenderClass;
    if (!RegisterClassExW(&frameClass) || !RegisterClassExW(&renderClass)) return false;

    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT outer{0, 0, options_.child.width + kMargins.left + kMargins.right,
               options_.child.height + kMargins.top + kMargins.bottom};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    frame_ = CreateWindowExW(0, kFrameClass, Widen(options_.title).c_str(), style, options_.at.x,
                             options_.at.y, outer.right - outer.left, outer.bottom - outer.top,
                             nullptr, nullptr, instance_, this);
    if (!frame_) return false;
    child_ = CreateWindowExW(0, kRenderClass, L"", WS_CHILD | WS_VISIBLE, kMargins.left,
                             kMargins.top, options_.child.width, options_.child.height, frame_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(1)), instance_, this);
    if (!child_) return false;
    LogStart();
    FollowDisplayScale();
    SetTimer(child_, kRepaintTimer, kRepaintMs, nullptr);
    ShowWindow(frame_, SW_SHOWNORMAL);
    UpdateWindow(frame_);
    return true;
  }

  void LogEnd() {
    const sim::SimGame::Counts& counts = game_.Totals();
    log_.Write("end answered=" + std::to_string(counts.answered) + " words=" +
               std::to_string(counts.submitted) + " scored=" + std::to_string(counts.scored) +
               " refused=" + std::to_string(counts.refused) +
               " score=" + std::to_string(game_.Score()) + " faults=" + std::to_string(faults_));
  }

 private:
  // --- Window procedures ------------------------------------------------------------------------

  static StandIn* Self(HWND hwnd, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<StandIn*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      return self;
    }
    return reinterpret_cast<StandIn*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }

  static LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    StandIn* self = Self(hwnd, message, lParam);
    return self ? self->Frame(hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
  }

  static LRESULT CALLBACK RenderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    StandIn* self = Self(hwnd, message, lParam);
    return self ? self->Render(hwnd, message, wParam, lParam)
                : DefWindowProcW(hwnd, message, wParam, lParam);
  }

  LRESULT Frame(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_SIZE:
        if (child_ && wParam != SIZE_MINIMIZED) FitChild(LOWORD(lParam), HIWORD(lParam));
        return 0;
      case WM_PAINT:
        PaintFrame(hwnd);
        return 0;
      case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers the whole client area
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN: {
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(hwnd, &p);
        Outside(p, "the browser's frame", message);
        return 0;
      }
      case WM_NCLBUTTONDOWN:
      case WM_NCRBUTTONDOWN:
      case WM_NCMBUTTONDOWN: {
        const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        Outside(p, "the browser's title bar or border", message);
        break;  // the system still moves, sizes or closes the window as asked
      }
      case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
      default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  LRESULT Render(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message) {
      case WM_PAINT:
        PaintGame(hwnd);
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_TIMER:
        if (wParam == kRepaintTimer) Tick();
        return 0;
      case WM_LBUTTONDOWN:
        if (pressed_) Fault(What("a second press at " + PointText(p) + " without a release"));
        pressed_ = true;
        pressedAt_ = p;
        SetCapture(hwnd);
        return 0;
      case WM_LBUTTONUP:
        if (!pressed_) {
          Fault(What("a release at " + PointText(p) + " without a press"));
          return 0;
        }
        pressed_ = false;
        ReleaseCapture();
        if (p.x != pressedAt_.x || p.y != pressedAt_.y)
          Fault(What("a release at " + PointText(p) + " away from the press at " +
                     PointText(pressedAt_)));
        Clicked(pressedAt_);
        return 0;
      case WM_CAPTURECHANGED:
        if (pressed_) {
          pressed_ = false;
          Fault(What("a press at " + PointText(pressedAt_) + " that was never released"));
        }
        return 0;
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN: {
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        Outside(screen, "the page", message);
        return 0;
      }
      default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  // --- What the window receives ------------------------------------------------------------------

  // Lets the game apply what is due by now (tiles that fall, a round whose time ran out), logs
  // what that changed and has the child show it.
  void Tick() {
    const sim::GameScreen before = game_.Current();
    const int round = game_.RoundNumber();
    const std::int64_t timedOut = game_.Totals().roundsTimedOut;
    game_.Update(log_.Ms());
    const bool rescaled = FollowDisplayScale();
    if (game_.Totals().roundsTimedOut != timedOut)
      log_.Write("timeout round=" + std::to_string(round));
    if (game_.Current() != before) LogScreen();
    if (rescaled || game_.Version() != renderedVersion_) InvalidateRect(child_, nullptr, FALSE);
  }

  void LogScreen() {
    log_.Write("screen now=" + ScreenName(game_.Current()) +
               " step=" + std::to_string(game_.ScriptPosition() + 1));
  }

  // The scale the game is drawn at: the DPI of the display that holds the window (96 is 100 %)
  // times the page's zoom. True when it changed, which the log tells.
  bool FollowDisplayScale() {
    const int dpi = win32::DisplayDpiOf(frame_);
    const double scale =
        std::clamp(ScaleOf(dpi, options_.zoomPercent), kSmallestScale, kLargestScale);
    if (scale == scale_) return false;
    scale_ = scale;
    const Size size = ScaledSize({sim::kGameAreaWidth, sim::kGameAreaHeight}, scale_);
    scaledFrame_.Resize(size.width, size.height);
    dibPixels_.resize(static_cast<std::size_t>(size.width) * size.height);
    drawnAtScale_ = false;
    char scaleText[32];
    std::snprintf(scaleText, sizeof scaleText, "%g", scale_);
    log_.Write("scale dpi=" + std::to_string(dpi) +
               " zoom=" + std::to_string(options_.zoomPercent) + " scale=" + scaleText +
               " drawing=" + (options_.drawing == sim::Drawing::Smoothed ? "smooth" : "sharp") +
               " game=" + SizeText(size.width, size.height));
    return true;
  }

  // The game's point that a point of the child shows: the one its sharp drawing shows there.
  POINT GamePointAt(POINT inChild) const {
    const Point at = DesignPointAt({inChild.x, inChild.y}, scale_);
    return {at.x, at.y};
  }

  // A left click on the child at `inChild`, in client coordinates: the game's, unless scaled.
  void Clicked(POINT inChild) {
    const POINT at = GamePointAt(inChild);
    Tick();
    const sim::GameScreen before = game_.Current();
    if (at.x >= 0 && at.y >= 0 && at.x < sim::kGameAreaWidth && at.y < sim::kGameAreaHeight) {
      game_.Click({at.x, at.y}, log_.Ms());
      const sim::SimGame::Event& event = game_.Events().back();
      if (event.fault) {
        Fault("at=" + PointText(at) + " screen=" + ScreenName(event.screen) + " " +
              What(event.what));
      } else {
        log_.Write("click at=" + PointText(at) + " screen=" + ScreenName(event.screen) +
                   " next=" + ScreenName(game_.Current()) + " " + TargetText(event));
        if (event.target == Target::FinishButton || event.target == Target::BuzzButton)
          LogWord(game_.Words().back());
      }
    } else {
      POINT screen = inChild;
      ClientToScreen(child_, &screen);
      Outside(screen, "the page beside the game", WM_LBUTTONDOWN);
    }
    if (game_.Current() != before || game_.Version() != renderedVersion_) {
      if (game_.Current() != before) LogScreen();
      InvalidateRect(child_, nullptr, FALSE);
      UpdateWindow(child_);
    }
  }

  static std::string TargetText(const sim::SimGame::Event& event) {
    switch (event.target) {
      case Target::ScreenButton:
        return "on=button";
      case Target::Tile:
        return "on=tile cell=" + std::to_string(event.cell);
      case Target::FinishButton:
        return "on=finish";
      case Target::BuzzButton:
        return "on=buzz";
      case Target::Nothing:
      case Target::OutsideGame:
        break;
    }
    return "on=nothing";
  }

  void LogWord(const sim::SimGame::Word& w) {
    std::string cells;
    for (int cell : w.cells) cells += (cells.empty() ? "" : ",") + std::to_string(cell);
    log_.Write("word round=" + std::to_string(w.round) + " kind=" + RoundKindName(w.kind) +
               " cells=" + cells + " letters=" + w.letters +
               " scored=" + (w.scored ? "yes" : "no") + " word=" + w.word +
               " points=" + std::to_string(w.points) + " score=" + std::to_string(game_.Score()) +
               " longest=" + std::to_string(LongestLetters(w)) + " verdict=\"" + w.verdict + "\"");
  }

  // The yardstick of play strength: how many letters the longest word has that Zindle's growing
  // rule can spell on the board a word was spelled on. Stars stand for any letter only where
  // Zindle reads them so, in five-letter rounds. A solve takes a fraction of a millisecond
  // (BM_LongestWord in bench/play_bench), so the click that submitted the word waits no longer.
  static int LongestLetters(const sim::SimGame::Word& w) {
    const sim::StarCells stars =
        w.kind == sim::RoundKind::FiveLetter ? sim::StarCells::AnyLetter : sim::StarCells::Unused;
    const sim::Spelled longest =
        sim::LongestWord(sim::LettersOf(w.board), sim::GameDictionary::Shared().Index(), stars);
    return static_cast<int>(longest.word.size());
  }

  // A press that reached the window somewhere other than the game area, or with another button.
  void Outside(POINT screen, const std::string& where, UINT message) {
    Tick();
    const bool left = message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN;
    game_.ClickOutside({screen.x, screen.y}, log_.Ms(), where);
    Fault("screenat=" + PointText(screen) + " screen=" + ScreenName(game_.Current()) + " " +
          What((left ? "click on " : "press of another button on ") + where));
  }

  // `fields` are the line's key=value pairs.
  void Fault(const std::string& fields) {
    ++faults_;
    log_.Write("fault " + fields);
  }

  void LogStart() {
    std::string script;
    for (const sim::Step& step : options_.script)
      script += (script.empty() ? "" : ",") + StepName(step);
    std::string refused;
    for (const std::string& word : options_.refusedWords)
      refused += (refused.empty() ? "" : ",") + word;
    log_.Write("start title=\"" + options_.title + "\" script=" + script +
               " scheme=" + (options_.scheme == sim::Scheme::Light ? "light" : "standard") +
               " seed=" + std::to_string(options_.seed) +
               " at=" + PointText({options_.at.x, options_.at.y}) +
               " child=" + SizeText(options_.child.width, options_.child.height) +
               " refuse-share=" + std::to_string(options_.refusePerMille) + " refuse=" + refused +
               " clear-delay=" + std::to_string(options_.clearDelayMs) +
               " round-time=" + std::to_string(options_.roundTimeMs) + " selection=" +
               (!options_.drawsSelection   ? "none"
                : options_.deselectsOnSend ? "let-go"
                                           : "drawn"));
    LogScreen();
  }

  // --- Layout and painting --------------------------------------------------------------------

  void FitChild(int clientWidth, int clientHeight) {
    const int width = std::max(0, clientWidth - kMargins.left - kMargins.right);
    const int height = std::max(0, clientHeight - kMargins.top - kMargins.bottom);
    MoveWindow(child_, kMargins.left, kMargins.top, width, height, TRUE);
    RECT outer{};
    GetWindowRect(frame_, &outer);
    log_.Write("size outer=" + SizeText(outer.right - outer.left, outer.bottom - outer.top) +
               " child=" + SizeText(width, height));
  }

  void PaintFrame(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH frameBrush = CreateSolidBrush(kFrameColour);
    FillRect(dc, &client, frameBrush);
    DeleteObject(frameBrush);
    // An address bar with the page's title, so that a screenshot shows what this window is.
    RECT bar{kMargins.left + 80, 44, client.right - kMargins.right - 80, 76};
    if (bar.right > bar.left) {
      HBRUSH barBrush = CreateSolidBrush(kAddressBarColour);
      FillRect(dc, &bar, barBrush);
      DeleteObject(barBrush);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, kAddressTextColour);
      RECT text = bar;
      text.left += 12;
      DrawTextW(dc, L"zindle-stand-in://game", -1, &text,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    EndPaint(hwnd, &ps);
  }

  // The game's frame at the scale, in the layout of a 32-bit DIB (0x00RRGGBB), rendered again
  // only when the game shows something new or the scale changed.
  void RenderGame() {
    if (drawnAtScale_ && game_.Version() == renderedVersion_) return;
    game_.Render(gameFrame_);
    sim::DrawScaled(gameFrame_, scale_, options_.drawing, {0, 0}, scaledFrame_);
    const std::size_t pixels = dibPixels_.size();
    const Colour* in = scaledFrame_.Data();
    for (std::size_t i = 0; i < pixels; ++i) {
      const Colour c = in[i];
      dibPixels_[i] = (static_cast<std::uint32_t>(RedOf(c)) << 16) |
                      (static_cast<std::uint32_t>(GreenOf(c)) << 8) |
                      static_cast<std::uint32_t>(BlueOf(c));
    }
    renderedVersion_ = game_.Version();
    drawnAtScale_ = true;
  }

  void PaintGame(HWND hwnd) {
    RenderGame();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const int width = scaledFrame_.Width(), height = scaledFrame_.Height();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, like the frame
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, height, dibPixels_.data(), &info,
                      DIB_RGB_COLORS);
    // A child larger than the game shows the empty page to the right of and below it.
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH page = CreateSolidBrush(kPageColour);
    const RECT right{width, 0, client.right, client.bottom};
    const RECT below{0, height, width, client.bottom};
    if (right.right > right.left) FillRect(dc, &right, page);
    if (below.bottom > below.top) FillRect(dc, &below, page);
    DeleteObject(page);
    EndPaint(hwnd, &ps);
  }

  HINSTANCE instance_;
  StandInOptions options_;
  sim::SimGame game_;
  EventLog log_;
  HWND frame_ = nullptr;
  HWND child_ = nullptr;
  zindle::Frame gameFrame_;    // the game at 100 %
  double scale_ = 0;           // what it is drawn at; 0 before the window exists
  zindle::Frame scaledFrame_;  // the game at the scale
  bool drawnAtScale_ = false;  // whether scaledFrame_ shows the game at the scale
  std::vector<std::uint32_t> dibPixels_;
  std::uint64_t renderedVersion_ = 0;
  bool pressed_ = false;
  POINT pressedAt_{0, 0};
  int faults_ = 0;
};

std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Narrow(words[i]));
  if (words) LocalFree(words);
  return args;
}

}  // namespace
}  // namespace zindle::browser

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using namespace zindle::browser;
  // Sizes and pixels in physical pixels, as Zindle measures and copies them.
  SetProcessDPIAware();
  const ParsedOptions parsed = ParseStandInOptions(Arguments());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ZindleBrowser: %s\n%.*s", parsed.error.c_str(),
                 static_cast<int>(kUsage.size()), kUsage.data());
    return 2;
  }
  StandIn standIn(instance, parsed.options);
  if (!standIn.OpenLog()) {
    std::fprintf(stderr, "ZindleBrowser: cannot write the log %s\n",
                 parsed.options.logPath.c_str());
    return 2;
  }
  if (!standIn.Create()) {
    standIn.LogLine("fault " + What("the windows could not be created"));
    return 1;
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  standIn.LogEnd();
  return 0;
}
