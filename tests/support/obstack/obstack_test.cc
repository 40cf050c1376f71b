// The obstack module on this host: chunk headers are two 8-byte words and
// the default alignment is 8, so the first object of a chunk starts 16 bytes
// after the chunk's start.
#include "support/obstack/obstack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace obstack_lib {

namespace {

struct chunk_log {
  std::vector<long> sizes;
  std::vector<void *> released;
};
chunk_log log_;

void *recording_alloc(long size) {
  log_.sizes.push_back(size);
  return std::malloc(static_cast<size_t>(size));
}

void recording_free(void *chunk) {
  log_.released.push_back(chunk);
  std::free(chunk);
}

void *failing_alloc(long) { return nullptr; }

class ObstackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = chunk_log();
    ASSERT_EQ(_obstack_begin(&ob, 0, 0, recording_alloc, recording_free), 1);
  }
  void TearDown() override { obstack_free(&ob, nullptr); }
  obstack ob;
};

TEST_F(ObstackTest, DefaultBeginGivesDefaultChunkAndAlignment) {
  ASSERT_EQ(log_.sizes.size(), 1u);
  EXPECT_EQ(log_.sizes[0], 4072);
  EXPECT_EQ(obstack_alignment_mask(&ob), 7);
  char *first = static_cast<char *>(obstack_alloc(&ob, 3));
  EXPECT_EQ(first - reinterpret_cast<char *>(ob.chunk), 16);
  char *second = static_cast<char *>(obstack_alloc(&ob, 1));
  EXPECT_EQ(second - first, 8);
}

// A chunk size below the chunk's own header (a hash table of one bucket
// asks for 8 bytes) gets a chunk that holds the header; objects then go to
// new chunks.
TEST(Obstack, ChunkSizeBelowItsHeaderHoldsTheHeader) {
  log_ = chunk_log();
  obstack small;
  ASSERT_EQ(_obstack_begin(&small, 8, 0, recording_alloc, recording_free), 1);
  ASSERT_EQ(log_.sizes.size(), 1u);
  EXPECT_EQ(log_.sizes[0], 16);
  char *p = static_cast<char *>(obstack_alloc(&small, 8));
  ASSERT_NE(p, nullptr);
  std::memset(p, 1, 8);
  EXPECT_EQ(log_.sizes.size(), 2u);
  obstack_free(&small, nullptr);
}

TEST_F(ObstackTest, ZeroByteObjectsShareAnAddressAndMarkPossiblyEmpty) {
  void *a = obstack_alloc(&ob, 0);
  void *b = obstack_alloc(&ob, 0);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(ob.flags & OBSTACK_MAYBE_EMPTY_OBJECT);
  EXPECT_EQ(obstack_alloc(&ob, 4), a);
}

TEST_F(ObstackTest, LargeRequestGetsExactlySizedChunkAndReleasesEmptyOldChunk) {
  void *old_chunk = ob.chunk;
  obstack_alloc(&ob, 5000);
  ASSERT_EQ(log_.sizes.size(), 2u);
  EXPECT_EQ(log_.sizes[1], 5100);
  // The old chunk held only the (empty) growing object, so it went back.
  ASSERT_EQ(log_.released.size(), 1u);
  EXPECT_EQ(log_.released[0], old_chunk);
  EXPECT_EQ(ob.chunk->prev, nullptr);
}

TEST_F(ObstackTest, GrowthMovesObjectAndSizesChunkFromObjectSize) {
  obstack_alloc(&ob, 8);  // keeps the first chunk alive
  void *old_chunk = ob.chunk;
  for (int i = 0; i < 4000; i++) obstack_1grow(&ob, static_cast<char>(i));
  // 4072 - 16 - 8 bytes fit; the next byte moves 4048 bytes into a chunk of
  // 4048 + 1 + 4048/8 + 100.
  ASSERT_EQ(log_.sizes.size(), 1u);
  for (int i = 4000; i < 4049; i++) obstack_1grow(&ob, static_cast<char>(i));
  ASSERT_EQ(log_.sizes.size(), 2u);
  EXPECT_EQ(log_.sizes[1], 4048 + 1 + 506 + 100);
  EXPECT_TRUE(log_.released.empty());
  EXPECT_EQ(ob.chunk->prev, old_chunk);
  char *object = static_cast<char *>(obstack_finish(&ob));
  for (int i = 0; i < 4049; i++) ASSERT_EQ(object[i], static_cast<char>(i));
}

TEST_F(ObstackTest, PossiblyEmptyFlagKeepsOldChunkOnGrowth) {
  obstack_alloc(&ob, 0);  // an empty object at the start of the chunk
  void *old_chunk = ob.chunk;
  obstack_blank(&ob, 5000);
  EXPECT_TRUE(log_.released.empty());
  EXPECT_EQ(ob.chunk->prev, old_chunk);
  EXPECT_FALSE(ob.flags & OBSTACK_MAYBE_EMPTY_OBJECT);
}

TEST(ObstackRoundingTest, FinishStopsAtChunkEnd) {
  // A chunk size that is not a multiple of the alignment: rounding the free
  // position up after the last object would pass the chunk's end.
  obstack ob;
  ASSERT_EQ(_obstack_begin(&ob, 4070, 0, recording_alloc, recording_free), 1);
  obstack_blank(&ob, 4070 - 16 - 1);
  obstack_finish(&ob);
  EXPECT_EQ(obstack_next_free(&ob), ob.chunk_limit);
  obstack_free(&ob, nullptr);
}

TEST_F(ObstackTest, FreeingKeepsTheChunkHoldingTheAddress) {
  char *in_first = static_cast<char *>(obstack_alloc(&ob, 100));
  void *first_chunk = ob.chunk;
  obstack_alloc(&ob, 8000);
  obstack_alloc(&ob, 8000);
  ASSERT_EQ(log_.sizes.size(), 3u);
  obstack_free(&ob, in_first + 50);
  EXPECT_EQ(log_.released.size(), 2u);
  EXPECT_EQ(ob.chunk, first_chunk);
  EXPECT_EQ(obstack_base(&ob), in_first + 50);
  EXPECT_EQ(obstack_next_free(&ob), in_first + 50);
  EXPECT_TRUE(ob.flags & OBSTACK_MAYBE_EMPTY_OBJECT);
}

TEST_F(ObstackTest, FreeingToAChunkEndKeepsThatChunk) {
  obstack_alloc(&ob, 8);  // keeps the first chunk in the list
  void *first_chunk = ob.chunk;
  char *end = ob.chunk_limit;
  obstack_alloc(&ob, 8000);
  obstack_free(&ob, end);
  EXPECT_EQ(ob.chunk, first_chunk);
  EXPECT_EQ(obstack_next_free(&ob), end);
}

TEST_F(ObstackTest, FreeToInCurrentChunkCallsNothing) {
  char *a = static_cast<char *>(obstack_alloc(&ob, 10));
  obstack_alloc(&ob, 10);
  obstack_free_to(&ob, a);
  EXPECT_TRUE(log_.released.empty());
  EXPECT_EQ(obstack_next_free(&ob), a);
}

TEST_F(ObstackTest, AllocatedPFindsAddressesInAnyChunk) {
  char *a = static_cast<char *>(obstack_alloc(&ob, 10));
  char *b = static_cast<char *>(obstack_alloc(&ob, 9000));
  int outside = 0;
  EXPECT_EQ(_obstack_allocated_p(&ob, a), 1);
  EXPECT_EQ(_obstack_allocated_p(&ob, b), 1);
  EXPECT_EQ(_obstack_allocated_p(&ob, &outside), 0);
}

TEST_F(ObstackTest, CopyAndGrowZeroTerminate) {
  char *s = static_cast<char *>(obstack_copy0(&ob, "abc", 3));
  EXPECT_STREQ(s, "abc");
  obstack_grow(&ob, "xy", 2);
  obstack_grow0(&ob, "z", 1);
  EXPECT_STREQ(static_cast<char *>(obstack_finish(&ob)), "xyz");
}

TEST(ObstackDeathTest, FreeingAnAddressInNoChunkAborts) {
  obstack ob;
  _obstack_begin(&ob, 0, 0, recording_alloc, recording_free);
  int outside = 0;
  EXPECT_DEATH(obstack_free(&ob, &outside), "");
  obstack_free(&ob, nullptr);
}

TEST(ObstackFailureTest, FailedAllocationSetsTheFlag) {
  obstack ob;
  EXPECT_EQ(_obstack_begin(&ob, 0, 0, failing_alloc, std::free), 0);
  EXPECT_TRUE(obstack_alloc_failed(&ob));

  log_ = chunk_log();
  ASSERT_EQ(_obstack_begin(&ob, 0, 0, recording_alloc, recording_free), 1);
  ob.chunkfun = failing_alloc;
  char *before = obstack_next_free(&ob);
  obstack_blank(&ob, 10000);
  EXPECT_TRUE(obstack_alloc_failed(&ob));
  EXPECT_EQ(obstack_next_free(&ob), before);
  EXPECT_EQ(obstack_finish(&ob), nullptr);
  ob.chunkfun = recording_alloc;
  obstack_blank(&ob, 10000);
  EXPECT_FALSE(obstack_alloc_failed(&ob));
  obstack_free(&ob, nullptr);
}

}  // namespace
}  // namespace obstack_lib
