// Play keeps its pictures from tick to tick: after the first few ticks no tick asks the heap for
// memory the size of a picture of the game, over screens, boards and words entered. Every
// allocation of the process goes through the counting operator new of this test program; one of
// kLarge bytes or more is noted while the count is on.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "sim/game_session.h"

namespace {

constexpr std::size_t kLarge = 64 * 1024;
std::atomic<bool> counting{false};
std::atomic<int> largeAllocations{0};
std::atomic<std::size_t> largestSize{0};

void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed) && size >= kLarge) {
    largeAllocations.fetch_add(1, std::memory_order_relaxed);
    if (size > largestSize.load(std::memory_order_relaxed))
      largestSize.store(size, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace zindle::sim {
namespace {

TEST(TickAllocationTest, NoPictureSizedAllocationPerTickOverScreensBoardsAndWords) {
  GameSession s({.script = {GameScreen::Title, GameScreen::StartGame,
                            Step::Round(RoundKind::Normal, 8), GameScreen::OkayPopup2,
                            GameScreen::PlayAgain, Step::Round(RoundKind::FiveLetter, 3)},
                 .rules = {.seed = 7},
                 .options = {{Option::Speed, 100}, {Option::ThinkTime, 5},
                             {Option::WordLength, 6}}});
  ASSERT_TRUE(s.BootAndStart());
  // The first words of the first round: every picture has been made once.
  ASSERT_TRUE(s.RunUntil([&] { return s.game.Words().size() >= 2; }, 120'000, 100));
  const std::int64_t copiesBefore = s.sim.desktop.CaptureCount();
  const std::size_t wordsBefore = s.game.Words().size();
  counting = true;
  const bool done = s.PlayUntilDone(600'000);
  counting = false;
  ASSERT_TRUE(done) << "stuck at step " << s.game.ScriptPosition();
  // What was measured: many looks (a look that expects the board copies once), the rest of two
  // rounds' boards and their words, the pop-ups.
  EXPECT_GT(s.sim.desktop.CaptureCount() - copiesBefore, 60);
  EXPECT_GE(s.game.Words().size() - wordsBefore, 9u);
  EXPECT_EQ(largeAllocations.load(), 0) << "the largest was " << largestSize.load() << " bytes";
}

}  // namespace
}  // namespace zindle::sim
