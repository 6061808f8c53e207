// The word search on hand-made boards and libraries in virtual time: the growing rule, the order of
// the search, Start with, QU and star cells, the limits of a wave, and the target word.
#include "play/word_search.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "play/word_library.h"
#include "sim/made_up_words.h"
#include "sim/sim_host.h"
#include "tests/unit/fixtures.h"

namespace zindle::sim {
namespace {

struct Found {
  std::string text;
  std::vector<int> cells;
  bool recorded;
  bool operator==(const Found&) const = default;
};

std::vector<Found> Words(const WaveTrace& trace) {
  std::vector<Found> found;
  for (const auto& w : trace.words) found.push_back({w.text, w.cells, w.recorded});
  return found;
}

std::vector<std::string> Recorded(const WaveTrace& trace) {
  std::vector<std::string> texts;
  for (const auto& w : trace.words)
    if (w.recorded) texts.push_back(w.text);
  return texts;
}

std::vector<int> Path(const Thinking& t) {
  return {t.bestPath.begin() + 1, t.bestPath.begin() + 1 + t.bestPath[0]};
}

TickOptions Options(int minWordLength, int startWithCode = 0, bool fiveLetterMode = false) {
  TickOptions tick;
  tick.minWordLength = static_cast<std::int16_t>(minWordLength);
  tick.startWithCode = static_cast<std::int16_t>(startWithCode);
  tick.fiveLetterMode = fiveLetterMode;
  return tick;
}

// A board of A on every cell and a library whose only word is longer than any path: every path
// grows until the wave's time is up, and no word ever ends the wave.
const BoardLetters kAllA = [] {
  BoardLetters letters;
  for (int cell = 1; cell <= kCellCount; ++cell) letters[static_cast<std::size_t>(cell)] = "A";
  return letters;
}();
const WordLibrary& EndlessPrefixes() {
  static const WordLibrary library = LibraryOf({"AAAAAAAAAAAA"});
  return library;
}

class WordSearchTest : public ::testing::Test {
 protected:
  // One wave from `startCell` (0: drawn), keeping every word it meets.
  bool Wave(const TickOptions& tick, const BoardLetters& letters, const WordLibrary& library,
            int startCell, WordLookup lookup = WordLookup::Index) {
    trace = {};
    trace.keepWords = true;
    return p
        .Run(ThinkingWave(p.host, tick, p.board, letters, library, thinking,
                          {lookup, startCell, &trace}))
        .Ok();
  }

  SimHost p{{.boardBuilt = true}};
  Thinking thinking;
  WaveTrace trace;
};

TEST_F(WordSearchTest, PathsGrowFromAnyCellOfThePathAndNeverReuseOne) {
  // C(5) A(13) T(1) S(9): cell 1 touches 5 but not 13; 9 touches 5, 13 and 1.
  const auto letters = Letters({{5, "C"}, {13, "A"}, {1, "T"}, {9, "S"}});
  const auto library = LibraryOf({"CAT", "CATS", "CAS", "CAC", "CATT"});
  ASSERT_TRUE(Wave(Options(10), letters, library, 5));
  // A cell touching several cells of the path is tried once for each of them.
  const std::vector<Found> expected = {
      {"CAS", {5, 13, 9}, true},     {"CAT", {5, 13, 1}, false},     {"CAS", {5, 13, 9}, false},
      {"CATS", {5, 13, 1, 9}, true}, {"CATS", {5, 13, 1, 9}, false}, {"CATS", {5, 13, 1, 9}, false},
  };
  EXPECT_EQ(Words(trace), expected);
  EXPECT_EQ(thinking.bestWord, "CATS");
  EXPECT_EQ(Path(thinking), (std::vector<int>{5, 13, 1, 9}));
}

// A word the game refused, or the word whose answer is awaited, is not taken as a word in either
// lookup, but it still leads on to the longer words that begin with it.
TEST_F(WordSearchTest, RefusedWordsAreNotWordsButStillPrefixes) {
  const auto letters = Letters({{5, "C"}, {13, "A"}, {1, "T"}, {9, "S"}});
  const auto library = LibraryOf({"CAT", "CATS", "CA"});
  RefusedWords refused;
  refused.Add("CATS");
  const GameAnswers answers(refused);
  for (WordLookup lookup : {WordLookup::Index, WordLookup::EntryText}) {
    for (const auto& [refusedSet, awaited, best] :
         {std::tuple{&answers, std::string_view(), "CAT"},
          std::tuple{static_cast<const GameAnswers*>(nullptr), std::string_view("CATS"), "CAT"},
          std::tuple{&answers, std::string_view("CAT"), "CA"}}) {
      thinking = {};
      trace = {};
      WaveControl control{lookup, 5, &trace};
      control.answers = refusedSet;
      control.awaited = awaited;
      ASSERT_TRUE(
          p.Run(ThinkingWave(p.host, Options(10), p.board, letters, library, thinking, control))
              .Ok());
      EXPECT_EQ(thinking.bestWord, best) << awaited;
    }
  }
  // Through a refused word, a longer one is still found.
  RefusedWords cat;
  cat.Add("CAT");
  const GameAnswers catAnswers(cat);
  thinking = {};
  WaveControl control{WordLookup::Index, 5, &trace};
  control.answers = &catAnswers;
  ASSERT_TRUE(
      p.Run(ThinkingWave(p.host, Options(10), p.board, letters, library, thinking, control)).Ok());
  EXPECT_EQ(thinking.bestWord, "CATS");
}

TEST_F(WordSearchTest, StopsGrowingAtMinWordLength) {
  // Column 0 spells ABCDEF upwards.
  const auto letters =
      Letters({{1, "A"}, {9, "B"}, {17, "C"}, {25, "D"}, {33, "E"}, {41, "F"}, {29, "X"}});
  const auto library = LibraryOf({"AB", "ABCD", "ABCDE", "ABCDX", "ABCDEF"});
  ASSERT_TRUE(Wave(Options(5), letters, library, 1));
  EXPECT_EQ(Recorded(trace), (std::vector<std::string>{"AB", "ABCD", "ABCDE"}));
  EXPECT_EQ(Path(thinking), (std::vector<int>{1, 9, 17, 25, 33}));
  for (const auto& w : trace.words) EXPECT_LE(w.text.size(), 5u) << w.text;

  // A wave that begins with a long enough BestWord expands nothing.
  ASSERT_TRUE(Wave(Options(5), letters, library, 1));
  EXPECT_EQ(trace.expansions, 0);
  EXPECT_EQ(thinking.bestWord, "ABCDE");
}

TEST_F(WordSearchTest, StartWithDropsTextsWithTheLetterAndPrefersWordsBeginningWithIt) {
  // T(2) E(5) S(1) A(9) N(17) D(25) R(13): TE from 2, SAND from 1, EARN from 5.
  const auto letters =
      Letters({{2, "T"}, {5, "E"}, {1, "S"}, {9, "A"}, {17, "N"}, {25, "D"}, {13, "R"}});
  const auto library = LibraryOf({"TE", "SAND", "EARN"});
  struct Case {
    int startWith;
    std::vector<std::string> bestAfterEachWave;
  };
  const Case cases[] = {
      {0, {"TE", "SAND", "SAND"}},  // equal length: the first find stays
      {5, {"", "SAND", "EARN"}},    // TE leads nowhere; EARN begins with E and replaces SAND
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startWith);
    thinking = {};
    std::vector<std::string> best;
    for (int start : {2, 1, 5}) {
      ASSERT_TRUE(Wave(Options(10, c.startWith), letters, library, start));
      best.push_back(thinking.bestWord);
    }
    EXPECT_EQ(best, c.bestAfterEachWave);
  }
}

TEST_F(WordSearchTest, QuCellsAndTheElevenCharacterLimit) {
  struct Case {
    const char* name;
    BoardLetters letters;
    std::vector<std::string> words;
    int startWith;
    std::string best;
    std::vector<int> path;
  };
  // A zigzag of ten cells up the two leftmost columns.
  const std::vector<int> zigzag = {1, 5, 9, 13, 17, 21, 25, 29, 33, 37};
  auto spell = [&](std::vector<const char*> texts) {
    BoardLetters letters;
    for (std::size_t i = 0; i < texts.size(); ++i) letters[zigzag[i]] = texts[i];
    return letters;
  };
  const std::vector<Case> cases = {
      {"a QU cell adds two letters",
       Letters({{1, "QU"}, {9, "A"}, {17, "D"}}),
       {"QUA", "QUAD"},
       0,
       "QUAD",
       {1, 9, 17}},
      {"Start with U drops every path from a QU cell",
       Letters({{1, "QU"}, {9, "A"}, {17, "D"}}),
       {"QUA", "QUAD"},
       21,
       "",
       {}},
      {"ten characters are tried",
       spell({"A", "B", "C", "D", "E", "F", "G", "H", "QU"}),
       {"ABCDEFGH", "ABCDEFGHQU"},
       0,
       "ABCDEFGHQU",
       {1, 5, 9, 13, 17, 21, 25, 29, 33}},
      {"eleven characters are not",
       spell({"A", "B", "C", "D", "E", "F", "G", "H", "I", "QU"}),
       {"ABCDEFGHI", "ABCDEFGHIQU"},
       0,
       "ABCDEFGHI",
       {1, 5, 9, 13, 17, 21, 25, 29, 33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    thinking = {};
    ASSERT_TRUE(Wave(Options(10, c.startWith), c.letters, LibraryOf(c.words), 1));
    EXPECT_EQ(thinking.bestWord, c.best);
    if (!c.best.empty()) {
      EXPECT_EQ(Path(thinking), c.path);
    }
  }
}

TEST_F(WordSearchTest, StarCellsOnlyInFiveLetterMode) {
  struct Case {
    const char* name;
    BoardLetters letters;
    bool fiveLetterMode;
    int startCell;
    std::vector<std::string> words;  // every word met, in order
  };
  const std::vector<Case> cases = {
      // 26 roots A to Z; the last pushed, Z, is expanded first.
      {"star start", Letters({{1, "*"}, {9, "B"}}), true, 1, {"ZB", "AB"}},
      {"star neighbour tried as A to Z",
       Letters({{1, "A"}, {9, "*"}}),
       true,
       1,
       {"AB", "AC", "AY", "AZ"}},
      {"star neighbour ignored", Letters({{1, "A"}, {9, "*"}}), false, 1, {}},
      {"star never drawn as a start", Letters({{1, "*"}, {9, "B"}}), false, 0, {}},
  };
  const auto library = LibraryOf({"AB", "ZB", "AC", "AY", "AZ"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    thinking = {};
    ASSERT_TRUE(Wave(Options(5, 0, c.fiveLetterMode), c.letters, library, c.startCell));
    std::vector<std::string> words;
    for (const auto& w : trace.words) words.push_back(w.text);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(thinking.bestWord, c.words.empty() ? "" : c.words.front());
  }
}

TEST_F(WordSearchTest, DrawsOnlyCellsThatCanStartAndGivesUpWhenNoneCan) {
  const auto library = LibraryOf({"AT"});
  ASSERT_TRUE(
      Wave(Options(5), Letters({{1, "*"}, {2, "*"}, {3, "*"}, {30, "A"}, {34, "T"}}), library, 0));
  EXPECT_EQ(thinking.bestWord, "AT");
  EXPECT_EQ(Path(thinking), (std::vector<int>{30, 34}));

  // Only stars outside FiveLetterMode: the draw could never succeed, so the wave ends at once.
  thinking = {};
  const auto pumps = p.ui.PumpCount();
  ASSERT_TRUE(Wave(Options(5), Letters({{1, "*"}, {2, "*"}}), library, 0));
  EXPECT_EQ(p.ui.PumpCount(), pumps);
  EXPECT_EQ(trace.expansions, 0);
  EXPECT_NE(thinking.thinkDeadline, -1);
}

TEST_F(WordSearchTest, AFullPathStackEndsTheTick) {
  // Every cell a star: each star candidate of a path of Zs pushes 26 children, which all begin
  // words, so the stack outgrows its 2000 entries before the paths reach ten cells.
  BoardLetters letters;
  for (int cell = 1; cell <= kCellCount; ++cell) letters[cell] = "*";
  std::vector<std::string> words;
  for (int d = 1; d <= 9; ++d)
    for (char x = 'A'; x <= 'Z'; ++x) words.push_back(std::string(d, 'Z') + x);
  const auto library = LibraryOf(words);
  EXPECT_THROW(Wave(Options(10, 0, true), letters, library, 28), TickFailure);
  // The finds made before the failure stand.
  ASSERT_FALSE(Recorded(trace).empty());
  EXPECT_EQ(thinking.bestWord, Recorded(trace).back());
}

TEST_F(WordSearchTest, ThinkDeadlineAndStatusText) {
  TickOptions tick = Options(10);
  tick.thinkTimeMs = 20000;
  const auto letters = Letters({{1, "C"}, {9, "A"}});
  const auto library = LibraryOf({"CA"});
  const std::int32_t t0 = p.desktop.TickCount();
  ASSERT_TRUE(Wave(tick, letters, library, 9));
  EXPECT_EQ(thinking.thinkDeadline, t0 + 20000);
  EXPECT_EQ(p.ui.InfoTexts(), (std::vector<std::string>{"(Looking)  \xE2\x80\xA2  20.0"}));
  EXPECT_EQ(thinking.bestWord, "") << "no word begins with A";

  // A later wave of the same thinking keeps the deadline and counts down to it.
  p.clock.AdvanceUs(16'450'000);
  thinking.bestWord = "CART";
  ASSERT_TRUE(Wave(tick, letters, library, 9));
  EXPECT_EQ(thinking.thinkDeadline, t0 + 20000);
  EXPECT_EQ(p.ui.LabelText(Label::Info), "cart  \xE2\x80\xA2  3.5");
  // Past the deadline the time left shows as 0.0, and the same text is not written again.
  p.clock.AdvanceUs(10'000'000);
  ASSERT_TRUE(Wave(tick, letters, library, 9));
  ASSERT_TRUE(Wave(tick, letters, library, 9));
  const auto texts = p.ui.InfoTexts();
  EXPECT_EQ(texts.back(), "cart  \xE2\x80\xA2  0.0");
  EXPECT_NE(texts[texts.size() - 2], texts.back());
}

TEST_F(WordSearchTest, WaveLastsFiveHundredMilliseconds) {
  // Expansions cost 1 ms each, and the library lets paths grow for ever (never reaching a word).
  p.ui.SetWorkCostNs(1'000'000);
  p.ui.SetPumpCostUs(0);
  const BoardLetters& letters = kAllA;
  const WordLibrary& library = EndlessPrefixes();
  const std::int64_t start = p.clock.NowMs();
  ASSERT_TRUE(Wave(Options(10), letters, library, 28));
  EXPECT_EQ(trace.expansions, 500);
  EXPECT_EQ(p.clock.NowMs() - start, 500);
}

// The deadline and the wave's end wrap like the tick count: thinking begun in the last 20 s
// before the signed limit, or a wave spanning it, neither fails nor lasts for ever.
TEST_F(WordSearchTest, TickCountsNearTheSignedLimit) {
  const auto letters = Letters({{1, "C"}, {9, "A"}});
  const auto library = LibraryOf({"CA"});
  TickOptions tick = Options(10);
  tick.thinkTimeMs = 20000;

  p.clock.SetStartTick(INT32_MAX - 19'999);
  ASSERT_TRUE(Wave(tick, letters, library, 1));
  EXPECT_EQ(thinking.thinkDeadline, INT32_MIN);
  EXPECT_EQ(thinking.bestWord, "CA");
  EXPECT_EQ(p.ui.InfoTexts().front(), "(Looking)  \xE2\x80\xA2  20.0");

  // Past the crossing the deadline set before it has passed.
  p.clock.SetStartTick(static_cast<std::uint32_t>(INT32_MAX) + 51);
  thinking.thinkDeadline = INT32_MAX - 100;
  thinking.bestWord.clear();
  ASSERT_TRUE(Wave(tick, letters, library, 1));
  EXPECT_EQ(thinking.bestWord, "CA");
  EXPECT_EQ(p.ui.LabelText(Label::Info), "(Looking)  \xE2\x80\xA2  0.0");

  // A deadline that would come out as -1, "no thinking", is kept as 0.
  thinking.thinkDeadline = -1;
  p.clock.SetStartTick(static_cast<std::uint32_t>(-20001 - p.clock.NowMs()));
  ASSERT_TRUE(Wave(tick, letters, library, 1));
  EXPECT_EQ(thinking.thinkDeadline, 0);
}

TEST_F(WordSearchTest, AWaveAcrossTheSignedLimitLastsItsFiveHundredMilliseconds) {
  p.ui.SetWorkCostNs(1'000'000);
  p.ui.SetPumpCostUs(0);
  const BoardLetters& letters = kAllA;
  const WordLibrary& library = EndlessPrefixes();
  for (std::uint32_t below : {0x7FFFFF00u, 0xFFFFFF00u}) {
    p.clock.SetStartTick(below - static_cast<std::uint32_t>(p.clock.NowMs()));
    trace = {};
    ASSERT_TRUE(Wave(Options(10), letters, library, 28));
    EXPECT_EQ(trace.expansions, 500) << std::hex << below;
  }
}

TEST_F(WordSearchTest, PauseEndsTheWaveAndLeavesTheThinking) {
  const auto letters = Letters({{1, "C"}, {9, "A"}});
  const auto library = LibraryOf({"CA"});
  thinking.bestWord = "OX";
  thinking.thinkDeadline = 123456;
  p.ui.At(0, [&] { p.Pause(); });
  EXPECT_FALSE(Wave(Options(10), letters, library, 1));
  EXPECT_EQ(trace.expansions, 0);
  EXPECT_EQ(thinking.bestWord, "OX");
  EXPECT_EQ(thinking.thinkDeadline, 123456);
}

// A wave pumps events about once a millisecond, not on every expansion, yet what arrives is
// handled at once: a pause 123.4 ms into a wave ends it within the next expansion or so.
TEST_F(WordSearchTest, AWavePumpsSeldomButHandlesEventsAtOnce) {
  const BoardLetters& letters = kAllA;
  const WordLibrary& library = EndlessPrefixes();
  p.ui.SetWorkCostNs(2'000);  // 2 us an expansion
  const std::int64_t start = p.clock.NowUs();
  ASSERT_TRUE(Wave(Options(10), letters, library, 28));
  const std::int64_t pumps = p.ui.PumpCount();
  EXPECT_GT(trace.expansions, 200'000);
  EXPECT_LE(pumps, (p.clock.NowUs() - start) / 1000 + 2) << "about once a millisecond";
  EXPECT_GE(pumps, (p.clock.NowUs() - start) / 1000 / 2);

  const std::int64_t now = p.clock.NowMs();
  p.ui.At(now + 123, [&] { p.Pause(); });
  const std::int64_t pausedAtUs = (now + 123) * 1000;
  EXPECT_FALSE(Wave(Options(10), letters, library, 28));
  EXPECT_LT(p.clock.NowUs() - pausedAtUs, 2000) << "handled within 2 ms of arriving";
}

// The search tells the desktop where its slices of work begin and end, for the account of where
// the program's time goes: each slice ends before the loop has control (which a pass, a pause or
// the end of a wave or of the target word's search gives it) and begins again after, so that no
// wait or handled event is counted as the search's.
TEST_F(WordSearchTest, SearchSlicesEndWheneverTheLoopHasControl) {
  const BoardLetters& letters = kAllA;
  const WordLibrary& library = EndlessPrefixes();
  p.ui.SetWorkCostNs(2'000);
  int looked = 0, underWay = 0;
  const std::int64_t now = p.clock.NowMs();
  for (std::int64_t ms = now; ms < now + 520; ++ms)
    p.ui.At(ms, [&] {
      ++looked;
      underWay += p.desktop.SearchUnderWay();
    });
  p.ui.At(now + 700, [&] { p.Pause(); });
  ASSERT_TRUE(Wave(Options(10), letters, library, 0));
  EXPECT_FALSE(Wave(Options(10), letters, library, 28)) << "paused";
  p.Start();
  BoardLetters stars = RandomBoard(5);
  for (int cell : {1, 9, 17, 25, 33}) stars[cell] = "*";
  ASSERT_TRUE(p.Run(FindTargetWord(p.host, Options(10), p.board, stars, thinking)).Ok());
  EXPECT_GT(looked, 400);
  EXPECT_EQ(underWay, 0);
  EXPECT_FALSE(p.desktop.SearchUnderWay());
  EXPECT_EQ(p.desktop.SearchSlicesUnmatched(), 0);
  EXPECT_GT(p.desktop.SearchSlices(), 400) << "a slice between each two passes";
}

TEST_F(WordSearchTest, IndexAndEntryTextsFindTheSameWords) {
  WordLibrary real;
  DecodeWordLibrary(JoinPackedWordList(), ComputeLetterQuotas(20), real, {});
  BuildIndex(real);
  const WordLibrary madeUp = LibraryOf(MadeUpWords(3, 0.1));
  struct Case {
    const WordLibrary& library;
    std::uint32_t board;
    int stars;
    TickOptions tick;
  };
  const Case cases[] = {
      {real, 1, 0, Options(8)},          {real, 2, 0, Options(8, 5)},  // Start with E: dead ends
      {real, 3, 3, Options(5, 0, true)},  // FiveLetterMode: star roots and wildcard tries
      {madeUp, 4, 0, Options(8)},        {madeUp, 5, 2, Options(5, 0, true)},
  };
  p.ui.SetPumpCostUs(0);  // no time passes: every wave runs until its stack is empty
  p.ui.SetWorkCostNs(0);
  for (const Case& c : cases) {
    const BoardLetters letters = RandomBoard(c.board, c.stars);
    int compared = 0;
    for (int start = 1; start <= kCellCount; start += 9) {
      SCOPED_TRACE(testing::Message() << "board " << c.board << ", cell " << start);
      Thinking byIndex, byText;
      WaveTrace indexTrace, textTrace;
      indexTrace.keepWords = textTrace.keepWords = true;
      ASSERT_TRUE(p.Run(ThinkingWave(p.host, c.tick, p.board, letters, c.library, byIndex,
                                     {WordLookup::Index, start, &indexTrace}))
                      .Ok());
      ASSERT_TRUE(p.Run(ThinkingWave(p.host, c.tick, p.board, letters, c.library, byText,
                                     {WordLookup::EntryText, start, &textTrace}))
                      .Ok());
      EXPECT_EQ(indexTrace.expansions, textTrace.expansions);
      EXPECT_EQ(Words(indexTrace), Words(textTrace));
      EXPECT_EQ(byIndex.bestWord, byText.bestWord);
      EXPECT_EQ(byIndex.bestPath, byText.bestPath);
      compared += static_cast<int>(indexTrace.words.size());
    }
    EXPECT_GT(compared, 20) << "board " << c.board;
  }
}

TEST_F(WordSearchTest, TargetWordOnFiveStarsOfColumnZero) {
  BoardLetters letters = RandomBoard(5);
  for (int cell : {1, 9, 17, 25, 33}) letters[cell] = "*";
  for (int cell = 1; cell <= kCellCount; ++cell)
    if (letters[cell] == "*" && cell % 8 != 1) letters[cell] = "E";
  ASSERT_TRUE(p.Run(FindTargetWord(p.host, Options(10), p.board, letters, thinking)).Ok());
  EXPECT_EQ(thinking.bestWord, "35987");
  EXPECT_EQ(Path(thinking), (std::vector<int>{33, 25, 17, 9, 1}));
  EXPECT_EQ(p.ui.LabelText(Label::Info), "~ 35987 ~");
}

TEST_F(WordSearchTest, TargetWordNeedsFiveStars) {
  struct Case {
    const char* name;
    BoardLetters letters;
    bool works;  // only a pass with roots does any work
  };
  const std::vector<Case> cases = {
      {"no stars", RandomBoard(5), false},
      {"four stars", Letters({{1, "*"}, {9, "*"}, {17, "*"}, {25, "*"}, {33, "A"}}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    thinking.bestWord = "OX";
    const auto steps = p.ui.PumpDueCount();
    ASSERT_TRUE(p.Run(FindTargetWord(p.host, Options(10), p.board, c.letters, thinking)).Ok());
    EXPECT_EQ(thinking.bestWord, "OX");
    EXPECT_EQ(p.ui.PumpDueCount() > steps, c.works);
  }
  // Paused at its first pump, the pass ends the tick.
  p.ui.At(0, [&] { p.Pause(); });
  EXPECT_FALSE(p.Run(FindTargetWord(p.host, Options(10), p.board,
                                    Letters({{1, "*"}, {9, "*"}, {17, "*"}, {25, "*"}, {33, "*"}}),
                                    thinking))
                   .Ok());
  EXPECT_EQ(thinking.bestWord, "OX");
}

}  // namespace
}  // namespace zindle::sim
