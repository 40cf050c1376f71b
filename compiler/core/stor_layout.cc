// Storage layout by the i386 rules: sizes, alignments, bit positions and
// machine modes of types and declarations, the standard integer types, and
// the queue of variable sizes that wait for the current function.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// Works out sizes, alignments, modes and field positions as trees or numbers in bits. layout_type
// dispatches on the kind of type; records and unions send their fields through layout_decl, and
// their mode is chosen from the finished size. A size that is not constant goes through
// variable_size, which expands it at once or queues it on pending_sizes until get_pending_sizes
// takes the queue. A type that already has a size is left alone, so precision, bounds and fields
// must be set before layout_type is called. The first integer type made here becomes sizetype, the
// type of the size constants.
tree sizetype;
// A list that variable_size extends at the front, so the newest size comes first.
tree pending_sizes;
// Nonzero makes variable_size expand a size at once instead of queueing it.
int immediate_size_expand;
// Upper limit in bits on the alignment of fields, or zero for none. It takes precedence over
// flag_pack_struct, and setting it also lets bit-fields straddle units of their declared type.
int maximum_field_alignment;
// Alignment and storage unit of set types in bits; zero selects 32.
int set_alignment;

namespace {

// Even a record without fields is aligned to 8 bits.
constexpr unsigned MIN_RECORD_ALIGNMENT = 8;
// With a nonzero limit argument, mode_for_size answers BLKmode for anything wider than this.
constexpr unsigned MAX_FIXED_MODE_SIZE = 64;
unsigned biggest_alignment() { return static_cast<unsigned>(biggest_alignment_bits()); }

unsigned mode_bitsize(int mode) { return static_cast<unsigned>(mode_size[mode]) * BITS_PER_UNIT; }

// VOIDmode ends the chain, which is what the loops over modes below test for.
machine_mode wider(machine_mode mode) { return mode_wider_mode[mode]; }

// Holds for x >= 0 and y > 0: 40 over 32 gives 71 / 32 = 2.
int ceil_div(int x, int y) { return (x + y - 1) / y; }

// Whether a size tree is the constant zero (a missing size is not).
bool size_zero_p(tree size) { return size && integer_zerop(size); }

unsigned low_word(tree t) { return TREE_INT_CST_LOW(t); }

// A constant size or position in bits, which may need both words.
tree bit_count(std::int64_t bits) {
  // Anything larger is split over the two words: 2^32 + 8 becomes low word 8 and high word 1.
  if (bits >= 0 && bits <= 0xffffffffLL) return size_int(static_cast<unsigned>(bits));
  return typed_int_cst(static_cast<unsigned>(bits), static_cast<int>(bits >> 32), sizetype);
}

// The constant SIZE in bits as one number, when both words make a size
// below 2^62 bits; -1 otherwise.
std::int64_t constant_bits(tree size) {
  if (TREE_CODE(size) != INTEGER_CST) return -1;
  auto high = static_cast<int>(TREE_INT_CST_HIGH(size));
  // A high word of 2^30 stands for 2^62 bits. Two numbers below that bound can be added in 64
  // signed bits without overflow, which layout_record relies on.
  if (high < 0 || high >= (1 << 30)) return -1;
  return (static_cast<std::int64_t>(high) << 32) | TREE_INT_CST_LOW(size);
}

}  // namespace

// Uses the size of the mode's unit, not of the whole mode, and caps it at the target's biggest
// alignment. The result is at least 1 because layout_decl divides by it.
unsigned get_mode_alignment(machine_mode mode) {
  unsigned unit = static_cast<unsigned>(mode_unit_size[mode]) * BITS_PER_UNIT;
  return std::min(biggest_alignment(), std::max(1u, unit));
}

// ---------------------------------------------------------------------------
// Mode choice.

machine_mode mode_for_size(unsigned size, machine_mode_class mclass, int limit) {
  // A zero limit lets the search reach modes wider than 64 bits, as the floating and complex types
  // need.
  if (limit && size > MAX_FIXED_MODE_SIZE) return BLKmode;
  // Only an exact match counts: a size that falls between two modes ends in BLKmode, where
  // smallest_mode_for_size would round up.
  for (machine_mode mode = class_narrowest_mode[mclass]; mode != VOIDmode; mode = wider(mode))
    if (mode_bitsize(mode) == size) return mode;
  return BLKmode;
}

// Walks from the narrowest mode upward, so a precision of 17 takes the first mode of at least 17
// bits. A precision beyond the widest mode of the class aborts.
machine_mode smallest_mode_for_size(unsigned size, machine_mode_class mclass) {
  for (machine_mode mode = class_narrowest_mode[mclass]; mode != VOIDmode; mode = wider(mode))
    if (mode_bitsize(mode) >= size) return mode;
  std::abort();
}

// Finds the narrowest integer mode that can access a whole bit-field in one aligned unit, or
// VOIDmode if there is none that the alignment and largest_mode permit.
machine_mode get_best_mode(int bitsize, int bitpos, int align, machine_mode largest_mode,
                           int volatilep) {
  (void)volatilep;
  machine_mode mode;
  int unit = 0;
  for (mode = class_narrowest_mode[MCLASS_INT]; mode != VOIDmode; mode = wider(mode)) {
    unit = static_cast<int>(mode_bitsize(mode));
    // The first and last bit must fall in the same unit. For 6 bits at position 5, the 8-bit unit
    // fails (5 / 8 = 0, 10 / 8 = 1) and a 16-bit unit holds both.
    if (bitpos / unit == (bitpos + bitsize - 1) / unit) break;
  }
  // The alignment the unit needs is capped at the biggest alignment, so a wide mode is not refused
  // for an alignment the target never asks for. A largest_mode of VOIDmode sets no limit.
  if (mode == VOIDmode || std::min(static_cast<unsigned>(unit), biggest_alignment()) >
                          static_cast<unsigned>(align) ||
      (largest_mode != VOIDmode && static_cast<unsigned>(unit) > mode_bitsize(largest_mode)))
    return VOIDmode;
  return mode;
}

// Built from tree operations so that it serves variable sizes as well as constants: 40 rounded to
// 32 is ceil(40 / 32) = 2, times 32, which is 64.
tree round_up(tree value, int divisor) {
  return size_binop(MULT_EXPR,
                    size_binop(CEIL_DIV_EXPR, value, size_int(static_cast<unsigned>(divisor))),
                    size_int(static_cast<unsigned>(divisor)));
}

// ---------------------------------------------------------------------------
// Variable sizes.

tree variable_size(tree size) {
  // A size with a placeholder depends on an object that is not known yet, so it cannot be
  // evaluated here and goes back unchanged, as a constant does.
  if (TREE_CONSTANT(size) || global_bindings_p() < 0 || contains_placeholder_p(size)) return size;
  // The expression may be shared by several sizes and positions; saving it makes them all use one
  // evaluation.
  size = save_expr(size);
  if (global_bindings_p()) {
    if (TREE_CONSTANT(size))
      error("type size can't be explicitly evaluated");
    else
      error("variable-size type declared outside of any function");
    // After the error a constant lets the layout go on without a size that nothing could compute.
    return size_int(1);
  }
  if (immediate_size_expand)
    expand_expr(size, expand_expr(integer_zero_node, nullptr, VOIDmode, 0), VOIDmode, 0);
  else
    pending_sizes = tree_cons(nullptr, size, pending_sizes);
  return size;
}

// Hands over the whole queue and leaves it empty. Each SAVE_EXPR gets the function that is current
// now as its context, whatever was current when it was queued; save_expr may also have returned a
// simpler tree, hence the test of the code.
tree get_pending_sizes() {
  tree chain = pending_sizes;
  for (tree t = chain; t; t = TREE_CHAIN(t))
    if (TREE_CODE(TREE_VALUE(t)) == SAVE_EXPR)
      SAVE_EXPR_CONTEXT(TREE_VALUE(t)) = current_function_decl;
  pending_sizes = nullptr;
  return chain;
}

// Installs a list taken earlier. The queue must be empty, since sizes still waiting on it would be
// lost.
void put_pending_sizes(tree list) {
  if (pending_sizes) std::abort();
  pending_sizes = list;
}

// Neither call touches the state above, so pending_sizes and immediate_size_expand keep their
// values across a change of function context.
void save_storage_status(saved_function_context *) {}
void restore_storage_status(saved_function_context *) {}

// ---------------------------------------------------------------------------
// Declarations.

void layout_decl(tree decl, unsigned known_align) {
  // known_align is the bit position as far as it is known, and is only tested for divisibility; 0
  // therefore counts as aligned to everything. layout_record may call this twice for one field,
  // before and after its final position is found.
  tree_code code = TREE_CODE(decl);
  // A constant occupies no storage.
  if (code == CONST_DECL) return;
  if (code != VAR_DECL && code != PARM_DECL && code != RESULT_DECL && code != FIELD_DECL &&
      code != TYPE_DECL)
    std::abort();

  tree type = TREE_TYPE(decl);
  int spec_size = code == FIELD_DECL ? DECL_FIELD_SIZE(decl) : 0;
  // A declaration whose type was an error is laid out as an empty one; a
  // bit-field among them keeps no width to lay out.
  if (type == error_mark_node) {
    type = void_type_node;
    spec_size = 0;
    if (code == FIELD_DECL) DECL_BIT_FIELD(decl) = 0;
  }

  DECL_MODE(decl) = TYPE_MODE(type);
  TREE_UNSIGNED(decl) = TREE_UNSIGNED(type);
  // A size already present is kept, except that a bit-field's is replaced by its width below.
  if (!DECL_SIZE(decl)) DECL_SIZE(decl) = TYPE_SIZE(type);

  if (code == FIELD_DECL && DECL_BIT_FIELD(decl)) {
    // Only an unnamed bit-field may have width zero; it serves to align the next field.
    if (spec_size == 0 && DECL_NAME(decl)) std::abort();
    DECL_SIZE(decl) = size_int(static_cast<unsigned>(spec_size));
  } else if (DECL_ALIGN(decl) == 0 ||
             (!DECL_PACKED(decl) && TYPE_ALIGN(type) > static_cast<unsigned>(DECL_ALIGN(decl)))) {
    // A larger explicit alignment, or any alignment of a packed
    // declaration, stays.
    DECL_ALIGN(decl) = static_cast<int>(TYPE_ALIGN(type));
  }

  if (code == FIELD_DECL) {
    // Recorded before DECL_BIT_FIELD may be cleared below, so that the record and union layout can
    // still see that the field was declared as a bit-field and with which type.
    DECL_BIT_FIELD_TYPE(decl) = DECL_BIT_FIELD(decl) ? type : nullptr;
    // The limits come after the type's alignment was applied, so they cut down explicit alignments
    // too.
    if (maximum_field_alignment)
      DECL_ALIGN(decl) = std::min(DECL_ALIGN(decl), maximum_field_alignment);
    else if (flag_pack_struct)
      DECL_ALIGN(decl) = std::min(DECL_ALIGN(decl), BITS_PER_UNIT);
  }

  // A bit-field that fills an integer mode at a suitable position is
  // accessed as an ordinary integer from now on.
  if (DECL_BIT_FIELD(decl) && TYPE_SIZE(type) && TREE_CODE(TYPE_SIZE(type)) == INTEGER_CST) {
    // A 16-bit field at position 32 gets the 16-bit mode, since 32 % 16 is 0; at position 8 it
    // stays a bit-field. A width that matches no integer mode, such as 5, gives BLKmode and also
    // stays one.
    machine_mode xmode = mode_for_size(low_word(DECL_SIZE(decl)), MCLASS_INT, 1);
    if (xmode != BLKmode && known_align % get_mode_alignment(xmode) == 0) {
      // The alignment can only grow here; a larger one already set is kept.
      DECL_ALIGN(decl) =
          static_cast<int>(std::max(get_mode_alignment(xmode), static_cast<unsigned>(DECL_ALIGN(decl))));
      DECL_MODE(decl) = xmode;
      DECL_SIZE(decl) = size_int(mode_bitsize(xmode));
      DECL_BIT_FIELD(decl) = 0;
    }
  }

  // The enclosing record adds this same tree to its running size, so it has to be saved before it
  // is used there.
  if (DECL_SIZE(decl) && TREE_CODE(DECL_SIZE(decl)) != INTEGER_CST)
    DECL_SIZE(decl) = variable_size(DECL_SIZE(decl));
}

// ---------------------------------------------------------------------------
// Records and unions.

tree layout_record(tree rec) {
  // An alignment already set on the type is a lower bound for the result.
  unsigned record_align = std::max(MIN_RECORD_ALIGNMENT, TYPE_ALIGN(rec));
  // The running position is var_size plus const_size; while var_size is null it is a plain number.
  std::int64_t const_size = 0;  // the constant part of the running size, in bits
  tree var_size = nullptr;  // the variable part
  // A variable part is taken to be a whole number of bytes and no better aligned than that.
  int var_align = BITS_PER_UNIT;
  tree pending_statics = nullptr;

  for (tree field = TYPE_FIELDS(rec); field; field = TREE_CHAIN(field)) {
    // The known alignment of the position: c, or with a variable part its
    // alignment unless c has a lower set bit (a zero-size field starts a
    // variable part while c may be unaligned: a field at bit 2 must not get
    // a byte mode).
    // Only the low word matters for an alignment; a low word of 0 counts
    // as aligned to everything.
    int known_align = static_cast<int>(const_size & 0x7fffffff);
    // The expression known_align & -known_align isolates the lowest set bit. With var_align 8, a
    // constant part of 12 has lowest bit 4 and stays 12, while 16 has lowest bit 16 and is
    // replaced by 8.
    if (var_size && (known_align == 0 || var_align < (known_align & -known_align))) known_align = var_align;

    // Static members take no room in the record; they are collected for layout_type to lay out
    // afterwards.
    if (TREE_STATIC(field)) {
      pending_statics = tree_cons(nullptr, field, pending_statics);
      continue;
    }
    if (TREE_CODE(field) != FIELD_DECL) continue;

    int desired_align = 0;
    // A packed field's alignment is read before layout_decl, which may raise it when it gives the
    // field an integer mode; another field's is read after, because layout_decl fills it in from
    // the type. It is a divisor below, so a packed field must arrive with a nonzero alignment.
    if (DECL_PACKED(field)) desired_align = DECL_ALIGN(field);
    layout_decl(field, static_cast<unsigned>(known_align));
    if (!DECL_PACKED(field)) desired_align = DECL_ALIGN(field);

    bool typed_bit_field = TREE_TYPE(field) != error_mark_node && DECL_BIT_FIELD_TYPE(field) &&
                           !size_zero_p(TYPE_SIZE(TREE_TYPE(field)));

    // The declared type of a bit-field influences the record's alignment; a
    // zero-width bit-field aligns the next position but not the record.
    if (typed_bit_field) {
      if (!size_zero_p(DECL_SIZE(field)))
        record_align = std::max(record_align, static_cast<unsigned>(desired_align));
      else if (!DECL_PACKED(field))
        desired_align = static_cast<int>(TYPE_ALIGN(TREE_TYPE(field)));
      // A named bit-field brings in the alignment of its declared type: an int field of 3 bits
      // aligns the record like an int. The packing limits apply to this alignment as they do in
      // layout_decl.
      if (DECL_NAME(field)) {
        unsigned type_align = TYPE_ALIGN(TREE_TYPE(field));
        if (maximum_field_alignment)
          type_align = std::min(type_align, static_cast<unsigned>(maximum_field_alignment));
        else if (flag_pack_struct)
          type_align = std::min(type_align, static_cast<unsigned>(BITS_PER_UNIT));
        record_align = std::max(record_align, type_align);
      }
    } else {
      record_align = std::max(record_align, static_cast<unsigned>(desired_align));
    }

    // Advance to the desired alignment.
    if (const_size % desired_align != 0 || (var_size && var_align % desired_align != 0)) {
      if (!var_size || var_align % desired_align == 0) {
        // The variable part does not disturb this alignment, so padding the constant part is
        // enough: 8 with alignment 32 becomes 39 / 32 * 32 = 32.
        const_size = (const_size + desired_align - 1) / desired_align * desired_align;
      } else {
        // The variable part is less aligned than the field needs, so only the sum can be rounded.
        // The constant part moves into the tree and starts again from zero.
        if (const_size > 0) var_size = size_binop(PLUS_EXPR, var_size, bit_count(const_size));
        const_size = 0;
        var_size = round_up(var_size, desired_align);
        var_align = std::min(var_align, desired_align);
      }
    }

    // A bit-field that would straddle a unit of its declared type starts
    // the next unit.
    if (TREE_TYPE(field) != error_mark_node && DECL_BIT_FIELD_TYPE(field) &&
        !DECL_PACKED(field) && !maximum_field_alignment && !flag_pack_struct &&
        !size_zero_p(DECL_SIZE(field))) {
      int type_align = static_cast<int>(TYPE_ALIGN(TREE_TYPE(field)));
      int field_size = static_cast<int>(low_word(DECL_SIZE(field)));
      // With a 32-bit type at position 24, a 10-bit field ends in bit 33, in unit 1 instead of 0,
      // and moves to position 32. An 8-bit field ends in bit 31 and stays.
      if (const_size / type_align != (const_size + (field_size % type_align) - 1) / type_align)
        const_size = (const_size + type_align - 1) / type_align * type_align;
    }

    if (var_size && const_size) {
      DECL_FIELD_BITPOS(field) = size_binop(PLUS_EXPR, var_size, bit_count(const_size));
    } else if (var_size) {
      DECL_FIELD_BITPOS(field) = var_size;
    } else {
      DECL_FIELD_BITPOS(field) = bit_count(const_size);
      // Now that the position is known, a bit-field may get an integer mode.
      if (known_align != const_size) layout_decl(field, static_cast<unsigned>(const_size & 0x7fffffff));
    }

    tree dsize = DECL_SIZE(field);
    // A field without a size, such as an array with no upper bound, has its position by now and
    // adds nothing to the record.
    if (!dsize) continue;
    // A size that is not a usable constant gives -1 and joins the variable part. So does one that
    // would bring the sum to 2^62, which keeps const_size clear of overflow.
    std::int64_t field_bits = constant_bits(dsize);
    // A field of size 0 starts a variable part, as one of unknown size.
    if (field_bits > 0 && const_size + field_bits < (std::int64_t{1} << 62))
      const_size += field_bits;
    else
      var_size = var_size ? size_binop(PLUS_EXPR, var_size, dsize) : dsize;
  }

  if (!var_size) {
    TYPE_SIZE(rec) = bit_count(const_size);
  } else {
    if (const_size) var_size = size_binop(PLUS_EXPR, var_size, bit_count(const_size));
    TYPE_SIZE(rec) = var_size;
  }
  TYPE_ALIGN(rec) = std::max(TYPE_ALIGN(rec), record_align);
  // Must follow the final alignment. The padding keeps each element of an array of such records
  // aligned: 40 bits with alignment 32 become 64.
  TYPE_SIZE(rec) = round_up(TYPE_SIZE(rec), static_cast<int>(TYPE_ALIGN(rec)));
  return pending_statics;
}

// Lays out the union (or qualified union) REC: each field at bit 0, the
// alignment the largest of the fields', the size the largest field's
// (variable sizes combined by MAX_EXPR, a qualified union's chosen by its
// fields' conditions), rounded up to the alignment.
void layout_union(tree rec) {
  unsigned union_align = BITS_PER_UNIT;
  std::int64_t union_size = 0;
  tree var_size = nullptr;
  bool qualified = TREE_CODE(rec) == QUAL_UNION_TYPE;

  // The first field's condition must end outermost.
  if (qualified) TYPE_FIELDS(rec) = nreverse(TYPE_FIELDS(rec));

  for (tree field = TYPE_FIELDS(rec); field; field = TREE_CHAIN(field)) {
    if (TREE_CODE(field) == CONST_DECL || TREE_CODE(field) == TYPE_DECL) continue;
    // The position is known to be 0, which suits the alignment of every mode.
    layout_decl(field, 0);
    DECL_FIELD_BITPOS(field) = size_int(0);
    union_align = std::max(union_align, static_cast<unsigned>(DECL_ALIGN(field)));
    // Unlike in a record, the declared type of an unnamed bit-field counts as well.
    if (DECL_BIT_FIELD_TYPE(field))
      union_align = std::max(union_align, TYPE_ALIGN(TREE_TYPE(field)));

    tree dsize = DECL_SIZE(field);
    if (!dsize) continue;  // only after an earlier error: contributes nothing
    if (!qualified) {
      if (constant_bits(dsize) >= 0)
        union_size = std::max(union_size, constant_bits(dsize));
      else
        var_size = var_size ? size_binop(MAX_EXPR, var_size, dsize) : dsize;
    } else {
      // Each step wraps what was built so far. For fields A, B, C the reversed list visits C
      // first, giving C's size or 0, then B around it and A outermost, so A's condition is tested
      // first.
      var_size = fold(build(COND_EXPR, sizetype, DECL_QUALIFIER(field), dsize,
                            var_size ? var_size : integer_zero_node));
    }
  }

  // Puts the fields back in their declared order.
  if (qualified) TYPE_FIELDS(rec) = nreverse(TYPE_FIELDS(rec));

  // Bit-fields can leave a size that is not a whole byte: 9 bits become 16 / 8 * 8 = 16.
  if (!var_size)
    TYPE_SIZE(rec) = bit_count((union_size + BITS_PER_UNIT - 1) / BITS_PER_UNIT * BITS_PER_UNIT);
  else if (union_size == 0)
    TYPE_SIZE(rec) = var_size;
  else
    TYPE_SIZE(rec) = size_binop(MAX_EXPR, var_size,
                                round_up(bit_count(union_size), BITS_PER_UNIT));
  TYPE_ALIGN(rec) = std::max(TYPE_ALIGN(rec), union_align);
  TYPE_SIZE(rec) = round_up(TYPE_SIZE(rec), static_cast<int>(TYPE_ALIGN(rec)));
}

namespace {

// A member that must live in memory keeps the whole aggregate there, unless its type is marked
// with TYPE_NO_FORCE_BLK.
bool blk_without_exemption(tree type) { return TYPE_MODE(type) == BLKmode && !TYPE_NO_FORCE_BLK(type); }

// The machine mode of a laid-out record: an integer mode unless a field
// forces the whole record to live in memory.
machine_mode record_mode(tree type) {
  if (TREE_CODE(TYPE_SIZE(type)) != INTEGER_CST) return BLKmode;
  for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field)) {
    if (TREE_CODE(field) != FIELD_DECL) continue;
    if (blk_without_exemption(TREE_TYPE(field))) return BLKmode;
    if (TREE_CODE(DECL_FIELD_BITPOS(field)) != INTEGER_CST) return BLKmode;
    if (!DECL_SIZE(field)) continue;
    int bitpos = static_cast<int>(low_word(DECL_FIELD_BITPOS(field)));
    int width = static_cast<int>(low_word(DECL_SIZE(field)));
    // A field of whole words that crosses a word boundary forces memory. With 32-bit words, 64
    // bits at position 0 span words 0 and 1, so a record holding such a field gets BLKmode even
    // though its size may match an integer mode.
    if (bitpos / BITS_PER_WORD != (bitpos + width - 1) / BITS_PER_WORD &&
        width % BITS_PER_WORD == 0)
      return BLKmode;
  }
  // The total must equal a mode's size exactly and be at most 64 bits.
  return mode_for_size(low_word(TYPE_SIZE(type)), MCLASS_INT, 1);
}

// All fields start at bit 0, and the word-crossing test of record_mode is not applied: a union
// with a 64-bit member may still get a 64-bit integer mode.
machine_mode union_mode(tree type) {
  if (TREE_CODE(TYPE_SIZE(type)) != INTEGER_CST) return BLKmode;
  for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field))
    if (TREE_CODE(field) == FIELD_DECL && blk_without_exemption(TREE_TYPE(field))) return BLKmode;
  return mode_for_size(low_word(TYPE_SIZE(type)), MCLASS_INT, 1);
}

// Only ever sets the flag; a negative or variable minimum leaves it as it was.
void set_unsigned_from_min(tree type) {
  tree min = TYPE_MIN_VALUE(type);
  if (TREE_CODE(min) == INTEGER_CST && tree_int_cst_sgn(min) >= 0) TREE_UNSIGNED(type) = 1;
}

void layout_array(tree type) {
  tree index = TYPE_DOMAIN(type);
  tree element = TREE_TYPE(type);
  build_pointer_type(element);

  // If a bound or the element's size is missing, the array keeps a null size and can be laid out
  // again once it is completed.
  if (index && TYPE_MAX_VALUE(index) && TYPE_MIN_VALUE(index) && TYPE_SIZE(element)) {
    tree ub = TYPE_MAX_VALUE(index), lb = TYPE_MIN_VALUE(index);
    // An upper bound max(lb - 1, x) gives the length x - lb + 1.
    auto is_lb_minus_one = [&](tree t) {
      return TREE_CODE(t) == MINUS_EXPR && integer_onep(TREE_OPERAND(t, 1)) &&
             operand_equal_p(TREE_OPERAND(t, 0), lb, 0);
    };
    // With a lower bound of 0 and x equal to n - 1, dropping the MAX_EXPR makes the length simply
    // n.
    if (TREE_CODE(ub) == MAX_EXPR && is_lb_minus_one(TREE_OPERAND(ub, 0)))
      ub = TREE_OPERAND(ub, 1);
    else if (TREE_CODE(ub) == MAX_EXPR && is_lb_minus_one(TREE_OPERAND(ub, 1)))
      ub = TREE_OPERAND(ub, 0);
    tree length = size_binop(PLUS_EXPR, size_one_node, size_binop(MINUS_EXPR, ub, lb));
    // When neither bound is constant the upper one may lie far below the lower: bounds 5 and 2
    // give 1 + (2 - 5) = -2, which is cut off at 0.
    if (!TREE_UNSIGNED(sizetype) && TREE_CODE(TYPE_MIN_VALUE(index)) != INTEGER_CST &&
        TREE_CODE(TYPE_MAX_VALUE(index)) != INTEGER_CST)
      length = size_binop(MAX_EXPR, length, size_zero_node);
    TYPE_SIZE(type) = size_binop(MULT_EXPR, length, TYPE_SIZE(element));
  }

  TYPE_ALIGN(type) = std::max(TYPE_ALIGN(element), static_cast<unsigned>(BITS_PER_UNIT));
  TYPE_MODE(type) = BLKmode;
  // A small array can be handled as one integer, such as four 8-bit elements in a 32-bit mode,
  // provided its element is not itself tied to memory.
  if (TYPE_SIZE(type) && TREE_CODE(TYPE_SIZE(type)) == INTEGER_CST &&
      (TYPE_MODE(element) != BLKmode || TYPE_NO_FORCE_BLK(element)))
    TYPE_MODE(type) = mode_for_size(low_word(TYPE_SIZE(type)), MCLASS_INT, 1);
}

void layout_set(tree type) {
  tree domain = TYPE_DOMAIN(type);
  if (TREE_CODE(TYPE_MAX_VALUE(domain)) != INTEGER_CST ||
      TREE_CODE(TYPE_MIN_VALUE(domain)) != INTEGER_CST)
    std::abort();
  int alignment = set_alignment ? set_alignment : 32;
  // One bit for each value of the domain. Bounds 0 and 39 give 40 bits, which round to two 32-bit
  // units, 64 bits, and BLKmode; a set that fits one unit gets an integer mode.
  int size_in_bits = static_cast<int>(low_word(TYPE_MAX_VALUE(domain)) -
                                      low_word(TYPE_MIN_VALUE(domain))) + 1;
  int rounded_size = ceil_div(size_in_bits, alignment) * alignment;
  TYPE_MODE(type) = rounded_size > alignment
                        ? BLKmode
                        : mode_for_size(static_cast<unsigned>(alignment), MCLASS_INT, 1);
  TYPE_SIZE(type) = size_int(static_cast<unsigned>(rounded_size));
  TYPE_ALIGN(type) = static_cast<unsigned>(alignment);
  // The precision keeps the count of bits in use, 40 in that example, while the size includes the
  // padding.
  TYPE_PRECISION(type) = static_cast<unsigned>(size_in_bits);
}

}  // namespace

void layout_type(tree type) {
  if (!type) std::abort();
  // Makes repeated calls harmless, but also means that later changes to fields or precision do not
  // alter the layout.
  if (TYPE_SIZE(type)) return;

  // Everything made below lives as long as the type.
  int old = suspend_momentary();
  push_obstacks(TYPE_OBSTACK(type), TYPE_OBSTACK(type));
  saveable_allocation();

  switch (TREE_CODE(type)) {
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
      set_unsigned_from_min(type);
      TYPE_MODE(type) = smallest_mode_for_size(TYPE_PRECISION(type), MCLASS_INT);
      TYPE_SIZE(type) = size_int(mode_bitsize(TYPE_MODE(type)));
      break;
    case REAL_TYPE:
      // No size limit, because a floating type may be wider than 64 bits.
      TYPE_MODE(type) = mode_for_size(TYPE_PRECISION(type), MCLASS_FLOAT, 0);
      TYPE_SIZE(type) = size_int(mode_bitsize(TYPE_MODE(type)));
      break;
    case COMPLEX_TYPE: {
      tree part = TREE_TYPE(type);
      TREE_UNSIGNED(type) = TREE_UNSIGNED(part);
      machine_mode_class mclass = TREE_CODE(part) == INTEGER_TYPE ? MCLASS_COMPLEX_INT : MCLASS_COMPLEX_FLOAT;
      // Two parts of 64 bits already need 128, so the limit is off here too.
      TYPE_MODE(type) = mode_for_size(2 * TYPE_PRECISION(part), mclass, 0);
      TYPE_SIZE(type) = size_int(mode_bitsize(TYPE_MODE(type)));
      break;
    }
    case VOID_TYPE:
      // A zero size, not a null one, marks void as laid out. VOIDmode also exempts it from the
      // mode-based alignment below, so the 1 stands.
      TYPE_SIZE(type) = size_zero_node;
      TYPE_ALIGN(type) = 1;
      TYPE_MODE(type) = VOIDmode;
      break;
    case OFFSET_TYPE:
      TYPE_SIZE(type) = size_int(POINTER_SIZE);
      TYPE_MODE(type) = ptr_mode;
      break;
    case FUNCTION_TYPE:
    case METHOD_TYPE:
      TYPE_MODE(type) = mode_for_size(2 * POINTER_SIZE, MCLASS_INT, 0);
      TYPE_SIZE(type) = size_int(2 * POINTER_SIZE);
      break;
    case POINTER_TYPE:
    case REFERENCE_TYPE:
      TYPE_SIZE(type) = size_int(POINTER_SIZE);
      TYPE_MODE(type) = ptr_mode;
      TREE_UNSIGNED(type) = 1;
      TYPE_PRECISION(type) = POINTER_SIZE;
      break;
    case BOOLEAN_TYPE:
      set_unsigned_from_min(type);
      TYPE_MODE(type) = QImode;
      TYPE_SIZE(type) = size_int(mode_bitsize(QImode));
      // Stored in a byte but with a single significant bit.
      TYPE_PRECISION(type) = 1;
      TYPE_ALIGN(type) = get_mode_alignment(QImode);
      break;
    case CHAR_TYPE:
      TYPE_MODE(type) = QImode;
      TYPE_SIZE(type) = size_int(mode_bitsize(QImode));
      TYPE_PRECISION(type) = mode_bitsize(QImode);
      TYPE_ALIGN(type) = get_mode_alignment(QImode);
      break;
    case ARRAY_TYPE:
      layout_array(type);
      break;
    case SET_TYPE:
      layout_set(type);
      break;
    case RECORD_TYPE: {
      tree pending_statics = layout_record(type);
      // The record's size and mode are settled before its static members are laid out, because
      // such a member may have this very type and copies both from it.
      TYPE_MODE(type) = record_mode(type);
      for (; pending_statics; pending_statics = TREE_CHAIN(pending_statics))
        layout_decl(TREE_VALUE(pending_statics), 0);
      break;
    }
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      layout_union(type);
      TYPE_MODE(type) = union_mode(type);
      break;
    case FILE_TYPE:
      TYPE_MODE(type) = BLKmode;
      TYPE_ALIGN(type) = biggest_alignment();
      break;
    default:
      std::abort();
  }

  // Aggregates keep the alignment computed from their members even when
  // they get a scalar mode.
  auto code = TREE_CODE(type);
  if (TYPE_MODE(type) != BLKmode && TYPE_MODE(type) != VOIDmode && code != RECORD_TYPE &&
      code != UNION_TYPE && code != QUAL_UNION_TYPE && code != ARRAY_TYPE)
    TYPE_ALIGN(type) = get_mode_alignment(static_cast<machine_mode>(TYPE_MODE(type)));

  // Done before the variants are updated, so that they all share one saved expression.
  if (TYPE_SIZE(type) && TREE_CODE(TYPE_SIZE(type)) != INTEGER_CST)
    TYPE_SIZE(type) = variable_size(TYPE_SIZE(type));

  if (TYPE_NEXT_VARIANT(type) || type != TYPE_MAIN_VARIANT(type)) {
    // Starts at the main variant, so every variant agrees whichever of them was laid out first.
    for (tree variant = TYPE_MAIN_VARIANT(type); variant; variant = TYPE_NEXT_VARIANT(variant)) {
      TYPE_SIZE(variant) = TYPE_SIZE(type);
      TYPE_ALIGN(variant) = TYPE_ALIGN(type);
      TYPE_MODE(variant) = TYPE_MODE(type);
    }
  }

  // Undoes the allocation set-up in reverse order; each path that passes the set-up and returns
  // must come through here.
  pop_obstacks();
  resume_momentary(old);
}

// ---------------------------------------------------------------------------
// Integer types.

namespace {

// A constant has two 32-bit words, so 64 is the most it can hold, and the lower limit of 1 keeps
// the shift counts below from going negative.
int clamp_precision(int p) { return std::max(1, std::min(p, 64)); }

void set_signed_bounds(tree type) {
  int p = clamp_precision(TYPE_PRECISION(type));
  if (p <= 32) {
    // For 8 bits the minimum is low word 0xffffff80 with high word -1, which is -128, and the
    // maximum is 127.
    TYPE_MIN_VALUE(type) = typed_int_cst(~0u << (p - 1), -1, type);
    TYPE_MAX_VALUE(type) = typed_int_cst((1u << (p - 1)) - 1, 0, type);
  } else {
    // For 40 bits the shift is 7: the minimum has high word 0xffffff80, which is -2^39, and the
    // maximum has high word 0x7f over a full low word, 2^39 - 1.
    TYPE_MIN_VALUE(type) = typed_int_cst(0, static_cast<int>(~0u << (p - 33)), type);
    TYPE_MAX_VALUE(type) = typed_int_cst(~0u, static_cast<int>((1u << (p - 33)) - 1), type);
  }
}

void set_unsigned_bounds(tree type) {
  int p = clamp_precision(TYPE_PRECISION(type));
  TYPE_MIN_VALUE(type) = typed_int_cst(0, 0, type);
  // 32 bits are a case of their own, since shifting a 32-bit value by 32 is undefined. For 40 bits
  // the high word is ~0u >> 24 = 0xff, giving 2^40 - 1.
  if (p <= 32)
    TYPE_MAX_VALUE(type) = typed_int_cst(p == 32 ? ~0u : (1u << p) - 1, 0, type);
  else
    TYPE_MAX_VALUE(type) = typed_int_cst(~0u, static_cast<int>(~0u >> (64 - p)), type);
}

}  // namespace

tree make_signed_type(int precision) {
  tree type = make_node(INTEGER_TYPE);
  TYPE_PRECISION(type) = static_cast<unsigned>(precision);
  set_signed_bounds(type);
  // Set before layout_type, which already builds size constants for this type.
  if (!sizetype) sizetype = type;
  layout_type(type);
  return type;
}

tree make_unsigned_type(int precision) {
  tree type = make_node(INTEGER_TYPE);
  TYPE_PRECISION(type) = static_cast<unsigned>(precision);
  if (!sizetype) sizetype = type;
  fixup_unsigned_type(type);
  return type;
}

// Expects the precision to be set. A type that was laid out before gets new bounds but keeps its
// size and mode.
void fixup_signed_type(tree type) {
  set_signed_bounds(type);
  layout_type(type);
}

// The bounds come first because layout_type marks the type unsigned on seeing its minimum of 0.
void fixup_unsigned_type(tree type) {
  set_unsigned_bounds(type);
  layout_type(type);
}

}  // namespace compiler
