// The expression parser: reads operands and binary operators from the
// statement reader's position, folds what it can at once and leaves the
// rest as expressions over symbols.
#include <cstring>
#include <unordered_map>

#include "assembler/as.h"

namespace assembler {

uint16_t generic_bignum[BIGNUM_PIECES + 4];

namespace {
struct where_made {
  const char *file;
  unsigned line;
};
}  // namespace
static std::unordered_map<asm_symbol *, where_made> expression_symbols;

void expr_begin() {}

static const char fake_name[] = ".L0\001";

asm_symbol *expression_symbol_make(expression_value *e) {
  if (e->op == O_symbol && e->number == 0) return e->add_symbol;
  section_info *section = e->op == O_constant ? absolute_section : expr_section;
  asm_symbol *s = symbol_new(fake_name, section, 0, &zero_address_frag);
  s->value = *e;
  where_made w;
  current_position(&w.file, &w.line);
  expression_symbols[s] = w;
  return s;
}

int expression_symbol_where(asm_symbol *symbol, const char **file, unsigned *line) {
  auto it = expression_symbols.find(symbol);
  if (it == expression_symbols.end()) return 0;
  *file = it->second.file;
  *line = it->second.line;
  return 1;
}

char name_end_terminate() {
  // A local cursor: a store through input_pointer's target could change
  // input_pointer itself, so the global would be reloaded at every step.
  char *p = input_pointer;
  while (name_char_table[static_cast<unsigned char>(*p)] & 5) p++;
  input_pointer = p;
  char c = *p;
  *p = 0;
  return c;
}

std::string read_name() {
  skip_blank();
  char *name = input_pointer;
  char delimiter = name_end_terminate();
  std::string copy(name, input_pointer);
  *input_pointer = delimiter;
  return copy;
}

static void clear(expression_value *e, int op) {
  e->add_symbol = e->op_symbol = nullptr;
  e->number = 0;
  e->op = static_cast<uint8_t>(op);
  e->unsigned_flag = true;
}

static int digit_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  return 99;
}

// Reads an integer in RADIX from input_pointer into E, through 16-bit
// pieces when it is long enough to need more than 32 bits.
static void read_integer(int radix, expression_value *e) {
  const char *start = input_pointer;
  uint32_t value = 0;
  int digits = 0;
  while (digit_value(*input_pointer) < radix) {
    value = value * radix + digit_value(*input_pointer++);
    digits++;
  }
  int limit = radix == 2 ? 33 : radix == 8 ? 12 : radix == 10 ? 11 : 9;
  if (digits < limit) {
    e->op = O_constant;
    e->number = static_cast<int32_t>(value);
    return;
  }
  int pieces = 1;
  memset(generic_bignum, 0, sizeof generic_bignum);
  for (const char *p = start; p < input_pointer; p++) {
    uint32_t carry = digit_value(*p);
    for (int k = 0; k < pieces; k++) {
      uint32_t v = generic_bignum[k] * static_cast<uint32_t>(radix) + carry;
      generic_bignum[k] = static_cast<uint16_t>(v);
      carry = v >> 16;
    }
    if (carry && pieces < BIGNUM_PIECES) generic_bignum[pieces++] = static_cast<uint16_t>(carry);
  }
  while (pieces > 1 && generic_bignum[pieces - 1] == 0) pieces--;
  if (pieces <= 2) {
    e->op = O_constant;
    e->number = static_cast<int32_t>(generic_bignum[0] | (static_cast<uint32_t>(generic_bignum[1]) << 16));
  } else {
    e->op = O_big;
    e->number = pieces;
  }
}

static void local_label_reference(int n, bool forward, expression_value *e) {
  const char *name = local_label_name(n, forward ? 1 : 0);
  asm_symbol *s = symbol_lookup(name);
  if (!forward && (s == nullptr || !symbol_is_defined(s))) {
    report_error("backw. ref to unknown label \"%d:\", 0 assumed.", n);
    e->op = O_constant;
    e->number = 0;
    return;
  }
  if (s == nullptr) s = symbol_lookup_or_make(name);
  e->op = O_symbol;
  e->add_symbol = s;
  e->number = 0;
}

// Steps over a floating literal (digits, point, exponent); true when one
// was there.
static bool skip_float_literal() {
  const char *p = input_pointer;
  if (*p == '+' || *p == '-') p++;
  const char *digits = p;
  while ((*p >= '0' && *p <= '9') || *p == '.') p++;
  if (p == digits) {
    if (strncasecmp(p, "inf", 3) == 0 || strncasecmp(p, "nan", 3) == 0) p += 3;
    else return false;
  }
  if (*p == 'e' || *p == 'E') {
    const char *q = p + 1;
    if (*q == '+' || *q == '-') q++;
    if (*q >= '0' && *q <= '9') {
      long exponent = 0;
      while (*q >= '0' && *q <= '9') {
        if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
        q++;
      }
      // Powers of ten are built from 13 table entries: 10^8191 at most.
      if (exponent > 8191) report_error("bad floating-point constant: exponent overflow, probably assembling junk");
      p = q;
    }
  }
  input_pointer = const_cast<char *>(p);
  return true;
}

static section_info *section_of(const expression_value *e) {
  switch (e->op) {
    case O_constant:
    case O_big:
    case O_absent:
    case O_illegal: return absolute_section;
    case O_register: return reg_section;
    case O_symbol:
    case O_symbol_rva: return e->add_symbol->section;
    default: return expr_section;
  }
}

static bool same_frag_labels(const asm_symbol *a, const asm_symbol *b) {
  return a != nullptr && b != nullptr && a->frag_of == b->frag_of && symbol_in_real_section(a) &&
         a->section == b->section && a->value.op == O_constant && b->value.op == O_constant;
}

static void operand_cleanup(expression_value *e) {
  switch (e->op) {
    case O_absent:
    case O_illegal:
      e->number = 0;
      [[fallthrough]];
    case O_constant:
    case O_register:
    case O_big: e->add_symbol = e->op_symbol = nullptr; break;
    case O_symbol:
    case O_uminus:
    case O_bit_not: e->op_symbol = nullptr; break;
    case O_subtract:
      if (e->add_symbol == e->op_symbol ||
          (same_frag_labels(e->add_symbol, e->op_symbol) &&
           e->add_symbol->value.number == e->op_symbol->value.number)) {
        e->op = O_constant;
        e->add_symbol = e->op_symbol = nullptr;
      }
      break;
    default: break;
  }
  if (e->add_symbol) e->add_symbol->flags |= SYM_USED;
}

// Prefix operators and brackets recurse once per level; deeper than this
// the operand is refused with a message instead of exhausting the stack.
static const int max_operand_nesting = 2000;
static int operand_nesting;

static section_info *expression_operand_nested(expression_value *e);

section_info *expression_operand(expression_value *e) {
  if (operand_nesting >= max_operand_nesting) {
    clear(e, O_absent);
    report_fatal("expression nested too deeply");
  }
  operand_nesting++;
  section_info *section = expression_operand_nested(e);
  operand_nesting--;
  return section;
}

// The operand after a prefix operator C ('-', '~' or '!'): folded when
// constant, else an expression symbol under the operator.
static void unary_operand(int c, expression_value *e) {
  expression_operand(e);
  if (e->op == O_constant) {
    if (c == '-') {
      e->number = static_cast<int32_t>(0u - static_cast<uint32_t>(e->number));
      e->unsigned_flag = false;
    } else if (c == '~') {
      e->number = ~e->number;
    } else {
      e->number = !e->number;
    }
  } else if (e->op == O_absent || e->op == O_illegal) {
    report_warning("Unary operator %c ignored because bad operand follows", c);
  } else {
    asm_symbol *s = expression_symbol_make(e);
    clear(e, c == '-' ? O_uminus : c == '~' ? O_bit_not : O_logical_not);
    e->add_symbol = s;
  }
}

// An expression in brackets opened by C.
static void bracketed_operand(int c, expression_value *e) {
  expression(e);
  int close = c == '(' ? ')' : ']';
  if (*input_pointer == close)
    input_pointer++;
  else
    report_error("Missing ')' assumed");
}

// What follows a leading '0': a hexadecimal, binary or octal number, a
// floating literal after its kind letter, a reference to local label 0, or
// zero itself.
static void zero_prefixed_operand(expression_value *e) {
  int d = static_cast<unsigned char>(*input_pointer);
  if (d == 'x' || d == 'X') {
    input_pointer++;
    read_integer(16, e);
  } else if (d == 'B') {
    input_pointer++;
    read_integer(2, e);
  } else if (d == 'b') {
    // 0b is a binary number or a backward reference to local label 0.
    const char *q = input_pointer + 1;
    bool binary = *q >= '0' && *q <= '9';
    if (*q == '+' || *q == '-') {
      const char *r = q + 1;
      while (*r >= '0' && *r <= '9') r++;
      binary = r > q + 1 && *r != 'b' && *r != 'f';
    }
    input_pointer++;
    if (binary)
      read_integer(2, e);
    else
      local_label_reference(0, false, e);
  } else if (d >= '0' && d <= '7') {
    read_integer(8, e);
  } else if (strchr("dDeEFgGrf", d) != nullptr && d != 0) {
    char *save = input_pointer;
    input_pointer++;
    bool is_float = skip_float_literal();
    if (d == 'f' && (!is_float || *input_pointer == 'f' || *input_pointer == 'b')) {
      input_pointer = save + 1;
      local_label_reference(0, true, e);
    } else {
      e->op = O_big;
      e->number = -((d | 0x20));
    }
  } else {
    e->op = O_constant;
    e->number = 0;
  }
}

// A decimal number at the input, or a local label reference "Nb"/"Nf".
static void decimal_operand(expression_value *e) {
  read_integer(10, e);
  if (e->op == O_constant && (*input_pointer == 'b' || *input_pointer == 'f')) {
    bool forward = *input_pointer++ == 'f';
    local_label_reference(e->number, forward, e);
  }
}

// A lone '.': the current location.
static void location_operand(expression_value *e) {
  if (now_section == absolute_section) {
    e->op = O_constant;
    e->number = absolute_offset;
  } else {
    asm_symbol *s = symbol_new(fake_name, now_section, frag_now_fix(), now_frag);
    e->op = O_symbol;
    e->add_symbol = s;
  }
}

// ".startof.(NAME)" or ".sizeof.(NAME)" after the word at the input (START
// tells which); DELIMITER is the character its terminator replaced.
static void section_bound_operand(bool start, char delimiter, expression_value *e) {
  *input_pointer = delimiter;
  while (*input_pointer == ' ' || *input_pointer == '\t') input_pointer++;
  char *inner = input_pointer + 1;
  char *close = inner;
  while (is_part_of_name(*close)) close++;
  if (*input_pointer != '(' || *close != ')' || close == inner) {
    report_error("syntax error in .startof. or .sizeof.");
    e->op = O_constant;
    e->number = 0;
    return;
  }
  std::string special = std::string(start ? ".startof." : ".sizeof.") + std::string(inner, close);
  input_pointer = close + 1;
  e->op = O_symbol;
  e->add_symbol = symbol_new(special.c_str(), undefined_section, 0, &zero_address_frag);
}

// A symbol name at the input: its value when it is an absolute constant or
// a register, else the symbol.
static void name_operand(expression_value *e) {
  char *name = input_pointer;
  char delimiter = name_end_terminate();
  if (name[0] == '.' && name[1] == 's' && (strcmp(name, ".startof.") == 0 || strcmp(name, ".sizeof.") == 0)) {
    section_bound_operand(name[2] == 't', delimiter, e);
    return;
  }
  asm_symbol *s = symbol_lookup_or_make(name);
  *input_pointer = delimiter;
  if (s->section == absolute_section && s->value.op == O_constant) {
    e->op = O_constant;
    e->number = s->value.number;
  } else if (s->section == reg_section) {
    e->op = O_register;
    e->number = s->value.number;
  } else {
    e->op = O_symbol;
    e->add_symbol = s;
  }
}

// One operand, chosen by its first character, read into *E: a unary
// operator and its operand, a bracketed expression, a character constant,
// a number (in its radix, or a local label reference), `.', a symbol, or
// nothing at the end of an operand.  Any other character is "Bad
// expression" and gives 0.  Returns the section of the value.
static section_info *expression_operand_nested(expression_value *e) {
  clear(e, O_absent);
  skip_blank();
  int c = static_cast<unsigned char>(*input_pointer++);
  switch (c) {
    case '-':
    case '~':
    case '!': unary_operand(c, e); break;
    case '+': expression_operand(e); break;
    case '(':
    case '[': bracketed_operand(c, e); break;
    case '\'':
      e->op = O_constant;
      e->number = static_cast<unsigned char>(*input_pointer++);
      break;
    case '0': zero_prefixed_operand(e); break;
    case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
      input_pointer--;
      decimal_operand(e);
      break;
    case 0:
    case '\n':
    case ',':
      input_pointer--;
      e->op = O_absent;
      break;
    default:
      if (c == '.' && !is_part_of_name(*input_pointer)) {
        location_operand(e);
      } else if (is_name_beginner(c)) {
        input_pointer--;
        name_operand(e);
      } else if (is_end_of_statement(c)) {
        input_pointer--;
        e->op = O_absent;
      } else {
        report_error("Bad expression");
        e->op = O_constant;
        e->number = 0;
      }
      break;
  }
  operand_cleanup(e);
  skip_blank();
  return section_of(e);
}

bool read_plain_decimal(const char *text, expression_value *e) {
  bool negative = *text == '-';
  const char *p = text + negative;
  if (!(*p >= '1' && *p <= '9')) return false;
  uint32_t value = 0;
  int digits = 0;
  for (; *p >= '0' && *p <= '9'; p++, digits++) value = value * 10 + static_cast<uint32_t>(*p - '0');
  if (*p != 0 || digits > 10) return false;
  clear(e, O_constant);
  if (negative) {
    value = 0u - value;
    e->unsigned_flag = false;
  }
  e->number = static_cast<int32_t>(value);
  return true;
}

int32_t expression_single_number() {
  expression_value e;
  expression_operand(&e);
  return e.number;
}

// Reads a binary operator at input_pointer without consuming it; its
// length goes to *LENGTH.
static int read_operator(int *length, int *rank) {
  char c = input_pointer[0], d = c ? input_pointer[1] : 0;
  *length = 1;
  switch (c) {
    case '*': *rank = 7; return O_multiply;
    case '/': *rank = 7; return O_divide;
    case '%': *rank = 7; return O_modulus;
    case '<':
      if (d == '<') { *length = 2; *rank = 7; return O_lshift; }
      if (d == '=') { *length = 2; *rank = 3; return O_le; }
      if (d == '>') { *length = 2; *rank = 3; return O_ne; }
      *rank = 3;
      return O_lt;
    case '>':
      if (d == '>') { *length = 2; *rank = 7; return O_rshift; }
      if (d == '=') { *length = 2; *rank = 3; return O_ge; }
      *rank = 3;
      return O_gt;
    case '|':
      if (d == '|') { *length = 2; *rank = 1; return O_logical_or; }
      *rank = 6;
      return O_bit_ior;
    case '!':
      if (d == '!') { *length = 2; *rank = 6; return O_bit_xor; }
      *rank = 6;
      return O_bit_or_not;
    case '^': *rank = 6; return O_bit_xor;
    case '&':
      if (d == '&') { *length = 2; *rank = 2; return O_logical_and; }
      *rank = 6;
      return O_bit_and;
    case '+': *rank = 4; return O_add;
    case '-': *rank = 4; return O_subtract;
    default: *rank = 0; return O_illegal;
  }
}

int32_t fold_binary(int op, int32_t l, int32_t r) {
  uint32_t ul = static_cast<uint32_t>(l), ur = static_cast<uint32_t>(r);
  switch (op) {
    case O_multiply: return static_cast<int32_t>(ul * ur);
    case O_divide:
    case O_modulus:
      if (r == 0) {
        report_warning("division by zero");
        r = 1;
      }
      if (l == INT32_MIN && r == -1) return op == O_divide ? l : 0;
      return op == O_divide ? l / r : l % r;
    case O_lshift: return static_cast<int32_t>(ul << (ur & 31));
    case O_rshift: return l >> (ur & 31);
    case O_bit_ior: return l | r;
    case O_bit_or_not: return l | ~r;
    case O_bit_xor: return l ^ r;
    case O_bit_and: return l & r;
    case O_add: return static_cast<int32_t>(ul + ur);
    case O_subtract: return static_cast<int32_t>(ul - ur);
    case O_eq: return l == r ? -1 : 0;
    case O_ne: return l != r ? -1 : 0;
    case O_lt: return l < r ? -1 : 0;
    case O_le: return l <= r ? -1 : 0;
    case O_ge: return l >= r ? -1 : 0;
    case O_gt: return l > r ? -1 : 0;
    case O_logical_and: return l && r;
    case O_logical_or: return l || r;
    default: return 0;
  }
}

static bool is_real_section(section_info *s) {
  return s != absolute_section && s != undefined_section && s != reg_section && s != expr_section;
}

// Reads an expression whose operators bind tighter than RANK (precedence
// climbing) into *LEFT, folding what can be folded: constants with each
// other, a constant added to a symbol, the difference of two labels in one
// frag; anything else becomes an expression symbol.  Reports operands from
// different sections, and replaces a missing operand or a bignum or float
// operand by zero with a warning.  Returns the section the value lies in
// (absolute for a constant).
section_info *expression_parse(int rank, expression_value *left) {
  section_info *section = expression_operand(left);
  int length, op_rank;
  int op = read_operator(&length, &op_rank);
  while (op != O_illegal && op_rank > rank) {
    input_pointer += length;
    expression_value right;
    section_info *right_section = expression_parse(op_rank, &right);
    if (right.op == O_absent) {
      report_warning("missing operand; zero assumed");
      clear(&right, O_constant);
      right_section = absolute_section;
    }
    if (section == undefined_section) {
      if (is_real_section(right_section)) section = right_section;
    } else if (section == absolute_section || section == reg_section || section == expr_section) {
      section = right_section;
    } else if (is_real_section(right_section) && right_section != section) {
      report_error("operation combines symbols in different segments");
    }
    if (left->op == O_big) {
      report_warning("left operand is a %s; integer 0 assumed", left->number > 0 ? "bignum" : "float");
      clear(left, O_constant);
    }
    if (right.op == O_big) {
      report_warning("right operand is a %s; integer 0 assumed", right.number > 0 ? "bignum" : "float");
      clear(&right, O_constant);
    }
    if (op == O_add && right.op == O_constant) {
      left->number = fold_binary(O_add, left->number, right.number);
    } else if (op == O_subtract && left->op == O_symbol && right.op == O_symbol &&
               same_frag_labels(left->add_symbol, right.add_symbol)) {
      int32_t v = fold_binary(O_add, fold_binary(O_subtract, left->number, right.number),
                              fold_binary(O_subtract, left->add_symbol->value.number, right.add_symbol->value.number));
      clear(left, O_constant);
      left->number = v;
    } else if (op == O_subtract && right.op == O_constant) {
      left->number = fold_binary(O_subtract, left->number, right.number);
    } else if (op == O_add && left->op == O_constant) {
      int32_t n = left->number;
      *left = right;
      left->number = fold_binary(O_add, left->number, n);
    } else if (left->op == O_constant && right.op == O_constant) {
      left->number = fold_binary(op, left->number, right.number);
    } else if (left->op == O_symbol && right.op == O_symbol &&
               (op == O_add || op == O_subtract || (left->number == 0 && right.number == 0))) {
      left->op = static_cast<uint8_t>(op);
      left->op_symbol = right.add_symbol;
      left->number = fold_binary(op == O_subtract ? O_subtract : O_add, left->number, right.number);
    } else {
      asm_symbol *a = expression_symbol_make(left);
      asm_symbol *b = expression_symbol_make(&right);
      clear(left, op);
      left->add_symbol = a;
      left->op_symbol = b;
    }
    op = read_operator(&length, &op_rank);
  }
  if (left->op == O_constant) return absolute_section;
  if (left->op == O_symbol) return left->add_symbol->section;
  if (left->op == O_register) return reg_section;
  return section;
}

}  // namespace assembler
