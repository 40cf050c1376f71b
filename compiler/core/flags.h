// The compiler's option variables: plain globals written while the command
// line is decoded and read throughout the compilers. 0 means off and a null
// string means not given, unless a default is noted.
#pragma once

namespace compiler {

// Debugging formats of write_symbols.
enum debug_format { NO_DEBUG = 0, DBX_DEBUG = 1, DWARF_DEBUG = 3 };
// Levels of debug_info_level.
enum debug_level {
  DINFO_LEVEL_NONE = 0,
  DINFO_LEVEL_TERSE = 1,
  DINFO_LEVEL_NORMAL = 2,
  DINFO_LEVEL_VERBOSE = 3
};

extern int optimize;
extern int obey_regdecls;
extern int write_symbols;
extern int debug_info_level;
extern int use_orv_debug_info_extensions;
extern const char *dump_base_name;
extern const char *asm_file_name;
extern int flag_gen_aux_info;
extern const char *aux_info_file_name;
extern int quiet_flag;
extern int pedantic;
extern int flag_pedantic_errors;
extern int inhibit_warnings;
extern int extra_warnings;
extern int warn_id_clash;
extern int id_clash_len;
extern int warn_larger_than;
extern int larger_than_size;
extern int profile_flag;
extern int profile_block_flag;
extern int g_switch_set;
extern int g_switch_value;
extern int target_flags;
extern int flag_signed_char;

// Dump flags (-d letters), one for each dump of compiler/core/passes.def.
#define PASS_DUMP(NAME, LETTER, SUFFIX) extern int NAME##_dump;
#include "compiler/core/passes.def"
extern int rtl_dump_and_exit;
extern int flag_print_asm_name;

// The -f table's variables (compiler/core/flags.def).
#define F_OPTION(VAR, INITIAL, O_LEVEL, TEXT, VALUE) extern int VAR;
#include "compiler/core/flags.def"

// The -W table's variables (compiler/core/warn_flags.def).
#define W_OPTION(VAR, WALL, TEXT) extern int VAR;
#include "compiler/core/warn_flags.def"

}  // namespace compiler
