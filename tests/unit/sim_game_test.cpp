// The simulated game's board: where its tiles lie and touch, how clicks select them, the verdicts
// of its buttons (words the game refuses among them), falling tiles (at once or after a delay),
// the end of a round by its words or its time, what it draws, and what it remembers.
#include "sim/game/sim_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/letters.h"

namespace zindle::sim {
namespace {

BoardTables Tables() {
  return BoardTables::Built();
}

Point MiddleOf(int cell) {
  const Point p = LetterAreaOf(cell);
  return {p.x + kLetterAreaWidth / 2, p.y + kLetterAreaHeight / 2};
}

Tile TileOf(char c) {
  if (c == '*') return {TileKind::Star, 0};
  if (c == 'Q') return {TileKind::QuTile, 0};
  if (c == ' ') return {};
  return {TileKind::Letter, c};
}

// A board whose cells from 1 on show `letters` (' ' an empty cell), the rest empty.
BoardTiles TilesOf(const std::string& letters) {
  BoardTiles tiles{};
  for (std::size_t i = 0; i < letters.size(); ++i) tiles[i + 1] = TileOf(letters[i]);
  return tiles;
}

// The cells of honeycomb column 0 from the bottom: each touches the one below it.
constexpr int kColumn0[] = {1, 9, 17, 25, 33, 41, 49};

BoardTiles Column0(const std::string& letters) {
  BoardTiles tiles = TilesOf(std::string(56, 'E'));
  for (std::size_t i = 0; i < 7; ++i)
    tiles[static_cast<std::size_t>(kColumn0[i])] = TileOf(i < letters.size() ? letters[i] : 'E');
  return tiles;
}

TEST(GameBoardTest, TilesTouchExactlyWhereTheProgramsNeighbourTableSays) {
  const BoardTables board = Tables();
  for (int a = 1; a <= kCellCount; ++a) {
    for (int b = 1; b <= kCellCount; ++b) {
      const auto& slots = board.neighbours[static_cast<std::size_t>(a)];
      bool listed = false;
      for (int j = 1; j <= slots[0]; ++j)
        listed = listed || slots[static_cast<std::size_t>(j)] == b;
      EXPECT_EQ(Touching(a, b), listed) << a << " and " << b;
    }
  }
}

TEST(GameBoardTest, EveryPointTheProgramMayClickForACellLiesOnItsTile) {
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const Point p = LetterAreaOf(cell);
    // The word entry's 18 x 20 letter area and the target word's 18 x 18 area, 5 left and 1 up.
    for (int dy = -1; dy < 20; ++dy)
      for (int dx = -5; dx < 18; ++dx)
        if ((dx >= 0 && dy >= 0) || (dx < 13 && dy < 17)) {
          ASSERT_EQ(CellAtPoint({p.x + dx, p.y + dy}), cell) << dx << ", " << dy;
        }
  }
  for (int y = kFinishButton.top; y < kFinishButton.bottom; ++y)
    for (int x = kFinishButton.left; x < kFinishButton.right; ++x)
      ASSERT_EQ(CellAtPoint({x, y}), 0) << "the finish button lies off the honeycomb";
}

TEST(GameBoardTest, ClicksSelectTouchingTilesOnly) {
  struct Case {
    std::vector<int> clicks;
    Selecting last;
    std::vector<int> selection;
  };
  const Case cases[] = {
      {{5}, Selecting::Selected, {5}},
      {{5, 13, 1}, Selecting::Selected, {5, 13, 1}},  // 1 touches 5, not 13
      {{5, 13, 5}, Selecting::AlreadySelected, {5, 13}},
      {{5, 13, 30}, Selecting::Started, {30}},
      {{5, 56}, Selecting::NoTile, {5}},
  };
  for (const Case& c : cases) {
    GameBoard board;
    BoardTiles tiles = TilesOf(std::string(56, 'A'));
    tiles[56] = {};
    board.SetTiles(tiles);
    Selecting last{};
    for (int cell : c.clicks) last = board.Select(cell);
    EXPECT_EQ(last, c.last) << c.clicks.back();
    EXPECT_EQ(board.Selection(), c.selection) << c.clicks.back();
  }
}

TEST(GameBoardTest, UsedTilesMakeRoomForTheTilesAboveAndNewOnesFromTheTop) {
  GameBoard board;
  BoardTiles before = TilesOf("BCDFGHJKLMNPRSTVWXYZBCDFGHJKLMNPRSTVWXYZBCDFGHJKLMNPRSTV");
  for (std::size_t i = 0; i < 7; ++i)
    before[static_cast<std::size_t>(kColumn0[i])] = TileOf("AEIOUYA"[i]);
  board.SetTiles(before);
  // Cells 1 and 17 of column 0, 5 and 13 of column 1: 5 touches 1, 13 touches 5, 17 touches 13.
  for (int cell : {1, 5, 13, 17}) ASSERT_EQ(board.Select(cell), Selecting::Selected);
  TileSource source(3);
  board.RemoveSelection(source, 0);
  const BoardTiles& after = board.Tiles();
  const std::string kept = "EOUYA";
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(after[static_cast<std::size_t>(kColumn0[i])], TileOf(kept[i])) << i;
  const std::vector<int> column1 = ColumnCells(1);
  for (std::size_t i = 0; i + 2 < column1.size(); ++i)
    EXPECT_EQ(after[static_cast<std::size_t>(column1[i])],
              before[static_cast<std::size_t>(column1[i + 2])]);
  for (int cell = 1; cell <= kCellCount; ++cell) {
    EXPECT_NE(after[static_cast<std::size_t>(cell)].kind, TileKind::Empty) << cell;
    if (HoneycombColumn(cell) > 1) {
      EXPECT_EQ(after[static_cast<std::size_t>(cell)], before[static_cast<std::size_t>(cell)])
          << cell;
    }
  }
  EXPECT_TRUE(board.Selection().empty());
}

// A game in a round of `kind` whose board shows `tiles`, played by clicks at tile middles.
struct RoundGame {
  RoundGame(RoundKind kind, const BoardTiles& tiles, int words = 5, GameRules rules = {},
            std::int64_t timeLimitMs = 0)
      : game({Step::Round(kind, words, timeLimitMs), GameScreen::OkayPopup2}, Scheme::Standard,
             std::move(rules)) {
    game.SetBoard(tiles, kind == RoundKind::FiveLetter);
  }
  void Spell(std::initializer_list<int> cells, std::int64_t ms = 0) {
    for (int cell : cells) game.Click(MiddleOf(cell), ms);
  }
  void Finish(std::int64_t ms = 0) {
    game.Click({kFinishButton.left + 3, kFinishButton.top + 3}, ms);
  }
  SimGame game;
};

// The colour inside the hexagon of `cell`, below its letter.
Colour FaceOf(const Frame& picture, int cell) {
  return picture.Pixel(LetterAreaOf(cell).x + 9, LetterAreaOf(cell).y + 24);
}

TEST(SimGameTest, TheFinishButtonScoresWordsAndRejectsEverythingElse) {
  struct Case {
    RoundKind kind;
    std::string column;  // from the bottom of column 0
    int cells;           // spelled from the bottom up
    std::string word;    // empty: rejected
    std::string verdict;
  };
  const Case cases[] = {
      {RoundKind::Normal, "CATS", 4, "CATS", "scores 4"},
      {RoundKind::Normal, "QIT", 3, "QUIT", "scores 4"},  // the Q tile gives two letters
      {RoundKind::Normal, "TCA", 3, "", "not a word"},
      {RoundKind::Normal, "C*T", 3, "CAT", "scores 2"},  // a star stands for any letter
      {RoundKind::Normal, "CAT", 0, "", "nothing selected"},
      {RoundKind::FiveLetter, "CAT", 3, "", "shorter than five letters"},
      {RoundKind::FiveLetter, "*RAIN", 5, "BRAIN", "scores 6"},
      {RoundKind::Buzz, "SHEEP", 5, "SHEEP", "scores 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    RoundGame g(c.kind, Column0(c.column));
    for (int i = 0; i < c.cells; ++i) g.Spell({kColumn0[i]});
    g.Finish();
    ASSERT_EQ(g.game.Words().size(), 1u);
    const SimGame::Word& w = g.game.Words().front();
    EXPECT_EQ(w.word, c.word);
    EXPECT_EQ(w.scored, !c.word.empty());
    EXPECT_EQ(w.verdict, c.verdict);
    EXPECT_EQ(g.game.Score(), w.points);
    EXPECT_TRUE(g.game.Selection().empty());
    // A scored word's tiles are gone: the tile above its last one fell to the bottom.
    const Tile bottom = g.game.Tiles()[1];
    EXPECT_EQ(bottom == TileOf(c.column[0]), !w.scored);
    EXPECT_TRUE(g.game.Faults().empty());
  }
}

TEST(SimGameTest, FiveSelectedStarsScoreABuzzWordThroughTheirOwnButton) {
  RoundGame g(RoundKind::Buzz, Column0("*****"));
  const Point buzz{kBuzzButton.left + 2, kBuzzButton.top + 2};
  g.Spell({33, 25, 17, 9});
  EXPECT_NE(g.game.Picture().Pixel(buzz.x, buzz.y), kBoardButtonColour) << "four stars: no button";
  g.Spell({1});
  EXPECT_EQ(g.game.Picture().Pixel(buzz.x, buzz.y), kBoardButtonColour);
  g.game.Click(buzz, 0);
  ASSERT_EQ(g.game.Words().size(), 1u);
  EXPECT_TRUE(g.game.Words()[0].buzz);
  EXPECT_EQ(g.game.Score(), kBuzzPoints);
  EXPECT_EQ(g.game.Words()[0].cells, (std::vector<int>{33, 25, 17, 9, 1}));
  EXPECT_NE(g.game.Picture().Pixel(buzz.x, buzz.y), kBoardButtonColour);
  EXPECT_TRUE(g.game.Faults().empty());
}

TEST(SimGameTest, ARoundEndsAfterItsWordsAndTheScriptGoesOn) {
  RoundGame g(RoundKind::Normal, Column0("TEATEAT"), 2);
  g.Spell({1, 9, 17});
  g.Finish();
  EXPECT_TRUE(g.game.InRound());
  g.Spell({1, 9, 17});
  g.Finish();
  EXPECT_FALSE(g.game.InRound());
  EXPECT_EQ(g.game.Current(), GameScreen::OkayPopup2);
  // The pop-up's button leads on; a click on a tile now is a fault.
  g.Spell({1});
  EXPECT_EQ(g.game.Faults().size(), 1u);
  g.game.Click({400, 505}, 0);  // the button of the pop-up at 483
  EXPECT_TRUE(g.game.ScriptDone());
  EXPECT_EQ(g.game.Answered(), (std::vector<GameScreen>{GameScreen::OkayPopup2}));
}

TEST(SimGameTest, TheSameSeedDealsTheSameBoards) {
  const std::vector<Step> script{Step::Round(RoundKind::Normal, 1), GameScreen::PlayAgain,
                                 Step::Round(RoundKind::Buzz, 1)};
  SimGame a(script, Scheme::Standard, {.seed = 8});
  SimGame b(script, Scheme::Standard, {.seed = 8});
  SimGame c(script, Scheme::Standard, {.seed = 9});
  EXPECT_EQ(a.Tiles(), b.Tiles());
  EXPECT_NE(a.Tiles(), c.Tiles());
}

TEST(SimGameTest, SelectedTilesAreDrawnLighterAndStillReadAsTheirLetters) {
  RoundGame g(RoundKind::Normal, Column0("CATS*Q"));
  GlyphTemplates glyphs;
  glyphs.Fill();
  const BoardTables board = Tables();
  const Frame before = g.game.Picture();
  g.Spell({1, 9, 17});
  const Frame& after = g.game.Picture();
  EXPECT_EQ(FaceOf(after, 9), kSelectedTileColour);
  EXPECT_EQ(FaceOf(after, 25), kTileColour);
  BoardLetters read;
  EXPECT_EQ(ReadBoard(after, Point{0, 0}, board, glyphs, 0, read), kCellCount);
  const std::vector<std::string> column{"C", "A", "T", "S", "*", "QU", "E"};
  for (std::size_t i = 0; i < column.size(); ++i)
    EXPECT_EQ(read[static_cast<std::size_t>(kColumn0[i])], column[i]);
  BoardLetters readBefore;
  ReadBoard(before, Point{0, 0}, board, glyphs, 0, readBefore);
  EXPECT_EQ(read, readBefore);
}

TEST(SimGameTest, WordsTheGamesDictionaryLacksAreRefusedAndLeaveTheBoardAsItWas) {
  const std::vector<std::string> allCxT{"CAT", "CIT", "COT", "CUT"};
  struct Case {
    std::string column;
    int cells;
    GameRules rules;
    std::string word;  // empty: rejected
    std::string verdict;
  };
  const Case cases[] = {
      {"CATS", 4, {.refusedWords = {"CATS"}}, "", "refused by the game's dictionary: CATS"},
      {"CATS", 4, {.refusedWords = {"CAT"}}, "CATS", "scores 4"},
      {"CATS", 4, {.refusePerMille = 1000}, "", "refused by the game's dictionary: CATS"},
      {"TCA", 3, {.refusePerMille = 1000}, "", "not a word"},  // no word at all, not refused
      // A star stands for the first letter, in alphabetical order, of a word the game takes.
      {"C*T", 3, {.refusedWords = {"CAT"}}, "CIT", "scores 2"},
      {"C*T", 3, {.refusedWords = {"CAT", "CIT"}}, "COT", "scores 2"},
      {"C*T", 3, {.refusedWords = allCxT}, "", "refused by the game's dictionary: CAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column + " " + std::to_string(c.rules.refusedWords.size()));
    RoundGame g(RoundKind::Normal, Column0(c.column), 5, c.rules);
    const BoardTiles before = g.game.Tiles();
    for (int i = 0; i < c.cells; ++i) g.Spell({kColumn0[i]});
    g.Finish();
    ASSERT_EQ(g.game.Words().size(), 1u);
    const SimGame::Word& w = g.game.Words().front();
    EXPECT_EQ(w.word, c.word);
    EXPECT_EQ(w.verdict, c.verdict);
    const bool refused = c.verdict.starts_with("refused");
    EXPECT_EQ(w.refused, refused);
    EXPECT_EQ(g.game.Totals().refused, refused ? 1 : 0);
    EXPECT_EQ(g.game.Totals().scored, w.scored ? 1 : 0);
    EXPECT_EQ(g.game.Tiles() == before, !w.scored);
    EXPECT_TRUE(g.game.Selection().empty());
    EXPECT_TRUE(g.game.Faults().empty());
  }
}

TEST(SimGameTest, ASlowGameShowsAScoredWordsTilesForItsDelayBeforeTheyFall) {
  RoundGame g(RoundKind::Normal, Column0("CATS"), 5, {.clearDelayMs = 500});
  const BoardTiles before = g.game.Tiles();
  g.Spell({1, 9, 17, 25}, 0);
  g.Finish(100);
  EXPECT_EQ(g.game.Score(), 4);
  for (const std::int64_t ms : {100, 599}) {
    g.game.Update(ms);
    EXPECT_EQ(g.game.Tiles(), before) << ms;
    EXPECT_EQ(g.game.Selection(), (std::vector<int>{1, 9, 17, 25})) << ms;
    EXPECT_EQ(FaceOf(g.game.Picture(), 9), kSelectedTileColour) << ms;
  }
  g.game.Update(600);
  EXPECT_EQ(g.game.Tiles()[1], TileOf('E')) << "the tile above the word fell to the bottom";
  EXPECT_TRUE(g.game.Selection().empty());
  EXPECT_EQ(FaceOf(g.game.Picture(), 9), kTileColour);
  EXPECT_EQ(g.game.Totals().early, 0);
}

TEST(SimGameTest, AClickWhileTilesWaitLetsThemFallFirst) {
  struct Case {
    int words;  // of the round
    bool inRoundAfter;
  };
  for (const Case c : {Case{5, true}, Case{1, false}}) {
    SCOPED_TRACE(c.words);
    RoundGame g(RoundKind::Normal, Column0("CATS"), c.words, {.clearDelayMs = 500});
    g.Spell({1, 9, 17, 25}, 0);
    g.Finish(100);
    EXPECT_TRUE(g.game.InRound()) << "the round lasts until its last word's tiles have fallen";
    g.Spell({1}, 200);
    EXPECT_EQ(g.game.Totals().early, 1);
    EXPECT_FALSE(g.game.RemovalPending());
    EXPECT_EQ(g.game.Tiles()[1], TileOf('E'));
    EXPECT_EQ(g.game.InRound(), c.inRoundAfter);
    if (c.inRoundAfter) {
      EXPECT_EQ(g.game.Selection(), std::vector<int>{1}) << "the click selects the fallen tile";
      EXPECT_TRUE(g.game.Faults().empty());
    } else {
      EXPECT_EQ(g.game.Current(), GameScreen::OkayPopup2);
      EXPECT_TRUE(g.game.Faults().empty())
          << "the board took the click that ended the round; the pop-up came after it";
      EXPECT_EQ(g.game.Events().back().target, SimGame::Target::Nothing);
    }
  }
}

TEST(SimGameTest, ARoundEndsWhenItsTimeRunsOutCountedFromWhenTheGameFirstSawIt) {
  struct Case {
    std::int64_t limitMs;
    std::int64_t firstLookMs;
    std::int64_t laterMs;
    bool inRound;
  };
  const Case cases[] = {
      {1000, 5000, 5999, true}, {1000, 5000, 6000, false}, {0, 0, 1'000'000'000, true},  // no limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.laterMs);
    RoundGame g(RoundKind::Normal, Column0("XXXXXXX"), 5, {}, c.limitMs);
    g.game.Update(c.firstLookMs);
    g.game.Update(c.laterMs);
    EXPECT_EQ(g.game.InRound(), c.inRound);
    EXPECT_EQ(g.game.Current(), c.inRound ? GameScreen::Board : GameScreen::OkayPopup2);
    EXPECT_EQ(g.game.Totals().roundsTimedOut, c.inRound ? 0 : 1);
  }
}

TEST(SimGameTest, ARoundReachedByAClickIsTimedFromThatClick) {
  const Rect button = LayoutOf(GameScreen::SmallOkay).button;
  SimGame game(
      {GameScreen::SmallOkay, Step::Round(RoundKind::Normal, 5, 1000), GameScreen::PlayAgain});
  game.Update(0);
  game.Click({button.left + 2, button.top + 2}, 300);
  ASSERT_TRUE(game.InRound());
  game.Update(1299);
  EXPECT_TRUE(game.InRound());
  game.Update(1300);
  EXPECT_EQ(game.Current(), GameScreen::PlayAgain);
}

TEST(SimGameTest, WhenTimeRunsOutTheTilesOfAWaitingWordFallFirst) {
  RoundGame g(RoundKind::Normal, Column0("CATS"), 5, {.clearDelayMs = 500}, 1000);
  g.Spell({1, 9, 17, 25}, 0);
  g.Finish(900);
  g.game.Update(1000);
  EXPECT_FALSE(g.game.InRound());
  EXPECT_FALSE(g.game.RemovalPending());
  EXPECT_EQ(g.game.Tiles()[1], TileOf('E'));
  EXPECT_EQ(g.game.Totals().scored, 1);
  EXPECT_EQ(g.game.Totals().roundsTimedOut, 1);
}

TEST(SimGameTest, WithoutHistoryTheGameKeepsItsLatestEntriesAndCountsEverything) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    RoundGame g(RoundKind::Normal, Column0("CATS"), 1'000'000);
    g.game.SetKeepHistory(keep);
    int observed = 0;
    g.game.SetObserver([&observed](const SimGame::Event&) { ++observed; });
    constexpr int kClicks = 3000;
    for (int i = 0; i < kClicks; ++i) {
      g.Spell({1, 9}, i);
      g.Finish(i);  // "CA": not a word
    }
    EXPECT_EQ(observed, 3 * kClicks);
    EXPECT_EQ(g.game.Totals().clicks, 3 * kClicks);
    EXPECT_EQ(g.game.Totals().submitted, kClicks);
    EXPECT_EQ(g.game.Totals().scored, 0);
    EXPECT_EQ(g.game.Events().back().ms, kClicks - 1);
    EXPECT_EQ(g.game.Words().back().ms, kClicks - 1);
    if (keep) {
      EXPECT_EQ(g.game.Events().size(), 3u * kClicks);
      EXPECT_EQ(g.game.Words().size(), std::size_t{kClicks});
    } else {
      EXPECT_LE(g.game.Events().size(), 600u);
      EXPECT_LE(g.game.Words().size(), 600u);
      EXPECT_GE(g.game.Words().size(), 100u) << "the latest entries stay";
    }
  }
}

}  // namespace
}  // namespace zindle::sim
