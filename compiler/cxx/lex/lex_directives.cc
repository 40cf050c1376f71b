// Lines that begin with '#': the preprocessor's line markers, #ident, the
// ignored #define and #undef, and the pragmas, with the bookkeeping of
// #pragma interface and #pragma implementation that decides where the
// out-of-line parts of classes are emitted.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/xref.h"

namespace compiler {

int interface_only;
int interface_unknown = 1;
int c_header_level;
int pending_lang_change;
tree pending_vtables;
tree current_unit_name;
tree current_unit_language;

namespace {

// The per-file records "file NAME": the identifier's class slot holds the
// file-info constant {low: interface only, high: interface unknown}, its
// local slot the time counter, its global slot the next record.
#define TIME_IDENTIFIER_FILEINFO(NODE) IDENTIFIER_CLASS_VALUE(NODE)
#define TIME_IDENTIFIER_TIME(NODE) IDENTIFIER_LOCAL_VALUE(NODE)
#define TIME_IDENTIFIER_NEXT(NODE) IDENTIFIER_GLOBAL_VALUE(NODE)

tree filename_times;
tree this_filename_time;

// The implementation files named by #pragma implementation.
struct impl_files {
  const char *filename;
  impl_files *next;
};
impl_files *impl_file_chain;

// The text after the last '/' of a file name.
const char *base_name(const char *name) {
  const char *slash = std::strrchr(name, '/');
  return slash ? slash + 1 : name;
}

// A copy of a text that lives to the end of the compilation.
const char *permanent_copy(const char *text) {
  const size_t len = std::strlen(text);
  char *copy = permalloc(static_cast<int>(len + 1));
  std::memcpy(copy, text, len + 1);
  return copy;
}

tree file_info_constant(int interface_only_value, int interface_unknown_value) {
  tree t = build_int_2_wide(static_cast<unsigned>(interface_only_value), interface_unknown_value);
  return t;
}

void set_file_info(tree fileinfo, int only, int unknown) {
  TREE_INT_CST_LOW(fileinfo) = static_cast<unsigned>(only);
  TREE_INT_CST_HIGH(fileinfo) = unknown;
}

int skip_blanks(int c) {
  while (c == ' ' || c == '\t') c = getch();
  return c;
}

// The next token of the directive line, starting with character c.
int line_token(int c) {
  nextchar = c;
  return real_yylex();
}

bool is_string_token(int token) { return token == STRING && TREE_CODE(yylval.ttype) == STRING_CST; }

// After a pragma's operand: anything left on the line but blanks.
void warn_trailing(const char *message) {
  int c = get_last_nonwhite_on_line();
  if (c >= 0) warning("%s", message);
}

// The rest of the line after the operand of #pragma interface or
// #pragma implementation: with -W one warning for anything but blanks.
void check_garbage(const char *message) {
  int c = get_last_nonwhite_on_line();
  static bool warned_interface, warned_implementation;
  bool &warned = std::strstr(message, "interface") ? warned_interface : warned_implementation;
  if (c >= 0 && extra_warnings && !warned) {
    warned = true;
    warning("%s", message);
  }
}

void pragma_vtable(int c) {
  int token = line_token(skip_blanks(c));
  if (!is_string_token(token)) {
    error("invalid #pragma vtable");
    return;
  }
  if (write_virtuals != 2)
    warning("use `+e2' option to enable #pragma vtable");
  else
    pending_vtables = perm_tree_cons(nullptr, get_identifier(TREE_STRING_POINTER(yylval.ttype)),
                                     pending_vtables);
  warn_trailing("trailing characters ignored");
}

void pragma_unit(int c) {
  int token = line_token(skip_blanks(c));
  if (!is_string_token(token)) {
    error("invalid #pragma unit");
    return;
  }
  current_unit_name = get_identifier(TREE_STRING_POINTER(yylval.ttype));
  current_unit_language = current_lang_name;
  warn_trailing("trailing characters ignored");
}

// The optional string operand of #pragma interface and #pragma
// implementation; false after reporting anything else.
bool pragma_file_operand(int c, const char *default_name, std::string *name,
                         const char *invalid_message) {
  c = skip_blanks(c);
  *name = default_name;
  if (c < 0) return true;
  int token = line_token(c);
  if (token == END_OF_LINE) return true;
  if (!is_string_token(token)) {
    error("%s", invalid_message);
    return false;
  }
  *name = TREE_STRING_POINTER(yylval.ttype);
  return true;
}

void pragma_interface(int c) {
  tree fileinfo = TIME_IDENTIFIER_FILEINFO(get_time_identifier(input_filename));
  std::string name;
  if (!pragma_file_operand(c, base_name(input_filename), &name, "invalid `#pragma interface'"))
    return;
  check_garbage("garbage after `#pragma interface' ignored");

  write_virtuals = 3;
  if (!impl_file_chain && !main_input_filename) main_input_filename = input_filename;
  interface_only = interface_strcmp(name.c_str());
  interface_unknown = 0;
  set_file_info(fileinfo, interface_only, 0);
}

void pragma_implementation(int c) {
  tree fileinfo = TIME_IDENTIFIER_FILEINFO(get_time_identifier(input_filename));
  const char *default_name = base_name(main_input_filename ? main_input_filename : input_filename);
  std::string name;
  if (!pragma_file_operand(c, default_name, &name, "invalid `#pragma implementation'")) return;
  check_garbage("garbage after `#pragma implementation' ignored");

  if (write_virtuals == 3) {
    bool known = false;
    for (impl_files *ifiles = impl_file_chain; ifiles; ifiles = ifiles->next)
      if (name == ifiles->filename) known = true;
    if (!known) {
      auto *entry = reinterpret_cast<impl_files *>(permalloc(sizeof(impl_files)));
      entry->filename = permanent_copy(name.c_str());
      entry->next = impl_file_chain;
      impl_file_chain = entry;
    }
  } else if ((main_input_filename && std::strcmp(main_input_filename, input_filename) == 0) ||
             name == input_filename) {
    write_virtuals = 3;
    if (!impl_file_chain) {
      auto *entry = reinterpret_cast<impl_files *>(permalloc(sizeof(impl_files)));
      entry->filename = permanent_copy(name.c_str());
      entry->next = nullptr;
      impl_file_chain = entry;
    }
  } else {
    error("`#pragma implementation' can only appear at top-level");
  }
  interface_only = 0;
  interface_unknown = 1;
  set_file_info(fileinfo, 0, 1);
}

// #pragma WORD ...: the four C++ pragmas, else the C-family handler.
void handle_pragma_line(int c) {
  c = skip_blanks(c);
  std::string word;
  while (c >= 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
                    (c >= '0' && c <= '9'))) {
    word.push_back(static_cast<char>(c));
    c = getch();
  }
  const bool blank_after = c == ' ' || c == '\t';
  const bool line_ends = c < 0;
  if (word == "vtable" && blank_after) return pragma_vtable(c);
  if (word == "unit" && blank_after) return pragma_unit(c);
  if (word == "interface" && (blank_after || line_ends)) return pragma_interface(c);
  if (word == "implementation" && (blank_after || line_ends)) return pragma_implementation(c);
  // Another pragma: its first word is its first token.
  if (!word.empty()) {
    if (is_reserved_word(word.c_str(), static_cast<int>(word.size()))) {
      handle_pragma_token(nullptr, nullptr);
      return;
    }
    handle_pragma_token("ignored", get_identifier(word.c_str()));
  }
  nextchar = c;
  handle_sysv_pragma();
}

void handle_ident_line(int c) {
  int token = line_token(skip_blanks(c));
  if (!is_string_token(token)) {
    error("invalid #ident");
    return;
  }
  if (!flag_no_ident && asm_out_file)
    std::fprintf(asm_out_file, "\t%s\t\"%s\"\n", ".ident", TREE_STRING_POINTER(yylval.ttype));
}

// The flags after a line marker's file name.
struct marker_flags {
  int action = 0;  // 1 file entered, 2 file left
  bool system_header = false;
  bool c_header = false;
  bool any = false;
};

marker_flags read_marker_flags() {
  std::vector<unsigned> values;
  for (;;) {
    int c = get_last_nonwhite_on_line();
    if (c < 0) break;
    int token = line_token(c);
    if (token != CONSTANT || TREE_CODE(yylval.ttype) != INTEGER_CST) break;
    values.push_back(TREE_INT_CST_LOW(yylval.ttype));
  }
  marker_flags f;
  f.any = !values.empty();
  size_t i = 0;
  if (i < values.size() && (values[i] == 1 || values[i] == 2)) f.action = static_cast<int>(values[i++]);
  if (i < values.size() && values[i] == 3) {
    f.system_header = true;
    i++;
  }
  if (i < values.size() && values[i] == 4) f.c_header = true;
  return f;
}

void enter_file(const marker_flags &f, int marker_line) {
  input_file_stack->line = marker_line;
  auto *p = static_cast<file_stack_entry *>(xmalloc(sizeof(file_stack_entry)));
  p->name = input_filename;
  p->line = 0;
  p->next = input_file_stack;
  input_file_stack = p;
  input_file_stack_tick++;
  in_system_header = f.system_header;
  if (flag_cadillac) cadillac_push_source();
  if (c_header_level > 0) {
    c_header_level++;
  } else if (f.c_header) {
    c_header_level = 1;
    pending_lang_change++;
  }
}

void leave_file(const marker_flags &f) {
  if (!input_file_stack->next) {
    error("#-lines for entering and leaving files don't match");
    return;
  }
  if (c_header_level > 0 && --c_header_level == 0) {
    if (f.c_header) warning("badly nested C headers from preprocessor");
    pending_lang_change--;
  }
  in_system_header = f.system_header;
  if (flag_cadillac) cadillac_pop_source();
  file_stack_entry *p = input_file_stack;
  input_file_stack = p->next;
  std::free(p);
  input_file_stack_tick++;
}

// A line marker: # LINE ["FILE" [FLAGS...]].  C is the first character after
// the `#' (on MARKER_LINE): sets the next line number (below 2^30) and,
// when given, the file name (the main input's name the first time, which
// also fixes the interface information), and with the flags enters a file
// (1), leaves one (2) or marks a system header.  Reports an invalid
// marker.  Records the file for the cross-reference output.
void line_marker(int c, int marker_line) {
  c = skip_blanks(c);
  if (c < 0) return;  // a '#' alone on its line
  int token = line_token(c);
  if (token != CONSTANT || TREE_CODE(yylval.ttype) != INTEGER_CST) {
    error("invalid #-line");
    return;
  }
  // Line numbers stay far enough below the int range that counting the
  // lines after the marker cannot overflow.
  constexpr unsigned long long max_line = 0x3fffffff;
  unsigned long long value = static_cast<unsigned long long>(TREE_INT_CST_LOW(yylval.ttype));
  if (TREE_INT_CST_HIGH(yylval.ttype) != 0 || value > max_line) {
    error("line number out of range");
    value = max_line;
  }
  // The newline that ends the marker counts the line up again.
  const int l = static_cast<int>(value) - 1;

  c = get_last_nonwhite_on_line();
  if (c < 0) {
    lineno = l;
    return;
  }
  ignore_escape_flag = 1;
  token = line_token(c);
  ignore_escape_flag = 0;
  if (!is_string_token(token)) {
    error("invalid #line");
    return;
  }

  input_filename = permanent_copy(TREE_STRING_POINTER(yylval.ttype));
  lineno = l;
  Orv_xref_file(input_filename);
  if (flag_cadillac) cadillac_note_source();

  if (!main_input_filename) {
    if (impl_file_chain) {
      impl_files *last = impl_file_chain;
      while (last->next) last = last->next;
      last->filename = base_name(input_filename);
    }
    main_input_filename = input_filename;
    if (write_virtuals == 3) walk_vtables(set_typedecl_interface_info, set_vardecl_interface_info);
  }

  extract_interface_info();

  marker_flags f = read_marker_flags();
  if (!f.any) {
    input_file_stack->name = input_filename;
    return;
  }
  if (flag_cadillac) cadillac_switch_source(-1);
  if (f.action == 1)
    enter_file(f, marker_line);
  else if (f.action == 2)
    leave_file(f);
  else
    in_system_header = f.system_header;
}

// The directive after '#', starting with character c.
void directive(int c, int marker_line) {
  if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return line_marker(c, marker_line);
  std::string word;
  while (c >= 'a' && c <= 'z') {
    word.push_back(static_cast<char>(c));
    c = getch();
  }
  const bool blank_after = c == ' ' || c == '\t';
  if (word == "pragma" && (blank_after || c < 0)) return handle_pragma_line(c);
  if ((word == "define" || word == "undef") && (blank_after || c < 0)) return;
  if (word == "line" && blank_after) return line_marker(c, marker_line);
  if (word == "ident" && blank_after) return handle_ident_line(c);
  if (word == "newworld" && (blank_after || c < 0)) {
    sorry("#pragma newworld");
    return;
  }
  error("undefined or invalid # directive");
}

}  // namespace

int check_newline() {
  int c = skip_blanks(getch());
  lineno++;
  if (c != '#') return c;

  const int marker_line = lineno;
  // The directive's own tokens go through the lexer too: the value of the
  // token being read when the line was met is kept.
  const yystype saved_value = yylval;
  linemode = 1;
  directive(skip_blanks(getch()), marker_line);
  yylval = saved_value;

  // Whatever is left of the line, and its newline.
  linemode = 0;
  end_of_file = 0;
  nextchar = -1;
  do c = getch();
  while (c >= 0 && c != '\n');
  return c;
}

void handle_sysv_pragma() {
  for (;;) {
    int token = real_yylex();
    switch (token) {
      case '(':
        handle_pragma_token("(", nullptr);
        break;
      case ')':
        handle_pragma_token(")", nullptr);
        break;
      case ',':
        handle_pragma_token(",", nullptr);
        break;
      case '=':
        handle_pragma_token("=", nullptr);
        break;
      case LEFT_RIGHT:
        handle_pragma_token("(", nullptr);
        handle_pragma_token(")", nullptr);
        break;
      case IDENTIFIER:
      case TYPENAME:
      case CONSTANT:
      case STRING:
        handle_pragma_token("ignored", yylval.ttype);
        break;
      default:
        // END_OF_LINE ends the pragma; any other token ends it too and the
        // rest of the line is skipped by the caller.
        handle_pragma_token(nullptr, nullptr);
        return;
    }
  }
}

tree get_time_identifier(const char *name) {
  std::string text = "file ";
  text += name;
  tree time_identifier = get_identifier(text.c_str());
  if (!TIME_IDENTIFIER_TIME(time_identifier)) {
    push_obstacks_nochange();
    end_temporary_allocation();
    TIME_IDENTIFIER_TIME(time_identifier) = build_int_2_wide(0, 0);
    SET_IDENTIFIER_CLASS_VALUE(time_identifier, file_info_constant(0, 1));
    TIME_IDENTIFIER_NEXT(time_identifier) = filename_times;
    filename_times = time_identifier;
    pop_obstacks();
  }
  return time_identifier;
}

void init_filename_times() { this_filename_time = get_time_identifier("<top level>"); }

void extract_interface_info() {
  tree fileinfo = nullptr;
  if (flag_alt_external_templates)
    if (tinst_level *til = tinst_for_decl()) fileinfo = get_time_identifier(til->file);
  if (!fileinfo) fileinfo = get_time_identifier(input_filename);
  fileinfo = TIME_IDENTIFIER_FILEINFO(fileinfo);
  interface_only = static_cast<int>(TREE_INT_CST_LOW(fileinfo));
  if (!processing_template_defn || flag_external_templates)
    interface_unknown = TREE_INT_CST_HIGH(fileinfo);
}

int interface_strcmp(const char *name) {
  for (impl_files *ifiles = impl_file_chain; ifiles; ifiles = ifiles->next) {
    const char *t1 = ifiles->filename;
    const char *s1 = name;
    if (std::strcmp(s1, t1) == 0) return 0;
    // foo.h matches foo.cc: equal up to a '.' in both, with no further '.'
    // in either remainder.
    while (*s1 && *s1 == *t1) {
      if (*s1 == '.') break;
      s1++;
      t1++;
    }
    if (*s1 == '.' && *t1 == '.' && !std::strchr(s1 + 1, '.') && !std::strchr(t1 + 1, '.'))
      return 0;
  }
  return 1;
}

int set_typedecl_interface_info(tree, tree vars) {
  tree id = get_time_identifier(DECL_SOURCE_FILE(vars));
  tree fileinfo = TIME_IDENTIFIER_FILEINFO(id);
  tree type = TREE_TYPE(vars);
  int only = interface_strcmp(base_name(DECL_SOURCE_FILE(vars)));
  TREE_INT_CST_LOW(fileinfo) = static_cast<unsigned>(only);
  CLASSTYPE_INTERFACE_ONLY(type) = only;
  return 0;
}

int set_vardecl_interface_info(tree prev, tree vars) {
  tree type = DECL_CONTEXT(vars);
  if (CLASSTYPE_INTERFACE_UNKNOWN(type)) return 0;
  if (CLASSTYPE_INTERFACE_ONLY(type))
    set_typedecl_interface_info(prev, TYPE_NAME(type));
  else
    CLASSTYPE_VTABLE_NEEDS_WRITING(type) = 1;
  DECL_EXTERNAL(vars) = CLASSTYPE_INTERFACE_ONLY(type);
  TREE_PUBLIC(vars) = 1;
  return 1;
}

void do_pending_lang_change() {
  for (; pending_lang_change > 0; pending_lang_change--) push_lang_context(lang_name_c);
  for (; pending_lang_change < 0; pending_lang_change++) pop_lang_context();
}

}  // namespace compiler
