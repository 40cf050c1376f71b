// Lines of the compiler input that begin with '#': line markers, #line,
// #ident, #pragma (whose tokens go to the C-family pragma machine) and the
// #define and #undef lines kept for debugging output.
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/c/c_tree.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

// The next character of a directive line: the one the identifier scanner
// kept back, else the next of the stream.
int next_char() {
  if (nextchar >= 0) {
    int c = nextchar;
    nextchar = -1;
    return c;
  }
  return read_char();
}

int skip_blanks(int c) {
  while (c == ' ' || c == '\t') c = read_char();
  return c;
}

// The next character after blanks and tabs, the held-back one first.
int next_nonblank() { return skip_blanks(next_char()); }

int skip_line() {
  int c = next_char();
  while (c != '\n' && c != EOF) c = read_char();
  return c;
}

bool verbose_dwarf() {
  return write_symbols == DWARF_DEBUG && debug_info_level == DINFO_LEVEL_VERBOSE;
}

bool is_int_cst(int token, tree value) {
  return token == CONSTANT && value && TREE_CODE(value) == INTEGER_CST;
}

bool is_string_cst(int token, tree value) {
  return token == STRING && value && TREE_CODE(value) == STRING_CST;
}

void name_top_entry() {
  if (input_file_stack) input_file_stack->name = input_filename;
}

// A line marker or #line, from its first character on: sets the next line
// number (below 2^30) and, when given, the file name, then the flags: 1
// pushes a file on the input stack, 2 pops one (a mismatch is an error),
// 3 marks a system header; the debugging output hears of the changes.
// Reports an invalid marker and warns about text after it.  Returns the
// character after the line.
int line_marker(int c) {
  if (c == '\n' || c == EOF) return c;
  unread_char(c);
  int token = yylex();
  if (!is_int_cst(token, yylval.ttype)) {
    error("invalid #-line");
    return skip_line();
  }
  int old_lineno = lineno;
  // Line numbers stay far enough below the int range that counting the
  // lines after the marker cannot overflow.
  constexpr unsigned long long max_line = 0x3fffffff;
  unsigned long long value = static_cast<unsigned long long>(TREE_INT_CST_LOW(yylval.ttype));
  if (TREE_INT_CST_HIGH(yylval.ttype) != 0 || value > max_line) {
    error("line number out of range");
    value = max_line;
  }
  int l = static_cast<int>(value) - 1;

  c = next_nonblank();
  if (c == '\n' || c == EOF) {
    lineno = l;
    return c;
  }
  unread_char(c);
  token = yylex();
  if (!is_string_cst(token, yylval.ttype)) {
    error("invalid #line");
    return skip_line();
  }
  tree name = yylval.ttype;
  char *copy = permalloc(TREE_STRING_LENGTH(name) + 1);
  std::memcpy(copy, TREE_STRING_POINTER(name), static_cast<size_t>(TREE_STRING_LENGTH(name)));
  copy[TREE_STRING_LENGTH(name)] = 0;
  input_filename = copy;
  lineno = l;
  in_system_header = 0;
  if (!main_input_filename) main_input_filename = input_filename;

  c = next_nonblank();
  if (c == '\n' || c == EOF) {
    name_top_entry();
    return c;
  }
  unread_char(c);
  token = yylex();
  bool used_up = false;
  if (is_int_cst(token, yylval.ttype)) {
    if (TREE_INT_CST_LOW(yylval.ttype) == 1) {
      // Entering a file.
      if (input_file_stack) input_file_stack->line = old_lineno;
      auto *p = static_cast<file_stack_entry *>(xmalloc(sizeof(file_stack_entry)));
      p->next = input_file_stack;
      p->name = input_filename;
      p->line = 0;
      input_file_stack = p;
      input_file_stack_tick++;
      if (verbose_dwarf()) dwarfout_start_new_source_file(input_filename);
      used_up = true;
    } else if (TREE_INT_CST_LOW(yylval.ttype) == 2) {
      // Leaving a file.
      if (input_file_stack && input_file_stack->next) {
        file_stack_entry *p = input_file_stack;
        input_file_stack = p->next;
        std::free(p);
        input_file_stack_tick++;
        if (verbose_dwarf())
          dwarfout_resume_previous_source_file(static_cast<unsigned>(input_file_stack->line));
      } else {
        error("#-lines for entering and leaving files don't match");
      }
      used_up = true;
    }
  }
  name_top_entry();

  if (used_up) {
    c = next_nonblank();
    if (c == '\n' || c == EOF) return c;
    unread_char(c);
    token = yylex();
  }
  if (is_int_cst(token, yylval.ttype) && TREE_INT_CST_LOW(yylval.ttype) == 3) {
    in_system_header = 1;
    c = next_nonblank();
    if (c == '\n' || c == EOF) return c;
    unread_char(c);
  }
  warning("unrecognized text at end of #line");
  return skip_line();
}

bool ends_word(int c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

// Called at the start of a line: counts it and, when the line is a
// directive, handles it: #pragma, #define and #undef (passed to the
// debugging output when it records macros, else skipped), #line and line
// markers, #ident (written to the assembler output unless -fno-ident); any
// other is "undefined or invalid # directive".  Returns the first character
// after the line (or the line's first character when it is no directive).
int check_newline() {
  lineno++;
  int c = skip_blanks(read_char());
  if (c != '#') return c;

  c = skip_blanks(read_char());
  if (!is_alpha_char(c)) return line_marker(c);

  std::string word;
  while (is_alpha_char(c)) {
    word += static_cast<char>(c);
    c = read_char();
  }

  if (word == "pragma" && ends_word(c)) return handle_sysv_pragma(finput, c);
  if ((word == "define" || word == "undef") && ends_word(c)) {
    if (c == '\n') return c;
    if (verbose_dwarf()) {
      char *text = get_directive_line(finput);
      if (word == "define")
        dwarfout_define(static_cast<unsigned>(lineno), text);
      else
        dwarfout_undef(static_cast<unsigned>(lineno), text);
    }
    return skip_line();
  }
  if (word == "line" && (c == ' ' || c == '\t')) return line_marker(skip_blanks(c));
  if (word == "ident" && (c == ' ' || c == '\t')) {
    c = skip_blanks(c);
    if (c == '\n') return c;
    unread_char(c);
    int token = yylex();
    if (!is_string_cst(token, yylval.ttype)) {
      error("invalid #ident");
      return skip_line();
    }
    if (!flag_no_ident && asm_out_file)
      std::fprintf(asm_out_file, "\t.ident\t\"%s\"\n", TREE_STRING_POINTER(yylval.ttype));
    return skip_line();
  }
  error("undefined or invalid # directive");
  if (c == '\n') return c;
  return skip_line();
}

int handle_sysv_pragma(FILE *stream, int c) {
  for (;;) {
    while (c == ' ' || c == '\t') c = std::getc(stream);
    if (c == '\n' || c == EOF) {
      handle_pragma_token(nullptr, nullptr);
      return c;
    }
    std::ungetc(c, stream);
    int token = yylex();
    bool has_value = token == IDENTIFIER || token == TYPENAME || token == CONSTANT || token == STRING;
    handle_pragma_token(token_buffer, has_value ? yylval.ttype : nullptr);
    if (nextchar >= 0) {
      c = nextchar;
      nextchar = -1;
    } else {
      c = std::getc(stream);
    }
  }
}

}  // namespace compiler
