// The entry and exit code of a function, written as assembly text: the frame
// pointer, the frame, the saved registers and, under -fpic, the load of the
// global offset table's address into bx.
#include <cstdio>

#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"
#include "compiler/i386/i386_output.h"
#include "compiler/target/md_local.h"
#include "compiler/output/varasm.h"
#include "compiler/core/flow.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

namespace {

bool pic_register_used() {
  return flag_pic && (current_function_uses_pic_offset_table || current_function_uses_const_pool);
}

// The registers below this limit are candidates for saving; bp is one of
// them only when it is not the frame pointer.
int register_limit() { return frame_pointer_needed ? FRAME_POINTER_REGNUM : STACK_POINTER_REGNUM; }

bool must_save(int regno, bool pic) {
  return (regs_ever_live[regno] && !call_used_regs[regno]) ||
         (regno == PIC_OFFSET_TABLE_REGNUM && pic);
}

int saved_register_count() {
  bool pic = pic_register_used();
  int n = 0;
  for (int regno = 0; regno < register_limit(); regno++)
    if (must_save(regno, pic)) n++;
  return n;
}

rtx bp_slot(int offset) {
  return gen_rtx(MEM, SImode, gen_rtx(PLUS, SImode, md_local::gen_si_reg(FRAME_POINTER_REGNUM),
                                      gen_rtx(CONST_INT, VOIDmode, offset)));
}

}  // namespace

int simple_386_epilogue() {
  if (!reload_completed) return 0;
  return saved_register_count() == 0 || !frame_pointer_needed;
}

void function_prologue(FILE *file, int size) {
  rtx xops[4];
  bool pic = pic_register_used();
  xops[0] = md_local::gen_si_reg(STACK_POINTER_REGNUM);
  xops[1] = md_local::gen_si_reg(FRAME_POINTER_REGNUM);
  xops[2] = gen_rtx(CONST_INT, VOIDmode, size);
  if (frame_pointer_needed) {
    output_asm_insn("push%L1 %1", xops);
    output_asm_insn("mov%L0 %0,%1", xops);
  }
  if (size) output_asm_insn("sub%L0 %2,%0", xops);

  for (int regno = register_limit() - 1; regno >= 0; regno--) {
    if (!must_save(regno, pic)) continue;
    xops[0] = md_local::gen_si_reg(regno);
    output_asm_insn("push%L0 %0", xops);
  }

  if (pic) {
    xops[0] = md_local::gen_si_reg(PIC_OFFSET_TABLE_REGNUM);
    xops[1] = gen_label_rtx();
    output_asm_insn("call %P1", xops);
    std::fprintf(file, ".%s%d:\n", "L", CODE_LABEL_NUMBER(xops[1]));
    output_asm_insn("pop%L0 %0", xops);
    output_asm_insn("addl $_GLOBAL_OFFSET_TABLE_+[.-%P1],%0", xops);
  }
}

// Outputs the epilogue of the current function, whose frame has SIZE bytes
// of locals: restores the saved registers (by pops, after pointing the
// stack at them, or by moves from the frame), removes the frame (leave, or
// mov and pop on the 486; without a frame pointer an add to the stack
// pointer), and returns, popping the arguments when the function pops them
// (through a register and a jump for more than 32767 bytes).
void function_epilogue(FILE *, int size) {
  rtx xops[3];
  bool pic = pic_register_used();
  int limit = register_limit();
  int nregs = saved_register_count();
  int offset = -size - 4 * nregs;
  xops[2] = md_local::gen_si_reg(STACK_POINTER_REGNUM);

  if (nregs > 1 || !frame_pointer_needed) {
    if (frame_pointer_needed) {
      xops[0] = bp_slot(offset);
      output_asm_insn("lea%L2 %0,%2", xops);
    }
    for (int regno = 0; regno < limit; regno++) {
      if (!must_save(regno, pic)) continue;
      xops[0] = md_local::gen_si_reg(regno);
      output_asm_insn("pop%L0 %0", xops);
    }
  } else {
    for (int regno = 0; regno < limit; regno++) {
      if (!must_save(regno, pic)) continue;
      xops[0] = md_local::gen_si_reg(regno);
      xops[1] = bp_slot(offset);
      output_asm_insn("mov%L0 %1,%0", xops);
      offset += 4;
    }
  }

  if (frame_pointer_needed) {
    if (target_flags & MASK_486) {
      xops[0] = md_local::gen_si_reg(FRAME_POINTER_REGNUM);
      output_asm_insn("mov%L2 %0,%2", xops);
      output_asm_insn("pop%L0 %0", xops);
    } else {
      output_asm_insn("leave", xops);
    }
  } else if (size) {
    xops[0] = gen_rtx(CONST_INT, VOIDmode, size);
    output_asm_insn("add%L2 %0,%2", xops);
  }

  if (current_function_pops_args && current_function_args_size) {
    xops[1] = gen_rtx(CONST_INT, VOIDmode, current_function_pops_args);
    if (current_function_pops_args > 32767) {
      xops[0] = md_local::gen_si_reg(2);
      output_asm_insn("pop%L0 %0", xops);
      output_asm_insn("add%L2 %1,%2", xops);
      output_asm_insn("jmp %*%0", xops);
    } else {
      output_asm_insn("ret %1", xops);
    }
  } else {
    output_asm_insn("ret", xops);
  }
}

}  // namespace compiler
