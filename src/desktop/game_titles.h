// The titles by which the locator knows the game's browser window: the game page's own titles as
// each Chromium browser writes them into its window's title on Windows, in the order they are
// tried, and the search of the desktop's top-level windows for the first that carries one.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/desktop.h"

namespace zindle {

// The titles the game's page carries: its own, and "undefined" while it is not set yet.
inline constexpr std::string_view kGamePage = "Tumble Bees HD | Free Online Word Game | Pogo";
inline constexpr std::string_view kUndefinedPage = "undefined";

// How a browser writes a page's title into its window's title.
enum class TitleForm {
  // The page's title, then the browser's own suffix: "<page> - Google Chrome". Google Chrome,
  // Torch, Brave, Opera and Vivaldi write it so, whatever the profile and the other tabs.
  Suffixed,
  // As Microsoft Edge does: the page's title; " and 1 more page" or " and N more pages" when the
  // window has other tabs; " - " and the profile's name ("Personal", "Work", "Profile 1",
  // "[InPrivate]"; Edge leaves it out on some installations); then the suffix.
  EdgeStyle,
};

struct GameTitle {
  std::string_view page;
  std::string_view suffix;  // what the browser writes after the page's title (and profile)
  TitleForm form;
};

// Edge writes a zero-width space (U+200B) after "Microsoft", so that programs that looked for the
// old Edge's windows by their title do not take the new one's for them.
inline constexpr std::string_view kEdgeSuffix = " - Microsoft\xE2\x80\x8B Edge";

// Tried in this order; the first that a top-level window carries is the game's. Google Chrome's
// and Torch's four come first, in their order; then the game's page in each other browser, then
// the undefined page in each.
inline constexpr std::array<GameTitle, 12> kGameTitles{{
    {kGamePage, " - Google Chrome", TitleForm::Suffixed},
    {kGamePage, " - Torch", TitleForm::Suffixed},
    {kUndefinedPage, " - Google Chrome", TitleForm::Suffixed},
    {kUndefinedPage, " - Torch", TitleForm::Suffixed},
    {kGamePage, kEdgeSuffix, TitleForm::EdgeStyle},
    {kGamePage, " - Brave", TitleForm::Suffixed},
    {kGamePage, " - Opera", TitleForm::Suffixed},
    {kGamePage, " - Vivaldi", TitleForm::Suffixed},
    {kUndefinedPage, kEdgeSuffix, TitleForm::EdgeStyle},
    {kUndefinedPage, " - Brave", TitleForm::Suffixed},
    {kUndefinedPage, " - Opera", TitleForm::Suffixed},
    {kUndefinedPage, " - Vivaldi", TitleForm::Suffixed},
}};

// Whether a window's whole title (UTF-8) is `title` as its browser writes it. Nothing may come
// before the page's title or after the suffix, and in between only what the form allows.
bool TitleMatches(const GameTitle& title, std::string_view windowTitle);

// The title a window of one tab (of Edge's default profile "Personal", where a profile shows)
// carries: for the simulated game and the stand-in.
std::string TitleOfOneTab(const GameTitle& title);

// The first top-level window that carries a game title, by the order of kGameTitles (among windows
// with the same title, the system's order), and its whole title; kNoWindow when none does. A
// suffixed title is looked up whole (FindTopWindow); only the forms with more in them have the
// windows' titles read, once per search.
// A minimised window with a game title (a second browser window, or one put away and forgotten) is
// passed over when another window with a game title shows; `minimised` tells that one was.
struct FoundTitle {
  WindowHandle window = kNoWindow;
  std::string title;
  bool minimised = false;
  // Whether the window found shows (Desktop::StateOf, asked as it was found).
  bool shown = false;
};
FoundTitle FindGameWindow(Desktop& desktop);

}  // namespace zindle
