#include "app/report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <type_traits>

#include "app/bitmap_file.h"
#include "common/atomic_file.h"
#include "common/numeric.h"
#include "play/play_state.h"
#include "play/screen_table.h"
#include "settings/clock_text.h"

namespace zindle {
namespace {

constexpr std::string_view kBullet = "\xE2\x80\xA2";

std::string PointText(Point p) {
  return std::to_string(p.x) + ", " + std::to_string(p.y);
}

// What an entry or a selection is, for the record: "WORD (cells 1,2,3)".
std::string EntryText(std::string_view word, const CellPath& cells) {
  return std::string(word) + " (cells " + CellsText(cells) + ")";
}

std::string Lower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The word in lower case except its i-th character (from 1), taken as it stands.
std::string Highlight(std::string_view word, int i) {
  std::string text(word);
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (k + 1 != static_cast<std::size_t>(i) && c >= 'A' && c <= 'Z')
      text[k] = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string BuzzWordsText(int buzzWords) {
  return "Buzz words: " + std::to_string(buzzWords);
}

std::string LessonText(const told::Lesson& lesson) {
  switch (lesson.kind) {
    case told::LessonKind::LeftOutForTheRound:
      return lesson.word + " is left out for the rest of the round";
    case told::LessonKind::Counted:
      return "The game refused " + lesson.word + " on " + std::to_string(lesson.boards) +
             (lesson.boards == 1 ? " board" : " boards") + " so far; on " +
             std::to_string(kRefusalBoards) + " it is learned";
    case told::LessonKind::NotCounted:
      return "The refusal of " + lesson.word + " does not count: " + lesson.why;
    case told::LessonKind::Learned:
      break;
  }
  return "Learned that the game refuses " + lesson.word + " (" + std::to_string(lesson.wordsKept) +
         " words" + (lesson.saved ? ")" : ", for this session only: not written)");
}

std::string ColourText(Colour c) {
  return std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," +
         std::to_string(BlueOf(c));
}

// "at 400,458 seen 255,255,255, wanted 47,146,216 or 91,160,253 within 7"
std::string ProbeText(const told::ProbeReading& p) {
  std::string text = "at " + std::to_string(p.offset.x) + "," + std::to_string(p.offset.y) + " ";
  text += p.seen == kClrInvalid ? "not seen" : "seen " + ColourText(p.seen);
  text += ", wanted " + ColourText(p.wanted[0]);
  if (p.wantedCount == 2) text += " or " + ColourText(p.wanted[1]);
  text += " within " + std::to_string(p.tolerance) + (p.matches ? " (matches)" : "");
  return text;
}

// Whole seconds of a span of milliseconds, as the run clock shows them.
std::string SpanText(std::int64_t ms) {
  return ClockText(static_cast<std::int32_t>(std::clamp<std::int64_t>(ms / 1000, 0, INT32_MAX)));
}

// The pictures move one place down (the oldest goes) before the newest is written.
bool SaveUnseenPicture(const std::string& folder, const Frame& picture) {
  std::error_code ignored;
  for (std::size_t i = kUnseenPictureNames.size() - 1; i > 0; --i) {
    const std::filesystem::path older =
        PathFromUtf8(folder + std::string(kUnseenPictureNames[i - 1]));
    if (std::filesystem::exists(older, ignored))
      std::filesystem::rename(older, PathFromUtf8(folder + std::string(kUnseenPictureNames[i])),
                              ignored);
  }
  return WriteBitmapFile(PathFromUtf8(folder + std::string(kUnseenPictureNames[0])), picture);
}

constexpr std::string_view kFolderReadOnlyText = "Read-only folder";

// A scale as a percentage: whole where it is (125 %), to a tenth otherwise (137.5 %).
std::string ScaleText(double scale) {
  const long tenths = std::lround(scale * 1000);
  char text[32];
  if (tenths % 10 == 0)
    std::snprintf(text, sizeof text, "%ld %%", tenths / 10);
  else
    std::snprintf(text, sizeof text, "%ld.%ld %%", tenths / 10, tenths % 10);
  return text;
}

// How a scale comes about: the display's (its DPI / 96) times the browser's zoom.
std::string DrawnText(int dpi, double scale) {
  const double display = dpi / 96.0;
  return "the display at " + ScaleText(display) + ", the browser's zoom at " +
         ScaleText(display > 0 ? scale / display : 0);
}
constexpr std::string_view kNotSavedText = "Not saved to file";

}  // namespace

// A value no branch of Reporter::Tell handles fails the build there. Outside the unnamed
// namespace: where every value is handled it is never instantiated, and that is no fault.
template <typename T>
inline constexpr bool kNotTold = false;

void Reporter::TellRefusedFile(const told::RefusedFileRead& t) {
  const std::string name(kRefusedFileName);
  for (const std::string& line : t.shown)
    log_.Write(name + ": a line that is not a word is kept as it is: \"" + line + "\"");
  if (t.unusableLines > t.shown.size())
    log_.Write(name + ": " + std::to_string(t.unusableLines - t.shown.size()) +
               " more lines that are not words are kept as they are");
  if (t.words > 0)
    log_.Write("The game refused " + std::to_string(t.words) +
               " words before: they are not entered again");
}

std::string CellsText(const CellPath& path) {
  std::string text;
  for (int i = 1; i <= std::clamp<int>(path[0], 0, 10); ++i)
    text += (i > 1 ? "," : "") + std::to_string(path[static_cast<std::size_t>(i)]);
  return text;
}

void Reporter::Tell(const Told& told) {
  std::visit(
      [this](const auto& t) {
        using T = std::decay_t<decltype(t)>;
        using namespace told;
        if constexpr (std::is_same_v<T, HitchShown>) {
          ShowHitch(t.hitch);
        } else if constexpr (std::is_same_v<T, ScreenAnswering>) {
          view_.SetText(Label::Info, std::string(kScreenTable[t.check].status));
        } else if constexpr (std::is_same_v<T, ScreenAnswered>) {
          ++tally_.screensAnswered;
          log_.Write("Screen answered: " + std::string(kScreenTable[t.check].status));
        } else if constexpr (std::is_same_v<T, NoHoneycomb>) {
          view_.ShowIfDifferent(Label::Info, "No honeycomb");
        } else if constexpr (std::is_same_v<T, TooFewLetters>) {
          view_.ShowIfDifferent(Label::Info, "Wait");
        } else if constexpr (std::is_same_v<T, told::Thinking>) {
          const std::string w = t.bestWord.empty() ? "(Looking)" : Lower(t.bestWord);
          view_.ShowIfDifferent(Label::Info, w + "  " + std::string(kBullet) + "  " +
                                                 system_.FormatNumber(t.msLeft / 1000.0, 1, false));
        } else if constexpr (std::is_same_v<T, TargetFound>) {
          view_.SetText(Label::Info, "~ " + std::string(kTargetWord) + " ~");
        } else if constexpr (std::is_same_v<T, EntryBegins>) {
          view_.ShowIfDifferent(Label::Info, t.word);
        } else if constexpr (std::is_same_v<T, EntryCell>) {
          view_.SetText(Label::Info,
                        t.target ? "~ " + Highlight(t.word, t.i) + " ~" : Highlight(t.word, t.i));
        } else if constexpr (std::is_same_v<T, EntryCellsDone>) {
          if (t.target) {
            view_.SetText(Label::Info, BuzzWordsText(t.buzzWords));
          } else {
            view_.SetText(Label::Info, t.buzzWords == 0 ? t.word : BuzzWordsText(t.buzzWords));
            if (t.wanted) view_.SetBold(Label::Info, true);
          }
        } else if constexpr (std::is_same_v<T, EntryBold>) {
          view_.SetBold(Label::Info, t.on);
        } else if constexpr (std::is_same_v<T, WordEntered>) {
          ++tally_.wordsEntered;
          tally_.lettersEntered += static_cast<std::int64_t>(t.word.size());
          log_.Write("Word entered: " + EntryText(t.word, t.cells) + " after " +
                     std::to_string(t.thoughtMs) + " ms of thinking");
        } else if constexpr (std::is_same_v<T, BuzzEntered>) {
          ++tally_.buzzWords;
          log_.Write("Buzz word entered (cells " + CellsText(t.cells) + ")");
        } else if constexpr (std::is_same_v<T, EntryStopped>) {
          log_.Write("Entry stopped after " + std::to_string(t.clicks) +
                     (t.clicks == 1 ? " click: " : " clicks: ") + (t.target ? "buzz word " : "") +
                     EntryText(t.word, t.cells) + ": " +
                     (t.paused ? std::string("paused") : std::string(HitchOf(t.why).record)));
        } else if constexpr (std::is_same_v<T, BoardChanged>) {
          log_.Write("Board changed: " + EntryText(t.word, t.cells) + " is no longer spelled");
        } else if constexpr (std::is_same_v<T, AnswerSeen>) {
          const std::string entry = EntryText(t.word, t.cells);
          if (t.word != kTargetWord) {
            switch (t.answer) {
              case told::Answer::Taken:
                ++tally_.taken;
                break;
              case told::Answer::Refused:
                ++tally_.refused;
                break;
              case told::Answer::NoAnswer:
                ++tally_.unanswered;
                break;
              case told::Answer::TakenLate:
                // Told as refused before: it moves over.
                if (tally_.refused > 0) --tally_.refused;
                ++tally_.taken;
                break;
              case told::Answer::RoundEnded:
                ++tally_.roundEnded;
                break;
              case told::Answer::PopUp:
                ++tally_.poppedUp;
                break;
            }
          }
          switch (t.answer) {
            case told::Answer::Taken:
              log_.Write("Word taken: " + entry);
              break;
            case told::Answer::Refused:
              log_.Write("Word refused: " + entry);
              break;
            case told::Answer::NoAnswer:
              log_.Write("No answer seen to " + entry);
              break;
            case told::Answer::TakenLate:
              log_.Write("Word taken after all: " + entry + ", its tiles changed " +
                         std::to_string(t.afterMs) + " ms after its final click");
              break;
            case told::Answer::RoundEnded:
              log_.Write("The round ended before the answer to " + entry);
              break;
            case told::Answer::PopUp:
              log_.Write("A pop-up came before the answer to " + entry);
              break;
          }
        } else if constexpr (std::is_same_v<T, told::Lesson>) {
          log_.Write(LessonText(t));
        } else if constexpr (std::is_same_v<T, SelectionDrawing>) {
          log_.Write(t.drawn ? "The game draws the tiles a word selects"
                             : "The game no longer seems to draw the tiles a word selects: "
                               "entries showed none of theirs so");
        } else if constexpr (std::is_same_v<T, SelectionLetGo>) {
          log_.Write("The game let go of the selection a stopped entry left: " +
                     EntryText(t.letters, t.cells));
        } else if constexpr (std::is_same_v<T, SelectionFinished>) {
          log_.Write("Finished the selection a stopped entry left: " +
                     EntryText(t.letters, t.cells));
        } else if constexpr (std::is_same_v<T, SelectionAnswer>) {
          log_.Write("The finished selection " + EntryText(t.letters, t.cells) +
                     (t.answer == told::Answer::Taken || t.answer == told::Answer::TakenLate
                          ? " was taken"
                      : t.answer == told::Answer::Refused    ? " was refused"
                      : t.answer == told::Answer::RoundEnded ? ": the round ended before its answer"
                      : t.answer == told::Answer::PopUp      ? ": a pop-up came before its answer"
                                                             : ": no answer seen"));
        } else if constexpr (std::is_same_v<T, SelectionWentWithRound>) {
          log_.Write("The selection a stopped entry left went with the round");
        } else if constexpr (std::is_same_v<T, SetupBegins>) {
          view_.SetText(Label::Info, "Library: " + std::to_string(t.percent) + "%");
        } else if constexpr (std::is_same_v<T, SetupSection>) {
          view_.SetText(Label::Info, t.section <= 26
                                         ? std::string(1, static_cast<char>('A' + t.section - 1))
                                         : std::string());
        } else if constexpr (std::is_same_v<T, SetupDone>) {
          const std::string words =
              system_.FormatNumber(static_cast<double>(t.words), 0, true) + " words";
          view_.SetText(Label::Info, words);
          log_.Write("Library loaded at " + std::to_string(t.percent) + "%: " + words);
        } else if constexpr (std::is_same_v<T, told::NotRecognised>) {
          NotRecognised(t);
        } else if constexpr (std::is_same_v<T, StillNotRecognised>) {
          tickNotRecognised_ = true;
          view_.ShowIfDifferent(Label::Info, notRecognisedStatus_);
        } else if constexpr (std::is_same_v<T, told::ScaleSeen>) {
          log_.Write("The game shows at " + ScaleText(t.scale) + " (" + DrawnText(t.dpi, t.scale) +
                     "): play goes on at that scale");
        } else if constexpr (std::is_same_v<T, told::ScaleDoesNotPlay>) {
          tickNotRecognised_ = true;
          const char* why = t.why == ScaleDoesNotPlay::Why::TooSmall   ? "too small to play"
                            : t.why == ScaleDoesNotPlay::Why::TooLarge ? "too large to play"
                                                                       : "its letters too small to "
                                                                         "read";
          log_.Write("The game shows at " + ScaleText(t.scale) + " (" + DrawnText(t.dpi, t.scale) +
                     "), " + why + ": set the browser zoom to " +
                     std::to_string(t.advisedZoomPercent) + " %");
          notRecognisedStatus_ = "Set zoom to " + std::to_string(t.advisedZoomPercent) + " %";
          view_.ShowIfDifferent(Label::Info, notRecognisedStatus_);
        } else if constexpr (std::is_same_v<T, told::ProgramStarted>) {
          log_.Write(std::string(kWindowCaption) + " version " +
                     std::to_string(ZINDLE_VERSION_MAJOR) + " started in " + t.folder);
        } else if constexpr (std::is_same_v<T, told::RefusedFileRead>) {
          TellRefusedFile(t);
        } else if constexpr (std::is_same_v<T, told::ReadyToStart>) {
          view_.SetText(Label::Info, "Click Start to begin");
        } else if constexpr (std::is_same_v<T, told::FolderReadOnly>) {
          view_.SetText(Label::Info, std::string(kFolderReadOnlyText));
        } else if constexpr (std::is_same_v<T, told::PlayStarted>) {
          log_.Write("Start");
        } else if constexpr (std::is_same_v<T, told::PlayPaused>) {
          view_.SetText(Label::Info, "Paused");
          log_.Write(t.why.empty() ? std::string("Pause") : "Pause (" + t.why + ")");
          log_.Write(SessionSummary(t.playedSeconds, t.awaiting));
          ShowLogHold();
        } else if constexpr (std::is_same_v<T, told::PointerPut>) {
          log_.Write("Pointer put on the game at " + PointText(t.at));
        } else if constexpr (std::is_same_v<T, told::ProgramEnds>) {
          log_.Write(SessionSummary(t.playedSeconds, t.awaiting));
          log_.Write(t.how == Ending::Quit ? "Quit" : "Window closed");
        } else if constexpr (std::is_same_v<T, told::OptionValue>) {
          view_.SetText(Label::Info, OptionValueText(t.option, t.value, codePage_));
        } else if constexpr (std::is_same_v<T, told::OptionSaved>) {
          const std::string saved = t.savedText.empty()
                                        ? OptionValueText(t.option, t.value, codePage_) + " saved"
                                        : t.savedText;
          view_.SetText(Label::Info, t.written ? saved : std::string(kNotSavedText));
        } else if constexpr (std::is_same_v<T, told::PictureSaved>) {
          log_.Write((t.written ? "Picture saved as " : "Picture not saved as ") + t.path);
          view_.SetText(Label::Info, t.written ? "Picture saved" : "Picture not saved");
        } else {
          static_assert(kNotTold<T>, "every value told has its status text or record line here");
        }
      },
      told);
}

void Reporter::ShowHitch(Hitch h) {
  const HitchEntry& e = HitchOf(h);
  if (stuck_.Named() && e.stuck == Stuck::Yes) {
    view_.ShowIfDifferent(Label::Info, std::string(e.stuckStatus));
    return;
  }
  const std::string text(e.status);
  if (e.write == StatusWrite::Always) view_.SetText(Label::Info, text);
  if (e.write == StatusWrite::IfDifferent) view_.ShowIfDifferent(Label::Info, text);
}

void Reporter::ShowRest(const RestTick& rest) {
  switch (rest.kind) {
    case RestTick::Kind::NoRest:
      return;
    case RestTick::Kind::Began:
      ++tally_.rests;
      view_.SetText(Label::Info, "Snoozy");
      view_.SetWindowColours(kRestBlack);
      log_.Write("Rest for " + ClockText(rest.lengthMs / 1000));
      return;
    case RestTick::Kind::Running:
      view_.SetText(Label::Info, ClockText(rest.secondsLeft));
      return;
    case RestTick::Kind::Over:
      view_.SetText(Label::Info, "");
      view_.SetWindowColours(kLightBlue);
      log_.Write("Rest over");
      return;
  }
}

void Reporter::Located(const std::optional<Hitch>& hitch, const GameWindow& game) {
  const Point origin = game.Origin();
  if (record_.anyLocate && record_.located == hitch &&
      (hitch || (record_.origin == origin && record_.scale == game.scale)))
    return;
  record_.anyLocate = true;
  record_.located = hitch;
  record_.origin = origin;
  if (!hitch) {
    const bool rescaled = record_.scale && *record_.scale != game.scale;
    record_.scale = game.scale;
    // At the design's scale the record says no more; at another it names the scale, and how the
    // display and the browser's zoom make it.
    const std::string at =
        game.scale == kDesignScale
            ? std::string()
            : ", drawn at " + ScaleText(game.scale) + " (" + DrawnText(game.dpi, game.scale) + "),";
    if (rescaled && at.empty())
      log_.Write("The game is drawn at 100 % again (" + DrawnText(game.dpi, game.scale) + ")");
    log_.Write("Game found at " + PointText(origin) + at + " in \"" + game.title + "\"");
  } else {
    log_.Write("Game not usable: " + std::string(HitchOf(*hitch).record));
  }
}

void Reporter::NotRecognised(const told::NotRecognised& t) {
  // The run's time so far counts as held up; from here on each of its ticks does.
  tally_.notRecognisedMs += std::max(0, t.forMs);
  std::string what = "Not recognised for " + std::to_string(t.forMs / 1000) + " s: ";
  if (t.boardShows)
    what += "the board shows, but only " + std::to_string(t.cellsRead) + " of " +
            std::to_string(kCellCount) + " cells are read";
  else
    what += "no screen, pop-up or board";
  bool saved = false;
  if (t.picture) {
    const std::string path = folder_ + std::string(kUnseenPictureNames[0]);
    saved = SaveUnseenPicture(folder_, *t.picture);
    what += saved ? "; picture saved as " + path : "; picture not saved as " + path;
  } else {
    what += "; no picture: one was saved in the last 10 minutes";
  }
  log_.Write(what);

  if (t.boardShows) {
    std::string cells;
    for (const told::CellReading& c : t.cells) {
      cells += (cells.empty() ? "" : ", ") + std::to_string(c.cell) + " ";
      cells += c.nearest.empty() ? "not seen"
                                 : c.nearest + " " + std::to_string(c.pointsShort) + " short";
    }
    log_.Write("Cells not read (nearest letter, points short of a match out of 360): " + cells);
  } else {
    std::string probes;
    for (const told::ProbeReading& p : t.probes)
      probes += (probes.empty() ? "" : "; ") + ProbeText(p);
    const std::string closest =
        t.closestCheck < 0
            ? std::string("the board")
            : "\"" + std::string(kScreenTable[static_cast<std::size_t>(t.closestCheck)].status) +
                  "\" (screen check " + std::to_string(t.closestCheck + 1) + " of " +
                  std::to_string(kScreenTable.size()) + ")";
    log_.Write("Closest: " + closest + ": " + probes);
  }

  // A likely cause is what the user can act on, so the status line names it alone (the window
  // is narrow); the record tells of the picture either way.
  std::string status = "Not recognised";
  if (t.picture) status += saved ? ": picture saved" : ": picture not saved";
  if (t.cause == told::LikelyCause::Zoomed) {
    const std::string advised = std::to_string(t.advisedZoomPercent) + " %";
    log_.Write("The game looks drawn at " + std::to_string(t.zoomPercent) +
               " %, which does not play: set the browser zoom to " + advised);
    status = "Set zoom to " + advised;
  } else if (t.cause == told::LikelyCause::Scrolled) {
    log_.Write("The game is scrolled: its board shows " + std::to_string(t.offset.x) + "," +
               std::to_string(t.offset.y) +
               " px from its place; scroll the page back so that the whole game shows");
    status = "Game scrolled";
  }
  notRecognisedStatus_ = status;
  view_.ShowIfDifferent(Label::Info, status);
}

void Reporter::PlayBegins() {
  lastTickEnd_.reset();
}

void Reporter::PlayEnds() {
  lastTickEnd_.reset();
}

std::string Reporter::SessionSummary(std::int32_t playedSeconds, bool awaiting) const {
  const SessionTally& t = tally_;
  const std::int64_t played = std::int64_t{std::max(0, playedSeconds)} * 1000;
  std::string text =
      "Session: played " + SpanText(played) + ", words entered " + std::to_string(t.wordsEntered) +
      ", taken " + std::to_string(t.taken) + ", refused " + std::to_string(t.refused) +
      ", unanswered " + std::to_string(t.unanswered) + ", round ended " +
      std::to_string(t.roundEnded) + ", cut short by a pop-up " + std::to_string(t.poppedUp) +
      (awaiting ? ", awaiting an answer 1" : "") + ", average length " +
      (t.wordsEntered == 0
           ? std::string("none")
           : system_.FormatNumber(static_cast<double>(t.lettersEntered) / t.wordsEntered, 1,
                                  false)) +
      ", buzz words " + std::to_string(t.buzzWords) + ", screens answered " +
      std::to_string(t.screensAnswered) + ", rests " + std::to_string(t.rests);
  std::string held;
  for (const HitchEntry& e : kHitches) {
    const std::int64_t ms = t.heldMs[static_cast<std::size_t>(e.hitch)];
    if (ms >= 1000) held += (held.empty() ? "" : ", ") + std::string(e.record) + " " + SpanText(ms);
  }
  if (t.notRecognisedMs >= 1000)
    held += (held.empty() ? "" : ", ") + std::string("nothing recognised ") +
            SpanText(t.notRecognisedMs);
  return text + "; held up: " + (held.empty() ? "never" : held);
}

void Reporter::ShowLogHold() {
  const LogHold hold = log_.Hold();
  if (hold == shownLogHold_) return;
  shownLogHold_ = hold;
  if (hold == LogHold::PastLimit) view_.SetText(Label::Info, "Old log locked");
  if (hold == LogHold::Full) view_.SetText(Label::Info, "Log full");
}

void Reporter::TickEnded(const std::optional<Hitch>& hitch, std::int32_t now) {
  // After the tick's own texts, so that it is seen; a stuck play's cause comes after it.
  ShowLogHold();
  // The time since the last tick ended goes to what held this one up; a longer gap (a pause, a
  // tick that waited long) is not counted.
  if (lastTickEnd_) {
    const std::int32_t span = TickDiff(now, *lastTickEnd_);
    if (span > 0 && span <= kLooksApartMs) {
      if (hitch)
        tally_.heldMs[static_cast<std::size_t>(*hitch)] += span;
      else if (tickNotRecognised_)
        tally_.notRecognisedMs += span;
    }
  }
  lastTickEnd_ = now;
  tickNotRecognised_ = false;

  // The record tells how ticks end only when that changes; the locator's own findings are
  // recorded by Located.
  const bool locatorHitch = hitch && record_.located == hitch;
  if (hitch != record_.ended && !locatorHitch && hitch)
    log_.Write("Tick ended: " + std::string(HitchOf(*hitch).record));
  record_.ended = hitch;

  if (!hitch || HitchOf(*hitch).stuck == Stuck::No) {
    if (stuck_.Named())
      log_.Write("Play moves on after " + std::to_string(stuck_.inARow) + " ticks stuck");
    stuck_ = StuckWatch{};
    return;
  }
  ++stuck_.inARow;
  ++stuck_.counts[static_cast<std::size_t>(*hitch)];
  if (!stuck_.Named()) return;
  ShowHitch(*hitch);
  if (stuck_.inARow == kStuckTicks) {
    std::string causes;
    for (const HitchEntry& e : kHitches) {
      const int n = stuck_.counts[static_cast<std::size_t>(e.hitch)];
      if (n > 0)
        causes +=
            (causes.empty() ? "" : ", ") + std::string(e.record) + " (" + std::to_string(n) + ")";
    }
    log_.Write("Stuck for " + std::to_string(stuck_.inARow) + " ticks: " + causes);
  }
}

}  // namespace zindle
