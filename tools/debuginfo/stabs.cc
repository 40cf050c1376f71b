// The stabs reader: stab records (source files, include files, functions,
// blocks, lines) and the NAME:DESCRIPTOR symbol strings, turned into calls
// of the debug_handle construction operations.
#include "tools/debuginfo/stabs.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace debuginfo {

using objlib::zel_symbol;

void bad_stab(const char *string) { debug_message("Bad stab: %s\n", string); }

void warn_stab(const char *string, const char *message) {
  debug_message("Warning: %s: %s\n", message, string);
}

char *savestring(const char *start, size_t length) {
  char *s = static_cast<char *>(debug_xmalloc(length + 1));
  memcpy(s, start, length);
  s[length] = '\0';
  return s;
}

uint32_t parse_number(const char **pp, bool *overflow) {
  if (overflow) *overflow = false;
  const char *start = *pp;
  const char *p = *pp;
  while (isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
  }
  unsigned base = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && isxdigit(static_cast<unsigned char>(p[2]))) {
    base = 16;
    p += 2;
  } else if (p[0] == '0') {
    base = 8;
  }
  uint64_t value = 0;
  bool too_big = false;
  const char *digits = p;
  for (;; ++p) {
    int c = static_cast<unsigned char>(*p);
    unsigned d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      break;
    if (d >= base) break;
    if (!too_big) {
      value = value * base + d;
      if (value > 0xffffffffu) too_big = true;
    }
  }
  // Without digits nothing is read, as the C conversion does.
  if (p == digits) return 0;
  *pp = p;
  if (too_big) {
    if (overflow)
      *overflow = true;
    else
      warn_stab(start, "numeric overflow");
    return 0;
  }
  uint32_t v = static_cast<uint32_t>(value);
  return negative ? static_cast<uint32_t>(0u - v) : v;
}

// ---------------------------------------------------------------------------
// Type-number slots

// Type indexes above this bound would make the reader allocate without
// limit on a corrupt string; no compiler numbers its types that far.
constexpr int MAX_TYPE_INDEX = 1 << 20;

debug_type **stab_find_slot(stab_handle *info, const int *typenums) {
  int filenum = typenums[0], index = typenums[1];
  if (filenum < 0 || filenum >= info->files) {
    debug_message("Type file number %d out of range\n", filenum);
    return nullptr;
  }
  if (index < 0 || index >= MAX_TYPE_INDEX) {
    debug_message("Type index number %d out of range\n", index);
    return nullptr;
  }
  stab_types **ps = info->file_types + filenum;
  while (index >= STAB_TYPES_SLOTS) {
    if (!*ps) *ps = static_cast<stab_types *>(debug_xzalloc(sizeof(stab_types)));
    ps = &(*ps)->next;
    index -= STAB_TYPES_SLOTS;
  }
  if (!*ps) *ps = static_cast<stab_types *>(debug_xzalloc(sizeof(stab_types)));
  return (*ps)->types + index;
}

// The builtin type numbers -1 to -34, each made once per reading context.
static debug_type *stab_xcoff_builtin_type(debug_handle *dhandle, stab_handle *info, int typenum) {
  if (typenum >= 0 || typenum < -XCOFF_TYPE_COUNT) {
    debug_message("Unrecognized XCOFF type %d\n", typenum);
    return nullptr;
  }
  int slot = -typenum - 1;
  if (info->xcoff_types[slot]) return info->xcoff_types[slot];
  struct builtin {
    const char *name;
    debug_type_kind kind;
    uint32_t size;
    bool unsignedp;
  };
  static constexpr builtin table[XCOFF_TYPE_COUNT] = {
      {"int", DEBUG_KIND_INT, 4, false},
      {"char", DEBUG_KIND_INT, 1, false},
      {"short", DEBUG_KIND_INT, 2, false},
      {"long", DEBUG_KIND_INT, 4, false},
      {"unsigned char", DEBUG_KIND_INT, 1, true},
      {"signed char", DEBUG_KIND_INT, 1, false},
      {"unsigned short", DEBUG_KIND_INT, 2, true},
      {"unsigned int", DEBUG_KIND_INT, 4, true},
      {"unsigned", DEBUG_KIND_INT, 4, true},
      {"unsigned long", DEBUG_KIND_INT, 4, true},
      {"void", DEBUG_KIND_VOID, 0, false},
      {"float", DEBUG_KIND_FLOAT, 4, false},
      {"double", DEBUG_KIND_FLOAT, 8, false},
      {"long double", DEBUG_KIND_FLOAT, 8, false},
      {"integer", DEBUG_KIND_INT, 4, false},
      {"boolean", DEBUG_KIND_BOOL, 4, false},
      {"short real", DEBUG_KIND_FLOAT, 4, false},
      {"real", DEBUG_KIND_FLOAT, 8, false},
      {"stringptr", DEBUG_KIND_ILLEGAL, 0, false},
      {"character", DEBUG_KIND_INT, 1, true},
      {"logical*1", DEBUG_KIND_BOOL, 1, false},
      {"logical*2", DEBUG_KIND_BOOL, 2, false},
      {"logical*4", DEBUG_KIND_BOOL, 4, false},
      {"logical", DEBUG_KIND_BOOL, 4, false},
      {"complex", DEBUG_KIND_COMPLEX, 8, false},
      {"double complex", DEBUG_KIND_COMPLEX, 16, false},
      {"integer*1", DEBUG_KIND_INT, 1, false},
      {"integer*2", DEBUG_KIND_INT, 2, false},
      {"integer*4", DEBUG_KIND_INT, 4, false},
      {"wchar", DEBUG_KIND_INT, 2, false},
      {"long long", DEBUG_KIND_INT, 8, false},
      {"unsigned long long", DEBUG_KIND_INT, 8, true},
      {"logical*8", DEBUG_KIND_BOOL, 8, false},
      {"integer*8", DEBUG_KIND_INT, 8, false},
  };
  const builtin &b = table[slot];
  debug_type *t = nullptr;
  switch (b.kind) {
    case DEBUG_KIND_INT: t = debug_make_int_type(dhandle, b.size, b.unsignedp); break;
    case DEBUG_KIND_VOID: t = debug_make_void_type(dhandle); break;
    case DEBUG_KIND_FLOAT: t = debug_make_float_type(dhandle, b.size); break;
    case DEBUG_KIND_BOOL: t = debug_make_bool_type(dhandle, b.size); break;
    case DEBUG_KIND_COMPLEX: t = debug_make_complex_type(dhandle, b.size); break;
    default: break;  // "stringptr" has no type of its own
  }
  t = debug_make_named_type(dhandle, b.name, t);
  info->xcoff_types[slot] = t;
  return t;
}

debug_type *stab_find_type(debug_handle *dhandle, stab_handle *info, const int *typenums) {
  if (typenums[0] == 0 && typenums[1] < 0)
    return stab_xcoff_builtin_type(dhandle, info, typenums[1]);
  debug_type **slot = stab_find_slot(info, typenums);
  if (!slot) return nullptr;
  if (!*slot) return debug_make_indirect_type(dhandle, slot, nullptr);
  return *slot;
}

bool stab_record_type(debug_handle *, stab_handle *info, const int *typenums, debug_type *type) {
  debug_type **slot = stab_find_slot(info, typenums);
  if (!slot) return false;
  *slot = type;
  return true;
}

// ---------------------------------------------------------------------------
// The reading context

static void reset_file_numbers(stab_handle *info) {
  info->files = 1;
  info->file_types = static_cast<stab_types **>(debug_xzalloc(sizeof(stab_types *)));
}

// One more file number, with no types yet.
static void add_file_number(stab_handle *info) {
  info->file_types = static_cast<stab_types **>(
      debug_xrealloc(info->file_types, sizeof(stab_types *) * (info->files + 1)));
  info->file_types[info->files] = nullptr;
  ++info->files;
}

stab_handle *start_stab(debug_handle *, objlib::zel *file, bool sections, zel_symbol **syms,
                        long symcount) {
  stab_handle *info = static_cast<stab_handle *>(debug_xzalloc(sizeof(stab_handle)));
  info->file = file;
  info->sections = sections;
  info->syms = syms;
  info->symcount = symcount;
  reset_file_numbers(info);
  return info;
}

static bool stab_emit_pending_vars(debug_handle *dhandle, stab_handle *info) {
  stab_pending_var *v = info->pending;
  while (v) {
    if (!debug_record_variable(dhandle, v->name, v->type, v->kind, v->value)) return false;
    stab_pending_var *next = v->next;
    debug_free(v);
    v = next;
  }
  info->pending = nullptr;
  return true;
}

static bool stab_record_variable(debug_handle *dhandle, stab_handle *info, const char *name,
                                 debug_type *type, debug_var_kind kind, uint32_t value) {
  // The compilers of this system give a block's variables before its
  // N_LBRAC, so locals wait for the block to open.
  if (kind == DEBUG_VAR_GLOBAL || kind == DEBUG_VAR_STATIC || !info->within_function ||
      (info->compiler_marker == 0 && info->n_opt_found))
    return debug_record_variable(dhandle, name, type, kind, value);
  stab_pending_var *v =
      static_cast<stab_pending_var *>(debug_xmalloc(sizeof(stab_pending_var)));
  v->next = info->pending;
  v->name = name;
  v->type = type;
  v->kind = kind;
  v->value = value;
  info->pending = v;
  return true;
}

static void push_bincl(stab_handle *info, const char *name) {
  stab_bincl *n = static_cast<stab_bincl *>(debug_xzalloc(sizeof(stab_bincl)));
  n->next = info->bincl_stack;
  n->name = name;
  info->bincl_stack = n;
  add_file_number(info);
}

static const char *pop_bincl(stab_handle *info) {
  stab_bincl *o = info->bincl_stack;
  if (!o) return info->main_filename;
  info->bincl_stack = o->next;
  if (!info->bincl_stack) return info->main_filename;
  return info->bincl_stack->name;
}

bool finish_stab(debug_handle *dhandle, stab_handle *info) {
  if (info->within_function) {
    if (!stab_emit_pending_vars(dhandle, info) || !debug_end_function(dhandle, DEBUG_NO_ADDRESS))
      return false;
    info->within_function = false;
  }
  for (stab_tag *st = info->tags; st; st = st->next) {
    debug_type_kind kind = st->kind == DEBUG_KIND_ILLEGAL ? DEBUG_KIND_STRUCT : st->kind;
    st->slot = debug_make_undefined_type(dhandle, st->name, kind);
    if (!st->slot) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Symbol strings

// The address of the symbol NAME in the file's symbol table, ignoring the
// target's leading character on symbol names.
static bool find_global_address(stab_handle *info, const char *name, uint32_t *value) {
  char leading = info->file && info->file->target ? info->file->target->symbol_leading_char : 0;
  for (long i = 0; i < info->symcount; ++i) {
    zel_symbol *s = info->syms[i];
    if (!s || !s->name) continue;
    const char *n = s->name;
    if (leading && *n == leading) ++n;
    if (strcmp(n, name) != 0) continue;
    *value = s->value + (s->section ? s->section->vma : 0);
    return true;
  }
  return false;
}

// The name of the stab string STRING, which ends at P; null for none.
static const char *stab_symbol_name(const char *string, const char *p) {
  const char *name;
  if (string[0] == '$') {
    switch (string[1]) {
      case 'e': name = "eh_throw"; break;
      case 't': name = "this"; break;
      case 'v':
      case '_':
      case 'X': name = savestring(string, p - string); break;
      default:
        warn_stab(string, "unknown C++ encoded name");
        name = savestring(string, p - string);
        break;
    }
  } else if (p == string || (p == string + 1 && string[0] == ' ')) {
    name = nullptr;
  } else {
    name = savestring(string, p - string);
  }
  return name;
}

// The descriptor letter after the name's colon; a type number stands for a
// local variable.
static int stab_descriptor(const char **pp) {
  const char *p = *pp;
  int descriptor;
  if (isdigit(static_cast<unsigned char>(*p)) || *p == '(' || *p == '-')
    descriptor = 'l';
  else if (*p == '\0')
    descriptor = '\0';
  else
    descriptor = *p++;
  *pp = p;
  return descriptor;
}

// A constant ("c=r", "c=i" or "c=e" with its type), P after the 'c'.
static bool parse_stab_constant(debug_handle *dhandle, stab_handle *info, const char *name,
                                const char *string, const char *p) {
  debug_type *dtype;
  if (*p != '=') {
    bad_stab(string);
    return false;
  }
  ++p;
  switch (*p) {
    case 'r': return debug_record_float_const(dhandle, name, atof(p + 1));
    case 'i':
      return debug_record_int_const(dhandle, name,
                                    static_cast<int32_t>(strtol(p + 1, nullptr, 10)));
    case 'e': {
      ++p;
      dtype = parse_stab_type(dhandle, info, nullptr, &p, nullptr);
      if (!dtype) return false;
      if (*p != ',') {
        bad_stab(string);
        return false;
      }
      return debug_record_typed_const(dhandle, name, dtype,
                                      static_cast<int32_t>(strtol(p + 1, nullptr, 10)));
    }
    default: bad_stab(string); return false;
  }
}

// A tag ("T", or "Tt" that also names a type), P after the 'T'.
static bool parse_stab_tag(debug_handle *dhandle, stab_handle *info, const char *name, const char *p) {
  debug_type *dtype;
  debug_type **slot;
  bool synonym = false;
  if (*p == 't') {
    synonym = true;
    ++p;
  }
  dtype = parse_stab_type(dhandle, info, name, &p, &slot);
  if (!dtype) return false;
  if (!name) return true;
  dtype = debug_tag_type(dhandle, name, dtype);
  if (!dtype) return false;
  if (slot) *slot = dtype;
  // A cross reference to this tag made before now resolves to it.
  for (stab_tag **pst = &info->tags; *pst; pst = &(*pst)->next) {
    if (strcmp((*pst)->name, name) == 0) {
      (*pst)->slot = dtype;
      *pst = (*pst)->next;
      break;
    }
  }
  if (synonym) {
    dtype = debug_make_named_type(dhandle, name, dtype);
    if (!dtype) return false;
    if (slot) *slot = dtype;
  }
  return true;
}

// Records the symbol that the stab STRING ("name:" descriptor and type)
// of STABTYPE and VALUE describes: constants, functions (global, static and
// prototypes, with their argument types dropped), global, static, local,
// register and parameter variables, and type and tag definitions, each
// with its type read from the string. A string without a colon is no
// symbol. False after a message for a malformed stab.
static bool parse_stab_string(debug_handle *dhandle, stab_handle *info, int stabtype, int,
                              uint32_t value, const char *string) {
  // The name ends at the first colon that is not part of a "::".
  const char *p = strchr(string, ':');
  if (!p) return true;
  while (p[1] == ':') {
    p = strchr(p + 2, ':');
    if (!p) {
      bad_stab(string);
      return false;
    }
  }
  const char *name = stab_symbol_name(string, p);
  ++p;
  int descriptor = stab_descriptor(&p);

  debug_type *dtype;
  debug_type **slot;
  switch (descriptor) {
    case 'c':
      return parse_stab_constant(dhandle, info, name, string, p);
    case 'C':
      dtype = parse_stab_type(dhandle, info, nullptr, &p, nullptr);
      if (!dtype) return false;
      return debug_record_label(dhandle, name, dtype, value);
    case 'f':
    case 'F':
      dtype = parse_stab_type(dhandle, info, nullptr, &p, nullptr);
      if (!dtype) return false;
      if (!debug_record_function(dhandle, name, dtype, descriptor == 'F', value)) return false;
      // Argument types that some compilers add are read and dropped.
      while (*p == ';') {
        ++p;
        if (!parse_stab_type(dhandle, info, nullptr, &p, nullptr)) return false;
      }
      return true;
    case 'G': {
      dtype = parse_stab_type(dhandle, info, nullptr, &p, nullptr);
      if (!dtype) return false;
      if (name) find_global_address(info, name, &value);
      return stab_record_variable(dhandle, info, name, dtype, DEBUG_VAR_GLOBAL, value);
    }
    case 'P':
      if (stabtype == N_FUN) {
        // The prototype of a function this file refers to.
        while (*p == ';') {
          ++p;
          if (!parse_stab_type(dhandle, info, nullptr, &p, nullptr)) return false;
        }
        return true;
      }
      [[fallthrough]];
    case 'R':
    case 'a':
    case 'v':
    case 'p': {
      debug_parm_kind kind = DEBUG_PARM_REGISTER;
      if (descriptor == 'a') kind = DEBUG_PARM_REF_REGISTER;
      if (descriptor == 'v') kind = DEBUG_PARM_REFERENCE;
      if (descriptor == 'p') kind = DEBUG_PARM_STACK;
      if (descriptor == 'p' && *p == 'F') {
        ++p;
        dtype = parse_stab_type(dhandle, info, nullptr, &p, nullptr);
        if (dtype)
          dtype = debug_make_pointer_type(dhandle,
                                          debug_make_function_type(dhandle, dtype, nullptr, false));
      } else {
        dtype = parse_stab_type(dhandle, info, nullptr, &p, nullptr);
      }
      if (!dtype) return false;
      return debug_record_parameter(dhandle, name, dtype, kind, value);
    }
    case 'l':
    case 'X':
    case 's':
    case 'S':
    case 'V':
    case 'r': {
      debug_var_kind kind = DEBUG_VAR_LOCAL;
      if (descriptor == 'S') kind = DEBUG_VAR_STATIC;
      if (descriptor == 'V') kind = DEBUG_VAR_LOCAL_STATIC;
      if (descriptor == 'r') kind = DEBUG_VAR_REGISTER;
      dtype = parse_stab_type(dhandle, info, nullptr, &p, nullptr);
      if (!dtype) return false;
      return stab_record_variable(dhandle, info, name, dtype, kind, value);
    }
    case 't':
      dtype = parse_stab_type(dhandle, info, name, &p, &slot);
      if (!dtype) return false;
      if (!name) return true;
      dtype = debug_make_named_type(dhandle, name, dtype);
      if (!dtype) return false;
      if (slot) *slot = dtype;
      return true;
    case 'T':
      return parse_stab_tag(dhandle, info, name, p);
    default: bad_stab(string); return false;
  }
}

// Hands one stab (TYPE, DESC, VALUE, STRING) to the debugging information
// of DHANDLE: source file names (an N_SO pair for a directory and a file),
// included files, line numbers, blocks and functions (a function's start
// ends the previous function), common blocks and the compiler's marker;
// symbol stabs go to parse_stab_string. False when a stab is malformed or
// out of place (a block outside a function), after a message.
bool parse_stab(debug_handle *dhandle, stab_handle *info, int type, int desc, uint32_t value,
                const char *string) {
  // A source-file name being collected ends with any stab that does not
  // continue it.
  if (info->so_string && (type != N_SO || *string == '\0' || value != info->so_value)) {
    if (!debug_set_filename(dhandle, info->so_string)) return false;
    info->main_filename = info->so_string;
    info->compiler_marker = 0;
    info->n_opt_found = false;
    if (!info->sections) info->file_start_offset = info->so_value;
    reset_file_numbers(info);
    info->so_string = nullptr;
  }

  switch (type) {
    case N_FN_SEQ:
    case N_FN:
    case N_MAIN:
    case N_OBJ:
    case N_ENDM: return true;
    case N_LBRAC:
      if (info->n_opt_found && desc == 1) return true;
      if (!info->within_function) {
        debug_message("N_LBRAC not within function\n");
        return false;
      }
      if (!debug_start_block(dhandle,
                             value + info->file_start_offset + info->function_start_offset))
        return false;
      if (!stab_emit_pending_vars(dhandle, info)) return false;
      ++info->block_depth;
      return true;
    case N_RBRAC:
      if (info->n_opt_found && desc == 1) return true;
      if (!stab_emit_pending_vars(dhandle, info)) return false;
      if (!debug_end_block(dhandle, value + info->file_start_offset + info->function_start_offset))
        return false;
      --info->block_depth;
      if (info->block_depth < 0) {
        debug_message("Too many N_RBRACs\n");
        return false;
      }
      return true;
    case N_SO:
      if (info->within_function) {
        if (!stab_emit_pending_vars(dhandle, info) || !debug_end_function(dhandle, value))
          return false;
        info->within_function = false;
      }
      if (*string == '\0') return true;
      if (!info->so_string) {
        info->so_string = debug_xstrdup(string);
      } else if (string[0] == '/') {
        info->so_string = debug_xstrdup(string);
      } else {
        // A directory followed by the file name.
        size_t a = strlen(info->so_string), b = strlen(string);
        char *joined = static_cast<char *>(debug_xmalloc(a + b + 1));
        memcpy(joined, info->so_string, a);
        memcpy(joined + a, string, b + 1);
        info->so_string = joined;
      }
      info->so_value = value;
      return true;
    case N_SOL: return debug_start_source(dhandle, string);
    case N_BINCL: push_bincl(info, string); return debug_start_source(dhandle, string);
    case N_EINCL: return debug_start_source(dhandle, pop_bincl(info));
    case N_EXCL: add_file_number(info); return true;
    case N_SLINE:
      return debug_record_line(dhandle, static_cast<unsigned long>(desc),
                               value + info->function_start_offset);
    case N_BCOMM: return debug_start_common_block(dhandle, string);
    case N_ECOMM: return debug_end_common_block(dhandle, string);
    case N_OPT:
      if (strcmp(string, "kiv2_compiled.") == 0)
        info->compiler_marker = 2;
      else if (strcmp(string, "kiv_compiled.") == 0)
        info->compiler_marker = 1;
      else
        info->n_opt_found = true;
      return true;
    default: {
      const char *colon = strchr(string, ':');
      if (colon && (colon[1] == 'f' || colon[1] == 'F')) {
        if (info->within_function) {
          if (!stab_emit_pending_vars(dhandle, info) || !debug_end_function(dhandle, value))
            return false;
        }
        // Lines and blocks of section stabs are offsets from the function.
        if (info->sections) info->function_start_offset = value;
        info->within_function = true;
      }
      return parse_stab_string(dhandle, info, type, desc, value, string);
    }
  }
}

}  // namespace debuginfo
