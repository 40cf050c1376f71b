// Test doubles for what the script grammar's actions call: each records its
// call in a log, expressions become their printed text.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "linker/script.h"
#include "script_parser.h"

namespace linker {

// Stands in for the linker functions that the grammar calls, so that parsing a script leaves text
// a test can compare. Expression constructors join their operands' text into a new node, and most
// statement functions append one entry to the action log. Diagnostics collect in a separate log,
// which is printed before the process exits when a message is fatal. Including a file still pushes
// it to the scanner, so nested scripts are really read. Neither log is cleared here; a test must
// do that before each run.
std::string action_log;
std::string message_log;

// A node holds nothing but its printed form, so no constant is folded: 1 + 2 * 3 stays
// "(1+(2*3))".
struct expr_node {
  std::string text;
};

namespace {
expr_node *node(const std::string &text) { return new expr_node{text}; }
// An omitted expression arrives as null and is logged as "none", so the log shows which optional
// parts a script left out.
std::string t(expr_node *e) { return e ? e->text : "none"; }
// Building a std::string from a null pointer is undefined, so names that may be null go through
// here first.
std::string s(const char *p) { return p ? p : "none"; }
// Entries are appended in call order and each ends in a semicolon, so one string comparison checks
// both the calls and their order.
void log(const std::string &entry) { action_log += entry + ";"; }
std::string op(int code) {
  switch (code) {
    case LSHIFT: return "<<";
    case RSHIFT: return ">>";
    case EQ: return "==";
    case NE: return "!=";
    case LE: return "<=";
    case GE: return ">=";
    case ANDAND: return "&&";
    case OROR: return "||";
    case NEXT: return "NEXT";
    case ALIGN_K: return "ALIGN";
    case ABSOLUTE: return "ABSOLUTE";
    // A plain symbol has no operator text, so its name is printed alone.
    case NAME: return "";
    case DEFINED: return "DEFINED";
    case SIZEOF: return "SIZEOF";
    case ADDR: return "ADDR";
    case SIZEOF_HEADERS: return "SIZEOF_HEADERS";
    // Single-character operators use the character itself as their code, so '+' becomes "+".
    default: return std::string(1, static_cast<char>(code));
  }
}
memory_region region;
}  // namespace

bool force_common_allocation;
const char *map_file_name;

// Expands %s, %d and %c; every other directive is kept as written.
void error_message(const char *format, ...) {
  va_list args;
  va_start(args, format);
  for (const char *p = format; *p; p++) {
    // A percent sign at the very end is copied as it is. Without the p[1] test the next step would
    // land on the terminator and the loop would run past the end of the format.
    if (*p != '%' || !p[1]) {
      message_log += *p;
      continue;
    }
    // A directive outside the three takes no argument, so "%P:%S: ... `%c'" keeps its prefix as
    // written and %c still reads the first argument.
    char d = *++p;
    if (d == 's') message_log += va_arg(args, const char *);
    else if (d == 'd') message_log += std::to_string(va_arg(args, int));
    else if (d == 'c') message_log += static_cast<char>(va_arg(args, int));
    else message_log += std::string("%") + d;
  }
  va_end(args);
  // Only the format is searched, so "%F" inside an argument's text doesn't end the process. The
  // whole log goes to stderr, where death tests look for their message.
  if (std::string(format).find("%F") != std::string::npos) {
    std::fputs(message_log.c_str(), stderr);
    std::exit(1);
  }
}

// The text is passed as an argument and not as the format, so percent signs in it are not
// expanded. The %F makes each syntax error end the process.
void script_parse_error(const char *text) { error_message("%F%s\n", text); }
void mri_context_push(const char *name) { log(std::string("mri(") + name + ")"); }
void mri_context_pop() { log("endmri"); }

// Values print in decimal whatever radix the script used: 0x1000 is logged as 4096.
expr_node *expr_new_int(unsigned value) { return node(std::to_string(value)); }
// The parentheses show how the parser grouped the operands.
expr_node *expr_new_binary(int code, expr_node *l, expr_node *r) { return node("(" + t(l) + op(code) + t(r) + ")"); }
expr_node *expr_new_ternary(int, expr_node *c, expr_node *a, expr_node *b) { return node(t(c) + "?" + t(a) + ":" + t(b)); }
expr_node *expr_new_unary(int code, expr_node *c) { return node(op(code) + "(" + t(c) + ")"); }
// NAME gives the bare symbol; other codes wrap it, as in SIZEOF(.text).
expr_node *expr_new_name(int code, const char *name) { return node(op(code) + (code == NAME ? s(name) : "(" + s(name) + ")")); }
// The operator code is dropped. For "y += x << 2" the source already holds the sum, so the text is
// "y=(y+(x<<2))".
expr_node *expr_new_assign(int, const char *target, expr_node *source) { return node(s(target) + "=" + t(source)); }
expr_node *expr_new_provide(const char *target, expr_node *source) { return node("PROVIDE(" + s(target) + "," + t(source) + ")"); }
// The number is read back from the node's text, so FILL(0x90), held as "144", gives 144. The
// default applies only when there is no expression.
unsigned expr_int_value(expr_node *tree, unsigned def, const char *, int) { return tree ? std::strtoul(tree->text.c_str(), nullptr, 0) : def; }
unsigned expr_fill_value(expr_node *tree, unsigned def, const char *p, int ph) { return expr_int_value(tree, def, p, ph); }

void add_input_file(const char *name, input_kind kind, const char *) { log("input(" + s(name) + "," + std::to_string(kind) + ")"); }
void add_forced_undefined(const char *name) { log("undef(" + s(name) + ")"); }
void set_output_name(const char *name, bool) { log("output(" + s(name) + ")"); }
void set_output_format(const char *n, const char *b, const char *l, bool) { log("format(" + s(n) + "," + s(b) + "," + s(l) + ")"); }
void set_output_architecture(const char *name) { log("arch(" + s(name) + ")"); }
void add_target_statement(const char *name) { log("target(" + s(name) + ")"); }
void set_entry_symbol(const char *name, bool) { log("entry(" + s(name) + ")"); }
void add_fill_statement(unsigned value) { log("fill(" + std::to_string(value) + ")"); }
// Logs the size in bytes instead of the token, so LONG(1) becomes data(4,1) whatever number the
// parser gives LONG. Kinds other than the three named count as 8.
void add_data_statement(int kind, expr_node *e) { log("data(" + std::to_string(kind == LONG ? 4 : kind == SHORT ? 2 : kind == BYTE ? 1 : 8) + "," + t(e) + ")"); }
void add_assignment_statement(expr_node *e) { log("assign(" + t(e) + ")"); }
void add_bare_statement(bare_statement_kind k) { log(k == STATEMENT_CONSTRUCTORS ? "constructors" : "create_object_symbols"); }
void set_startup_file(const char *name) { log("startup(" + s(name) + ")"); }
void begin_group() { log("group"); }
void end_group() { log("endgroup"); }
void add_map_letters(const char *letters) { log("map(" + s(letters) + ")"); }
void set_float_mode(bool f) { log(f ? "float" : "nofloat"); }
void add_search_dir(const char *name, bool) { log("searchdir(" + s(name) + ")"); }
void open_script_file(const char *name) {
  log("include(" + s(name) + ")");
  FILE *f = std::fopen(name, "r");
  // The %F ends the process, so a null stream never reaches the push below.
  if (!f) error_message("%F cannot open %s\n", name);
  push_script_file(f, name);
  script_file_name = name;
  script_line_number = 1;
}

// The unnamed parameters are left out of the log, so a test can't see what the grammar passed for
// them.
void begin_output_section(const char *name, expr_node *address, int type, unsigned, expr_node *, expr_node *, expr_node *load) {
  log("section(" + s(name) + "," + t(address) + "," + std::to_string(type) + "," + t(load) + ")");
}
void end_output_section(unsigned fill, const char *region_name) { log("endsection(" + std::to_string(fill) + "," + s(region_name) + ")"); }
void add_section_selector(const char *section, const char *file) { log("select(" + s(section) + "," + s(file) + ")"); }
// Each call returns the same object after clearing it, so values stored for one region don't carry
// over to the next. Only the name reaches the log.
memory_region *find_or_make_region(const char *name) {
  log("region(" + s(name) + ")");
  region = memory_region{};
  return &region;
}
void parse_region_attributes(const char *letters) { log("attributes(" + s(letters) + ")"); }
void add_phdr(const char *name, expr_node *type, bool fh, bool ph, expr_node *at, expr_node *flags) {
  // The two flags print as adjacent digits: FILEHDR together with PHDRS gives "11".
  log("phdr(" + s(name) + "," + t(type) + "," + std::to_string(fh) + std::to_string(ph) + "," + t(at) + "," + t(flags) + ")");
}
void add_section_phdr(const char *name) { log("sectionphdr(" + s(name) + ")"); }
expr_node *phdr_type_value(expr_node *type) { return type; }
phdr_qualifiers phdr_qualifiers_none() { return phdr_qualifiers{false, false, nullptr, nullptr}; }
// Adds one qualifier to a copy of those gathered so far and returns it. FILEHDR and PHDRS must
// have no value and FLAGS must have one. Otherwise a message is logged, which isn't fatal here
// because its format has no %F, and the set comes back unchanged.
phdr_qualifiers phdr_qualifier(const char *name, expr_node *value, phdr_qualifiers rest) {
  std::string n = s(name);
  if (n == "FILEHDR" && !value) rest.file_header = true;
  else if (n == "PHDRS" && !value) rest.program_headers = true;
  else if (n == "FLAGS" && value) rest.flags = value;
  else error_message("%X%P:%S: PHDRS syntax error at `%s'\n", name);
  return rest;
}
void emulation_hook_hll(const char *name) { log("hll(" + s(name) + ")"); }
void emulation_hook_syslib(const char *name) { log("syslib(" + s(name) + ")"); }

void mri_public(const char *name, expr_node *e) { log("public(" + s(name) + "," + t(e) + ")"); }
void mri_set_format(const char *w) { log("mriformat(" + s(w) + ")"); }
void mri_sect(const char *name, expr_node *e) { log("sect(" + s(name) + "," + t(e) + ")"); }
void mri_align(const char *name, expr_node *e) { log("align(" + s(name) + "," + t(e) + ")"); }
void mri_alignmod(const char *name, expr_node *e) { log("alignmod(" + s(name) + "," + t(e) + ")"); }
void mri_only_load(const char *name) { log("absolute(" + s(name) + ")"); }
void mri_load(const char *name) { log("load(" + s(name) + ")"); }
void mri_name(const char *name) { log("name(" + s(name) + ")"); }
void mri_alias(const char *name, const char *other, int number) { log("alias(" + s(name) + "," + s(other) + "," + std::to_string(number) + ")"); }
void mri_base(expr_node *e) { log("base(" + t(e) + ")"); }
void mri_truncate(unsigned n) { log("truncate(" + std::to_string(n) + ")"); }
void mri_order(const char *name) { log("order(" + s(name) + ")"); }
void mri_build_statements() { log("build"); }

}  // namespace linker
