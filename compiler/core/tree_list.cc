// Lists and chains, the expression and declaration constructors, and the
// utilities that make expressions safe to evaluate twice and answer
// questions about sizes, static addresses, narrowing and contexts.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

using obstack_lib::obstack;

namespace {

// Runs `make` with current_obstack switched to `ob`.
template <typename F>
tree on_obstack(obstack *ob, F make) {
  // Everything `make` conses through tree_cons lands on `ob`. The old value is restored
  // afterwards, so nested calls and the caller get back the obstack they had.
  obstack *saved = current_obstack;
  current_obstack = ob;
  tree t = make();
  current_obstack = saved;
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------
// List cells.

tree build_tree_list(tree purpose, tree value) {
  tree t = make_node(TREE_LIST);
  TREE_PURPOSE(t) = purpose;
  TREE_VALUE(t) = value;
  return t;
}

// The cell is laid out by hand, header plus list fields, on whatever current_obstack is at the
// time of the call. That choice fixes how long the cell lives, and the wrappers below differ only
// in making it.
tree tree_cons(tree purpose, tree value, tree chain) {
  long size = TREE_HEADER_SIZE + static_cast<long>(sizeof(tree_list_fields));
  auto t = static_cast<tree>(obstack_lib::obstack_alloc(current_obstack, size));
  // Obstack memory comes back uninitialized, so flags and fields not set below would hold garbage.
  // The clearing has to come before TREE_SET_CODE.
  std::memset(static_cast<void *>(t), 0, static_cast<size_t>(size));
  TREE_SET_CODE(t, TREE_LIST);
  // Permanence follows from the obstack's address, so cells from perm_tree_cons are marked without
  // any work there.
  if (current_obstack == &permanent_obstack) TREE_PERMANENT(t) = 1;
  TREE_CHAIN(t) = chain;
  TREE_PURPOSE(t) = purpose;
  TREE_VALUE(t) = value;
  return t;
}

tree build_decl_list(tree purpose, tree value) {
  return on_obstack(&temp_decl_obstack, [&] { return build_tree_list(purpose, value); });
}

tree decl_tree_cons(tree purpose, tree value, tree chain) {
  return on_obstack(&temp_decl_obstack, [&] { return tree_cons(purpose, value, chain); });
}

tree perm_tree_cons(tree purpose, tree value, tree chain) {
  return on_obstack(&permanent_obstack, [&] { return tree_cons(purpose, value, chain); });
}

tree temp_tree_cons(tree purpose, tree value, tree chain) {
  return on_obstack(&temporary_obstack, [&] { return tree_cons(purpose, value, chain); });
}

// saveable_obstack is itself a pointer, read at each call, whereas the wrappers above pass the
// address of a fixed obstack.
tree saveable_tree_cons(tree purpose, tree value, tree chain) {
  return on_obstack(saveable_obstack, [&] { return tree_cons(purpose, value, chain); });
}

// ---------------------------------------------------------------------------
// Chains.

tree chainon(tree op1, tree op2) {
  // With one side empty the other is returned untouched, so callers must use the result rather
  // than assume op1 is still the head.
  if (!op1) return op2;
  if (!op2) return op1;
  tree last = op1;
  while (TREE_CHAIN(last)) last = TREE_CHAIN(last);
  // The join is destructive: op1's last node is changed, and op2 is shared, not copied.
  TREE_CHAIN(last) = op2;
  // If op2 already contains `last`, as when op1 == op2 or op2 is a tail of op1, the link just made
  // closes a ring. The walk from op2 then meets `last` and aborts instead of leaving a chain that
  // never ends.
  for (tree t = op2; t; t = TREE_CHAIN(t))
    if (t == last) std::abort();  // the two chains would form a loop
  return op1;
}

// Reverses in place: a, b, c becomes c, b, a. The old head is now the tail, so a caller's pointer
// to it reaches just one node.
tree nreverse(tree chain) {
  tree prev = nullptr;
  while (chain) {
    // Saved first, because the next statement overwrites the only link to the rest of the chain.
    tree next = TREE_CHAIN(chain);
    TREE_CHAIN(chain) = prev;
    prev = chain;
    chain = next;
  }
  return prev;
}

int list_length(tree chain) {
  int n = 0;
  for (; chain; chain = TREE_CHAIN(chain)) n++;
  return n;
}

tree tree_last(tree chain) {
  if (!chain) return nullptr;
  while (TREE_CHAIN(chain)) chain = TREE_CHAIN(chain);
  return chain;
}

// Wraps each node of the chain as the TREE_VALUE of a new cell with a null purpose; the original
// links stay as they are. Prepending and then reversing keeps the order without searching for the
// tail each time.
tree listify(tree chain) {
  tree result = nullptr;
  for (; chain; chain = TREE_CHAIN(chain)) result = tree_cons(nullptr, chain, result);
  return nreverse(result);
}

// Compares by node identity, not by structure, so two equal constants in separate nodes do not
// match. The result is the list cell, and a caller can resume from its TREE_CHAIN to find the next
// match.
tree value_member(tree elem, tree list) {
  for (; list; list = TREE_CHAIN(list))
    if (TREE_VALUE(list) == elem) return list;
  return nullptr;
}

tree purpose_member(tree elem, tree list) {
  for (; list; list = TREE_CHAIN(list))
    if (TREE_PURPOSE(list) == elem) return list;
  return nullptr;
}

// Here the match is on the TREE_TYPE of the chained node, where value_member and purpose_member
// look at a list cell's own fields.
tree binfo_member(tree elem, tree chain) {
  for (; chain; chain = TREE_CHAIN(chain))
    if (TREE_TYPE(chain) == elem) return chain;
  return nullptr;
}

// Looks for the node itself as a link of the chain, not as something a cell points to.
int chain_member(tree elem, tree chain) {
  for (; chain; chain = TREE_CHAIN(chain))
    if (chain == elem) return 1;
  return 0;
}

int chain_member_value(tree elem, tree list) { return value_member(elem, list) != nullptr; }

int chain_member_purpose(tree elem, tree list) { return purpose_member(elem, list) != nullptr; }

// ---------------------------------------------------------------------------
// Constructors.

tree build_from_array(tree_code code, tree type, const tree *operands, int count) {
  tree t = make_node(code);
  int length = tree_code_length[code];
  TREE_TYPE(t) = type;

  // build1 allocates room for a single operand and takes the node from expression_obstack.
  // One-operand codes of class 's' are exempt and may be built here.
  if (length == 1 && TREE_CODE_CLASS(code) != 's') std::abort();  // unary codes use build1
  for (int i = 0; i < length; i++) {
    // The code's own length rules, not `count`: missing operands become null and surplus ones are
    // ignored.
    tree operand = i < count ? operands[i] : nullptr;
    TREE_OPERAND(t, i) = operand;
    if (operand) {
      // Side effects and raising travel up from the operands, so a test on the top node answers
      // for the whole expression without a walk. Volatility is not carried up and has to be set by
      // the caller.
      if (TREE_SIDE_EFFECTS(operand)) TREE_SIDE_EFFECTS(t) = 1;
      if (TREE_RAISES(operand)) TREE_RAISES(t) = 1;
    }
  }
  return t;
}

tree build1(tree_code code, tree type, tree node) {
  obstack *ob = expression_obstack;
  // Space for exactly one operand slot. Storing to operand 1 of such a node would write past its
  // end.
  long size = static_cast<long>(offsetof(tree_node, u.exp.operands)) + static_cast<long>(sizeof(tree));
  auto t = static_cast<tree>(obstack_lib::obstack_alloc(ob, size));
  std::memset(static_cast<void *>(t), 0, static_cast<size_t>(size));
  TREE_TYPE(t) = type;
  TREE_SET_CODE(t, code);
  if (ob == &permanent_obstack) TREE_PERMANENT(t) = 1;
  TREE_OPERAND(t, 0) = node;
  if (node) {
    if (TREE_SIDE_EFFECTS(node)) TREE_SIDE_EFFECTS(t) = 1;
    if (TREE_RAISES(node)) TREE_RAISES(t) = 1;
  }
  return t;
}

// Unlike build_from_array, this sets no type, copies no flags and accepts one-operand codes. The
// caller has to fill in the rest.
tree build_nt_from_array(tree_code code, const tree *operands, int count) {
  tree t = make_node(code);
  int length = tree_code_length[code];
  for (int i = 0; i < length; i++) TREE_OPERAND(t, i) = i < count ? operands[i] : nullptr;
  return t;
}

tree build_parse_node_from_array(tree_code code, const tree *operands, int count) {
  // This swaps expression_obstack, not current_obstack, so on_obstack cannot be used for it.
  obstack *saved = expression_obstack;
  expression_obstack = &temp_decl_obstack;
  tree t = build_nt_from_array(code, operands, count);
  expression_obstack = saved;
  return t;
}

tree build_decl(tree_code code, tree name, tree type) {
  tree t = make_node(code);
  // The assembler name starts out the same as the source name.
  DECL_ASSEMBLER_NAME(t) = DECL_NAME(t) = name;
  TREE_TYPE(t) = type;
  if (code == VAR_DECL || code == PARM_DECL || code == RESULT_DECL)
    layout_decl(t, 0);
  else if (code == FUNCTION_DECL)
    DECL_MODE(t) = QImode;  // the mode of functions on this target
  return t;
}

tree build_block(tree vars, tree tags, tree subblocks, tree supercontext, tree chain) {
  tree block = make_node(BLOCK);
  BLOCK_VARS(block) = vars;
  BLOCK_TYPE_TAGS(block) = tags;
  BLOCK_SUBBLOCKS(block) = subblocks;
  BLOCK_SUPERCONTEXT(block) = supercontext;
  BLOCK_CHAIN(block) = chain;
  return block;
}

// ---------------------------------------------------------------------------
// Sizes and addresses.

tree size_in_bytes(tree type) {
  // An erroneous type yields zero with no further message, which avoids a cascade of errors. An
  // incomplete type is reported below and then also yields zero.
  if (type == error_mark_node) return integer_zero_node;
  type = TYPE_MAIN_VARIANT(type);
  if (!TYPE_SIZE(type)) {
    incomplete_type_error(nullptr, type);
    return integer_zero_node;
  }
  // Sizes are kept in bits and rounded up to whole bytes: 9 bits give 2 bytes.
  tree t = size_binop(CEIL_DIV_EXPR, TYPE_SIZE(type), size_int(8));
  // A variable size stays an expression, and only a constant can be fitted to its type.
  if (TREE_CODE(t) == INTEGER_CST) force_fit_type(t, 0);
  return t;
}

// The silent counterpart of size_in_bytes: -1 stands for an incomplete type or a size that is not
// constant, so callers must test for it before doing arithmetic.
int int_size_in_bytes(tree type) {
  if (type == error_mark_node) return 0;
  type = TYPE_MAIN_VARIANT(type);
  tree size = TYPE_SIZE(type);
  if (!size || TREE_CODE(size) != INTEGER_CST) return -1;
  // The common case needs no tree arithmetic: 33 bits give (33 + 7) / 8 = 5 bytes.
  if (TREE_INT_CST_HIGH(size) == 0) return static_cast<int>((TREE_INT_CST_LOW(size) + 7) / 8);
  // With a nonzero high word the division must span both words: 2^32 bits give 2^29 bytes, which
  // fits the low word.
  tree t = size_binop(CEIL_DIV_EXPR, size, size_int(8));
  return static_cast<int>(TREE_INT_CST_LOW(t));
}

// A missing or variable size cannot be judged here and is reported as not too large.
bool size_too_large_p(tree bits) {
  if (!bits || TREE_CODE(bits) != INTEGER_CST) return false;
  if (TREE_OVERFLOW(bits)) return true;
  // 2^31 bytes are 2^34 bits: the high word holds at most two bits.
  auto high = static_cast<int>(TREE_INT_CST_HIGH(bits));
  // A high word of 3 still covers sizes up to 2^34 - 1 bits, while 4 begins at 2^34 bits, which is
  // 2^31 bytes. A negative value means the top bit is set, a size far beyond the limit.
  return high < 0 || high > 3;
}

// The result is the number of elements minus one: a domain of 0 to 9 gives 9, and 3 to 7 gives 4.
// The type must have a domain, since its bounds are read directly.
tree array_type_nelts(tree type) {
  tree index_type = TYPE_DOMAIN(type);
  tree min = TYPE_MIN_VALUE(index_type);
  tree max = TYPE_MAX_VALUE(index_type);
  if (integer_zerop(min)) return max;
  return fold(build(MINUS_EXPR, TREE_TYPE(max), max, min));
}

// Tells whether the address of `arg` is a constant known by link time, recursing from a part to
// the object that contains it.
int staticp(tree arg) {
  switch (TREE_CODE(arg)) {
    case FUNCTION_DECL:
      // A function nested in another does not qualify, because its address may depend on the
      // enclosing frame.
      return decl_function_context(arg) == nullptr;
    case VAR_DECL:
      return TREE_STATIC(arg) || DECL_EXTERNAL(arg);
    case CONSTRUCTOR:
      return TREE_STATIC(arg);
    case STRING_CST:
      return 1;
    case COMPONENT_REF:
    case BIT_FIELD_REF:
      return staticp(TREE_OPERAND(arg, 0));
    // The address is base plus index times element size, so both the index and the size must be
    // constants before the base is worth asking about.
    case ARRAY_REF: {
      tree elt_size = TYPE_SIZE(TREE_TYPE(arg));
      if (elt_size && TREE_CODE(elt_size) == INTEGER_CST &&
          TREE_CODE(TREE_OPERAND(arg, 1)) == INTEGER_CST)
        return staticp(TREE_OPERAND(arg, 0));
      return 0;
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Evaluating once.

tree save_expr(tree expr) {
  tree t = fold(expr);
  while (TREE_CODE(t) == NON_LVALUE_EXPR) t = TREE_OPERAND(t, 0);

  // None of these gain from saving: constants and read-only values without side effects give the
  // same result again, and a SAVE_EXPR already runs once. A placeholder's value depends on the
  // object supplied for it later, so fixing a single value here would be wrong.
  if (TREE_CONSTANT(t) || (TREE_READONLY(t) && !TREE_SIDE_EFFECTS(t)) ||
      TREE_CODE(t) == SAVE_EXPR || TREE_CODE(t) == ERROR_MARK || contains_placeholder_p(t))
    return t;

  // The type comes from the original expression, as folding and stripping may have left `t` with
  // another. The current function is recorded as the context that decl_function_context later
  // reads.
  t = build(SAVE_EXPR, TREE_TYPE(expr), t, current_function_decl, nullptr);
  // Set even if the operand has no side effects, so that expressions built on top carry the flag
  // as well.
  TREE_SIDE_EFFECTS(t) = 1;
  return t;
}

namespace {

// Gives a rebuilt reference the type and flags of the one it replaces.
tree finish_rebuilt(tree result, tree ref) {
  // Nodes from build_nt arrive without type or flags, so losing this step would drop, for
  // instance, the volatility of the reference.
  TREE_TYPE(result) = TREE_TYPE(ref);
  TREE_READONLY(result) = TREE_READONLY(ref);
  TREE_SIDE_EFFECTS(result) = TREE_SIDE_EFFECTS(ref);
  TREE_THIS_VOLATILE(result) = TREE_THIS_VOLATILE(ref);
  TREE_RAISES(result) = TREE_RAISES(ref);
  return result;
}

bool is_division_or_modulus(tree_code code) {
  switch (code) {
    case TRUNC_DIV_EXPR:
    case CEIL_DIV_EXPR:
    case FLOOR_DIV_EXPR:
    case ROUND_DIV_EXPR:
    case TRUNC_MOD_EXPR:
    case CEIL_MOD_EXPR:
    case FLOOR_MOD_EXPR:
    case ROUND_MOD_EXPR:
      return true;
    default:
      return false;
  }
}

}  // namespace

// A copy of the reference REF whose evaluation twice gives the same object
// and runs its side effects once: the address and index parts are wrapped in
// SAVE_EXPRs (stabilize_reference_1), the reference nodes rebuilt around
// them with REF's type and flags. An RTL_EXPR becomes a reference through its
// saved address; any other node is REF itself.
tree stabilize_reference(tree ref) {
  tree_code code = TREE_CODE(ref);
  tree result;
  switch (code) {
    case ERROR_MARK:
      return error_mark_node;
    // A conversion denotes the same object as its operand, so the operand is treated as a
    // reference too.
    case NOP_EXPR:
    case CONVERT_EXPR:
    case FLOAT_EXPR:
    case FIX_TRUNC_EXPR:
    case FIX_FLOOR_EXPR:
    case FIX_ROUND_EXPR:
    case FIX_CEIL_EXPR:
      result = build_nt(code, stabilize_reference(TREE_OPERAND(ref, 0)));
      break;
    // The operand is a pointer value, not an object, which is why it goes to
    // stabilize_reference_1.
    case INDIRECT_REF:
      result = build_nt(INDIRECT_REF, stabilize_reference_1(TREE_OPERAND(ref, 0)));
      break;
    case COMPONENT_REF:
      result = build_nt(COMPONENT_REF, stabilize_reference(TREE_OPERAND(ref, 0)),
                        TREE_OPERAND(ref, 1));
      break;
    case BIT_FIELD_REF:
      result = build_nt(BIT_FIELD_REF, stabilize_reference(TREE_OPERAND(ref, 0)),
                        stabilize_reference_1(TREE_OPERAND(ref, 1)),
                        stabilize_reference_1(TREE_OPERAND(ref, 2)));
      break;
    // For a[i++] the array is kept as a reference and the index becomes SAVE_EXPR(i++), so both
    // evaluations use the same element and `i` is incremented once.
    case ARRAY_REF:
      result = build_nt(ARRAY_REF, stabilize_reference(TREE_OPERAND(ref, 0)),
                        stabilize_reference_1(TREE_OPERAND(ref, 1)));
      break;
    // The first operand is run for its effects and must be saved; the second is the actual
    // reference.
    case COMPOUND_EXPR:
      result = build_nt(COMPOUND_EXPR, stabilize_reference_1(TREE_OPERAND(ref, 0)),
                        stabilize_reference(TREE_OPERAND(ref, 1)));
      break;
    case RTL_EXPR:
      result = build1(INDIRECT_REF, TREE_TYPE(ref),
                      save_expr(build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(ref)), ref)));
      break;
    default:
      return ref;
  }
  return finish_rebuilt(result, ref);
}

// Handles the values inside a reference, such as pointers and indexes, where stabilize_reference
// handles the objects.
tree stabilize_reference_1(tree e) {
  if (TREE_CONSTANT(e) || TREE_CODE(e) == SAVE_EXPR) return e;
  tree_code code = TREE_CODE(e);
  tree result;
  switch (TREE_CODE_CLASS(code)) {
    case 'x':
    case 't':
    case 'd':
    case 'b':
    case '<':
    case 's':
    case 'e':
    case 'r':
      // Without side effects the node is shared unsaved, so a second evaluation reads its
      // variables afresh.
      return TREE_SIDE_EFFECTS(e) ? save_expr(e) : e;
    case 'c':
      return e;
    case '2':
      // A division is costly, so its result is saved whole instead of repeating it on saved
      // operands.
      if (is_division_or_modulus(code)) return save_expr(e);
      // Cheap arithmetic is rebuilt around its stabilized operands: i++ + 4 becomes SAVE_EXPR(i++)
      // + 4, which leaves the addition visible to later folding.
      result = build_nt(code, stabilize_reference_1(TREE_OPERAND(e, 0)),
                        stabilize_reference_1(TREE_OPERAND(e, 1)));
      break;
    case '1':
      result = build_nt(code, stabilize_reference_1(TREE_OPERAND(e, 0)));
      break;
    default:
      std::abort();
  }
  return finish_rebuilt(result, e);
}

int contains_placeholder_p(tree exp) {
  // An operand left empty (a throw without an object) holds nothing.
  if (!exp) return 0;
  tree_code code = TREE_CODE(exp);
  // This node supplies the object for the placeholders beneath it, so none remain open outside.
  if (code == WITH_RECORD_EXPR) return 0;
  switch (TREE_CODE_CLASS(code)) {
    // Peels nested references down to their base object and tests that alone; index and position
    // operands are not searched.
    case 'r': {
      tree inner = TREE_OPERAND(exp, 0);
      while (TREE_CODE_CLASS(TREE_CODE(inner)) == 'r') inner = TREE_OPERAND(inner, 0);
      return TREE_CODE(inner) == PLACEHOLDER_EXPR;
    }
    case '1':
    case '2':
    case '<':
    case 'e':
      switch (tree_code_length[code]) {
        case 1:
          return contains_placeholder_p(TREE_OPERAND(exp, 0));
        case 2:
          // The operands of an RTL_EXPR are RTL rather than trees, and must not be walked as
          // expressions.
          if (code == RTL_EXPR || code == CONSTRUCTOR) return 0;
          return contains_placeholder_p(TREE_OPERAND(exp, 0)) ||
                 contains_placeholder_p(TREE_OPERAND(exp, 1));
        case 3:
          // Other three-operand codes count as holding none. That includes SAVE_EXPR, which
          // save_expr never wraps around a placeholder.
          if (code == COND_EXPR)
            return contains_placeholder_p(TREE_OPERAND(exp, 0)) ||
                   contains_placeholder_p(TREE_OPERAND(exp, 1)) ||
                   contains_placeholder_p(TREE_OPERAND(exp, 2));
          return 0;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Narrowing.

tree get_unwidened(tree op, tree for_type) {
  // Strips widening conversions whose extra bits a use in `for_type` does not need. `op` advances
  // through the NOP_EXPRs while `win` keeps the last node that is a valid answer, so the two may
  // differ at the end. A null `for_type` means the type of `op` itself.
  tree type = TREE_TYPE(op);
  int final_prec = TYPE_PRECISION(for_type ? for_type : type);
  // `uns` means that the bits above the result must be filled with zeros, which rules out a signed
  // inner value narrower than the final precision.
  int uns = for_type && for_type != type && final_prec > TYPE_PRECISION(type) &&
            TREE_UNSIGNED(type);
  tree win = op;

  while (TREE_CODE(op) == NOP_EXPR) {
    int bitschange = TYPE_PRECISION(TREE_TYPE(op)) - TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(op, 0)));
    // A truncation cannot be skipped if the result is widened again: (short)i used as a 32-bit
    // value would regain the bits the cast removed. For an 8-bit use it can be passed.
    if (bitschange < 0 && final_prec > TYPE_PRECISION(TREE_TYPE(op))) break;
    op = TREE_OPERAND(op, 0);
    if (bitschange > 0) {
      if (!uns || final_prec <= TYPE_PRECISION(TREE_TYPE(op))) win = op;
      // With sc a signed char, (int)(unsigned short)sc first accepts the unsigned short and sets
      // `uns`. The next step reaches sc, which is signed and only 8 of 32 bits wide, so `win`
      // stays at the unsigned short.
      if ((uns || TREE_CODE(op) == NOP_EXPR) && TREE_UNSIGNED(TREE_TYPE(op))) {
        uns = 1;
        win = op;
      }
    }
  }

  if (TREE_CODE(op) == COMPONENT_REF && TREE_CODE(type) != REAL_TYPE &&
      DECL_SIZE(TREE_OPERAND(op, 1))) {
    tree field = TREE_OPERAND(op, 1);
    auto innerprec = static_cast<unsigned>(TREE_INT_CST_LOW(DECL_SIZE(field)));
    tree t = type_for_size(innerprec, TREE_UNSIGNED(field));
    // A field narrower than the type it is read in can be fetched directly in its own size, such
    // as 8 bits in place of 32, provided a type of that size exists. Bit-fields qualify only when
    // the caller names a `for_type`, and under `uns` a signed field must cover the final
    // precision.
    if (innerprec < TYPE_PRECISION(TREE_TYPE(op)) && (for_type || !DECL_BIT_FIELD(field)) &&
        (!uns || static_cast<unsigned>(final_prec) <= innerprec || TREE_UNSIGNED(field)) && t) {
      win = build(COMPONENT_REF, t, TREE_OPERAND(op, 0), TREE_OPERAND(op, 1));
      // The flags are taken from the old reference, since operands alone would not convey that the
      // field itself is volatile.
      TREE_SIDE_EFFECTS(win) = TREE_SIDE_EFFECTS(op);
      TREE_THIS_VOLATILE(win) = TREE_THIS_VOLATILE(op);
      TREE_RAISES(win) = TREE_RAISES(op);
    }
  }
  return win;
}

// Finds the narrowest value that yields `op` when extended, and reports through `unsignedp_ptr`
// whether that extension is by zeros or by sign. Callers need both results to restore the original
// value.
tree get_narrower(tree op, int *unsignedp_ptr) {
  int uns = 0;
  int first = 1;
  tree win = op;

  while (TREE_CODE(op) == NOP_EXPR) {
    int bitschange = TYPE_PRECISION(TREE_TYPE(op)) - TYPE_PRECISION(TREE_TYPE(TREE_OPERAND(op, 0)));
    if (bitschange < 0) break;
    op = TREE_OPERAND(op, 0);
    if (bitschange > 0) {
      // The first conversion fixes the kind of extension, and later ones must agree. In
      // (int)(unsigned short)sc, with sc a signed char, the signed step ends the loop with `win`
      // at the unsigned short and `uns` 1.
      if (first)
        uns = TREE_UNSIGNED(TREE_TYPE(op));
      else if (uns != static_cast<int>(TREE_UNSIGNED(TREE_TYPE(op))))
        break;
    } else if (first) {
      uns = TREE_UNSIGNED(TREE_TYPE(op));
    }
    first = 0;
    win = op;
  }

  if (TREE_CODE(op) == COMPONENT_REF && TREE_CODE(TREE_TYPE(op)) != REAL_TYPE &&
      DECL_SIZE(TREE_OPERAND(op, 1))) {
    tree field = TREE_OPERAND(op, 1);
    auto innerprec = static_cast<unsigned>(TREE_INT_CST_LOW(DECL_SIZE(field)));
    tree t = type_for_size(innerprec, TREE_UNSIGNED(op));
    // Bit-fields are excluded altogether here. If conversions were already stripped, the field's
    // signedness must match the extension recorded so far.
    if (innerprec < TYPE_PRECISION(TREE_TYPE(op)) && !DECL_BIT_FIELD(field) &&
        (first || uns == static_cast<int>(TREE_UNSIGNED(field))) && t) {
      if (first) uns = TREE_UNSIGNED(field);
      win = build(COMPONENT_REF, t, TREE_OPERAND(op, 0), TREE_OPERAND(op, 1));
      TREE_SIDE_EFFECTS(win) = TREE_SIDE_EFFECTS(op);
      TREE_THIS_VOLATILE(win) = TREE_THIS_VOLATILE(op);
      TREE_RAISES(win) = TREE_RAISES(op);
    }
  }
  *unsignedp_ptr = uns;
  return win;
}

// Types other than integer, enumeral and real, pointers among them, are taken as 32 bits without
// reading their precision field.
int type_precision(tree type) {
  auto c = TREE_CODE(type);
  if (c == INTEGER_TYPE || c == ENUMERAL_TYPE || c == REAL_TYPE) return TYPE_PRECISION(type);
  return 32;
}

namespace {

// Double-word less-than with the high words compared signed or unsigned.
bool double_less(tree a, tree b, bool uns) {
  // High words of -1 and 0 show the difference: signed, the first is less; unsigned, it is
  // 0xffffffff and the greater.
  int ha = TREE_INT_CST_HIGH(a), hb = TREE_INT_CST_HIGH(b);
  if (ha != hb)
    return uns ? static_cast<unsigned>(ha) < static_cast<unsigned>(hb) : ha < hb;
  return TREE_INT_CST_LOW(a) < TREE_INT_CST_LOW(b);
}

}  // namespace

// Signedness comes from `type`, not from the constant. For a signed range of -128 to 127, 200
// fails because 127 is less than it. A bound that is absent or not constant is skipped, so 1 means
// only that no known bound is violated.
int int_fits_type_p(tree c, tree type) {
  bool uns = TREE_UNSIGNED(type);
  tree max = TYPE_MAX_VALUE(type), min = TYPE_MIN_VALUE(type);
  if (max && TREE_CODE(max) == INTEGER_CST && double_less(max, c, uns)) return 0;
  if (min && TREE_CODE(min) == INTEGER_CST && double_less(c, min, uns)) return 0;
  return 1;
}

// ---------------------------------------------------------------------------
// Contexts.

tree decl_function_context(tree decl) {
  if (TREE_CODE(decl) == ERROR_MARK) return nullptr;
  // A SAVE_EXPR is no declaration and keeps its function in its own field.
  tree context = TREE_CODE(decl) == SAVE_EXPR ? SAVE_EXPR_CONTEXT(decl) : DECL_CONTEXT(decl);
  // Climbs through blocks and type declarations to the nearest function. A record or union on the
  // way ends the search with null, so members of a class local to a function have no function
  // context here.
  while (context && TREE_CODE(context) != FUNCTION_DECL) {
    switch (TREE_CODE(context)) {
      case RECORD_TYPE:
      case UNION_TYPE:
        return nullptr;
      case TYPE_DECL:
        context = DECL_CONTEXT(context);
        break;
      case BLOCK:
        context = BLOCK_SUPERCONTEXT(context);
        break;
      default:
        std::abort();
    }
  }
  return context;
}

// Unlike decl_function_context, this passes through functions, so a local of a member function
// still finds the enclosing class.
tree decl_type_context(tree decl) {
  tree context = DECL_CONTEXT(decl);
  while (context) {
    switch (TREE_CODE(context)) {
      case RECORD_TYPE:
      case UNION_TYPE:
      case QUAL_UNION_TYPE:
        return context;
      case TYPE_DECL:
      case FUNCTION_DECL:
        context = DECL_CONTEXT(context);
        break;
      case BLOCK:
        context = BLOCK_SUPERCONTEXT(context);
        break;
      default:
        std::abort();
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Other.

tree get_file_function_name(int kind) {
  const char *base;
  if (first_global_object_name)
    base = first_global_object_name;
  else if (main_input_filename)
    base = main_input_filename;
  else
    base = input_filename;

  static const char prefix[] = "_GLOBAL_.D.";
  std::string name = std::string(prefix) + base;
  // The prefix is 11 characters plus its terminator, so the index is 12 - 3 = 9, where the 'D'
  // stands. A kind of 'I' with base foo gives _GLOBAL_.I.foo.
  name[sizeof prefix - 3] = static_cast<char>(kind);  // over the 'D'

  // A file name may hold characters that no assembler symbol can.
  if (base != first_global_object_name) {
    // Starts after the prefix, so only the base is rewritten: src/a-b.c becomes src_a_b.c. A
    // global object's name skips this, as it already serves as a symbol.
    for (size_t i = sizeof prefix - 1; i < name.size(); i++) {
      auto c = static_cast<unsigned char>(name[i]);
      bool keep = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                  c == '.';
      if (!keep) name[i] = '_';
    }
  }
  return get_identifier(name.c_str());
}

// Sets one char of `buffer` to 1 for each constant member of the set and returns the others as a
// list, in reverse order. Null means that nothing was left over, or that an error was reported.
tree get_set_constructor_bits(tree init, char *buffer, int bit_size) {
  tree domain = TYPE_DOMAIN(TREE_TYPE(init));
  // Positions count from the low bound of the domain: for 10 to 17, member 12 sets buffer[2].
  int domain_min = static_cast<int>(TREE_INT_CST_LOW(TYPE_MIN_VALUE(domain)));
  tree non_const_bits = nullptr;
  std::memset(buffer, 0, static_cast<size_t>(bit_size));

  for (tree vals = TREE_OPERAND(init, 1); vals; vals = TREE_CHAIN(vals)) {
    tree purpose = TREE_PURPOSE(vals), value = TREE_VALUE(vals);
    if (TREE_CODE(value) != INTEGER_CST || (purpose && TREE_CODE(purpose) != INTEGER_CST)) {
      non_const_bits = tree_cons(purpose, value, non_const_bits);
    } else if (purpose) {
      // A cell with a purpose is a range, from purpose to value inclusive; one without is a single
      // member.
      int lo = static_cast<int>(TREE_INT_CST_LOW(purpose)) - domain_min;
      int hi = static_cast<int>(TREE_INT_CST_LOW(value)) - domain_min;
      if (lo < 0 || lo >= bit_size || hi < 0 || hi >= bit_size) std::abort();
      for (int i = lo; i <= hi; i++) buffer[i] = 1;
    } else {
      int index = static_cast<int>(TREE_INT_CST_LOW(value)) - domain_min;
      if (index < 0 || index >= bit_size) {
        error("invalid initializer for bit string");
        return nullptr;
      }
      buffer[index] = 1;
    }
  }
  return non_const_bits;
}

// Packs the result of get_set_constructor_bits eight to a byte, lowest bit first: position 10
// becomes bit 2 of byte 1. The leftover list is passed on to the caller.
tree get_set_constructor_bytes(tree init, unsigned char *buffer, int byte_size) {
  int bit_size = byte_size * 8;
  std::vector<char> bits(static_cast<size_t>(bit_size));
  tree non_const_bits = get_set_constructor_bits(init, bits.data(), bit_size);
  // The loop below only ORs bits in, so the bytes must start at zero.
  std::memset(buffer, 0, static_cast<size_t>(byte_size));
  for (int i = 0; i < bit_size; i++)
    if (bits[static_cast<size_t>(i)]) buffer[i / 8] |= static_cast<unsigned char>(1u << (i % 8));
  return non_const_bits;
}

}  // namespace compiler
