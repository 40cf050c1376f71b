// Format checking (-Wformat): the format string of a call of a printf-like
// or scanf-like function, when it is a string constant, is parsed
// conversion by conversion and each argument compared with the type its
// conversion wants.
#include <cstring>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"

namespace compiler {

namespace {

// One function whose calls are checked. A first argument number of 0 means
// that the arguments are not checked (the function takes a va_list).
struct format_function_entry {
  format_function_entry *next;
  tree name;
  tree assembler_name;
  int is_scanf;
  int format_num;
  int first_arg_num;
};

format_function_entry *function_format_list;

// One row of a conversion table: the conversion characters, the levels of
// pointer in front of the value, the wanted type for no length character
// and for h, l, q (ll) and L (null where the pair is not allowed), and the
// flags the conversion accepts ("w" width, "p" precision, "*" suppression,
// "a" the a flag). The types are read from their variables when a check
// runs.
struct format_char_entry {
  const char *format_chars;
  int pointer_count;
  tree *nolen;
  tree *hlen;
  tree *llen;
  tree *qlen;
  tree *bigllen;
  const char *flag_chars;
};

const format_char_entry print_char_table[] = {
    {"di", 0, &integer_type_node, &integer_type_node, &long_integer_type_node,
     &long_long_integer_type_node, &long_long_integer_type_node, "-wp0 +"},
    {"oxX", 0, &unsigned_type_node, &unsigned_type_node, &long_unsigned_type_node,
     &long_long_unsigned_type_node, &long_long_unsigned_type_node, "-wp0#"},
    {"u", 0, &unsigned_type_node, &unsigned_type_node, &long_unsigned_type_node,
     &long_long_unsigned_type_node, &long_long_unsigned_type_node, "-wp0"},
    {"Z", 0, &sizetype, nullptr, nullptr, nullptr, nullptr, "-wp0"},
    {"m", 0, &void_type_node, nullptr, nullptr, nullptr, nullptr, "-wp"},
    {"feEgG", 0, &double_type_node, nullptr, nullptr, nullptr, &long_double_type_node, "-wp0 +#"},
    {"c", 0, &integer_type_node, nullptr, &wchar_type_node, nullptr, nullptr, "-w"},
    {"C", 0, &wchar_type_node, nullptr, nullptr, nullptr, nullptr, "-w"},
    {"s", 1, &char_type_node, nullptr, &wchar_type_node, nullptr, nullptr, "-wp"},
    {"S", 1, &wchar_type_node, nullptr, nullptr, nullptr, nullptr, "-wp"},
    {"p", 1, &void_type_node, nullptr, nullptr, nullptr, nullptr, "-w"},
    {"n", 1, &integer_type_node, &short_integer_type_node, &long_integer_type_node,
     &long_long_integer_type_node, nullptr, ""},
    {nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

const format_char_entry scan_char_table[] = {
    {"di", 1, &integer_type_node, &short_integer_type_node, &long_integer_type_node,
     &long_long_integer_type_node, &long_long_integer_type_node, "*"},
    {"ouxX", 1, &unsigned_type_node, &short_unsigned_type_node, &long_unsigned_type_node,
     &long_long_unsigned_type_node, &long_long_unsigned_type_node, "*"},
    {"efgEG", 1, &float_type_node, nullptr, &double_type_node, nullptr, &long_double_type_node,
     "*"},
    {"sc", 1, &char_type_node, nullptr, &wchar_type_node, nullptr, nullptr, "*a"},
    {"[", 1, &char_type_node, nullptr, nullptr, nullptr, nullptr, "*a"},
    {"C", 1, &wchar_type_node, nullptr, nullptr, nullptr, nullptr, "*"},
    {"S", 1, &wchar_type_node, nullptr, nullptr, nullptr, nullptr, "*"},
    {"p", 2, &void_type_node, nullptr, nullptr, nullptr, nullptr, "*"},
    {"n", 1, &integer_type_node, &short_integer_type_node, &long_integer_type_node,
     &long_long_integer_type_node, nullptr, ""},
    {nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool has_char(const char *set, char c) { return c != 0 && std::strchr(set, c) != nullptr; }

// The name of a type by its type declaration or naming identifier; null
// for a type without one.
const char *type_decl_name(tree type) {
  tree name = TYPE_NAME(type);
  if (!name) return nullptr;
  if (TREE_CODE(name) == TYPE_DECL) return DECL_NAME(name) ? IDENTIFIER_POINTER(DECL_NAME(name)) : nullptr;
  if (TREE_CODE(name) == IDENTIFIER_NODE) return IDENTIFIER_POINTER(name);
  return nullptr;
}

tree wanted_type_for(const format_char_entry *fci, int length_char) {
  tree *slot;
  switch (length_char) {
    case 'h': slot = fci->hlen; break;
    case 'l': slot = fci->llen; break;
    case 'q': slot = fci->qlen; break;
    case 'L': slot = fci->bigllen; break;
    default: slot = fci->nolen; break;
  }
  return slot ? *slot : nullptr;
}

// Compares an argument with the type its conversion wants and warns when
// they differ by more than signedness.
void check_argument_type(const format_char_entry *fci, tree wanted_type, tree cur_type,
                         int arg_num) {
  tree main = TYPE_MAIN_VARIANT(cur_type);
  if (main == wanted_type) return;
  if (wanted_type == void_type_node && fci->pointer_count > 0) return;
  if (TREE_CODE(wanted_type) == INTEGER_TYPE && TREE_CODE(main) == INTEGER_TYPE &&
      (TREE_UNSIGNED(wanted_type) ? wanted_type == unsigned_type(cur_type)
                                  : wanted_type == signed_type(cur_type)))
    return;
  if (wanted_type == char_type_node &&
      (main == signed_char_type_node || main == unsigned_char_type_node))
    return;

  const char *wanted_name = type_decl_name(wanted_type);
  if (!wanted_name) wanted_name = "different type";
  const char *that = nullptr;
  if (TREE_CODE(cur_type) != INTEGER_TYPE &&
      !(TREE_CODE(cur_type) == POINTER_TYPE && TREE_CODE(TREE_TYPE(cur_type)) == INTEGER_TYPE))
    that = type_decl_name(cur_type);
  if (!that) that = TREE_CODE(cur_type) == POINTER_TYPE ? "pointer" : "different type";
  // int and long of one size: name the argument's type exactly.
  if (TREE_CODE(cur_type) == INTEGER_TYPE && TREE_CODE(wanted_type) == INTEGER_TYPE &&
      TYPE_PRECISION(cur_type) == TYPE_PRECISION(wanted_type) && TYPE_NAME(cur_type) &&
      TREE_CODE(TYPE_NAME(cur_type)) == TYPE_DECL && DECL_NAME(TYPE_NAME(cur_type)))
    that = IDENTIFIER_POINTER(DECL_NAME(TYPE_NAME(cur_type)));
  if (std::strcmp(wanted_name, that) != 0)
    warning("%s format, %s arg (arg %d)", wanted_name, that, arg_num);
}

const char too_few[] = "too few arguments for format";

// Whether the check goes on with the next conversion or ends here.
enum class format_step { next, stop };

// One check of a call's arguments against its format string: the argument
// list as it is consumed, the format text and the conversion being read.
struct format_check {
  const format_function_entry *info;
  tree params;
  int arg_num = 1;
  const char *format_start = nullptr;
  int format_length = 0;
  const char *format_chars = nullptr;
  // Where the arguments the conversions fill in start, for an operand
  // number to count from.
  tree first_fillin_param = nullptr;
  int first_fillin_num = 0;
  bool has_operand_number = false;

  // The conversion being read.
  char flag_chars[8] = {0};
  int nflags = 0;
  bool suppressed = false, wide = false, precise = false, aflag = false;
  int length_char = 0;
  char format_char = 0;
  const format_char_entry *fci = nullptr;
  tree wanted_type = nullptr;

  format_check(const format_function_entry *info_, tree params_) : info(info_), params(params_) {}

  // Takes the next argument: its value, and the cell and number move on.
  tree next_argument() {
    tree value = TREE_VALUE(params);
    params = TREE_CHAIN(params);
    ++arg_num;
    return value;
  }
  bool checks_arguments() const { return info->first_arg_num != 0; }

  bool find_format_string();
  bool skip_to_first_argument();
  bool next_conversion();
  format_step check_conversion();
  void start_conversion();
  void read_scanf_prefix();
  format_step read_operand_number();
  void read_flags();
  format_step read_width();
  format_step read_precision();
  void read_length();
  bool find_conversion_entry();
  void check_modifiers();
  void skip_scan_set();
  void check_flags();
  format_step check_argument();
};

// Finds the format argument and its string constant; false when there is
// nothing to check (a null format is reported).
bool format_check::find_format_string() {
  for (;; ++arg_num) {
    if (!params) return false;
    if (arg_num == info->format_num) break;
    params = TREE_CHAIN(params);
  }
  tree format_tree = TREE_VALUE(params);
  params = TREE_CHAIN(params);
  if (!format_tree) return false;
  while (TREE_CODE(format_tree) == NOP_EXPR) format_tree = TREE_OPERAND(format_tree, 0);
  if (integer_zerop(format_tree)) {
    warning("null format string");
    return false;
  }
  if (TREE_CODE(format_tree) != ADDR_EXPR) return false;
  format_tree = TREE_OPERAND(format_tree, 0);
  if (TREE_CODE(format_tree) != STRING_CST) return false;

  format_start = TREE_STRING_POINTER(format_tree);
  format_length = TREE_STRING_LENGTH(format_tree);
  if (format_length <= 1) warning("zero-length format string");
  if (format_length < 1 || format_start[format_length - 1] != 0) {
    warning("unterminated format string");
    return false;
  }
  --format_length;
  format_chars = format_start;
  return true;
}

// Moves to the first argument the conversions fill in.
bool format_check::skip_to_first_argument() {
  while (arg_num + 1 < info->first_arg_num) {
    if (!params) return false;
    params = TREE_CHAIN(params);
    ++arg_num;
  }
  first_fillin_param = params;
  first_fillin_num = arg_num;
  return true;
}

// Moves past the next '%' that starts a conversion; false at the end of
// the format, after the checks that the end makes.
bool format_check::next_conversion() {
  for (;;) {
    if (*format_chars == 0) {
      if (format_chars - format_start != format_length) warning("embedded `\\0' in format");
      if (checks_arguments() && params && !has_operand_number)
        warning("too many arguments for format");
      return false;
    }
    if (*format_chars++ != '%') continue;
    if (*format_chars == 0) {
      warning("spurious trailing `%%' in format");
      continue;
    }
    if (*format_chars == '%') {
      ++format_chars;
      continue;
    }
    return true;
  }
}

// One conversion, from the character after its '%' to its argument.
format_step format_check::check_conversion() {
  start_conversion();
  if (info->is_scanf) {
    read_scanf_prefix();
  } else {
    if (read_operand_number() == format_step::stop) return format_step::stop;
    read_flags();
    if (read_width() == format_step::stop) return format_step::stop;
    if (read_precision() == format_step::stop) return format_step::stop;
  }
  read_length();
  if (!find_conversion_entry()) return format_step::next;
  check_modifiers();
  if (info->is_scanf && format_char == '[') skip_scan_set();
  if (suppressed) {
    if (!std::strchr(fci->flag_chars, '*'))
      warning("suppression of `%c' conversion in format", format_char);
    return format_step::next;
  }
  check_flags();
  return check_argument();
}

void format_check::start_conversion() {
  std::memset(flag_chars, 0, sizeof flag_chars);
  nflags = 0;
  suppressed = wide = precise = aflag = false;
  length_char = 0;
}

// The assignment suppression and the field width of a scanf conversion.
void format_check::read_scanf_prefix() {
  suppressed = *format_chars == '*';
  if (suppressed) ++format_chars;
  while (is_digit(*format_chars)) ++format_chars;
}

// "N$": the conversion takes the Nth argument the conversions fill in.
format_step format_check::read_operand_number() {
  if (!is_digit(*format_chars)) return format_step::next;
  const char *p = format_chars;
  // The operand number is only compared with the argument count, so it is
  // kept from growing past any count a call can have.
  long opnum = 0;
  while (is_digit(*p)) {
    if (opnum < 1000000) opnum = opnum * 10 + (*p - '0');
    ++p;
  }
  if (*p != '$') return format_step::next;
  params = first_fillin_param;
  arg_num = first_fillin_num;
  format_chars = p + 1;
  has_operand_number = true;
  for (long i = 1; i < opnum && params; i++) {
    params = TREE_CHAIN(params);
    ++arg_num;
  }
  if (opnum == 0 || !params) {
    warning("operand number out of range in format");
    return format_step::stop;
  }
  return format_step::next;
}

void format_check::read_flags() {
  while (has_char(" +#0-", *format_chars)) {
    if (std::strchr(flag_chars, *format_chars)) {
      warning("repeated `%c' flag in format", *format_chars);
    } else {
      flag_chars[nflags++] = *format_chars;
    }
    ++format_chars;
  }
  if (std::strchr(flag_chars, ' ') && std::strchr(flag_chars, '+'))
    warning("use of both ` ' and `+' flags in format");
  if (std::strchr(flag_chars, '0') && std::strchr(flag_chars, '-'))
    warning("use of both `0' and `-' flags in format");
}

// The field width: digits, or '*' taking an int argument.
format_step format_check::read_width() {
  if (*format_chars != '*') {
    while (is_digit(*format_chars)) {
      wide = true;
      ++format_chars;
    }
    return format_step::next;
  }
  wide = true;
  ++format_chars;
  if (!params) {
    warning(too_few);
    return format_step::stop;
  }
  if (checks_arguments()) {
    tree cur_param = next_argument();
    tree main = TYPE_MAIN_VARIANT(TREE_TYPE(cur_param));
    if (main != integer_type_node && main != unsigned_type_node)
      warning("field width is not type int (arg %d)", arg_num);
  }
  return format_step::next;
}

// The precision: '.' and digits, or ".*" taking an int argument.
format_step format_check::read_precision() {
  if (*format_chars != '.') return format_step::next;
  precise = true;
  ++format_chars;
  if (*format_chars != '*' && !is_digit(*format_chars))
    warning("`.' not followed by `*' or digit in format");
  if (*format_chars != '*') {
    while (is_digit(*format_chars)) ++format_chars;
    return format_step::next;
  }
  ++format_chars;
  if (checks_arguments()) {
    if (!params) {
      warning(too_few);
      return format_step::stop;
    }
    tree cur_param = next_argument();
    if (TYPE_MAIN_VARIANT(TREE_TYPE(cur_param)) != integer_type_node)
      warning("field width is not type int (arg %d)", arg_num);
  }
  return format_step::next;
}

// The length character (ll reads as q) and the a flag.
void format_check::read_length() {
  if (*format_chars == 'h' || *format_chars == 'l' || *format_chars == 'q' ||
      *format_chars == 'L')
    length_char = *format_chars++;
  if (length_char == 'l' && *format_chars == 'l') {
    length_char = 'q';
    ++format_chars;
  }
  if (*format_chars == 'a') {
    aflag = true;
    ++format_chars;
  }
  if (suppressed && length_char) warning("use of `*' and `%c' together in format", length_char);
}

// The conversion character and its row of the table; false when there is
// none or it is unknown.
bool format_check::find_conversion_entry() {
  format_char = *format_chars;
  if (format_char == 0) {
    warning("conversion lacks type at end of format");
    return false;
  }
  ++format_chars;
  fci = info->is_scanf ? scan_char_table : print_char_table;
  while (fci->format_chars && !std::strchr(fci->format_chars, format_char)) ++fci;
  if (fci->format_chars) return true;
  unsigned code = static_cast<unsigned char>(format_char);
  if (code >= 32 && code <= 126)
    warning("unknown conversion type character `%c' in format", format_char);
  else
    warning("unknown conversion type character 0x%x in format", code);
  return false;
}

// A width, precision or a flag the conversion does not take.
void format_check::check_modifiers() {
  if (wide && !std::strchr(fci->flag_chars, 'w'))
    warning("width used with `%c' format", format_char);
  if (precise && !std::strchr(fci->flag_chars, 'p'))
    warning("precision used with `%c' format", format_char);
  if (aflag && !std::strchr(fci->flag_chars, 'a'))
    warning("`a' flag used with `%c' format", format_char);
}

// The scan set may hold a '%'; a ']' right after the '[' or '^' belongs to
// the set.
void format_check::skip_scan_set() {
  if (*format_chars == '^') ++format_chars;
  if (*format_chars == ']') ++format_chars;
  while (*format_chars && *format_chars != ']') ++format_chars;
  if (*format_chars != ']') warning("no closing `]' for `%%[' format");
}

// The flags against the conversion, and the type its length character
// asks for.
void format_check::check_flags() {
  for (int i = 0; flag_chars[i]; ++i)
    if (!std::strchr(fci->flag_chars, flag_chars[i]))
      warning("flag `%c' used with type `%c'", flag_chars[i], format_char);
  if (precise && std::strchr(flag_chars, '0') && has_char("diouxX", format_char))
    warning("precision and `0' flag not both allowed with `%c' format", format_char);

  wanted_type = wanted_type_for(fci, length_char);
  if (!wanted_type)
    warning("use of `%c' length character with `%c' type character", length_char, format_char);
}

// The argument the conversion takes: its levels of pointer, then its type.
format_step format_check::check_argument() {
  if (!checks_arguments()) return format_step::next;
  if (fci->pointer_count == 0 && wanted_type == void_type_node) return format_step::next;
  if (!params) {
    warning(too_few);
    return format_step::stop;
  }
  tree cur_param = next_argument();
  tree cur_type = TREE_TYPE(cur_param);
  for (int i = 0; i < fci->pointer_count; ++i) {
    if (TREE_CODE(cur_type) == POINTER_TYPE) {
      cur_type = TREE_TYPE(cur_type);
      continue;
    }
    if (TREE_CODE(cur_type) != ERROR_MARK)
      warning("format argument is not a %s (arg %d)",
              fci->pointer_count == 1 ? "pointer" : "pointer to a pointer", arg_num);
    return format_step::next;
  }
  if (wanted_type && TREE_CODE(cur_type) != ERROR_MARK)
    check_argument_type(fci, wanted_type, cur_type, arg_num);
  return format_step::next;
}

void check_format_info(const format_function_entry *info, tree params) {
  format_check check(info, params);
  if (!check.find_format_string()) return;
  if (!check.skip_to_first_argument()) return;
  while (check.next_conversion())
    if (check.check_conversion() == format_step::stop) return;
}

}  // namespace

void record_function_format(tree name, tree assembler_name, int is_scanf, int format_num,
                            int first_arg_num) {
  format_function_entry *info;
  for (info = function_format_list; info; info = info->next)
    if (info->name == name && info->assembler_name == assembler_name) break;
  if (!info) {
    info = static_cast<format_function_entry *>(xmalloc(sizeof(format_function_entry)));
    info->next = function_format_list;
    function_format_list = info;
    info->name = name;
    info->assembler_name = assembler_name;
  }
  info->is_scanf = is_scanf;
  info->format_num = format_num;
  info->first_arg_num = first_arg_num;
}

void init_function_format_info() {
  struct standard_entry {
    const char *name;
    int is_scanf;
    int format_num;
    int first_arg_num;
  };
  static const standard_entry standard[] = {
      {"printf", 0, 1, 2}, {"fprintf", 0, 2, 3},  {"sprintf", 0, 2, 3},
      {"scanf", 1, 1, 2},  {"fscanf", 1, 2, 3},   {"sscanf", 1, 2, 3},
      {"vprintf", 0, 1, 0}, {"vfprintf", 0, 2, 0}, {"vsprintf", 0, 2, 0},
  };
  for (const standard_entry &e : standard)
    record_function_format(get_identifier(e.name), nullptr, e.is_scanf, e.format_num,
                           e.first_arg_num);
}

void check_function_format(tree name, tree assembler_name, tree params) {
  for (format_function_entry *info = function_format_list; info; info = info->next) {
    if (info->assembler_name ? info->assembler_name == assembler_name : info->name == name) {
      check_format_info(info, params);
      return;
    }
  }
}

}  // namespace compiler
