// The demo: Zindle plays a whole simulated game on the simulated platform, in virtual time, and
// prints what happened: its status line, the screens it answered, the boards it read, every word
// with its cells and the game's verdict, a Ctrl pause, an option edit with rests, and a summary.
// The seeds are fixed, so every run prints the same.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "play/letters.h"
#include "play/screen_table.h"
#include "sim/game_session.h"

namespace zindle::sim {
namespace {

constexpr std::string_view kBullet = "\xE2\x80\xA2";

std::string Seconds(std::int64_t ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%8.3f s", static_cast<double>(ms) / 1000.0);
  return buf;
}

std::string KindName(RoundKind kind) {
  switch (kind) {
    case RoundKind::Normal:
      return "a normal round";
    case RoundKind::FiveLetter:
      return "a five-letter round";
    case RoundKind::Buzz:
      return "a buzz round";
  }
  return "";
}

// Whether a text of lblInfo announces something the transcript shows: a screen, the locator, a
// pause, a rest, the library, a saved option, the target word. The thinking's countdown and the
// word being clicked are left out: the game's lines show the words.
bool Announces(const std::string& t) {
  static const std::vector<std::string> kTexts = [] {
    std::vector<std::string> texts{"Click Start to begin",
                                   "Game not found",
                                   "Game minimized",
                                   "No child found",
                                   "Resizing browser",
                                   "Corner hidden",
                                   "No honeycomb",
                                   "Wait",
                                   "Paused",
                                   "Snoozy"};
    for (const ScreenCheck& check : kScreenTable) texts.emplace_back(check.status);
    return texts;
  }();
  const bool clock =
      std::all_of(t.begin(), t.end(), [](char c) { return c == ':' || (c >= '0' && c <= '9'); });
  return std::find(kTexts.begin(), kTexts.end(), t) != kTexts.end() || clock ||
         t.starts_with("Library: ") || t.ends_with(" words") || t.ends_with(" saved") ||
         t.starts_with("~ ");
}

// The program's transcript: the status line and the window's other changes from the toolkit's
// record, the game's clicks and verdicts from its own record, and the story's notes, merged in
// the order of their virtual time.
class Transcript {
 public:
  explicit Transcript(GameSession& s) : s_(s) {}

  // A step of the story at the current time; `order` 4 puts it after the game's line of the same
  // millisecond.
  void Note(const std::string& text, int order = 0) {
    Add(s_.sim.NowMs(), order, Seconds(s_.sim.NowMs()) + "  -- " + text);
  }
  void Add(std::int64_t ms, int order, std::string text) {
    lines_.push_back({ms, order, seq_++, std::move(text)});
  }

  // Called by the game's observer: the word lines, and the board of each round as it begins.
  void OnGameEvent(const SimGame::Event& e) {
    const SimGame& game = s_.game;
    using Target = SimGame::Target;
    if (e.target == Target::ScreenButton || e.fault) {
      Add(e.ms, 2, Seconds(e.ms) + "  game: " + (e.fault ? "FAULT, " : "") + e.what);
    }
    if (e.target == Target::FinishButton || e.target == Target::BuzzButton) {
      const SimGame::Word& w = game.Words().back();
      programWords_.push_back(s_.sim.main.Play().thinking.bestWord);
      std::string cells;
      for (int c : w.cells) cells += (cells.empty() ? "" : "-") + std::to_string(c);
      std::string text = Seconds(e.ms) + "  game: ";
      if (w.buzz) {
        text += "buzz word over the stars " + cells + ": " + w.verdict;
      } else {
        text += programWords_.back();
        if (w.letters != programWords_.back()) text += " (tiles " + w.letters + ")";
        text += " on cells " + cells + ": ";
        text += w.scored ? w.verdict : "rejected, " + w.verdict;
      }
      text += "; score " + std::to_string(game.Score());
      Add(e.ms, 2, text);
    }
    if (game.RoundNumber() != roundsShown_ && game.InRound()) {
      roundsShown_ = game.RoundNumber();
      AddBoard(e.ms);
    }
  }

  // Prints everything recorded up to now, in time order.
  void Flush() {
    const auto& log = s_.sim.ui.Log();
    for (; logSeen_ < log.size(); ++logSeen_) Consider(log[logSeen_]);
    std::stable_sort(lines_.begin(), lines_.end(), [](const Line& a, const Line& b) {
      return a.ms != b.ms ? a.ms < b.ms : a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    for (const Line& l : lines_) std::printf("%s\n", l.text.c_str());
    lines_.clear();
  }

  const std::vector<std::string>& ProgramWords() const { return programWords_; }

 private:
  struct Line {
    std::int64_t ms;
    int order;  // notes first, then the window, then the game, at the same millisecond
    int seq;
    std::string text;
  };

  void Consider(const SimUi::Record& r) {
    using Kind = SimUi::Kind;
    if (r.kind == Kind::Beep) {
      const Size size = s_.Browser()->ChildSize();
      Add(r.ms, 1,
          SimUi::Format(r) + " (the game is found at " + std::to_string(size.width) + " x " +
              std::to_string(size.height) + "; the pointer goes onto it)");
    }
    if (r.kind == Kind::Colours || r.kind == Kind::MessageBox) Add(r.ms, 1, SimUi::Format(r));
    if (r.kind == Kind::Bold && (s_.game.Words().empty() || r.ms <= s_.game.Words().front().ms))
      Add(r.ms, 1, SimUi::Format(r));
    if (r.kind == Kind::Caption && r.what != "mnuStart") Add(r.ms, 1, SimUi::Format(r));
    if (r.kind == Kind::Caption && r.what == "mnuStart" && r.text == "&Start")
      Add(r.ms, 1, SimUi::Format(r));
    if (r.kind != Kind::Label) return;
    const std::string& t = r.text;
    if (r.what == "lblTalk") {
      if (!t.empty()) Add(r.ms, 1, SimUi::Format(r).substr(0, 86) + " ...");
      return;
    }
    if (r.what != "lblInfo") {
      Add(r.ms, 1, SimUi::Format(r));
      return;
    }
    // The library's letters while it is decoded: one line for the lot.
    if (t.size() == 1 || (t.empty() && lastInfo_ == "Z")) {
      if (t == "A")
        Add(r.ms, 1, Seconds(r.ms) + "  lblInfo: A, B, C ... Z as each letter is decoded");
      lastInfo_ = t;
      return;
    }
    // After a buzz word the label shows their count instead of each word: shown when it changes.
    if (t.starts_with("Buzz words: ")) {
      if (t != lastBuzz_) Add(r.ms, 1, SimUi::Format(r));
      lastBuzz_ = t;
      return;
    }
    // Until the first word is finished every text shows: the thinking's countdown and the word
    // as its cells are clicked.
    const auto& words = s_.game.Words();
    const bool firstWord = words.empty() || r.ms <= words.front().ms;
    if ((firstWord || Announces(t)) && t != lastInfo_) Add(r.ms, 1, SimUi::Format(r));
    lastInfo_ = t;
  }

  // The board of a round as the program reads it from the game's picture, laid out as the
  // honeycomb stands: the top row first, odd columns half a cell higher.
  void AddBoard(std::int64_t ms) {
    const PlayState& play = s_.sim.main.Play();
    BoardLetters letters;
    const int read = ReadBoard(s_.game.Picture(), Point{0, 0}, play.board, play.glyphs, 0, letters);
    Add(ms, 3,
        "           round " + std::to_string(s_.game.RoundNumber()) + ", " +
            KindName(s_.game.Kind()) + ": the board as the program reads it (" +
            std::to_string(read) + " cells)");
    for (int row = 13; row >= 0; --row) {
      std::string line(34, ' ');
      for (int j = 0; j < 4; ++j) {
        const int cell = 4 * row + j + 1;
        const std::string& l = letters[static_cast<std::size_t>(cell)];
        line.replace(static_cast<std::size_t>(4 * HoneycombColumn(cell) + 1), l.size(), l);
      }
      Add(ms, 3, "             " + line);
    }
  }

  GameSession& s_;
  std::vector<Line> lines_;
  int seq_ = 0;
  std::size_t logSeen_ = 0;
  std::string lastInfo_;
  std::string lastBuzz_;
  int roundsShown_ = 0;
  std::vector<std::string> programWords_;
};

int ScoredWords(const SimGame& game) {
  int n = 0;
  for (const auto& w : game.Words()) n += w.scored && !w.buzz;
  return n;
}

void Summary(const GameSession& s) {
  const SimGame& game = s.game;
  int words = 0, letters = 0, rejected = 0, refused = 0, buzz = 0;
  for (const SimGame::Word& w : game.Words()) {
    if (w.buzz) {
      ++buzz;
    } else if (!w.scored) {
      ++rejected;
      refused += w.refused;
    } else {
      ++words;
      letters += static_cast<int>(w.letters.size());
    }
  }
  std::printf("\n== Summary\n");
  std::printf("Rounds begun: %d; words scored: %d, average length %.2f letters", game.RoundNumber(),
              words, words ? static_cast<double>(letters) / words : 0.0);
  std::printf("; buzz words: %d; rejected words: %d; points: %d; faults: %zu\n", buzz, rejected,
              game.Score(), game.Faults().size());
  std::printf("Entries the game's dictionary refused: %d; words learned as refused: %zu\n", refused,
              s.sim.main.Play().refused.Size());
  std::printf("Virtual time: %s; run clock %d s\n", Seconds(s.sim.NowMs()).c_str(),
              s.sim.main.Run().runClock);
  // The summary as Zindle itself wrote it to Zindle.log at the last pause.
  std::printf("Zindle's own summary: %s\n", s.sim.main.SessionSummary().c_str());
}

void Demo() {
  SessionConfig config;
  config.script = {
      GameScreen::Title,
      GameScreen::StartGame,
      Step::Round(RoundKind::Normal, 6),
      GameScreen::OkayPopup2,
      GameScreen::LobbyPopup1,
      GameScreen::PlayAgain,
      Step::Round(RoundKind::FiveLetter, 3),
      GameScreen::OkayPopup5,
      GameScreen::PlayAgain,
      Step::Round(RoundKind::Buzz, 3),
      GameScreen::OkayPopup1,
      GameScreen::LobbyPopup3,
      GameScreen::StartGame,
      Step::Round(RoundKind::Normal, 100),
  };
  config.rules.seed = 2026;
  // The game's dictionary lacks a tenth of Zindle's words: Zindle learns each it is refused.
  config.rules.refusePerMille = 100;
  config.programSeed = 424242;
  config.browser.childOrigin = {300, 200};
  config.browser.childSize = {800, 560};
  config.browserOpensAtMs = 3000;
  GameSession s(config);
  Transcript t(s);
  bool pauseAsked = false;
  s.game.SetObserver([&](const SimGame::Event& e) {
    t.OnGameEvent(e);
    // After the third word the user holds Ctrl while the program waits after its final click.
    if (!pauseAsked && e.target == SimGame::Target::FinishButton && ScoredWords(s.game) == 3) {
      pauseAsked = true;
      t.Note("the user holds Ctrl for 0.3 s", 4);
      s.sim.desktop.SetCtrl(true);
      s.sim.ui.At(s.sim.NowMs() + 300, [&s] { s.sim.desktop.SetCtrl(false); });
    }
  });

  std::printf(
      "Zindle plays the simulated game, in virtual time. Lines marked \"game:\" come from the "
      "game's own\nrecord of the clicks it received; the status line of the first word is shown "
      "in full.\n");
  std::printf("\n== Start-up\n");
  s.sim.Boot();
  t.Flush();

  std::printf(
      "\n== Start: the library loads; the game's browser opens at 3 s with its drawing "
      "area at 800 x 560\n");
  s.sim.ui.At(3000, [&] { t.Note("the game's browser opens; its drawing area is 800 x 560"); });
  s.sim.RunUntil(1000);
  t.Note("the user chooses Start");
  s.sim.Choose(Command::Start);
  s.RunUntil([&] { return pauseAsked && !PlayStarted(s.sim.main.Mode()); }, 600'000);
  s.sim.RunFor(2000);
  t.Note("the user chooses Start again");
  s.sim.Choose(Command::Start);
  s.RunUntil([&] { return s.game.RoundNumber() == 4; }, 1'200'000);
  t.Flush();

  std::printf(
      "\n== Rests: the user pauses, sets Frequency and Duration in the option editor, "
      "and starts again\n");
  t.Note("the user chooses Pause");
  s.sim.Choose(Command::Start);
  t.Flush();
  const int normalHeight = s.sim.ui.WindowRect().Height();
  t.Note("the user chooses Options > Snoozy > Frequency, moves the slider to 1 and saves");
  s.sim.Choose(Command::Frequency);
  const int editingHeight = s.sim.ui.WindowRect().Height();
  s.sim.ui.MoveSlider(1);
  s.sim.Choose(Command::Save);
  t.Flush();
  t.Note("the user chooses Duration, moves the slider to 2 and saves");
  s.sim.Choose(Command::Duration);
  s.sim.ui.MoveSlider(2);
  s.sim.Choose(Command::Save);
  t.Flush();
  std::printf("   (the window is %d px high, %d px while editing, %d px after Save)\n",
              normalHeight, editingHeight, s.sim.ui.WindowRect().Height());
  t.Note("the user chooses Start: rests and play alternate");
  s.sim.Choose(Command::Start);
  s.sim.RunFor(30'000);
  t.Note("the user chooses Pause");
  s.sim.Choose(Command::Start);
  t.Flush();
  Summary(s);
}

}  // namespace
}  // namespace zindle::sim

int main() {
  zindle::sim::Demo();
  return 0;
}
