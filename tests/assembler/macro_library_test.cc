// The string buffers, hash table and macro module that the assembler and
// the macro preprocessor share.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assembler/macro/macro.h"

using namespace assembler;

namespace {

// Checks the shared modules from the bottom up: growth and reuse of buffers, hash table answers
// against known values and against a second find or table, then macro definition and expansion.
// The macro tests queue source lines in pending_lines, the module pulls them through get_line
// until its block ends, and the expansion comes back in a strbuf that is turned into a std::string
// by its length, not by a terminator. Counting of finds is a switch outside the single table, so
// tests that turn it off turn it on again at their end.
std::string text(const strbuf &sb) { return std::string(sb.data, sb.length); }

TEST(Strbuf, GrowsByClassAndReusesReleasedBlocks) {
  strbuf sb;
  strbuf_new(&sb);
  for (int i = 0; i < 31; i++) strbuf_append_char(&sb, 'a' + i % 26);
  EXPECT_EQ(sb.size_class, 5);
  // The step comes at the 32nd character, not after it: 31 characters still fit class 5, and one
  // more moves the text to class 6 with its contents kept.
  strbuf_append_char(&sb, 'z');
  EXPECT_EQ(sb.size_class, 6);
  EXPECT_EQ(sb.length, 32);
  EXPECT_EQ(sb.data[31], 'z');
  EXPECT_EQ(sb.data[0], 'a');
  // Kept for comparing addresses after the release; the next request for class 6 must get this
  // very block back.
  char *storage = sb.data;
  strbuf_release(&sb);
  strbuf again;
  strbuf_alloc_class(&again, 6);
  EXPECT_EQ(again.data, storage);
  strbuf_release(&again);

  strbuf empty;
  strbuf_new(&empty);
  // Terminating does not count the null in the length, while strbuf_cstr below does, so the same
  // empty buffer goes from length 0 to 1.
  EXPECT_STREQ(strbuf_terminate(&empty), "");
  EXPECT_EQ(empty.length, 0);
  strbuf_cstr(&empty);
  EXPECT_EQ(empty.length, 1);
  strbuf_release(&empty);
}

TEST(Strbuf, SkipCommaAndPrintCodes) {
  strbuf sb;
  strbuf_new(&sb);
  strbuf_append_str(&sb, ",  x");
  EXPECT_EQ(strbuf_skip_comma(0, &sb), 3);
  strbuf_clear(&sb);
  strbuf_append_str(&sb, ",,x");
  // One comma is skipped at most, so the second stays as the mark of an empty argument.
  EXPECT_EQ(strbuf_skip_comma(0, &sb), 1);
  strbuf_clear(&sb);
  strbuf_append_str(&sb, "AB\xff");
  FILE *f = tmpfile();
  EXPECT_EQ(strbuf_print_codes(f, &sb), 1);
  rewind(f);
  // Zeroed, and read one byte short of its size, so the text is terminated whatever the file
  // holds.
  char out[32] = {};
  fread(out, 1, sizeof out - 1, f);
  fclose(f);
  EXPECT_STREQ(out, "65,66,-1");
  strbuf_release(&sb);
}

TEST(CaseInsensitiveCompare, FoldsAsciiAndLatinCapitals) {
  EXPECT_EQ(strncasecmp("MACRO", "macro", 5), 0);
  EXPECT_EQ(strncasecmp("\xc1x", "\xe1X", 2), 0);
  // These codes lie 0x20 apart like the pair above, yet must differ: folding is not a plain offset
  // over the upper half of the codes.
  EXPECT_NE(strncasecmp("\xdb", "\xfb", 1), 0);
  // The null ends the comparison before the count of 4 does, so the z behind it plays no part.
  EXPECT_EQ(strncasecmp("ab", "ab\0z", 4), 0);
  EXPECT_LT(strncasecmp("a", "b", 1), 0);
}

TEST(HashTable, InsertStoreRemoveAndGrowth) {
  hash_table *t = hash_table_create();
  std::vector<std::string> keys;
  // Filled completely before the first insertion, because the stored values are addresses of its
  // elements and a reallocation would move them.
  for (int i = 0; i < 514; i++) keys.push_back("key" + std::to_string(i));
  for (int i = 0; i < 513; i++) ASSERT_EQ(hash_table_insert(t, keys[i].c_str(), &keys[i]), nullptr);
  EXPECT_EQ(t->size, 1024u);
  // With 513 entries, one past half of 1024, the table has kept its size; the next insertion is
  // the one that doubles it.
  hash_table_insert(t, keys[513].c_str(), &keys[513]);
  EXPECT_EQ(t->size, 2048u);
  for (int i = 0; i < 514; i++) EXPECT_EQ(hash_table_find(t, keys[i].c_str()), &keys[i]);
  int other = 0;
  // Inserting a present key returns a message and leaves the old value in place; replacing a value
  // takes hash_table_store.
  EXPECT_STREQ(hash_table_insert(t, "key1", &other), "exists");
  EXPECT_EQ(hash_table_find(t, "key1"), &keys[1]);
  hash_table_store(t, "key1", &other);
  EXPECT_EQ(hash_table_find(t, "key1"), &other);
  unsigned long used = t->used;
  EXPECT_EQ(hash_table_remove(t, "key2"), &keys[2]);
  EXPECT_EQ(hash_table_find(t, "key2"), nullptr);
  hash_table_insert(t, "key2", &keys[2]);
  EXPECT_EQ(t->used, used);
  EXPECT_EQ(hash_table_find(t, "absent"), nullptr);
  hash_table_destroy(t);
}

// Finds that are not counted take another way (an index, a memo of short
// keys): through insertions, stores, removals and growth they must answer
// as the counted finds do, and leave the counts alone.
TEST(HashTable, UncountedFindsAgreeWithCountedOnes) {
  hash_table *t = hash_table_create();
  std::vector<std::string> keys;
  // Two key lengths, short ones such as k1 and long ones such as a_longer_key_3, so that both
  // kinds go through the uncounted find.
  for (int i = 0; i < 3000; i++) keys.push_back((i % 3 ? "k" : "a_longer_key_") + std::to_string(i));
  std::vector<int> values(keys.size());
  uint32_t seed = 7;
  // A linear congruential generator with a fixed seed, so a failure recurs at the same step. The
  // shift drops the low bits, which repeat after short periods.
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % bound;
  };
  for (int step = 0; step < 20000; step++) {
    size_t k = next(static_cast<uint32_t>(keys.size()));
    const char *key = keys[k].c_str();
    switch (next(4)) {
      case 0: hash_table_insert(t, key, &values[k]); break;
      // The neighbour's value is stored, not the key's own, so a find that still answers with the
      // value from before the store is caught.
      case 1: hash_table_store(t, key, &values[(k + 1) % values.size()]); break;
      case 2: hash_table_remove(t, key); break;
      default: break;
    }
    // Drawn apart from the key just changed, so absent keys and keys untouched for many steps are
    // asked for too.
    size_t probe = next(static_cast<uint32_t>(keys.size()));
    // A copy, so that neither way can answer by the key's address.
    std::string copy = keys[probe];
    void *counted = hash_table_find(t, copy.c_str());
    unsigned long accesses = t->accesses[0], collisions = t->collisions[0];
    hash_table_set_counting(false);
    void *uncounted = hash_table_find(t, copy.c_str());
    // Asked twice, since the first uncounted find may leave something behind that answers the
    // second.
    void *again = hash_table_find(t, copy.c_str());
    // Turned on again before the assertions, which return from the test on failure and would
    // otherwise leave counting off for later tests.
    hash_table_set_counting(true);
    ASSERT_EQ(counted, uncounted) << keys[probe] << " at step " << step;
    ASSERT_EQ(counted, again) << keys[probe] << " at step " << step;
    EXPECT_EQ(t->accesses[0], accesses);
    EXPECT_EQ(t->collisions[0], collisions);
  }
  hash_table_destroy(t);
}

// Finds that are not counted, through two shapes that leave removed
// entries behind: many distinct keys entered and removed one after another
// while few are live (a file that defines and purges thousands of macros),
// which never grows the table; and growth after removals, which closes up
// the slots.  Every key must still be found and every absent one missed.
TEST(HashTable, UncountedChurnAndGrowthAfterRemovals) {
  hash_table_set_counting(false);
  hash_table *t = hash_table_create();
  std::vector<std::string> keys;
  for (int i = 0; i < 20000; i++) keys.push_back("macro_" + std::to_string(i));
  std::vector<int> values(keys.size());
  for (size_t i = 0; i < keys.size(); i++) {
    ASSERT_EQ(hash_table_insert(t, keys[i].c_str(), &values[i]), nullptr);
    // Removal trails insertion by four keys: at i = 10 macro_10 goes in and macro_6 comes out.
    // Five entries at most are live at once, and macro_19996 to macro_19999 remain at the end.
    if (i >= 4) ASSERT_EQ(hash_table_remove(t, keys[i - 4].c_str()), &values[i - 4]);
    ASSERT_EQ(hash_table_find(t, ("absent_" + std::to_string(i)).c_str()), nullptr) << i;
  }
  // Removed entries do not count as used; after 20000 insertions only the four live ones do.
  EXPECT_EQ(t->used, 4u);
  EXPECT_EQ(t->size, 1024u);
  for (size_t i = 0; i < keys.size(); i++) {
    std::string copy = keys[i];
    EXPECT_EQ(hash_table_find(t, copy.c_str()), i + 4 >= keys.size() ? &values[i] : nullptr) << copy;
  }
  // Every other key back, then enough new ones to grow the table twice.
  for (size_t i = 0; i < 1000; i += 2) hash_table_insert(t, keys[i].c_str(), &values[i]);
  // These keys are absent by now, so the store has to enter them as an insertion would.
  for (size_t i = 1000; i < 3000; i++) hash_table_store(t, keys[i].c_str(), &values[i]);
  for (size_t i = 1000; i < 3000; i += 3) hash_table_remove(t, keys[i].c_str());
  for (size_t i = 3000; i < 5000; i++) hash_table_insert(t, keys[i].c_str(), &values[i]);
  EXPECT_GE(t->size, 4096u);
  for (size_t i = 0; i < 5000; i++) {
    // Follows the steps above: even keys below 1000 were put back, every third from 1000 was
    // removed (1003 is gone, 1004 is live), and those from 3000 on were left alone.
    bool live = i < 1000 ? i % 2 == 0 : i < 3000 ? (i - 1000) % 3 != 0 : true;
    std::string copy = keys[i];
    EXPECT_EQ(hash_table_find(t, copy.c_str()), live ? &values[i] : nullptr) << copy;
  }
  hash_table_destroy(t);
  hash_table_set_counting(true);
}

// The small table (a macro's formals) answers as the large one does
// through insertions, stores, removals and its growth from 16 slots, in
// both ways of finding.
TEST(HashTable, SmallTableAnswersAsTheLargeOne) {
  for (bool counting : {true, false}) {
    hash_table_set_counting(counting);
    hash_table *small = hash_table_create_small(), *large = hash_table_create();
    EXPECT_EQ(small->size, 16u);
    std::vector<std::string> keys;
    for (int i = 0; i < 200; i++) keys.push_back((i % 2 ? "f" : "formal_") + std::to_string(i));
    std::vector<int> values(keys.size());
    uint32_t seed = 11;
    auto next = [&seed](uint32_t bound) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 8) % bound;
    };
    for (int step = 0; step < 5000; step++) {
      size_t k = next(static_cast<uint32_t>(keys.size()));
      const char *key = keys[k].c_str();
      switch (next(4)) {
        case 0:
          // Only success or refusal is compared, as a refused insertion returns a message;
          // removals and finds below compare the value addresses themselves, which both tables
          // take from the same array.
          ASSERT_EQ(hash_table_insert(small, key, &values[k]) == nullptr,
                    hash_table_insert(large, key, &values[k]) == nullptr);
          break;
        case 1:
          hash_table_store(small, key, &values[(k + 1) % values.size()]);
          hash_table_store(large, key, &values[(k + 1) % values.size()]);
          break;
        case 2: ASSERT_EQ(hash_table_remove(small, key), hash_table_remove(large, key)); break;
        default: break;
      }
      std::string copy = keys[next(static_cast<uint32_t>(keys.size()))];
      ASSERT_EQ(hash_table_find(small, copy.c_str()), hash_table_find(large, copy.c_str()))
          << copy << " at step " << step << (counting ? ", counted" : ", uncounted");
      ASSERT_EQ(small->used, large->used);
    }
    // Without growth the run would have compared nothing beyond the first 16 slots.
    EXPECT_GT(small->size, 16u);
    hash_table_destroy(small);
    hash_table_destroy(large);
  }
  hash_table_set_counting(true);
}

TEST(HashTable, StatisticsOfANewTable) {
  hash_table *t = hash_table_create();
  FILE *f = tmpfile();
  hash_table_print_statistics(f, "test", t);
  rewind(f);
  char out[400] = {};
  fread(out, 1, sizeof out - 1, f);
  fclose(f);
  EXPECT_STREQ(out,
               "test hash statistics:\n\t0/1024 slots used (0%)\n"
               "\taccesses:             0r +      0w =       0\n"
               "\tcollisions:           0r +      0w =       0\n"
               "\tstring compares:      0r +      0w =       0\n");
  hash_table_destroy(t);
}

// Lines handed to the macro module as the host's line reader.
std::vector<std::string> pending_lines;
// Returns 0 once the queue is empty, which the module takes as the end of the file. Lines are
// handed over without a newline, and those left in the queue show where the module stopped
// reading.
int get_line(strbuf *sb) {
  if (pending_lines.empty()) return 0;
  strbuf_append_str(sb, pending_lines.front().c_str());
  pending_lines.erase(pending_lines.begin());
  return 1;
}
// Stands in for the host's expression evaluator: reads decimal digits from index i and returns the
// index behind them. Without a digit the value is 0 and the index unchanged.
int eval(const char *, int i, strbuf *sb, int *value) {
  *value = 0;
  while (i < sb->length && sb->data[i] >= '0' && sb->data[i] <= '9') *value = *value * 10 + sb->data[i++] - '0';
  return i;
}

struct MacroModule : ::testing::Test {
  void SetUp() override { macro_begin(0, 0, eval); }
  // Returns null on success or the module's error text. The label buffer stays empty, so the
  // macro's name comes from the line itself.
  const char *define(const char *line, std::vector<std::string> body) {
    pending_lines = std::move(body);
    strbuf in, label;
    strbuf_new(&in);
    strbuf_new(&label);
    strbuf_append_str(&in, line);
    const char *error = macro_define(0, &in, &label, get_line);
    strbuf_release(&in);
    strbuf_release(&label);
    return error;
  }
  // The out buffer is set up by the module when the macro is found, and so is released on that
  // path alone.
  std::string expand(const char *call, const char **error) {
    strbuf out;
    if (!macro_find_and_expand(call, &out, 0, error)) return "<no macro>";
    std::string s = text(out);
    strbuf_release(&out);
    return s;
  }
};

TEST_F(MacroModule, DefaultsKeywordsAndNesting) {
  ASSERT_EQ(define("m a, b=2 c", {" .byte \\a,\\b,\\c", " .macro inner", " .endm", "x: .endm", "after"}),
            nullptr);
  // The first .endm closes the nested .macro and the labelled one closes m, so the line after it
  // is still unread.
  EXPECT_EQ(pending_lines.size(), 1u);
  const char *error;
  // The name matches without regard to case, and the empty second argument takes the default: b
  // becomes 2.
  EXPECT_EQ(expand("M 1,,3", &error), " .byte 1,2,3\n .macro inner\n .endm\n");
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(expand("m c=9, a=8", &error), " .byte 8,2,9\n .macro inner\n .endm\n");
  expand("m 1,2,3,4", &error);
  EXPECT_STREQ(error, "too many positional arguments");
  expand("m 1, b=2", &error);
  EXPECT_STREQ(error, "can't mix positional and keyword arguments");
  expand("m d=1", &error);
  EXPECT_STREQ(error, "macro formal argument does not exist");
  EXPECT_EQ(expand("nomacro 1", &error), "<no macro>");
}

// A definition's table of formals starts at 16 slots, not the thousand
// of the program's large tables: a source of thousands of one-line macros
// would otherwise take about 40 KB a definition.
TEST_F(MacroModule, FormalTableOfADefinitionIsSmall) {
  ASSERT_EQ(define("small a, b", {" .byte \\a, \\b", ".endm"}), nullptr);
  auto *m = static_cast<macro_def *>(hash_table_find(macro_table, "small"));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->formal_table->size, 16u);
  EXPECT_NE(hash_table_find(m->formal_table, "a"), nullptr);
  EXPECT_NE(hash_table_find(m->formal_table, "b"), nullptr);
  const char *error;
  EXPECT_EQ(expand("small 1, 2", &error), " .byte 1, 2\n");
  EXPECT_EQ(error, nullptr);
}

TEST_F(MacroModule, EscapesAndCallCounter) {
  ASSERT_EQ(define("n x", {"\\x \\y \\(a,b) \\@", ".endm"}), nullptr);
  const char *error;
  std::string first = expand("n 5", &error);
  std::string second = expand("n 5", &error);
  // An unknown name keeps its backslash and \(a,b) is copied as a,b. The comparison stops at the
  // first digit of the \@ number, as the later digits change from call to call.
  EXPECT_EQ(first.substr(0, 10), "5 \\y a,b 0");
  EXPECT_NE(first, second);
  ASSERT_EQ(define("p", {"\\(open", ".endm"}), nullptr);
  expand("p", &error);
  EXPECT_STREQ(error, "missplaced )");
  EXPECT_STREQ(define("q", {".byte 1"}), "unexpected end of file in macro definition");
}

TEST_F(MacroModule, IrpAndIrpc) {
  strbuf in, out;
  strbuf_new(&in);
  strbuf_new(&out);
  strbuf_append_str(&in, "r, 1, 2");
  pending_lines = {".byte \\r", ".endr"};
  EXPECT_EQ(macro_expand_irp(0, 0, &in, &out, get_line, 0), nullptr);
  EXPECT_EQ(text(out), ".byte 1\n.byte 2\n");
  strbuf_clear(&in);
  strbuf_append_str(&in, "c, abc");
  pending_lines = {"\\c", ".irp x", ".endr", ".endr"};
  EXPECT_EQ(macro_expand_irp(1, 0, &in, &out, get_line, 0), nullptr);
  // IRP does not begin with IRPC: the nested block does not raise the depth.
  EXPECT_EQ(text(out), "a\n.irp x\nb\n.irp x\nc\n.irp x\n");
  EXPECT_EQ(pending_lines.size(), 1u);
  pending_lines.clear();
  strbuf_clear(&in);
  strbuf_append_str(&in, "r");
  pending_lines = {"[\\r]", ".endr"};
  EXPECT_EQ(macro_expand_irp(0, 0, &in, &out, get_line, 0), nullptr);
  // With no values given the body is still expanded once, with the parameter empty.
  EXPECT_EQ(text(out), "[]\n");
  strbuf_clear(&in);
  strbuf_append_str(&in, ", 1");
  pending_lines = {".endr"};
  EXPECT_STREQ(macro_expand_irp(0, 0, &in, &out, get_line, 0), "missing model parameter");
  strbuf_release(&in);
  strbuf_release(&out);
}

TEST_F(MacroModule, AlternateSyntaxLocalsAndBrackets) {
  // Replaces the set-up's call to switch on the alternate syntax, in which the formal a is
  // recognised without a backslash.
  macro_begin(1, 0, eval);
  ASSERT_EQ(define("m a", {" LOCAL one, two", "one: two: a", " endm"}), nullptr);
  const char *error;
  std::string first = expand("m <x!>y>", &error);
  EXPECT_EQ(error, nullptr);
  // The exclamation mark makes the first > part of the argument instead of its closing bracket.
  // The LOCAL line leaves its leading blank, and its names become generated labels.
  EXPECT_EQ(first, " \nLL0001: LL0002: \"x>y\"\n");
  // The percent sign passes the argument through eval, and the labels count on from the first
  // call, so two expansions never define the same one.
  EXPECT_EQ(expand("m %3", &error), " \nLL0003: LL0004: 3\n");
}

}  // namespace
