#include "sim/fault_injector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/scale.h"
#include "desktop/game_locator.h"
#include "play/unrecognised.h"

namespace zindle::sim {
namespace {

// A fault drawn to start between two cells waits this long for a click on a tile, then starts
// anyway.
constexpr std::int64_t kArmedWaitMs = 20'000;
// "For ever", for the counters of failed copies and refused clicks: the fault's end resets them.
constexpr int kEveryOne = std::numeric_limits<int>::max() / 2;
constexpr std::int64_t kSecondMs = 1'000, kHourMs = 3'600'000, kDayMs = 24 * kHourMs;

std::int32_t I32(std::int64_t v) {
  return static_cast<std::int32_t>(v);
}

std::string ScaleText(double scale) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", scale);
  return buf;
}

// Removes the window `h` when called, if it still exists.
std::function<void()> RemoveLater(SimDesktop& desktop, WindowHandle h) {
  return [&desktop, h] {
    if (desktop.Exists(h)) desktop.RemoveWindow(h);
  };
}

BrowserConfig BrowserAt(Point childOrigin, Size childSize, std::string title) {
  BrowserConfig config;
  config.title = std::move(title);
  config.childOrigin = childOrigin;
  config.childSize = childSize;
  return config;
}

}  // namespace

std::optional<FaultKind> FaultKindNamed(std::string_view name) {
  for (const FaultKindEntry& e : kFaultKinds)
    if (e.name == name) return e.kind;
  return std::nullopt;
}

FaultInjector::FaultInjector(GameSession& session, FaultPlan plan, std::vector<Step> secondScript)
    : session_(session),
      plan_(std::move(plan)),
      random_(plan_.seed),
      kinds_(plan_.kinds),
      secondScript_(std::move(secondScript)) {
  if (kinds_.empty())
    for (const FaultKindEntry& e : kFaultKinds) kinds_.push_back(e.kind);
  if (!plan_.beside.Empty()) session_.sim.desktop.AddDisplay(plan_.beside);
  GameRules rules;
  rules.seed = static_cast<std::uint32_t>(plan_.seed * 7919 + 17);
  secondGame_ = std::make_unique<SimGame>(secondScript_, Scheme::Standard, rules);
  secondGame_->SetKeepHistory(false);
}

FaultInjector::~FaultInjector() {
  secondBrowser_.reset();  // before the game it shows
}

std::vector<FaultInjector::Fault> FaultInjector::Active() const {
  std::vector<Fault> faults;
  for (const Running& r : running_) faults.push_back(r.fault);
  return faults;
}

void FaultInjector::Begin() {
  ScheduleNext();
}

void FaultInjector::ScheduleNext() {
  if (plan_.perHour <= 0 || kinds_.empty()) return;
  const double meanMs = static_cast<double>(kHourMs) / plan_.perHour;
  const auto gap =
      static_cast<std::int64_t>(std::exponential_distribution<double>(1.0 / meanMs)(random_)) + 1;
  const std::int64_t draw = ++draws_;
  session_.sim.ui.At(session_.sim.NowMs() + gap, [this, draw] {
    ScheduleNext();
    const std::optional<FaultKind> kind = DrawKind();
    if (!kind) return;
    if (armed_ || Chance() >= plan_.betweenCellsShare) return Start(*kind, false);
    armed_ = kind;
    armedDraw_ = draw;
    session_.sim.ui.At(session_.sim.NowMs() + kArmedWaitMs, [this, draw] {
      if (!armed_ || armedDraw_ != draw) return;
      const FaultKind k = *armed_;
      armed_.reset();
      Start(k, false);
    });
  });
}

std::optional<FaultKind> FaultInjector::DrawKind() {
  // One fault of each kind at a time: its end puts back what it changed.
  std::vector<FaultKind> free;
  for (FaultKind k : kinds_) {
    const bool running = std::any_of(running_.begin(), running_.end(),
                                     [k](const Running& r) { return r.fault.kind == k; });
    if (!running && armed_ != k) free.push_back(k);
  }
  if (free.empty()) return std::nullopt;
  return free[static_cast<std::size_t>(Uniform(0, static_cast<std::int64_t>(free.size()) - 1))];
}

void FaultInjector::AfterClick(bool onTile) {
  if (!onTile || !armed_) return;
  const FaultKind k = *armed_;
  armed_.reset();
  Start(k, true);
}

void FaultInjector::Start(FaultKind kind, bool betweenCells) {
  const std::int64_t now = session_.sim.NowMs();
  const std::int64_t duration = DrawDuration(kind);
  auto [what, end] = (this->*FaultKindOf(kind).start)(duration);
  Fault fault{nextId_++, kind, now, now + duration, betweenCells, std::move(what)};
  ++started_[static_cast<std::size_t>(kind)];
  if (betweenCells) ++betweenCells_;
  running_.push_back({fault, std::move(end)});
  if (listener_) listener_(fault, true);
  if (duration == 0) return End(fault.id);
  session_.sim.ui.At(fault.endMs, [this, id = fault.id] { End(id); });
}

void FaultInjector::End(std::int64_t id) {
  auto it = std::find_if(running_.begin(), running_.end(),
                         [id](const Running& r) { return r.fault.id == id; });
  if (it == running_.end()) return;
  Running ending = std::move(*it);
  running_.erase(it);
  if (ending.end) ending.end();
  ending.fault.endMs = session_.sim.NowMs();
  if (listener_) listener_(ending.fault, false);
}

std::int64_t FaultInjector::DrawDuration(FaultKind kind) {
  const FaultKindEntry& e = FaultKindOf(kind);
  if (e.longestMs <= 0) return 0;
  const double low = std::log(static_cast<double>(e.shortestMs));
  const double high = std::log(static_cast<double>(e.longestMs));
  return static_cast<std::int64_t>(
      std::exp(std::uniform_real_distribution<double>(low, high)(random_)));
}

std::int64_t FaultInjector::Uniform(std::int64_t low, std::int64_t high) {
  return std::uniform_int_distribution<std::int64_t>(low, high)(random_);
}

Rect FaultInjector::GameArea() const {
  if (SimBrowser* b = session_.Browser()) return session_.sim.desktop.WindowRect(b->Child());
  return {300, 200, 300 + kGameWidth, 200 + kGameHeight};
}

Point FaultInjector::HomeSpot() {
  return {static_cast<std::int32_t>(Uniform(kHomeArea.left, kHomeArea.right - kGameWidth)),
          static_cast<std::int32_t>(Uniform(kHomeArea.top, kHomeArea.bottom - kGameHeight))};
}

std::string FaultInjector::DrawTitle() {
  // Mostly the usual title; now and then one of the others the game may carry.
  if (Chance() < 0.7) return TitleOfOneTab(kGameTitles[0]);
  return TitleOfOneTab(kGameTitles[static_cast<std::size_t>(Uniform(0, kGameTitles.size() - 1))]);
}

Rect FaultInjector::AllDisplays() const {
  const Rect primary{0, 0, plan_.display.width, plan_.display.height};
  return plan_.beside.Empty() ? primary : Enclosing(primary, plan_.beside);
}

bool FaultInjector::PlaysAt(Point origin, double scale) {
  if (scale < kLeastScale - 1e-9 || scale > kMostScale + 1e-9) return false;
  const Size size = ScaledSize(kGameSize, scale);
  return session_.sim.desktop.OnOneDisplay(
      {origin.x, origin.y, origin.x + size.width, origin.y + size.height});
}

Size FaultInjector::DrawBrowserSize() {
  if (Chance() < 0.7) return {kGameWidth, kGameHeight};
  return {static_cast<std::int32_t>(Uniform(640, 1000)),
          static_cast<std::int32_t>(Uniform(480, 700))};
}

FaultInjector::Injected FaultInjector::StartCoverGame(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  const Rect g = GameArea();
  Rect r;
  std::string where;
  switch (Uniform(0, 3)) {
    case 0: {  // anywhere over the game, corners or not
      const std::int64_t w = Uniform(40, 900), h = Uniform(30, 650);
      r.left = I32(Uniform(g.left - w + 1, g.right - 1));
      r.top = I32(Uniform(g.top - h + 1, g.bottom - 1));
      r.right = I32(r.left + w);
      r.bottom = I32(r.top + h);
      where = "over part of the game";
      break;
    }
    case 1: {  // inside the game, its corners free
      const std::int64_t w = Uniform(20, 400), h = Uniform(20, 300);
      r.left = I32(Uniform(g.left + 10, g.right - 10 - w));
      r.top = I32(Uniform(g.top + 10, g.bottom - 10 - h));
      r.right = I32(r.left + w);
      r.bottom = I32(r.top + h);
      where = "inside the game, corners free";
      break;
    }
    case 2: {  // the strip right of the corner probes, which the locator does not look at
      r.left = I32(Uniform(g.left + 800, g.left + 846));
      r.top = I32(Uniform(g.top + 5, g.bottom - 100));
      r.right = I32(r.left + Uniform(2, 300));
      r.bottom = I32(r.top + Uniform(10, 95));
      where = "over the game's right strip";
      break;
    }
    default:
      r = {g.left - 20, g.top - 20, g.right + 20, g.bottom + 20};
      where = "over the whole game";
      break;
  }
  SimWindow w;
  w.title = "Untitled - Notepad";
  w.className = "Notepad";
  w.rect = r;
  w.topmost = Chance() < 0.5;
  w.fill = Rgb(static_cast<int>(Uniform(0, 255)), static_cast<int>(Uniform(0, 255)),
               static_cast<int>(Uniform(0, 255)));
  const WindowHandle h = desktop.AddWindow(std::move(w));
  return {std::string(desktop.Window(h).topmost ? "topmost " : "") + "window " + RectText(r) + " " +
              where + " " + RectText(g),
          RemoveLater(desktop, h)};
}

FaultInjector::Injected FaultInjector::StartCoverZindle(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  const Rect z = session_.sim.ui.WindowRect();
  SimWindow w;
  w.title = "Calculator";
  w.className = "CalcFrame";
  w.rect = {I32(z.left - Uniform(0, 1000)), I32(z.top - Uniform(0, 10)),
            I32(z.right + Uniform(0, 20)), I32(z.bottom + Uniform(0, 600))};
  w.topmost = Chance() < 0.7;
  const Rect r = w.rect;
  const WindowHandle h = desktop.AddWindow(std::move(w));
  return {std::string(desktop.Window(h).topmost ? "topmost " : "") + "window " + RectText(r) +
              " over Zindle's window " + RectText(z),
          RemoveLater(desktop, h)};
}

FaultInjector::Injected FaultInjector::StartFailedCopies(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  desktop.FailCaptures(kEveryOne);
  return {"every screen copy fails", [&desktop] { desktop.FailCaptures(0); }};
}

FaultInjector::Injected FaultInjector::StartRefusedClicks(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  desktop.RefuseClicks(kEveryOne);
  return {"every click is refused", [&desktop] { desktop.RefuseClicks(0); }};
}

FaultInjector::Injected FaultInjector::StartDisplaySize(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  Size size;
  if (Chance() < 0.6) {
    size = {I32(Uniform(640, 1600)), I32(Uniform(480, 1000))};
  } else {
    constexpr std::array<Size, 3> kLarger{{{2560, 1440}, {3840, 2160}, {1920, 1200}}};
    size = kLarger[static_cast<std::size_t>(Uniform(0, 2))];
  }
  desktop.SetDisplaySize(size);
  return {"display " + std::to_string(size.width) + " x " + std::to_string(size.height) +
              ", game at " + RectText(GameArea()),
          [this, &desktop] { desktop.SetDisplaySize(plan_.display); }};
}

FaultInjector::Injected FaultInjector::StartBrowserClosed(std::int64_t /*durationMs*/) {
  const bool open = session_.Browser() != nullptr;
  session_.CloseBrowser();
  return {open ? "browser closed" : "browser closed already", [this] {
            const Point at = HomeSpot();
            const Size size = DrawBrowserSize();
            session_.OpenBrowser(BrowserAt(at, size, DrawTitle()));
          }};
}

FaultInjector::Injected FaultInjector::StartBrowserMinimised(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  SimBrowser* b = session_.Browser();
  if (!b) return {"no browser to minimise", {}};
  const WindowHandle h = b->Window();
  desktop.Window(h).minimised = true;
  return {"browser minimised", [&desktop, h] {
            if (desktop.Exists(h)) desktop.Window(h).minimised = false;
          }};
}

FaultInjector::Injected FaultInjector::StartBrowserMoved(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  SimBrowser* b = session_.Browser();
  if (!b) return {"no browser to move", {}};
  const WindowHandle top = b->Window(), child = b->Child();
  const Point from = b->GameOrigin();
  Point to = HomeSpot();
  std::string how = "on the display";
  if (Chance() < 0.3) {
    // Partly off the displays: beyond one edge or two.
    const Rect all = AllDisplays();
    const std::int64_t pick = Uniform(0, 2);
    if (pick != 1)
      to.x = I32(Chance() < 0.5 ? Uniform(all.left - 700, all.left - 100)
                                : Uniform(all.right - 720, all.right - 120));
    if (pick != 0)
      to.y = I32(Chance() < 0.5 ? Uniform(all.top - 500, all.top - 100)
                                : Uniform(all.bottom - 480, all.bottom - 80));
    how = "partly off the display";
  }
  desktop.MoveWindowBy(top, to.x - from.x, to.y - from.y);
  return {"browser moved " + how + ": game from " + PointText(from) + " to " + PointText(to),
          [this, &desktop, top, child] {
            if (!desktop.Exists(child)) return;
            const Rect now = desktop.WindowRect(child);
            const Point home = HomeSpot();
            desktop.MoveWindowBy(top, home.x - now.left, home.y - now.top);
          }};
}

FaultInjector::Injected FaultInjector::StartBrowserResized(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  SimBrowser* b = session_.Browser();
  if (!b) return {"no browser to resize", {}};
  const Rect outer = desktop.WindowRect(b->Window());
  std::int64_t dw = 0, dh = 0;
  while (dw == 0 && dh == 0) {
    dw = Uniform(-300, 300);
    dh = Uniform(-200, 200);
  }
  desktop.ResizeWindow(b->Window(), I32(outer.Width() + dw), I32(outer.Height() + dh));
  const Size s = b->ChildSize();
  return {
      "browser resized: drawing area " + std::to_string(s.width) + " x " + std::to_string(s.height),
      {}};
}

FaultInjector::Injected FaultInjector::StartSecondGame(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  if (secondGame_->ScriptDone()) secondGame_->SetScript(secondScript_);
  const std::string title =
      TitleOfOneTab(kGameTitles[static_cast<std::size_t>(Uniform(0, kGameTitles.size() - 1))]);
  Point at = HomeSpot();
  if (Chance() < 0.3) at = {I32(Uniform(-400, 1500)), I32(Uniform(-300, 900))};
  secondBrowser_ = std::make_unique<SimBrowser>(desktop, session_.sim.clock, *secondGame_,
                                                BrowserAt(at, DrawBrowserSize(), title));
  return {"second browser \"" + title + "\", its game at " +
              RectText(desktop.WindowRect(secondBrowser_->Child())),
          [this] {
            // Its page closes with it: opened again, it has forgotten what was selected.
            secondBrowser_.reset();
            secondGame_->Reload();
          }};
}

FaultInjector::Injected FaultInjector::StartCtrlPressed(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  desktop.SetCtrl(true);
  return {"Ctrl held", [this, &desktop] {
            desktop.SetCtrl(false);
            if (!PlayStarted(session_.sim.main.Mode())) session_.sim.Choose(Command::Start);
          }};
}

FaultInjector::Injected FaultInjector::StartTickJump(std::int64_t /*durationMs*/) {
  const double r = Chance();
  const std::int64_t ms = r < 0.6   ? Uniform(kSecondMs, kHourMs)
                          : r < 0.9 ? Uniform(kHourMs, 16 * kHourMs)
                                    : Uniform(kDayMs, 40 * kDayMs);
  const std::int32_t before = session_.sim.clock.TickCount();
  session_.sim.clock.JumpTickCount(static_cast<std::uint32_t>(ms));
  // The machine slept: the games' pages, whose time went on meanwhile, have settled.
  session_.game.Settle();
  if (secondGame_) secondGame_->Settle();
  return {"tick count jumps " + std::to_string(ms) + " ms ahead, from " + std::to_string(before) +
              " to " + std::to_string(session_.sim.clock.TickCount()),
          {}};
}

FaultInjector::Injected FaultInjector::StartLateTimers(std::int64_t durationMs) {
  session_.sim.ui.Stall(durationMs);
  return {"busy for " + std::to_string(durationMs) + " ms", {}};
}

FaultInjector::Injected FaultInjector::StartSlowGame(std::int64_t /*durationMs*/) {
  const std::int64_t delay = Uniform(100, 5000);
  return {"the game clears a word it took after " + std::to_string(delay) + " ms",
          ShowAnswers([delay](GameRules& r) { r.clearDelayMs = delay; })};
}

FaultInjector::Injected FaultInjector::StartLostClicks(std::int64_t /*durationMs*/) {
  return {"1 click in 11 never reaches the game",
          ShowAnswers([](GameRules& r) { r.losePerMille = 91; })};
}

std::function<void()> FaultInjector::ShowAnswers(std::function<void(GameRules&)> change) {
  if (rulesChanges_.empty()) ownRules_ = session_.game.Rules();
  const std::int64_t token = nextRulesToken_++;
  rulesChanges_.push_back({token, std::move(change)});
  ApplyRulesChanges();
  return [this, token] {
    std::erase_if(rulesChanges_, [token](const RulesChange& c) { return c.token == token; });
    ApplyRulesChanges();
  };
}

void FaultInjector::ApplyRulesChanges() {
  GameRules rules = ownRules_;
  for (const RulesChange& c : rulesChanges_) c.change(rules);
  SimGame& game = session_.game;
  game.ShowAnswersAs(rules);
  game.LoseClicks(rules.losePerMille);
}

FaultInjector::Injected FaultInjector::StartPlainSelection(std::int64_t /*durationMs*/) {
  const std::int64_t delay = Uniform(100, 5000);
  return {"the game draws no selection and clears a word it took after " + std::to_string(delay) +
              " ms",
          ShowAnswers([delay](GameRules& r) {
            r.drawsSelection = false;
            r.clearDelayMs = delay;
          })};
}

FaultInjector::Injected FaultInjector::StartSendLetsGo(std::int64_t /*durationMs*/) {
  const std::int64_t delay = Uniform(1000, 10000);
  return {"the game lets go of the selection on sending and clears after " + std::to_string(delay) +
              " ms",
          ShowAnswers([delay](GameRules& r) {
            r.deselectsOnSend = true;
            r.clearDelayMs = delay;
          })};
}

FaultInjector::Injected FaultInjector::StartDroppedClicks(std::int64_t /*durationMs*/) {
  const std::int64_t delay = Uniform(1000, 5000);
  return {
      "the game drops clicks while a word's tiles wait " + std::to_string(delay) + " ms to fall",
      ShowAnswers([delay](GameRules& r) {
        r.dropsClicksWhileFalling = true;
        r.clearDelayMs = delay;
      })};
}

FaultInjector::Injected FaultInjector::StartLossyClicks(std::int64_t /*durationMs*/) {
  return {"1 click in 3 never reaches the game",
          ShowAnswers([](GameRules& r) { r.losePerMille = 333; })};
}

FaultInjector::Injected FaultInjector::StartDeafGame(std::int64_t /*durationMs*/) {
  return {"no click reaches the game", ShowAnswers([](GameRules& r) { r.losePerMille = 1000; })};
}

FaultInjector::Injected FaultInjector::StartFrozenGame(std::int64_t durationMs) {
  session_.game.FreezeUntil(session_.sim.NowMs() + durationMs);
  return {"the game hangs for " + std::to_string(durationMs) + " ms", {}};
}

FaultInjector::Injected FaultInjector::StartPopUp(std::int64_t /*durationMs*/) {
  constexpr std::array<GameScreen, 6> kOkay{GameScreen::OkayPopup1, GameScreen::OkayPopup2,
                                            GameScreen::OkayPopup3, GameScreen::OkayPopup4,
                                            GameScreen::OkayPopup5, GameScreen::OkayPopup6};
  const GameScreen popup = kOkay[static_cast<std::size_t>(Uniform(0, 5))];
  const bool shown = session_.game.Interrupt(popup);
  return {shown ? "a pop-up over the board: " + std::string(LayoutOf(popup).name)
                : "no board for a pop-up",
          {}};
}

FaultInjector::Injected FaultInjector::StartRoundEnds(std::int64_t /*durationMs*/) {
  return {session_.game.EndRound() ? "the round ends" : "no round to end", {}};
}

FaultInjector::Injected FaultInjector::StartPressOnly(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  desktop.TakeOnlyPresses(1);
  return {"the next click's release is refused", {}};
}

FaultInjector::Injected FaultInjector::StartPageZoom(std::int64_t /*durationMs*/) {
  SimBrowser* b = session_.Browser();
  if (!b) return {"no browser to zoom", {}};
  // The zooms at which the game plays on this display and, sized for it by Zindle where it
  // stands, stays on the display (unless another fault has put it off already).
  const Point origin = b->GameOrigin();
  const int dpi = session_.sim.desktop.DisplayDpi(b->Window());
  const bool onDisplay = PlaysAt(origin, b->Scale());
  std::vector<int> zooms;
  for (int zoom : kUserZooms) {
    const double scale = ScaleOf(dpi, zoom);
    if (scale == b->Scale()) continue;
    if (onDisplay ? PlaysAt(origin, scale)
                  : scale >= kLeastScale - 1e-9 && scale <= kMostScale + 1e-9)
      zooms.push_back(zoom);
  }
  if (zooms.empty()) return {"no zoom that keeps the game on the display", {}};
  const int zoom = zooms[static_cast<std::size_t>(Uniform(0, I32(zooms.size()) - 1))];
  const bool smoothed = Chance() < 0.5;
  b->SetZoom(zoom);
  b->SetDrawing(smoothed ? Drawing::Smoothed : Drawing::Sharp);
  const Size size = b->GameSize();
  // Undone on whichever browser is open then: one opened meanwhile shows the page at 100 % already.
  return {"page zoom " + std::to_string(zoom) + " %, drawn " + (smoothed ? "smoothed" : "sharp") +
              ": the game at " + ScaleText(b->Scale()) + " takes " + std::to_string(size.width) +
              " x " + std::to_string(size.height) + " from " + PointText(origin),
          [this] {
            if (SimBrowser* now = session_.Browser()) {
              now->SetZoom(100);
              now->SetDrawing(Drawing::Sharp);
            }
          }};
}

FaultInjector::Injected FaultInjector::StartLateDrawing(std::int64_t /*durationMs*/) {
  SimBrowser* b = session_.Browser();
  if (!b) return {"no browser to draw late", {}};
  const std::int64_t ms = Uniform(20, 150);
  b->SetDrawsAfter(ms);
  // Undone on whichever browser is open then: one opened meanwhile draws at once already.
  return {"the page shows a change " + std::to_string(ms) + " ms after it", [this] {
            if (SimBrowser* now = session_.Browser()) now->SetDrawsAfter(0);
          }};
}

FaultInjector::Injected FaultInjector::StartDisplayDpi(std::int64_t /*durationMs*/) {
  SimDesktop& desktop = session_.sim.desktop;
  SimBrowser* b = session_.Browser();
  // The browser to another display (when there is one), or the scaling of the display that
  // holds it: Zindle's own window, on the primary display, rescales with it.
  const bool move = !plan_.beside.Empty() && b && Chance() < 0.4;
  const Point from = b ? b->GameOrigin() : Point{kHomeArea.left, kHomeArea.top};
  Point to = from;
  if (move) {
    const Point home = HomeSpot();
    to = {plan_.beside.left + home.x, plan_.beside.top + home.y};
  }
  // The page's zoom is kept: the game's scale is the new DPI / 96 times it.
  const int dpiNow = b ? desktop.DisplayDpi(b->Window()) : SimDesktop::kDesignDpi;
  const double zoom = b ? b->Scale() * SimDesktop::kDesignDpi / dpiNow : 1.0;
  const bool onDisplay = !b || PlaysAt(from, b->Scale());
  std::vector<int> dpis;
  for (int dpi : kOtherDpis) {
    const double scale = zoom * dpi / SimDesktop::kDesignDpi;
    if (dpi == dpiNow && !move) continue;
    if (onDisplay || move ? PlaysAt(to, scale)
                          : scale >= kLeastScale - 1e-9 && scale <= kMostScale + 1e-9)
      dpis.push_back(dpi);
  }
  if (dpis.empty()) return {"no DPI that keeps the game on the display", {}};
  const int dpi = dpis[static_cast<std::size_t>(Uniform(0, I32(dpis.size()) - 1))];
  const std::string scale =
      b ? ": the game at " + ScaleText(zoom * dpi / SimDesktop::kDesignDpi) : "";
  if (move) {
    desktop.SetDisplayDpi(1, dpi);
    desktop.MoveWindowBy(b->Window(), to.x - from.x, to.y - from.y);
    const WindowHandle top = b->Window(), child = b->Child();
    return {"browser moved to the display beside at " + std::to_string(dpi) + " DPI, game from " +
                PointText(from) + " to " + PointText(to) + scale,
            [this, &desktop, top, child] {
              // Back home, if it is still there; then the display's own DPI.
              if (desktop.Exists(child) && plan_.beside.Contains(desktop.WindowRect(child))) {
                const Rect now = desktop.WindowRect(child);
                const Point home = HomeSpot();
                desktop.MoveWindowBy(top, home.x - now.left, home.y - now.top);
              }
              desktop.SetDisplayDpi(1, SimDesktop::kDesignDpi);
            }};
  }
  SimUi& ui = session_.sim.ui;
  desktop.SetDisplayDpi(0, dpi);
  ui.ChangeDpi(dpi);
  return {"the display's scaling " + std::to_string(dpi) + " DPI" + scale, [&desktop, &ui] {
            desktop.SetDisplayDpi(0, SimDesktop::kDesignDpi);
            ui.ChangeDpi(SimDesktop::kDesignDpi);
          }};
}

}  // namespace zindle::sim
