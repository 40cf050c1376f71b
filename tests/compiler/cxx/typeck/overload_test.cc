// Overload resolution on plain types: the harshness of single conversions
// and the choice among rated candidates.
#include <gtest/gtest.h>

#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "tests/compiler/cxx/cxx_test_env.h"

namespace compiler {

namespace {

// The type is set by hand so that the table below can pass this node as a typed argument
// expression; only its value 0 makes int convertible to a pointer there.
tree zero_of(tree type) {
  tree t = build_int_2_wide(0, 0);
  TREE_TYPE(t) = type;
  return t;
}

TEST(Overload, HarshnessOfSingleConversions) {
  start();
  // The pointer-to-bool row needs a non-null target, so an 8-bit unsigned type is recoded as
  // boolean when start() has left none.
  if (!boolean_type_node) {
    boolean_type_node = make_unsigned_type(8);
    TREE_SET_CODE(boolean_type_node, BOOLEAN_TYPE);
  }
  tree char_t = char_type_node, int_t = integer_type_node;
  // A row converts arg to parm. A null expr means that the types alone decide; code and distance
  // are the expected rating.
  struct row {
    const char *what;
    tree parm, arg, expr;
    unsigned code;
    int distance;
  } rows[] = {
      {"exact", int_t, int_t, nullptr, 0, 0},
      {"qualifier added to the target", ptr(cst(char_t)), ptr(char_t), nullptr, HARSH_QUALIFY, 0},
      {"signedness of the target", ptr(cst(char_t)), ptr(unsigned_char_type_node), nullptr, HARSH_PROMOTION, 0},
      {"char to int", int_t, char_t, nullptr, HARSH_PROMOTION, 0},
      {"int to long", long_integer_type_node, int_t, nullptr, HARSH_STANDARD, 0},
      {"float to double", double_type_node, float_type_node, nullptr, HARSH_PROMOTION, 0},
      {"double to int", int_t, double_type_node, nullptr, HARSH_STANDARD, 0},
      {"pointer to bool loses to every other standard conversion", boolean_type_node, ptr(int_t), nullptr,
       HARSH_STANDARD, 0x7fff},
      {"pointer to long", long_integer_type_node, ptr(int_t), nullptr, HARSH_NO_MATCH, 0},
      {"zero constant to pointer", ptr(int_t), int_t, zero_of(int_t), HARSH_STANDARD, 0},
      {"array to pointer of its elements", ptr(int_t), build_array_type(int_t, nullptr), nullptr, 0, 0},
      {"void argument", int_t, void_type_node, nullptr, HARSH_NO_MATCH, 0},
      {"const int to int reference without object", ref(int_t), cst(int_t), nullptr, HARSH_NO_MATCH, 0},
  };
  for (const row &r : rows) {
    harshness h = convert_harshness(r.parm, r.arg, r.expr);
    // EXPECT lets the loop go on after a mismatch, and the streamed text tells which row failed.
    EXPECT_EQ(h.code, r.code) << r.what;
    EXPECT_EQ(h.distance, r.distance) << r.what;
  }
}

TEST(Overload, StrictlyBetterComparesHighestBits) {
  EXPECT_EQ(strictly_better(0, 0), 0);
  // Both codes have HARSH_STANDARD as their highest bit, so the extra HARSH_PROMOTION below it
  // doesn't break the tie.
  EXPECT_EQ(strictly_better(HARSH_STANDARD, HARSH_STANDARD | HARSH_PROMOTION), 0);
  EXPECT_EQ(strictly_better(HARSH_PROMOTION, HARSH_STANDARD), 1);
  EXPECT_EQ(strictly_better(0, HARSH_QUALIFY), 1);
}

// Candidates whose per-argument ratings are given.
struct rated {
  // c.costs points into this array, so a rated must outlive each candidate copied from it. A
  // copied rated would still point at the costs of its source.
  harshness costs[3];
  candidate c;
  rated(unsigned a, unsigned b) {
    costs[0] = {static_cast<unsigned short>(a), 0, 0};
    costs[1] = {static_cast<unsigned short>(b), 0, 0};
    costs[2] = {0, 0, 0};
    c = candidate{};
    c.arg_count = 2;
    c.costs = costs;
    // The total joins the bits of both arguments, so a HARSH_NO_MATCH in either one shows in it.
    c.total.code = static_cast<unsigned short>(a | b);
  }
};

TEST(Overload, IdealCandidate) {
  // Each better in a different argument: ambiguous.
  rated a(0, HARSH_STANDARD), b(HARSH_STANDARD, 0);
  candidate two[2] = {a.c, b.c};
  // The codes are {0, STANDARD} against {STANDARD, 0}: the first candidate wins argument 0 and the
  // second wins argument 1, so null is returned.
  EXPECT_EQ(ideal_candidate(nullptr, two, 2, nullptr, 2), nullptr);
  // A promotion beats a standard conversion in the same argument.
  rated p(HARSH_PROMOTION, 0), s(HARSH_STANDARD, 0);
  candidate pair[2] = {p.c, s.c};
  candidate *best = ideal_candidate(nullptr, pair, 2, nullptr, 2);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->costs[0].code, HARSH_PROMOTION);
  // An unusable candidate sorts before the usable ones.
  rated bad(HARSH_NO_MATCH, 0), good(0, 0);
  bad.c.total.code = HARSH_NO_MATCH;
  // The usable candidate is put first, the reverse of the sorted order, so the result can't depend
  // on the input already being sorted.
  candidate mixed[2] = {good.c, bad.c};
  best = ideal_candidate(nullptr, mixed, 2, nullptr, 2);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->total.code, 0);
}

}  // namespace

}  // namespace compiler
