#include "platform/ordered_chunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

const std::thread::id main_thread = std::this_thread::get_id();

// Every item lands in exactly one chunk, in order, whatever the split.
TEST(OrderedChunksTest, CoversEveryItemOnceInOrder) {
  struct Case {
    std::size_t items;
    std::size_t threads;  // 0: the machine's own split
    std::size_t min_items;
  };
  for (const Case c : {Case{0, 0, 1}, Case{1, 0, 1}, Case{5, 0, 64}, Case{1000, 0, 64},
                       Case{7, 3, 1}, Case{3, 8, 1}, Case{10, 4, 100}}) {
    std::optional<ScopedChunkSplitting> split;
    if (c.threads != 0) split.emplace(c.threads);
    const auto chunks = RunInOrderedChunks<std::vector<std::size_t>>(
        c.items, c.min_items, [](std::size_t first, std::size_t last) {
          std::vector<std::size_t> items(last - first);
          std::iota(items.begin(), items.end(), first);
          return items;
        });
    std::vector<std::size_t> joined;
    for (const auto& chunk : chunks) joined.insert(joined.end(), chunk.begin(), chunk.end());
    std::vector<std::size_t> expected(c.items);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(joined, expected) << c.items << " items, " << c.threads << " threads";
    if (c.threads != 0) {
      EXPECT_EQ(chunks.size(), std::max<std::size_t>(std::min(c.items, c.threads), 1));
    }
  }
}

TEST(OrderedChunksTest, ShortRunStaysOnTheCallingThread) {
  const auto ids = RunInOrderedChunks<std::thread::id>(
      10, 64, [](std::size_t, std::size_t) { return std::this_thread::get_id(); });
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], std::this_thread::get_id());
}

TEST(OrderedChunksTest, SplitRunUsesSeveralThreadsAtOnce) {
  ScopedChunkSplitting split(4);
  // Each chunk waits until all four have started: only concurrent chunks end.
  std::atomic<int> started{0};
  const auto ids = RunInOrderedChunks<std::thread::id>(4, 1, [&](std::size_t, std::size_t) {
    ++started;
    while (started.load() < 4) std::this_thread::yield();
    return std::this_thread::get_id();
  });
  EXPECT_EQ(std::set<std::thread::id>(ids.begin(), ids.end()).size(), 4u);
  EXPECT_EQ(ids[0], std::this_thread::get_id());
}

// The first failure in item order is the one reported, and only after the
// other chunks ended (they may still use what the caller owns).
TEST(OrderedChunksTest, FirstFailureInItemOrderAfterAllChunksEnded) {
  ScopedChunkSplitting split(4);
  std::atomic<int> ended{0};
  try {
    (void)RunInOrderedChunks<int>(4, 1, [&](std::size_t first, std::size_t) -> int {
      if (first == 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++ended;
        throw std::runtime_error("third");
      }
      if (first == 1) {
        ++ended;
        throw std::runtime_error("first");
      }
      ++ended;
      return 0;
    });
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "first");
  }
  EXPECT_EQ(ended.load(), 4);
}

// Both steps run at once (each waits for the other to start), `here` on
// the calling thread; a failure of either is reported after both ended.
TEST(OrderedChunksTest, SideBySideStepsRunAtOnceAndReportTheirFailure) {
  std::atomic<int> started{0};
  std::thread::id here_id, beside_id;
  const auto meet = [&](std::thread::id& id) {
    id = std::this_thread::get_id();
    ++started;
    while (started.load() < 2) std::this_thread::yield();
  };
  RunSideBySide([&] { meet(here_id); }, [&] { meet(beside_id); });
  EXPECT_EQ(here_id, std::this_thread::get_id());
  EXPECT_NE(beside_id, here_id);

  for (const bool here_fails : {true, false}) {
    std::atomic<bool> other_ended{false};
    try {
      RunSideBySide(
          [&] {
            if (here_fails) throw std::runtime_error("here");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            other_ended = true;
          },
          [&] {
            if (!here_fails) throw std::runtime_error("beside");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            other_ended = true;
          });
      FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), here_fails ? "here" : "beside");
    }
    EXPECT_TRUE(other_ended.load());
  }
}

TEST(OrderedChunksTest, SplittingEndsWithItsScope) {
  {
    ScopedChunkSplitting split(4);
    EXPECT_EQ(ChunkCount(4, 1000), 4u);
  }
  EXPECT_EQ(ChunkCount(4, 1000), 1u);
}

// A streamed run: every item once, results taken in item order on the
// calling thread, whatever the split.
TEST(OrderedChunksTest, StreamedRunTakesEveryItemOnceInOrderHere) {
  struct Case {
    std::size_t items;
    std::size_t threads;  // 0: the machine's own split
    std::size_t min_items;
    std::size_t chunk_items;
  };
  for (const Case c :
       {Case{0, 0, 1, 1}, Case{5, 0, 64, 8}, Case{1000, 0, 64, 16}, Case{5000, 0, 64, 100},
        Case{7, 3, 1, 1}, Case{40, 4, 1, 1}, Case{3, 8, 1, 1}}) {
    std::optional<ScopedChunkSplitting> split;
    if (c.threads != 0) split.emplace(c.threads);
    for (const CallingThread calling : {CallingThread::kTakes, CallingThread::kAlsoWorks}) {
      std::vector<std::size_t> joined;
      std::size_t takes = 0;
      StreamInOrderedChunks<std::vector<std::size_t>>(
          c.items, c.min_items, c.chunk_items,
          [](std::size_t first, std::size_t last) {
            std::vector<std::size_t> items(last - first);
            std::iota(items.begin(), items.end(), first);
            return items;
          },
          [&](std::vector<std::size_t>&& chunk) {
            EXPECT_EQ(std::this_thread::get_id(), main_thread);
            joined.insert(joined.end(), chunk.begin(), chunk.end());
            ++takes;
            return true;
          },
          calling);
      std::vector<std::size_t> expected(c.items);
      std::iota(expected.begin(), expected.end(), 0);
      EXPECT_EQ(joined, expected) << c.items << " items, " << c.threads << " threads";
      if (c.threads != 0) {
        EXPECT_EQ(takes, std::max<std::size_t>(c.items, 1)) << c.items;
      }
    }
  }
}

// Workers stay a few chunks ahead of a slow taker, so finished results
// do not pile up; a taker that wants no more stops the run there.
TEST(OrderedChunksTest, StreamedRunStaysNearItsTakerAndStopsWhenAsked) {
  constexpr std::size_t kThreads = 3;
  constexpr std::size_t kItems = 60;
  for (const std::size_t stop_after : {kItems, std::size_t{10}}) {
    ScopedChunkSplitting split(kThreads);
    std::atomic<std::size_t> started{0};
    std::size_t most_ahead = 0;
    std::size_t taken = 0;
    StreamInOrderedChunks<std::size_t>(
        kItems, 1, 1,
        [&](std::size_t first, std::size_t) {
          ++started;
          return first;
        },
        [&](std::size_t first) {
          EXPECT_EQ(first, taken);
          ++taken;
          std::this_thread::sleep_for(std::chrono::microseconds(300));
          most_ahead = std::max(most_ahead, started.load() - taken);
          return taken < stop_after;
        });
    EXPECT_EQ(taken, stop_after);
    EXPECT_LE(most_ahead, 2 * kThreads);
    EXPECT_LE(started.load(), std::min(kItems, stop_after + 2 * kThreads));
  }
}

// A failing chunk ends the run where one pass would end: the chunks before
// it are taken, none after, and the exception comes once every started
// chunk ended.
TEST(OrderedChunksTest, StreamedRunStopsAtTheFirstFailureInItemOrder) {
  ScopedChunkSplitting split(4);
  std::atomic<int> started{0};
  std::atomic<int> ended{0};
  std::vector<std::size_t> taken;
  try {
    StreamInOrderedChunks<std::size_t>(
        12, 1, 1,
        [&](std::size_t first, std::size_t) -> std::size_t {
          ++started;
          // Still at work when the failure before it is reached.
          if (first == 6) std::this_thread::sleep_for(std::chrono::milliseconds(40));
          if (first == 5) {
            // Whichever thread does it, the chunk after it is under way.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (started.load() < 7 && std::chrono::steady_clock::now() < until) {
              std::this_thread::yield();
            }
          }
          ++ended;
          if (first == 7) throw std::runtime_error("later");
          if (first == 5) throw std::runtime_error("first");
          return first;
        },
        [&](std::size_t first) {
          taken.push_back(first);
          return true;
        });
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "first");
  }
  EXPECT_EQ(taken, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ended.load(), started.load());
  EXPECT_GE(started.load(), 7);
}

// The threads are shared: a run started inside a chunk, while the other
// threads are busy with the outer run, still ends, with every item once.
TEST(OrderedChunksTest, RunInsideAChunkEndsWhileTheOtherThreadsAreBusy) {
  ScopedChunkSplitting split(3);
  std::vector<std::size_t> sums;
  StreamInOrderedChunks<std::size_t>(
      9, 1, 1,
      [](std::size_t first, std::size_t) {
        const auto inner =
            RunInOrderedChunks<std::size_t>(3, 1, [&](std::size_t from, std::size_t to) {
              std::size_t sum = 0;
              for (std::size_t i = from; i < to; ++i) sum += 10 * first + i;
              return sum;
            });
        return std::accumulate(inner.begin(), inner.end(), std::size_t{0});
      },
      [&](std::size_t sum) {
        sums.push_back(sum);
        return true;
      });
  std::vector<std::size_t> expected;
  for (std::size_t first = 0; first < 9; ++first) expected.push_back(30 * first + 3);
  EXPECT_EQ(sums, expected);
}

}  // namespace
}  // namespace platform
