// The assembler file's sections, the RTL of declarations, the text around
// functions, data directives, the file's constant table and the function's
// constant pool.
#pragma once

#include <cstdio>
#include <vector>

#include "compiler/core/coretypes.h"
#include "compiler/core/lowering.h"
#include "support/obstack/obstack.h"
#include "compiler/core/rtl.h"
#include "compiler/core/upcalls.h"
#include "compiler/output/output.h"

namespace compiler {

// Sections.
enum output_section {
  no_section,
  in_text,
  in_data,
  in_named,
  in_const,
  in_ctors,
  in_dtors,
};
extern output_section in_section;
extern const char *in_named_name;
// Switches the assembler output to the named section, writing the directive
// only when another section is current (in_section).
void text_section();
void data_section();
void const_section();
void readonly_data_section();
void ctors_section();
void dtors_section();
// Switches to the section NAME (DECL's section attribute when null), with
// flags from DECL: code, read-only or writable data.
void named_section(tree decl, const char *name);
void function_section(tree decl);
int in_text_section();

// A copy of a NUL-terminated text in the given obstack.
char *obstack_copy_string(obstack_lib::obstack *o, const char *text);

// Declarations.
extern int var_labelno;
extern int function_defined;
// Gives a function declaration its MEM of the symbol (a private name for a
// nested function) and notes that a function was defined; make_var_volatile
// marks a variable's MEM volatile (aborts when it has none).
void make_function_rtl(tree decl);
void make_var_volatile(tree decl);
// Writes a file-level asm; the constructor, destructor and collector entry
// of the function name; declare_weak marks decl weak (an error when it is
// not public or already defined); assemble_alias writes decl as another name
// of target.
void assemble_asm(tree string);
void assemble_constructor(const char *name);
void assemble_destructor(const char *name);
void assemble_gc_entry(const char *name);
void declare_weak(tree decl);
void assemble_alias(tree decl, tree target);

struct weak_syms {
  weak_syms *next;
  const char *name;
  const char *value;
};
extern weak_syms *weak_decls;
// Records "#pragma weak NAME" (no value) or "NAME = VALUE" for weak_finish.
// A NAME already defined global is refused with an error.
void add_weak(const char *name, const char *value);
// Notes that NAME's definition was written global.
void note_global_definition(const char *name);



// Inline-assembly stretches.
extern int app_on;
void app_enable();
void app_disable();

// Data directives.
extern int const_labelno;
// Writes x as an integer of size bytes (by words when wider than a word): 1
// when written, 0 when it cannot be (force: aborts instead).
int assemble_integer(rtx x, int size, int force);
// Writes a floating constant of mode (a trap is reported and writes 0), an
// alignment of align bits (nothing up to a byte), size bytes of a string,
// a label, and a name made global.
void assemble_real(real_value value, machine_mode mode);
void assemble_align(int align);
void assemble_constant_align(tree exp);
void assemble_string(const char *p, int size);
void assemble_label(const char *name);
void assemble_global(const char *name);
// A new local common block of size bytes, as a SYMBOL_REF.
rtx assemble_static_space(int size);
// Whether a value of type holds a pointer (a relocation at load time).
int contains_pointers_p(tree type);

// Constant expressions as assembler text.
void output_addr_const(FILE *file, rtx x);
void output_operand_lossage(const char *message);
// Writes the label of a LABEL_REF or CODE_LABEL (another operand is
// reported as operand lossage).
void output_asm_label(rtx x);

// Output templates and their operands. The final pass keeps the state: the
// count of insns scanned, the insn whose -dp comment is due, and the operand
// count of the asm statement being written.
extern int insn_counter;
extern rtx debug_insn;
extern int insn_noperands;
// Writes one output template, its %-directives filled from operands, and an
// operand (with its code letter) or an address by the target's printers.
void output_asm_insn(const char *templ, rtx *operands);
void output_operand(rtx x, int code);
void output_address(rtx x);
void output_asm_name();
rtx alter_subreg(rtx x);
rtx walk_alter_subreg(rtx x);
void asm_fprintf(FILE *file, const char *format, ...);
// A two-word constant as its low and high word-sized integers.
void split_double(rtx value, rtx *first, rtx *second);
extern rtx this_is_asm_operands;
// The insn whose text the final pass is writing (for internal errors of the
// operand printer), or null.
extern rtx final_insn;

// The file's constant table.
struct constant_record {
  constant_record *next;
  const char *label;
  int length;
  unsigned char contents[1];  // really `length` bytes
};
struct address_value {
  rtx base;
  int offset;
};
void output_constant_def_contents(tree exp, int reloc, int labelno);
int output_addressed_constants(tree exp);
// Writes the constant EXP as SIZE bytes into the current section.
void output_constant(tree exp, int size);
void output_constructor(tree exp, int size);
void decode_addr_const(tree exp, address_value *value);
int const_hash(tree exp);
std::vector<unsigned char> constant_key(tree exp);
constant_record *record_constant(const std::vector<unsigned char> &contents);
tree copy_constant(tree exp);
// While deferred (nested calls count), pooled constants are kept for later.
void defer_addressed_constants();
// Ends one deferral; the outermost writes the kept constants.
void output_deferred_addressed_constants();

// The function's constant pool.
struct rtx_value {
  unsigned short kind;
  unsigned short mode;
  union {
    unsigned char bytes[12];
    struct {
      rtx base;
      int offset;
    } addr;
    int words[3];
  } un;
};
struct pool_constant {
  constant_record *desc;
  pool_constant *next;
  machine_mode mode;
  rtx constant;
  int labelno;
  int align;
  int offset;
};
extern rtx const_double_chain;
pool_constant *find_pool_constant(rtx addr);
// The offset of the pool entry whose label ADDR (a SYMBOL_REF) names
// (aborting for a symbol that is no pool label), and the pool's size; its
// constant and mode are get_pool_constant and get_pool_mode
// (compiler/core/upcalls.h).
int get_pool_offset(rtx addr);
int get_pool_size();
void output_constant_pool(const char *fnname, tree fndecl);
void decode_rtx_const(machine_mode mode, rtx x, rtx_value *value);
rtx simplify_subtraction(rtx x);
int const_hash_rtx(machine_mode mode, rtx x);
int compare_constant_rtx(machine_mode mode, rtx x, constant_record *desc);
constant_record *record_constant_rtx(machine_mode mode, rtx x);


}  // namespace compiler

