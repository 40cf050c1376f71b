// Definitions of the option variables, with their defaults.
#include "compiler/core/flags.h"

namespace compiler {

int optimize;
int obey_regdecls;
int write_symbols = NO_DEBUG;
int debug_info_level = DINFO_LEVEL_NONE;
int use_orv_debug_info_extensions;
const char *dump_base_name;
const char *asm_file_name;
int flag_gen_aux_info;
const char *aux_info_file_name;
int quiet_flag;
int pedantic;
int flag_pedantic_errors;
int inhibit_warnings;
int extra_warnings;
int warn_uninitialized;
int warn_id_clash;
int id_clash_len;
int warn_larger_than;
int larger_than_size;
int profile_flag;
int profile_block_flag;
int g_switch_set;
int g_switch_value;
int target_flags;
int flag_signed_char;

#define PASS_DUMP(NAME, LETTER, SUFFIX) int NAME##_dump;
#include "compiler/core/passes.def"
int rtl_dump_and_exit;
int flag_print_asm_name;

int flag_float_store;
int flag_volatile;
int flag_volatile_global;
int flag_defer_pop;
int flag_omit_frame_pointer;
int flag_cse_follow_jumps;
int flag_cse_skip_blocks;
int flag_expensive_optimizations;
int flag_thread_jumps;
int flag_strength_reduce;
int flag_unroll_loops;
int flag_unroll_all_loops;
int flag_writable_strings;
int flag_no_peephole;
int flag_force_mem;
int flag_force_addr;
int flag_no_function_cse;
int flag_inline_functions;
int flag_keep_inline_functions;
int flag_no_inline;
int flag_syntax_only;
int flag_shared_data;
int flag_caller_saves;
int flag_pcc_struct_return = 1;
int flag_delayed_branch;
int flag_rerun_cse_after_loop;
int flag_pretend_float;
int flag_schedule_insns;
int flag_schedule_insns_after_reload;
int flag_pic;
int flag_fast_math;
int flag_no_common;
int flag_inhibit_size_directive;
int flag_verbose_asm;
int flag_orv_linker = 1;
int flag_pack_struct;
int output_bytecode;

int warn_unused;
int warnings_are_errors;
int warn_shadow;
int warn_switch;
int warn_aggregate_return;
int warn_cast_align;
int warn_inline;

}  // namespace compiler
