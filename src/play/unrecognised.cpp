#include "play/unrecognised.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "common/scale.h"
#include "play/screen_table.h"

namespace zindle {

UnrecognisedWatch::Noted UnrecognisedWatch::Note(std::int32_t now) {
  if (since_) {
    const std::int32_t apart = TickDiff(now, last_);
    if (apart < 0 || apart > kLooksApartMs) BreakRun();
  }
  if (!since_) since_ = now;
  last_ = now;
  const std::int32_t forMs = TickDiff(now, *since_);
  // The finder after kFindScaleAfterMs of the run, then every kFindScaleEveryMs (a time further
  // ahead than that can only come from a tick count that jumped, and counts as passed).
  bool findScale = false;
  if (forMs >= kFindScaleAfterMs) {
    findScale =
        !lastFind_ || TimeLeft(WrapAdd(*lastFind_, kFindScaleEveryMs), now, kFindScaleEveryMs) <= 0;
    if (findScale) lastFind_ = now;
  }
  if (reported_) return {Step::Reported, false, forMs, findScale};
  if (forMs < kUnrecognisedForMs) return {Step::Watching, false, forMs, findScale};
  reported_ = true;
  std::int32_t sincePicture = 0;
  if (lastPicture_) sincePicture = TickDiff(now, *lastPicture_);
  const bool pictureDue = !lastPicture_ || sincePicture < 0 || sincePicture >= kPictureEveryMs;
  if (pictureDue) lastPicture_ = now;
  return {Step::Report, pictureDue, forMs, findScale};
}

int ProbeDistance(Colour seen, const ScreenProbe& probe) {
  if (seen == kClrInvalid) return 256;
  int nearest = 256;
  for (int r = 0; r < probe.referenceCount && r < 2; ++r) {
    const Colour want = probe.references[static_cast<std::size_t>(r)];
    const int off =
        std::max({std::abs(RedOf(seen) - RedOf(want)), std::abs(GreenOf(seen) - GreenOf(want)),
                  std::abs(BlueOf(seen) - BlueOf(want))});
    nearest = std::min(nearest, std::max(0, off - probe.tolerance + 1));
  }
  return nearest;
}

namespace {

told::ProbeReading Reading(const Frame& picture, const GameView& origin, const ScreenProbe& probe) {
  const Point at = ProbePoint(origin, probe);
  const Colour seen = ReadPixel(picture, at.x, at.y);
  return {probe.offset,     seen,
          probe.references, probe.referenceCount,
          probe.tolerance,  ProbeDistance(seen, probe) == 0};
}

// The screen check (or, as -1, the board's own mark) whose probes lie nearest on average; the
// gate counts with the checks behind it. The first of equals wins.
void Closest(const Frame& picture, const GameView& origin, told::NotRecognised& report) {
  auto consider = [&](int check, std::initializer_list<ScreenProbe> probes, double& best) {
    int total = 0;
    for (const ScreenProbe& p : probes) {
      const Point at = ProbePoint(origin, p);
      total += ProbeDistance(ReadPixel(picture, at.x, at.y), p);
    }
    const double mean = static_cast<double>(total) / static_cast<double>(probes.size());
    if (!report.probes.empty() && mean >= best) return;
    best = mean;
    report.closestCheck = check;
    report.probes.clear();
    for (const ScreenProbe& p : probes) report.probes.push_back(Reading(picture, origin, p));
  };
  double best = 0;
  for (std::size_t i = 0; i < kScreenTable.size(); ++i) {
    const ScreenCheck& c = kScreenTable[i];
    if (i >= kFirstGatedCheck)
      consider(static_cast<int>(i), {kGateProbe, c.probes[0], c.probes[1]}, best);
    else
      consider(static_cast<int>(i), {c.probes[0], c.probes[1]}, best);
  }
  consider(-1, {kHoneycombProbe}, best);
}

bool Matches(const Frame& picture, const GameView& origin, const ScreenProbe& probe) {
  return ProbeSees(picture, origin, probe) == Seen::Match;
}

// A screen check whose probes all show in this picture.
bool AnyScreen(const Frame& picture, const GameView& origin) {
  for (std::size_t i = 0; i < kScreenTable.size(); ++i) {
    const ScreenCheck& c = kScreenTable[i];
    if (i >= kFirstGatedCheck && !Matches(picture, origin, kGateProbe)) continue;
    if (Matches(picture, origin, c.probes[0]) && Matches(picture, origin, c.probes[1])) return true;
  }
  return false;
}

int CellsRead(const Frame& picture, const GameView& origin, const BoardTables& board,
              const GlyphTemplates& glyphs) {
  BoardLetters letters;
  return ReadBoard(picture, origin, board, glyphs, 0, letters);
}

// The place where the board shows, moved away from where it belongs (a page scrolled): the
// honeycomb's mark, wherever its colour shows, taken as the board moved by that much, at the place
// where most of its cells read.
void FindScroll(const Frame& picture, const GameView& origin, const BoardTables& board,
                const GlyphTemplates& glyphs, told::NotRecognised& report) {
  const Colour honeycomb = kHoneycombProbe.references[0];
  std::int64_t places = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    const Colour* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x)
      if (ColourMatch(row[x], honeycomb, kHoneycombProbe.tolerance)) ++places;
  }
  if (places == 0) return;
  const std::int64_t every =
      std::max<std::int64_t>(1, (places + kOffsetsTried - 1) / kOffsetsTried);
  std::int64_t place = 0;
  // The place where most cells read; of equals, the one where they match best (a board one
  // pixel off still reads, a little worse).
  int bestRead = 0;
  int bestScore = 0;
  Point bestOffset{};
  const Point mark = ProbePoint(origin, kHoneycombProbe);
  for (int y = 0; y < picture.Height(); ++y) {
    const Colour* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      if (!ColourMatch(row[x], honeycomb, kHoneycombProbe.tolerance)) continue;
      if (place++ % every != 0) continue;
      const Point offset{picture.Origin().x + x - mark.x, picture.Origin().y + y - mark.y};
      if (offset.x == 0 && offset.y == 0) continue;
      const GameView moved(Point{origin.origin.x + offset.x, origin.origin.y + offset.y},
                           origin.scale);
      const CellGuesses guesses = GuessCells(picture, moved, board, glyphs);
      int read = 0;
      int score = 0;
      for (const CellGuess& g : guesses) {
        if (g.score > kRecogniseAbove) ++read;
        score += g.score;
      }
      if (read > bestRead || (read == bestRead && read > 0 && score > bestScore)) {
        bestRead = read;
        bestScore = score;
        bestOffset = offset;
      }
    }
  }
  if (bestRead >= kCellsForCause) {
    report.cause = told::LikelyCause::Scrolled;
    report.offset = bestOffset;
  }
}

}  // namespace

ScaleFound FindScale(const Frame& picture, const GameView& game, int dpi, const BoardTables& board,
                     const GlyphTemplates& glyphs) {
  ScaleFound found;
  found.advisedZoomPercent = AdvisedZoom(dpi);
  for (int zoom : kBrowserZooms) {
    const double scale = ScaleOf(dpi, zoom);
    if (scale == game.scale || !IsUsableScale(scale)) continue;
    const GameView view(game.origin, scale);
    // A screen or pop-up, or a board whose cells read (also one that the area cuts short, drawn
    // larger than the area was sized for); below 100 %, the honeycomb's mark alone is a board
    // whose letters may be too small to read with their margin.
    const bool screen = AnyScreen(picture, view);
    const bool reads = screen || CellsRead(picture, view, board, glyphs) >= kCellsForCause;
    if (!reads && (scale >= kDesignScale || !Matches(picture, view, kHoneycombProbe))) continue;
    found.scale = scale;
    found.zoomPercent = zoom;
    found.kind = scale < kLeastScale - 1e-9  ? ScaleFound::Kind::TooSmall
                 : scale > kMostScale + 1e-9 ? ScaleFound::Kind::TooLarge
                 : !reads                    ? ScaleFound::Kind::Unreadable
                                             : ScaleFound::Kind::Plays;
    return found;
  }
  return found;
}

int AdvisedZoom(int dpi) {
  int best = 100;
  double nearest = -1;
  for (int zoom : kBrowserZooms) {
    const double scale = ScaleOf(dpi, zoom);
    if (scale < kDesignScale - 1e-9 || scale > kMostScale + 1e-9) continue;
    const double off = std::abs(scale - kDesignScale);
    if (nearest < 0 || off < nearest) {
      nearest = off;
      best = zoom;
    }
  }
  return best;
}

told::NotRecognised AnalyseUnrecognised(const Frame& picture, const GameView& game, int dpi,
                                        const BoardTables& board, const GlyphTemplates& glyphs,
                                        bool boardShows) {
  told::NotRecognised report{};
  report.boardShows = boardShows;
  report.closestCheck = -1;
  report.cause = told::LikelyCause::None;
  if (boardShows) {
    const CellGuesses guesses = GuessCells(picture, game, board, glyphs);
    for (int cell = 1; cell <= kCellCount; ++cell) {
      const CellGuess& g = guesses[static_cast<std::size_t>(cell)];
      if (g.best != 0 && g.score > kRecogniseAbove) {
        ++report.cellsRead;
        continue;
      }
      std::string nearest;
      if (g.best == kStarTemplate)
        nearest = "*";
      else if (g.best > 0)
        nearest = std::string(1, static_cast<char>('A' + g.best - 1));
      report.cells.push_back({cell, nearest, g.best > 0 ? kRecogniseAbove + 1 - g.score : 0});
    }
  } else {
    Closest(picture, game, report);
  }
  const ScaleFound scale = FindScale(picture, game, dpi, board, glyphs);
  if (scale.kind != ScaleFound::Kind::None && scale.kind != ScaleFound::Kind::Plays) {
    report.cause = told::LikelyCause::Zoomed;
    report.zoomPercent = static_cast<int>(std::lround(scale.scale * 100));
    report.advisedZoomPercent = scale.advisedZoomPercent;
    return report;
  }
  FindScroll(picture, game, board, glyphs, report);
  return report;
}

}  // namespace zindle
