// The statement reader: splits the input buffers into statements and hands
// each to a label definition, an assignment, a directive handler, a macro
// call or the instruction assembler; with the operand helpers that every
// directive uses.
#include <cstring>

#include "assembler/as.h"

namespace assembler {

char *input_pointer;
char *buffer_limit;
asm_symbol *line_label;
bool mri_pending_align;
unsigned char name_char_table[256];
unsigned char end_of_statement_table[256];
static hash_table *pseudo_op_table;

static void enter_table(const pseudo_entry *table, const char *title, bool exists_ok) {
  for (const pseudo_entry *p = table; p->name != nullptr; p++) {
    const char *error = hash_table_insert(pseudo_op_table, p->name, const_cast<pseudo_entry *>(p));
    if (error != nullptr && !(exists_ok && strcmp(error, "exists") == 0))
      report_fatal("error constructing %s pseudo-op table: %s", title, error);
  }
}

void reader_begin() {
  for (int c = 0; c < 256; c++) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (letter || c == '$' || c == '.' || c == '_') name_char_table[c] = 3;
    if (c >= '0' && c <= '9') name_char_table[c] = 1;
  }
  if (mri_mode) name_char_table[(unsigned char)'?'] = 3;
  // Neither a beginner nor a part of a name, but name_end_terminate goes
  // past it.
  name_char_table[1] = 4;
  end_of_statement_table[(unsigned char)'\n'] = end_of_statement_table[(unsigned char)';'] = 1;
  pseudo_op_table = hash_table_create();
  enter_table(i386_pseudo_table, "md", false);
  enter_table(elf_pseudo_table, "obj", true);
  enter_table(standard_pseudo_table, "standard", true);
  cond_begin();
}

void reader_print_statistics(FILE *stream) {
  hash_table_print_statistics(stream, "pseudo-op table", pseudo_op_table);
}

// ---------------------------------------------------------------------------
// End-of-statement helpers

bool at_end_of_statement() {
  skip_blank();
  return is_end_of_statement(*input_pointer);
}

void require_end_of_statement() {
  skip_blank();
  if (is_end_of_statement(*input_pointer))
    input_pointer++;
  else
    reject_rest_of_statement();
}

void reject_rest_of_statement() {
  if (!is_end_of_statement(*input_pointer)) {
    unsigned char c = *input_pointer;
    if (c >= 0x20 && c < 0x7f)
      report_error("Rest of line ignored. First ignored character is `%c'.", c);
    else
      report_error("Rest of line ignored. First ignored character valued 0x%x.", c);
    while (input_pointer < buffer_limit && !is_end_of_statement(*input_pointer)) input_pointer++;
  }
  input_pointer++;
}

void skip_rest_of_statement(int) {
  while (input_pointer < buffer_limit && !is_end_of_statement(*input_pointer)) input_pointer++;
  input_pointer++;
}

char *mri_operand_field_begin(char *stop_char) {
  char *p = input_pointer;
  while (p < buffer_limit && !is_end_of_statement(*p)) p++;
  *stop_char = *p;
  *p = 0;
  return p;
}

void mri_operand_field_end(char *stop, char stop_char) {
  *stop = stop_char;
  input_pointer = stop;
}

// ---------------------------------------------------------------------------
// Operand helpers

int32_t absolute_expression() {
  expression_value e;
  expression(&e);
  if (e.op == O_constant) return e.number;
  if (e.op != O_absent) report_error("bad or irreducible absolute expression; zero assumed");
  return 0;
}

int absolute_expression_and_terminator(int32_t *value) {
  *value = absolute_expression();
  return static_cast<unsigned char>(*input_pointer++);
}

// Makes e the absolute zero that replaces an unusable address.
static section_info *assume_zero(expression_value *e) {
  e->op = O_constant;
  e->number = 0;
  e->add_symbol = e->op_symbol = nullptr;
  return absolute_section;
}

section_info *address_expression(expression_value *e) {
  section_info *s = expression(e);
  if (e->op == O_illegal || e->op == O_absent || e->op == O_big) {
    report_error("expected address expression; zero assumed");
    return assume_zero(e);
  }
  return s;
}

section_info *known_address_expression(expression_value *e) {
  section_info *s = address_expression(e);
  if (s == undefined_section) {
    asm_symbol *sym = e->add_symbol;
    if (sym != nullptr && sym->section != expr_section)
      report_warning("symbol \"%s\" undefined; zero assumed", sym->name);
    else
      report_warning("some symbol undefined; zero assumed");
    return assume_zero(e);
  }
  return s;
}

int next_string_char() {
  int c = static_cast<unsigned char>(*input_pointer++);
  if (c == '"') return 256;
  if (c == '\n') {
    report_warning("Unterminated string: Newline inserted.");
    count_new_line();
    return '\n';
  }
  if (c != '\\') return c;
  c = static_cast<unsigned char>(*input_pointer++);
  // The escapes a one-character quote also has (b f n r t) are the
  // scrubber's; a string adds v, hexadecimal and octal.
  switch (c) {
    case 'v': return 11;
    case 'x':
    case 'X': {
      // Any number of digits: only the low 8 bits are kept, so the value
      // may wrap (unsigned) without changing them.
      unsigned v = 0;
      while (isxdigit(static_cast<unsigned char>(*input_pointer))) {
        int d = *input_pointer++;
        v = v * 16 + static_cast<unsigned>(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
      }
      return static_cast<int>(v & 0xff);
    }
    case '\n':
      report_warning("Unterminated string: Newline inserted.");
      count_new_line();
      return '\n';
    default:
      if (c >= '0' && c <= '9') {
        int v = c - '0';
        for (int k = 0; k < 2 && *input_pointer >= '0' && *input_pointer <= '9'; k++)
          v = v * 8 + (*input_pointer++ - '0');
        return v & 0xff;
      }
      return char_escape_value(c);
  }
}

static std::vector<std::string *> notes;

char *copy_string_operand(int *length) {
  skip_blank();
  if (*input_pointer != '"') {
    report_warning("Missing string");
    reject_rest_of_statement();
    *length = 0;
    return nullptr;
  }
  input_pointer++;
  auto *s = new std::string;
  for (;;) {
    if (input_pointer >= buffer_limit) break;
    int c = next_string_char();
    if (c == 256) break;
    s->push_back(static_cast<char>(c));
  }
  notes.push_back(s);
  *length = static_cast<int>(s->size());
  return s->data();
}

char *copy_c_string_operand(int *length) {
  char *s = copy_string_operand(length);
  if (s != nullptr && static_cast<int>(strlen(s)) != *length) {
    report_error("This string may not contain '\\0'");
    *length = 0;
    return nullptr;
  }
  return s;
}

// ---------------------------------------------------------------------------
// Reading a file

static bool next_buffer() {
  char *start;
  char *end = input_scrub_next_buffer(&start);
  if (end == nullptr) return false;
  input_pointer = start;
  buffer_limit = end;
  return true;
}

// Carries out the statement whose first word NAME the reader has cut at
// DELIMITER (written back here): a directive through the pseudo-op table
// ("Unknown pseudo-op" otherwise), a macro call, whose expansion is pushed
// as input, or an instruction given to md_assemble with the rest of the
// statement.  A pending MRI alignment is done first unless the directive
// is a byte-sized data or space directive.  Leaves input_pointer after the
// statement (a directive leaves it to its handler).
static void assemble_operation(char *name, char delimiter) {
  // A directive's name is in lower case already (read_source_file); a
  // macro's is looked up in lower case; the instruction parser folds the
  // case of a mnemonic itself.
  if (*name != '.' && macro_any_defined)
    for (char *p = name; *p; p++)
      if (*p >= 'A' && *p <= 'Z') *p += 32;
  if (*name == '.') {
    auto *entry = static_cast<pseudo_entry *>(hash_table_find(pseudo_op_table, name + 1));
    if (mri_pending_align &&
        (entry == nullptr ||
         !((entry->handler == s_integer_data || entry->handler == s_space) && entry->argument == 1))) {
      do_align(1, nullptr, 0);
      mri_pending_align = false;
    }
    if (entry == nullptr) {
      report_error("Unknown pseudo-op:  `%s'", name);
      input_pointer[-1] = delimiter;
      input_pointer--;
      skip_rest_of_statement(0);
      return;
    }
    input_pointer[-1] = delimiter;
    input_pointer--;
    if (*input_pointer == ' ' || *input_pointer == '\t') input_pointer++;
    entry->handler(entry->argument);
    return;
  }
  if (mri_pending_align) {
    do_align(1, nullptr, 0);
    mri_pending_align = false;
  }
  input_pointer[-1] = delimiter;
  input_pointer--;
  char *end = input_pointer;
  // The statement ends at the first newline or ';' (the only characters
  // that end one), else at the end of the buffer.
  end = const_cast<char *>(find_byte_of<'\n', ';'>(end, buffer_limit));
  char end_char = *end;
  *end = 0;
  if (macro_any_defined) {
    strbuf out;
    const char *error = nullptr;
    if (macro_find_and_expand(name, &out, 0, &error)) {
      if (error != nullptr) report_error("%s", error);
      *end = end_char;
      input_pointer = end + 1;
      input_scrub_include_text(&out, input_pointer);
      strbuf_release(&out);
      next_buffer();
      return;
    }
  }
  md_assemble(name);
  *end = end_char;
  input_pointer = end + 1;
}

// Assembles the file NAME: reads it buffer by buffer and statement by
// statement, defining labels (NAME: and the numeric local labels N:),
// assigning symbols (NAME = value), carrying out directives, macro calls
// and instructions, skipping what a false conditional covers, and stopping
// at .end.  Keeps the line count and the listing's lines; a statement that
// begins with anything else is rejected.
void read_source_file(const char *name) {
  buffer_limit = input_scrub_new_file(name);
  input_pointer = buffer_limit;
  list_set_file_name(name);
  list_new_line();
  for (;;) {
    if (!next_buffer()) {
      input_scrub_close();
      return;
    }
    while (input_pointer < buffer_limit) {
      if (is_end_of_statement(input_pointer[-1])) {
        if (input_pointer[-1] == '\n') count_new_line();
        line_label = nullptr;
      }
      char c = *input_pointer++;
      if (c == ' ' || c == '\t' || c == '\f' || c == 0) c = *input_pointer++;
      if (list_options) list_new_line();
      if (is_name_beginner(c)) {
        if (cond_skipping_statement(input_pointer)) {
          input_pointer--;
          skip_rest_of_statement(0);
          continue;
        }
        char *name = --input_pointer;
        char delimiter = name_end_terminate();
        if (delimiter == ':') {
          line_label = symbol_define_label(name);
          *input_pointer++ = ':';
          if (*input_pointer == ' ') input_pointer++;
          continue;
        }
        if (delimiter == '=' || (delimiter == ' ' && input_pointer[1] == '=')) {
          assign_symbol(name);
          require_end_of_statement();
          continue;
        }
        input_pointer++;
        bool is_end = false;
        if (*name == '.') {
          for (char *p = name; *p; p++)
            if (*p >= 'A' && *p <= 'Z') *p += 32;
          is_end = strcmp(name, ".end") == 0;
        }
        assemble_operation(name, delimiter);
        if (is_end) {
          input_scrub_close();
          return;
        }
        continue;
      }
      if (is_end_of_statement(c)) continue;
      if (c >= '0' && c <= '9') {
        if (cond_skipping_statement(input_pointer)) {
          input_pointer--;
          skip_rest_of_statement(0);
          continue;
        }
        char *after_c = input_pointer;
        uint32_t n = c - '0';
        while (*input_pointer >= '0' && *input_pointer <= '9') n = n * 10 + (*input_pointer++ - '0');
        if (*input_pointer == ':') {
          input_pointer++;
          local_label_define(static_cast<int>(n));
          line_label = symbol_define_label(local_label_name(static_cast<int>(n), 0));
          continue;
        }
        input_pointer = after_c;
      }
      if (cond_skipping_statement(input_pointer)) {
        input_pointer--;
        skip_rest_of_statement(0);
        continue;
      }
      input_pointer--;
      reject_rest_of_statement();
    }
  }
}

int read_source_line(strbuf *sb) {
  if (input_pointer[-1] == '\n') count_new_line();
  if (input_pointer >= buffer_limit) {
    if (!next_buffer()) return 0;
  }
  while (input_pointer < buffer_limit && !is_end_of_statement(*input_pointer))
    strbuf_append_char(sb, *input_pointer++);
  while (input_pointer < buffer_limit && is_end_of_statement(*input_pointer)) {
    input_pointer++;
    if (input_pointer[-1] == '\n' && input_pointer < buffer_limit && is_end_of_statement(*input_pointer))
      count_new_line();
  }
  return 1;
}

}  // namespace assembler
