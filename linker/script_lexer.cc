// The linker-script scanner. It serves script files, the built-in default
// script, MRI-style scripts and --defsym texts; which words are keywords and
// which characters form names depends on the start state that the grammar
// switches around expressions and script parts. At each position the longest
// text that a rule of the current state matches is taken, the earlier rule
// winning a tie.
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/scanbuf/scanbuf.h"
#include "linker/script.h"
#include "objlib/objlib.h"
#include "support/util/util.h"
#include "script_parser.h"

namespace linker {

int script_input_kind = 0;
unsigned script_line_number = 0;
const char *script_file_name = nullptr;
bool reading_input_as_script = false;
const char *defsym_text = nullptr;

namespace {

using scanbuf::scan_buffer;

constexpr int MAX_INPUTS = 10;
constexpr int MAX_LEX_STATES = 20;

// One open input: the buffer of the input below it, to resume, and the name
// and line of the input below at the moment this one was pushed.
struct input_entry {
  scan_buffer *resume_buffer;
  const char *name;
  unsigned line;
  const char *resume_name;
  unsigned resume_line;
};

scanbuf::scanner_buffers buffers;
input_entry input_stack[MAX_INPUTS];
int input_depth = 0;
lex_state lex_state_stack[MAX_LEX_STATES];
int lex_state_depth = 0;
lex_state state = LEX_SCRIPT_START;
bool started = false;

// Reads the current stream; a read error ends the link.
size_t read_script_bytes(scan_buffer *buffer, char *area, size_t max) {
  if (!buffer->stream) return 0;
  size_t n = std::fread(area, 1, max, buffer->stream);
  if (n == 0 && std::ferror(buffer->stream)) {
    // The file and the reason, as for a file that cannot be opened.
    objlib::zel_set_error_code(objlib::ZEL_ERROR_SYSTEM_CALL);
    if (script_file_name != nullptr)
      error_message("%F%P: cannot read linker script file %s: %E\n", script_file_name);
    error_message("%F%P: read in flex scanner failed: %E\n");
  }
  return n;
}

void scanner_failure(const char *text) {
  std::fprintf(stderr, "%s\n", text);
  std::exit(2);
}

void ensure_hooks() {
  buffers.read = read_script_bytes;
  buffers.fatal = scanner_failure;
}

int peek(size_t k) { return scanbuf::scan_peek(&buffers, k); }

bool is_hex_digit(int c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// $ + , - . / 0-9 : = A-Z [ \ ] _ a-z ~
bool is_name_char(int c) {
  return is_letter(c) || is_digit(c) || (c && std::strchr("$+,-./:=[\\]_~", c) != nullptr);
}
// $ . / A-Z \ _ a-z ~
bool is_name_start(int c) { return is_letter(c) || (c && std::strchr("$./\\_~", c) != nullptr); }
bool is_defsym_name_char(int c) { return is_letter(c) || is_digit(c) || (c && std::strchr("./\\_", c) != nullptr); }

size_t match_name(bool any_start, bool mri) {
  int c = peek(0);
  if (!c) return 0;
  if (any_start ? !is_name_char(c) : !is_name_start(c)) return 0;
  size_t n = 1;
  for (;;) {
    int d = peek(n);
    if (!d || !is_name_char(d)) break;
    if (mri && (d == ',' || d == '=')) break;
    n++;
  }
  return n;
}

size_t match_defsym_name() {
  if (!is_name_start(peek(0))) return 0;
  size_t n = 1;
  while (is_defsym_name_char(peek(n))) n++;
  return n;
}

size_t hex_run(size_t from) {
  size_t n = from;
  while (is_hex_digit(peek(n))) n++;
  return n - from;
}

// Rule 8: optional "$", optional "0x", hex digits, optional K k M m.
size_t match_number() {
  size_t best = 0;
  for (int dollar = 0; dollar <= 1; dollar++) {
    if (dollar && peek(0) != '$') continue;
    for (int prefix = 0; prefix <= 1; prefix++) {
      size_t p = static_cast<size_t>(dollar);
      if (prefix) {
        if (peek(p) != '0' || peek(p + 1) != 'x') continue;
        p += 2;
      }
      // A word of hex digits that starts with a letter is a name: without
      // "$" or "0x" a number starts with a decimal digit.
      if (!dollar && !prefix && !is_digit(peek(p))) continue;
      size_t digits = hex_run(p);
      if (digits == 0) continue;
      p += digits;
      int suffix = peek(p);
      if (suffix == 'K' || suffix == 'k' || suffix == 'M' || suffix == 'm') p++;
      if (p > best) best = p;
    }
  }
  return best;
}

// Rule 6: "$" and hex digits.
size_t match_dollar_hex() {
  if (peek(0) != '$') return 0;
  size_t digits = hex_run(1);
  return digits ? digits + 1 : 0;
}

// Rule 7: hex digits followed by a radix letter.
size_t match_radix_number() {
  if (!is_digit(peek(0))) return 0;
  size_t run = hex_run(0);
  if (run == 0) return 0;
  int after = peek(run);
  if (after && std::strchr("HhXxOo", after)) return run + 1;
  // B, b, D and d are hex digits themselves: the longest run that ends in
  // one of them after at least one digit.
  for (size_t i = run - 1; i >= 1; i--) {
    int c = peek(i);
    if (c == 'B' || c == 'b' || c == 'D' || c == 'd') return i + 1;
  }
  return 0;
}

struct keyword {
  const char *text;
  int token;
};

// Keywords of LEX_SCRIPT_START and LEX_SCRIPT_FILE only.
const keyword script_keywords[] = {
    {"MEMORY", MEMORY},
    {"ORIGIN", ORIGIN},
    {"o", ORIGIN},
    {"org", ORIGIN},
    {"LENGTH", LENGTH},
    {"l", LENGTH},
    {"len", LENGTH},
    {"ENTRY", ENTRY},
    {"MAP", MAP},
    {"TARGET", TARGET_K},
    {"SEARCH_DIR", SEARCH_DIR},
    {"OUTPUT", OUTPUT},
    {"INPUT", INPUT},
    {"CREATE_OBJECT_SYMBOLS", CREATE_OBJECT_SYMBOLS},
    {"CONSTRUCTORS", CONSTRUCTORS},
    {"FORCE_COMMON_ALLOCATION", FORCE_COMMON_ALLOCATION},
    {"SECTIONS", SECTIONS},
    {"FILL", FILL},
    {"STARTUP", STARTUP},
    {"OUTPUT_FORMAT", OUTPUT_FORMAT},
    {"OUTPUT_ARCH", OUTPUT_ARCH},
    {"HLL", HLL},
    {"SYSLIB", SYSLIB},
    {"FLOAT", FLOAT},
    {"NOFLOAT", NOFLOAT},
    {"QUAD", QUAD},
    {"LONG", LONG},
    {"SHORT", SHORT},
    {"BYTE", BYTE},
    {"INCLUDE", INCLUDE},
    {"PHDRS", PHDRS},
};

// Keywords of those two states and LEX_EXPRESSION.
const keyword expression_keywords[] = {
    {"BLOCK", BLOCK},
    {"BIND", BIND},
    {"ALIGN", ALIGN_K},
    {"ADDR", ADDR},
    {"NEXT", NEXT},
    {"SIZEOF_HEADERS", SIZEOF_HEADERS},
    {"sizeof_headers", SIZEOF_HEADERS},
    {"SIZEOF", SIZEOF},
    {"GROUP", GROUP},
    {"DEFINED", DEFINED},
    {"NOLOAD", NOLOAD},
    {"DSECT", DSECT},
    {"COPY", COPY},
    {"INFO", INFO},
    {"OVERLAY", OVERLAY},
    {"AT", AT},
    {"PROVIDE", PROVIDE},
};

// Keywords of those three states and LEX_MRI.
const keyword absolute_keywords[] = {
    {"ABSOLUTE", ABSOLUTE},
    {"absolute", ABSOLUTE},
};

// Keywords of LEX_MRI only, each in capitals or in lower case.
const keyword mri_keywords[] = {
    {"END", ENDWORD},     {"ALIGNMOD", ALIGNMOD}, {"ALIGN", ALIGN_K},   {"CHIP", CHIP},
    {"BASE", BASE},       {"ALIAS", ALIAS},       {"TRUNCATE", TRUNCATE}, {"LOAD", LOAD},
    {"PUBLIC", PUBLIC},   {"ORDER", ORDER},       {"NAME", NAMEWORD},   {"FORMAT", FORMAT},
    {"CASE", CASE},       {"EXTERN", EXTERN},     {"START", START},     {"LIST", LIST},
    {"SECT", SECT},
};

bool text_is(const char *word, bool lower_too) {
  size_t n = std::strlen(word);
  bool upper = true, lower = lower_too;
  for (size_t i = 0; i < n; i++) {
    int c = peek(i);
    if (c != word[i]) upper = false;
    int l = (word[i] >= 'A' && word[i] <= 'Z') ? word[i] - 'A' + 'a' : word[i];
    if (c != l) lower = false;
  }
  return upper || lower;
}

// The length of the longest keyword of table at the input, and its token
// in *token, when it is longer than best (a match found in another table);
// otherwise best, *token unchanged.
template <size_t N>
size_t match_keywords(const keyword (&table)[N], bool lower_too, int *token, size_t best = 0) {
  for (const keyword &k : table) {
    size_t n = std::strlen(k.text);
    if (n > best && text_is(k.text, lower_too)) {
      best = n;
      *token = k.token;
    }
  }
  return best;
}

struct operator_spelling {
  const char *text;
  int token;
};

const operator_spelling operators[] = {
    {"<<=", LSHIFTEQ}, {">>=", RSHIFTEQ}, {"||", OROR},   {"==", EQ},      {"!=", NE},
    {">=", GE},        {"<=", LE},        {"<<", LSHIFT}, {">>", RSHIFT},  {"+=", PLUSEQ},
    {"-=", MINUSEQ},   {"*=", MULTEQ},    {"/=", DIVEQ},  {"&=", ANDEQ},   {"|=", OREQ},
    {"&&", ANDAND},
};

size_t match_operator(int *token) {
  size_t best = 0;
  for (const operator_spelling &o : operators) {
    size_t n = std::strlen(o.text);
    if (n > best && text_is(o.text, false)) {
      best = n;
      *token = o.token;
    }
  }
  if (best) return best;
  int c = peek(0);
  if (c && std::strchr(">,&|~!?*+-/%<=}{)(:;[]", c)) {
    *token = c;
    return 1;
  }
  return 0;
}

std::string take(size_t n) {
  std::string text;
  for (size_t i = 0; i < n; i++) text += static_cast<char>(peek(i));
  scanbuf::scan_advance(&buffers, n);
  return text;
}

char *copy_name(const std::string &text) { return util::checked_strdup(text.c_str()); }

// The unsigned 32-bit value of the longest valid prefix in BASE (0: "0x"
// hexadecimal, a leading 0 octal, else decimal).
unsigned string_to_number(const char *text, int base) {
  const char *p = text;
  if (base == 0) {
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && is_hex_digit(p[2])) {
      base = 16;
      p += 2;
    } else if (p[0] == '0') {
      base = 8;
    } else {
      base = 10;
    }
  }
  unsigned value = 0;
  for (;; p++) {
    int digit;
    if (is_digit(*p))
      digit = *p - '0';
    else if (*p >= 'a' && *p <= 'f')
      digit = *p - 'a' + 10;
    else if (*p >= 'A' && *p <= 'F')
      digit = *p - 'A' + 10;
    else
      break;
    if (digit >= base) break;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
  }
  return value;
}

unsigned radix_number_value(const std::string &text) {
  int base;
  switch (text.back()) {
    case 'B': case 'b': base = 2; break;
    case 'O': case 'o': base = 8; break;
    case 'D': case 'd': base = 10; break;
    default: base = 16; break;
  }
  return string_to_number(text.c_str(), base);
}

unsigned number_value(const std::string &text) {
  // "$" marks hexadecimal digits here as in the expression states' rule.
  const char *digits = text.c_str();
  unsigned value;
  if (digits[0] == '$')
    value = string_to_number(digits[1] == '0' && digits[2] == 'x' ? digits + 3 : digits + 1, 16);
  else
    value = string_to_number(digits, 0);
  switch (text.back()) {
    case 'M': case 'm': value *= 1048576u; break;
    case 'K': case 'k': value *= 1024u; break;
    default: break;
  }
  return value;
}

void count_line() { script_line_number++; }

void skip_script_comment() {
  for (;;) {
    int c = scanbuf::scan_input(&buffers);
    if (c == 0) error_message("%F%P: EOF in comment\n");
    if (c == '\n' || c == '\r') count_line();
    if (c == '*') {
      while ((c = scanbuf::scan_input(&buffers)) == '*') {
      }
      if (c == '/') return;
      if (c == 0) error_message("%F%P: EOF in comment\n");
      if (c == '\n' || c == '\r') count_line();
    }
  }
}

void warn_invalid_char(const char *context, int c) {
  if (reading_input_as_script) {
    objlib::zel_set_error_code(objlib::ZEL_ERROR_WRONG_FORMAT);
    error_message("%F%s: file not recognized: %E\n", script_file_name ? script_file_name : "");
  }
  char shown[8];
  if (c >= 0x20 && c < 0x7f)
    std::snprintf(shown, sizeof shown, "%c", c);
  else
    std::snprintf(shown, sizeof shown, "\\%03o", c & 0xff);
  error_message("%P:%S: ignoring invalid character `%s'%s\n", shown, context);
}

// Ends the current input: resumes the one below (returning END) or reports
// the end of all input (0).
int end_of_input() {
  if (input_depth == 0) return 0;
  input_entry &entry = input_stack[--input_depth];
  if (input_depth == 0) return 0;
  scanbuf::yy_make_buffer_current(&buffers, entry.resume_buffer);
  state = LEX_SCRIPT_START;
  script_file_name = entry.resume_name;
  script_line_number = entry.resume_line;
  return END;
}

void lazy_start() {
  ensure_hooks();
  if (started) return;
  started = true;
  if (!buffers.current) buffers.current = scanbuf::yy_create_buffer(&buffers, stdin, scanbuf::SCAN_FILE_BUFFER_SIZE);
}

void push_entry(const char *name, unsigned line, const char *overflow) {
  if (input_depth >= MAX_INPUTS) error_message(overflow);
  input_entry &entry = input_stack[input_depth++];
  entry.resume_buffer = buffers.current;
  entry.name = name;
  entry.line = line;
  entry.resume_name = script_file_name;
  entry.resume_line = script_line_number;
}

}  // namespace

void push_script_file(FILE *stream, const char *name) {
  ensure_hooks();
  push_entry(name, 1, "%F:includes nested too deeply\n");
  scan_buffer *b = scanbuf::yy_create_buffer(&buffers, stream, scanbuf::SCAN_FILE_BUFFER_SIZE);
  scanbuf::yy_make_buffer_current(&buffers, b);
  state = LEX_SCRIPT_START;
  started = true;
}

void push_script_text(const char *text) {
  ensure_hooks();
  push_entry("redirect", 0, "%F: macros nested too deeply\n");
  scanbuf::yy_scan_text(&buffers, text);
  state = LEX_SCRIPT_START;
  started = true;
}

namespace {
void push_state(lex_state next) {
  if (lex_state_depth >= MAX_LEX_STATES) scanner_failure("start-condition stack overflow");
  lex_state_stack[lex_state_depth++] = state;
  state = next;
}
}  // namespace

void scanner_push_mri() { push_state(LEX_MRI); }
void scanner_push_defsym() { push_state(LEX_DEFSYM); }
void scanner_push_expression() { push_state(LEX_EXPRESSION); }
void scanner_push_script() { push_state(LEX_SCRIPT_FILE); }
void scanner_push_initial() { push_state(LEX_SCRIPT_START); }
void scanner_pop_mode() {
  if (lex_state_depth == 0) scanner_failure("start-condition stack underflow");
  state = lex_state_stack[--lex_state_depth];
}

void scanner_reset() {
  input_depth = 0;
  lex_state_depth = 0;
  state = LEX_SCRIPT_START;
  buffers.current = nullptr;
  started = false;
  script_input_kind = 0;
}

namespace {

// The rules of the scanner, in the order that settles a tie.
enum rule_kind {
  R_COMMENT = 1, R_D_MINUS, R_D_PLUS, R_D_NAME, R_D_EQUAL, R_DOLLAR_HEX, R_RADIX, R_NUMBER,
  R_OPERATOR, R_KEYWORD, R_MRI_HASH, R_MRI_NEWLINE, R_MRI_COMMENT, R_MRI_KEYWORD, R_MRI_NAME,
  R_NAME, R_LNAME, R_START_NAME, R_QUOTED, R_NEWLINE, R_BLANK, R_BAD_SCRIPT, R_BAD_EXPRESSION,
  R_D_NEWLINE,
};

// The rules that apply in the current start state, and the longest match
// so far.  Each candidate rule's match length is considered in rule order;
// the longest wins, the earlier rule on a tie.
struct rule_match {
  bool S, E, F, D, M;  // script start, expression, script file, --defsym, MRI
  int c;               // the character at the position
  size_t best = 0;
  int best_rule = 0;
  int best_token = 0;

  void consider(int rule, size_t length, int token) {
    if (length > best) {
      best = length;
      best_rule = rule;
      best_token = token;
    }
  }
};

// The signs, names and '=' of a --defsym text.
void consider_defsym_rules(rule_match &m) {
  if (!m.D) return;
  if (m.c == '-') m.consider(R_D_MINUS, 1, '-');
  if (m.c == '+') m.consider(R_D_PLUS, 1, '+');
  m.consider(R_D_NAME, match_defsym_name(), NAME);
  if (m.c == '=') m.consider(R_D_EQUAL, 1, '=');
}

void consider_numbers(rule_match &m) {
  if (m.E || m.M) m.consider(R_DOLLAR_HEX, match_dollar_hex(), INT);
  if (m.E || m.M) m.consider(R_RADIX, match_radix_number(), INT);
  m.consider(R_NUMBER, match_number(), INT);
}

// Operators, and the keywords of scripts, expressions and both.
void consider_operators_and_keywords(rule_match &m) {
  if (m.S || m.E || m.F || m.M) {
    int token = 0;
    size_t n = match_operator(&token);
    m.consider(R_OPERATOR, n, token);
  }
  if (m.S || m.E || m.F) {
    int token = 0;
    size_t n = 0;
    if (m.S || m.F) n = match_keywords(script_keywords, false, &token);
    n = match_keywords(expression_keywords, false, &token, n);
    n = match_keywords(absolute_keywords, false, &token, n);
    m.consider(R_KEYWORD, n, token);
  }
}

// The comments, line ends, keywords and names of an MRI script.
void consider_mri_rules(rule_match &m) {
  if (!m.M) return;
  if (m.c == '#') {
    size_t n = 1;
    while (peek(n) && peek(n) != '\n') n++;
    if (peek(n) == '\n') {
      n++;
      if (peek(n) == '\r') n++;
    }
    m.consider(R_MRI_HASH, n, 0);
  }
  if (m.c == '\n' || m.c == '\r') m.consider(R_MRI_NEWLINE, 1, NEWLINE);
  if ((m.c == '*' || m.c == ';') && peek(1) && peek(1) != '\n') {
    size_t n = 1;
    while (peek(n) && peek(n) != '\n') n++;
    m.consider(R_MRI_COMMENT, n, 0);
  }
  int token = 0;
  size_t n = match_keywords(mri_keywords, true, &token);
  n = match_keywords(absolute_keywords, false, &token, n);
  m.consider(R_MRI_KEYWORD, n, token);
  m.consider(R_MRI_NAME, match_name(false, true), NAME);
}

// Names, -l library names and quoted names of scripts and expressions.
void consider_names(rule_match &m) {
  if (m.E || m.F) m.consider(R_NAME, match_name(false, false), NAME);
  if ((m.E || m.F) && m.c == '-' && peek(1) == 'l' && is_name_char(peek(2))) {
    size_t n = 2;
    while (is_name_char(peek(n))) n++;
    m.consider(R_LNAME, n, LNAME);
  }
  if (m.S) m.consider(R_START_NAME, match_name(true, false), NAME);
  if ((m.S || m.E || m.F) && m.c == '"') {
    size_t n = 1;
    while (peek(n) && peek(n) != '"') n++;
    if (peek(n) == '"') m.consider(R_QUOTED, n + 1, NAME);
  }
}

// White space, and a character no other rule takes.
void consider_blanks_and_strays(rule_match &m) {
  if ((m.S || m.E || m.F) && (m.c == '\n' || m.c == '\r')) m.consider(R_NEWLINE, 1, 0);
  if ((m.S || m.E || m.F || m.M) && (m.c == ' ' || m.c == '\t')) m.consider(R_BLANK, 1, 0);
  if (m.D && m.c == '\n') m.consider(R_D_NEWLINE, 1, 0);
  if ((m.S || m.M) && m.best == 0) m.consider(R_BAD_SCRIPT, 1, 0);
  if ((m.E || m.F || m.D) && m.best == 0) m.consider(R_BAD_EXPRESSION, 1, 0);
}

// The rule of the current start state that matches the longest text at the
// position, whose character is C.
rule_match longest_match(int c) {
  rule_match m{state == LEX_SCRIPT_START, state == LEX_EXPRESSION, state == LEX_SCRIPT_FILE,
               state == LEX_DEFSYM, state == LEX_MRI, c};
  if ((m.S || m.E || m.F) && c == '/' && peek(1) == '*') m.consider(R_COMMENT, 2, 0);
  consider_defsym_rules(m);
  consider_numbers(m);
  consider_operators_and_keywords(m);
  consider_mri_rules(m);
  consider_names(m);
  consider_blanks_and_strays(m);
  return m;
}

}  // namespace

// The next token of the script text for the parser: first the token that
// says what kind of input follows (a script, an MRI script or a --defsym
// expression, from script_input_kind), then by the longest matching rule
// of the current lexing state names, quoted names, numbers (hex, with a
// radix suffix or a multiplier), operators and keywords; comments, blanks
// and newlines are skipped (a newline is a token in MRI scripts) and an
// invalid character is warned about.  Sets yylval.  Returns 0 at the end of
// all script input.
int script_scan() {
  if (script_input_kind) {
    int kind = script_input_kind;
    script_input_kind = 0;
    switch (kind) {
      case 1: return INPUT_SCRIPT;
      case 2: return INPUT_MRI_SCRIPT;
      case 3: return INPUT_DEFSYM;
      default: std::abort();
    }
  }
  lazy_start();

  for (;;) {
    int c = peek(0);
    if (c == 0) {
      int token = end_of_input();
      if (token == 0) return 0;
      return token;
    }

    rule_match m = longest_match(c);
    std::string text = take(m.best);
    switch (m.best_rule) {
      case R_COMMENT:
        skip_script_comment();
        continue;
      case R_MRI_HASH:
        count_line();
        continue;
      case R_MRI_COMMENT:
      case R_BLANK:
        continue;
      case R_NEWLINE:
        count_line();
        continue;
      case R_MRI_NEWLINE:
        count_line();
        yylval.token = NEWLINE;
        return NEWLINE;
      case R_D_NEWLINE:
        std::fputc('\n', stdout);
        continue;
      case R_BAD_SCRIPT:
        warn_invalid_char(" in script", static_cast<unsigned char>(text[0]));
        continue;
      case R_BAD_EXPRESSION:
        warn_invalid_char(" in expression", static_cast<unsigned char>(text[0]));
        continue;
      case R_DOLLAR_HEX:
        yylval.integer = string_to_number(text.c_str() + 1, 16);
        return INT;
      case R_RADIX:
        yylval.integer = radix_number_value(text);
        return INT;
      case R_NUMBER:
        yylval.integer = number_value(text);
        return INT;
      case R_D_NAME:
      case R_MRI_NAME:
      case R_NAME:
      case R_START_NAME:
        yylval.name = copy_name(text);
        return NAME;
      case R_LNAME:
        yylval.name = copy_name(text.substr(2));
        return LNAME;
      case R_QUOTED:
        yylval.name = copy_name(text.substr(1, text.size() - 2));
        return NAME;
      default:
        yylval.token = m.best_token;
        return m.best_token;
    }
  }
}

}  // namespace linker
