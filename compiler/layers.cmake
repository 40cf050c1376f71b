# The pass layers of the compilers' back end, lowest first: the one list of
# their order. compiler/CMakeLists.txt builds a library compiler_DIR of each
# directory compiler/DIR, linking the one before it (the first links
# compiler_core, the base: compiler/core with the target's facts in
# compiler/target), and compiler_driver above the last;
# tests/compiler/layering.sh (the includes) and link_layering.sh (the
# libraries' symbols) are handed the list by tests/compiler/CMakeLists.txt,
# and tools/dev/include_pairs.sh reads it from this file.
#
# - expand: the tree-to-RTL expander, with the function's frame and stack
#   slots, which the later passes allocate from;
# - optimize: the RTL optimizer, its passes in
#   optimize/{jump,cse,loop,combine,integrate}, the alias analysis and RTL
#   folding shared by them at its top;
# - regalloc: register allocation, reload, caller-save and the x87 register
#   stack;
# - output: the final pass, variables and constants, the stabs and DWARF
#   writers;
# - i386: the i386 lowering: recognition, the patterns' generators and
#   output routines, prologue and epilogue, operand printing, the calling
#   convention. It works with the helpers of every pass below it; what they
#   call of it is declared in compiler/core/lowering.h.
set(compiler_pass_layers expand optimize regalloc output i386)
