// Input-control, macro and message directives, and the standard directive
// table.
#include <cstring>
#include <strings.h>

#include "assembler/as.h"

namespace assembler {

static std::vector<std::string> include_dirs;

void add_include_dir(const char *directory) {
  if (include_dirs.empty()) include_dirs.push_back(".");
  include_dirs.push_back(directory);
}

static void take_next_buffer() {
  char *start;
  char *end = input_scrub_next_buffer(&start);
  if (end != nullptr) {
    input_pointer = start;
    buffer_limit = end;
  } else {
    input_pointer = buffer_limit;
  }
}

void s_include(int) {
  int length;
  char *name = copy_string_operand(&length);
  if (name == nullptr) return;
  require_end_of_statement();
  std::string path = name;
  // The file the search opens is the one read: a FIFO opened, closed and
  // opened again would wait for a writer that is gone.
  FILE *found = nullptr;
  for (const std::string &dir : include_dirs) {
    std::string candidate = dir + "/" + name;
    found = fopen(candidate.c_str(), "r");
    if (found != nullptr) {
      path = candidate;
      break;
    }
  }
  char *stored = strdup(path.c_str());
  input_scrub_include_file(stored, input_pointer, found);
  take_next_buffer();
}

// Whether every copy of BLOCK adds to the section as much as the copy
// before it: each statement is an instruction, a data directive or a
// nested repetition, with no label, no assignment, no string and no name
// with a dot (the location counter among them), so that nothing a copy
// does changes what the next one assembles. Any doubt answers no.
static bool copies_alike(const strbuf &block) {
  static const char *const data_directives[] = {
      "rept", "rep",  "endr", "byte", "word", "short", "hword", "long",  "int",  "quad", "octa",
      "value", "2byte", "4byte", "8byte", "space", "skip", "zero", "fill", nullptr};
  if (macro_any_defined || mri_mode) return false;
  const char *p = block.data, *end = block.data + block.length;
  while (p < end) {
    const char *statement_end = p;
    while (statement_end < end && *statement_end != '\n' && *statement_end != ';') statement_end++;
    while (p < statement_end && (*p == ' ' || *p == '\t')) p++;
    if (p < statement_end && *p == '.') {
      const char *name = ++p;
      while (p < statement_end && *p != ' ' && *p != '\t') p++;
      bool known = false;
      for (const char *const *d = data_directives; *d != nullptr && !known; d++)
        known = strlen(*d) == static_cast<size_t>(p - name) && strncasecmp(*d, name, p - name) == 0;
      if (!known) return false;
    }
    for (; p < statement_end; p++)
      if (strchr(".=:\"'\\", *p) != nullptr) return false;
    p = statement_end + 1;
  }
  return true;
}

// The block is read once and pushed with its count: the copies are read
// one after the other from that one text (input_scrub_include_repeated).
void s_rept(int) {
  const char *file;
  unsigned line;
  current_position(&file, &line);
  int32_t count = absolute_expression();
  strbuf block;
  strbuf_new(&block);
  if (!macro_read_nested_block("REPT", "ENDR", &block, read_source_line)) {
    report_error_at(file, line, "rept without endr");
    strbuf_release(&block);
    return;
  }
  input_scrub_include_repeated(&block, count, copies_alike(block), input_pointer);
  strbuf_release(&block);
  take_next_buffer();
}

static void copy_rest_of_statement(strbuf *sb) {
  while (input_pointer < buffer_limit && !is_end_of_statement(*input_pointer))
    strbuf_append_char(sb, *input_pointer++);
}

void s_irp(int per_character) {
  const char *file;
  unsigned line;
  current_position(&file, &line);
  strbuf in, out;
  strbuf_new(&in);
  strbuf_new(&out);
  copy_rest_of_statement(&in);
  const char *error = macro_expand_irp(per_character, 0, &in, &out, read_source_line, 0);
  if (error != nullptr) report_error_at(file, line, "%s", error);
  input_scrub_include_text(&out, input_pointer);
  strbuf_release(&in);
  strbuf_release(&out);
  take_next_buffer();
}

void s_macro(int) {
  const char *file;
  unsigned line;
  current_position(&file, &line);
  strbuf in, label;
  strbuf_new(&in);
  strbuf_new(&label);
  copy_rest_of_statement(&in);
  if (line_label != nullptr) strbuf_append_str(&label, line_label->name);
  const char *error = macro_define(0, &in, &label, read_source_line);
  if (error != nullptr) {
    report_error_at(file, line, "%s", error);
  } else if (line_label != nullptr) {
    line_label->section = undefined_section;
    symbol_set_value(line_label, 0);
    line_label->frag_of = &zero_address_frag;
  }
  strbuf_release(&in);
  strbuf_release(&label);
}

// The rest of the text being read is dropped, with any copies of it still
// to come.
void s_mexit(int) {
  input_scrub_stop_repeating();
  take_next_buffer();
}

void s_purgem(int) {
  if (!at_end_of_statement()) {
    for (;;) {
      std::string copy = read_name();
      for (char &c : copy)
        if (c >= 'A' && c <= 'Z') c += 32;
      macro_delete(copy.c_str());
      skip_blank();
      if (*input_pointer != ',') break;
      input_pointer++;
    }
  }
  require_end_of_statement();
}

void s_end(int) {
  if (mri_mode) {
    skip_blank();
    if (!is_end_of_statement(*input_pointer) && *input_pointer != '*' && *input_pointer != '!')
      report_warning("start address not supported");
  }
}

void s_file(int appfile) {
  int length;
  char *name = copy_string_operand(&length);
  if (name == nullptr) return;
  char *stored = strdup(name);
  set_logical_line(stored, appfile ? -2 : -1);
  require_end_of_statement();
  elf_file_symbol(stored);
}

void s_appline(int) {
  int32_t n = absolute_expression();
  if (n < 1)
    report_warning("Line numbers must be positive; line number %d rejected.", (int)n);
  else
    set_logical_line(nullptr, n - 1);
  require_end_of_statement();
}

void s_mri(int) {
  mri_mode = absolute_expression() != 0;
  require_end_of_statement();
}

void s_print(int) {
  int length;
  char *s = copy_c_string_operand(&length);
  if (s != nullptr) printf("%s\n", s);
  require_end_of_statement();
}

void s_err(int) {
  report_error(".err encountered");
  require_end_of_statement();
}

void s_fail(int) {
  char stop_char = 0;
  char *stop = mri_mode ? mri_operand_field_begin(&stop_char) : nullptr;
  int32_t value = absolute_expression();
  if (value >= 500)
    report_warning(".fail %ld encountered", (long)value);
  else
    report_error(".fail %ld encountered", (long)value);
  if (stop) mri_operand_field_end(stop, stop_char);
  require_end_of_statement();
}

void s_abort(int) { report_fatal(".abort detected.  Abandoning ship."); }

const pseudo_entry standard_pseudo_table[] = {
    {"abort", s_abort, 0},
    {"align", s_align_ptwo, 0},
    {"ascii", s_string_data, 0},
    {"asciz", s_string_data, 1},
    {"balign", s_align_bytes, 0},
    {"balignw", s_align_bytes, -2},
    {"balignl", s_align_bytes, -4},
    {"byte", s_integer_data, 1},
    {"comm", s_comm, 0},
    {"common", s_mri_common, 0},
    {"common.s", s_mri_common, 1},
    {"data", s_data, 0},
    {"dc", s_integer_data, 2},
    {"dc.b", s_integer_data, 1},
    {"dc.d", s_float_data, 'd'},
    {"dc.l", s_integer_data, 4},
    {"dc.s", s_float_data, 'f'},
    {"dc.w", s_integer_data, 2},
    {"dc.x", s_float_data, 'x'},
    {"dcb", s_space, 2},
    {"dcb.b", s_space, 1},
    {"dcb.d", s_float_repeat, 'd'},
    {"dcb.l", s_space, 4},
    {"dcb.s", s_float_repeat, 'f'},
    {"dcb.w", s_space, 2},
    {"dcb.x", s_float_repeat, 'x'},
    {"debug", skip_rest_of_statement, 0},
    {"double", s_float_data, 'd'},
    {"ds", s_space, 2},
    {"ds.b", s_space, 1},
    {"ds.d", s_space, 8},
    {"ds.l", s_space, 4},
    {"ds.p", s_space, 12},
    {"ds.s", s_space, 4},
    {"ds.w", s_space, 2},
    {"ds.x", s_space, 12},
    {"eject", s_list_eject, 0},
    {"else", s_if_else, 0},
    {"elsec", s_if_else, 0},
    {"end", s_end, 0},
    {"endc", s_if_end, 0},
    {"endif", s_if_end, 0},
    {"equ", s_set, 0},
    {"err", s_err, 0},
    {"exitm", s_mexit, 0},
    {"extern", skip_rest_of_statement, 0},
    {"appfile", s_file, 1},
    {"appline", s_appline, 0},
    {"file", s_file, 0},
    {"fail", s_fail, 0},
    {"fill", s_fill, 0},
    {"float", s_float_data, 'f'},
    {"format", skip_rest_of_statement, 0},
    {"global", s_globl, 0},
    {"globl", s_globl, 0},
    {"hword", s_integer_data, 2},
    {"if", s_if, O_ne},
    {"ifc", s_if_strings, 0},
    {"ifdef", s_if_symbol, 0},
    {"ifeq", s_if, O_eq},
    {"ifeqs", s_if_quoted, 0},
    {"ifge", s_if, O_ge},
    {"ifgt", s_if, O_gt},
    {"ifle", s_if, O_le},
    {"iflt", s_if, O_lt},
    {"ifnc", s_if_strings, 1},
    {"ifndef", s_if_symbol, 1},
    {"ifne", s_if, O_ne},
    {"ifnes", s_if_quoted, 1},
    {"ifnotdef", s_if_symbol, 1},
    {"include", s_include, 0},
    {"int", s_integer_data, 4},
    {"irp", s_irp, 0},
    {"irep", s_irp, 0},
    {"irpc", s_irp, 1},
    {"irepc", s_irp, 1},
    {"lcomm", s_lcomm, 0},
    {"lflags", s_list_flags, 0},
    {"linkonce", s_linkonce, 0},
    {"list", s_list_onoff, 1},
    {"llen", s_list_size, 1},
    {"long", s_integer_data, 4},
    {"lsym", s_lsym, 0},
    {"macro", s_macro, 0},
    {"mexit", s_mexit, 0},
    {"mri", s_mri, 0},
    {".mri", s_mri, 0},
    {"name", skip_rest_of_statement, 0},
    {"noformat", skip_rest_of_statement, 0},
    {"nolist", s_list_onoff, 0},
    {"nopage", s_list_nopage, 0},
    {"octa", s_integer_data, 16},
    {"offset", s_struct, 0},
    {"org", s_org, 0},
    {"p2align", s_align_ptwo, 0},
    {"p2alignw", s_align_ptwo, -2},
    {"p2alignl", s_align_ptwo, -4},
    {"page", s_list_eject, 0},
    {"plen", s_list_size, 0},
    {"print", s_print, 0},
    {"psize", s_list_size, 0},
    {"purgem", s_purgem, 0},
    {"quad", s_integer_data, 8},
    {"rep", s_rept, 0},
    {"rept", s_rept, 0},
    {"rva", s_rva, 4},
    {"sbttl", s_list_title, 1},
    {"set", s_set, 0},
    {"short", s_integer_data, 2},
    {"single", s_float_data, 'f'},
    {"skip", s_space, 0},
    {"space", s_space, 0},
    {"spc", skip_rest_of_statement, 0},
    {"stabd", s_stab, 'd'},
    {"stabn", s_stab, 'n'},
    {"stabs", s_stab, 's'},
    {"string", s_string_data, 1},
    {"struct", s_struct, 0},
    {"text", s_text, 0},
    {"this_kiv_requires_the_orv_assembler", skip_rest_of_statement, 0},
    {"this_KIV_requires_the_ORV_assembler", skip_rest_of_statement, 0},
    {"title", s_list_title, 0},
    {"ttl", s_list_title, 0},
    {"word", s_integer_data, 2},
    {"xcom", s_comm, 0},
    {"xdef", s_globl, 0},
    {"xref", skip_rest_of_statement, 0},
    {"xstabs", s_xstab, 's'},
    {"zero", s_space, 0},
    {nullptr, nullptr, 0},
};

}  // namespace assembler
