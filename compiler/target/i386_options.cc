// The i386 target switches, the valued -m options and their check, and the
// command-line overrides of single registers (-ffixed-, -fcall-used-,
// -fcall-saved-), which decode the name as the assembly output does.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/target/i386.h"
#include "compiler/core/upcalls.h"

namespace compiler {

// Maps the -m switch names to mask bits, holds the text of the valued options, and turns that text
// into checked numbers. override_options reads target_flags for its default alignments, so the
// switches must have been applied before it runs. It also marks in regs_allocated the registers of
// a given allocation order, which order_regs_for_local_alloc later relies on. fix_register works
// apart from this, on the per-register flag arrays.
const target_switch target_switches[30] = {
    {"80387", MASK_80387},
    {"no-80387", -MASK_80387},
    {"hard-float", MASK_80387},
    {"soft-float", -MASK_80387},
    {"no-soft-float", MASK_80387},
    {"386", -MASK_486},
    {"no-386", MASK_486},
    {"486", MASK_486},
    {"no-486", -MASK_486},
    {"rtd", MASK_RTD},
    {"no-rtd", -MASK_RTD},
    {"align-double", MASK_ALIGN_DOUBLE},
    {"no-align-double", -MASK_ALIGN_DOUBLE},
    {"svr3-shlib", MASK_SVR3_SHLIB},
    {"no-svr3-shlib", -MASK_SVR3_SHLIB},
    {"ieee-fp", MASK_IEEE_FP},
    {"no-ieee-fp", -MASK_IEEE_FP},
    {"fp-ret-in-387", MASK_FLOAT_RETURNS},
    {"no-fp-ret-in-387", -MASK_FLOAT_RETURNS},
    {"no-fancy-math-387", MASK_NO_FANCY_MATH_387},
    {"fancy-math-387", -MASK_NO_FANCY_MATH_387},
    {"no-wide-multiply", MASK_NO_WIDE_MULTIPLY},
    {"wide-multiply", -MASK_NO_WIDE_MULTIPLY},
    {"debug-addr", MASK_DEBUG_ADDR},
    {"no-debug-addr", -MASK_DEBUG_ADDR},
    {"move", -MASK_NO_MOVE},
    {"no-move", MASK_NO_MOVE},
    {"debug-arg", MASK_DEBUG_ARG},
    {"no-debug-arg", -MASK_DEBUG_ARG},
    {"", MASK_80387 | MASK_IEEE_FP | MASK_FLOAT_RETURNS},
};

// Null means that the option was not given, and the code below tests for that before reading the
// text.
const char *i386_reg_alloc_order;
const char *i386_regparm_string;
const char *i386_align_loops_string;
const char *i386_align_jumps_string;
const char *i386_align_funcs_string;

const target_option target_options[5] = {
    {"reg-alloc=", &i386_reg_alloc_order},
    {"regparm=", &i386_regparm_string},
    {"align-loops=", &i386_align_loops_string},
    {"align-jumps=", &i386_align_jumps_string},
    {"align-functions=", &i386_align_funcs_string},
};

int i386_regparm;
int i386_align_loops;
int i386_align_jumps;
int i386_align_funcs;
// Indexed by hard register number. order_regs_for_local_alloc appends the registers still zero
// here after the listed ones: "da" gives 1, 0, 2, 3 and so on up to 16.
char regs_allocated[17];

namespace {

constexpr int REGPARM_MAX = 3;
constexpr int MAX_CODE_ALIGN = 6;

}  // namespace

// The results are hard register numbers, so d is 1 and c is 2. Registers from 7 up have no letter
// and cannot be named in the order.
int i386_register_of_letter(char c) {
  switch (c) {
    case 'a': return 0;
    case 'd': return 1;
    case 'c': return 2;
    case 'b': return 3;
    case 'S': return 4;
    case 'D': return 5;
    case 'B': return 6;
    default: return -1;
  }
}

namespace {

// The value of an alignment option, or the default when it was not given.
int alignment_option(const char *text, const char *message, int default_value) {
  if (!text) return default_value;
  int value = std::atoi(text);
  // The message needs two %d, filled with the value and the limit; 0 and 6 are both accepted.
  if (value < 0 || value > MAX_CODE_ALIGN) fatal(message, value, MAX_CODE_ALIGN);
  return value;
}

}  // namespace

void override_options() {
  if (i386_reg_alloc_order) {
    for (const char *p = i386_reg_alloc_order; *p; p++) {
      int regno = i386_register_of_letter(*p);
      if (regno < 0) fatal("Register '%c' is unknown", *p);
      // A repeated letter must be refused: order_regs_for_local_alloc writes one entry per letter
      // plus one per unmarked register, so a duplicate would run past the end of reg_alloc_order.
      if (regs_allocated[regno]) fatal("Register '%c' was already specified in the allocation order", *p);
      regs_allocated[regno] = 1;
    }
  }

  if (i386_regparm_string) {
    i386_regparm = std::atoi(i386_regparm_string);
    if (i386_regparm < 0 || i386_regparm > REGPARM_MAX)
      fatal("-mregparm=%d is not between 0 and %d", i386_regparm, REGPARM_MAX);
  }

  // Only jumps and functions take this default; loops use 2 on either processor setting.
  int def_align = (target_flags & MASK_486) ? 4 : 2;
  i386_align_loops =
      alignment_option(i386_align_loops_string, "-malign-loops=%d is not between 0 and %d", 2);
  i386_align_jumps = alignment_option(i386_align_jumps_string,
                                      "-malign-jumps=%d is not between 0 and %d", def_align);
  i386_align_funcs = alignment_option(i386_align_funcs_string,
                                      "-malign-functions=%d is not between 0 and %d", def_align);
}

int fix_register(const char *name, int fixed, int call_used) {
  if (output_bytecode) {
    warning("request to mark `%s' as %s ignored by bytecode compiler", name,
            call_used ? "call-used" : "fixed");
    return 0;
  }
  int regno = decode_reg_name(name);
  // Every negative result counts as an unknown name, and leaving here keeps it from being used as
  // an index.
  if (regno < 0) {
    warning("unknown register name: %s", name);
    return 0;
  }
  // Only the flags of this one register change; sets such as fixed_reg_set and call_used_reg_set
  // are not updated here.
  fixed_regs[regno] = static_cast<char>(fixed);
  call_used_regs[regno] = static_cast<char>(call_used);
  return 0;
}

}  // namespace compiler
