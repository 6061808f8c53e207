#include "play/unrecognised.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "play/screen_table.h"

namespace zindle {

UnrecognisedWatch::Noted UnrecognisedWatch::Note(std::int32_t now) {
  if (since_) {
    const std::int32_t apart = TickDiff(now, last_);
    if (apart < 0 || apart > kLooksApartMs) Reset();
  }
  if (!since_) since_ = now;
  last_ = now;
  const std::int32_t forMs = TickDiff(now, *since_);
  if (reported_) return {Step::Reported, false, forMs};
  if (forMs < kUnrecognisedForMs) return {Step::Watching, false, forMs};
  reported_ = true;
  std::int32_t sincePicture = 0;
  if (lastPicture_) sincePicture = TickDiff(now, *lastPicture_);
  const bool pictureDue = !lastPicture_ || sincePicture < 0 || sincePicture >= kPictureEveryMs;
  if (pictureDue) lastPicture_ = now;
  return {Step::Report, pictureDue, forMs};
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

void Unzoom(const Frame& picture, int percent, Frame& into) {
  const Rect area = picture.Area();
  into.Cover(area, kClrInvalid);
  const double scale = percent / 100.0;
  for (int y = 0; y < into.Height(); ++y) {
    const auto from = static_cast<std::int64_t>(std::floor((y + 0.5) * scale));
    if (from >= picture.Height()) break;
    const Colour* source = picture.Row(static_cast<int>(from));
    Colour* row = into.Row(y);
    for (int x = 0; x < into.Width(); ++x) {
      const auto column = static_cast<std::int64_t>(std::floor((x + 0.5) * scale));
      if (column >= picture.Width()) break;
      row[x] = source[column];
    }
  }
}

namespace {

told::ProbeReading Reading(const Frame& picture, Point origin, const ScreenProbe& probe) {
  const Point at = ProbePoint(origin, probe);
  const Colour seen = ReadPixel(picture, at.x, at.y);
  return {probe.offset,     seen,
          probe.references, probe.referenceCount,
          probe.tolerance,  ProbeDistance(seen, probe) == 0};
}

// The screen check (or, as -1, the board's own mark) whose probes lie nearest on average; the
// gate counts with the checks behind it. The first of equals wins.
void Closest(const Frame& picture, Point origin, told::NotRecognised& report) {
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

bool Matches(const Frame& picture, Point origin, const ScreenProbe& probe) {
  return ProbeSees(picture, origin, probe) == Seen::Match;
}

// A screen check whose probes all show in this picture.
bool AnyScreen(const Frame& picture, Point origin) {
  for (std::size_t i = 0; i < kScreenTable.size(); ++i) {
    const ScreenCheck& c = kScreenTable[i];
    if (i >= kFirstGatedCheck && !Matches(picture, origin, kGateProbe)) continue;
    if (Matches(picture, origin, c.probes[0]) && Matches(picture, origin, c.probes[1])) return true;
  }
  return false;
}

int CellsRead(const Frame& picture, Point origin, const BoardTables& board,
              const GlyphTemplates& glyphs) {
  BoardLetters letters;
  return ReadBoard(picture, origin, board, glyphs, 0, letters);
}

// Cells whose letter area shows about as much of the letters' colour as a letter has (within
// the letters' tolerance of a smoothed drawing): a zoomed browser blends the letters' edges, so
// the exact reading may fail where the letters still show.
int CellsWithInk(const Frame& picture, Point origin, const BoardTables& board,
                 const GlyphTemplates& glyphs) {
  int least = kGlyphPoints;
  int most = 0;
  for (int k = 1; k <= kGlyphCount; ++k) {
    least = std::min(least, glyphs.ink[static_cast<std::size_t>(k)]);
    most = std::max(most, glyphs.ink[static_cast<std::size_t>(k)]);
  }
  const ScreenProbe ink = Probe(0, 0, kLetterInk, 24);
  int cells = 0;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const Point c = board.centres[static_cast<std::size_t>(cell)];
    const std::int64_t left = std::int64_t{origin.x} + c.x;
    const std::int64_t top = std::int64_t{origin.y} + c.y;
    int points = 0;
    bool seen = true;
    for (int n = 0; n < kGlyphRows && seen; ++n)
      for (int i = 0; i < kGlyphColumns; ++i) {
        if (!picture.Inside(left + i, top + n)) {
          seen = false;
          break;
        }
        const Colour colour =
            picture.Pixel(static_cast<std::int32_t>(left + i), static_cast<std::int32_t>(top + n));
        if (colour == kClrInvalid) {
          seen = false;
          break;
        }
        if (ColourMatch(colour, ink.references[0], ink.tolerance)) ++points;
      }
    if (seen && points >= least / 2 && points <= most + most / 2) ++cells;
  }
  return cells;
}

void FindCause(const Frame& picture, Point origin, const BoardTables& board,
               const GlyphTemplates& glyphs, bool boardShows, told::NotRecognised& report) {
  Frame unzoomed;
  for (int percent : kZoomPercents) {
    Unzoom(picture, percent, unzoomed);
    const bool found = AnyScreen(unzoomed, origin) ||
                       CellsRead(unzoomed, origin, board, glyphs) >= kCellsForCause ||
                       (!boardShows && Matches(unzoomed, origin, kHoneycombProbe) &&
                        CellsWithInk(unzoomed, origin, board, glyphs) >= kCellsForCause);
    if (found) {
      report.cause = told::LikelyCause::Zoomed;
      report.zoomPercent = percent;
      return;
    }
  }
  // The honeycomb's mark, wherever its colour shows, taken as the board moved by that much: the
  // place where most of its cells read.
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
      const CellGuesses guesses =
          GuessCells(picture, {origin.x + offset.x, origin.y + offset.y}, board, glyphs);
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

told::NotRecognised AnalyseUnrecognised(const Frame& picture, Point gameOrigin,
                                        const BoardTables& board, const GlyphTemplates& glyphs,
                                        bool boardShows) {
  told::NotRecognised report{};
  report.boardShows = boardShows;
  report.closestCheck = -1;
  report.cause = told::LikelyCause::None;
  if (boardShows) {
    const CellGuesses guesses = GuessCells(picture, gameOrigin, board, glyphs);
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
    Closest(picture, gameOrigin, report);
  }
  FindCause(picture, gameOrigin, board, glyphs, boardShows, report);
  return report;
}

}  // namespace zindle
