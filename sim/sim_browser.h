// A browser on the simulated desktop that shows the simulated game: a top-level window with the
// game's title and a drawing child of the render class inside its frame. Resizing the browser
// changes the child by the same difference, unless the browser is set to refuse the size, keeps
// a minimum size or changes its frame when resized.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/game/scaled_drawing.h"
#include "sim/game/sim_game.h"
#include "sim/sim_clock.h"
#include "sim/sim_desktop.h"

namespace zindle::sim {

inline constexpr std::string_view kChromeTitle =
    "Tumble Bees HD | Free Online Word Game | Pogo - Google Chrome";
inline constexpr std::string_view kTorchTitle =
    "Tumble Bees HD | Free Online Word Game | Pogo - Torch";
inline constexpr std::string_view kUndefinedChromeTitle = "undefined - Google Chrome";
inline constexpr std::string_view kUndefinedTorchTitle = "undefined - Torch";

// The browser's frame around its drawing child: tabs, address bar and borders.
struct FrameMargins {
  std::int32_t left = 8, top = 92, right = 8, bottom = 8;
};

struct BrowserConfig {
  std::string title = std::string(kChromeTitle);
  Point childOrigin{300, 200};  // screen position of the drawing child's top-left pixel
  Size childSize{848, 600};
  FrameMargins frame = {};
  bool withChild = true;
  // Tabs in the background, whose drawing areas the browser keeps hidden before the game's; and
  // whether the game's own tab shows.
  int backgroundTabs = 0;
  bool gameTabShown = true;
  bool minimised = false;
  bool refusesResize = false;
  Size minimumOuter{0, 0};                            // the browser never gets smaller than this
  std::optional<FrameMargins> frameAfterResize = {};  // e.g. a bookmarks bar that appears
  // The page as the browser draws it: at this zoom (percent) times the scale of the display that
  // holds the browser (its DPI / 96), sharp or smoothed, and with the game's top-left pixel this
  // far from the drawing area's (negative: the page is scrolled down or right).
  int zoomPercent = 100;
  Drawing drawing = Drawing::Sharp;
  Point scroll{0, 0};
  // A page slow to draw: a change of the game shows only once the game has stood still this long
  // since (a browser draws its frames a while after the input that changed the page; here a
  // burst of clicks shows once it is over). 0: at once.
  std::int64_t drawsAfterMs = 0;
};

class SimBrowser {
 public:
  SimBrowser(SimDesktop& desktop, const SimClock& clock, SimGame& game, BrowserConfig config = {});
  ~SimBrowser();
  SimBrowser(const SimBrowser&) = delete;
  SimBrowser& operator=(const SimBrowser&) = delete;

  WindowHandle Window() const { return window_; }
  WindowHandle Child() const { return child_; }
  // The screen position of the game's top-left pixel.
  Point GameOrigin() const;
  Size ChildSize() const;
  int Resizes() const { return resizes_; }
  // The user zooms or scrolls the page; the browser draws it sharp or smoothed.
  void SetZoom(int percent);
  void SetScroll(Point scroll);
  void SetDrawing(Drawing drawing);
  void SetDrawsAfter(std::int64_t ms) { config_.drawsAfterMs = std::max<std::int64_t>(ms, 0); }
  std::int64_t DrawsAfterMs() const { return config_.drawsAfterMs; }
  // The scale the game is drawn at now: the display's DPI / 96 times the zoom, kept within the
  // usable scales. And the size the game's 848 x 600 take at that scale.
  double Scale() const;
  Size GameSize() const;
  // The game's point shown at a point of the drawing area (an offset from its top-left pixel).
  Point GamePointAt(Point inChild) const;

 private:
  void Resized(SimWindow& outer);
  const Frame* Content();

  SimDesktop& desktop_;
  const SimClock& clock_;
  SimGame& game_;
  BrowserConfig config_;
  FrameMargins frame_;
  WindowHandle window_ = kNoWindow;
  WindowHandle child_ = kNoWindow;
  int resizes_ = 0;
  Frame childFrame_;
  std::uint64_t renderedVersion_ = 0;
  Size renderedSize_{-1, -1};
  double renderedScale_ = 0;
};

}  // namespace zindle::sim
