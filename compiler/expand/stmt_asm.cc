// Asm statements: the plain form and the form with output and input
// operands and clobbered registers.
#include <alloca.h>
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/expand/stmt_nesting.h"
#include "compiler/target/constraint_letters.h"
#include "compiler/core/lowering.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

constexpr int max_asm_operands = 10;

// Whether constraint character C lets an operand live in a register; for
// an input the matching-operand digits 0-4 do too. The expander reads '#'
// as a letter that allows one.
bool allows_register(char c, bool input) {
  const constraint_letter &l = constraint_letter_of(c);
  if (l.role == constraint_role::matching) return input;
  return letter_allows_register(l) || l.modifier == constraint_modifier::skip_rest;
}

}  // namespace

void expand_asm(tree body) {
  if (TREE_CODE(body) == ADDR_EXPR) body = TREE_OPERAND(body, 0);
  emit_insn(gen_rtx(ASM_INPUT, VOIDmode, TREE_STRING_POINTER(body)));
  last_expr_type = nullptr;
}

// Emits the asm statement STRING with the OUTPUTS, INPUTS and CLOBBERS lists
// (VOL: volatile; FILENAME and LINE for its messages): checks the
// constraints, gives each output an lvalue or a new register (the tree
// operand replaced by it) and each input its value (in memory when the
// constraint allows no register), and emits one ASM_OPERANDS set, or a
// PARALLEL of one per output plus the clobbers.  A fault in an operand is
// reported and the statement dropped.
void expand_asm_operands(tree string, tree outputs, tree inputs, tree clobbers, int vol, const char *filename,
                         int line) {
  int noutputs = list_length(outputs);
  int ninputs = list_length(inputs);
  int nclobbers = 0;

  for (tree tail = clobbers; tail != nullptr; tail = TREE_CHAIN(tail)) {
    const char *regname = TREE_STRING_POINTER(TREE_VALUE(tail));
    int i = decode_reg_name(regname);
    if (i >= 0 || i == -4) nclobbers++;
    else if (i == -2) error("unknown register name `%s' in `asm'", regname);
  }
  last_expr_type = nullptr;

  rtx *output_rtx = static_cast<rtx *>(alloca((noutputs + 1) * sizeof(rtx)));
  int i = 0;
  for (tree tail = outputs; tail != nullptr; tail = TREE_CHAIN(tail), i++) {
    tree val = TREE_VALUE(tail);
    tree type = TREE_TYPE(val);
    if (type == error_mark_node) return;
    const char *constraint = TREE_STRING_POINTER(TREE_PURPOSE(tail));
    int len = TREE_STRING_LENGTH(TREE_PURPOSE(tail)) - 1;
    bool found_equal = false, allows_reg = false;
    for (int j = 0; j < len; j++) {
      char c = constraint[j];
      if (c == '+') {
        error("output operand constraint contains `+'");
        return;
      }
      if (c == '=') found_equal = true;
      else if (allows_register(c, false)) allows_reg = true;
    }
    if (!found_equal) {
      error("output operand constraint lacks `='");
      return;
    }

    if (TREE_CODE(val) == INDIRECT_REF ||
        (TREE_CODE_CLASS(TREE_CODE(val)) == 'd' &&
         !(GET_CODE(DECL_RTL(val)) == REG && GET_MODE(DECL_RTL(val)) != TYPE_MODE(type))) ||
        !allows_reg) {
      if (!allows_reg) mark_addressable(val);
      output_rtx[i] = expand_expr(val, nullptr, VOIDmode, INTENT_VALUE);
      if (output_rtx[i] == nullptr) return;  // the expansion failed and said so
      if (!allows_reg && GET_CODE(output_rtx[i]) != MEM) error("output number %d not directly addressable", i);
    } else {
      if (TYPE_MODE(type) == BLKmode) {
        output_rtx[i] = assign_stack_temp(BLKmode, int_size_in_bytes(type), 0);
        set_rtx_flag(output_rtx[i], RTX_S_FLAG, AGGREGATE_TYPE_P(type));
      } else {
        output_rtx[i] = gen_reg_rtx(static_cast<machine_mode>(TYPE_MODE(type)));
      }
      TREE_VALUE(tail) = make_tree(type, output_rtx[i]);
    }
  }

  if (noutputs + ninputs > max_asm_operands) {
    error("more than %d operands in `asm'", max_asm_operands);
    return;
  }

  rtvec argvec = rtvec_alloc(ninputs);
  rtvec constraints = rtvec_alloc(ninputs);
  rtx body = gen_rtx(ASM_OPERANDS, VOIDmode, TREE_STRING_POINTER(string), "", 0, argvec, constraints, filename, line);
  set_rtx_flag(body, RTX_V_FLAG, vol != 0);

  i = 0;
  for (tree tail = inputs; tail != nullptr; tail = TREE_CHAIN(tail), i++) {
    tree val = TREE_VALUE(tail);
    if (TREE_TYPE(val) == error_mark_node) return;
    if (TREE_PURPOSE(tail) == nullptr) {
      error("hard register `%s' listed as input operand to `asm'", TREE_STRING_POINTER(TREE_VALUE(tail)));
      return;
    }
    const char *constraint = TREE_STRING_POINTER(TREE_PURPOSE(tail));
    int len = TREE_STRING_LENGTH(TREE_PURPOSE(tail)) - 1;
    bool allows_reg = false;
    for (int j = 0; j < len; j++) {
      char c = constraint[j];
      if (c == '=' || c == '+') {
        error("input operand constraint contains `%c'", c);
        return;
      }
      if (allows_register(c, true)) allows_reg = true;
    }
    if (!allows_reg) mark_addressable(val);

    tree type = TREE_TYPE(val);
    auto mode = static_cast<machine_mode>(TYPE_MODE(type));
    rtx op = expand_expr(val, nullptr, VOIDmode, 0);
    if (op == nullptr) return;  // the expansion failed and said so
    if (CONSTANT_P(op) && !general_operand(op, mode)) {
      if (allows_reg) op = force_reg(mode, op);
      else op = force_const_mem(mode, op);
    }
    if (!allows_reg && (GET_CODE(op) == REG || GET_CODE(op) == SUBREG || GET_CODE(op) == CONCAT)) {
      rtx memloc = assign_stack_temp(mode, int_size_in_bytes(type), 1);
      set_rtx_flag(memloc, RTX_S_FLAG, AGGREGATE_TYPE_P(type));
      emit_move_insn(memloc, op);
      op = memloc;
    }
    XVECEXP(body, 3, i) = op;
    XVECEXP(body, 4, i) = gen_rtx(ASM_INPUT, mode, constraint);
  }

  for (i = 0; i < ninputs; i++) XVECEXP(body, 3, i) = protect_from_queue(XVECEXP(body, 3, i), 0);
  for (i = 0; i < noutputs; i++) output_rtx[i] = protect_from_queue(output_rtx[i], 1);

  if (noutputs == 1 && nclobbers == 0) {
    XSTR(body, 1) = TREE_STRING_POINTER(TREE_PURPOSE(outputs));
    emit_insn(gen_rtx(SET, VOIDmode, output_rtx[0], body));
  } else if (noutputs == 0 && nclobbers == 0) {
    emit_insn(body);
  } else {
    int num = noutputs == 0 ? 1 : noutputs;
    rtx par = gen_rtx(PARALLEL, VOIDmode, rtvec_alloc(num + nclobbers));
    if (noutputs == 0) {
      XVECEXP(par, 0, 0) = body;
    } else {
      i = 0;
      for (tree tail = outputs; tail != nullptr; tail = TREE_CHAIN(tail), i++) {
        rtx op = gen_rtx(ASM_OPERANDS, VOIDmode, TREE_STRING_POINTER(string),
                         TREE_STRING_POINTER(TREE_PURPOSE(tail)), i, argvec, constraints, filename, line);
        set_rtx_flag(op, RTX_V_FLAG, vol != 0);
        XVECEXP(par, 0, i) = gen_rtx(SET, VOIDmode, output_rtx[i], op);
      }
    }
    i = num;
    for (tree tail = clobbers; tail != nullptr; tail = TREE_CHAIN(tail)) {
      int j = decode_reg_name(TREE_STRING_POINTER(TREE_VALUE(tail)));
      if (j == -4) {
        XVECEXP(par, 0, i++) = gen_rtx(CLOBBER, VOIDmode, gen_rtx(MEM, BLKmode, gen_rtx(SCRATCH, VOIDmode)));
      } else if (j >= 0) {
        XVECEXP(par, 0, i++) = gen_rtx(CLOBBER, VOIDmode, gen_rtx(REG, QImode, j));
      }
    }
    emit_insn(par);
  }
  free_temp_slots();
}

}  // namespace compiler
