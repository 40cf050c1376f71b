// The expander of the tree codes only the C++ front end makes: member
// offset references, expressions to be recomputed on each expansion,
// construction of an object in a slot by a call, throws and thunks. The
// core's expander reaches it through lang_expand_expr. Also the copy of a
// named return value into the function-value register at the end of a
// function.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/target/i386.h"

namespace compiler {

namespace {

// The hard register that holds a function's value of MODE.
constexpr int X87_TOP_REGNUM = 8;
constexpr int VALUE_REGNUM = 0;
constexpr int LAST_HARD_REGNUM = 16;

bool constructor_address_p(tree fn) {
  return TREE_CODE(fn) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(fn, 0)) == FUNCTION_DECL &&
         DECL_LANG_SPECIFIC(TREE_OPERAND(fn, 0)) && DECL_CONSTRUCTOR_P(TREE_OPERAND(fn, 0));
}

// The return type of the function whose address is FN.
tree called_return_type(tree fn) {
  tree fntype = TREE_TYPE(fn);
  if (TREE_CODE(fntype) == POINTER_TYPE) fntype = TREE_TYPE(fntype);
  return TREE_TYPE(fntype);
}

// Constructs the object of an nw_expr in its slot (or in TARGET): EXP's
// function is called with the slot's address as the object when it is a
// constructor, its value copied into the slot when it returns an object
// (through TARGET, a new register when none was given), or the slot
// initialised from the object it returns a reference to.  IGNORE: the
// value is not wanted.  Returns the slot's rtl.
rtx expand_new_object(tree exp, rtx target, int ignore) {
  tree type = TREE_TYPE(exp);
  auto mode = static_cast<machine_mode>(TYPE_MODE(type));
  tree func = TREE_OPERAND(exp, 0);
  tree args = TREE_OPERAND(exp, 1);
  tree slot = TREE_OPERAND(exp, 2);

  if (target == nullptr) {
    my_friendly_assert(mode != BLKmode, 205);
    my_friendly_assert(DECL_RTL(slot) != nullptr, 206);
    target = gen_reg_rtx(mode);
  }

  tree call_type = type;
  rtx call_target = nullptr;
  bool returns_reference = TREE_CODE(called_return_type(func)) == REFERENCE_TYPE;
  bool constructor = constructor_address_p(func);
  if (constructor) {
    // The constructor builds straight into the slot: its object pointer
    // is the slot's address, and it answers that pointer. A permanent
    // list is left as it is.
    call_type = build_pointer_type(type);
    mark_addressable(slot);
    tree addr = build1(ADDR_EXPR, call_type, slot);
    if (TREE_PERMANENT(args))
      args = tree_cons(NULL_TREE, addr, TREE_CHAIN(args));
    else
      TREE_VALUE(args) = addr;
  } else if (returns_reference) {
    call_type = called_return_type(func);
  } else {
    call_target = target;
    if (GET_CODE(call_target) == MEM) call_target = validize_mem(call_target);
  }

  tree call = build(CALL_EXPR, call_type, func, args, NULL_TREE);
  TREE_SIDE_EFFECTS(call) = 1;
  rtx result = expand_call(call, call_target, ignore);
  if (call_target == nullptr) call_target = result;

  if (result != call_target) {
    my_friendly_assert(!TYPE_LANG_SPECIFIC(type) || !TYPE_HAS_COMPLEX_INIT_REF(type), 317);
    if (GET_MODE(result) == BLKmode)
      emit_block_move(call_target, result, expr_size(exp), TYPE_ALIGN(type) / 8);
    else
      emit_move_insn(call_target, result);
  }

  if (returns_reference) {
    // The slot is initialised from the object the call referred to.
    my_friendly_assert(!(GET_CODE(call_target) == REG && REGNO(call_target) <= LAST_HARD_REGNUM), 39);
    tree init = make_node(RTL_EXPR);
    TREE_TYPE(init) = call_type;
    RTL_EXPR_RTL(init) = call_target;
    RTL_EXPR_SEQUENCE(init) = nullptr;
    expand_aggr_init(slot, init, 0, LK_IMPLICIT);
  }

  // Only a value the call returned into the target still has to reach the
  // slot; a constructor or a referenced object has filled the slot itself.
  if (constructor || returns_reference) return DECL_RTL(slot);
  if (DECL_RTL(slot) != target) emit_move_insn(DECL_RTL(slot), target);
  return DECL_RTL(slot);
}

}  // namespace

rtx cplus_expand_expr(tree exp, rtx target, machine_mode tmode, int modifier) {
  int ignore = target == const0_rtx;
  if (ignore) target = nullptr;
  machine_mode mode = TREE_TYPE(exp) ? static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(exp))) : VOIDmode;
  if (modifier == INTENT_SUM && mode != SImode) modifier = INTENT_VALUE;

  switch (TREE_CODE(exp)) {
    case CP_OFFSET_REF: {
      tree member = default_conversion(resolve_offset_ref(exp));
      return expand_expr(member, target, tmode, INTENT_VALUE);
    }
    case UNSAVE_EXPR: {
      rtx value = expand_expr(TREE_OPERAND(exp, 0), target, tmode, modifier);
      TREE_OPERAND(exp, 0) = unsave_expr_now(TREE_OPERAND(exp, 0));
      return value;
    }
    case NW_EXPR:
      return expand_new_object(exp, target, ignore);
    case VEC_NW_EXPR: {
      // The elements of an array new made outside a function, built where
      // the expression is expanded: the saved first element, the highest
      // index and the initialiser. Its value is the first element.
      tree first = TREE_OPERAND(exp, 0);
      expand_expr(first, const0_rtx, VOIDmode, 0);
      expand_expr(expand_vec_init(NULL_TREE, first, TREE_OPERAND(exp, 1), TREE_OPERAND(exp, 2), 0), const0_rtx,
                  VOIDmode, 0);
      return ignore ? nullptr : expand_expr(first, target, tmode, modifier);
    }
    case THROW_EXPR:
      expand_throw(TREE_OPERAND(exp, 0));
      return nullptr;
    case THUNK_DECL:
      return DECL_RTL(exp);
    default:
      break;
  }
  my_friendly_abort(40);
}

void init_cplus_expand() { lang_expand_expr = cplus_expand_expr; }

void fixup_result_decl(tree decl, rtx result) {
  if (result == nullptr || GET_CODE(result) != REG) return;
  if (REGNO(result) > LAST_HARD_REGNUM) {
    machine_mode mode = GET_MODE(result);
    int regno = (GET_MODE_CLASS(mode) == MCLASS_FLOAT && (target_flags & MASK_FLOAT_RETURNS)) ? X87_TOP_REGNUM
                                                                                            : VALUE_REGNUM;
    result = gen_rtx(REG, mode, regno);
    set_rtx_flag(result, RTX_I_FLAG, true);  // holds the function value
  }
  store_expr(decl, result, 0);
  emit_insn(gen_rtx(USE, VOIDmode, result));
}

int extract_init(tree, tree) { return 0; }

}  // namespace compiler
