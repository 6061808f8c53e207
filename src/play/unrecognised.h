// Looks that recognise nothing. The watch notices when, for a while in a row, the game shows
// neither a screen or pop-up of the screen table nor a board whose letters read; soon the scale
// finder looks for the game drawn at another scale (as a browser zoom draws it), and after longer
// the analysis of such a look tells the record what came closest (the screen check whose probes
// were nearest, or how near each cell came to a letter) and a likely cause: the game drawn at a
// scale that does not play, or away from its place, as a scrolled page shows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "common/frame.h"
#include "desktop/capture.h"
#include "host/report.h"
#include "play/honeycomb.h"
#include "play/letters.h"

namespace zindle {

// Looks in a row that recognise nothing for this long are told, with the analysis of the last.
inline constexpr std::int32_t kUnrecognisedForMs = 30000;
// After this long of them the scale finder looks for the game drawn at another scale, and again
// every kFindScaleEveryMs while they last: a zoom the user changed plays again within seconds.
inline constexpr std::int32_t kFindScaleAfterMs = 1500;
inline constexpr std::int32_t kFindScaleEveryMs = 5000;
// At most one picture in this time.
inline constexpr std::int32_t kPictureEveryMs = 600000;
// Looks further apart than this do not make one run (play was paused or resting, or the game was
// not found in between).
inline constexpr std::int32_t kLooksApartMs = 2000;

class UnrecognisedWatch {
 public:
  enum class Step {
    Watching,  // not for long enough yet
    Report,    // long enough: tell it now, with a picture when one is due
    Reported,  // told already in this run
  };
  struct Noted {
    Step step;
    bool pictureDue;
    std::int32_t forMs;  // how long the run has lasted
    bool findScale;      // the scale finder is due
  };
  // A look at tick count `now` that recognised nothing.
  Noted Note(std::int32_t now);
  // A look that saw too little to tell, or looks further apart than kLooksApartMs: the run ends,
  // and the finder starts afresh with the next.
  void BreakRun() {
    since_.reset();
    lastFind_.reset();
    reported_ = false;
    advisedScale_.reset();
  }
  // A look that recognised something: the run ends, and with it the area sized larger (a screen
  // or board recognised there is drawn at the scale it was sized for).
  void Reset() {
    BreakRun();
    widened_ = false;
    widenedFrom_.reset();
  }
  // The finder said in this run that the game's scale does not play, and which zoom would: the
  // status keeps it while the run lasts. True when it is new: not said for that scale in the run.
  bool Advised(double scale) {
    const bool said = advisedScale_ == scale;
    advisedScale_ = scale;
    return !said;
  }
  bool AdviceGiven() const { return advisedScale_.has_value(); }
  // The finder saw nothing, and the game's area was sized larger, from the zoom `fromZoom` it
  // was sized for: a game drawn larger than its area is cut short, and a screen whose marks lie
  // beyond the cut shows at no scale. This is done once until a look recognises something (runs
  // broken by a pause, a rest or a look that saw too little count as one); should the finder see
  // nothing in the larger area either, TakeWidenedFrom gives the zoom to size it back for (once).
  bool Widened() const { return widened_; }
  void Widen(int fromZoom) {
    widened_ = true;
    widenedFrom_ = fromZoom;
  }
  std::optional<int> TakeWidenedFrom() { return std::exchange(widenedFrom_, std::nullopt); }

 private:
  std::optional<std::int32_t> since_;
  std::optional<std::int32_t> lastFind_;  // when the finder last looked in this run
  std::int32_t last_ = 0;
  bool reported_ = false;
  std::optional<double> advisedScale_;
  std::optional<std::int32_t> lastPicture_;
  bool widened_ = false;
  std::optional<int> widenedFrom_;
};

// The zooms a browser draws a page at, tried in this order when looks recognise nothing at the
// scale they assume: the game's scale is the display's times one of them.
inline constexpr std::array<int, 17> kBrowserZooms{100, 90, 110, 80,  125, 75,  67,  150, 175,
                                                   200, 50, 250, 300, 33,  400, 500, 25};
// The scales the game plays at (the design's 100 % among them); below 100 % only where its
// letters read with their margin.
inline constexpr double kLeastScale = 0.8;
inline constexpr double kMostScale = 3.0;
// A board at another scale or place counts as found when at least this many of its cells show a
// letter there.
inline constexpr int kCellsForCause = 10;
// At most this many places of the honeycomb's colour are tried as where the game was moved to.
inline constexpr int kOffsetsTried = 4096;

// What the scale finder makes of a copy of the game's whole area: the scale (the display's, from
// `dpi`, times a browser zoom) at which it shows a screen or pop-up, or a board whose cells read;
// whether the game plays there (or is drawn too small or too large, or shows a board whose
// letters do not read at that scale); and the zoom that would make it play on that display.
struct ScaleFound {
  enum class Kind { None, Plays, TooSmall, TooLarge, Unreadable };
  Kind kind = Kind::None;
  double scale = kDesignScale;
  int zoomPercent = 100;
  int advisedZoomPercent = 100;
};
ScaleFound FindScale(const Frame& picture, const GameView& game, int dpi, const BoardTables& board,
                     const GlyphTemplates& glyphs);
// How the report names a scale that does not play.
constexpr told::ScaleDoesNotPlay::Why ScaleDoesNotPlayWhy(ScaleFound::Kind kind) {
  return kind == ScaleFound::Kind::TooSmall   ? told::ScaleDoesNotPlay::Why::TooSmall
         : kind == ScaleFound::Kind::TooLarge ? told::ScaleDoesNotPlay::Why::TooLarge
                                              : told::ScaleDoesNotPlay::Why::Unreadable;
}

// The browser zoom that draws the game nearest its design's 100 % on a display of `dpi`, among
// the zooms at which it plays there.
int AdvisedZoom(int dpi);

// What a look that recognised nothing shows, for the record: with `boardShows` the cells not
// read, otherwise the screen check that came closest; and the likely cause (the game drawn at a
// scale that does not play, or away from its place). `picture` is the copy of the game's drawing
// area drawn where `game` puts it, on a display of `dpi`. Leaves forMs and picture to the caller.
told::NotRecognised AnalyseUnrecognised(const Frame& picture, const GameView& game, int dpi,
                                        const BoardTables& board, const GlyphTemplates& glyphs,
                                        bool boardShows);

// How far a colour lies outside a probe's reach: 0 when it matches, otherwise by how much the
// channel furthest off exceeds the tolerance (the nearer of two references); 256 for a pixel not
// seen.
int ProbeDistance(Colour seen, const ScreenProbe& probe);

}  // namespace zindle
