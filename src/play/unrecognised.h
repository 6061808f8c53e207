// Looks that recognise nothing. The watch notices when, for a while in a row, the game shows
// neither a screen or pop-up of the screen table nor a board whose letters read; the analysis of
// such a look tells the record what came closest (the screen check whose probes were nearest, or
// how near each cell came to a letter) and a likely cause: the game drawn at another scale, as a
// browser zoom draws it, or away from its place, as a scrolled page shows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "common/frame.h"
#include "desktop/capture.h"
#include "host/report.h"
#include "play/honeycomb.h"
#include "play/letters.h"

namespace zindle {

// Looks in a row that recognise nothing for this long are told, with the analysis of the last.
inline constexpr std::int32_t kUnrecognisedForMs = 30000;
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
  };
  // A look at tick count `now` that recognised nothing.
  Noted Note(std::int32_t now);
  // A look that recognised something, or that saw too little to tell: the run ends.
  void Reset() {
    since_.reset();
    reported_ = false;
  }

 private:
  std::optional<std::int32_t> since_;
  std::int32_t last_ = 0;
  bool reported_ = false;
  std::optional<std::int32_t> lastPicture_;
};

// The scales at which the game's marks are looked for when nothing is recognised, in this order.
inline constexpr std::array<int, 7> kZoomPercents{125, 150, 175, 200, 80, 90, 110};
// A board at another scale or place counts as found when at least this many of its cells show a
// letter there.
inline constexpr int kCellsForCause = 10;
// At most this many places of the honeycomb's colour are tried as where the game was moved to.
inline constexpr int kOffsetsTried = 4096;

// What a look that recognised nothing shows, for the record: with `boardShows` the cells not
// read, otherwise the screen check that came closest; and the likely cause. `picture` is the copy
// of the game's drawing area whose top-left pixel is the game's origin. Leaves forMs and picture
// to the caller.
told::NotRecognised AnalyseUnrecognised(const Frame& picture, Point gameOrigin,
                                        const BoardTables& board, const GlyphTemplates& glyphs,
                                        bool boardShows);

// How far a colour lies outside a probe's reach: 0 when it matches, otherwise by how much the
// channel furthest off exceeds the tolerance (the nearer of two references); 256 for a pixel not
// seen.
int ProbeDistance(Colour seen, const ScreenProbe& probe);

// The picture as it would look at 100 % if the game were drawn at `percent`: pixel (x, y) of the
// result is the picture's pixel at the scaled point; points the picture does not show read
// kClrInvalid.
void Unzoom(const Frame& picture, int percent, Frame& into);

}  // namespace zindle
