// The watch of looks that recognise nothing: when a run is told, when it breaks, when a picture is
// due; at the edges of each limit and across the tick count's wrap.
#include <gtest/gtest.h>

#include <vector>

#include "common/numeric.h"
#include "play/unrecognised.h"

namespace zindle {
namespace {

using Step = UnrecognisedWatch::Step;

// A look that recognised nothing at `at` ms, and what the watch makes of it; or a look that
// recognised something (kSeen); or such looks 2 s apart up to `at` (kFill), which keep a run
// going without being checked.
enum class Kind { Look, Seen, Fill };
struct Look {
  std::int32_t at;
  Step step = Step::Watching;
  bool picture = false;
  Kind kind = Kind::Look;
};
constexpr Look Seen() {
  return {0, Step::Watching, false, Kind::Seen};
}
constexpr Look FillTo(std::int32_t at) {
  return {at, Step::Watching, false, Kind::Fill};
}

struct Case {
  const char* name;
  std::vector<Look> looks;
};

TEST(UnrecognisedWatchTest, RunsAndPictures) {
  const std::vector<Case> cases{
      {"told at 30 s, not before, once",
       {{0}, FillTo(29'000), {29'999}, {30'000, Step::Report, true}, {30'300, Step::Reported}}},
      {"a gap of 2 s continues the run, a longer one starts afresh",
       {{0}, {2000}, {4001}, {6001}, FillTo(34'000), {34'000}, {34'001, Step::Report, true}}},
      {"a look that recognises something ends the run",
       {{0}, {1000}, Seen(), {1200}, FillTo(31'000), {31'199}, {31'200, Step::Report, true}}},
      {"a new run within 10 minutes of the last picture is told without one",
       {{0},
        FillTo(30'000),
        {30'000, Step::Report, true},
        Seen(),
        {40'000},
        FillTo(70'000),
        {70'000, Step::Report, false},
        {70'100, Step::Reported}}},
      {"10 minutes after the last picture another is due",
       {{0},
        FillTo(30'000),
        {30'000, Step::Report, true},
        Seen(),
        {569'999},
        FillTo(599'999),
        {599'999, Step::Report, false},
        Seen(),
        {600'000},
        FillTo(630'000),
        {630'000, Step::Report, true}}},
  };
  for (const std::int32_t start : {1000, INT32_MAX - 20'000, -15'000}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(start));
      UnrecognisedWatch watch;
      std::int32_t last = 0;
      for (const Look& look : c.looks) {
        switch (look.kind) {
          case Kind::Seen:
            watch.Reset();
            continue;
          case Kind::Fill:
            for (std::int32_t t = last + kLooksApartMs; t < look.at; t += kLooksApartMs)
              watch.Note(WrapAdd(start, t));
            continue;
          case Kind::Look:
            break;
        }
        last = look.at;
        const UnrecognisedWatch::Noted noted = watch.Note(WrapAdd(start, look.at));
        EXPECT_EQ(noted.step, look.step) << "at " << look.at;
        EXPECT_EQ(noted.pictureDue, look.picture) << "at " << look.at;
      }
    }
  }
}

// The distance of a colour from a probe: 0 within the tolerance (strictly less than it per
// channel), then by how much the furthest channel lies beyond; the nearer of two references; 256
// for a pixel not seen.
TEST(UnrecognisedWatchTest, ProbeDistance) {
  const ScreenProbe one = Probe(0, 0, Rgb(100, 100, 100), 5);
  const ScreenProbe two = Probe(0, 0, Rgb(100, 100, 100), Rgb(200, 0, 0), 5);
  struct Row {
    const ScreenProbe& probe;
    Colour seen;
    int distance;
  };
  for (const Row& r : std::vector<Row>{{one, Rgb(104, 96, 100), 0},
                                       {one, Rgb(105, 100, 100), 1},
                                       {one, Rgb(100, 100, 90), 6},
                                       {one, kClrInvalid, 256},
                                       {two, Rgb(190, 0, 0), 6},
                                       {two, Rgb(100, 100, 120), 16}})
    EXPECT_EQ(ProbeDistance(r.seen, r.probe), r.distance)
        << RedOf(r.seen) << "," << GreenOf(r.seen) << "," << BlueOf(r.seen);
}

}  // namespace
}  // namespace zindle
