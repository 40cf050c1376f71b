// Variable definitions and the elementary data directives: integers,
// floating values, zero runs, alignment, strings, names and labels; the
// inline-assembly stretches; constant expressions as assembler text.
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/target/i386.h"
#include "compiler/output/dbxout.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

// Turns variables, constants and labels into GNU assembler text on asm_out_file. assemble_variable
// drives the path for one variable: it settles size, symbol binding, section and alignment, writes
// the label, then hands the contents to output_constant or assemble_zeros. Symbol names go through
// assemble_name and address expressions through output_addr_const, which calls itself for
// operands, so a name met in an expression is also marked as referenced. The globals here carry
// state between calls, such as whether an #APP stretch is open and which local label number comes
// next.
tree last_assemble_variable_decl;
// Set to 1 by assemble_variable when it wrote a .size line for the latest laid-out variable, and
// to 0 when the size was unknown or the directive was inhibited.
int size_directive_output;
// Number of the next ".LF" label; assemble_static_space takes one per call, so a reset within one
// output would produce duplicate labels.
int const_labelno;
// Nonzero between a written #APP and its #NO_APP; it must change only together with that text, or
// the markers in the output stop pairing up.
int app_on;
// While this is non-null, output_operand_lossage blames the user's asm statement instead of
// aborting.
rtx this_is_asm_operands;
rtx final_insn;

namespace {

// The largest alignment in bits an object file can express here.

void put_name_line(const char *before, const char *name) {
  std::fputs(before, asm_out_file);
  assemble_name(asm_out_file, name);
  std::fputs("\n", asm_out_file);
}

// The section of a variable or string constant when it has no section name.
void select_section(tree decl, int reloc) {
  if (TREE_CODE(decl) == STRING_CST) {
    // String constants count as read-only unless flag_writable_strings asks for a copy the program
    // may modify.
    if (flag_writable_strings)
      data_section();
    else
      readonly_data_section();
  } else if (TREE_CODE(decl) == VAR_DECL) {
    tree init = DECL_INITIAL(decl);
    // Read-only data needs a constant initializer and no side effects. Under PIC an initializer
    // holding addresses must also stay writable, because the dynamic linker patches them at load
    // time: a const int set to 5 is read-only, a const pointer to a symbol is not when flag_pic is
    // set. An error_mark_node initializer passes the constant test.
    if ((flag_pic && reloc) || !TREE_READONLY(decl) || TREE_SIDE_EFFECTS(decl) || !init ||
        (init != error_mark_node && !TREE_CONSTANT(init)))
      data_section();
    else
      readonly_data_section();
  } else {
    readonly_data_section();
  }
}

// One escaped character of a string directive; returns the characters
// it adds to the line.
int put_escaped(unsigned char c) {
  switch (c) {
    case '"':
    case '\\':
      std::putc('\\', asm_out_file);
      std::putc(c, asm_out_file);
      return 2;
    case 8: std::fputs("\\b", asm_out_file); return 2;
    case 9: std::fputs("\\t", asm_out_file); return 2;
    case 10: std::fputs("\\n", asm_out_file); return 2;
    case 12: std::fputs("\\f", asm_out_file); return 2;
    case 13: std::fputs("\\r", asm_out_file); return 2;
    default:
      // Only printable ASCII is copied as it is; 127 and the bytes above it take the octal form.
      if (c >= 32 && c < 127) {
        std::putc(c, asm_out_file);
        return 1;
      }
      // Three digits are always written, so a digit that follows in the string cannot join the
      // escape: byte 1 followed by '7' becomes \0017.
      std::fprintf(asm_out_file, "\\%03o", c);
      return 4;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Inline-assembly stretches.

void app_enable() {
  if (!app_on) {
    std::fputs("#APP\n", asm_out_file);
    app_on = 1;
  }
}

// Called before compiler-made directives such as those of assemble_variable, so that they do not
// land inside a stretch marked as user assembly. Repeated calls write nothing.
void app_disable() {
  if (app_on) {
    std::fputs("#NO_APP\n", asm_out_file);
    app_on = 0;
  }
}

// ---------------------------------------------------------------------------
// Names and labels.

void assemble_name(FILE *file, const char *name) {
  // A leading '*' means the name is to be written literally; it is never printed and is not part
  // of the identifier looked up.
  const char *bare = name[0] == '*' ? name + 1 : name;
  int save_warn = do_identifier_warnings;
  // The look-up is only bookkeeping, so identifier warnings are turned off around it and the
  // caller's setting is put back afterwards.
  do_identifier_warnings = 0;
  tree id = get_identifier(bare);
  do_identifier_warnings = save_warn;
  // The mark records that the output mentions this symbol, which code deciding whether a
  // definition is needed can test.
  TREE_SYMBOL_REFERENCED(id) = 1;
  output_text(file, bare);
}

namespace {
// The identifier of the name ".L<n>" of each code label n met so far.  A name
// denotes the same identifier for the whole run (identifiers are permanent),
// so a label written again needs no second look-up of its text.
std::vector<tree> code_label_identifiers;
// Bounds the memory of the cache: a number at or above 4194304 still works but is looked up by
// text on each use.
constexpr int max_cached_label_number = 1 << 22;
}  // namespace

void assemble_code_label_ref(FILE *file, int number) {
  // "*.L" and the number, with room after it for output_padded.
  char buf[40] = "*.L";
  // The count includes the '*': number 7 gives "*.L7" and length 4, and the call at the end skips
  // the star and passes 3 characters.
  int length = 3 + format_decimal(buf + 3, number);
  tree id = nullptr;
  if (number >= 0 && static_cast<size_t>(number) < code_label_identifiers.size())
    id = code_label_identifiers[static_cast<size_t>(number)];
  if (!id) {
    int save_warn = do_identifier_warnings;
    do_identifier_warnings = 0;
    id = get_identifier(buf + 1);
    do_identifier_warnings = save_warn;
    if (number >= 0 && number < max_cached_label_number) {
      // Growth goes past the number by half of it plus 64, so rising label numbers do not resize
      // each time: number 100 gives 214 slots. The new slots are null, which the look-up above
      // reads as not cached.
      if (static_cast<size_t>(number) >= code_label_identifiers.size())
        code_label_identifiers.resize(static_cast<size_t>(number) + static_cast<size_t>(number) / 2 + 64);
      code_label_identifiers[static_cast<size_t>(number)] = id;
    }
  }
  TREE_SYMBOL_REFERENCED(id) = 1;
  output_padded(file, buf + 1, length - 1);
}

void assemble_label(const char *name) {
  assemble_name(asm_out_file, name);
  std::fputs(":\n", asm_out_file);
}

void assemble_global(const char *name) { put_name_line(".globl ", name); }

// Nothing is written for an external declaration, since the GNU assembler treats undefined symbols
// as external.
void assemble_external(tree) {}

void assemble_external_libcall(rtx fun) {
  // The used flag on the rtx itself keeps the directive from being repeated for the same library
  // function.
  if (!rtx_flag(fun, RTX_USED_FLAG)) {
    set_rtx_flag(fun, RTX_USED_FLAG, true);
    put_name_line(".globl ", XSTR(fun, 0));
  }
}

// ---------------------------------------------------------------------------
// Variables.

int contains_pointers_p(tree type) {
  switch (TREE_CODE(type)) {
    case POINTER_TYPE:
    case REFERENCE_TYPE:
    case OFFSET_TYPE:
      return 1;
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      // The field chain can hold declarations other than data members; only FIELD_DECL entries
      // take up storage that counts here.
      for (tree f = TYPE_FIELDS(type); f; f = TREE_CHAIN(f))
        if (TREE_CODE(f) == FIELD_DECL && contains_pointers_p(TREE_TYPE(f))) return 1;
      return 0;
    case ARRAY_TYPE:
      return contains_pointers_p(TREE_TYPE(type));
    default:
      return 0;
  }
}

// Writes the static variable DECL once (TREE_ASM_WRITTEN): as a common or
// local-common symbol when uninitialized and common is allowed, else into
// its section (named, or chosen by whether the initializer needs
// relocation) with its alignment, .globl or .weak, .type, .size, label and
// initial value or zeros; with DONT_OUTPUT_DATA, only the label. Register
// variables, externals and functions write at most debug information
// (TOP_LEVEL decides whether the stabs entry is written here). An unknown
// or too large size is reported as an error.
void assemble_variable(tree decl, int top_level, int, int dont_output_data) {
  // Cleared first and set again only just before the .type line, so after an early return, or for
  // a common symbol, it stays null.
  last_assemble_variable_decl = nullptr;
  rtx rtl = DECL_RTL(decl);

  if (rtl && GET_CODE(rtl) == REG) {
    if (TREE_ASM_WRITTEN(decl)) return;
    TREE_ASM_WRITTEN(decl) = 1;
    if (write_symbols == DBX_DEBUG && top_level) dbxout_symbol(decl, 0);
    return;
  }
  // These leave TREE_ASM_WRITTEN unset, so a declaration that later becomes a definition can still
  // be written.
  if (DECL_EXTERNAL(decl) || TREE_CODE(decl) == FUNCTION_DECL) return;

  // The type may have been completed since the declaration was made, so the layout is tried once
  // more before the size is reported as unknown.
  if (!DECL_SIZE(decl)) layout_decl(decl, 0);
  if (!DECL_SIZE(decl) && !dont_output_data) {
    error_with_file_and_line(DECL_SOURCE_FILE(decl), DECL_SOURCE_LINE(decl),
                             "storage size of `%s' isn't known", IDENTIFIER_POINTER(DECL_NAME(decl)));
    TREE_ASM_WRITTEN(decl) = 1;
    return;
  }

  if (TREE_ASM_WRITTEN(decl)) return;
  // Marked before the remaining checks, so a variable rejected for its size is not reported again
  // on a later call.
  TREE_ASM_WRITTEN(decl) = 1;
  app_disable();

  int size = 0;
  if (!dont_output_data) {
    if (TREE_CODE(DECL_SIZE(decl)) != INTEGER_CST) return;
    // Sizes count bits in both words of the constant.
    if (size_too_large_p(DECL_SIZE(decl))) {
      error_with_decl(decl, "size of variable `%s' is too large");
      return;
    }
    auto bits = (static_cast<std::uint64_t>(TREE_INT_CST_HIGH(DECL_SIZE(decl))) << 32) | TREE_INT_CST_LOW(DECL_SIZE(decl));
    // Rounds up to whole bytes: 33 bits take 5 bytes.
    size = static_cast<int>((bits + 7) / 8);
  }
  // From here on the variable must live in memory at a symbol: DECL_RTL is a MEM whose address is
  // a SYMBOL_REF.
  const char *name = XSTR(XEXP(DECL_RTL(decl), 0), 0);
  tree init = DECL_INITIAL(decl);
  apply_weak_pragma(decl, name);

  // flag_no_common keeps only public variables out of common; local ones may still go there. An
  // error_mark_node initializer counts as none.
  if (DECL_COMMON(decl) && !(TREE_PUBLIC(decl) && flag_no_common) && !dont_output_data &&
      (!init || init == error_mark_node)) {
    if (write_symbols == DBX_DEBUG && top_level) dbxout_symbol(decl, 0);
    // .comm alone would make the symbol global, so a non-public variable is declared .local first.
    if (!TREE_PUBLIC(decl)) {
      std::fprintf(asm_out_file, "\t%s\t", ".local");
      put_name_line("", name);
    }
    std::fprintf(asm_out_file, "\t%s\t", ".comm");
    assemble_name(asm_out_file, name);
    // Unlike DECL_ALIGN, the alignment operand is in bytes: 10 bytes aligned to 32 bits end in
    // ",10,4".
    std::fprintf(asm_out_file, ",%u,%u\n", size, DECL_ALIGN(decl) / 8);
    return;
  }

  if (TREE_PUBLIC(decl) && DECL_NAME(decl)) {
    // Keeps the first non-weak public name, without its '*', in permanent storage so that it
    // outlives this declaration.
    if (!first_global_object_name && !DECL_WEAK(decl))
      first_global_object_name = obstack_copy_string(&permanent_obstack, name + (name[0] == '*'));
    put_name_line(DECL_WEAK(decl) ? "\t.weak\t" : ".globl ", name);
    if (!DECL_WEAK(decl)) note_global_definition(name);
  }

  // Must be known before the section is chosen, because select_section depends on it under PIC.
  int reloc = 0;
  if (init == error_mark_node)
    reloc = contains_pointers_p(TREE_TYPE(decl));
  else if (init)
    reloc = output_addressed_constants(init);

  if (DECL_SECTION_NAME(decl))
    named_section(decl, nullptr);
  else
    select_section(decl, reloc);
  if (in_text_section()) DECL_IN_TEXT_SECTION(decl) = 1;

  if (write_symbols == DBX_DEBUG && top_level) {
    output_section before = in_section;
    dbxout_symbol(decl, 0);
    if (in_section != before) select_section(decl, reloc);
  }

  unsigned align = DECL_ALIGN(decl);
  // An array without a size has only its element type to say how strictly it must be aligned.
  if (dont_output_data && TREE_CODE(TREE_TYPE(decl)) == ARRAY_TYPE && !DECL_SIZE(decl) &&
      TYPE_ALIGN(TREE_TYPE(TREE_TYPE(decl))) > align)
    align = TYPE_ALIGN(TREE_TYPE(TREE_TYPE(decl)));
  if (align > static_cast<unsigned>(biggest_alignment_bits())) {
    warning_with_decl(decl, "alignment of `%s' is greater than maximum object file alignment");
    align = biggest_alignment_bits();
  }
  // Stored back so that later readers of the declaration see the alignment really given, including
  // a reduced one.
  DECL_ALIGN(decl) = align;
  assemble_align(static_cast<int>(align));

  last_assemble_variable_decl = decl;
  std::fprintf(asm_out_file, "\t%s\t ", ".type");
  assemble_name(asm_out_file, name);
  std::putc(',', asm_out_file);
  std::fprintf(asm_out_file, "@%s", "object");
  std::putc('\n', asm_out_file);

  size_directive_output = 0;
  if (!flag_inhibit_size_directive && DECL_SIZE(decl)) {
    size_directive_output = 1;
    std::fprintf(asm_out_file, "\t%s\t ", ".size");
    assemble_name(asm_out_file, name);
    std::fprintf(asm_out_file, ",%d\n", int_size_in_bytes(TREE_TYPE(decl)));
  }

  assemble_label(name);

  if (!dont_output_data) {
    if (init && init != error_mark_node)
      output_constant(init, size);
    else
      assemble_zeros(size);
  }
}

// ---------------------------------------------------------------------------
// Directives.

void assemble_zeros(int size) {
  if (size <= 0) return;
  // The text section gets explicit .byte zeros, 20 to a line. The loop stops while 1 to 20 bytes
  // remain, so 45 bytes give two full lines and one of 5, and 20 bytes give a single line.
  if (in_text_section()) {
    int i = 0;
    for (; i < size - 20; i += 20) std::fprintf(asm_out_file, "%s 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n", ".byte");
    if (i < size) {
      std::fprintf(asm_out_file, "%s 0", ".byte");
      for (i++; i < size; i++) std::fputs(",0", asm_out_file);
      std::fputs("\n", asm_out_file);
    }
  } else {
    std::fprintf(asm_out_file, "\t%s\t%u\n", ".zero", size);
  }
}

void assemble_align(int align) {
  if (align > 8) {
    // ALIGN is in bits and the directive in bytes: 32 bits give 4 bytes and ".align 4". Alignments
    // of 8 bits or less need no directive.
    int log = floor_log2_wide(static_cast<unsigned>(align / 8));
    if (log > 0) std::fprintf(asm_out_file, "\t.align %d\n", 1 << log);
  }
}

void assemble_constant_align(tree exp) { assemble_align(static_cast<int>(TYPE_ALIGN(TREE_TYPE(exp)))); }

// Writes the SIZE bytes at P as string directives, in pieces of at most
// 2000 bytes: a run ending in a NUL of at most 256 bytes as one .string,
// the rest in .ascii lines of about 60 escaped characters.
void assemble_string(const char *p, int size) {
  const auto *bytes = reinterpret_cast<const unsigned char *>(p);
  int pos = 0;
  while (pos < size) {
    // NULs are searched for only within the current piece, so a run that crosses the boundary ends
    // this piece as .ascii and continues in the next.
    int thissize = size - pos < 2000 ? size - pos : 2000;
    const unsigned char *piece = bytes + pos;
    int count = 0;
    bool ascii_open = false;
    for (int i = 0; i < thissize; i++) {
      // Checked before each character is added, so an escape can carry a line slightly past the
      // limit, up to 63 characters.
      if (count > 59) {
        std::fputs("\"\n", asm_out_file);
        ascii_open = false;
        count = 0;
      }
      const void *nul = std::memchr(piece + i, 0, static_cast<size_t>(thissize - i));
      if (nul) {
        int len = static_cast<int>(static_cast<const unsigned char *>(nul) - (piece + i));
        // .string adds the NUL itself. The bytes a, b, NUL, c, d give .string "ab" and then .ascii
        // "cd". With 300 characters before the NUL, the first 44 go to .ascii until 256 remain for
        // .string.
        if (len <= 256) {
          if (ascii_open) {
            std::fputs("\"\n", asm_out_file);
            ascii_open = false;
            count = 0;
          }
          std::fprintf(asm_out_file, "\t%s\t\"", ".string");
          for (int k = 0; k < len; k++) put_escaped(piece[i + k]);
          std::fputs("\"\n", asm_out_file);
          i += len;  // the loop skips the NUL
          continue;
        }
      }
      if (!ascii_open) {
        std::fprintf(asm_out_file, "\t%s\t\"", ".ascii");
        ascii_open = true;
      }
      count += put_escaped(piece[i]);
    }
    if (ascii_open) std::fputs("\"\n", asm_out_file);
    pos += thissize;
  }
}

// Returns 1 once the value is written. A size with no directive is split into words if it is wider
// than one; when that fails too, the result is 0 with nothing written, or an abort if FORCE is
// set.
int assemble_integer(rtx x, int size, int force) {
  const char *directive = nullptr;
  switch (size) {
    case 1: directive = ".byte"; break;
    case 2: directive = "\t.value"; break;
    case 4: directive = "\t.long"; break;
    default: break;
  }
  if (directive) {
    std::fprintf(asm_out_file, "%s ", directive);
    output_addr_const(asm_out_file, x);
    std::fputs("\n", asm_out_file);
    return 1;
  }
  if (size > UNITS_PER_WORD) {
    machine_mode mode = mode_for_size(static_cast<unsigned>(size) * 8, MCLASS_INT, 0);
    int words = size / UNITS_PER_WORD;
    int i = 0;
    for (; i < words; i++) {
      rtx word = operand_subword(x, i, 0, mode);
      if (!word) break;
      assemble_integer(word, UNITS_PER_WORD, 1);
    }
    if (i == words) return 1;
    // Some words are already in the output and cannot be taken back, so the caller must not be
    // told that nothing was written.
    if (i > 0) std::abort();
  }
  if (force) std::abort();
  return 0;
}

void assemble_real(real_value d, machine_mode mode) {
  sigjmp_buf output_constant_handler;
  // A trap during the conversion below returns here with a nonzero value; the constant is then
  // replaced by zero and converted again, so the data keeps its size after the error.
  if (sigsetjmp(output_constant_handler, 1)) {
    set_float_handler(nullptr);
    error("floating point trap outputting a constant");
    d = dconst0;
  }
  // The handler refers to a buffer in this stack frame, so each path below must clear it before
  // the function is left.
  set_float_handler(output_constant_handler);
  switch (mode) {
    case SFmode: {
      int image = etarsingle(d);
      set_float_handler(nullptr);
      std::fprintf(asm_out_file, "%s 0x%x\n", "\t.long", static_cast<unsigned>(image));
      break;
    }
    case DFmode: {
      int words[2];
      etardouble(d, words);
      set_float_handler(nullptr);
      std::fprintf(asm_out_file, "%s 0x%x,0x%x\n", "\t.long", static_cast<unsigned>(words[0]),
                   static_cast<unsigned>(words[1]));
      break;
    }
    case XFmode:
    case TFmode: {
      // Both modes take three 32-bit words, 12 bytes in all.
      int words[3];
      etarldouble(d, words);
      set_float_handler(nullptr);
      std::fprintf(asm_out_file, "%s 0x%x,0x%x,0x%x\n", "\t.long", static_cast<unsigned>(words[0]),
                   static_cast<unsigned>(words[1]), static_cast<unsigned>(words[2]));
      break;
    }
    default:
      set_float_handler(nullptr);
      std::abort();
  }
}

// Reserves SIZE bytes as a local common symbol, which needs no section switch, and returns its
// SYMBOL_REF. The label is copied to saveable_obstack because the rtx outlives the local buffer.
rtx assemble_static_space(int size) {
  char label[32];
  std::snprintf(label, sizeof label, "*.%s%d", "LF", const_labelno++);
  const char *name = obstack_copy_string(saveable_obstack, label);
  std::fprintf(asm_out_file, "\t%s\t", ".local");
  put_name_line("", name);
  std::fprintf(asm_out_file, "\t%s\t", ".comm");
  assemble_name(asm_out_file, name);
  std::fprintf(asm_out_file, ",%u,%u\n", size, biggest_alignment_bytes());
  return gen_rtx(SYMBOL_REF, SImode, name);
}

rtx assemble_trampoline_template() {
  readonly_data_section();
  // i386_align_funcs is a power of two exponent here: 4 gives ".align 16".
  if (i386_align_funcs > 0) std::fprintf(asm_out_file, "\t.align %d\n", 1 << i386_align_funcs);
  std::fprintf(asm_out_file, ".%s%d:\n", "LTRAMP", 0);
  for (const trampoline_item &b : trampoline.items) {
    std::fprintf(asm_out_file, "%s ", b.size == 1 ? ".byte" : "\t.value");
    output_addr_const(asm_out_file, gen_rtx(CONST_INT, VOIDmode, b.value));
    std::fputs("\n", asm_out_file);
  }
  char label[32];
  // The label was written above without '*'; the symbol carries one so that assemble_name prints
  // the very same text.
  std::snprintf(label, sizeof label, "*.%s%d", "LTRAMP", 0);
  return gen_rtx(SYMBOL_REF, SImode, obstack_copy_string(&permanent_obstack, label));
}

// ---------------------------------------------------------------------------
// Constant expressions.

void output_operand_lossage(const char *message) {
  // A bad operand in an asm is the user's mistake; anywhere else it means the compiler built an
  // expression it cannot print.
  if (this_is_asm_operands)
    error_for_asm(this_is_asm_operands, "invalid `asm': %s", message);
  else
    std::abort();
}

// Prints the constant address expression X to FILE in assembler syntax:
// symbols, labels, integers, sums and differences (a difference of one
// base folded to its offset), and "." for pc under PIC. Forms that cannot
// be printed are reported through output_operand_lossage: an error in an
// asm, an abort elsewhere.
void output_addr_const(FILE *file, rtx x) {
restart:
  switch (GET_CODE(x)) {
    case PC:
      // A reference to the current location is expected only in position-independent code.
      if (!flag_pic) std::abort();
      std::putc('.', file);
      break;
    case SYMBOL_REF:
      assemble_name(file, XSTR(x, 0));
      break;
    case LABEL_REF:
    case CODE_LABEL:
      assemble_code_label_ref(file, CODE_LABEL_NUMBER(GET_CODE(x) == LABEL_REF ? XEXP(x, 0) : x));
      break;
    case CONST_INT:
      output_decimal(file, INTVAL(x));
      break;
    case CONST:
    case SIGN_EXTEND:
    case ZERO_EXTEND:
      output_addr_const(file, XEXP(x, 0));
      break;
    case CONST_DOUBLE:
      if (GET_MODE(x) == VOIDmode) {
        // The low word is padded to eight digits so that the two halves join into one number: high
        // 1 and low 2 give 0x100000002.
        if (CONST_DOUBLE_HIGH(x))
          std::fprintf(file, "0x%x%08x", static_cast<unsigned>(CONST_DOUBLE_HIGH(x)),
                       static_cast<unsigned>(CONST_DOUBLE_LOW(x)));
        else if (CONST_DOUBLE_LOW(x) < 0)
          std::fprintf(file, "0x%x", static_cast<unsigned>(CONST_DOUBLE_LOW(x)));
        else
          output_decimal(file, CONST_DOUBLE_LOW(x));
      } else {
        output_operand_lossage("floating constant misused");
      }
      break;
    case PLUS: {
      rtx first = XEXP(x, 0), second = XEXP(x, 1);
      // An integer goes last, and a negative one brings its own minus sign: -4 plus foo prints as
      // foo-4, not foo+-4.
      if (GET_CODE(first) == CONST_INT) std::swap(first, second);
      output_addr_const(file, first);
      if (GET_CODE(second) != CONST_INT || INTVAL(second) >= 0) std::putc('+', file);
      output_addr_const(file, second);
      break;
    }
    case MINUS:
      x = simplify_subtraction(x);
      // The simplified form may be of another kind, such as a plain integer, so it is dispatched
      // afresh; only a true difference is printed with '-'.
      if (GET_CODE(x) != MINUS) goto restart;
      output_addr_const(file, XEXP(x, 0));
      std::putc('-', file);
      output_addr_const(file, XEXP(x, 1));
      break;
    default:
      output_operand_lossage("invalid expression as operand");
  }
}

}  // namespace compiler
