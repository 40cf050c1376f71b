// Checked allocation, string concatenation, the hex table and the exit
// registry.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "support/util/util.h"

namespace util {

namespace {

TEST(CheckedAllocTest, ZeroBytesStillGivesABlock) {
  char *p = static_cast<char *>(checked_malloc(0));
  ASSERT_NE(p, nullptr);
  // Writing a byte shows that a request for zero bytes yields a block with room for at least one.
  p[0] = 'x';
  p = static_cast<char *>(checked_realloc(p, 0));
  ASSERT_NE(p, nullptr);
  free(p);
  // A null block makes the reallocation a plain allocation.
  p = static_cast<char *>(checked_realloc(nullptr, 5));
  ASSERT_NE(p, nullptr);
  free(p);
  char *s = checked_strdup("text");
  EXPECT_STREQ(s, "text");
  free(s);
}

// SIZE_MAX / 2 is 9223372036854775807 where size_t has 64 bits, more than can be allocated. Each
// statement runs in a child process, so the program name set there does not last. An empty name
// drops the "prog: " prefix.
TEST(CheckedAllocDeathTest, ExhaustionPrintsTheRequestAndExitsWithOne) {
  EXPECT_EXIT(
      {
        set_alloc_program_name("prog");
        checked_malloc(SIZE_MAX / 2);
      },
      testing::ExitedWithCode(1),
      "\nprog: Can not allocate 9223372036854775807 bytes after allocating [0-9]+ bytes\n");
  EXPECT_EXIT(
      {
        void *p = checked_malloc(8);
        set_alloc_program_name("");
        checked_realloc(p, SIZE_MAX / 2);
      },
      testing::ExitedWithCode(1), "\nCan not reallocate 9223372036854775807 bytes after");
}

TEST(ConcatTest, JoinsUpToTheNull) {
  char *s = concat_strings("a", "bc", static_cast<const char *>(nullptr));
  EXPECT_STREQ(s, "abc");
  free(s);
  // A null in first place still gives an allocated, empty string, which has to be freed.
  s = concat_strings(static_cast<const char *>(nullptr));
  EXPECT_STREQ(s, "");
  free(s);
}

// 99 marks a character that is no hex digit. The table is filled by the init call, which must come
// first.
TEST(HexTableTest, DigitsAndOthers) {
  hex_table_init();
  EXPECT_EQ(hex_value[(unsigned char)'0'], 0);
  EXPECT_EQ(hex_value[(unsigned char)'9'], 9);
  EXPECT_EQ(hex_value[(unsigned char)'a'], 10);
  EXPECT_EQ(hex_value[(unsigned char)'F'], 15);
  EXPECT_EQ(hex_value[(unsigned char)'g'], 99);
  EXPECT_EQ(hex_value[0], 99);
  EXPECT_EQ(hex_value[0xff], 99);
}

// The letters go to standard error because that is the stream a death test matches.
void print_f() { std::fputs("f", stderr); }
void print_g() { std::fputs("g", stderr); }

// 33 registrations: f, then 31 copies of g, then f again, filling one block
// and starting a second.
void register_33_and_exit() {
  register_exit_function(print_f);
  for (int i = 0; i < 31; i++) register_exit_function(print_g);
  register_exit_function(print_f);
  exit_with_cleanup(3);
}

// The anchors rule out extra or missing calls: one f, 31 times g, one f makes 33.
TEST(ExitRegistryDeathTest, RunsNewestFirstAcrossBlocks) {
  EXPECT_EXIT(register_33_and_exit(), testing::ExitedWithCode(3), "^fg{31}f$");
}

TEST(ExitRegistryDeathTest, NothingRegisteredRunsNothing) {
  EXPECT_EXIT({ exit_with_cleanup(0); }, testing::ExitedWithCode(0), "^$");
}

TEST(RunClockTest, CountsInHundredthsOfASecond) {
  unsigned t = run_time_microseconds();
  // A hundredth of a second is 10000 microseconds, so the clock moves in steps of that size.
  EXPECT_EQ(t % 10000, 0u);
}

}  // namespace
}  // namespace util
