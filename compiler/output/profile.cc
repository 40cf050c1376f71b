// Profiling instrumentation: the call of "mcount" at every function entry
// (-p), the per-block counters of -a with the call of "__bb_init_func" the
// first time the file's code runs, and the tables that describe the counted
// blocks at the end of the file.
#include <cstdio>
#include <cstring>

#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/output/final.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

namespace {

// One counted basic block, in file order.
struct bb_record {
  bb_record *next;
  int line_num;
  int file_label_num;
  int func_label_num;
};

// One profiling string (a file or a function name).
struct bb_string_record {
  bb_string_record *next;
  const char *string;
  int label_num;
  int length;
};

bb_record *bb_head;
bb_record **bb_tail = &bb_head;
bb_string_record *sbb_head;
bb_string_record **sbb_tail = &sbb_head;
int sbb_label_num;
int count_basic_blocks;
int num_func;


// The symbol name "*.PREFIXN" of an internal label, in permanent storage.
const char *internal_label_name(const char *prefix, int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "*.%s%d", prefix, n);
  char *p = permalloc(static_cast<int>(std::strlen(buf)) + 1);
  std::memcpy(p, buf, std::strlen(buf) + 1);
  return p;
}

rtx label_ref_rtx(const char *prefix, int n) {
  return gen_rtx(SYMBOL_REF, SImode, internal_label_name(prefix, n));
}

void define_label(FILE *file, const char *prefix, int n) { std::fprintf(file, ".%s%d:\n", prefix, n); }

void word(rtx x) { assemble_integer(x, 4, 1); }

void align(FILE *file, int a) { std::fprintf(file, "\t.align %d\n", a); }

}  // namespace

void profile_function(FILE *file) {
  data_section();
  std::fprintf(file, "\t.align %d\n", 4);
  define_label(file, "LP", profile_label_no);
  assemble_integer(const0_rtx, 4, 1);
  // Back to the function's own section: a function placed in a named
  // section goes on there after its entry code.
  if (current_function_decl)
    function_section(current_function_decl);
  else
    text_section();
  const profiler_sequence &entry = flag_pic ? profiler_pic : profiler_plain;
  std::fprintf(file, entry.load_counter, ".L", profile_label_no);
  std::fputs(entry.call, file);
}

void profile_after_prologue(FILE *file) {
  if (profile_block_flag) {
    rtx xops[8];
    xops[0] = const0_rtx;
    xops[1] = gen_rtx(SYMBOL_REF, VOIDmode, internal_label_name("LPBX", 0));
    xops[2] = gen_rtx(MEM, SImode, label_ref_rtx("LPBZ", num_func));
    xops[3] = gen_rtx(MEM, SImode, gen_rtx(SYMBOL_REF, SImode, "__bb_init_func"));
    xops[4] = gen_rtx(MEM, SImode, xops[1]);
    xops[5] = stack_pointer_rtx;
    xops[6] = gen_rtx(CONST_INT, VOIDmode, 4);
    xops[7] = gen_rtx(REG, SImode, 0);
    // The marks of a constant-pool address: the operand printer writes
    // the header as data local to the file.
    set_rtx_flag(xops[1], RTX_U_FLAG, true);
    set_rtx_flag(xops[2], RTX_U_FLAG, true);
    output_asm_insn("cmp%L4 %0,%4", xops);
    // The skip goes to the plain label: printed as a memory operand under
    // PIC it would become a GOT reference.
    std::fprintf(file, "\tjne .LPBZ%d\n", num_func);
    if (!flag_pic) {
      output_asm_insn("push%L1 %1", xops);
    } else {
      output_asm_insn("lea%L7 %a1,%7", xops);
      output_asm_insn("push%L7 %7", xops);
    }
    output_asm_insn("call %P3", xops);
    output_asm_insn("add%L0 %6,%5", xops);
    define_label(file, "LPBZ", num_func);
    num_func++;
  }
  if (profile_flag) profile_function(file);
}

void add_bb(FILE *file) {
  auto *rec = reinterpret_cast<bb_record *>(permalloc(sizeof(bb_record)));
  rec->next = nullptr;
  rec->line_num = final_last_linenum;
  rec->file_label_num = bb_file_label_num;
  rec->func_label_num = bb_func_label_num;
  *bb_tail = rec;
  bb_tail = &rec->next;

  define_label(file, "LPB", count_basic_blocks);
  rtx table = label_ref_rtx("LPBX", 2);
  set_rtx_flag(table, RTX_V_FLAG, true);
  rtx addr = table;
  if (count_basic_blocks != 0) addr = plus_constant_wide(addr, 4 * count_basic_blocks);
  if (flag_pic) addr = gen_rtx(PLUS, SImode, pic_offset_table_rtx, addr);
  rtx xops[1] = {gen_rtx(MEM, SImode, addr)};
  output_asm_insn("inc%L0 %0", xops);
  final_block_counted();
  count_basic_blocks++;
}

int add_bb_string(const char *string, int is_permanent) {
  if (!string) {
    string = "<unknown>";
    is_permanent = 1;
  }
  int length = static_cast<int>(std::strlen(string)) + 1;
  if (!is_permanent) {
    char *copy = permalloc(length);
    std::memcpy(copy, string, static_cast<size_t>(length));
    string = copy;
  } else {
    for (bb_string_record *p = sbb_head; p; p = p->next)
      if (p->string == string) return p->label_num;
  }
  auto *rec = reinterpret_cast<bb_string_record *>(permalloc(sizeof(bb_string_record)));
  rec->next = nullptr;
  rec->string = string;
  rec->label_num = sbb_label_num++;
  rec->length = length;
  *sbb_tail = rec;
  sbb_tail = &rec->next;
  return rec->label_num;
}

// At the end of a compilation with basic-block profiling, writes the
// block-count table the run-time library reads: the header .LPBX0 (counts,
// block addresses, function names and, with debugging, line numbers and
// file names), the counts file name built from the working directory and
// FILENAME without its suffix plus ".d", the zeroed counters .LPBX2 (common
// unless -fno-common), and the string table. Does nothing without
// profiling.
void end_final(const char *filename) {
  if (!profile_block_flag) return;
  FILE *file = asm_out_file;
  int a = biggest_alignment_bytes();
  int n = count_basic_blocks;

  data_section();
  align(file, a);
  define_label(file, "LPBX", 0);
  word(const0_rtx);
  word(label_ref_rtx("LPBX", 1));
  word(label_ref_rtx("LPBX", 2));
  word(gen_rtx(CONST_INT, VOIDmode, n));
  word(const0_rtx);
  word(label_ref_rtx("LPBX", 3));
  word(gen_rtx(CONST_INT, VOIDmode, 40));
  word(label_ref_rtx("LPBX", 4));
  if (write_symbols != NO_DEBUG) {
    word(label_ref_rtx("LPBX", 5));
    word(label_ref_rtx("LPBX", 6));
  } else {
    word(const0_rtx);
    word(const0_rtx);
  }

  // The counts file: the current directory, "/", the input's name without
  // its last suffix, and ".d".
  {
    const char *pwd = getpwd();
    if (!pwd) pwd = "";
    size_t plen = std::strlen(pwd), flen = std::strlen(filename);
    char *base = permalloc(static_cast<int>(flen) + 1);
    std::memcpy(base, filename, flen + 1);
    strip_off_ending(base, static_cast<int>(flen));
    size_t blen = std::strlen(base);
    size_t total = plen + 1 + blen + 2;
    char *name = permalloc(static_cast<int>(total) + 1);
    std::snprintf(name, total + 1, "%s/%s.d", pwd, base);
    define_label(file, "LPBX", 1);
    assemble_string(name, static_cast<int>(total) + 1);
  }

  if (flag_no_common || n == 0) {
    align(file, a);
    define_label(file, "LPBX", 2);
    if (n != 0) assemble_zeros(4 * n);
  } else {
    std::fprintf(file, "\t%s\t", ".local");
    assemble_name(file, "*.LPBX2");
    std::fprintf(file, "\n");
    std::fprintf(file, "\t%s\t", ".comm");
    assemble_name(file, "*.LPBX2");
    std::fprintf(file, ",%u,%u\n", 4u * static_cast<unsigned>(n), static_cast<unsigned>(a));
  }

  readonly_data_section();
  if (sbb_head) {
    align(file, a);
    for (bb_string_record *p = sbb_head; p; p = p->next) {
      define_label(file, "LPBC", p->label_num);
      assemble_string(p->string, p->length);
    }
  }

  align(file, a);
  define_label(file, "LPBX", 3);
  for (int i = 0; i < n; i++) word(label_ref_rtx("LPB", i));

  define_label(file, "LPBX", 4);
  int written = 0;
  for (bb_record *p = bb_head; p; p = p->next, written++)
    word(p->func_label_num >= 0 ? label_ref_rtx("LPBC", p->func_label_num) : const0_rtx);
  for (; written < n; written++) word(const0_rtx);

  if (write_symbols != NO_DEBUG) {
    define_label(file, "LPBX", 5);
    written = 0;
    for (bb_record *p = bb_head; p; p = p->next, written++) word(gen_rtx(CONST_INT, VOIDmode, p->line_num));
    for (; written < n; written++) word(const0_rtx);
    define_label(file, "LPBX", 6);
    written = 0;
    for (bb_record *p = bb_head; p; p = p->next, written++)
      word(p->file_label_num >= 0 ? label_ref_rtx("LPBC", p->file_label_num) : const0_rtx);
    for (; written < n; written++) word(const0_rtx);
  }

  word(label_ref_rtx("LPBX", 3));
}

}  // namespace compiler
