// Expression folding, comparison and conditional folding, and the
// bit-field and truth-operation rewrites, observed on the trees they give.
#include <gtest/gtest.h>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "tests/compiler/core/tree/tree_env.h"

namespace compiler {
namespace {

using testing::int_cst;
using testing::int_value;
using testing::sexp;
using testing::trees;

// Builds small expression trees by hand, passes them to fold or one of its helpers, and compares
// the printed prefix form of the result with the expected text. Where the node itself matters, as
// for an in-place change or an operand handed back unwrapped, pointers are compared instead. The
// fixture supplies variables and builders, and the bit-field fixture further down derives from it
// and adds a record. The folding switches are global, so a test sets them partway through to
// contrast both settings, and the teardown clears them again.
struct Fold : ::testing::Test {
  const testing::standard_types &t = trees();
  tree x = testing::var("x", t.int_type), y = testing::var("y", t.int_type);
  tree u = testing::var("u", t.unsigned_int);
  tree d = testing::var("d", t.double_type);
  tree c = testing::var("c", t.int_type);
  tree i(long long v) { return int_cst(v, t.int_type); }
  tree r(const char *text) { return build_real(t.double_type, ereal_atof(text, DFmode)); }
  // The type defaults to that of the first operand, which suits arithmetic. A comparison of
  // unsigned, double or pointer operands has to pass int explicitly, or the truth value would take
  // the operands' type.
  tree b(tree_code code, tree a, tree b2, tree type = nullptr) {
    return build(code, type ? type : TREE_TYPE(a), a, b2);
  }
  tree call(const char *name) {
    tree fn = testing::var(name, t.int_type);
    tree e = build(CALL_EXPR, t.int_type, fn, nullptr, nullptr);
    // This mark obliges fold to keep the call even when its value is not needed. It is why f() & 0
    // below must become a compound that still evaluates f, while x * 0 may drop x.
    TREE_SIDE_EFFECTS(e) = 1;
    return e;
  }
  // Both switches outlive the fixture object, so a value left set here would change what fold does
  // in whichever test runs next.
  void TearDown() override {
    flag_fast_math = 0;
    optimize = 0;
  }
};

TEST_F(Fold, CommutativeConstantGoesSecondInPlace) {
  tree e = b(PLUS_EXPR, i(3), x);
  tree f = fold(e);
  // Same node, not an equal copy: fold exchanges the operands inside the tree it was given. A
  // caller that still holds e therefore sees the new order too.
  EXPECT_EQ(f, e);
  EXPECT_EQ(sexp(e), "(plus x 3)");
}

// Each table row pairs an operator with the constant that leaves x unchanged. The non_lvalue
// wrapper keeps the result from being assignable, since x + 0 is a value although x is a variable.
TEST_F(Fold, IdentitiesOfIntegers) {
  const struct {
    tree_code code;
    long long k;
  } identities[] = {{PLUS_EXPR, 0},  {MINUS_EXPR, 0},   {MULT_EXPR, 1},   {BIT_IOR_EXPR, 0},
                    {BIT_XOR_EXPR, 0}, {BIT_AND_EXPR, -1}, {TRUNC_DIV_EXPR, 1}};
  for (const auto &id : identities)
    EXPECT_EQ(sexp(fold(b(id.code, x, i(id.k)))), "(non_lvalue x)") << tree_code_name[id.code];
  EXPECT_EQ(sexp(fold(b(MULT_EXPR, x, i(0)))), "(nop 0)");
  EXPECT_EQ(sexp(fold(b(BIT_AND_EXPR, call("f"), i(0)))), "(compound (call f nil) 0)");
  // Division and remainder by zero, and a shift by a negative count, have no defined result. Fold
  // must hand them back as written rather than compute a constant.
  EXPECT_EQ(sexp(fold(b(TRUNC_DIV_EXPR, x, i(0)))), "(trunc_div x 0)");
  EXPECT_EQ(sexp(fold(b(TRUNC_MOD_EXPR, x, i(0)))), "(trunc_mod x 0)");
  EXPECT_EQ(sexp(fold(b(ALSHIFT_EXPR, x, i(-1)))), "(alshift x -1)");
  EXPECT_EQ(sexp(fold(b(MINUS_EXPR, x, x))), "0");
  // Two negations or two complements cancel to the very operand node, without the non_lvalue
  // wrapper that the identities above receive.
  EXPECT_EQ(fold(build1(NEGATE_EXPR, t.int_type, build1(NEGATE_EXPR, t.int_type, x))), x);
  EXPECT_EQ(fold(build1(BIT_NOT_EXPR, t.int_type, build1(BIT_NOT_EXPR, t.int_type, x))), x);
  // The operator means a & ~b, so an all-ones first operand leaves just the complement of y.
  EXPECT_EQ(sexp(fold(b(BIT_ANDTC_EXPR, i(-1), y))), "(non_lvalue (bit_not y))");
}

TEST_F(Fold, FloatingIdentitiesNeedFastMathWhereSignsMatter) {
  // Adding +0.0 is not an identity for doubles: -0.0 + 0.0 gives +0.0. Likewise d - d is NaN when
  // d is infinite or NaN, so neither may fold under strict rules. Multiplying by 1 keeps every
  // ordinary value and its sign, so that one may.
  EXPECT_EQ(sexp(fold(b(PLUS_EXPR, d, r("0")))), "(plus d 0.00000000000000000000e0)");
  EXPECT_EQ(sexp(fold(b(MINUS_EXPR, d, d))), "(minus d d)");
  EXPECT_EQ(sexp(fold(b(MULT_EXPR, d, r("1")))), "(non_lvalue d)");
  // d * 2 becomes d + d. Both operands must be one shared SAVE_EXPR so that d is evaluated a
  // single time although it appears twice.
  tree twice = fold(b(MULT_EXPR, d, r("2")));
  ASSERT_EQ(TREE_CODE(twice), PLUS_EXPR);
  EXPECT_EQ(TREE_OPERAND(twice, 0), TREE_OPERAND(twice, 1));
  EXPECT_EQ(TREE_CODE(TREE_OPERAND(twice, 0)), SAVE_EXPR);
  EXPECT_EQ(TREE_CODE(fold(b(RDIV_EXPR, d, r("2")))), RDIV_EXPR);
  // From here signs of zero, infinities and NaN may be ignored, so d + 0 becomes d, d - d becomes
  // zero and the division by 2 turns into a multiplication by 0.5.
  flag_fast_math = 1;
  EXPECT_EQ(sexp(fold(b(PLUS_EXPR, d, r("0")))), "(non_lvalue d)");
  EXPECT_TRUE(real_zerop(fold(b(MINUS_EXPR, d, d))));
  tree half = fold(b(RDIV_EXPR, d, r("2")));
  ASSERT_EQ(TREE_CODE(half), MULT_EXPR);
  EXPECT_EQ(ereal_cmp(TREE_REAL_CST(TREE_OPERAND(half, 1)), ereal_atof("0.5", DFmode)), 0);
}

TEST_F(Fold, AbsoluteValues) {
  EXPECT_EQ(TREE_CODE(fold(build1(ABS_EXPR, t.int_type, i(5)))), ABS_EXPR);
  EXPECT_EQ(sexp(fold(build1(ABS_EXPR, t.int_type, i(-5)))), "5");
  // The smallest int has no positive counterpart: negating -2147483648 gives 2147483648, which
  // wraps back to -2147483648 in 32 bits. The value is kept, but both overflow flags must record
  // that it is not the true result.
  tree m = fold(build1(ABS_EXPR, t.int_type, i(-0x80000000ll)));
  EXPECT_EQ(sexp(m), std::to_string(-0x80000000ll));
  EXPECT_TRUE(TREE_OVERFLOW(m));
  EXPECT_TRUE(TREE_CONSTANT_OVERFLOW(m));
  EXPECT_EQ(sexp(fold(build1(ABS_EXPR, t.int_type, build1(NEGATE_EXPR, t.int_type, x)))), "(abs x)");
}

TEST_F(Fold, DivisionsAndRemaindersOfScaledSums) {
  tree a = testing::var("a", t.int_type);
  // Both terms are multiples of the divisor, so the division goes into the sum: a * 4 / 2 is a * 2
  // and 8 / 2 is 4.
  EXPECT_EQ(sexp(fold(b(TRUNC_DIV_EXPR, b(PLUS_EXPR, b(MULT_EXPR, a, i(4)), i(8)), i(2)))),
            "(plus (mult a 2) 4)");
  // Here the divisor is a multiple of the factor, so the common 2 cancels and a division by 4 / 2
  // = 2 remains.
  EXPECT_EQ(sexp(fold(b(TRUNC_DIV_EXPR, b(MULT_EXPR, a, i(2)), i(4)))), "(trunc_div (non_lvalue a) 2)");
  // 6 and 3 are both multiples of 3, so the remainder is 0 whatever a is. When a call stands in
  // its place, as in the next check, the call must still run ahead of the constant.
  EXPECT_EQ(sexp(fold(b(TRUNC_MOD_EXPR, b(PLUS_EXPR, b(MULT_EXPR, a, i(6)), i(3)), i(3)))), "(nop 0)");
  EXPECT_EQ(sexp(fold(b(TRUNC_MOD_EXPR, b(PLUS_EXPR, b(MULT_EXPR, call("g"), i(6)), i(3)), i(3)))),
            "(compound (call g nil) 0)");
  // Successive divisions combine by multiplying the divisors, 3 * 5 = 15. In the next check 65536
  // * 65536 is 2 to the power 32, which does not fit an int, so the two divisions have to stay
  // apart.
  EXPECT_EQ(sexp(fold(b(TRUNC_DIV_EXPR, b(TRUNC_DIV_EXPR, x, i(3)), i(5)))), "(trunc_div x 15)");
  EXPECT_EQ(sexp(fold(b(TRUNC_DIV_EXPR, b(TRUNC_DIV_EXPR, x, i(0x10000)), i(0x10000)))),
            "(trunc_div (trunc_div x 65536) 65536)");
}

TEST_F(Fold, RotationsAndMasks) {
  // A left rotation by a constant is turned into a right rotation by the rest of the 32-bit width:
  // 32 - 3 = 29.
  tree e = fold(b(LROTATE_EXPR, u, i(3)));
  EXPECT_EQ(sexp(e), "(rrotate u 29)");
  // The two shift counts add up to the width, 3 + 29 = 32, so the halves do not overlap and the OR
  // is a rotation. The operand must be unsigned so that the right shift brings in zeros.
  EXPECT_EQ(sexp(fold(b(BIT_IOR_EXPR, b(ALSHIFT_EXPR, u, i(3)), b(ARSHIFT_EXPR, u, i(29))))),
            "(lrotate u 3)");
  // Rotations the same way add their counts; 12 + 20 = 32 is a full turn, so u itself comes back.
  EXPECT_EQ(fold(b(RROTATE_EXPR, b(RROTATE_EXPR, u, i(12)), i(20))), u);
  tree uc = testing::var("uc", t.unsigned_char);
  // Widening an unsigned char fills the upper bits with zeros, so the value is at most 255 and the
  // mask changes nothing.
  EXPECT_EQ(sexp(fold(b(BIT_AND_EXPR, build1(NOP_EXPR, t.int_type, uc), i(255)))), "(nop uc)");
}

TEST_F(Fold, ConversionsAndConditionals) {
  tree s1 = testing::var("s1", t.short_int), s2 = testing::var("s2", t.short_int);
  tree cond = b(NE_EXPR, c, i(0));
  // The widening from short to int moves into both arms, so each arm is converted by itself and
  // the conditional takes type int.
  tree e = build1(NOP_EXPR, t.int_type, build(COND_EXPR, t.short_int, cond, s1, s2));
  EXPECT_EQ(sexp(fold(e)), "(cond (ne c 0) (nop s1) (nop s2))");
  tree ptr = build_pointer_type(t.int_type);
  tree p1 = testing::var("p1", ptr), p2 = testing::var("p2", ptr);
  // Between pointer types the conversion stays outside the conditional. Exchanging the arms
  // requires the test to be inverted as well, hence eq in place of ne.
  tree cp = build1(NOP_EXPR, build_pointer_type(char_type_node), build(COND_EXPR, ptr, cond, p1, p2));
  // The arm that is a bare declaration after stripping goes second.
  EXPECT_EQ(sexp(fold(cp)), "(nop (cond (eq c 0) p2 p1))");

  tree v = testing::var("v", t.int_type);
  // The addition is distributed over the arms so that each sees its constant. The variable v may
  // simply be repeated in both.
  tree sum = fold(b(PLUS_EXPR, v, build(COND_EXPR, t.int_type, cond, i(1), i(2))));
  EXPECT_EQ(sexp(sum), "(cond (ne c 0) (plus v 1) (plus v 2))");
  tree q = testing::var("q", build_pointer_type(t.int_type));
  tree deref = build1(INDIRECT_REF, t.int_type, q);
  tree w = testing::var("w", t.int_type);
  // Repeating a memory read in two arms needs more care than repeating a variable. The read is
  // wrapped in a SAVE_EXPR, and the compound evaluates it before the condition, so either arm can
  // use the value already fetched.
  tree s = fold(b(PLUS_EXPR, deref, build(COND_EXPR, t.int_type, cond, w, x)));
  EXPECT_EQ(sexp(s), "(compound (convert (save (indirect_ref q) nil)) (cond (ne c 0) (plus (save (indirect_ref q) nil) w) "
                     "(plus (save (indirect_ref q) nil) x)))");
}

// The last argument, when nonzero, asks for equality of constants alone. With 0, two structurally
// equal trees match as long as evaluating them twice would give the same value.
TEST_F(Fold, OperandEquality) {
  tree c1 = call("h"), c2 = call("h");
  // Even one node compared with itself is unequal when it is a call, because two evaluations may
  // give two results.
  EXPECT_FALSE(operand_equal_p(c1, c1, 0));
  EXPECT_FALSE(operand_equal_p(c1, c2, 0));
  tree s = save_expr(b(PLUS_EXPR, x, y));
  // A SAVE_EXPR is evaluated once, so it equals itself, but it is not a constant and fails the
  // stricter test.
  EXPECT_TRUE(operand_equal_p(s, s, 0));
  EXPECT_FALSE(operand_equal_p(s, s, 1));
  EXPECT_TRUE(operand_equal_p(r("1.5"), r("1.5"), 1));
  // 0.0 and -0.0 compare equal as numbers yet are different constants: swapping one for the other
  // would change 1 / d.
  EXPECT_FALSE(operand_equal_p(r("0"), build_real(t.double_type, ereal_negate(dconst0)), 1));
  EXPECT_TRUE(operand_equal_p(b(PLUS_EXPR, x, y), b(PLUS_EXPR, x, y), 0));
  // Operands are matched position by position; x + y and y + x are not recognised as the same sum.
  EXPECT_FALSE(operand_equal_p(b(PLUS_EXPR, x, y), b(PLUS_EXPR, y, x), 0));
}

TEST_F(Fold, ComparisonsAgainstConstants) {
  // The constant moves to the second place and the operator is mirrored, so 5 < x reads x > 5.
  EXPECT_EQ(sexp(fold(b(LT_EXPR, i(5), x, t.int_type))), "(gt x 5)");
  // For integers x >= 5 equals x > 4, and x < 5 equals x <= 4. Stepping the constant by one leaves
  // later rules fewer operators to handle.
  EXPECT_EQ(sexp(fold(b(GE_EXPR, x, i(5), t.int_type))), "(gt x 4)");
  EXPECT_EQ(sexp(fold(b(LT_EXPR, x, i(5), t.int_type))), "(le x 4)");
  // No unsigned value lies below zero, so u > 0 means u != 0, u <= 0 means u == 0, and u >= 0 is
  // true for every u.
  EXPECT_EQ(sexp(fold(b(GT_EXPR, u, int_cst(0, t.unsigned_int), t.int_type))), "(ne u 0)");
  EXPECT_EQ(sexp(fold(b(LE_EXPR, u, int_cst(0, t.unsigned_int), t.int_type))), "(eq u 0)");
  EXPECT_EQ(sexp(fold(b(GE_EXPR, u, int_cst(0, t.unsigned_int), t.int_type))), "1");
  tree uc = build(POSTINCREMENT_EXPR, t.unsigned_int, u, int_cst(1, t.unsigned_int));
  // The result of the test is known to be 0, but the increment must still happen, so it is kept as
  // the first part of a compound.
  TREE_SIDE_EFFECTS(uc) = 1;
  EXPECT_EQ(sexp(fold(b(LT_EXPR, uc, int_cst(0, t.unsigned_int), t.int_type))),
            "(compound (postincrement u 1) 0)");

  tree ptr = build_pointer_type(t.int_type);
  tree p = testing::var("pp", ptr);
  tree limit = build1(NOP_EXPR, ptr, i(100));
  // Marks the converted number as constant by hand, so that the increment rewrite below may treat
  // it as a constant limit.
  TREE_CONSTANT(limit) = 1;
  tree pinc = build(POSTINCREMENT_EXPR, ptr, p, int_cst(4, t.int_type));
  // Comparing the old value of p with 100 is the same as comparing the new value with 100 + 4 =
  // 104. The preincrement form does not need the old value.
  EXPECT_EQ(sexp(fold(b(EQ_EXPR, pinc, limit, t.int_type))), "(eq (preincrement pp 4) 104)");
  tree iinc = build(POSTINCREMENT_EXPR, t.int_type, x, i(1));
  EXPECT_EQ(sexp(fold(b(EQ_EXPR, iinc, i(7), t.int_type))), "(eq (preincrement x 1) 8)");
  tree iinc2 = build(POSTINCREMENT_EXPR, t.int_type, y, i(1));
  // An ordering test keeps the postincrement, because wrapping at the top of the range could
  // reverse an ordering although it cannot break equality. The sole change is < 7 to <= 6.
  EXPECT_EQ(sexp(fold(b(LT_EXPR, iinc2, i(7), t.int_type))), "(le (postincrement y 1) 6)");
}

TEST_F(Fold, SelfComparisonsAndKnownResults) {
  EXPECT_EQ(sexp(fold(b(EQ_EXPR, x, x, t.int_type))), "1");
  EXPECT_EQ(sexp(fold(b(LE_EXPR, x, x, t.int_type))), "1");
  // A NaN is not equal to itself, so d <= d is true except for NaN, which is exactly d == d. By
  // contrast d < d is false for every value, NaN included, and can fold to 0.
  EXPECT_EQ(sexp(fold(b(LE_EXPR, d, d, t.int_type))), "(eq d d)");
  EXPECT_EQ(sexp(fold(b(LT_EXPR, d, d, t.int_type))), "0");
  EXPECT_EQ(sexp(fold(b(NE_EXPR, x, x, t.int_type))), "0");
  EXPECT_EQ(sexp(fold(b(NE_EXPR, d, d, t.int_type))), "(ne d d)");

  // The signedness of the operands decides: as unsigned, -1 is 4294967295 and not below 1, while
  // as int it is.
  EXPECT_EQ(sexp(fold(b(LT_EXPR, int_cst(-1, t.unsigned_int), int_cst(1, t.unsigned_int), t.int_type))), "0");
  EXPECT_EQ(sexp(fold(b(LT_EXPR, i(-1), i(1), t.int_type))), "1");
  // Every ordered comparison with NaN is false, and so is equality; inequality alone holds.
  tree nan = r("nan"), one = r("1");
  const tree_code codes[] = {LT_EXPR, LE_EXPR, GT_EXPR, GE_EXPR, EQ_EXPR, NE_EXPR};
  for (tree_code code : codes)
    EXPECT_EQ(sexp(fold(b(code, nan, one, t.int_type))), code == NE_EXPR ? "1" : "0") << tree_code_name[code];

  tree sx = testing::var("sx", t.int_type);
  TREE_STATIC(sx) = 1;
  tree addr = build1(ADDR_EXPR, build_pointer_type(t.int_type), sx);
  // The flags are set by hand so that the address counts as a constant. Compared for equality with
  // a plain number of the same pointer type, it is taken to differ.
  TREE_CONSTANT(addr) = 1;
  tree four = fold(build1(NOP_EXPR, TREE_TYPE(addr), i(4)));
  EXPECT_EQ(sexp(fold(b(EQ_EXPR, addr, four, t.int_type))), "0");
}

TEST_F(Fold, BitTests) {
  tree n = testing::var("n", t.int_type);
  tree one_shift = b(ALSHIFT_EXPR, i(1), n);
  // Testing y against 1 << n becomes shifting y right by n and testing bit 0, which moves the
  // variable shift away from the constant 1.
  EXPECT_EQ(sexp(fold(b(EQ_EXPR, b(BIT_AND_EXPR, one_shift, y), i(0), t.int_type))),
            "(eq (bit_and (arshift y n) 1) 0)");
  // x & 8 can be nothing but 0 or 8, so being 8 is the same as being nonzero. With mask 1 the
  // result is already 0 or 1 and the comparison disappears.
  EXPECT_EQ(sexp(fold(b(EQ_EXPR, b(BIT_AND_EXPR, x, i(8)), i(8), t.int_type))), "(ne (bit_and x 8) 0)");
  EXPECT_EQ(sexp(fold(b(NE_EXPR, b(BIT_AND_EXPR, x, i(1)), i(0), t.int_type))), "(bit_and x 1)");
  // Whether a remainder by a power of two is zero does not depend on the sign: -8 read as unsigned
  // is 4294967288, also a multiple of 4. The operation can therefore be done in the unsigned type,
  // which the next check confirms.
  EXPECT_EQ(sexp(fold(b(EQ_EXPR, b(TRUNC_MOD_EXPR, x, i(4)), i(0), t.int_type))), "(eq (trunc_mod (nop x) 4) 0)");
  EXPECT_EQ(TREE_TYPE(TREE_OPERAND(fold(b(EQ_EXPR, b(TRUNC_MOD_EXPR, x, i(4)), i(0), t.int_type)), 0)),
            t.unsigned_int);
  // u < 1 << n holds exactly when no bit at or above n is set. For n = 3, 7 >> 3 is 0 and 8 >> 3
  // is 1.
  EXPECT_EQ(sexp(fold(b(LT_EXPR, u, b(ALSHIFT_EXPR, int_cst(1, t.unsigned_int), n), t.int_type))),
            "(eq (arshift u n) 0)");
}

TEST_F(Fold, TwoValuedComparisons) {
  tree a = testing::var("ta", t.int_type), bb = testing::var("tb", t.int_type);
  // The sum is 1 for a < b, 1 for a == b and 0 for a > b, so being above 0 means a <= b.
  tree e = b(GT_EXPR, b(PLUS_EXPR, b(LT_EXPR, a, bb, t.int_type), b(EQ_EXPR, a, bb, t.int_type)), i(0),
             t.int_type);
  EXPECT_EQ(sexp(fold(e)), "(le ta tb)");
  // One of a < b and a >= b holds for any pair of ints, so the sum is 1 in all three orderings and
  // the test is true.
  tree always = b(GE_EXPR, b(PLUS_EXPR, b(LT_EXPR, a, bb, t.int_type), b(GE_EXPR, a, bb, t.int_type)), i(1),
                  t.int_type);
  EXPECT_EQ(sexp(fold(always)), "1");
}

TEST_F(Fold, Conditionals) {
  tree cond = b(NE_EXPR, c, i(0), t.int_type);
  // A comparison already yields 1 or 0, so choosing between those two hands back the comparison
  // node itself.
  EXPECT_EQ(fold(build(COND_EXPR, t.int_type, cond, i(1), i(0))), cond);
  // A zero arm is moved to second place by inverting the test. The double comparison below must
  // not be treated so: the opposite of d < 1 is not d >= 1 when d is NaN.
  EXPECT_EQ(sexp(fold(build(COND_EXPR, t.int_type, cond, i(0), x))), "(cond (eq c 0) x 0)");
  tree fcond = b(LT_EXPR, d, r("1"), t.int_type);
  EXPECT_EQ(sexp(fold(build(COND_EXPR, t.int_type, fcond, i(0), x))), "(cond (lt d 1.00000000000000000000e0) 0 x)");

  auto sel = [&](tree_code code, tree lhs, tree rhs, tree a1, tree a2) {
    return sexp(fold(build(COND_EXPR, t.int_type, b(code, lhs, rhs, t.int_type), a1, a2)));
  };
  tree negx = build1(NEGATE_EXPR, t.int_type, x);
  EXPECT_EQ(sel(GT_EXPR, x, i(0), x, negx), "(abs x)");
  // With x = -3 this picks -3 and with x = 3 it picks -3, hence the negated absolute value.
  EXPECT_EQ(sel(LT_EXPR, x, i(0), x, negx), "(negate (abs x))");
  // When x equals 0 its negation is 0 as well, so the second arm fits both cases.
  EXPECT_EQ(sel(EQ_EXPR, x, i(0), x, negx), "(negate x)");
  EXPECT_EQ(sel(LT_EXPR, x, y, x, y), "(min x y)");
  EXPECT_EQ(sel(GT_EXPR, x, y, x, y), "(max x y)");
  // x < 5 ? x : 4 is min(x, 4): 4 gives 4 either way, and 5 gives 4. The next case mirrors it, as
  // x > 3 is x >= 4 for integers.
  EXPECT_EQ(sel(LT_EXPR, x, i(5), x, i(4)), "(min x 4)");
  EXPECT_EQ(sel(GT_EXPR, x, i(3), x, i(4)), "(max x 4)");
  // In the true arm x is known to be 5, so the constant takes its place.
  EXPECT_EQ(sel(EQ_EXPR, x, i(5), x, i(7)), "(cond (eq x 5) 5 7)");
  tree e = testing::var("e", t.double_type), g = testing::var("g", t.double_type);
  // With NaN or zeros of opposite sign, min need not give what the conditional picks, so this form
  // is kept until fast math is switched on.
  EXPECT_EQ(sexp(fold(build(COND_EXPR, t.double_type, b(LT_EXPR, e, g, t.int_type), e, g))), "(cond (lt e g) e g)");
  flag_fast_math = 1;
  EXPECT_EQ(sexp(fold(build(COND_EXPR, t.double_type, b(LT_EXPR, e, g, t.int_type), e, g))), "(min e g)");
  // The mask has one bit, so x & 4 is already the 4 or 0 that the conditional would select.
  tree mask = b(BIT_AND_EXPR, x, i(4));
  EXPECT_EQ(sexp(fold(build(COND_EXPR, t.int_type, b(NE_EXPR, mask, i(0), t.int_type), i(4), i(0)))), "(bit_and x 4)");
}

TEST_F(Fold, TruthOperationsMergeOnlyWhenOptimising) {
  tree a = b(NE_EXPR, testing::var("la", t.int_type), i(0), t.int_type);
  tree bb = b(NE_EXPR, testing::var("lb", t.int_type), i(0), t.int_type);
  tree cc = b(NE_EXPR, testing::var("lc", t.int_type), i(0), t.int_type);
  // Builds the outer nodes anew for each fold, as fold may change the tree it is given in place.
  // The shared operand a appears on both sides of the AND.
  auto make = [&] {
    return build(TRUTH_ANDIF_EXPR, t.int_type, build(TRUTH_ORIF_EXPR, t.int_type, a, bb),
                 build(TRUTH_ORIF_EXPR, t.int_type, a, cc));
  };
  EXPECT_EQ(TREE_CODE(fold(make())), TRUTH_ANDIF_EXPR);
  optimize = 1;
  // (a || b) && (a || c) equals a || (b && c), so the common test is evaluated once. The same
  // input stayed an ANDIF without optimisation.
  EXPECT_EQ(sexp(fold(make())), "(truth_orif (ne la 0) (truth_andif (ne lb 0) (ne lc 0)))");
  // x > 2 and x < 7 leaves 3 to 6. Subtracting 3 in the unsigned type makes that 0 to 3, and
  // anything below 3 wraps to a large number: x = 2 gives 4294967295. One comparison then covers
  // both ends.
  EXPECT_EQ(sexp(fold(build(TRUTH_AND_EXPR, t.int_type, b(GT_EXPR, x, i(2), t.int_type),
                            b(LT_EXPR, x, i(7), t.int_type)))),
            "(le (minus (nop x) 3) 3)");
  // The complement of the range 2 to 7: after subtracting 2 the inside values are 0 to 5, so more
  // than 5 means outside.
  EXPECT_EQ(sexp(fold(build(TRUTH_OR_EXPR, t.int_type, b(LT_EXPR, x, i(2), t.int_type),
                            b(GT_EXPR, x, i(7), t.int_type)))),
            "(gt (minus (nop x) 2) 5)");
  // Two adjacent constants form the range 4 to 5, so x - 4 is 0 or 1 inside it. Excluding both
  // gives > 1, and accepting either, in the next check, gives <= 1.
  EXPECT_EQ(sexp(fold(build(TRUTH_AND_EXPR, t.int_type, b(NE_EXPR, x, i(4), t.int_type),
                            b(NE_EXPR, x, i(5), t.int_type)))),
            "(gt (minus (nop x) 4) 1)");
  EXPECT_EQ(sexp(fold(build(TRUTH_OR_EXPR, t.int_type, b(EQ_EXPR, x, i(4), t.int_type),
                            b(EQ_EXPR, x, i(5), t.int_type)))),
            "(le (minus (nop x) 4) 1)");
  // No int is both above 5 and below 3, so there is no range to test and the expression stays as
  // it is.
  EXPECT_EQ(sexp(fold(build(TRUTH_AND_EXPR, t.int_type, b(GT_EXPR, x, i(5), t.int_type),
                            b(LT_EXPR, x, i(3), t.int_type)))),
            "(truth_and (gt x 5) (lt x 3))");
  // The two tests look at different operands, a call and a variable, so they cannot become one
  // range.
  EXPECT_EQ(sexp(fold(build(TRUTH_AND_EXPR, t.int_type, b(GT_EXPR, call("s"), i(2), t.int_type),
                            b(LT_EXPR, x, i(7), t.int_type)))),
            "(truth_and (gt (call s nil) 2) (lt x 7))");
}

TEST_F(Fold, InvertTruthValue) {
  tree a = b(NE_EXPR, x, i(0), t.int_type), bb = b(NE_EXPR, y, i(0), t.int_type);
  // Negating an AND negates both sides and turns it into an OR; the short-circuit form is kept, so
  // y is still tested after x.
  EXPECT_EQ(sexp(invert_truthvalue(build(TRUTH_ANDIF_EXPR, t.int_type, a, bb))),
            "(truth_orif (eq x 0) (eq y 0))");
  // For doubles the negation of < is not >=, since both are false for NaN. The comparison is
  // therefore wrapped in a truth_not.
  EXPECT_EQ(sexp(invert_truthvalue(b(LT_EXPR, d, d, t.int_type))), "(truth_not (lt d d))");
  EXPECT_EQ(sexp(invert_truthvalue(i(0))), "1");
  // An int variable is not a truth value, and the helper must abort rather than invert it.
  EXPECT_DEATH(invert_truthvalue(x), "");
}

// Bit-fields: struct { unsigned f:3; int g:3; unsigned one:1; unsigned a:4;
// unsigned b:4; } s, s2;
struct BitFields : Fold {
  // The record places f in bits 0 to 2, g in 3 to 5, one in bit 6, fa in 7 to 10 and fb in 11 to
  // 14. Every mask and shifted constant expected below follows from these positions, so changing a
  // width or the order changes them all.
  tree f = testing::field("f", t.unsigned_int, 3), g = testing::field("g", t.int_type, 3);
  tree one = testing::field("one", t.unsigned_int, 1);
  tree fa = testing::field("fa", t.unsigned_int, 4), fb = testing::field("fb", t.unsigned_int, 4);
  tree rec = testing::record({f, g, one, fa, fb});
  tree s = testing::var("s", rec), s2 = testing::var("s2", rec);
  tree ref(tree object, tree fld) { return build(COMPONENT_REF, TREE_TYPE(fld), object, fld); }
  tree eq(tree lhs, tree rhs, tree_code code = EQ_EXPR) { return fold(b(code, lhs, rhs, t.int_type)); }
};

TEST_F(BitFields, ImpossibleConstantsAreKnownWithAWarning) {
  testing::clear_messages();
  // A 3-bit unsigned field holds 0 to 7, so it can never equal 9. The comparison folds to a
  // constant, and the warning names which one.
  EXPECT_EQ(sexp(eq(ref(s, f), int_cst(9, t.unsigned_int))), "0");
  EXPECT_EQ(sexp(eq(ref(s, f), int_cst(9, t.unsigned_int), NE_EXPR)), "1");
  ASSERT_EQ(testing::messages().size(), 2u);
  EXPECT_EQ(testing::messages()[0], "warning: comparison is always zero due to width of bitfield");
  EXPECT_EQ(testing::messages()[1], "warning: comparison is always one due to width of bitfield");
  testing::clear_messages();
  // A signed 3-bit field ranges from -4 to 3. Both ends must pass without a message, and 4, the
  // first value outside, must draw one.
  EXPECT_EQ(TREE_CODE(eq(ref(s, g), i(3))), EQ_EXPR);
  EXPECT_EQ(TREE_CODE(eq(ref(s, g), i(-4))), EQ_EXPR);
  EXPECT_TRUE(testing::messages().empty());
  EXPECT_EQ(sexp(eq(ref(s, g), i(4))), "0");
  EXPECT_EQ(testing::messages().size(), 1u);
}

TEST_F(BitFields, FieldComparisonsBecomeMaskedWords) {
  // The field is tested inside its byte: mask 7 covers bits 0 to 2 and the constant needs no
  // shift.
  EXPECT_EQ(sexp(eq(ref(s, f), int_cst(5, t.unsigned_int))), "(eq (bit_and (bit_field_ref s 8 0) 7) 5)");
  // The single bit 6 gives mask 64. Equality with the whole mask is rewritten as being nonzero.
  EXPECT_EQ(sexp(eq(ref(s, one), int_cst(1, t.unsigned_int))), "(ne (bit_and (bit_field_ref s 8 0) 64) 0)");
  optimize = 1;
  // fa crosses the boundary between bits 7 and 8, so a 16-bit unit is read. Both fields lie at the
  // same position, so masking with 1920 (15 << 7) suffices and neither side is shifted.
  EXPECT_EQ(sexp(eq(ref(s, fa), ref(s2, fa))),
            "(eq (bit_and (bit_field_ref s 16 0) 1920) (bit_and (bit_field_ref s2 16 0) 1920))");
}

TEST_F(BitFields, TruthOperationsOfFieldsMerge) {
  optimize = 1;
  tree both = fold(build(TRUTH_ANDIF_EXPR, t.int_type, b(EQ_EXPR, ref(s, fa), int_cst(1, t.unsigned_int), t.int_type),
                         b(EQ_EXPR, ref(s, fb), int_cst(2, t.unsigned_int), t.int_type)));
  // Two tests become one read: the masks 15 << 7 and 15 << 11 join to 32640, and the constants 1
  // << 7 and 2 << 11 add up to 128 + 4096 = 4224.
  EXPECT_EQ(sexp(both), "(eq (bit_and (bit_field_ref s 16 0) 32640) 4224)");
  tree pairs = fold(build(TRUTH_ANDIF_EXPR, t.int_type, b(EQ_EXPR, ref(s, fa), ref(s2, fa), t.int_type),
                          b(EQ_EXPR, ref(s, fb), ref(s2, fb), t.int_type)));
  EXPECT_EQ(sexp(pairs), "(eq (bit_and (bit_field_ref s 16 0) 32640) (bit_and (bit_field_ref s2 16 0) 32640))");

  // Two tests of one operand against constants only ever become a range
  // test, which equality tests are not.
  tree same = fold(build(TRUTH_ANDIF_EXPR, t.int_type, b(EQ_EXPR, ref(s, fa), int_cst(1, t.unsigned_int), t.int_type),
                         b(EQ_EXPR, ref(s, fa), int_cst(2, t.unsigned_int), t.int_type)));
  EXPECT_EQ(TREE_CODE(same), TRUTH_ANDIF_EXPR);

  // Overlapping masked fields that disagree on their shared bits.
  testing::clear_messages();
  auto masked = [&](long long m) { return b(BIT_AND_EXPR, ref(s, fa), int_cst(m, t.unsigned_int)); };
  // The first test needs bit 0 of the field set and the second needs it clear, so the AND can
  // never hold.
  tree never = fold(build(TRUTH_ANDIF_EXPR, t.int_type, b(EQ_EXPR, masked(3), int_cst(1, t.unsigned_int), t.int_type),
                          b(EQ_EXPR, masked(1), int_cst(0, t.unsigned_int), t.int_type)));
  EXPECT_EQ(sexp(never), "0");
  // The opposite case: if the first inequality fails, the masked value is 1 and bit 0 is set,
  // which makes the second one true.
  tree always = fold(build(TRUTH_ORIF_EXPR, t.int_type, b(NE_EXPR, masked(3), int_cst(1, t.unsigned_int), t.int_type),
                           b(NE_EXPR, masked(1), int_cst(0, t.unsigned_int), t.int_type)));
  EXPECT_EQ(sexp(always), "1");
  ASSERT_EQ(testing::messages().size(), 2u);
  EXPECT_EQ(testing::messages()[0], "warning: `and' of mutually exclusive equal-tests is always zero");
  EXPECT_EQ(testing::messages()[1], "warning: `or' of unmatched not-equal tests is always 1");

  // A volatile object is never merged.
  tree vs = testing::var("vs", rec);
  tree vref_a = ref(vs, fa), vref_b = ref(vs, fb);
  // The flag goes on the two references themselves. Merging them would replace two separate
  // accesses with a single read.
  TREE_THIS_VOLATILE(vref_a) = TREE_THIS_VOLATILE(vref_b) = 1;
  tree volatile_and = fold(build(TRUTH_ANDIF_EXPR, t.int_type, b(EQ_EXPR, vref_a, int_cst(1, t.unsigned_int), t.int_type),
                                 b(EQ_EXPR, vref_b, int_cst(2, t.unsigned_int), t.int_type)));
  EXPECT_EQ(TREE_CODE(volatile_and), TRUTH_ANDIF_EXPR);
}

TEST_F(BitFields, MaskHelpers) {
  // Both constants have the same low 8 bits, yet the one stored as -1 passes and the one stored as
  // 255 does not. A mask must be given in its sign-extended form.
  EXPECT_FALSE(all_ones_mask_p(int_cst(255, t.unsigned_char), 8));
  EXPECT_TRUE(all_ones_mask_p(int_cst(-1, t.unsigned_char), 8));
  // A signed 3-bit field holding 7 (bit pattern 111) means -1 in a wider word.
  EXPECT_EQ(testing::int_value(unextend(int_cst(7, t.unsigned_char), 3, 0, nullptr)), 255);
  // 3 is 011, whose top field bit is clear, so sign extension leaves it alone. With the unsigned
  // argument set, in the next check, even 111 stays 7.
  EXPECT_EQ(testing::int_value(unextend(int_cst(3, t.unsigned_char), 3, 0, nullptr)), 3);
  EXPECT_EQ(testing::int_value(unextend(int_cst(7, t.unsigned_char), 3, 1, nullptr)), 7);
}

}  // namespace
}  // namespace compiler
