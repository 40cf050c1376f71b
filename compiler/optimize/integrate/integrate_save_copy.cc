// Saving a function for inlining while compiling a copy of it: the saved
// chain stays as expansion left it, and the chain, register expressions,
// declarations and memory homes that the passes go on to rewrite are fresh
// copies.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/obstacks.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/optimize/integrate/integrate.h"
#include "compiler/optimize/integrate/integrate_save.h"
#include "compiler/core/jump_utils.h"
#include "compiler/core/upcalls.h"

namespace compiler {

namespace {

// The maps of one copying save, indexed by register number, by label
// number less the first label number, and by insn id.
std::vector<rtx> copy_reg_map;
std::vector<rtx> copy_label_map;
int copy_first_label;
std::vector<rtx> copy_insn_map;
// The input vector of the first asm operands met in the insn being copied,
// with its copies, so that the outputs of one asm keep sharing them.
rtvec orig_asm_operands_vector;
rtvec copy_asm_operands_vector;
rtvec copy_asm_constraints_vector;

rtx mapped_label(rtx label) {
  int n = CODE_LABEL_NUMBER(label) - copy_first_label;
  if (n < 0 || static_cast<size_t>(n) >= copy_label_map.size())
    fatal_insn("a label outside the function's range in a chain saved for inlining:", label);
  rtx copy = copy_label_map[static_cast<size_t>(n)];
  if (!copy) fatal_insn("a label of a nested function in a chain saved for inlining:", label);
  return copy;
}

rtx copy_for_inline(rtx orig);

rtvec copy_vector(rtvec v) {
  rtvec copy = rtvec_alloc(GET_NUM_ELEM(v));
  for (int j = 0; j < GET_NUM_ELEM(v); j++) RTVEC_ELT(copy, j) = copy_for_inline(RTVEC_ELT(v, j));
  return copy;
}

// A copy of ORIG for the chain save_for_inline_copying builds: registers
// above the virtual ones become their copy_reg_map copies, labels and insn
// references their copies, constants saved out of the pool are put back in
// a fresh pool, and memory at constant addresses is shared. Stores into
// parameter registers are noted. Fatal on an ADDRESS that is not a saved
// constant.
rtx copy_for_inline(rtx orig) {
  if (!orig) return nullptr;
  rtx x = orig;
  rtx_code code = GET_CODE(x);
  switch (code) {
    case QUEUED: case CONST_INT: case SYMBOL_REF: case PC: case CC0:
      return x;
    case CONST_DOUBLE:
      // A new constant, so that its memory field is not shared.
      if (GET_MODE_CLASS(GET_MODE(x)) == MCLASS_FLOAT)
        return immed_real_const_1(CONST_DOUBLE_REAL(x), GET_MODE(x));
      return immed_double_const(CONST_DOUBLE_LOW(x), CONST_DOUBLE_HIGH(x), VOIDmode);
    case CONST:
      if (RTX_INTEGRATED_P(x))
        return validize_mem(force_const_mem(GET_MODE(x), copy_for_inline(XEXP(x, 0))));
      break;
    case SUBREG:
      if (RTX_INTEGRATED_P(x)) {
        rtx inner = SUBREG_REG(x);
        rtx mem = force_const_mem(GET_MODE(inner), copy_for_inline(XEXP(inner, 0)));
        PUT_MODE(mem, GET_MODE(x));
        return validize_mem(mem);
      }
      break;
    case ADDRESS:
      if (!RTX_INTEGRATED_P(x)) fatal_insn("an address form that is not a saved constant:", x);
      return XEXP(force_const_mem(GET_MODE(x), copy_for_inline(XEXP(x, 0))), 0);
    case ASM_OPERANDS:
      if (orig_asm_operands_vector && XVEC(x, 3) == orig_asm_operands_vector) {
        rtx copy = gen_rtx(ASM_OPERANDS, GET_MODE(x), XSTR(x, 0), XSTR(x, 1), XINT(x, 2),
                           copy_asm_operands_vector, copy_asm_constraints_vector, XSTR(x, 5),
                           XINT(x, 6));
        set_rtx_flag(copy, RTX_V_FLAG, MEM_VOLATILE_P(x));
        return copy;
      }
      break;
    case MEM: {
      rtx addr = XEXP(x, 0);
      rtx_code ac = GET_CODE(addr);
      if (ac == SYMBOL_REF || ac == CONST_INT || ac == HIGH) return x;
      if (ac == CONST) {
        rtx inner = XEXP(addr, 0);
        bool label_sum = GET_CODE(inner) == PLUS &&
                         (GET_CODE(XEXP(inner, 0)) == LABEL_REF || GET_CODE(XEXP(inner, 0)) == ADDRESS);
        if (!label_sum) return x;
      }
      break;
    }
    case LABEL_REF: {
      rtx target = LABEL_REF_NONLOCAL_P(x) ? XEXP(x, 0) : mapped_label(XEXP(x, 0));
      rtx copy = gen_rtx(LABEL_REF, GET_MODE(x), target);
      copy->flags = x->flags;
      return copy;
    }
    case REG:
      if (REGNO(x) > LAST_VIRTUAL_REGISTER) return copy_reg_map[static_cast<size_t>(REGNO(x))];
      return x;
    case SET: {
      rtx dest = SET_DEST(x);
      while (GET_CODE(dest) == STRICT_LOW_PART || GET_CODE(dest) == ZERO_EXTRACT ||
             GET_CODE(dest) == SUBREG)
        dest = XEXP(dest, 0);
      if (GET_CODE(dest) == REG) note_modified_parmregs(dest, nullptr);
      break;
    }
    default:
      break;
  }

  rtx copy = rtx_alloc(code);
  PUT_MODE(copy, GET_MODE(x));
  copy->flags = x->flags;
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    switch (fmt[i]) {
      case 'e':
        XEXP(copy, i) = copy_for_inline(XEXP(x, i));
        break;
      case 'u': {
        rtx insn = XEXP(x, i);
        XEXP(copy, i) = insn ? copy_insn_map[static_cast<size_t>(INSN_UID(insn))] : nullptr;
        break;
      }
      case 'E':
        XVEC(copy, i) = XVEC(x, i) && XVECLEN(x, i) ? copy_vector(XVEC(x, i)) : XVEC(x, i);
        break;
      default:
        copy->fld[i] = x->fld[i];
        break;
    }
  }
  if (code == ASM_OPERANDS && !orig_asm_operands_vector) {
    orig_asm_operands_vector = XVEC(x, 3);
    copy_asm_operands_vector = XVEC(copy, 3);
    copy_asm_constraints_vector = XVEC(copy, 4);
  }
  return copy;
}

tree copy_decl_list(tree list) {
  tree head = nullptr, *tail = &head;
  for (tree d = list; d; d = TREE_CHAIN(d)) {
    tree copy = copy_node(d);
    if (!DECL_ABSTRACT_ORIGIN(copy)) DECL_ABSTRACT_ORIGIN(copy) = d;
    TREE_CHAIN(copy) = nullptr;
    *tail = copy;
    tail = &TREE_CHAIN(copy);
  }
  return head;
}

tree copy_decl_tree(tree block) {
  tree vars = copy_decl_list(BLOCK_VARS(block));
  tree subs = nullptr, *tail = &subs;
  for (tree sub = BLOCK_SUBBLOCKS(block); sub; sub = BLOCK_CHAIN(sub)) {
    tree copy = copy_decl_tree(sub);
    *tail = copy;
    tail = &BLOCK_CHAIN(copy);
  }
  tree copy = copy_node(block);
  BLOCK_VARS(copy) = vars;
  BLOCK_SUBBLOCKS(copy) = subs;
  BLOCK_CHAIN(copy) = nullptr;
  if (!BLOCK_ABSTRACT_ORIGIN(copy)) BLOCK_ABSTRACT_ORIGIN(copy) = block;
  return copy;
}

void copy_decl_rtls(tree block) {
  for (tree d = BLOCK_VARS(block); d; d = TREE_CHAIN(d))
    if (DECL_RTL(d) && GET_CODE(DECL_RTL(d)) == MEM) DECL_RTL(d) = copy_for_inline(DECL_RTL(d));
  for (tree sub = BLOCK_SUBBLOCKS(block); sub; sub = BLOCK_CHAIN(sub)) copy_decl_rtls(sub);
}

// The copied blocks take the copies of their block-end notes.
void adjust_copied_decl_tree(tree block, const std::unordered_map<rtx, rtx> &note_copies) {
  if (BLOCK_END_NOTE(block)) {
    auto found = note_copies.find(BLOCK_END_NOTE(block));
    if (found != note_copies.end()) BLOCK_END_NOTE(block) = found->second;
  }
  for (tree sub = BLOCK_SUBBLOCKS(block); sub; sub = BLOCK_CHAIN(sub))
    adjust_copied_decl_tree(sub, note_copies);
}

// A register expression like reg, in the obstack that may outlive the
// function.
rtx fresh_reg_like(rtx reg) {
  obstack *saved = rtl_obstack;
  rtl_obstack = function_maybepermanent_obstack;
  rtx copy = rtx_alloc(REG);
  rtl_obstack = saved;
  PUT_MODE(copy, GET_MODE(reg));
  copy->flags = reg->flags;
  for (int i = 0; i < GET_RTX_LENGTH(REG); i++) copy->fld[i] = reg->fld[i];
  return copy;
}

}  // namespace

// Saves the current function FNDECL for inlining while it also goes on to
// be compiled: the insn chain is copied (with its registers, labels,
// declarations and block notes) and the compilation continues on the copy,
// the original chain becoming DECL_SAVED_INSNS with its header from
// initialize_for_inline. Pooled constants are first replaced by saved
// forms and the pool emptied. Fatal when the chain does not begin with a
// note or holds an element of unknown kind.
void save_for_inline_copying(tree fndecl) {
  if (!return_label) {
    return_label = gen_label_rtx();
    emit_label(return_label);
  }

  int max_labelno = max_label_num();
  int min_labelno = get_first_label_num();
  int max_regno = max_reg_num();
  rtx head = initialize_for_inline(fndecl, min_labelno, max_labelno, max_regno, 1);

  if (current_function_uses_const_pool) {
    for (rtx insn = get_insns(); insn; insn = NEXT_INSN(insn))
      if (GET_CODE(insn) == INSN || GET_CODE(insn) == JUMP_INSN || GET_CODE(insn) == CALL_INSN) {
        save_constants(&PATTERN(insn));
        if (REG_NOTES(insn)) save_constants(&REG_NOTES(insn));
      }
    // The copy below builds a new pool.
    init_const_rtx_hash_table();
    clear_const_double_mem();
  }

  int max_uid = INSN_UID(head);
  preserve_data();

  rtx insn = get_insns();
  if (GET_CODE(insn) != NOTE) fatal_insn("the chain of a function saved for inlining does not begin with a note:", insn);
  rtx first_copy = rtx_alloc(NOTE);
  INSN_UID(first_copy) = INSN_UID(insn);
  PREV_INSN(first_copy) = NEXT_INSN(first_copy) = nullptr;
  NOTE_SOURCE_FILE(first_copy) = NOTE_SOURCE_FILE(insn);
  NOTE_LINE_NUMBER(first_copy) = NOTE_LINE_NUMBER(insn);
  rtx last_copy = first_copy;

  // Fresh register expressions for everything above the virtual registers;
  // the rest of this compilation works on them, the saved chain on the old.
  copy_reg_map.assign(static_cast<size_t>(max_regno), nullptr);
  for (int i = max_regno - 1; i > LAST_VIRTUAL_REGISTER; i--)
    copy_reg_map[static_cast<size_t>(i)] = fresh_reg_like(regno_reg_rtx[i]);
  for (int i = LAST_VIRTUAL_REGISTER + 1; i < max_regno; i++) regno_reg_rtx[i] = copy_reg_map[static_cast<size_t>(i)];

  copy_first_label = min_labelno;
  copy_label_map.assign(static_cast<size_t>(max_labelno - min_labelno), nullptr);
  // The labels of the functions compiled in the middle of this one are not
  // in its chain.
  for_each_own_label(min_labelno, max_labelno, nested_label_ranges, [min_labelno](int i) {
    copy_label_map[static_cast<size_t>(i - min_labelno)] = gen_label_rtx();
  });
  copy_insn_map.assign(static_cast<size_t>(max_uid), nullptr);

  // Memory homes of variables whose address was taken: instantiating the
  // virtual registers rewrites their addresses.
  for (int i = LAST_VIRTUAL_REGISTER + 1; i < max_regno; i++) {
    rtx r = regno_reg_rtx[i];
    if (r && GET_CODE(r) == MEM) XEXP(r, 0) = copy_for_inline(XEXP(r, 0));
  }

  DECL_INITIAL(fndecl) = copy_decl_tree(DECL_INITIAL(fndecl));
  DECL_ARGUMENTS(fndecl) = copy_decl_list(DECL_ARGUMENTS(fndecl));
  copy_decl_rtls(DECL_INITIAL(fndecl));
  DECL_ABSTRACT_ORIGIN(fndecl) = fndecl;

  std::unordered_map<rtx, rtx> note_copies;
  rtx first_nonparm_insn = get_first_nonparm_insn();
  for (insn = NEXT_INSN(insn); insn; insn = NEXT_INSN(insn)) {
    orig_asm_operands_vector = nullptr;
    if (insn == first_nonparm_insn) set_inline_save_past_parms();
    rtx copy = nullptr;
    switch (GET_CODE(insn)) {
      case NOTE:
        if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_DELETED) break;
        copy = rtx_alloc(NOTE);
        NOTE_SOURCE_FILE(copy) = NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_END ? nullptr : NOTE_SOURCE_FILE(insn);
        NOTE_LINE_NUMBER(copy) = NOTE_LINE_NUMBER(insn);
        if (NOTE_LINE_NUMBER(insn) == NOTE_INSN_BLOCK_END) note_copies[insn] = copy;
        break;
      case INSN:
      case JUMP_INSN:
      case CALL_INSN:
        copy = rtx_alloc(GET_CODE(insn));
        if (GET_CODE(insn) == CALL_INSN)
          CALL_INSN_FUNCTION_USAGE(copy) = copy_for_inline(CALL_INSN_FUNCTION_USAGE(insn));
        else if (GET_CODE(insn) == JUMP_INSN)
          JUMP_LABEL(copy) = JUMP_LABEL(insn) && GET_CODE(JUMP_LABEL(insn)) == CODE_LABEL
                                 ? mapped_label(JUMP_LABEL(insn))
                                 : JUMP_LABEL(insn);
        PATTERN(copy) = copy_for_inline(PATTERN(insn));
        INSN_CODE(copy) = -1;
        LOG_LINKS(copy) = nullptr;
        REG_NOTES(copy) = nullptr;
        set_rtx_flag(copy, RTX_I_FLAG, RTX_INTEGRATED_P(insn));
        break;
      case CODE_LABEL:
        copy = mapped_label(insn);
        LABEL_NAME(copy) = LABEL_NAME(insn);
        LABEL_NUSES(copy) = LABEL_NUSES(insn);
        break;
      case BARRIER:
        copy = rtx_alloc(BARRIER);
        break;
      default:
        fatal_insn("an element of unknown kind in a chain saved for inlining:", insn);
    }
    if (!copy) continue;
    INSN_UID(copy) = INSN_UID(insn);
    copy_insn_map[static_cast<size_t>(INSN_UID(insn))] = copy;
    NEXT_INSN(last_copy) = copy;
    PREV_INSN(copy) = last_copy;
    last_copy = copy;
  }

  adjust_copied_decl_tree(DECL_INITIAL(fndecl), note_copies);

  // The notes go second: a note may refer forward to an insn copied later.
  for (insn = get_insns(); insn; insn = NEXT_INSN(insn)) {
    rtx_code c = GET_CODE(insn);
    if ((c == INSN || c == JUMP_INSN || c == CALL_INSN) && copy_insn_map[static_cast<size_t>(INSN_UID(insn))])
      REG_NOTES(copy_insn_map[static_cast<size_t>(INSN_UID(insn))]) = copy_for_inline(REG_NOTES(insn));
  }

  NEXT_INSN(last_copy) = nullptr;
  finish_inline(fndecl, head);
  set_new_first_and_last_insn(first_copy, last_copy);
}

}  // namespace compiler
