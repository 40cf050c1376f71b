// What the compiler core calls in the passes that translate and optimise a
// function: the tree-to-RTL expander, register allocation and reload, and
// the RTL optimizer. The i386 description and the assembly output have
// headers of their own (compiler/i386/i386.h, compiler/output/output.h).
#pragma once

#include <cstdio>

#include "compiler/core/coretypes.h"

namespace compiler {

struct saved_function_context;

// Tree-to-RTL expander.
extern tree current_function_decl;
void init_optabs();
void init_stmt();
void init_expmed();
void init_expr_once();
void init_function_start(tree subr, const char *filename, int line);
void expand_function_start(tree subr, int parms_have_cleanups);
void expand_function_end(const char *filename, int line, int end_bindings);
void expand_decl(tree decl);
void instantiate_virtual_regs(tree fndecl, rtx insns);
void thread_prologue_and_epilogue_insns(rtx insns);
void uninitialized_vars_warning(tree block);
void setjmp_args_warning();
rtx copy_to_reg(rtx x);
rtx plus_constant_wide(rtx x, int c);
extern rtx stack_slot_list;
extern int current_function_args_size;
extern int current_function_pops_args;
extern int current_function_outgoing_args_size;
extern rtx forced_labels;
extern int current_function_uses_pic_offset_table;
saved_function_context *find_function_data(tree decl);
void push_function_context_to(tree context);
void pop_function_context_from(tree context);

// Register allocation and reload.
void init_reg_sets();
int fix_register(const char *name, int fixed, int call_used);
void init_regs();
void init_reload();
void init_caller_save();
void reg_scan(rtx insns, int nregs, int repeat);
void regclass_init();
void regclass(rtx insns, int nregs);
void flow_analysis(rtx insns, int nregs, FILE *file);
void stupid_life_analysis(rtx insns, int nregs, FILE *file);
void local_alloc();
int global_alloc(FILE *file);
int reload(rtx insns, int global, FILE *file);
void reg_to_stack(rtx insns, FILE *file);
void dump_flow_info(FILE *file);
void dump_local_alloc(FILE *file);
void dump_global_regs(FILE *file);

// RTL optimizer.
const char *function_cannot_inline_p(tree fndecl);
void save_for_inline_nocopy(tree fndecl);
void save_for_inline_copying(tree fndecl);
void output_inline_function(tree fndecl);
void set_decl_abstract_flags(tree decl, int setting);
void jump_optimize(rtx insns, int cross_jump, int noop_moves, int after_regscan);
extern int can_reach_end;
void thread_jumps(rtx insns, int max_reg, int flag_before_loop);
int cse_main(rtx insns, int nregs, int after_loop, FILE *file);
void delete_dead_from_cse(rtx insns, int nregs);
void loop_optimize(rtx insns, FILE *file);
void combine_instructions(rtx insns, int nregs);
void dump_combine_stats(FILE *file);
void dump_combine_total_stats(FILE *file);
void schedule_insns(FILE *file);
rtx delete_insn(rtx insn);
int sets_cc0_p(rtx pattern);
int simplejump_p(rtx insn);

// The RTL text form of one expression on standard error.
void debug_rtx(rtx x);

}  // namespace compiler
