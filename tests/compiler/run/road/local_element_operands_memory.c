/* morvin: -O */
/* morvin optimizing: -fno-force-mem */
/* The operands of local_element_operands.c left in memory where the insn
   accepts them, rather than loaded into registers first. */
#include "local_element_operands.c"
