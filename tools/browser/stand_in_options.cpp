#include "tools/browser/stand_in_options.h"

#include <array>
#include <charconv>
#include <limits>
#include <random>

namespace zindle::browser {
namespace {

using sim::GameScreen;

struct NamedScreen {
  std::string_view name;
  GameScreen screen;
};

constexpr std::array<NamedScreen, 19> kScreenNames{{
    {"ContinueGame", GameScreen::ContinueGame},
    {"OkayPopup1", GameScreen::OkayPopup1},
    {"OkayPopup2", GameScreen::OkayPopup2},
    {"OkayPopup3", GameScreen::OkayPopup3},
    {"OkayPopup4", GameScreen::OkayPopup4},
    {"OkayPopup5", GameScreen::OkayPopup5},
    {"OkayPopup6", GameScreen::OkayPopup6},
    {"BackLink", GameScreen::BackLink},
    {"ContinueNag", GameScreen::ContinueNag},
    {"SmallOkay", GameScreen::SmallOkay},
    {"Title", GameScreen::Title},
    {"StartGame", GameScreen::StartGame},
    {"PlayAgain", GameScreen::PlayAgain},
    {"LobbyPopup1", GameScreen::LobbyPopup1},
    {"LobbyPopup2", GameScreen::LobbyPopup2},
    {"LobbyPopup3", GameScreen::LobbyPopup3},
    {"LobbyPopup4", GameScreen::LobbyPopup4},
    {"Board", GameScreen::Board},
    {"Loading", GameScreen::Loading},
}};

struct NamedRound {
  std::string_view name;
  sim::RoundKind kind;
};

constexpr std::array<NamedRound, 3> kRoundNames{{
    {"Normal", sim::RoundKind::Normal},
    {"FiveLetter", sim::RoundKind::FiveLetter},
    {"Buzz", sim::RoundKind::Buzz},
}};

// Roughly the letters' shares in English words; drawn uniformly from this text.
constexpr std::string_view kLetterPool =
    "EEEEEEEEEEEEAAAAAAAAAIIIIIIIIIOOOOOOOONNNNNNRRRRRRTTTTTTLLLLSSSSUUUUDDDDGGGBBCCMMPPFFHHVVWW"
    "YYKJXQZ";

std::optional<std::int32_t> Number(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Two numbers joined by `separator`, e.g. "40,60" or "800x560".
std::optional<std::pair<std::int32_t, std::int32_t>> Pair(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const auto first = Number(text.substr(0, at));
  const auto second = Number(text.substr(at + 1));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

std::optional<std::vector<sim::Step>> Script(std::string_view text) {
  std::vector<sim::Step> script;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const auto step = StepNamed(text.substr(0, comma));
    if (!step) return std::nullopt;
    script.push_back(*step);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  if (script.empty()) return std::nullopt;
  return script;
}

// Words joined by commas, each of letters only, in upper case: "cat,Dog" gives CAT and DOG.
std::optional<std::vector<std::string>> Words(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t start = 0;;) {
    const std::size_t comma = text.find(',', start);
    std::string word(text.substr(start, comma - start));  // to the end when there is no comma
    if (word.empty()) return std::nullopt;
    for (char& c : word) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c < 'A' || c > 'Z') return std::nullopt;
    }
    words.push_back(std::move(word));
    if (comma == std::string_view::npos) return words;
    start = comma + 1;
  }
}

// A number from 0 to `most`.
std::optional<std::int32_t> NumberUpTo(std::string_view text, std::int32_t most) {
  const auto n = Number(text);
  if (!n || *n < 0 || *n > most) return std::nullopt;
  return n;
}

// The options that take no value, and what each sets.
struct Flag {
  std::string_view name;
  sim::Drawing drawing;
};
constexpr std::array<Flag, 2> kFlags{{
    {"--smooth", sim::Drawing::Smoothed},
    {"--sharp", sim::Drawing::Sharp},
}};

const Flag* FlagNamed(std::string_view name) {
  for (const Flag& f : kFlags)
    if (f.name == name) return &f;
  return nullptr;
}

// Applies one option; false when its value is not understood.
bool Apply(std::string_view name, const std::string& value, StandInOptions& o) {
  if (name == "--title") {
    o.title = value;
    return !value.empty();
  }
  if (name == "--log") {
    o.logPath = value;
    return !value.empty();
  }
  if (name == "--at") {
    const auto at = Pair(value, ',');
    if (at) o.at = {at->first, at->second};
    return at.has_value();
  }
  if (name == "--child") {
    const auto size = Pair(value, 'x');
    if (!size || size->first <= 0 || size->second <= 0) return false;
    o.child = {size->first, size->second};
    return true;
  }
  if (name == "--script") {
    const auto script = Script(value);
    if (script) o.script = *script;
    return script.has_value();
  }
  if (name == "--scheme") {
    if (value != "standard" && value != "light") return false;
    o.scheme = value == "light" ? sim::Scheme::Light : sim::Scheme::Standard;
    return true;
  }
  if (name == "--seed") {
    const auto seed = Number(value);
    if (!seed || *seed < 0) return false;
    o.seed = static_cast<std::uint32_t>(*seed);
    return true;
  }
  if (name == "--refuse-share") {
    const auto share = NumberUpTo(value, 1000);
    if (share) o.refusePerMille = *share;
    return share.has_value();
  }
  if (name == "--refuse") {
    const auto words = Words(value);
    if (words) o.refusedWords = *words;
    return words.has_value();
  }
  if (name == "--zoom") {
    const auto percent = NumberUpTo(value, 400);
    if (!percent || *percent < 10) return false;
    o.zoomPercent = *percent;
    return true;
  }
  if (name == "--selection") {
    if (value != "drawn" && value != "none" && value != "let-go") return false;
    o.drawsSelection = value != "none";
    o.deselectsOnSend = value == "let-go";
    return true;
  }
  if (name == "--clear-delay" || name == "--round-time") {
    const auto ms = NumberUpTo(value, std::numeric_limits<std::int32_t>::max());
    if (ms) (name == "--clear-delay" ? o.clearDelayMs : o.roundTimeMs) = *ms;
    return ms.has_value();
  }
  return false;
}

}  // namespace

const std::string_view kUsage =
    "ZindleBrowser [--title TEXT] [--at X,Y] [--child WxH] [--script STEP,STEP,...]\n"
    "              [--scheme standard|light] [--seed N] [--log FILE]\n"
    "              [--refuse-share N] [--refuse WORD,WORD,...] [--clear-delay MS]\n"
    "              [--round-time MS] [--zoom PERCENT] [--smooth | --sharp]\n"
    "              [--selection drawn|none|let-go]\n"
    "Steps: the screens ContinueGame OkayPopup1..OkayPopup6 BackLink ContinueNag SmallOkay\n"
    "       Title StartGame PlayAgain LobbyPopup1..LobbyPopup4 Board (a still board) Loading,\n"
    "       and rounds of N words: Normal:N FiveLetter:N Buzz:N\n"
    "The game's dictionary refuses N in 1000 of the library's words (the same ones on every\n"
    "run) and the words listed; a scored word's tiles stay for the clear delay before they\n"
    "fall; every round of the script also ends when its round time has passed. The page is\n"
    "drawn from its top-left corner at the display's scale (its DPI / 96) times the zoom (10 to\n"
    "400 percent), sharp (each pixel the game's pixel under its centre, the default) or smooth\n"
    "(blended, as a browser's image scaler draws it).\n";

ParsedOptions ParseStandInOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  for (std::size_t i = 0; i < args.size();) {
    if (const Flag* flag = FlagNamed(args[i])) {
      parsed.options.drawing = flag->drawing;
      i += 1;
      continue;
    }
    if (i + 1 >= args.size()) {
      parsed.error = args[i] + " needs a value";
      return parsed;
    }
    if (!Apply(args[i], args[i + 1], parsed.options)) {
      parsed.error = "not understood: " + args[i] + " " + args[i + 1];
      return parsed;
    }
    i += 2;
  }
  for (sim::Step& step : parsed.options.script)
    if (step.screen == GameScreen::Board && step.round.words > 0)
      step.round.timeLimitMs = parsed.options.roundTimeMs;
  return parsed;
}

sim::GameRules RulesOf(const StandInOptions& options) {
  return {.seed = options.seed,
          .refusePerMille = options.refusePerMille,
          .refusedWords = options.refusedWords,
          .clearDelayMs = options.clearDelayMs,
          .drawsSelection = options.drawsSelection,
          .deselectsOnSend = options.deselectsOnSend};
}

std::string ScreenName(GameScreen screen) {
  for (const NamedScreen& n : kScreenNames)
    if (n.screen == screen) return std::string(n.name);
  return "Screen" + std::to_string(static_cast<int>(screen));
}

std::optional<GameScreen> ScreenNamed(std::string_view name) {
  for (const NamedScreen& n : kScreenNames)
    if (n.name == name) return n.screen;
  return std::nullopt;
}

std::string RoundKindName(sim::RoundKind kind) {
  for (const NamedRound& n : kRoundNames)
    if (n.kind == kind) return std::string(n.name);
  return "Round" + std::to_string(static_cast<int>(kind));
}

std::string StepName(const sim::Step& step) {
  if (step.screen == GameScreen::Board && step.round.words > 0)
    return RoundKindName(step.round.kind) + ":" + std::to_string(step.round.words);
  return ScreenName(step.screen);
}

std::optional<sim::Step> StepNamed(std::string_view name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) {
    const auto screen = ScreenNamed(name);
    if (!screen) return std::nullopt;
    return sim::Step(*screen);
  }
  const auto words = Number(name.substr(colon + 1));
  if (!words || *words <= 0) return std::nullopt;
  for (const NamedRound& n : kRoundNames)
    if (n.name == name.substr(0, colon)) return sim::Step::Round(n.kind, *words);
  return std::nullopt;
}

sim::BoardTiles BoardFromSeed(std::uint32_t seed) {
  std::mt19937 random(seed);  // its raw numbers are the same with every standard library
  sim::BoardTiles tiles{};
  for (std::size_t cell = 1; cell < tiles.size(); ++cell) {
    const char letter = kLetterPool[random() % kLetterPool.size()];
    tiles[cell] = letter == 'Q' ? sim::Tile{sim::TileKind::QuTile, 0}
                                : sim::Tile{sim::TileKind::Letter, letter};
  }
  return tiles;
}

}  // namespace zindle::browser
