// The game seen at a scale: every screen and pop-up, and every kind of board, drawn by the
// simulated browser at 100 % to 300 % (the display's scale times the page's zoom), sharp and
// smoothed as a browser's image scaler draws it, is seen as it is seen at 100 %: the same screen,
// the same marks, the same letters. At 80 % and 90 % the same where it reads, and a letter that
// does not read with its margin reads unknown, never another.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scale.h"
#include "play/see.h"
#include "play/unrecognised.h"
#include "play/word_search.h"
#include "sim/game/scaled_drawing.h"
#include "sim/made_up_words.h"
#include "sim/sim_browser.h"
#include "sim/sim_host.h"

namespace zindle::sim {
namespace {

constexpr Point kOrigin{60, 90};

// What the game shows, drawn at `dpi` and `zoom`, copied from an area of `area` at kOrigin.
Frame DrawnAt(const Step& step, Scheme scheme, int dpi, int zoom, Drawing drawing, Size area,
              SimHost& h) {
  h.desktop.SetDisplaySize({3200, 2200});
  h.desktop.SetDisplayDpi(0, dpi);
  SimGame game({step}, scheme);
  BrowserConfig config;
  config.childOrigin = kOrigin;
  config.childSize = area;
  config.zoomPercent = zoom;
  config.drawing = drawing;
  SimBrowser browser(h.desktop, h.clock, game, config);
  Frame picture;
  EXPECT_TRUE(h.desktop.CaptureArea(h.desktop.WindowRect(browser.Child()), picture));
  return picture;
}

// What the game shows, drawn at `dpi` and `zoom`, as a look at that scale sees it.
Sight SeenAt(const Step& step, Scheme scheme, int dpi, int zoom, Drawing drawing,
             const GlyphTemplates& glyphs) {
  SimHost h({.boardBuilt = true});
  const double scale = ScaleOf(dpi, zoom);
  const Frame picture = DrawnAt(step, scheme, dpi, zoom, drawing, ScaledSize(kGameSize, scale), h);
  return SightOf(h.desktop, picture, GameView(kOrigin, scale), h.board, glyphs, 0);
}

struct Shown {
  std::string name;
  Step step;
  Scheme scheme = Scheme::Standard;
};

std::vector<Shown> EverythingShown() {
  std::vector<Shown> shown;
  for (int s = 0; s < kGameScreenCount; ++s) {
    const auto screen = static_cast<GameScreen>(s);
    if (screen == GameScreen::Board) continue;  // a board comes with a round
    shown.push_back({"screen " + std::to_string(s), screen});
    shown.push_back({"light screen " + std::to_string(s), screen, Scheme::Light});
  }
  shown.push_back({"a normal round", Step::Round(RoundKind::Normal, 3)});
  shown.push_back({"a five-letter round", Step::Round(RoundKind::FiveLetter, 3)});
  shown.push_back({"a buzz round", Step::Round(RoundKind::Buzz, 3)});
  return shown;
}

struct Scale {
  int dpi;
  int zoom;
  bool reads;  // every letter reads there; otherwise some may read unknown
};
constexpr Scale kScales[] = {{96, 110, true},  {96, 125, true},  {96, 150, true}, {96, 175, true},
                             {96, 200, true},  {96, 250, true},  {96, 300, true}, {120, 110, true},
                             {144, 100, true}, {192, 150, true}, {96, 90, false}, {96, 80, false}};

TEST(ScaledSightTest, EveryScreenAndBoardIsSeenAtEveryScaleAsAt100Percent) {
  GlyphTemplates glyphs;
  glyphs.Fill();
  for (const Shown& s : EverythingShown()) {
    const Sight designed = SeenAt(s.step, s.scheme, 96, 100, Drawing::Sharp, glyphs);
    for (const Scale& scale : kScales) {
      for (Drawing drawing : {Drawing::Sharp, Drawing::Smoothed}) {
        SCOPED_TRACE(testing::Message()
                     << s.name << " at " << scale.dpi << " DPI, zoom " << scale.zoom << ", "
                     << (drawing == Drawing::Sharp ? "sharp" : "smoothed"));
        const Sight seen = SeenAt(s.step, s.scheme, scale.dpi, scale.zoom, drawing, glyphs);
        EXPECT_EQ(seen.failed, designed.failed);
        EXPECT_EQ(seen.unseenMark, designed.unseenMark);
        if (scale.reads) {
          EXPECT_EQ(seen.screen, designed.screen);
          EXPECT_EQ(seen.honeycomb, designed.honeycomb);
          EXPECT_EQ(seen.fiveLetterMode, designed.fiveLetterMode);
          EXPECT_EQ(seen.boardRead, designed.boardRead);
          EXPECT_EQ(seen.letters, designed.letters);
          continue;
        }
        // Below 100 %: a mark drawn smaller, and smoothed into its neighbour, may not show; what
        // shows is never another screen.
        if (seen.screen >= 0) EXPECT_EQ(seen.screen, designed.screen);
        if (seen.screen < 0 && designed.screen >= 0) continue;
        EXPECT_EQ(seen.honeycomb, designed.honeycomb);
        EXPECT_EQ(seen.fiveLetterMode, designed.fiveLetterMode);
        // Below 100 %: a cell reads its letter or nothing.
        int read = 0;
        for (int cell = 1; cell <= kCellCount; ++cell) {
          const std::string& letter = seen.letters[static_cast<std::size_t>(cell)];
          if (letter.empty()) continue;
          ++read;
          EXPECT_EQ(letter, designed.letters[static_cast<std::size_t>(cell)]) << "cell " << cell;
        }
        if (designed.boardRead) EXPECT_GE(read, 40) << "most cells read";
      }
    }
  }
}

// The same board seen at 100 % and at 150 % gives the same words: the search finds its words on
// the letters read, and they are the same letters.
TEST(ScaledSightTest, ABoardSeenAt100And150PercentGivesTheSameWords) {
  GlyphTemplates glyphs;
  glyphs.Fill();
  const Step round = Step::Round(RoundKind::Normal, 3);
  const Sight designed = SeenAt(round, Scheme::Standard, 96, 100, Drawing::Sharp, glyphs);
  const Sight scaled = SeenAt(round, Scheme::Standard, 144, 100, Drawing::Smoothed, glyphs);
  ASSERT_EQ(designed.recognised, kCellCount);
  const WordLibrary library = LibraryOf(MadeUpWords(7, 0.1));
  std::vector<std::vector<std::string>> words;
  for (const Sight* sight : {&designed, &scaled}) {
    SimHost h({.boardBuilt = true});
    std::vector<std::string> found;
    for (int start = 1; start <= kCellCount; start += 5) {
      Thinking thinking;
      WaveTrace trace;
      trace.keepWords = true;
      TickOptions tick;
      tick.minWordLength = 10;
      tick.thinkTimeMs = 20000;
      ASSERT_TRUE(h.Run(ThinkingWave(h.host, tick, h.board, sight->letters, library, thinking,
                                     {WordLookup::Index, start, &trace}))
                      .Ok());
      for (const WaveTrace::Word& w : trace.words) found.push_back(w.text);
    }
    words.push_back(found);
  }
  EXPECT_FALSE(words[0].empty());
  EXPECT_EQ(words[0], words[1]);
}

// The scale finder never has play go on at a scale other than the one the game is drawn at:
// asked with the area sized for 100 % or larger, or for the game's own zoom (where a look that
// recognised nothing sends it), it finds the game's scale, one that does not play, or none. The
// help page, whose link lies in the game's corner, shows at the zooms next to its own too: the
// one found lies within 15 % of it, where the link is clicked mostly on the link.
TEST(ScaledSightTest, TheFinderNeverPlaysOnAtAnotherScale) {
  GlyphTemplates glyphs;
  glyphs.Fill();
  for (const Shown& s : EverythingShown()) {
    for (int zoom : {80, 90, 100, 110, 125, 200}) {
      for (Drawing drawing : {Drawing::Sharp, Drawing::Smoothed}) {
        // At the start, at the game's own zoom, and in the area tried larger.
        for (int assumed : {100, zoom, 300}) {
          if (assumed == 100 && zoom == 100) continue;
          SCOPED_TRACE(testing::Message() << s.name << " drawn at " << zoom << " % "
                                          << (drawing == Drawing::Sharp ? "sharp" : "smoothed")
                                          << ", the area at " << assumed << " %");
          const double assumedScale = ScaleOf(96, assumed);
          SimHost h({.boardBuilt = true});
          const Frame picture =
              DrawnAt(s.step, s.scheme, 96, zoom, drawing, ScaledSize(kGameSize, assumedScale), h);
          const ScaleFound found =
              FindScale(picture, GameView(kOrigin, assumedScale), 96, h.board, glyphs);
          if (found.kind != ScaleFound::Kind::Plays) continue;
          if (s.step.screen == GameScreen::BackLink)
            EXPECT_NEAR(found.zoomPercent, zoom, zoom * 0.15);
          else
            EXPECT_EQ(found.zoomPercent, zoom);
        }
      }
    }
  }
}

}  // namespace
}  // namespace zindle::sim
