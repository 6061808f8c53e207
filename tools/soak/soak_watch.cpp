#include "tools/soak/soak_watch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

#include "common/scale.h"
#include "desktop/game_locator.h"

namespace zindle::sim {
namespace {

// The first few violations of each kind are kept with their details.
constexpr int kSamplesPerKind = 5;
constexpr std::size_t kRecentFaults = 6;
constexpr std::string_view kThinkingMark = "\xE2\x80\xA2";  // the bullet of the thinking status

std::string ClockText(std::int64_t ms) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld.%03lld", static_cast<long long>(ms / 3600000),
                static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                static_cast<long long>(ms % 1000));
  return buf;
}

// Whether the game's letters are Zindle's word, each "?" (a star) standing for one character.
bool SameWord(std::string_view word, std::string_view letters) {
  if (word.size() != letters.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (letters[i] != '?' && letters[i] != word[i]) return false;
  return true;
}

std::string ScaleText(double scale) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", scale);
  return buf;
}

std::string CellsText(const std::vector<int>& cells) {
  std::string s;
  for (int c : cells) s += (s.empty() ? "" : ",") + std::to_string(c);
  return s;
}

std::int64_t StatusField(const std::string& line) {
  std::int64_t kb = 0;
  for (char c : line)
    if (c >= '0' && c <= '9') kb = kb * 10 + (c - '0');
  return kb;
}

}  // namespace

MemorySample ReadMemory() {
  MemorySample m;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) m.rssKb = StatusField(line);
    if (line.starts_with("VmHWM:")) m.peakKb = StatusField(line);
  }
  return m;
}

SoakWatch::SoakWatch(GameSession& session, FaultInjector& faults)
    : session_(session),
      ownRules_(session.game.Rules()),
      ownScale_(session.Browser() ? session.Browser()->Scale() : kDesignScale),
      ownDpi_(session.sim.ui.Dpi()),
      faults_(faults) {}

std::string SoakWatch::Now() const {
  return ClockText(session_.sim.NowMs()) + " (tick " +
         std::to_string(session_.sim.clock.TickCount()) + ")";
}

void SoakWatch::Note(Violation v, const std::string& details) {
  const std::int64_t n = ++counts_[static_cast<std::size_t>(v)];
  if (n <= kSamplesPerKind) samples_.emplace_back(v, Now() + ": " + details);
}

std::int64_t SoakWatch::TotalViolations() const {
  std::int64_t total = 0;
  for (std::int64_t n : counts_) total += n;
  return total;
}

std::string SoakWatch::WindowText(WindowHandle h) {
  SimDesktop& desktop = session_.sim.desktop;
  if (h == kNoWindow || !desktop.Exists(h)) return "no window (the desktop)";
  const SimWindow& w = desktop.Window(h);
  std::string text = "\"" + w.title + "\" [" + w.className + "] " + RectText(w.rect);
  if (w.parent != kNoWindow) text += " in " + WindowText(w.parent);
  return text;
}

std::string SoakWatch::FaultsText() const {
  std::string text;
  for (const FaultInjector::Fault& f : faults_.Active())
    text += "; under way since " + ClockText(f.startMs) + ": " +
            std::string(FaultKindOf(f.kind).name) + ", " + f.what;
  for (const std::string& r : recentFaults_) text += "; " + r;
  return text;
}

std::string SoakWatch::SceneText() {
  SimDesktop& desktop = session_.sim.desktop;
  const SimUi& ui = session_.sim.ui;
  std::string text = "status \"" + ui.LabelText(Label::Info) + "\"";
  if (!PlayStarted(main().Mode())) text += ", paused";
  if (main().Stuck().inARow > 0)
    text += ", " + std::to_string(main().Stuck().inARow) + " ticks stuck";
  if (SimBrowser* b = session_.Browser()) {
    text += ", browser " + WindowText(b->Window());
    if (desktop.Window(b->Window()).minimised) text += " minimised";
    text += ", its game " + RectText(desktop.WindowRect(b->Child())) + " drawn at " +
            ScaleText(b->Scale());
  } else {
    text += ", no browser";
  }
  if (SimBrowser* b = faults_.SecondBrowser())
    text += ", second game " + RectText(desktop.WindowRect(b->Child()));
  const Rect d = desktop.PrimaryDisplay();
  text += ", display " + std::to_string(d.Width()) + " x " + std::to_string(d.Height());
  text += ", game screen " + std::string(LayoutOf(session_.game.Current()).name);
  return text;
}

void SoakWatch::OnClick(const SimDesktop::Click& click) {
  ++figures_.clicks;
  SimDesktop& desktop = session_.sim.desktop;
  const std::string what = "click at " + PointText(click.at) + " on " + WindowText(click.window);
  const GameWindow& located = main().Game();
  SimBrowser* hit = nullptr;
  for (SimBrowser* b : {session_.Browser(), faults_.SecondBrowser()})
    if (b && b->Child() == click.window) hit = b;
  Rect area;
  if (!hit) {
    Note(Violation::ClickOffGame, what + FaultsText());
  } else {
    area = desktop.WindowRect(hit->Child());
    const SimWindow& top = desktop.Window(hit->Window());
    const bool titled =
        std::any_of(kGameTitles.begin(), kGameTitles.end(),
                    [&top](const GameTitle& t) { return TitleMatches(t, top.title); });
    if (!titled || top.minimised || !top.visible)
      Note(Violation::ClickOffGame,
           what + " (its browser hidden or not the game's)" + FaultsText());
    // The size the tick's scale gives the game (whether the game is drawn at that scale is
    // the next check's); outside any tick, the size it takes as drawn.
    const Size game = located.Located() ? ScaledSize(kGameSize, located.scale) : hit->GameSize();
    if (area.Width() != game.width || area.Height() != game.height || !area.Contains(click.at))
      Note(Violation::ClickOutsideArea, what + FaultsText());
  }
  if (!desktop.OnDisplay(click.at)) Note(Violation::ClickOffDisplay, what + FaultsText());
  if (!located.Located() || located.child != click.window || (hit && located.area != area))
    Note(Violation::ClickNotLocated,
         what + ", the tick's game " + RectText(located.area) + FaultsText());
  // The point was worked out, and the tiles read, for the located game's scale: the game must
  // be drawn at that scale still when the click lands. Only a click that the game took as the
  // shown screen's button (it has had the click before the watch) did what it was for: the help
  // page's link lies in the game's corner, where it shows at zooms near its own, and a zoom
  // changed while it shows has it clicked at the old scale, mostly on the link.
  const bool answered = std::exchange(buttonAnswered_, false);
  if (hit && located.Located() && std::abs(hit->Scale() - located.scale) > 1e-9) {
    const Point in = hit->GamePointAt({click.at.x - area.left, click.at.y - area.top});
    if (answered)
      ++figures_.oldScaleButtonClicks;
    else
      Note(Violation::ClickAtOldScale, what + ", the game drawn at " + ScaleText(hit->Scale()) +
                                           ", the tick's game at " + ScaleText(located.scale) +
                                           ", on the game's " + PointText(in) + FaultsText());
  }
  if (desktop.CtrlDown()) Note(Violation::ClickWithCtrl, what + FaultsText());
  if (click.after != click.before)
    Note(Violation::PointerNotBack, what + ": pointer before " + PointText(click.before) +
                                        ", after " + PointText(click.after) + FaultsText());
  if (hit) PlaySeen();
  const bool onTile = tileClicked_;
  tileClicked_ = false;
  faults_.AfterClick(onTile);
}

void SoakWatch::OnGameEvent(const SimGame& game, const SimGame::Event& event) {
  using Target = SimGame::Target;
  buttonAnswered_ = !event.lost && event.target == Target::ScreenButton;
  if (event.lost) {
    // The game's own fault: the selection it holds is not the one Zindle clicked.
    ++figures_.lostClicks;
    selections_[&game].lost = true;
    tileClicked_ = false;
    return;
  }
  if (event.screen != GameScreen::Board && event.target != Target::ScreenButton) {
    if (NotDrawnYet(game, game.ScreenChangedAtMs(), event.ms))
      ++figures_.undrawnScreenClicks;
    else
      Note(Violation::ClickOnScreen, event.what + " at " + PointText(event.at) + " on the " +
                                         std::string(LayoutOf(event.screen).name) + "; " +
                                         SceneText() + FaultsText());
  }
  tileClicked_ = event.target == Target::Tile && !game.Selection().empty() &&
                 game.Selection().back() == event.cell;
  if (event.target == Target::Tile && game.Selection().size() == 1 &&
      game.Selection().front() == event.cell) {
    const bool lost = selections_[&game].lost;
    selections_[&game] = {true, event.ms, event.cell, game.Tiles(), lost};
  }
  if (event.target == Target::Tile) selections_[&game].lastTileMs = event.ms;
  if (event.target == Target::FinishButton || event.target == Target::BuzzButton)
    CheckWord(game, event);
  if (event.fault) {
    NoteGameFault(game, event);
  } else {
    figures_.streak = {};
  }
}

void SoakWatch::NoteGameFault(const SimGame& game, const SimGame::Event& event) {
  // What the game said, without the tile's letter and cell, so that alike faults count together.
  std::string kind = event.what;
  if (kind.starts_with("tile "))
    kind = "tile" + kind.substr(std::min(kind.find(')'), kind.size()) + 1);
  if (kind.starts_with("click on the empty cell")) kind = "click on an empty cell";
  const std::string text = Now() + ": " + (&game == &session_.game ? "" : "second game: ") +
                           event.what + " at " + PointText(event.at) + " on the " +
                           std::string(LayoutOf(event.screen).name) + "; " + SceneText() +
                           FaultsText();
  if (++figures_.gameFaults[kind] <= 2) figures_.gameFaultSamples.push_back(text);
  auto& streak = figures_.streak;
  if (streak.clicks++ == 0) {
    streak.fromMs = event.ms;
    streak.first = text;
  }
  streak.toMs = event.ms;
  if (streak.clicks > figures_.longestStreak.clicks) figures_.longestStreak = streak;
}

void SoakWatch::CheckWord(const SimGame& game, const SimGame::Event& event) {
  ++figures_.entries;
  SelectionStart start = selections_[&game];
  selections_[&game] = {};
  const SimGame::Word& w = game.Words().back();
  const Thinking& thinking = main().Play().thinking;
  // Zindle finishing the tiles a stopped entry left selected: no word of its own, so that the
  // next one starts on its own.
  if (thinking.SelectionLeftIn(main().Game().child)) {
    ++figures_.selectionsFinished;
    return;
  }
  std::vector<int> path;
  for (int i = 1; i <= std::clamp<int>(thinking.bestPath[0], 0, 10); ++i)
    path.push_back(thinking.bestPath[static_cast<std::size_t>(i)]);
  const std::string what = "\"" + w.letters + "\" on cells " + CellsText(w.cells) + " (" +
                           event.what + "), Zindle's word \"" + thinking.bestWord + "\" on cells " +
                           CellsText(path);
  if (w.cells.empty()) {
    // The game lost the clicks on the word's tiles: its own fault, not a word Zindle made up.
    if (start.lost) {
      ++figures_.wordsWithLostClicks;
      return;
    }
    Note(Violation::WordNotOnBoard, "finish clicked with no tile selected: " + what + FaultsText());
    return;
  }
  if (!start.any || start.cell != w.cells.front()) {
    Note(Violation::WordNotOnBoard, "no first tile click seen for " + what + FaultsText());
  } else {
    const std::string then = Spelling(start.board, w.cells);
    if (then != w.letters)
      Note(Violation::WordNotOnBoard, what + ": at the first tile click (" + ClockText(start.ms) +
                                          ") the cells spelled \"" + then + "\"" + FaultsText());
  }
  if (start.lost) {
    ++figures_.wordsWithLostClicks;
  } else if (!SameWord(thinking.bestWord, w.letters) || path != w.cells) {
    // Tiles that fell while the last look waited: the page may not have shown them by the final
    // click. Those that fell under its clicks show by the last look, which waits for them.
    if (game.TilesChangedAtMs() > start.lastTileMs &&
        NotDrawnYet(game, game.TilesChangedAtMs(), event.ms))
      ++figures_.undrawnFalls;
    else
      Note(Violation::WordNotAsThought, what + FaultsText());
  }
}

bool SoakWatch::NotDrawnYet(const SimGame& game, std::int64_t changedAt, std::int64_t ms) {
  const SimBrowser* b = &game == &session_.game ? session_.Browser() : nullptr;
  return b != nullptr && b->DrawsAfterMs() > 0 && ms - changedAt < b->DrawsAfterMs();
}

void SoakWatch::OnTimer(TimerId timer) {
  if (timer != TimerId::Timer1) return main().OnTimer(timer);
  ++figures_.timer1;
  if (main().Run().inTick) {
    ++figures_.nested;
    return main().OnTimer(timer);
  }
  const std::int64_t began = session_.sim.NowMs();
  main().OnTimer(timer);
  if (main().Run().inTick) {
    tickBegan_ = began;  // it waits: it is judged when it ends
    return;
  }
  TickEnded(began);
}

void SoakWatch::OnResume() {
  const bool inTick = main().Run().inTick;
  main().OnResume();
  if (inTick && !main().Run().inTick) TickEnded(*tickBegan_);
}

void SoakWatch::TickEnded(std::int64_t began) {
  tickBegan_.reset();
  const auto held = [this](std::size_t slot, Size s) {
    pictures_[slot] = std::max(pictures_[slot], std::int64_t{s.width} * s.height);
  };
  const PlayState& play = main().Play();
  std::size_t slot = 0;
  for (const Frame* f : {&play.picBack, &play.freshLook, &play.wholeLook})
    held(slot++, {f->Width(), f->Height()});
  for (SimBrowser* b : {session_.Browser(), faults_.SecondBrowser()}) {
    if (b) held(slot, b->ChildSize());
    ++slot;
  }
  if (session_.sim.desktop.ButtonDown())
    Note(Violation::ButtonLeftDown, SceneText() + FaultsText());
  // A word learned as refused for good must be one that the game's own dictionary lacks.
  const RefusedWords& kept = main().Play().refused;
  if (kept.Size() != keptWords_) {
    keptWords_ = kept.Size();
    kept.ForEachWord([this](std::string_view word) {
      if (!RefusesWord(session_.game.Rules(), word) && judgedGood_.insert(std::string(word)).second)
        Note(Violation::LearnedGoodWord, std::string(word) + "; " + SceneText() + FaultsText());
    });
  }
  const bool resting = main().Rest().restEndTime != 0;
  if (resting_ && !resting && resume_.open) {
    resume_.fromMs = session_.sim.NowMs();
    ++figures_.restRestarts;
  }
  resting_ = resting;
  // Holding off a game that did not answer is play as it should be: the window starts afresh
  // once Zindle feeds the game again.
  const bool quiet = main().Play().answers.Quiet(session_.sim.clock.TickCount());
  if (quiet_ && !quiet && resume_.open) {
    resume_.fromMs = session_.sim.NowMs();
    ++figures_.quietRestarts;
  }
  quiet_ = quiet;
  // A whole tick begun after the window opened that ended with the game found and the thinking
  // status showing has read the board and thought about it: every other way through a tick
  // writes another status or ends stuck.
  const bool thinking =
      session_.sim.ui.LabelText(Label::Info).find(kThinkingMark) != std::string::npos;
  if (resume_.open && began >= resume_.fromMs && thinking && main().Stuck().inARow == 0 &&
      PlayStarted(main().Mode()))
    PlaySeen();
}

void SoakWatch::PlaySeen() {
  if (!resume_.open) return;
  resume_.open = false;
  ++figures_.resumePassed;
  ++figures_.resumeJudged;
  const std::int64_t took = session_.sim.NowMs() - resume_.fromMs;
  if (took > figures_.longestResumeMs) {
    figures_.longestResumeMs = took;
    figures_.longestResumeAfter = resume_.after;
  }
}

void SoakWatch::OnFault(const FaultInjector::Fault& fault, bool started) {
  const std::string text = std::string(FaultKindOf(fault.kind).name) + " " +
                           ClockText(fault.startMs) + " to " + ClockText(fault.endMs) +
                           (fault.betweenCells ? " (between two cells)" : "") + ": " + fault.what;
  if (started) {
    // A fault that begins before play showed again leaves the window unjudged.
    if (resume_.open) ++figures_.resumeUnjudged;
    resume_.open = false;
    return;
  }
  recentFaults_.push_back("ended " + text);
  if (recentFaults_.size() > kRecentFaults) recentFaults_.pop_front();
  if (!faults_.Active().empty()) return;
  const GameRules& now = session_.game.Rules();
  if (now.drawsSelection != ownRules_.drawsSelection ||
      now.deselectsOnSend != ownRules_.deselectsOnSend ||
      now.dropsClicksWhileFalling != ownRules_.dropsClicksWhileFalling ||
      now.clearDelayMs != ownRules_.clearDelayMs || now.losePerMille != ownRules_.losePerMille)
    Note(Violation::RulesLeftBehind, text + "; " + FaultsText());
  for (SimBrowser* b : {session_.Browser(), faults_.SecondBrowser()})
    if (b && b->Scale() != ownScale_)
      Note(Violation::ScaleLeftBehind,
           text + "; a game drawn at " + ScaleText(b->Scale()) + "; " + SceneText() + FaultsText());
  if (session_.sim.ui.Dpi() != ownDpi_)
    Note(Violation::ScaleLeftBehind, text + "; Zindle's window at " +
                                         std::to_string(session_.sim.ui.Dpi()) + " DPI" +
                                         FaultsText());
  resume_.after = text;
  OpenResumeWindow(session_.sim.NowMs());
}

void SoakWatch::OpenResumeWindow(std::int64_t fromMs) {
  resume_.open = true;
  resume_.fromMs = fromMs;
  const std::int64_t id = ++resume_.id;
  session_.sim.ui.At(fromMs + kResumeMs, [this, id] { Judge(id); });
}

void SoakWatch::Judge(std::int64_t window) {
  if (!resume_.open || resume_.id != window) return;
  const std::int64_t now = session_.sim.NowMs();
  // A rest is play as the user asked for it, holding off a game that does not answer is too: the
  // window starts afresh when it is over.
  if (main().Rest().restEndTime != 0 || quiet_) {
    session_.sim.ui.At(now + 1000, [this, window] { Judge(window); });
    return;
  }
  if (now < resume_.fromMs + kResumeMs) {
    session_.sim.ui.At(resume_.fromMs + kResumeMs, [this, window] { Judge(window); });
    return;
  }
  resume_.open = false;
  ++figures_.resumeJudged;
  Note(Violation::PlayNotResumed, "nothing played since " + ClockText(resume_.fromMs) + " after " +
                                      resume_.after + "; " + SceneText() + FaultsText());
}

void SoakWatch::ExceptionEscaped(const std::string& what) {
  Note(Violation::ExceptionEscaped, what + "; " + SceneText() + FaultsText());
}

void SoakWatch::ProgramEndedItself() {
  Note(Violation::ProgramEnded, SceneText() + FaultsText());
}

void SoakWatch::SampleMemory() {
  MemorySample m = ReadMemory();
  for (std::int64_t pixels : pictures_) m.pictures += pixels;
  figures_.memory.push_back(m);
}

void SoakWatch::JudgeMemory() {
  const auto& m = figures_.memory;
  if (m.size() < 2) return;
  std::size_t from = 0;
  while (m[from].pictures < m.back().pictures) ++from;
  figures_.memoryFrom = from;
  if (from + 1 >= m.size()) return;
  const std::int64_t growth = m.back().rssKb - m[from].rssKb;
  if (growth > kMemoryGrowthKb)
    Note(Violation::MemoryGrowth, "resident memory " + std::to_string(m[from].rssKb) +
                                      " kB after hour " + std::to_string(from + 1) + ", " +
                                      std::to_string(m.back().rssKb) + " kB at the end");
}

}  // namespace zindle::sim
