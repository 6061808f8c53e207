#include "desktop/game_titles.h"

#include <optional>
#include <utility>
#include <vector>

namespace zindle {
namespace {

constexpr std::string_view kProfileSeparator = " - ";

// Takes `head` off the front of `text`; false (and `text` unchanged) when it does not begin so.
bool TakeFront(std::string_view& text, std::string_view head) {
  if (!text.starts_with(head)) return false;
  text.remove_prefix(head.size());
  return true;
}

// Edge's count of a window's other tabs, " and 1 more page" or " and N more pages" with N of 2
// or more written without leading zeros; true when `text` holds one and it was taken off.
bool TakeTabCount(std::string_view& text) {
  std::string_view rest = text;
  if (!TakeFront(rest, " and ")) return false;
  if (TakeFront(rest, "1 more page") && !rest.starts_with("s")) {
    text = rest;
    return true;
  }
  rest = text.substr(5);
  std::size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  // Nine digits are more tabs than any window holds; "1" and "01" are not Edge's plural.
  if (digits == 0 || digits > 9 || rest[0] == '0' || rest.substr(0, digits) == "1") return false;
  rest.remove_prefix(digits);
  if (!TakeFront(rest, " more pages")) return false;
  text = rest;
  return true;
}

// What Edge writes between the page's title and its suffix: an optional count of the other tabs,
// then an optional profile. A profile's name is not empty and holds no " - ": a page whose own
// title goes on with " - ..." is not taken for the game's.
bool EdgeMiddle(std::string_view middle) {
  if (middle.starts_with(" and ") && !TakeTabCount(middle)) return false;
  if (middle.empty()) return true;
  if (!TakeFront(middle, kProfileSeparator)) return false;
  return !middle.empty() && middle.find(kProfileSeparator) == std::string_view::npos;
}

}  // namespace

bool TitleMatches(const GameTitle& title, std::string_view windowTitle) {
  if (!TakeFront(windowTitle, title.page) || !windowTitle.ends_with(title.suffix)) return false;
  windowTitle.remove_suffix(title.suffix.size());
  switch (title.form) {
    case TitleForm::Suffixed:
      return windowTitle.empty();
    case TitleForm::EdgeStyle:
      return EdgeMiddle(windowTitle);
  }
  return false;
}

std::string TitleOfOneTab(const GameTitle& title) {
  std::string text(title.page);
  if (title.form == TitleForm::EdgeStyle) text.append(kProfileSeparator).append("Personal");
  return text.append(title.suffix);
}

FoundTitle FindGameWindow(Desktop& desktop) {
  // The top-level windows with their titles, read when a form first needs them.
  std::optional<std::vector<std::pair<WindowHandle, std::string>>> titled;
  const auto readTitles = [&] {
    if (titled) return;
    titled.emplace();
    for (WindowHandle window : desktop.TopWindows())
      titled->emplace_back(window, desktop.WindowTitle(window));
  };
  bool minimised = false;
  for (const GameTitle& t : kGameTitles) {
    if (t.form == TitleForm::Suffixed) {
      std::string whole = std::string(t.page).append(t.suffix);
      const WindowHandle window = desktop.FindTopWindow(whole);
      if (window == kNoWindow) continue;
      const Desktop::TopState state = desktop.StateOf(window);
      if (!state.minimised) return {window, std::move(whole), false, state.shown};
      // Minimised: another window with the same title may show the game.
      minimised = true;
      readTitles();
      for (const auto& [other, text] : *titled) {
        if (text != whole) continue;
        const Desktop::TopState otherState = desktop.StateOf(other);
        if (!otherState.minimised) return {other, text, false, otherState.shown};
      }
      continue;
    }
    readTitles();
    for (const auto& [window, text] : *titled) {
      if (!TitleMatches(t, text)) continue;
      const Desktop::TopState state = desktop.StateOf(window);
      if (!state.minimised) return {window, text, false, state.shown};
      minimised = true;
    }
  }
  return {kNoWindow, std::string(), minimised};
}

}  // namespace zindle
