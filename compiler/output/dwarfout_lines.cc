// The DWARF version 1 writer's directive forms and the tables it grows while
// the functions are written: line entries, source-file names, source
// information and macros.
#include "compiler/output/dwarfout.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/function_state.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

// Writes the assembler directives for DWARF data and, while functions are being compiled, the
// line, file-name, source and macro tables. dwarfout_line labels the current code, adds a line
// entry and, when the file changes, a source entry that ties the position in the line table to a
// name. Line and macro entries share one table of file names, whose numbers turn into .L_F labels.
// Table entries are written between a section switch and its return, so the code stream continues
// where it was. Internal errors end in fatal, and callers rely on that not returning.
void dwarf_botch(const char *what) { fatal("internal error in the DWARF writer: %s", what); }

// Directive forms.

void dw_section_open(const char *name) { std::fprintf(asm_out_file, "\n\t%s\t%s\n", ".section", name); }
// .previous goes back to the section in use before the last switch, not up a stack of them, so an
// open and close pair must not be nested in another.
void dw_section_close() { std::fprintf(asm_out_file, "\t%s\n", ".previous"); }

namespace {

void data_line(const char *op, unsigned value, const char *comment) {
  std::fprintf(asm_out_file, "\t%s\t0x%x", op, value);
  if (flag_verbose_asm && comment) std::fprintf(asm_out_file, "\t%s %s", "/", comment);
  std::fputc('\n', asm_out_file);
}

// A byte of a string in the assembler's escapes; returns the width written.
int write_escaped(FILE *f, unsigned char c) {
  switch (c) {
    case '"':
    case '\\':
      std::fprintf(f, "\\%c", c);
      return 2;
    case 8: std::fputs("\\b", f); return 2;
    case 9: std::fputs("\\t", f); return 2;
    case 10: std::fputs("\\n", f); return 2;
    case 12: std::fputs("\\f", f); return 2;
    case 13: std::fputs("\\r", f); return 2;
    default:
      if (c >= 32 && c <= 126) {
        std::fputc(c, f);
        return 1;
      }
      // Three octal digits are written even for small values, so a digit that follows in the text
      // is not taken into the escape: byte 1 followed by '2' gives \0012.
      std::fprintf(f, "\\%03o", c);
      return 4;
  }
}

}  // namespace

void dw_data1(unsigned value, const char *comment) { data_line(".byte", value, comment); }
void dw_data2(unsigned value, const char *comment) { data_line(".2byte", value, comment); }
void dw_data4(unsigned value, const char *comment) { data_line(".4byte", value, comment); }
void dw_data4_plain(unsigned value) { std::fprintf(asm_out_file, "\t%s\t0x%x\n", ".4byte", value); }
void dw_data2_plain(unsigned value) { std::fprintf(asm_out_file, "\t%s\t0x%x\n", ".2byte", value); }
void dw_address(const char *label) {
  std::fprintf(asm_out_file, "\t%s\t", ".4byte");
  assemble_name(asm_out_file, label);
  std::fputc('\n', asm_out_file);
}
static void delta(const char *op, const char *end, const char *begin) {
  std::fprintf(asm_out_file, "\t%s\t", op);
  assemble_name(asm_out_file, end);
  std::fputc('-', asm_out_file);
  assemble_name(asm_out_file, begin);
  std::fputc('\n', asm_out_file);
}
void dw_delta2(const char *end, const char *begin) { delta(".2byte", end, begin); }
void dw_delta4(const char *end, const char *begin) { delta(".4byte", end, begin); }
// Makes the first label an alias of the second. Nothing is stored in the section, so this can
// stand in the middle of an entry without changing its length.
void dw_equate(const char *name, const char *value) {
  std::fprintf(asm_out_file, "\t%s\t", ".set");
  assemble_name(asm_out_file, name);
  std::fputc(',', asm_out_file);
  assemble_name(asm_out_file, value);
  std::fputc('\n', asm_out_file);
}

// Writes n bytes, NULs included. A piece that ends in a NUL within 256 bytes becomes one .string,
// which supplies the NUL itself; other bytes go into .ascii lines, closed once they hold 60 or
// more characters as escaped. For 300 characters and a NUL, the first 44 go out as .ascii and the
// last 256 as .string.
void dw_string_bytes(const char *p, unsigned n) {
  FILE *f = asm_out_file;
  unsigned count = 0;
  for (unsigned i = 0; i < n; i++) {
    if (count > 59) {
      std::fputs("\"\n", f);
      count = 0;
    }
    const void *nul = std::memchr(p + i, 0, n - i);
    unsigned run = nul ? static_cast<unsigned>(static_cast<const char *>(nul) - (p + i)) : n;
    if (nul && run <= 256) {
      if (count > 0) {
        std::fputs("\"\n", f);
        count = 0;
      }
      std::fputs("\t.string\t\"", f);
      for (unsigned k = 0; k < run; k++) write_escaped(f, static_cast<unsigned char>(p[i + k]));
      std::fputs("\"\n", f);
      // Moves on to the NUL that .string has already supplied; the loop's own increment then steps
      // past it.
      i += run;
      continue;
    }
    if (count == 0) std::fputs("\t.ascii\t\"", f);
    count += static_cast<unsigned>(write_escaped(f, static_cast<unsigned char>(p[i])));
  }
  if (count > 0) std::fputs("\"\n", f);
}

// The length includes the terminating NUL, so an empty string still writes one byte.
void dw_string(const char *s) { dw_string_bytes(s, static_cast<unsigned>(std::strlen(s)) + 1); }

// The tables.

namespace {

struct filename_entry {
  unsigned number;
  char *name;
};

filename_entry *filename_table;
unsigned ft_entries;
unsigned ft_entries_allocated;
unsigned last_line_entry_num;
// Matches no file number handed out in practice, since they count up from 0, so the first line
// entry gets a source entry too.
unsigned prev_file_entry_num = 0xffffffffu;
bool macinfo_started;

// Moves the entry to the front and shifts those before it down by one, so a name used again is
// found at once. The numbers travel with the entries: a position in the table says nothing about a
// file's number.
void shuffle_filename_entry(unsigned index) {
  if (index == 0) return;
  filename_entry e = filename_table[index];
  std::memmove(filename_table + 1, filename_table, index * sizeof(filename_entry));
  filename_table[0] = e;
}

void generate_new_sfname_entry() {
  dw_section_open(".debug_sfnames");
  assemble_label(fmt(".L_F%u", filename_table[0].number).c_str());
  dw_string(filename_table[0].name ? filename_table[0].name : "");
  dw_section_close();
}

// Returns the number of the name, adding it if it is new; a null name counts as empty. The name is
// copied, so the caller's string need not last.
unsigned lookup_filename(const char *name) {
  if (!name) name = "";
  for (unsigned i = 0; i < ft_entries; i++)
    if (std::strcmp(filename_table[i].name, name) == 0) {
      unsigned n = filename_table[i].number;
      shuffle_filename_entry(i);
      return n;
    }
  if (ft_entries == ft_entries_allocated) {
    ft_entries_allocated += 64;
    filename_table =
        static_cast<filename_entry *>(xrealloc(filename_table, ft_entries_allocated * sizeof(filename_entry)));
  }
  filename_entry &e = filename_table[ft_entries];
  e.number = ft_entries;
  size_t len = std::strlen(name) + 1;
  e.name = static_cast<char *>(xmalloc(len));
  std::memcpy(e.name, name, len);
  shuffle_filename_entry(ft_entries);
  // Relies on the shuffle having put the new entry at the front, since generate_new_sfname_entry
  // describes entry 0.
  if (normal_level()) generate_new_sfname_entry();
  return ft_entries++;
}

// Both fields are offsets from the start of their tables. The .L_LE label must have been written
// in the line section, which dwarfout_line does only when the file changes.
void generate_srcinfo_entry(unsigned line_entry, unsigned file) {
  dw_section_open(".debug_srcinfo");
  dw_delta4(fmt(".L_LE%u", line_entry).c_str(), ".L_line_b");
  dw_delta4(fmt(".L_F%u", file).c_str(), ".L_sfnames_b");
  dw_section_close();
}

void generate_macinfo_entry(const char *type_and_offset, const char *text) {
  dw_section_open(".debug_macinfo");
  std::fprintf(asm_out_file, "\t%s\t%s\n", ".4byte", type_and_offset);
  dw_string(text);
  dw_section_close();
}

}  // namespace

const char *primary_filename;

void dwarfout_line(const char *filename, unsigned line) {
  if (!normal_level()) return;
  // The line table measures code from the start of this file's .text: a
  // function placed in a section of its own has no place in it (the
  // difference would cross sections), so its lines are not described.
  if (current_function_decl) {
    tree section = DECL_SECTION_NAME(current_function_decl);
    if (section && std::strcmp(TREE_STRING_POINTER(section), ".text") != 0) return;
  }
  // May switch sections to write a new file name, so it comes before function_section and the code
  // label. The label has to land in the function's own code.
  unsigned f = lookup_filename(filename);
  function_section(current_function_decl);
  last_line_entry_num++;
  std::string lc = fmt(".L_LC%u", last_line_entry_num);
  assemble_label(lc.c_str());

  dw_section_open(".line");
  if (f != prev_file_entry_num) assemble_label(fmt(".L_LE%u", last_line_entry_num).c_str());
  // The comment names the file from its last '/'; control characters in
  // the name are escaped so that the comment stays on one line.
  const char *name = filename ? filename : "";
  const char *slash = std::strrchr(name, '/');
  const char *tail = slash ? slash : name;
  std::fprintf(asm_out_file, "\t%s\t%u\t%s ", ".4byte", line, "/");
  for (const char *p = tail; *p; p++) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 32 || c == 127)
      write_escaped(asm_out_file, c);
    else
      std::fputc(c, asm_out_file);
  }
  std::fprintf(asm_out_file, ":%u\n", line);
  dw_data2(0xffff, nullptr);
  dw_delta4(lc.c_str(), ".L_text_b");
  dw_section_close();

  if (f != prev_file_entry_num) generate_srcinfo_entry(last_line_entry_num, f);
  prev_file_entry_num = f;
}

void dwarfout_start_new_source_file(const char *filename) {
  unsigned f = lookup_filename(filename);
  char buf[96];
  // The sum is left to the assembler, because the offset of the file name is a difference of
  // labels. The constant fills the top byte and tells this kind of entry from the others.
  std::snprintf(buf, sizeof buf, "0x%08x+%s-%s", 0x73000000u, fmt(".L_F%u", f).c_str(), ".L_sfnames_b");
  generate_macinfo_entry(buf, "");
}

void dwarfout_resume_previous_source_file(unsigned line) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "0x%08x+%u", 0x72000000u, line);
  generate_macinfo_entry(buf, "");
}

void dwarfout_define(unsigned line, char *text) {
  // The first definition is preceded by an entry that opens the primary source file, so that it
  // has a file to belong to. The flag makes this happen once.
  if (!macinfo_started) {
    macinfo_started = true;
    dwarfout_start_new_source_file(primary_filename);
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "0x%08x+%u", 0x64000000u, line);
  generate_macinfo_entry(buf, text ? text : "");
}

void dwarfout_undef(unsigned line, char *text) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "0x%08x+%u", 0x75000000u, line);
  generate_macinfo_entry(buf, text ? text : "");
}

}  // namespace compiler
