// Moving a variable that lives in a pseudo register into a stack slot once
// it turns out that it must live in memory.
#include "compiler/core/obstack/obstack.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/function.h"

namespace compiler {

void put_var_into_stack(tree decl) {
  bool is_save_expr = TREE_CODE(decl) == SAVE_EXPR;
  rtx reg = is_save_expr ? SAVE_EXPR_RTL(decl) : DECL_RTL(decl);
  if (reg == nullptr) return;
  auto decl_mode = static_cast<machine_mode>(is_save_expr ? TYPE_MODE(TREE_TYPE(decl)) : DECL_MODE(decl));
  machine_mode promoted_mode = GET_MODE(reg);

  // A variable of a suspended containing function is moved in that
  // function's frame.
  tree context = is_save_expr ? SAVE_EXPR_CONTEXT(decl) : decl_function_context(decl);
  saved_function_context *function = nullptr;
  if (context != current_function_decl && context != nullptr) function = find_function_data(context);

  // A nonlocal variable addressed through a pseudo has that pseudo moved.
  if (!is_save_expr && DECL_NONLOCAL(decl) && GET_CODE(reg) == MEM && GET_CODE(XEXP(reg, 0)) == REG &&
      REGNO(XEXP(reg, 0)) > LAST_VIRTUAL_REGISTER) {
    reg = XEXP(reg, 0);
    decl_mode = promoted_mode = GET_MODE(reg);
  }

  if (GET_CODE(reg) == REG) {
    put_reg_into_stack(function, reg, TREE_TYPE(decl), promoted_mode, decl_mode, TREE_SIDE_EFFECTS(decl));
  } else if (GET_CODE(reg) == CONCAT) {
    // The second part first, so that the first part gets the lower address.
    tree part_type = TREE_TYPE(TREE_TYPE(decl));
    rtx lopart = XEXP(reg, 0);
    rtx hipart = XEXP(reg, 1);
    put_reg_into_stack(function, hipart, part_type, GET_MODE(hipart), GET_MODE(hipart), TREE_SIDE_EFFECTS(decl));
    put_reg_into_stack(function, lopart, part_type, GET_MODE(lopart), GET_MODE(lopart), TREE_SIDE_EFFECTS(decl));
    // The pair becomes one memory reference at the first part's address.
    rtx addr = XEXP(lopart, 0);
    if (GET_CODE(addr) == PLUS) addr = copy_rtx(addr);
    PUT_CODE(reg, MEM);
    XEXP(reg, 0) = addr;
    set_rtx_flag(reg, RTX_V_FLAG, MEM_VOLATILE_P(lopart));
    set_rtx_flag(reg, RTX_S_FLAG, false);
    set_rtx_flag(reg, RTX_U_FLAG, false);
  }
}

void put_reg_into_stack(saved_function_context *function, rtx reg, tree type, machine_mode promoted_mode,
                        machine_mode decl_mode, int volatile_p) {
  rtx new_rtx = nullptr;
  int max_reg = function ? function->max_parm_reg : max_parm_reg;
  rtx *homes = function ? function->parm_reg_stack_loc : parm_reg_stack_loc;
  if (REGNO(reg) < max_reg && homes != nullptr) new_rtx = homes[REGNO(reg)];
  if (new_rtx == nullptr) {
    int size = GET_MODE_SIZE(decl_mode);
    new_rtx = function ? assign_outer_stack_local(decl_mode, size, 0, function)
                       : assign_stack_local(decl_mode, size, 0);
  }

  // The register rtx itself becomes the memory reference, so that every
  // insn sharing it now refers to the slot.
  PUT_CODE(reg, MEM);
  PUT_MODE(reg, decl_mode);
  XEXP(reg, 0) = XEXP(new_rtx, 0);
  set_rtx_flag(reg, RTX_V_FLAG, volatile_p != 0);
  set_rtx_flag(reg, RTX_S_FLAG, type != nullptr && AGGREGATE_TYPE_P(type));
  set_rtx_flag(reg, RTX_U_FLAG, false);
  set_rtx_flag(reg, RTX_I_FLAG, false);

  int unsignedp = type != nullptr && TREE_UNSIGNED(type);
  if (function != nullptr) {
    auto *entry = static_cast<var_refs_queue *>(
        obstack_alloc(function->tree_state.saveable_obstack, sizeof(var_refs_queue)));
    entry->modified = reg;
    entry->promoted_mode = promoted_mode;
    entry->unsignedp = unsignedp;
    entry->next = function->fixup_var_refs_queue;
    function->fixup_var_refs_queue = entry;
  } else {
    fixup_var_refs(reg, promoted_mode, unsignedp);
  }
}

}  // namespace compiler
