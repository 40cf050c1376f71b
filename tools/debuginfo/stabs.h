// The stabs reader's own interface: the reading context and the routines
// the record reader, the type-string reader, the mangled-name reader and
// the read driver share.
#pragma once

#include <cstdint>

#include "tools/debuginfo/debug.h"

namespace debuginfo {

// Stab codes the reader handles.
enum : int {
  N_UNDF = 0x00,
  N_FN_SEQ = 0x0c,
  N_FN = 0x1f,
  N_GSYM = 0x20,
  N_FNAME = 0x22,
  N_FUN = 0x24,
  N_STSYM = 0x26,
  N_LCSYM = 0x28,
  N_MAIN = 0x2a,
  N_PC = 0x30,
  N_NSYMS = 0x32,
  N_NOMAP = 0x34,
  N_OBJ = 0x38,
  N_OPT = 0x3c,
  N_RSYM = 0x40,
  N_SLINE = 0x44,
  N_SO = 0x64,
  N_LSYM = 0x80,
  N_BINCL = 0x82,
  N_SOL = 0x84,
  N_PSYM = 0xa0,
  N_EINCL = 0xa2,
  N_LBRAC = 0xc0,
  N_EXCL = 0xc2,
  N_RBRAC = 0xe0,
  N_BCOMM = 0xe2,
  N_ECOMM = 0xe4,
  N_ENDM = 0x62,
};

constexpr int STAB_TYPES_SLOTS = 16;
constexpr int XCOFF_TYPE_COUNT = 34;

struct stab_types {
  stab_types *next;
  debug_type *types[STAB_TYPES_SLOTS];
};

struct stab_pending_var {
  stab_pending_var *next;
  const char *name;
  debug_type *type;
  debug_var_kind kind;
  uint32_t value;
};

struct stab_bincl {
  stab_bincl *next;
  const char *name;
};

struct stab_tag {
  stab_tag *next;
  const char *name;
  debug_type_kind kind;
  debug_type *slot;
  debug_type *type;
};

struct stab_handle {
  objlib::zel *file;
  bool sections;
  objlib::zel_symbol **syms;
  long symcount;
  char *so_string;
  uint32_t so_value;
  uint32_t file_start_offset;
  uint32_t function_start_offset;
  int compiler_marker;  // 0, 1 "kiv_compiled.", 2 "kiv2_compiled."
  bool n_opt_found;
  const char *main_filename;
  stab_bincl *bincl_stack;
  bool within_function;
  int block_depth;
  stab_pending_var *pending;
  int files;
  stab_types **file_types;
  debug_type *xcoff_types[XCOFF_TYPE_COUNT];
  stab_tag *tags;
  // Nesting of parse_stab_type, bounded so that a corrupt string cannot
  // exhaust the stack.
  int type_depth;
};

stab_handle *start_stab(debug_handle *dhandle, objlib::zel *file, bool sections,
                        objlib::zel_symbol **syms, long symcount);
bool parse_stab(debug_handle *dhandle, stab_handle *info, int type, int desc, uint32_t value,
                const char *string);
bool finish_stab(debug_handle *dhandle, stab_handle *info);

// Messages of the reader, on standard error.
void bad_stab(const char *string);
void warn_stab(const char *string, const char *message);

// Reads an unsigned 32-bit number by the C base rules and moves *PP past
// it; on overflow yields 0 and sets *OVERFLOW, or warns when OVERFLOW is null.
uint32_t parse_number(const char **pp, bool *overflow);
char *savestring(const char *start, size_t length);

debug_type **stab_find_slot(stab_handle *info, const int *typenums);
debug_type *stab_find_type(debug_handle *dhandle, stab_handle *info, const int *typenums);
bool stab_record_type(debug_handle *dhandle, stab_handle *info, const int *typenums,
                      debug_type *type);
debug_type *stab_find_tagged_type(debug_handle *dhandle, stab_handle *info, const char *p, int len,
                                  debug_type_kind kind);

// Reads one type at *PP (type strings); null after a reported failure.
debug_type *parse_stab_type(debug_handle *dhandle, stab_handle *info, const char *type_name,
                            const char **pp, debug_type ***slotp);

// Rebuilds the full mangled name of a method variant stub and reads its
// argument types back out of it.
// The ring of the last stabs read, shown when the reader rejects one.
void stab_ring_save(int type, int desc, uint32_t value, const char *string);
void stab_ring_dump();
void stab_ring_clear();

debug_type *parse_stab_argtypes(debug_handle *dhandle, stab_handle *info, debug_type *class_type,
                                const char *fieldname, const char *tagname, debug_type *return_type,
                                const char *argtypes, bool constp, bool volatilep,
                                const char **pphysname);

}  // namespace debuginfo
