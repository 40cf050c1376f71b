// Storage layout by the i386 rules, including the choices that differ from
// today's common i386 layout (a double is aligned to 32 bits unless
// "align-double" is set, and a whole-word bit-field may straddle words).
#include <gtest/gtest.h>

#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"
#include "tests/compiler/core/tree/tree_env.h"

namespace compiler {
namespace {

using testing::field;
using testing::int_cst;
using testing::int_value;
using testing::record;
using testing::trees;

// Builds types and fields, has them laid out, and checks the bit position, size, alignment and
// machine mode that come out; all sizes are in bits. A field's position can be read once its
// record has been built, because layout stores it in the field node. Target flags, packing limits,
// the current function and the list of pending sizes are global state, so each test that changes
// one puts it back.
long long bitpos(tree f) { return testing::int_value(DECL_FIELD_BITPOS(f)); }
long long size_of(tree t) { return testing::int_value(TYPE_SIZE(t)); }

TEST(Layout, RecordsOfScalars) {
  const auto &t = trees();
  tree c = field("c", char_type_node), i = field("i", t.int_type);
  tree r = record({c, i});
  // The int is aligned to 32, leaving 24 bits of padding after the char. The total of 64 matches
  // an integer mode, so the record can live in registers.
  EXPECT_EQ(bitpos(i), 32);
  EXPECT_EQ(size_of(r), 64);
  EXPECT_EQ(TYPE_ALIGN(r), 32u);
  EXPECT_EQ(TYPE_MODE(r), DImode);

  tree three = record({field("a", char_type_node), field("b", char_type_node), field("c", char_type_node)});
  // Three chars fill 24 bits with alignment 8 and get no padding. No integer mode has that size,
  // so the record stays in memory.
  EXPECT_EQ(size_of(three), 24);
  EXPECT_EQ(TYPE_ALIGN(three), 8u);
  EXPECT_EQ(TYPE_MODE(three), BLKmode);

  tree sc = record({field("s", t.short_int), field("c", char_type_node)});
  // 16 + 8 = 24 bits are rounded up to the 16-bit alignment of the short, giving 32 and thus an
  // integer mode.
  EXPECT_EQ(size_of(sc), 32);
  EXPECT_EQ(TYPE_MODE(sc), SImode);
}

TEST(Layout, DoubleAlignmentFollowsTheTargetSwitch) {
  const auto &t = trees();
  tree d = field("d", t.double_type);
  tree r = record({field("c", char_type_node), d});
  EXPECT_EQ(bitpos(d), 32);  // 32-bit alignment of double unless align-double
  EXPECT_EQ(size_of(r), 96);
  EXPECT_EQ(TYPE_MODE(r), BLKmode);

  target_flags |= 0x10;
  // A new type node is required: the shared double has been laid out already, and laying out a
  // finished type again does nothing. The new one picks up 64-bit alignment, so the field moves to
  // 64 and the record grows to 128.
  tree dbl = make_node(REAL_TYPE);
  TYPE_PRECISION(dbl) = 64;
  layout_type(dbl);
  EXPECT_EQ(TYPE_ALIGN(dbl), 64u);
  tree d2 = field("d", dbl);
  tree r2 = record({field("c", char_type_node), d2});
  EXPECT_EQ(bitpos(d2), 64);
  EXPECT_EQ(size_of(r2), 128);
  EXPECT_EQ(TYPE_MODE(r2), BLKmode);
  EXPECT_EQ(TYPE_ALIGN(make_unsigned_type(64)), 64u);
  // Clears the switch for later tests, and the check after it shows that the 64-bit integer
  // alignment follows the switch in both directions.
  target_flags &= ~0x10;
  EXPECT_EQ(TYPE_ALIGN(make_unsigned_type(64)), 32u);
}

TEST(Layout, BitFields) {
  const auto &t = trees();
  // Widths that fill a mode become ordinary fields at their first layout.
  const struct {
    int width;
    machine_mode mode;
  } whole[] = {{8, QImode}, {16, HImode}, {32, SImode}, {64, DImode}};
  for (const auto &w : whole) {
    tree f = field("w", w.width == 64 ? t.long_long : t.int_type, w.width);
    layout_decl(f, 0);
    EXPECT_FALSE(DECL_BIT_FIELD(f)) << w.width;
    EXPECT_EQ(DECL_MODE(f), w.mode);
  }
  tree late = field("late", t.int_type, 16);
  // The known alignment of 8 is less than the 16 that a half-word access needs, so the field stays
  // a bit-field although its width fills a mode.
  layout_decl(late, 8);
  EXPECT_TRUE(DECL_BIT_FIELD(late));

  tree b = field("b", t.int_type, 4);
  tree r = record({field("c", char_type_node), b});
  // A narrow bit-field follows the char directly at bit 8. Its declared type int still raises the
  // record's alignment to 32, so the 12 used bits are padded to 32.
  EXPECT_EQ(bitpos(b), 8);
  EXPECT_EQ(TYPE_ALIGN(r), 32u);
  EXPECT_EQ(size_of(r), 32);
  EXPECT_EQ(TYPE_MODE(r), SImode);

  // A whole-word bit-field is not moved to the next word, and the record
  // that it makes straddle a word boundary stays in memory.
  tree w = field("w", t.int_type, 32);
  tree rw = record({field("c", char_type_node), w});
  EXPECT_EQ(bitpos(w), 8);
  // The field covers bits 8 to 39, and the 40 bits used are rounded up to 64.
  EXPECT_EQ(size_of(rw), 64);
  EXPECT_EQ(TYPE_MODE(rw), BLKmode);

  // A field that would straddle a unit of its type starts the next unit.
  tree n = field("n", t.int_type, 20);
  record({field("a", t.int_type, 20), n});
  // Bits 20 to 39 would cross the boundary at 32, so the field starts there instead.
  EXPECT_EQ(bitpos(n), 32);
}

TEST(Layout, ZeroWidthBitFieldAlignsTheNextField) {
  const auto &t = trees();
  tree zero = field(nullptr, t.int_type, 0);
  DECL_ALIGN(zero) = 32;
  tree c2 = field("c2", char_type_node);
  tree later = field("later", t.int_type, 16);
  tree r = record({field("c", char_type_node), zero, c2, later});
  // The unnamed field takes no space, but its alignment of 32 pushes c2 from bit 8 to bit 32.
  EXPECT_EQ(bitpos(c2), 32);
  // Every later field is laid out with known alignment 8, so a 16-bit
  // bit-field gets no integer mode.
  EXPECT_TRUE(DECL_BIT_FIELD(later));
  EXPECT_EQ(TYPE_MODE(r), BLKmode);

  tree r3_zero = field(nullptr, t.int_type, 0);
  DECL_ALIGN(r3_zero) = 32;
  tree r3 = record({field("c", char_type_node), r3_zero, field("d", char_type_node)});
  // The last char ends at 32 + 8 = 40. The zero-width field moves what follows it but does not
  // raise the record's own alignment, so nothing is added at the end.
  EXPECT_EQ(size_of(r3), 40);
  EXPECT_EQ(TYPE_ALIGN(r3), 8u);
  EXPECT_EQ(TYPE_MODE(r3), BLKmode);
}

TEST(Layout, PackingAndStatics) {
  const auto &t = trees();
  // Caps field alignment at 8 bits, so the int follows the char at once and the size is 8 + 32 =
  // 40. The cap is lifted right after the layout so that no other type is built under it.
  maximum_field_alignment = 8;
  tree i = field("i", t.int_type);
  tree r = record({field("c", char_type_node), i});
  maximum_field_alignment = 0;
  EXPECT_EQ(bitpos(i), 8);
  EXPECT_EQ(size_of(r), 40);
  EXPECT_EQ(TYPE_MODE(r), BLKmode);

  flag_pack_struct = 1;
  tree j = field("j", t.int_type);
  record({field("c", char_type_node), j});
  flag_pack_struct = 0;
  EXPECT_EQ(bitpos(j), 8);

  tree s = testing::var("s", t.int_type);
  // A static member takes no room in the record, whose size stays that of the char, yet the member
  // still receives a mode of its own.
  TREE_STATIC(s) = 1;
  tree rs = record({field("c", char_type_node), s});
  EXPECT_EQ(size_of(rs), 8);
  EXPECT_EQ(DECL_MODE(s), SImode);
}

TEST(Layout, UnionsArraysAndSets) {
  const auto &t = trees();
  tree u = make_node(UNION_TYPE);
  TYPE_FIELDS(u) = chainon(field("c", char_type_node), field("s", t.short_int));
  layout_type(u);
  // Union members all start at bit 0, so the size is that of the largest, 16.
  EXPECT_EQ(size_of(u), 16);
  EXPECT_EQ(TYPE_MODE(u), HImode);
  EXPECT_EQ(bitpos(TREE_CHAIN(TYPE_FIELDS(u))), 0);

  // Takes an element count and passes n - 1, since an index type is given by its highest index.
  auto array = [](tree elt, int n) { return build_array_type(elt, build_index_type(int_cst(n - 1, sizetype))); };
  EXPECT_EQ(TYPE_MODE(array(t.short_int, 2)), SImode);
  EXPECT_EQ(TYPE_MODE(array(char_type_node, 3)), BLKmode);
  EXPECT_EQ(TYPE_MODE(array(char_type_node, 16)), BLKmode);
  EXPECT_EQ(TYPE_MODE(array(char_type_node, 8)), DImode);
  EXPECT_EQ(TYPE_ALIGN(array(char_type_node, 3)), 8u);

  // An upper bound max(n - 1, x) with lower bound n gives x - n + 1.
  tree n = testing::var("n", sizetype), x = testing::var("x", sizetype);
  tree dom = make_node(INTEGER_TYPE);
  TYPE_MIN_VALUE(dom) = n;
  TYPE_MAX_VALUE(dom) = build(MAX_EXPR, sizetype, build(MINUS_EXPR, sizetype, n, size_int(1)), x);
  tree va = make_node(ARRAY_TYPE);
  TREE_TYPE(va) = char_type_node;
  TYPE_DOMAIN(va) = dom;
  // A size that depends on variables needs a function to be evaluated in. With one set, the size
  // becomes a SAVE_EXPR and is queued.
  current_function_decl = build_decl(FUNCTION_DECL, get_identifier("vf"), nullptr);
  // Empties the queue first, so that what is found on it after the layout was put there by this
  // array.
  tree saved_pending = get_pending_sizes();
  layout_type(va);
  ASSERT_NE(TYPE_SIZE(va), nullptr);
  EXPECT_EQ(TREE_CODE(TYPE_SIZE(va)), SAVE_EXPR);  // queued for the function
  tree pending = get_pending_sizes();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(TREE_VALUE(pending), TYPE_SIZE(va));
  // Looks inside the SAVE_EXPR: the element count 1 + (x - n) multiplied by the size of a char.
  tree length_expr = TREE_OPERAND(TYPE_SIZE(va), 0);
  EXPECT_EQ(simple_cst_equal(length_expr,
                             fold(build(MULT_EXPR, sizetype,
                                        size_binop(PLUS_EXPR, size_one_node, size_binop(MINUS_EXPR, x, n)),
                                        TYPE_SIZE(char_type_node)))),
            1);
  // Sizes may be put back only while the queue is empty. Once this call has filled it, another
  // must abort; it is then drained so that the earlier contents can be restored.
  put_pending_sizes(pending);
  EXPECT_DEATH(put_pending_sizes(nullptr), "");
  get_pending_sizes();
  put_pending_sizes(saved_pending);
  current_function_decl = nullptr;

  tree set = make_node(SET_TYPE);
  TYPE_DOMAIN(set) = build_range_type(t.int_type, int_cst(0, t.int_type), int_cst(39, t.int_type));
  layout_type(set);
  // The 40 members 0 to 39 need 40 bits, rounded up to two 32-bit words. The precision keeps the
  // exact count.
  EXPECT_EQ(size_of(set), 64);
  EXPECT_EQ(TYPE_MODE(set), BLKmode);
  EXPECT_EQ(TYPE_PRECISION(set), 40u);
}

TEST(Layout, VariableSizeAtFileScope) {
  const auto &t = trees();
  // Pretends that declarations are at file scope. A variable size there is an error, and the
  // constant 1 is returned in its place.
  testing::test_global_bindings = 1;
  testing::clear_messages();
  tree size = variable_size(build(MULT_EXPR, sizetype, testing::var("fs", sizetype), size_int(8)));
  EXPECT_EQ(int_value(size), 1);
  ASSERT_EQ(testing::messages().size(), 1u);
  EXPECT_EQ(testing::messages()[0], "error: variable-size type declared outside of any function");
  testing::test_global_bindings = 0;
  (void)t;
}

TEST(Layout, ModesAndIntegerTypes) {
  trees();
  // The extended float mode is found by its storage size of 96 bits; asking for 80 finds nothing.
  EXPECT_EQ(mode_for_size(96, MCLASS_FLOAT, 0), XFmode);
  EXPECT_EQ(mode_for_size(80, MCLASS_FLOAT, 0), BLKmode);
  // The last argument applies the size limit for integer modes: 128 bits are refused with it and
  // give TImode without it.
  EXPECT_EQ(mode_for_size(128, MCLASS_INT, 1), BLKmode);
  EXPECT_EQ(mode_for_size(128, MCLASS_INT, 0), TImode);
  // Rounds up to the next mode that is wide enough, 32 for 17 bits. No mode reaches 300, so that
  // request aborts instead of returning a fallback.
  EXPECT_EQ(smallest_mode_for_size(17, MCLASS_INT), SImode);
  EXPECT_DEATH(smallest_mode_for_size(300, MCLASS_INT), "");

  // Arguments are width, position, alignment and largest mode. Bits 250 to 259 cross the boundary
  // at 256, so no unit contains them all.
  EXPECT_EQ(get_best_mode(10, 250, 256, VOIDmode, 0), VOIDmode);
  EXPECT_EQ(get_best_mode(3, 5, 8, VOIDmode, 0), QImode);
  // Bits 6 to 8 leave the first byte and need 16 bits. That works with alignment 16 but not with
  // 8, as the next check shows.
  EXPECT_EQ(get_best_mode(3, 6, 16, VOIDmode, 0), HImode);
  EXPECT_EQ(get_best_mode(3, 6, 8, VOIDmode, 0), VOIDmode);
  EXPECT_EQ(get_best_mode(20, 8, 32, SImode, 0), SImode);
  // Bits 8 to 27 need a 32-bit unit, which the HImode limit rules out.
  EXPECT_EQ(get_best_mode(20, 8, 32, HImode, 0), VOIDmode);

  tree s8 = make_signed_type(8);
  EXPECT_EQ(int_value(TYPE_MIN_VALUE(s8)), -128);
  EXPECT_EQ(int_value(TYPE_MAX_VALUE(s8)), 127);
  EXPECT_EQ(TYPE_MODE(s8), QImode);
  EXPECT_EQ(TYPE_ALIGN(s8), 8u);
  tree u64 = make_unsigned_type(64);
  // The largest 64-bit unsigned value has all bits set, which reads as -1 through a signed long
  // long.
  EXPECT_EQ(int_value(TYPE_MAX_VALUE(u64)), -1);
  EXPECT_EQ(TYPE_MODE(u64), DImode);
  tree s40 = make_signed_type(40);
  // The bounds come from the precision of 40 bits, not from the wider mode that stores the value.
  EXPECT_EQ(int_value(TYPE_MIN_VALUE(s40)), -(1ll << 39));
  EXPECT_EQ(int_value(TYPE_MAX_VALUE(s40)), (1ll << 39) - 1);

  const auto &t = trees();
  EXPECT_EQ(TYPE_PRECISION(t.boolean), 1u);
  EXPECT_EQ(size_of(t.boolean), 8);
  EXPECT_EQ(TYPE_MODE(t.boolean), QImode);
  tree p = build_pointer_type(t.double_type);
  EXPECT_EQ(TYPE_PRECISION(p), 32u);
  EXPECT_TRUE(TREE_UNSIGNED(p));

  // Laying out again changes nothing.
  tree before = TYPE_SIZE(s8);
  // The precision is altered on purpose: a type that already has a size is left alone, so the same
  // size node must remain.
  TYPE_PRECISION(s8) = 16;
  layout_type(s8);
  EXPECT_EQ(TYPE_SIZE(s8), before);
}

}  // namespace
}  // namespace compiler
