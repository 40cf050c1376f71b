// The stabs writer's entries for source files, lines, declarations,
// parameters and lexical blocks.
#include "compiler/output/dbxout.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/function_state.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

FILE *asmfile;
int current_sym_code;
int current_sym_value;
rtx current_sym_addr;
int current_sym_nchars;
int have_used_extensions;
int next_block_number;
int sym_lineno = 1;
int source_label_number = 1;

namespace {

const char *lastfile;
char *cwd;
// The main file's text label, ".Ltext0".
const char ltext_label_name[] = ".Ltext0";

// Debugger numbers of the hard registers: ax, dx, cx, bx, si, di, bp, sp,
// the eight floating registers and the argument pointer.
const int dbx_register_map[FIRST_PSEUDO_REGISTER] = {0,  2,  1,  3,  6,  7,  5,  4, 11,
                                                     12, 13, 14, 15, 16, 17, 18, -1};

bool is_record_kind(tree type) {
  tree_code code = TREE_CODE(type);
  return code == RECORD_TYPE || code == UNION_TYPE || code == QUAL_UNION_TYPE;
}

// The type a parameter is passed as, kept in the initial-value slot of a
// parameter declaration.
tree decl_arg_type(tree parm) { return DECL_INITIAL(parm); }

// The name of the current function's assembler symbol.
const char *current_function_symbol() {
  rtx rtl = DECL_RTL(current_function_decl);
  return XSTR(XEXP(rtl, 0), 0);
}

void output_function_offset(FILE *file) {
  std::fputc('-', file);
  assemble_name(file, current_function_symbol());
}

const char *decl_asm_name(tree decl) {
  tree id = DECL_ASSEMBLER_NAME(decl) ? DECL_ASSEMBLER_NAME(decl) : DECL_NAME(decl);
  if (!id || !IDENTIFIER_POINTER(id) || !IDENTIFIER_POINTER(id)[0]) return "(anon)";
  return IDENTIFIER_POINTER(id);
}

const char *type_name_text(tree name) {
  if (TREE_CODE(name) == IDENTIFIER_NODE) return IDENTIFIER_POINTER(name);
  return IDENTIFIER_POINTER(DECL_NAME(name));
}

// The entry of a structure, union or enumeration tag: "TAG:T" and the type.
void output_tag(tree type) {
  const char *tag = type_name_text(TYPE_NAME(type));
  current_sym_code = N_LSYM;
  current_sym_value = 0;
  current_sym_addr = nullptr;
  current_sym_nchars = 2 + static_cast<int>(std::strlen(tag));
  std::fprintf(asmfile, "%s \"%s:T", ".stabs", tag);
  dbxout_type(type, 1, 0);
  dbxout_finish_symbol(nullptr);
}

// Writes the stabs entry of the type declaration DECL once: a named
// typedef as a 't' entry (preceded by the tag entry of a record it names,
// or marked 'Tt' when extensions are in use), an unnamed declaration by
// the tag of its named complete type, and an unnamed enumeration still by
// its constants. Sets TREE_ASM_WRITTEN of DECL.
void dbxout_type_decl(tree decl) {
  tree type = TREE_TYPE(decl);
  if (TREE_ASM_WRITTEN(decl) || TYPE_DECL_SUPPRESS_DEBUG(decl)) return;
  bool did_output = false;
  if (DECL_NAME(decl)) {
    bool own_record = is_record_kind(type) && TYPE_NAME(type) == decl;
    if (own_record && !(use_orv_debug_info_extensions && have_used_extensions) &&
        !TREE_ASM_WRITTEN(TYPE_NAME(type)) &&
        (!std::strcmp(lang_identify(), "cplusplus") || DECL_SOURCE_LINE(decl) == 0))
      output_tag(type);
    std::fprintf(asmfile, "%s \"%s:", ".stabs", IDENTIFIER_POINTER(DECL_NAME(decl)));
    if (own_record && use_orv_debug_info_extensions && have_used_extensions) {
      std::fputc('T', asmfile);
      TREE_ASM_WRITTEN(TYPE_NAME(type)) = 1;
    }
    std::fputc('t', asmfile);
    current_sym_code = N_LSYM;
    dbxout_type(type, 1, 0);
    dbxout_finish_symbol(decl);
    did_output = true;
  } else {
    tree name = TYPE_NAME(type);
    if (name &&
        (TREE_CODE(name) == IDENTIFIER_NODE ||
         (TREE_CODE(name) == TYPE_DECL && DECL_NAME(name))) &&
        TYPE_SIZE(type) && !TREE_ASM_WRITTEN(name)) {
      output_tag(type);
      did_output = true;
    }
  }
  if (!did_output && TREE_CODE(type) == ENUMERAL_TYPE) {
    // An unnamed enumeration: its constants are still described.
    current_sym_code = N_LSYM;
    current_sym_value = 0;
    current_sym_addr = nullptr;
    current_sym_nchars = 2;
    std::fprintf(asmfile, "%s \" :T", ".stabs");
    dbxout_type(type, 1, 0);
    dbxout_finish_symbol(nullptr);
  }
  TREE_ASM_WRITTEN(decl) = 1;
}

void dbxout_function_decl(tree decl) {
  rtx rtl = DECL_RTL(decl);
  if (!rtl || DECL_EXTERNAL(decl)) return;
  tree context = decl_function_context(decl);
  if (context == current_function_decl) return;
  if (GET_CODE(rtl) != MEM || GET_CODE(XEXP(rtl, 0)) != SYMBOL_REF) return;
  std::fprintf(asmfile, "%s \"%s:%c", ".stabs", decl_asm_name(decl), TREE_PUBLIC(decl) ? 'F' : 'f');
  current_sym_code = N_FUN;
  current_sym_addr = XEXP(rtl, 0);
  tree result = TREE_TYPE(TREE_TYPE(decl));
  dbxout_type(result ? result : void_type_node, 0, 0);
  if (context)
    std::fprintf(asmfile, ",%s,%s", decl_asm_name(decl), IDENTIFIER_POINTER(DECL_NAME(context)));
  dbxout_finish_symbol(decl);
}

void dbxout_variable(tree decl) {
  if (!DECL_RTL(decl) || DECL_EXTERNAL(decl)) return;
  tree context = DECL_CONTEXT(decl);
  tree init = DECL_INITIAL(decl);
  if (TREE_STATIC(decl) && TREE_READONLY(decl) && init && !TREE_ASM_WRITTEN(decl) &&
      (!context || TREE_CODE(context) == BLOCK) && !TREE_PUBLIC(decl)) {
    // A file-static constant: an integer is described by its value alone,
    // anything else not at all.
    tree_code code = TREE_CODE(TREE_TYPE(decl));
    if ((code == INTEGER_TYPE || code == ENUMERAL_TYPE) && TREE_CODE(init) == INTEGER_CST)
      std::fprintf(asmfile, "%s \"%s:c=i%d\",0x%x,0,0,0\n", ".stabs",
                   IDENTIFIER_POINTER(DECL_NAME(decl)), static_cast<int>(TREE_INT_CST_LOW(init)),
                   static_cast<unsigned>(N_LSYM));
    return;
  }
  DECL_RTL(decl) = eliminate_regs(DECL_RTL(decl), static_cast<machine_mode>(0), nullptr);
  if (DECL_RTL(decl)) dbxout_symbol_location(decl, TREE_TYPE(decl), nullptr, DECL_RTL(decl));
}

int plus_offset(rtx addr) {
  if (GET_CODE(addr) == PLUS && GET_CODE(XEXP(addr, 1)) == CONST_INT) return INTVAL(XEXP(addr, 1));
  return 0;
}

}  // namespace

int dbx_register_number(int regno) { return dbx_register_map[regno]; }

void dbxout_init(FILE *asm_file, const char *input_file_name, tree syms) {
  asmfile = asm_file;
  typevec_len = 100;
  std::free(typevec);
  typevec = static_cast<unsigned char *>(std::calloc(typevec_len, 1));

  if (use_orv_debug_info_extensions) {
    if (!cwd) {
      const char *dir = getpwd();
      if (dir) {
        size_t len = std::strlen(dir);
        cwd = static_cast<char *>(std::malloc(len + 2));
        std::snprintf(cwd, len + 2, "%s%s", dir, len && dir[len - 1] == '/' ? "" : "/");
      }
    }
    if (cwd) {
      std::fprintf(asmfile, "%s ", ".stabs");
      output_quoted_string(asmfile, cwd);
      std::fprintf(asmfile, ",%d,0,0,%s\n", N_SO, ltext_label_name);
    }
  }
  std::fprintf(asmfile, "%s ", ".stabs");
  output_quoted_string(asmfile, input_file_name);
  std::fprintf(asmfile, ",%d,0,0,%s\n", N_SO, ltext_label_name);
  text_section();
  std::fprintf(asmfile, ".%s%d:\n", "Ltext", 0);
  if (write_symbols == DBX_DEBUG) std::fputs("\t.stabs\t\"kiv2_compiled.\", 0x3c, 0, 0, 0\n", asmfile);

  lastfile = input_file_name;
  next_type_number = 1;
  next_block_number = 2;

  // int and char take the type numbers 1 and 2.
  for (tree type : {integer_type_node, char_type_node})
    if (TYPE_NAME(type) && TREE_CODE(TYPE_NAME(type)) == TYPE_DECL) dbxout_symbol(TYPE_NAME(type), 0);
  dbxout_typedefs(syms);
}

void dbxout_typedefs(tree syms) {
  // The list is newest first; describe the types in declaration order.
  std::vector<tree> decls;
  for (tree s = syms; s; s = TREE_CHAIN(s)) decls.push_back(s);
  for (auto it = decls.rbegin(); it != decls.rend(); ++it) {
    tree decl = *it;
    if (TREE_CODE(decl) != TYPE_DECL) continue;
    tree name = TYPE_NAME(TREE_TYPE(decl));
    if (name && TREE_CODE(name) == TYPE_DECL && !TREE_ASM_WRITTEN(name)) dbxout_symbol(name, 0);
  }
}

void dbxout_source_file(FILE *file, const char *filename) {
  if (!filename || (lastfile && !std::strcmp(filename, lastfile))) return;
  int n = source_label_number;
  std::fprintf(file, "%s ", ".stabs");
  output_quoted_string(file, filename);
  std::fprintf(file, ",%d,0,0,.Ltext%d\n", N_SOL, n);
  if (!current_function_decl || !DECL_SECTION_NAME(current_function_decl)) text_section();
  std::fprintf(file, ".%s%d:\n", "Ltext", n);
  source_label_number++;
  lastfile = filename;
}

void dbxout_source_line(FILE *file, const char *filename, int lineno) {
  dbxout_source_file(file, filename);
  std::fprintf(file, ".stabn 68,0,%d,.LM%d-", lineno, sym_lineno);
  assemble_name(file, current_function_symbol());
  std::fprintf(file, "\n.LM%d:\n", sym_lineno);
  sym_lineno++;
}

void dbxout_finish(FILE *file, const char *) {
  std::fprintf(file, "\t.text\n\t.stabs \"\",%d,0,0,.Letext\n.Letext:\n", N_SO);
}

void dbxout_symbol_name(tree decl, const char *suffix, int letter) {
  std::fprintf(asmfile, "%s \"%s%s:", ".stabs", decl_asm_name(decl), suffix ? suffix : "");
  if (letter) std::fputc(letter, asmfile);
}

void dbxout_finish_symbol(tree sym) {
  int desc = use_orv_debug_info_extensions && sym ? DECL_SOURCE_LINE(sym) : 0;
  std::fprintf(asmfile, "\",%d,0,%d,", current_sym_code, desc);
  if (current_sym_addr)
    output_addr_const(asmfile, current_sym_addr);
  else
    std::fprintf(asmfile, "%d", current_sym_value);
  std::fputc('\n', asmfile);
}

void dbxout_symbol(tree decl, int) {
  current_sym_code = 0;
  current_sym_value = 0;
  current_sym_addr = nullptr;
  if ((!DECL_NAME(decl) && TREE_CODE(decl) != TYPE_DECL) || DECL_IGNORED_P(decl)) return;
  if (DECL_NAME(decl)) current_sym_nchars = 2 + IDENTIFIER_LENGTH(DECL_NAME(decl));

  switch (TREE_CODE(decl)) {
    case FUNCTION_DECL:
      dbxout_function_decl(decl);
      break;
    case TYPE_DECL:
      dbxout_type_decl(decl);
      break;
    case PARM_DECL:
      // Parameters are written only by dbxout_parms and dbxout_reg_parms.
      std::abort();
    case VAR_DECL:
    case RESULT_DECL:
      dbxout_variable(decl);
      break;
    default:
      break;
  }
}

// Writes the stabs entry of the variable DECL of TYPE living at HOME (rtl
// after allocation; SUFFIX is appended to the name): a global, static or
// local-common symbol by address, a hard register by its number, a frame
// slot by offset, an object reached through a pointer as that pointer, and
// a complex value in two parts as two entries. A variable still in a pseudo
// or in a form that says nothing is left out. Sets the current_sym_* state.
void dbxout_symbol_location(tree decl, tree type, const char *suffix, rtx home) {
  int letter = 0;
  int regno = -1;
  if (!home) return;

  if (GET_CODE(home) == REG) {
    regno = REGNO(home);
    if (regno >= FIRST_PSEUDO_REGISTER) return;
  } else if (GET_CODE(home) == SUBREG) {
    int offset = 0;
    rtx value = home;
    while (GET_CODE(value) == SUBREG) {
      offset += SUBREG_WORD(value);
      value = SUBREG_REG(value);
    }
    if (GET_CODE(value) == REG) {
      if (REGNO(value) >= FIRST_PSEUDO_REGISTER) return;
      regno = REGNO(value) + offset;
    }
    home = alter_subreg(home);
    if (!home) return;
  }

  rtx addr = GET_CODE(home) == MEM ? XEXP(home, 0) : nullptr;
  if (addr && GET_CODE(addr) == SYMBOL_REF) {
    if (TREE_PUBLIC(decl)) {
      letter = 'G';
      current_sym_code = N_GSYM;
    } else {
      current_sym_addr = addr;
      letter = decl_function_context(decl) ? 'V' : 'S';
      tree init = DECL_INITIAL(decl);
      if (!init || (!std::strcmp(lang_identify(), "cplusplus") && init == error_mark_node))
        current_sym_code = N_LCSYM;
      else if (DECL_IN_TEXT_SECTION(decl))
        current_sym_code = N_FUN;
      else
        current_sym_code = N_STSYM;
    }
  } else if (regno >= 0) {
    letter = 'r';
    current_sym_code = N_RSYM;
    current_sym_value = dbx_register_number(regno);
  } else if (addr && (GET_CODE(addr) == MEM ||
                      (GET_CODE(addr) == REG && REGNO(addr) != FRAME_POINTER_REGNUM))) {
    // The object is reached through a pointer: describe the pointer. A
    // pointer left in a pseudo register has no register to name: nothing is
    // written, as for a variable in a pseudo.
    if (GET_CODE(addr) == REG && REGNO(addr) >= FIRST_PSEUDO_REGISTER) return;
    if (GET_CODE(addr) == REG) {
      letter = 'r';
      current_sym_code = N_RSYM;
      current_sym_value = dbx_register_number(REGNO(addr));
    } else {
      current_sym_code = N_LSYM;
      current_sym_value = plus_offset(XEXP(addr, 0));
    }
    tree pointer = make_node(POINTER_TYPE);
    TREE_TYPE(pointer) = type;
    type = pointer;
  } else if (addr && GET_CODE(addr) == REG) {
    current_sym_code = N_LSYM;
    current_sym_value = 0;
  } else if (addr && GET_CODE(addr) == PLUS && GET_CODE(XEXP(addr, 1)) == CONST_INT) {
    current_sym_code = N_LSYM;
    current_sym_value = INTVAL(XEXP(addr, 1));
  } else if (addr && GET_CODE(addr) == CONST) {
    // Reload replaced the variable by a static slot.
    letter = 'V';
    current_sym_code = N_LCSYM;
    current_sym_addr = XEXP(addr, 0);
  } else if (GET_CODE(home) == CONCAT) {
    tree component = TREE_TYPE(type);
    dbxout_symbol_location(decl, component, "$real", XEXP(home, 0));
    current_sym_code = 0;
    current_sym_value = 0;
    current_sym_addr = nullptr;
    dbxout_symbol_location(decl, component, "$imag", XEXP(home, 1));
    return;
  } else {
    return;
  }

  dbxout_symbol_name(decl, suffix, letter);
  dbxout_type(type, 0, 0);
  dbxout_finish_symbol(decl);
}

void dbxout_syms(tree syms) {
  for (tree s = syms; s; s = TREE_CHAIN(s)) dbxout_symbol(s, 1);
}

// Writes the stabs entries of the named parameters PARMS after allocation
// (their rtl first passed through eliminate_regs): passed in memory by
// frame offset ('p'), living in a register ('P'), or reached through an
// address in a register ('a' with extensions, else 'P'). A register
// parameter whose pseudo got no hard register is described by the register
// it arrived in, and left out when there is none.
void dbxout_parms(tree parms) {
  for (tree parm = parms; parm; parm = TREE_CHAIN(parm)) {
    if (!DECL_NAME(parm) || TREE_TYPE(parm) == error_mark_node) continue;
    machine_mode none = static_cast<machine_mode>(0);
    DECL_INCOMING_RTL(parm) = eliminate_regs(DECL_INCOMING_RTL(parm), none, nullptr);
    DECL_RTL(parm) = eliminate_regs(DECL_RTL(parm), none, nullptr);
    rtx incoming = DECL_INCOMING_RTL(parm);
    rtx rtl = DECL_RTL(parm);
    current_sym_addr = nullptr;
    current_sym_value = 0;
    current_sym_nchars = 2 + IDENTIFIER_LENGTH(DECL_NAME(parm));

    // A register parameter whose pseudo got no hard register is described by
    // the register it arrives in.
    auto reg_number = [incoming](int regno) {
      if (regno < FIRST_PSEUDO_REGISTER) return dbx_register_number(regno);
      if (incoming && GET_CODE(incoming) == REG && REGNO(incoming) < FIRST_PSEUDO_REGISTER)
        return dbx_register_number(REGNO(incoming));
      return -1;
    };

    int letter;
    tree type = TREE_TYPE(parm);
    if (incoming && GET_CODE(incoming) == MEM) {
      letter = 'p';
      current_sym_code = N_PSYM;
      current_sym_value = plus_offset(XEXP(incoming, 0));
      type = decl_arg_type(parm) ? decl_arg_type(parm) : type;
    } else if (!rtl) {
      continue;
    } else if (GET_CODE(rtl) == REG) {
      letter = 'P';
      current_sym_code = N_RSYM;
      current_sym_value = reg_number(REGNO(rtl));
      if (current_sym_value < 0) continue;
    } else if (GET_CODE(rtl) == MEM && GET_CODE(XEXP(rtl, 0)) == REG &&
               REGNO(XEXP(rtl, 0)) != FRAME_POINTER_REGNUM &&
               REGNO(XEXP(rtl, 0)) != STACK_POINTER_REGNUM &&
               REGNO(XEXP(rtl, 0)) != ARG_POINTER_REGNUM) {
      // The parameter's address arrives in a register.
      letter = use_orv_debug_info_extensions ? 'a' : 'P';
      current_sym_code = N_RSYM;
      current_sym_value = reg_number(REGNO(XEXP(rtl, 0)));
      if (current_sym_value < 0) continue;
    } else if (GET_CODE(rtl) == MEM && XEXP(rtl, 0) != const0_rtx &&
               !CONSTANT_ADDRESS_P(XEXP(rtl, 0))) {
      letter = 'p';
      current_sym_code = N_PSYM;
      rtx addr = XEXP(rtl, 0);
      current_sym_value = GET_CODE(addr) == REG || GET_CODE(addr) == MEM ? 0 : plus_offset(addr);
    } else {
      continue;
    }
    std::fprintf(asmfile, "%s \"%s:%c", ".stabs", IDENTIFIER_POINTER(DECL_NAME(parm)), letter);
    dbxout_type(type, 0, 0);
    dbxout_finish_symbol(parm);
  }
}

void dbxout_reg_parms(tree parms) {
  for (tree parm = parms; parm; parm = TREE_CHAIN(parm)) {
    rtx incoming = DECL_INCOMING_RTL(parm);
    rtx rtl = DECL_RTL(parm);
    if (!DECL_NAME(parm) || !incoming || GET_CODE(incoming) != MEM || !rtl) continue;
    if ((GET_CODE(rtl) == REG && REGNO(rtl) < FIRST_PSEUDO_REGISTER) || GET_CODE(rtl) == CONCAT ||
        (GET_CODE(rtl) == MEM && !rtx_equal_p(rtl, incoming))) {
      current_sym_code = 0;
      current_sym_value = 0;
      current_sym_addr = nullptr;
      current_sym_nchars = 2 + IDENTIFIER_LENGTH(DECL_NAME(parm));
      dbxout_symbol_location(parm, TREE_TYPE(parm), nullptr, rtl);
    }
  }
}

void dbxout_block(tree block, int depth, tree args) {
  for (; block; block = BLOCK_CHAIN(block)) {
    if (!TREE_USED(block)) continue;
    bool terse = debug_info_level == DINFO_LEVEL_TERSE;
    if (!terse || depth == 0) dbxout_syms(BLOCK_VARS(block));
    if (args) dbxout_reg_parms(args);

    int blocknum = 0;
    if (depth > 0) {
      blocknum = next_block_number++;
      if (!terse) {
        if (BLOCK_HANDLER_BLOCK(block))
          for (tree decl = BLOCK_VARS(block); decl; decl = TREE_CHAIN(decl))
            std::fprintf(asmfile, "%s \"%s:C1\",%d,0,0,.LBB%d\n", ".stabs",
                         IDENTIFIER_POINTER(DECL_NAME(decl)), N_CATCH, blocknum);
        std::fprintf(asmfile, "%s %d,0,0,.LBB%d", ".stabn", N_LBRAC, blocknum);
        output_function_offset(asmfile);
        std::fputc('\n', asmfile);
      }
    }

    dbxout_block(BLOCK_SUBBLOCKS(block), depth + 1, nullptr);

    if (depth > 0 && !terse) {
      std::fprintf(asmfile, "%s %d,0,0,.LBE%d", ".stabn", N_RBRAC, blocknum);
      output_function_offset(asmfile);
      std::fputc('\n', asmfile);
    }
  }
}

void dbxout_really_begin_function(tree decl) {
  dbxout_symbol(decl, 0);
  dbxout_parms(DECL_ARGUMENTS(decl));
  tree result = DECL_RESULT(decl);
  if (result && DECL_NAME(result)) dbxout_symbol(result, 1);
}

void dbxout_begin_function(tree decl) { dbxout_really_begin_function(decl); }

void dbxout_function(tree decl) { dbxout_block(DECL_INITIAL(decl), 0, DECL_ARGUMENTS(decl)); }

}  // namespace compiler
