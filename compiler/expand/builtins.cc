// Calls of built-in functions: inline RTL, constants, code moved to the
// function's start, or an ordinary call of the library function; and the
// analyses of argument trees they use (pointer alignment, the string
// constant a pointer points into, its length).
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/calls.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/expr_local.h"
#include "compiler/expand/function.h"
#include "compiler/expand/optab_support.h"
#include "compiler/expand/optabs.h"
#include "compiler/expand/stmt.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/core/lowering.h"

namespace compiler {

namespace {

// Compares exactly the 10 characters of the prefix. It matters when not optimising: strlen then
// stays a library call, while __builtin_strlen may still be expanded inline.
bool called_by_builtin_name(tree fndecl) {
  return std::strncmp(IDENTIFIER_POINTER(DECL_NAME(fndecl)), "__builtin_", 10) == 0;
}

// Strips the conversions that keep the machine mode.
tree strip_mode_nops(tree t) {
  // Stops at the first conversion that changes the mode, since dropping it would change the value.
  // A cast between pointer types is removed, one from char to int is kept.
  while ((TREE_CODE(t) == NOP_EXPR || TREE_CODE(t) == CONVERT_EXPR || TREE_CODE(t) == NON_LVALUE_EXPR) &&
         TREE_TYPE(t) != nullptr && TREE_TYPE(TREE_OPERAND(t, 0)) != nullptr &&
         TYPE_MODE(TREE_TYPE(t)) == TYPE_MODE(TREE_TYPE(TREE_OPERAND(t, 0))))
    t = TREE_OPERAND(t, 0);
  return t;
}

// Whether the pointer argument ARG, seen through its conversions that keep
// the mode, points to an aggregate. An integer converted to a pointer (a
// call that passed one, after its warning) points to nothing known.
bool points_to_aggregate(tree arg) {
  STRIP_NOPS(arg);
  return POINTER_TYPE_P(TREE_TYPE(arg)) && AGGREGATE_TYPE_P(TREE_TYPE(TREE_TYPE(arg)));
}

// Takes a list node, not an expression. A null node gives false, so callers can test the second
// argument with TREE_CHAIN once the first has passed.
bool is_pointer_arg(tree arg) { return arg != nullptr && TREE_CODE(TREE_TYPE(TREE_VALUE(arg))) == POINTER_TYPE; }

// These numbers are what a program sees as the value of __builtin_classify_type, so they must stay
// stable. Types outside the list give -1, the same value expand_builtin returns for a call without
// an argument.
int classify_type(tree type) {
  switch (TREE_CODE(type)) {
    case VOID_TYPE: return 0;
    case INTEGER_TYPE: return 1;
    case CHAR_TYPE: return 2;
    case ENUMERAL_TYPE: return 3;
    case BOOLEAN_TYPE: return 4;
    case POINTER_TYPE: return 5;
    case REFERENCE_TYPE: return 6;
    case OFFSET_TYPE: return 7;
    case REAL_TYPE: return 8;
    case COMPLEX_TYPE: return 9;
    case FUNCTION_TYPE: return 10;
    case METHOD_TYPE: return 11;
    case RECORD_TYPE: return 12;
    case UNION_TYPE:
    case QUAL_UNION_TYPE: return 13;
    case ARRAY_TYPE: return TYPE_STRING_FLAG(type) ? 15 : 14;
    case SET_TYPE: return 16;
    case FILE_TYPE: return 17;
    case LANG_TYPE: return 18;
    default: return -1;
  }
}

// The result of a pattern in the value mode of the call.
rtx result_in_mode(rtx result, machine_mode value_mode, rtx target) {
  // When the modes already agree the target is ignored, so callers must use the returned rtx and
  // not assume the value is in target.
  if (GET_MODE(result) == value_mode) return result;
  if (target != nullptr) {
    convert_move(target, result, 0);
    return target;
  }
  return convert_to_mode(value_mode, result, 0);
}

// Tries the operation in TABLE inside a sequence of its own, which is emitted if the target
// machine can do it and thrown away for a library call if not. Without optimisation, or with an
// argument that isn't real, it goes straight to the library call.
rtx expand_math(tree exp, rtx target, rtx subtarget, optab table) {
  tree arglist = TREE_OPERAND(exp, 1);
  machine_mode value_mode = tree_mode(TREE_TYPE(exp));
  if (!optimize || arglist == nullptr || TREE_CODE(TREE_TYPE(TREE_VALUE(arglist))) != REAL_TYPE)
    return expand_call(exp, target, 0);

  // The argument may be expanded twice, once for the inline operation and once for the library
  // call, so anything but a plain variable is wrapped to be evaluated once. The nodes are copied
  // first so that the caller's tree keeps its original argument.
  if (TREE_CODE(TREE_VALUE(arglist)) != VAR_DECL && TREE_CODE(TREE_VALUE(arglist)) != PARM_DECL) {
    exp = copy_node(exp);
    arglist = copy_node(arglist);
    TREE_OPERAND(exp, 1) = arglist;
    TREE_VALUE(arglist) = save_expr(TREE_VALUE(arglist));
  }
  rtx op0 = expand_expr(TREE_VALUE(arglist), subtarget, VOIDmode, 0);
  // A fresh register keeps the result apart from the argument. In x = sqrt(x), writing the root
  // straight into x would leave the library call below with the wrong argument.
  target = gen_reg_rtx(value_mode);
  // Queued side effects are flushed before the sequence starts, so they aren't lost if the
  // sequence is abandoned.
  emit_queue();
  start_sequence();
  rtx result = expand_unop(tree_mode(TREE_TYPE(TREE_VALUE(arglist))), table, op0, target, 0);
  if (result == nullptr) {
    end_sequence();
    return expand_call(exp, target, 0);
  }
  if (!flag_fast_math) {
    // A NaN result calls the library function, which sets errno.
    rtx lab1 = gen_label_rtx();
    // A value equals itself unless it is a NaN. For sqrt(4.0) the comparison 2 == 2 holds and the
    // call is jumped over; for sqrt(-1.0) it fails and control falls into the call.
    emit_cmp_insn(result, result, EQ, nullptr, GET_MODE(result), 0, 0);
    emit_jump_insn((*bcc_gen_fctn[EQ])(lab1));
    // The call lies on only one of two paths. Its arguments must be popped before the label,
    // because a deferred pop would also be applied on the path that pushed nothing.
    inhibit_defer_pop++;
    expand_call(exp, result, 0);
    inhibit_defer_pop--;
    emit_label(lab1);
  }
  rtx insns = get_insns();
  end_sequence();
  emit_insns(insns);
  return result;
}

// The result is cached in saveregs_value, so later uses in the same function return the first one
// and emit no second call.
rtx expand_saveregs(tree exp, rtx target, int ignore) {
  if (saveregs_value != nullptr) return saveregs_value;
  machine_mode value_mode = tree_mode(TREE_TYPE(exp));
  start_sequence();
  rtx temp;
  if (value_mode != VOIDmode) {
    // The call runs at the start of the function but is expanded here. The value register may hold
    // something live at that point and the call overwrites it, so its contents are saved before
    // and put back after.
    rtx valreg = hard_libcall_value(value_mode);
    rtx saved_valreg = gen_reg_rtx(value_mode);
    emit_move_insn(saved_valreg, valreg);
    temp = expand_call(exp, target, ignore);
    emit_move_insn(valreg, saved_valreg);
  } else {
    temp = expand_call(exp, target, ignore);
  }
  rtx seq = get_insns();
  end_sequence();
  saveregs_value = temp;

  // The call is made once, at the start of the function.
  push_topmost_sequence();
  // The topmost sequence must be current here, or get_insns would return the insns of whatever
  // nested sequence is being built. The code goes right after the first insn of the function.
  emit_insns_before(seq, NEXT_INSN(get_insns()));
  pop_topmost_sequence();
  return temp;
}

// Returns the address just past the named arguments. The argument serves only for the check that
// it names the last parameter; the address is computed without it, so a wrong name draws a warning
// and changes nothing else.
rtx expand_next_arg(tree arglist) {
  tree fntype = TREE_TYPE(current_function_decl);
  // A function has fixed arguments when it has no argument types at all or when its list ends in
  // void. The varargs flag overrides both.
  if ((TYPE_ARG_TYPES(fntype) == nullptr ||
       TREE_VALUE(tree_last(TYPE_ARG_TYPES(fntype))) == void_type_node) &&
      !current_function_varargs) {
    error("`va_start' used in function with fixed args");
    return const0_rtx;
  }
  if (arglist != nullptr) {
    tree last_parm = tree_last(DECL_ARGUMENTS(current_function_decl));
    tree arg = strip_mode_nops(TREE_VALUE(arglist));
    // Here conversions that change the mode are removed too, because only the identity of the
    // parameter matters, not its value.
    while (TREE_CODE(arg) == NOP_EXPR || TREE_CODE(arg) == CONVERT_EXPR || TREE_CODE(arg) == NON_LVALUE_EXPR)
      arg = TREE_OPERAND(arg, 0);
    if (arg != last_parm) warning("second parameter of `va_start' not last named argument");
  } else if (!current_function_varargs) {
    warning("`__builtin_next_arg' called without an argument");
  }
  return expand_binop(SImode, add_optab, current_function_internal_arg_pointer, current_function_arg_offset_rtx,
                      nullptr, 0, EXPAND_LIBCALL_WIDEN);
}

// Uses a length known at compile time if there is one, then a strlen insn, and the library call as
// the last resort.
rtx expand_strlen(tree exp, rtx target, machine_mode value_mode) {
  tree arglist = TREE_OPERAND(exp, 1);
  tree src = TREE_VALUE(arglist);
  tree len = c_strlen(src);
  if (len != nullptr) return expand_expr(len, target, value_mode, 0);

  int align = get_pointer_alignment(src, biggest_alignment_bits()) / 8;
  // Zero means the alignment is unknown because the expression isn't a pointer, so no insn can be
  // given a valid alignment operand.
  if (align == 0) return expand_call(exp, target, 0);
  machine_mode insn_mode = value_mode;
  int icode = NO_INSN_CODE;
  // Starts at the mode of the call's value and widens until the machine has a pattern. Running out
  // of modes ends in VOIDmode and the library call.
  while (insn_mode != VOIDmode) {
    icode = strlen_optab->handlers[insn_mode].insn_code;
    if (icode != NO_INSN_CODE) break;
    insn_mode = GET_MODE_WIDER_MODE(insn_mode);
  }
  if (insn_mode == VOIDmode) return expand_call(exp, target, 0);

  rtx result = target;
  // The caller's target is reused only if it is a pseudo register of the pattern's mode that
  // operand 0 accepts; hard registers are refused.
  if (!(result != nullptr && GET_CODE(result) == REG && GET_MODE(result) == insn_mode &&
        REGNO(result) >= FIRST_PSEUDO_REGISTER && operand_accepts(icode, 0, result)))
    result = gen_reg_rtx(insn_mode);
  rtx src_rtx = memory_address(BLKmode, expand_expr(src, nullptr, ptr_mode, INTENT_VALUE));
  if (!operand_accepts(icode, 1, src_rtx)) src_rtx = copy_to_mode_reg(SImode, src_rtx);
  rtx char_rtx = const0_rtx;
  if (!operand_accepts(icode, 2, char_rtx)) char_rtx = copy_to_mode_reg(insn_operand_mode[icode][2], char_rtx);
  // The operands are the result, the string's memory, the character to search for (zero, the
  // terminator) and the alignment in bytes.
  emit_insn(insn_gen_function[icode](result, gen_rtx(MEM, BLKmode, src_rtx), char_rtx, gen_int(align), nullptr,
                                     nullptr, nullptr, nullptr));
  // The pattern may have been found in a mode wider than the call's value.
  return result_in_mode(result, value_mode, target);
}

// Expands both memcpy and strcpy with a known source length. For strcpy the caller has appended
// the length as a third argument, which FROM_STRCPY records. The value is the destination address,
// as both functions require.
rtx expand_memcpy(tree exp, rtx target, bool from_strcpy) {
  tree arglist = TREE_OPERAND(exp, 1);
  tree dest = TREE_VALUE(arglist);
  tree src = TREE_VALUE(TREE_CHAIN(arglist));
  tree len = TREE_VALUE(TREE_CHAIN(TREE_CHAIN(arglist)));
  int src_align = get_pointer_alignment(src, biggest_alignment_bits()) / 8;
  int dest_align = get_pointer_alignment(dest, biggest_alignment_bits()) / 8;
  if (src_align == 0 || dest_align == 0) {
    // The library strcpy takes two arguments, so the appended length is cut off before falling
    // back to it.
    if (from_strcpy) TREE_CHAIN(TREE_CHAIN(arglist)) = nullptr;
    return expand_call(exp, target, 0);
  }
  rtx dest_addr = expand_expr(dest, nullptr, ptr_mode, INTENT_SUM);
  rtx dest_mem = gen_rtx(MEM, BLKmode, memory_address(BLKmode, dest_addr));
  set_rtx_flag(dest_mem, RTX_S_FLAG, points_to_aggregate(dest));
  rtx src_mem = gen_rtx(MEM, BLKmode, memory_address(BLKmode, expand_expr(src, nullptr, ptr_mode, INTENT_SUM)));
  set_rtx_flag(src_mem, RTX_S_FLAG, points_to_aggregate(src));
  // The move can rely only on the weaker of the two alignments: a source aligned to 1 byte and a
  // destination aligned to 4 give 1.
  emit_block_move(dest_mem, src_mem, expand_expr(len, nullptr, VOIDmode, 0),
                  src_align < dest_align ? src_align : dest_align);
  // The address was expanded as a possible sum, so it is turned into an ordinary operand before it
  // is handed back as the value.
  return force_operand(dest_addr, nullptr);
}

// The counterpart of expand_memcpy for memcmp and for strcmp with a known length. The comparison
// is done in SImode and converted to the mode of the call.
rtx expand_memcmp(tree exp, rtx target, bool from_strcmp) {
  tree arglist = TREE_OPERAND(exp, 1);
  tree arg1 = TREE_VALUE(arglist);
  tree arg2 = TREE_VALUE(TREE_CHAIN(arglist));
  tree len = TREE_VALUE(TREE_CHAIN(TREE_CHAIN(arglist)));
  machine_mode value_mode = tree_mode(TREE_TYPE(exp));
  int arg1_align = get_pointer_alignment(arg1, biggest_alignment_bits()) / 8;
  int arg2_align = get_pointer_alignment(arg2, biggest_alignment_bits()) / 8;
  if (arg1_align == 0 || arg2_align == 0) {
    // As with strcpy, the length added for the inline form must not reach the library strcmp.
    if (from_strcmp) TREE_CHAIN(TREE_CHAIN(arglist)) = nullptr;
    return expand_call(exp, target, 0);
  }
  machine_mode insn_mode = SImode;
  rtx result = target;
  if (!(result != nullptr && GET_CODE(result) == REG && GET_MODE(result) == insn_mode &&
        REGNO(result) >= FIRST_PSEUDO_REGISTER))
    result = gen_reg_rtx(insn_mode);
  emit_insn(gen_cmpstrsi(result,
                         gen_rtx(MEM, BLKmode, expand_expr(arg1, nullptr, ptr_mode, INTENT_VALUE)),
                         gen_rtx(MEM, BLKmode, expand_expr(arg2, nullptr, ptr_mode, INTENT_VALUE)),
                         expand_expr(len, nullptr, VOIDmode, 0),
                         gen_int(arg1_align < arg2_align ? arg1_align : arg2_align)));
  return result_in_mode(result, value_mode, target);
}

// The block of saved argument registers, made once per function at its
// start.
rtx expand_apply_args_once() {
  // Saving the argument registers is useful only before the body changes them, so the code is
  // built aside and placed after the function's first insn. Later calls share the one block
  // through apply_args_value.
  if (apply_args_value != nullptr) return apply_args_value;
  start_sequence();
  rtx temp = expand_builtin_apply_args();
  rtx seq = get_insns();
  end_sequence();
  apply_args_value = temp;
  push_topmost_sequence();
  emit_insns_before(seq, NEXT_INSN(get_insns()));
  pop_topmost_sequence();
  return temp;
}

// A call with the saved arguments: the function, the block and its size
// (zero when an argument has the wrong type).
rtx expand_apply(tree arglist) {
  // The tests run left to right, and each list node is checked before the next one is read, so a
  // short argument list yields zero.
  if (arglist == nullptr || !POINTER_TYPE_P(TREE_TYPE(TREE_VALUE(arglist))) || TREE_CHAIN(arglist) == nullptr ||
      !POINTER_TYPE_P(TREE_TYPE(TREE_VALUE(TREE_CHAIN(arglist)))) ||
      TREE_CHAIN(TREE_CHAIN(arglist)) == nullptr ||
      TREE_CODE(TREE_TYPE(TREE_VALUE(TREE_CHAIN(TREE_CHAIN(arglist))))) != INTEGER_TYPE)
    return const0_rtx;
  rtx ops[3];
  tree t = arglist;
  for (int i = 0; i < 3; i++, t = TREE_CHAIN(t)) ops[i] = expand_expr(TREE_VALUE(t), nullptr, VOIDmode, 0);
  return expand_builtin_apply(ops[0], ops[1], ops[2]);
}

// A word of the current function's argument information, chosen by a
// constant.
rtx expand_args_info(tree arglist) {
  // The structure is read as an array of ints, so valid indexes run from 0 to its size in ints
  // minus one.
  int nwords = sizeof(CUMULATIVE_ARGS) / sizeof(int);
  const int *word = reinterpret_cast<const int *>(&current_function_args_info);
  if (arglist == nullptr) {
    error("missing argument in `__builtin_args_info'");
    return const0_rtx;
  }
  tree arg = TREE_VALUE(arglist);
  if (TREE_CODE(arg) != INTEGER_CST) {
    error("argument of `__builtin_args_info' must be constant");
    return const0_rtx;
  }
  int wordnum = static_cast<int>(TREE_INT_CST_LOW(arg));
  // The high half is tested as well: a constant too wide for an int could otherwise have a low
  // half that looks like a valid index.
  if (wordnum < 0 || wordnum >= nwords || TREE_INT_CST_HIGH(arg) != 0) {
    error("argument of `__builtin_args_info' out of range");
    return const0_rtx;
  }
  return gen_int(word[wordnum]);
}

// The frame address or return address of the frame a constant count up.
rtx expand_frame_or_return_address(int code, tree arglist) {
  if (arglist == nullptr) return const0_rtx;
  tree arg = TREE_VALUE(arglist);
  // The count must be known now, because the walk up the frames is unrolled into one load per
  // frame.
  if (TREE_CODE(arg) != INTEGER_CST || tree_int_cst_sgn(arg) < 0) {
    error("invalid arg to `__builtin_return_address'");
    return const0_rtx;
  }
  // Each frame is a load of the one before: a count far above any call
  // depth real code walks would make a chain of insns that the passes
  // after the expander take time on out of all proportion.
  constexpr unsigned max_frame_count = 4096;
  if (TREE_INT_CST_HIGH(arg) != 0 || TREE_INT_CST_LOW(arg) > max_frame_count) {
    error("argument of `__builtin_return_address' too large");
    return const0_rtx;
  }
  rtx tem = expand_builtin_return_addr(code, static_cast<int>(TREE_INT_CST_LOW(arg)), hard_frame_pointer_rtx);
  // A return address comes back as a memory reference; copying it to a register reads it at this
  // point.
  if (code == BUILTIN_RETURN_ADDRESS && GET_CODE(tem) != REG) tem = copy_to_reg(tem);
  return tem;
}

// The length string comparison may look at: the smaller constant length
// of the two strings (with its terminator), else the one known; null when
// neither is known.
tree strcmp_compare_length(tree arglist) {
  // Each length gains 1 for the terminator, since two strings are settled at the latest where the
  // shorter one ends. "abc" and "hello" give 4 and 6, so 4 bytes are compared.
  tree len1 = c_strlen(TREE_VALUE(arglist));
  if (len1 != nullptr) len1 = size_binop(PLUS_EXPR, integer_one_node, len1);
  tree len2 = c_strlen(TREE_VALUE(TREE_CHAIN(arglist)));
  if (len2 != nullptr) len2 = size_binop(PLUS_EXPR, integer_one_node, len2);
  if (len1 == nullptr && len2 == nullptr) return nullptr;
  tree len = len1;
  if (len1 == nullptr) {
    len = len2;
  } else if (TREE_CODE(len1) == INTEGER_CST) {
    // Only two constants can be ordered here. If just one length is constant, that one is used.
    if (len2 != nullptr && TREE_CODE(len2) == INTEGER_CST && tree_int_cst_lt(len2, len1)) len = len2;
  } else if (len2 != nullptr) {
    len = len2;
  }
  return len;
}

}  // namespace

// TEM is the frame address to start from. Each step loads the word stored there, the caller's
// frame pointer, so a count of 0 stays in the current frame. With a count of 1, a return address
// is found 4 bytes above the frame address loaded once. That result is an unread memory reference,
// not a register.
rtx expand_builtin_return_addr(int fndecl_code, int count, rtx tem) {
  for (int i = 0; i < count; i++) {
    tem = memory_address(SImode, tem);
    tem = copy_to_reg(gen_rtx(MEM, SImode, tem));
  }
  if (fndecl_code == BUILTIN_FRAME_ADDRESS) return tem;
  return gen_rtx(MEM, SImode, memory_address(SImode, plus_constant(tem, 4)));
}

// The switch picks an inline expansion. A case that can't handle its arguments breaks out to the
// ordinary call at the end, so break means "call the library function". The callee must be the
// address of a function declaration, as the first line takes it apart without a test.
rtx expand_builtin(tree exp, rtx target, rtx subtarget, machine_mode, int ignore) {
  tree fndecl = TREE_OPERAND(TREE_OPERAND(exp, 0), 0);
  tree arglist = TREE_OPERAND(exp, 1);
  machine_mode value_mode = tree_mode(TREE_TYPE(exp));
  int code = DECL_FUNCTION_CODE(fndecl);
  // Consulted only by ffs and the string and memory functions; the other cases have conditions of
  // their own.
  bool inline_allowed = optimize > 0 || called_by_builtin_name(fndecl);

  switch (code) {
    case BUILTIN_ABS:
    case BUILTIN_LABS:
    case BUILTIN_FABS:
      expand_internal_error("an abs built-in reached the expander");

    case BUILTIN_SIN:
    case BUILTIN_COS:
      // Sine and cosine are expanded inline only under fast math, whereas the square root always
      // goes to expand_math, which adds its own NaN check.
      if (!flag_fast_math) break;
      return expand_math(exp, target, subtarget, code == BUILTIN_SIN ? sin_optab : cos_optab);
    case BUILTIN_FSQRT:
      return expand_math(exp, target, subtarget, sqrt_optab);

    case BUILTIN_APPLY_ARGS:
      return expand_apply_args_once();

    case BUILTIN_APPLY:
      return expand_apply(arglist);

    case BUILTIN_RETURN:
      if (arglist != nullptr && POINTER_TYPE_P(TREE_TYPE(TREE_VALUE(arglist))))
        expand_builtin_return(expand_expr(TREE_VALUE(arglist), nullptr, VOIDmode, 0));
      return const0_rtx;

    case BUILTIN_SAVEREGS:
      return expand_saveregs(exp, target, ignore);

    case BUILTIN_ARGS_INFO:
      return expand_args_info(arglist);

    case BUILTIN_NEXT_ARG:
      return expand_next_arg(arglist);

    case BUILTIN_CLASSIFY_TYPE:
      if (arglist == nullptr) return gen_int(-1);
      return gen_int(classify_type(TREE_TYPE(TREE_VALUE(arglist))));

    // Decided from the form of the tree alone. The argument is never expanded, so its side effects
    // don't take place. A string literal counts as constant through its address.
    case BUILTIN_CONSTANT_P: {
      if (arglist == nullptr) return const0_rtx;
      tree arg = strip_mode_nops(TREE_VALUE(arglist));
      bool constant = TREE_CODE_CLASS(TREE_CODE(arg)) == 'c' ||
                      (TREE_CODE(arg) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(arg, 0)) == STRING_CST);
      return constant ? const1_rtx : const0_rtx;
    }

    case BUILTIN_FRAME_ADDRESS:
    case BUILTIN_RETURN_ADDRESS:
      return expand_frame_or_return_address(code, arglist);

    case BUILTIN_ALLOCA:
      if (arglist == nullptr || TREE_CODE(TREE_TYPE(TREE_VALUE(arglist))) != INTEGER_TYPE) break;
      return allocate_dynamic_stack_space(expand_expr(TREE_VALUE(arglist), nullptr, VOIDmode, 0), target, 8);

    case BUILTIN_FFS: {
      if (!inline_allowed || arglist == nullptr || TREE_CODE(TREE_TYPE(TREE_VALUE(arglist))) != INTEGER_TYPE) break;
      rtx op0 = expand_expr(TREE_VALUE(arglist), subtarget, VOIDmode, 0);
      rtx result = expand_unop(tree_mode(TREE_TYPE(TREE_VALUE(arglist))), ffs_optab, op0, target, 1);
      // There is no fallback here: once the argument has been accepted, the expansion must
      // succeed.
      if (result == nullptr) expand_internal_error("ffs could not be expanded:", op0);
      return result;
    }

    case BUILTIN_STRLEN:
      if (!inline_allowed || !is_pointer_arg(arglist)) break;
      return expand_strlen(exp, target, value_mode);

    case BUILTIN_STRCPY: {
      if (!inline_allowed || !is_pointer_arg(arglist) || !is_pointer_arg(TREE_CHAIN(arglist))) break;
      tree len = c_strlen(TREE_VALUE(TREE_CHAIN(arglist)));
      if (len == nullptr) break;
      // The terminator is copied too, so a source of "abc" moves 4 bytes.
      len = size_binop(PLUS_EXPR, len, integer_one_node);
      // This changes the call's own argument list, which is why expand_memcpy is told where the
      // length came from and can take it off again.
      chainon(arglist, build_tree_list(nullptr, len));
      return expand_memcpy(exp, target, true);
    }

    case BUILTIN_MEMCPY:
      if (!inline_allowed || !is_pointer_arg(arglist) || !is_pointer_arg(TREE_CHAIN(arglist)) ||
          TREE_CHAIN(TREE_CHAIN(arglist)) == nullptr ||
          TREE_CODE(TREE_TYPE(TREE_VALUE(TREE_CHAIN(TREE_CHAIN(arglist))))) != INTEGER_TYPE)
        break;
      return expand_memcpy(exp, target, false);

    case BUILTIN_STRCMP: {
      if (!inline_allowed || !is_pointer_arg(arglist) || !is_pointer_arg(TREE_CHAIN(arglist))) break;
      tree len = strcmp_compare_length(arglist);
      if (len == nullptr) break;
      // Appended in place as for strcpy; expand_memcmp removes it when it has to call the library.
      chainon(arglist, build_tree_list(nullptr, len));
      return expand_memcmp(exp, target, true);
    }

    case BUILTIN_MEMCMP:
      if (!inline_allowed || !is_pointer_arg(arglist) || !is_pointer_arg(TREE_CHAIN(arglist)) ||
          TREE_CHAIN(TREE_CHAIN(arglist)) == nullptr ||
          TREE_CODE(TREE_TYPE(TREE_VALUE(TREE_CHAIN(TREE_CHAIN(arglist))))) != INTEGER_TYPE)
        break;
      return expand_memcmp(exp, target, false);

    // After the error the call is still expanded, so the caller gets an rtx to carry on with.
    default:
      error("built-in function `%s' not currently supported", IDENTIFIER_POINTER(DECL_NAME(fndecl)));
      break;
  }
  return expand_call(exp, target, ignore);
}

// Returns the alignment in bits that the pointer EXP is known to have, at most MAX_ALIGN, or 0
// when EXP isn't a pointer. It starts from the pointed-to type and walks inward through
// conversions and constant offsets towards an object whose alignment is declared. MAX_ALIGN must
// be a power of two, because it is used as a mask and halved.
int get_pointer_alignment(tree exp, unsigned max_align) {
  if (TREE_CODE(TREE_TYPE(exp)) != POINTER_TYPE) return 0;
  unsigned align = TYPE_ALIGN(TREE_TYPE(TREE_TYPE(exp)));
  if (align > max_align) align = max_align;

  for (;;) {
    switch (TREE_CODE(exp)) {
      case NOP_EXPR:
      case CONVERT_EXPR:
      case NON_LVALUE_EXPR: {
        exp = TREE_OPERAND(exp, 0);
        if (TREE_CODE(TREE_TYPE(exp)) != POINTER_TYPE) return static_cast<int>(align);
        unsigned inner = TYPE_ALIGN(TREE_TYPE(TREE_TYPE(exp)));
        // The type inside the conversion replaces the outer one. A char pointer cast to int * is
        // thus known to be aligned for char only, whatever the cast claims.
        align = inner < max_align ? inner : max_align;
        break;
      }
      case PLUS_EXPR:
        // A variable offset ends the walk. A constant one lowers the cap until the offset in bits
        // is a multiple of it: an offset of 2 bytes is 16 bits, so a cap of 32 drops to 16 and
        // stays there.
        if (TREE_CODE(TREE_OPERAND(exp, 1)) != INTEGER_CST) return static_cast<int>(align);
        while ((TREE_INT_CST_LOW(TREE_OPERAND(exp, 1)) * 8u & (max_align - 1)) != 0) max_align >>= 1;
        exp = TREE_OPERAND(exp, 0);
        break;
      case ADDR_EXPR: {
        tree obj = TREE_OPERAND(exp, 0);
        // i386_align_funcs is a power of two in bytes, and adding 3 turns it into bits: 4 gives 1
        // << 7, which is 128 bits or 16 bytes.
        if (TREE_CODE(obj) == FUNCTION_DECL)
          align = 1u << (i386_align_funcs + 3);
        else if (TREE_CODE_CLASS(TREE_CODE(obj)) == 'd')
          align = static_cast<unsigned>(DECL_ALIGN(obj));
        // A declared object may be aligned better than its type asks, so its own figure replaces
        // the one found so far, within the cap left by any offsets.
        return static_cast<int>(align < max_align ? align : max_align);
      }
      default:
        return static_cast<int>(align);
    }
  }
}

// Recognises the address of a string literal, alone or in a sum with an offset on either side. It
// returns the literal and stores the offset, which may be a variable expression. On a null return
// *PTR_OFFSET is not set, so callers must test the result first.
tree string_constant(tree arg, tree *ptr_offset) {
  STRIP_NOPS(arg);
  if (TREE_CODE(arg) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(arg, 0)) == STRING_CST) {
    *ptr_offset = integer_zero_node;
    return TREE_OPERAND(arg, 0);
  }
  if (TREE_CODE(arg) == PLUS_EXPR) {
    tree arg0 = TREE_OPERAND(arg, 0);
    tree arg1 = TREE_OPERAND(arg, 1);
    STRIP_NOPS(arg0);
    STRIP_NOPS(arg1);
    if (TREE_CODE(arg0) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(arg0, 0)) == STRING_CST) {
      *ptr_offset = arg1;
      return TREE_OPERAND(arg0, 0);
    }
    if (TREE_CODE(arg1) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(arg1, 0)) == STRING_CST) {
      *ptr_offset = arg0;
      return TREE_OPERAND(arg1, 0);
    }
  }
  return nullptr;
}

// Returns the length as a tree, or null when it can't be known now. The tree is a constant for a
// constant offset and may be an expression to compute at run time for a variable one.
tree c_strlen(tree src) {
  tree offset_node;
  tree str = string_constant(src, &offset_node);
  if (str == nullptr) return nullptr;
  int max = TREE_STRING_LENGTH(str);
  const char *ptr = TREE_STRING_POINTER(str);
  if (TREE_CODE(offset_node) != INTEGER_CST) {
    // With a variable offset the answer is the string's length minus the offset, which holds only
    // if no zero byte could end the string sooner. For a length of 5 and an offset i the result is
    // 5 - i.
    for (int i = 0; i < max; i++)
      if (ptr[i] == 0) return nullptr;
    return size_binop(MINUS_EXPR, size_int(static_cast<unsigned>(max)), offset_node);
  }
  if (TREE_INT_CST_HIGH(offset_node) != 0) return nullptr;
  unsigned offset = TREE_INT_CST_LOW(offset_node);
  // An offset equal to the length is accepted and gives 0, as no bytes are left to examine.
  if (offset > static_cast<unsigned>(max)) {
    warning("offset outside bounds of constant string");
    return nullptr;
  }
  // The count is bounded by the bytes left in the literal, so an array without a terminator isn't
  // read past its end. With 5 bytes "ab\0cd", offset 0 gives 2, and offset 3 also gives 2.
  return size_int(static_cast<unsigned>(strnlen(ptr + offset, static_cast<size_t>(max) - offset)));
}

}  // namespace compiler
