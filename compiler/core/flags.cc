// Definitions of the option variables, with their defaults.
#include "compiler/core/flags.h"

namespace compiler {

// Variables without an initializer rely on static zero-initialization for their off or null
// default.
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

// An entry whose NAME is x defines x_dump, starting at 0; LETTER and SUFFIX are ignored here.
#define PASS_DUMP(NAME, LETTER, SUFFIX) int NAME##_dump;
#include "compiler/core/passes.def"
int rtl_dump_and_exit;
int flag_print_asm_name;

// Unlike the other two tables, this one supplies the starting value, so a flag may begin nonzero.
#define F_OPTION(VAR, INITIAL, O_LEVEL, TEXT, VALUE) int VAR = INITIAL;
#include "compiler/core/flags.def"

// WALL is dropped here, so these variables start at 0 whatever their entries give for it.
#define W_OPTION(VAR, WALL, TEXT) int VAR;
#include "compiler/core/warn_flags.def"

}  // namespace compiler
