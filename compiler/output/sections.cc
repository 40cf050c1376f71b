// The output file's current section, the RTL of declarations, explicit
// register variables, the text that opens and closes each function, file
// level asm statements, constructor lists, weak symbols and aliases.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/target/i386.h"
#include "compiler/output/dbxout.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

output_section in_section = no_section;
const char *in_named_name;
int var_labelno;
int function_defined;
weak_syms *weak_decls;

namespace {

// Numbers the end-of-function labels.
int labelno;

void switch_to(output_section s, const char *directive) {
  if (in_section != s) {
    std::fprintf(asm_out_file, "%s\n", directive);
    in_section = s;
  }
}

// "NAME.N" in the saveable obstack, with the next private number.
const char *private_name(const char *name) {
  // NAME, a dot and the number ("%s.%d"), grown on the obstack in place.
  char digits[16];
  const int digit_count = format_decimal(digits, var_labelno++);
  obstack_lib::obstack_grow(saveable_obstack, name, static_cast<long>(std::strlen(name)));
  obstack_lib::obstack_grow(saveable_obstack, ".", 1);
  obstack_lib::obstack_grow0(saveable_obstack, digits, digit_count);
  return static_cast<const char *>(obstack_lib::obstack_finish(saveable_obstack));
}

// Word-sized symbol reference in a memory reference of the declaration's mode.
rtx symbol_mem(tree decl, const char *name) {
  rtx sym = gen_rtx(SYMBOL_REF, SImode, name);
  return gen_rtx(MEM, static_cast<machine_mode>(DECL_MODE(decl)), sym);
}

void set_pic_local(tree decl) {
  if (flag_pic) set_rtx_flag(XEXP(DECL_RTL(decl), 0), RTX_V_FLAG, !TREE_PUBLIC(decl));
}

// Whether hard register regno can hold a value of mode.
bool register_holds_mode(int regno, machine_mode mode) {
  if (regno < 4) return true;
  if (regno >= FIRST_STACK_REG && regno <= LAST_STACK_REG)
    return (GET_MODE_CLASS(mode) == MCLASS_FLOAT || GET_MODE_CLASS(mode) == MCLASS_COMPLEX_FLOAT) &&
           GET_MODE_UNIT_SIZE(mode) <= 12;
  return mode != QImode;
}

}  // namespace

char *obstack_copy_string(obstack *o, const char *text) {
  return static_cast<char *>(obstack_lib::obstack_copy0(o, text, static_cast<int>(std::strlen(text))));
}

// ---------------------------------------------------------------------------
// Sections.

void text_section() { switch_to(in_text, ".text"); }
void data_section() { switch_to(in_data, ".data"); }
void const_section() { switch_to(in_const, ".section\t.rodata"); }
void readonly_data_section() { const_section(); }
void ctors_section() { switch_to(in_ctors, ".section\t.ctors,\"aw\""); }
void dtors_section() { switch_to(in_dtors, ".section\t.dtors,\"aw\""); }
int in_text_section() { return in_section == in_text; }

void named_section(tree decl, const char *name) {
  if (decl && TREE_CODE(decl) != FUNCTION_DECL && TREE_CODE(decl) != VAR_DECL) std::abort();
  if (!name) name = TREE_STRING_POINTER(DECL_SECTION_NAME(decl));
  if (in_section == in_named && in_named_name && !std::strcmp(name, in_named_name)) return;
  in_named_name = obstack_copy_string(&permanent_obstack, name);
  in_section = in_named;
  const char *flags = "aw";
  if (decl && TREE_CODE(decl) == FUNCTION_DECL)
    flags = "ax";
  else if (decl && TREE_READONLY(decl))
    flags = "a";
  std::fprintf(asm_out_file, ".section\t%s,\"%s\",@progbits\n", name, flags);
}

void function_section(tree decl) {
  if (decl && DECL_SECTION_NAME(decl))
    named_section(decl, nullptr);
  else
    text_section();
}

// ---------------------------------------------------------------------------
// The RTL of declarations.

void make_function_rtl(tree decl) {
  const char *name = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl));
  if (decl_function_context(decl) && DECL_INITIAL(decl) && !DECL_RTL(decl))
    name = private_name(IDENTIFIER_POINTER(DECL_NAME(decl)));
  if (!DECL_RTL(decl)) {
    DECL_RTL(decl) = symbol_mem(decl, name);
    set_pic_local(decl);
  }
  function_defined = 1;
}

namespace {
void make_decl_rtl_here(tree decl, const char *asmspec, int top_level);
}  // namespace

// DECL's rtl, made by make_decl_rtl_here, on lasting storage when DECL
// outlives the current function.
void make_decl_rtl(tree decl, const char *asmspec, int top_level) {
  // The rtl of a declaration that outlives the current function (a static
  // member of a local class) must not be made on the function's storage.
  bool lasting = TREE_PERMANENT(decl) && !DECL_RTL(decl);
  if (lasting) {
    push_obstacks_nochange();
    end_temporary_allocation();
  }
  make_decl_rtl_here(decl, asmspec, top_level);
  if (lasting) pop_obstacks();
}

namespace {

// Gives the static variable or function DECL its rtl once (later calls only
// update the mode): a register variable named by ASMSPEC becomes that hard
// register (made global at TOP_LEVEL), anything else a MEM at its symbol,
// which ASMSPEC may rename and a local static gets a private name for;
// volatility, read-only-ness, aggregates and PIC locality are marked. Bad
// or misplaced register names, unsuitable types, initial values of global
// register variables and late global register variables are reported as
// errors.
void make_decl_rtl_here(tree decl, const char *asmspec, int top_level) {
  int reg = decode_reg_name(asmspec);
  const char *name = DECL_ASSEMBLER_NAME(decl) ? IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl)) : nullptr;
  if (reg == -2) {
    char *starred = static_cast<char *>(std::malloc(std::strlen(asmspec) + 2));
    starred[0] = '*';
    std::strcpy(starred + 1, asmspec);
    name = obstack_copy_string(saveable_obstack, starred);
    std::free(starred);
  }

  if (DECL_RTL(decl)) {
    PUT_MODE(DECL_RTL(decl), static_cast<machine_mode>(DECL_MODE(decl)));
    return;
  }

  bool is_register = DECL_REGISTER(decl);
  tree type = TREE_TYPE(decl);
  if (is_register && reg == -1) {
    error_with_decl(decl, "register name not specified for `%s'");
  } else if (is_register && reg < 0) {
    error_with_decl(decl, "invalid register name for `%s'");
  } else if ((reg >= 0 || reg == -3) && !is_register) {
    error_with_decl(decl, "register name given for non-register variable `%s'");
  } else if (is_register && TREE_CODE(decl) == FUNCTION_DECL) {
    error("function declared `register'");
  } else if (is_register && TYPE_MODE(type) == BLKmode) {
    error_with_decl(decl, "data type of `%s' isn't suitable for a register");
  } else if (is_register && !register_holds_mode(reg, static_cast<machine_mode>(TYPE_MODE(type)))) {
    error_with_decl(decl, "register number for `%s' isn't suitable for the data type");
  } else if (is_register) {
    // A valid global register variable.
    if (DECL_INITIAL(decl) && top_level) {
      DECL_INITIAL(decl) = nullptr;
      error("global register variable has initial value");
    }
    if (fixed_regs[reg] == 0 && function_defined && top_level)
      error("global register variable follows a function definition");
    if (TREE_THIS_VOLATILE(decl)) warning("volatile register variables don't work as you might wish");
    DECL_RTL(decl) = gen_rtx(REG, static_cast<machine_mode>(DECL_MODE(decl)), reg);
    set_rtx_flag(DECL_RTL(decl), RTX_V_FLAG, true);
    if (top_level) {
      int nregs = reg >= FIRST_STACK_REG && reg <= LAST_STACK_REG
                      ? 1
                      : (GET_MODE_SIZE(static_cast<machine_mode>(DECL_MODE(decl))) + UNITS_PER_WORD - 1) / UNITS_PER_WORD;
      while (nregs > 0) globalize_reg(reg + --nregs);
    }
  } else if (TREE_CODE(decl) == VAR_DECL && DECL_SECTION_NAME(decl) && !DECL_INITIAL(decl) &&
             DECL_COMMON(decl) && !flag_no_common) {
    warning_with_decl(decl, "section attribute ignored for uninitialized variable `%s'");
    DECL_SECTION_NAME(decl) = nullptr;
  }

  if (!DECL_RTL(decl)) {
    if (!name) std::abort();
    if (!top_level && !DECL_EXTERNAL(decl) && !asmspec) name = private_name(name);
    DECL_RTL(decl) = symbol_mem(decl, name);
    if (flag_volatile_global && TREE_CODE(decl) == VAR_DECL && TREE_PUBLIC(decl))
      TREE_SIDE_EFFECTS(decl) = 1;
    rtx mem = DECL_RTL(decl);
    if (TREE_SIDE_EFFECTS(decl)) set_rtx_flag(mem, RTX_V_FLAG, true);
    if (TREE_READONLY(decl)) set_rtx_flag(mem, RTX_U_FLAG, true);
    if (type && AGGREGATE_TYPE_P(type)) set_rtx_flag(mem, RTX_S_FLAG, true);
    set_pic_local(decl);
  }
}

}  // namespace

void make_var_volatile(tree decl) {
  if (GET_CODE(DECL_RTL(decl)) != MEM) std::abort();
  set_rtx_flag(DECL_RTL(decl), RTX_V_FLAG, true);
}

// ---------------------------------------------------------------------------
// Function boundaries.

void assemble_start_function(tree decl, const char *fnname) {
  app_disable();
  output_constant_pool(fnname, decl);
  function_section(decl);
  FILE *file = asm_out_file;
  if (i386_align_funcs > 0) {
    output_literal(file, "\t.align ");
    output_decimal(file, 1 << i386_align_funcs);
    putc_unlocked('\n', file);
  }
  if (write_symbols == DBX_DEBUG) dbxout_begin_function(decl);
  if (TREE_PUBLIC(decl)) {
    // A weak definition (an inline function or template instance written
    // out) may stand in every unit: the file's own names can't come from it.
    if (!first_global_object_name && !DECL_WEAK(decl))
      first_global_object_name = obstack_copy_string(&permanent_obstack, fnname + (fnname[0] == '*'));
    output_text(file, DECL_WEAK(decl) ? "\t.weak\t" : ".globl ");
    if (!DECL_WEAK(decl)) note_global_definition(fnname);
    assemble_name(file, fnname);
    putc_unlocked('\n', file);
  }
  output_literal(file, "\t.type\t ");
  assemble_name(file, fnname);
  output_literal(file, ",@function\n");
  assemble_name(file, fnname);
  output_literal(file, ":\n");
}

void assemble_end_function(tree, const char *fnname) {
  if (flag_inhibit_size_directive) return;
  labelno++;
  FILE *file = asm_out_file;
  output_literal(file, ".Lfe");
  output_decimal(file, labelno);
  output_literal(file, ":\n\t.size\t ");
  assemble_name(file, fnname);
  output_literal(file, ",.Lfe");
  output_decimal(file, labelno);
  putc_unlocked('-', file);
  assemble_name(file, fnname);
  putc_unlocked('\n', file);
}

// ---------------------------------------------------------------------------
// File-level asm, constructor lists, weak symbols and aliases.

void assemble_asm(tree string) {
  app_enable();
  if (TREE_CODE(string) == ADDR_EXPR) string = TREE_OPERAND(string, 0);
  std::fprintf(asm_out_file, "\t%s\n", TREE_STRING_POINTER(string));
}

void assemble_constructor(const char *name) {
  ctors_section();
  std::fprintf(asm_out_file, "\t%s\t ", ".long");
  assemble_name(asm_out_file, name);
  std::fputs("\n", asm_out_file);
}

void assemble_destructor(const char *name) {
  dtors_section();
  std::fprintf(asm_out_file, "\t%s\t ", ".long");
  assemble_name(asm_out_file, name);
  std::fputs("\n", asm_out_file);
}

void assemble_gc_entry(const char *name) {
  if (!flag_orv_linker) return;
  std::fprintf(asm_out_file, "%s \"___PTR_LIST__\",22,0,0,", ".stabs");
  assemble_name(asm_out_file, name);
  std::fputs("\n", asm_out_file);
}

namespace {

// The names "#pragma weak NAME" has made weak, and the names whose
// definitions were written global: the assembler takes no ".weak" for a
// name it was told is global, so a definition named by the pragma is
// written weak in the first place, and a pragma that comes after its
// name's definition is refused.
std::unordered_set<std::string> pragma_weak_names;
std::unordered_set<std::string> global_definitions;

const char *plain_name(const char *name) { return name + (name[0] == '*'); }

}  // namespace

void apply_weak_pragma(tree decl, const char *name) {
  if (pragma_weak_names.empty() || !TREE_PUBLIC(decl) || DECL_WEAK(decl)) return;
  if (!pragma_weak_names.contains(plain_name(name))) return;
  DECL_WEAK(decl) = 1;
  // A weak variable is a definition of its own, never a common block.
  if (TREE_CODE(decl) == VAR_DECL) DECL_COMMON(decl) = 0;
}

void note_global_definition(const char *name) { global_definitions.insert(plain_name(name)); }

void add_weak(const char *name, const char *value) {
  if (value == nullptr) {
    if (global_definitions.contains(name)) {
      error("weak declaration of `%s' must precede definition", name);
      return;
    }
    pragma_weak_names.insert(name);
  }
  auto *w = reinterpret_cast<weak_syms *>(permalloc(sizeof(weak_syms)));
  w->next = weak_decls;
  w->name = obstack_copy_string(&permanent_obstack, name);
  w->value = value ? obstack_copy_string(&permanent_obstack, value) : nullptr;
  weak_decls = w;
}

void declare_weak(tree decl) {
  if (!TREE_PUBLIC(decl))
    error_with_decl(decl, "weak declaration of `%s' must be public");
  else if (TREE_ASM_WRITTEN(decl))
    error_with_decl(decl, "weak declaration of `%s' must precede definition");
  else
    DECL_WEAK(decl) = 1;
}

void weak_finish() {
  for (weak_syms *t = weak_decls; t; t = t->next) {
    std::fputs("\t.weak\t", asm_out_file);
    assemble_name(asm_out_file, t->name);
    std::fputs("\n", asm_out_file);
    if (t->value) {
      std::fprintf(asm_out_file, "\t%s\t", ".set");
      assemble_name(asm_out_file, t->name);
      std::fputs(",", asm_out_file);
      assemble_name(asm_out_file, t->value);
      std::fputs("\n", asm_out_file);
    }
  }
}

void assemble_alias(tree decl, tree target) {
  make_decl_rtl(decl, nullptr, 1);
  const char *name = XSTR(XEXP(DECL_RTL(decl), 0), 0);
  if (TREE_PUBLIC(decl)) {
    std::fputs(DECL_WEAK(decl) ? "\t.weak\t" : ".globl ", asm_out_file);
    if (!DECL_WEAK(decl)) note_global_definition(name);
    assemble_name(asm_out_file, name);
    std::fputs("\n", asm_out_file);
  }
  std::fprintf(asm_out_file, "\t%s\t", ".set");
  assemble_name(asm_out_file, name);
  std::fputs(",", asm_out_file);
  std::fputs(IDENTIFIER_POINTER(target), asm_out_file);
  std::fputs("\n", asm_out_file);
  TREE_ASM_WRITTEN(decl) = 1;
}

}  // namespace compiler
