// Demangler for the mangling scheme of tarvek. A name is read left to right
// with one cursor; text is built in growable buffers that can be prepended
// to, since declarators grow outwards ("*" then "(*)" then "(*)(int)").
#include "support/demangle/demangle.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "support/util/util.h"

namespace demangle {

namespace {

// Maps an operator's spelling inside a mangled name to the text printed for it, and back again.
// The code is an exact spelling, compared over its full length and never as a prefix.
struct demangle_operator {
  const char *code;
  // Word operators carry their own leading space, so appending the text to "operator" gives
  // "operator new" but "operator+". mangle_operator_name compares against the same text, so a
  // caller has to pass " new" with the space.
  const char *printed;
  // Holds A or 0. Only mangle_operator_name looks at it, to choose between two spellings of one
  // operator; find_operator accepts either spelling.
  unsigned flags;
};

constexpr unsigned A = DMGL_ANSI;

// In table order: lookups take the first match.
constexpr demangle_operator demangle_operator_table[] = {
    {"nw", " new", A},         {"dl", " delete", A},      {"new", " new", 0},
    {"delete", " delete", 0},  {"vn", " new []", A},      {"vd", " delete []", A},
    {"as", "=", A},            {"ne", "!=", A},           {"eq", "==", A},
    {"ge", ">=", A},           {"gt", ">", A},            {"le", "<=", A},
    {"lt", "<", A},            {"plus", "+", 0},          {"pl", "+", A},
    {"apl", "+=", A},          {"minus", "-", 0},         {"mi", "-", A},
    {"ami", "-=", A},          {"mult", "*", 0},          {"ml", "*", A},
    {"amu", "*=", A},          {"aml", "*=", A},          {"convert", "+", 0},
    {"negate", "-", 0},        {"trunc_mod", "%", 0},     {"md", "%", A},
    {"amd", "%=", A},          {"trunc_div", "/", 0},     {"dv", "/", A},
    {"adv", "/=", A},          {"truth_andif", "&&", 0},  {"aa", "&&", A},
    {"truth_orif", "||", 0},   {"oo", "||", A},           {"truth_not", "!", 0},
    {"nt", "!", A},            {"postincrement", "++", 0}, {"pp", "++", A},
    {"postdecrement", "--", 0}, {"mm", "--", A},          {"bit_ior", "|", 0},
    {"or", "|", A},            {"aor", "|=", A},          {"bit_xor", "^", 0},
    {"er", "^", A},            {"aer", "^=", A},          {"bit_and", "&", 0},
    {"ad", "&", A},            {"aad", "&=", A},          {"bit_not", "~", 0},
    {"co", "~", A},            {"call", "()", 0},         {"cl", "()", A},
    {"alshift", "<<", 0},      {"ls", "<<", A},           {"als", "<<=", A},
    {"arshift", ">>", 0},      {"rs", ">>", A},           {"ars", ">>=", A},
    {"component", "->", 0},    {"pt", "->", A},           {"rf", "->", A},
    {"indirect", "*", 0},      {"method_call", "->()", 0}, {"addr", "&", 0},
    {"array", "[]", 0},        {"vc", "[]", A},           {"compound", ", ", 0},
    {"cm", ", ", A},           {"cond", "?:", 0},         {"cn", "?:", A},
    {"max", ">?", 0},          {"mx", ">?", A},           {"min", "<?", 0},
    {"mn", "<?", A},           {"nop", "", 0},            {"rm", "->*", A},
};
// The count is fixed by hand, so adding or removing an entry does not compile until this number is
// changed too.
static_assert(sizeof demangle_operator_table / sizeof demangle_operator_table[0] == 78);

// Either character can stand as the separator in special names, so every test for one goes through
// here or find_marker.
bool is_marker(char c) { return c == '$' || c == '.'; }

// Returns null when no marker is left; callers take that to mean that the current component runs
// to the end of the text.
const char *find_marker(const char *text) { return std::strpbrk(text, "$."); }

// Growable text: [start, end) holds the text, storage runs to storage_end.
struct demangle_buffer {
  char *start = nullptr;
  char *end = nullptr;
  char *storage_end = nullptr;
};

size_t buffer_length(const demangle_buffer &b) { return static_cast<size_t>(b.end - b.start); }
bool buffer_empty(const demangle_buffer &b) { return b.start == b.end; }

// Makes room for NEEDED more bytes after end, leaving the text as it is. Growing doubles the sum
// of old length and request: 30 bytes held in 32 with 5 more wanted gives 2 * (30 + 5) = 70.
void buffer_reserve(demangle_buffer *b, size_t needed) {
  if (!b->start) {
    size_t size = needed < 32 ? 32 : needed;
    b->start = b->end = static_cast<char *>(util::checked_malloc(size));
    b->storage_end = b->start + size;
  } else if (static_cast<size_t>(b->storage_end - b->end) < needed) {
    // The length has to be taken before the realloc, because the block may move and end is then
    // rebuilt from the new start.
    size_t length = buffer_length(*b);
    size_t size = 2 * (length + needed);
    b->start = static_cast<char *>(util::checked_realloc(b->start, size));
    b->end = b->start + length;
    b->storage_end = b->start + size;
  }
}

// TEXT must not point into B's own storage, since buffer_reserve may move that storage before the
// copy. Null or zero-length text leaves the buffer untouched and unallocated.
void buffer_append(demangle_buffer *b, const char *text, size_t n) {
  if (!text || n == 0) return;
  buffer_reserve(b, n);
  std::memcpy(b->end, text, n);
  b->end += n;
}

void buffer_append(demangle_buffer *b, const char *text) {
  if (text) buffer_append(b, text, std::strlen(text));
}

void buffer_append(demangle_buffer *b, const demangle_buffer &other) {
  buffer_append(b, other.start, buffer_length(other));
}

void buffer_prepend(demangle_buffer *b, const char *text, size_t n) {
  if (!text || n == 0) return;
  buffer_reserve(b, n);
  // The old and new positions of the text overlap, so this needs memmove; the memcpy after it
  // fills the gap of n bytes at the front.
  std::memmove(b->start + n, b->start, buffer_length(*b));
  std::memcpy(b->start, text, n);
  b->end += n;
}

void buffer_prepend(demangle_buffer *b, const char *text) {
  if (text) buffer_prepend(b, text, std::strlen(text));
}

void buffer_prepend(demangle_buffer *b, const demangle_buffer &other) {
  buffer_prepend(b, other.start, buffer_length(other));
}

// Resetting the pointers makes the buffer empty and ready for use again, so freeing it twice in a
// row does no harm. demangle_qualified relies on this to clear one buffer per component.
void demangle_buffer_free(demangle_buffer *b) {
  std::free(b->start);
  *b = demangle_buffer{};
}

// Owns a buffer for the length of a scope.
struct scoped_buffer {
  demangle_buffer b;
  scoped_buffer() = default;
  // A copy would hold the same pointers and both destructors would free them, so copying is ruled
  // out.
  scoped_buffer(const scoped_buffer &) = delete;
  scoped_buffer &operator=(const scoped_buffer &) = delete;
  // Runs on every return path, which is why the parsing functions can return false in the middle
  // of a name without cleaning up.
  ~scoped_buffer() { demangle_buffer_free(&b); }
  demangle_buffer *operator->() { return &b; }
  demangle_buffer *get() { return &b; }
};

// Crafted names can refer back to earlier types so that the text doubles
// with every reference; past these bounds the name is treated as malformed
// rather than expanded without end.
constexpr int max_nesting = 200;
// Counted over do_type calls and over the single repeats of an 'N' argument. The count is not
// lowered when a type is finished, so it limits total work where max_nesting limits recursion.
constexpr long max_steps = 200000;

struct demangle_work {
  unsigned options = 0;
  // Mangled text of the types seen so far, as owned NUL-terminated copies. The position in the
  // list is the number that 'T' and 'N' codes refer to, so both the order and the moment of each
  // remember_type call are part of the scheme.
  char **types = nullptr;
  int ntypes = 0;
  int typevec_size = 0;
  // Used as bits rather than as a plain count. Bit 0 means the name is itself a constructor whose
  // class name must be written twice; the value 2 marks a "_GLOBAL_" name. destructor_count works
  // the same way.
  int constructor_count = 0;
  int destructor_count = 0;
  bool static_type = false;
  bool const_type = false;
  // Number of do_type calls now active; do_type raises and lowers it in pairs.
  int depth = 0;
  long steps = 0;
};

// Copies the text, because START is usually the middle of a longer name and has no terminator at
// LEN. The list grows 3, 6, 12 and so on; growing moves only the array of pointers, so pointers to
// the strings themselves stay valid.
void remember_type(demangle_work *work, const char *start, size_t len) {
  if (work->ntypes >= work->typevec_size) {
    work->typevec_size = work->typevec_size ? work->typevec_size * 2 : 3;
    work->types = static_cast<char **>(
        util::checked_realloc(work->types, sizeof(char *) * static_cast<size_t>(work->typevec_size)));
  }
  char *copy = static_cast<char *>(util::checked_malloc(len + 1));
  std::memcpy(copy, start, len);
  copy[len] = '\0';
  work->types[work->ntypes++] = copy;
}

// Leaves the list empty but usable, so remember_type can start again from nothing.
void forget_types(demangle_work *work) {
  for (int i = 0; i < work->ntypes; i++) std::free(work->types[i]);
  std::free(work->types);
  work->types = nullptr;
  work->ntypes = work->typevec_size = 0;
}

// The cast matters: isdigit is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool lower(char c) { return c >= 'a' && c <= 'z'; }

// A run of decimal digits (0 when there is none). Saturates instead of
// overflowing: every count is checked against the text left.
size_t consume_count(const char **mangled) {
  size_t n = 0;
  while (digit(**mangled)) {
    // Once n reaches 100000000 further digits are skipped but still consumed, so the result stays
    // below 1000000000. "12345678901" gives 123456789 and leaves the cursor after the last digit.
    if (n < 100000000) n = n * 10 + static_cast<size_t>(**mangled - '0');
    (*mangled)++;
  }
  return n;
}

// One digit, or several digits closed by '_'; without the '_' only the
// first digit counts.
bool consume_short_count(const char **mangled, int *count) {
  const char *p = *mangled;
  if (!digit(*p)) return false;
  if (digit(p[1])) {
    long n = 0;
    while (digit(*p)) {
      if (n < 100000000) n = n * 10 + (*p - '0');
      p++;
    }
    if (*p == '_') {
      *count = static_cast<int>(n);
      *mangled = p + 1;
      return true;
    }
  }
  *count = **mangled - '0';
  (*mangled)++;
  return true;
}

bool do_type(demangle_work *work, const char **mangled, demangle_buffer *result);
bool demangle_args(demangle_work *work, const char **mangled, demangle_buffer *result);
bool demangle_template(demangle_work *work, const char **mangled, demangle_buffer *tname,
                       demangle_buffer *trawname);

// A count and that many characters.
bool demangle_counted_name(const char **mangled, const char **name, size_t *len) {
  if (!digit(**mangled)) return false;
  size_t n = consume_count(mangled);
  if (n == 0 || std::strlen(*mangled) < n) return false;
  *name = *mangled;
  *len = n;
  *mangled += n;
  return true;
}

// 'Q', the number of components, then the components joined by "::".
// As a function's class the text goes in front of RESULT, else after it.
bool demangle_qualified(demangle_work *work, const char **mangled, demangle_buffer *result,
                        bool isfuncname, bool append) {
  (*mangled)++;
  size_t qualifiers;
  // The form for counts of more than one digit puts '_' on both sides, as in "Q_12_". Without it a
  // single digit is the count, so "Q23Foo3Bar" has two components, of which the first is "3Foo".
  if (**mangled == '_') {
    (*mangled)++;
    if (!digit(**mangled) || **mangled == '0') return false;
    qualifiers = consume_count(mangled);
    if (**mangled != '_') return false;
    (*mangled)++;
  } else if (**mangled >= '1' && **mangled <= '9') {
    qualifiers = static_cast<size_t>(**mangled - '0');
    (*mangled)++;
    if (**mangled == '_') (*mangled)++;
  } else {
    return false;
  }
  // temp gathers the whole "A::B" text, and last keeps the bare name of the latest component,
  // without template arguments, for a constructor or destructor name.
  scoped_buffer temp, last;
  for (size_t i = 0; i < qualifiers; i++) {
    if (**mangled == '_') (*mangled)++;
    demangle_buffer_free(last.get());
    if (**mangled == 't') {
      scoped_buffer tname;
      if (!demangle_template(work, mangled, tname.get(), last.get())) return false;
      buffer_append(temp.get(), *tname.get());
    } else {
      const char *name;
      size_t len;
      if (!demangle_counted_name(mangled, &name, &len)) return false;
      buffer_append(temp.get(), name, len);
      buffer_append(last.get(), name, len);
    }
    if (i + 1 < qualifiers) buffer_append(temp.get(), "::");
  }
  // A constructor has no name of its own in the mangled text, so the last component is repeated:
  // "__Q23Foo3Bar" becomes "Foo::Bar::Bar" before its arguments are added.
  if (isfuncname && ((work->constructor_count & 1) || (work->destructor_count & 1))) {
    buffer_append(temp.get(), (work->destructor_count & 1) ? "::~" : "::");
    buffer_append(temp.get(), *last.get());
  }
  if (append) {
    buffer_append(result, *temp.get());
  } else {
    // RESULT already holds the function name here, so the class needs "::" behind it. For a
    // constructor RESULT is still empty and the separator was written above.
    if (!buffer_empty(*result)) buffer_append(temp.get(), "::");
    buffer_prepend(result, *temp.get());
  }
  return true;
}

// Digits with an optional leading 'm' (written "-"), copied.
bool copy_signed_digits(const char **mangled, demangle_buffer *out) {
  if (**mangled == 'm') {
    buffer_append(out, "-");
    (*mangled)++;
  }
  if (!digit(**mangled)) return false;
  while (digit(**mangled)) buffer_append(out, (*mangled)++, 1);
  return true;
}

// One value parameter of a template: its type (not printed) decides how
// the value is read.
bool demangle_template_value(demangle_work *work, const char **mangled, demangle_buffer *out) {
  // Keeps the start of the type, because do_type moves the cursor on to the value and the choice
  // below needs the type's letters again.
  const char *type_start = *mangled;
  {
    // The type is parsed in full only to find where it ends; its text is thrown away.
    scoped_buffer ignored;
    if (!do_type(work, mangled, ignored.get())) return false;
  }
  while (*type_start && std::strchr("CSUVFMO", *type_start)) type_start++;
  // Qualifiers have been stepped over, so "Ui3" is judged by its 'i' and read as the integer 3.
  switch (*type_start) {
    case 'P':
    case 'p':
    case 'R': {
      int n;
      if (!consume_short_count(mangled, &n)) return false;
      // A symbol name of length zero stands for a null pointer.
      if (n == 0) {
        buffer_append(out, "0");
        return true;
      }
      if (std::strlen(*mangled) < static_cast<size_t>(n)) return false;
      // demangle_name reads up to a terminator, while the symbol is followed by the rest of the
      // template, so it needs its own copy.
      char *object = static_cast<char *>(util::checked_malloc(static_cast<size_t>(n) + 1));
      std::memcpy(object, *mangled, static_cast<size_t>(n));
      object[n] = '\0';
      char *demangled = demangle_name(object, work->options);
      buffer_append(out, "&");
      // A symbol that does not demangle is shown as it stands: "Pi3foo" prints "&foo".
      buffer_append(out, demangled ? demangled : object);
      std::free(demangled);
      std::free(object);
      *mangled += n;
      return true;
    }
    case 'b': {
      if (!digit(**mangled)) return false;
      size_t v = consume_count(mangled);
      // Only 0 and 1 are valid for a bool; anything else means the name was misread.
      if (v > 1) return false;
      buffer_append(out, v ? "true" : "false");
      return true;
    }
    case 'c': {
      if (**mangled == 'm') {
        buffer_append(out, "-");
        (*mangled)++;
      }
      if (!digit(**mangled)) return false;
      size_t v = consume_count(mangled);
      // Zero would put a NUL inside the text and cut the returned C string short there.
      if (v == 0) return false;
      char text[4] = {'\'', static_cast<char>(v), '\'', '\0'};
      // The length is given so that just the quote, the character and the quote are appended;
      // "c65" prints 'A'.
      buffer_append(out, text, 3);
      return true;
    }
    case 'r':
    case 'd':
    case 'f':
      if (!copy_signed_digits(mangled, out)) return false;
      if (**mangled == '.') {
        buffer_append(out, (*mangled)++, 1);
        while (digit(**mangled)) buffer_append(out, (*mangled)++, 1);
      }
      if (**mangled == 'e') {
        buffer_append(out, (*mangled)++, 1);
        while (digit(**mangled)) buffer_append(out, (*mangled)++, 1);
      }
      return true;
    // A back reference says nothing here about how its value is written, and void has no values,
    // so both are refused.
    case 'T':
    case 'v':
      return false;
    default:
      return copy_signed_digits(mangled, out);
  }
}

// 't', the counted template name, a short count of parameters and the
// parameters: "Name<p1, p2>". TRAWNAME, when given, receives the bare name.
bool demangle_template(demangle_work *work, const char **mangled, demangle_buffer *tname,
                       demangle_buffer *trawname) {
  (*mangled)++;
  const char *name;
  size_t len;
  if (!demangle_counted_name(mangled, &name, &len)) return false;
  buffer_append(tname, name, len);
  // The name without its arguments is what a constructor or destructor of the template is called:
  // "Foo<int>::Foo".
  if (trawname) buffer_append(trawname, name, len);
  int params;
  if (!consume_short_count(mangled, &params) || params == 0) return false;
  buffer_append(tname, "<");
  for (int i = 0; i < params; i++) {
    if (i > 0) buffer_append(tname, ", ");
    // 'Z' announces a type parameter, which is printed; anything else is a value led by its type.
    if (**mangled == 'Z') {
      (*mangled)++;
      scoped_buffer temp;
      if (!do_type(work, mangled, temp.get())) return false;
      buffer_append(tname, *temp.get());
    } else if (!demangle_template_value(work, mangled, tname)) {
      return false;
    }
  }
  // Keeps two closing brackets from running together as ">>": "t3Foo1Zt3Bar1Zi" gives
  // "Foo<Bar<int> >".
  if (!buffer_empty(*tname) && tname->end[-1] == '>') buffer_append(tname, " ");
  buffer_append(tname, ">");
  return true;
}

// Qualifiers, then one base: a fundamental code, a class name or a template.
bool demangle_fund_type(demangle_work *work, const char **mangled, demangle_buffer *result) {
  // Puts a space before every word but the first, so "Ui" gives "unsigned int".
  auto word = [result](const char *text) {
    if (!buffer_empty(*result)) buffer_append(result, " ");
    buffer_append(result, text);
  };
  // Takes qualifiers in any number and order. do_type_prefixes has already taken leading 'C's, so
  // one seen here follows another qualifier.
  for (bool more = true; more;) {
    switch (**mangled) {
      case 'C': word("const"); break;
      case 'U': word("unsigned"); break;
      case 'S': word("signed"); break;
      case 'V': word("volatile"); break;
      default: more = false; continue;
    }
    (*mangled)++;
  }
  switch (**mangled) {
    // The type ends without a base. The terminator is left in place for the caller, which needs it
    // to see the end of the list.
    case '\0':
    case '_':
      return true;
    case 'v': word("void"); break;
    case 'x': word("long long"); break;
    case 'l': word("long"); break;
    case 'i': word("int"); break;
    case 's': word("short"); break;
    case 'b': word("bool"); break;
    case 'c': word("char"); break;
    case 'w': word("wchar_t"); break;
    case 'r': word("long double"); break;
    case 'd': word("double"); break;
    case 'f': word("float"); break;
    case 'G':
      (*mangled)++;
      if (!digit(**mangled)) return false;
      [[fallthrough]];
    case '0': case '1': case '2': case '3': case '4':
    case '5': case '6': case '7': case '8': case '9': {
      const char *name;
      size_t len;
      if (!demangle_counted_name(mangled, &name, &len)) return false;
      if (!buffer_empty(*result)) buffer_append(result, " ");
      buffer_append(result, name, len);
      return true;
    }
    case 't': {
      scoped_buffer tname;
      if (!demangle_template(work, mangled, tname.get(), nullptr)) return false;
      if (!buffer_empty(*result)) buffer_append(result, " ");
      buffer_append(result, *tname.get());
      return true;
    }
    default:
      return false;
  }
  (*mangled)++;
  return true;
}

// Prefix codes build the declarator; the base names the type.
bool do_type_prefixes(demangle_work *work, const char **&cur, const char *&remembered,
                      demangle_buffer *decl) {
  // Codes run from the outermost part of the type inwards, while the text grows around the
  // declarator. "PFi_v" builds "*", then "(*)", then "(*)(int)", and stops at 'v', which do_type
  // prints in front: "void (*)(int)".
  for (;;) {
    switch (**cur) {
      case 'P':
      case 'p':
        (*cur)++;
        buffer_prepend(decl, "*");
        break;
      case 'R':
        (*cur)++;
        buffer_prepend(decl, "&");
        break;
      case 'A': {
        (*cur)++;
        // The array bound is everything up to '_' and is copied as text: "PA10_i" gives "int
        // (*)[10]".
        const char *close = std::strchr(*cur, '_');
        if (!close) return false;
        buffer_prepend(decl, "(");
        buffer_append(decl, ")[");
        buffer_append(decl, *cur, static_cast<size_t>(close - *cur));
        buffer_append(decl, "]");
        *cur = close + 1;
        break;
      }
      case 'T': {
        (*cur)++;
        int n;
        // The index must name a type already remembered. An entry is stored only after it has been
        // parsed, so its text can refer only to earlier entries and chains of references end.
        if (!consume_short_count(cur, &n) || n >= work->ntypes) return false;
        remembered = work->types[n];
        // From here prefixes and base are read from the remembered text. The caller's cursor was
        // moved past the reference before the switch and is not touched again, so parsing later
        // resumes behind it. Reading the mangled text again lets prefixes combine: with "Pi"
        // remembered, "PT0" gives "int **".
        cur = &remembered;
        break;
      }
      case 'F':
        (*cur)++;
        // An argument list binds tighter than '*', so a pointer to function needs the parentheses;
        // without them the text would read as a function returning a pointer.
        if (!buffer_empty(*decl) && decl->start[0] == '*') {
          buffer_prepend(decl, "(");
          buffer_append(decl, ")");
        }
        if (!demangle_args(work, cur, decl)) return false;
        // '_' separates the arguments from the return type, which is read next as the base. At the
        // end of the text there is no return type to print.
        if (**cur == '_')
          (*cur)++;
        else if (**cur != '\0')
          return false;
        break;
      case 'M':
      case 'O': {
        // Both codes name a class; 'M' goes on with qualifiers and an argument list, 'O' goes
        // straight to '_' and the member's type. "PO3Foo_i" gives "int (Foo::*)".
        bool member_function = **cur == 'M';
        (*cur)++;
        const char *name;
        size_t len;
        if (!demangle_counted_name(cur, &name, &len)) return false;
        // Each piece goes in front of the one before, so they are added in reverse to read
        // "(Foo::*)".
        buffer_prepend(decl, "::");
        buffer_prepend(decl, name, len);
        buffer_prepend(decl, "(");
        buffer_append(decl, ")");
        if (member_function) {
          // The qualifiers stand before the arguments in the mangled text but after them in the
          // printed one, so they are held until the list is written.
          bool is_const = false, is_volatile = false;
          if (**cur == 'C') {
            is_const = true;
            (*cur)++;
          }
          if (**cur == 'V') {
            is_volatile = true;
            (*cur)++;
          }
          if (**cur != 'F') return false;
          (*cur)++;
          if (!demangle_args(work, cur, decl)) return false;
          if (is_const) buffer_append(decl, " const");
          if (is_volatile) buffer_append(decl, " volatile");
        }
        if (**cur != '_') return false;
        (*cur)++;
        break;
      }
      case 'G':
        (*cur)++;
        break;
      case 'C':
        (*cur)++;
        // The word goes in front of what it encloses: in "PCc" the declarator "*" becomes "const
        // *", and the type prints as "char const *".
        if (!buffer_empty(*decl)) buffer_prepend(decl, " ");
        buffer_prepend(decl, "const");
        break;
      default:
        return true;
    }
  }
}

bool do_type(demangle_work *work, const char **mangled, demangle_buffer *result) {
  // Checked before depth is raised, so this early return needs no matching decrement. Any return
  // added further down would have to restore depth.
  if (++work->steps > max_steps || work->depth >= max_nesting) return false;
  work->depth++;
  scoped_buffer decl;
  // Lives here rather than in do_type_prefixes because cur may be left pointing at it, and the
  // base is read through cur after that call has returned.
  const char *remembered = nullptr;
  const char **cur = mangled;
  bool success = do_type_prefixes(work, cur, remembered, decl.get());
  if (success) {
    if (**cur == 'Q')
      success = demangle_qualified(work, cur, result, false, true);
    else
      success = demangle_fund_type(work, cur, result);
  }
  if (success && !buffer_empty(*decl.get())) {
    buffer_append(result, " ");
    buffer_append(result, *decl.get());
  }
  work->depth--;
  return success;
}

// One argument: its text is written and its mangled text remembered.
bool do_arg(demangle_work *work, const char **mangled, demangle_buffer *result) {
  const char *start = *mangled;
  scoped_buffer temp;
  if (!do_type(work, mangled, temp.get())) return false;
  // Stored after parsing, since only then is the length known. Types remembered while parsing,
  // such as the arguments of a function type, therefore get lower numbers.
  remember_type(work, start, static_cast<size_t>(*mangled - start));
  buffer_append(result, *temp.get());
  return true;
}

bool demangle_args(demangle_work *work, const char **mangled, demangle_buffer *result) {
  buffer_append(result, "(");
  // An empty list prints "(void)", the same text that an explicit 'v' argument gives.
  if (**mangled == '\0') buffer_append(result, "void");
  bool first = true;
  while (**mangled != '_' && **mangled != '\0' && **mangled != 'e') {
    // 'T' repeats one earlier type once; 'N' gives a repeat count and then the index. In
    // "foo__FiN20" the list is int followed by two more copies of type 0: "(int, int, int)".
    if (**mangled == 'N' || **mangled == 'T') {
      bool repeat = **mangled == 'N';
      (*mangled)++;
      int repeats = 1, index;
      if (repeat && !consume_short_count(mangled, &repeats)) return false;
      if (!consume_short_count(mangled, &index) || index >= work->ntypes) return false;
      while (repeats-- > 0) {
        // One short 'N' code can ask for a huge number of arguments, so each repeat is charged
        // here as well as in do_type.
        if (++work->steps > max_steps) return false;
        // Each round needs a fresh cursor, as do_arg moves it. do_arg also remembers the repeated
        // type, so every copy takes a number of its own; the string stays put even when the list
        // is reallocated.
        const char *tem = work->types[index];
        if (!first) buffer_append(result, ", ");
        if (!do_arg(work, &tem, result)) return false;
        first = false;
      }
    } else {
      if (!first) buffer_append(result, ", ");
      if (!do_arg(work, mangled, result)) return false;
      first = false;
    }
  }
  if (**mangled == 'e') {
    (*mangled)++;
    if (!first) buffer_append(result, ",");
    buffer_append(result, "...");
  }
  buffer_append(result, ")");
  return true;
}

// CODE is not terminated at LEN, so the length is compared first and then just that many bytes.
const demangle_operator *find_operator(const char *code, size_t len) {
  for (const demangle_operator &op : demangle_operator_table)
    if (std::strlen(op.code) == len && std::memcmp(op.code, code, len) == 0) return &op;
  return nullptr;
}

// Writes the function name [start, start + len) into DECL, turning the
// operator spellings into "operator..." text.
void demangle_function_name(demangle_work *work, const char *start, size_t len,
                            demangle_buffer *decl) {
  std::string_view name(start, len);
  auto write_operator = [decl](const demangle_operator *op, const char *suffix) {
    buffer_append(decl, "operator");
    buffer_append(decl, op->printed);
    buffer_append(decl, suffix);
  };
  if (len >= 10 && name.starts_with("op") && is_marker(name[2]) &&
      name.substr(3, 7) == "assign_") {
    // Compound assignment is spelled as the plain operator behind "assign_": "op$assign_plus"
    // finds "plus" and prints "operator+=".
    if (const demangle_operator *op = find_operator(start + 10, len - 10)) {
      write_operator(op, "=");
      return;
    }
  }
  if (len >= 3 && name.starts_with("op") && is_marker(name[2])) {
    if (const demangle_operator *op = find_operator(start + 3, len - 3)) {
      write_operator(op, "");
      return;
    }
  }
  size_t type_at = 0;
  // Conversion operators hold a mangled type in place of an operator code, so "type$i" and "__opi"
  // both print "operator int".
  if (len > 5 && name.starts_with("type") && is_marker(name[4]))
    type_at = 5;
  else if (len > 4 && name.starts_with("__op"))
    type_at = 4;
  if (type_at) {
    // do_type stops only at a terminator or at the end of a type, so the name is copied to keep it
    // from reading on into the signature.
    std::string type(start + type_at, len - type_at);
    const char *cursor = type.c_str();
    scoped_buffer text;
    if (do_type(work, &cursor, text.get())) {
      buffer_append(decl, "operator ");
      buffer_append(decl, *text.get());
      return;
    }
  } else if (len == 4 && name.starts_with("__") && lower(name[2]) && lower(name[3])) {
    // The two letters alone are the code: "__pl" prints "operator+". The next branch handles the
    // three-letter assignment codes, so "__apl" prints "operator+=".
    if (const demangle_operator *op = find_operator(start + 2, 2)) {
      write_operator(op, "");
      return;
    }
  } else if (len == 5 && name.starts_with("__a") && lower(name[3]) && lower(name[4])) {
    if (const demangle_operator *op = find_operator(start + 2, 3)) {
      write_operator(op, "");
      return;
    }
  }
  // Reached for ordinary names and for names that looked like operators but matched nothing; they
  // are printed unchanged.
  buffer_append(decl, start, len);
}

// One component of a virtual-table name, or the class part of a static
// data member name.
bool demangle_name_component(demangle_work *work, const char **mangled, demangle_buffer *out,
                             bool up_to_marker) {
  switch (**mangled) {
    case 'Q':
      return demangle_qualified(work, mangled, out, false, true);
    case 't': {
      scoped_buffer tname;
      if (!demangle_template(work, mangled, tname.get(), nullptr)) return false;
      buffer_append(out, *tname.get());
      return true;
    }
    default: {
      if (digit(**mangled)) {
        const char *name;
        size_t len;
        if (!demangle_counted_name(mangled, &name, &len)) return false;
        buffer_append(out, name, len);
        return true;
      }
      // Names without a count are allowed only in virtual tables, where a marker or the end of the
      // text closes them.
      if (!up_to_marker) return false;
      const char *marker = find_marker(*mangled);
      size_t len = marker ? static_cast<size_t>(marker - *mangled) : std::strlen(*mangled);
      buffer_append(out, *mangled, len);
      *mangled += len;
      return true;
    }
  }
}

// Destructors, virtual tables, static data members and thunks.
bool demangle_special_name(demangle_work *work, const char **mangled, demangle_buffer *decl) {
  const char *m = *mangled;
  if (m[0] == '_' && is_marker(m[1]) && m[2] == '_') {
    *mangled += 3;
    // Only the mark is recorded. The class that follows is left for demangle_signature, which
    // writes "Foo::~Foo" once it knows the name.
    work->destructor_count++;
    return true;
  }
  if (std::strncmp(m, "__vt_", 5) == 0 || (std::strncmp(m, "_vt", 3) == 0 && is_marker(m[3]))) {
    *mangled += m[1] == '_' ? 5 : 4;
    while (**mangled) {
      // Looked up before the component is parsed, so that the check below can insist that the
      // component ends exactly there. "_vt$3Foo$3Bar" gives "Foo::Bar virtual table".
      const char *marker = find_marker(*mangled);
      if (!demangle_name_component(work, mangled, decl, true)) return false;
      if (marker) {
        if (*mangled != marker) return false;
        (*mangled)++;
        buffer_append(decl, "::");
      } else if (**mangled) {
        return false;
      }
    }
    buffer_append(decl, " virtual table");
    return true;
  }
  // "_3Foo$bar" is the static member "Foo::bar". The class must end exactly at the first marker;
  // everything behind it is the member's name, taken unchanged.
  if (m[0] == '_' && (digit(m[1]) || m[1] == 'Q' || m[1] == 't') && find_marker(m)) {
    const char *marker = find_marker(m);
    (*mangled)++;
    if (!demangle_name_component(work, mangled, decl, false) || *mangled != marker) return false;
    buffer_append(decl, "::");
    buffer_append(decl, marker + 1);
    *mangled += std::strlen(*mangled);
    return true;
  }
  if (std::strncmp(m, "__thunk_", 8) == 0) {
    *mangled += 8;
    // The count is the negated delta; the compiler writes a positive delta
    // as 'n' and the delta itself.
    bool positive = **mangled == 'n';
    if (positive) (*mangled)++;
    if (!digit(**mangled)) return false;
    size_t delta = consume_count(mangled);
    if (**mangled == '\0') return false;
    (*mangled)++;
    // What follows the separator is a complete mangled name and is demangled by itself, so
    // "__thunk_8_bar__3Foo" prints "virtual function thunk (delta:-8) for Foo::bar(void)".
    char *inner = demangle_name(*mangled, work->options);
    if (!inner) return false;
    char text[64];
    long shown = positive ? static_cast<long>(delta) : -static_cast<long>(delta);
    std::snprintf(text, sizeof text, "virtual function thunk (delta:%ld) for ", shown);
    buffer_append(decl, text);
    buffer_append(decl, inner);
    std::free(inner);
    *mangled += std::strlen(*mangled);
    return true;
  }
  return false;
}

// Tries the special names on a copy of the cursor, so that a name that only
// looks special can still be read as an ordinary one.
bool try_special_name(demangle_work *work, const char **mangled, demangle_buffer *decl) {
  const char *cursor = *mangled;
  demangle_work saved = *work;
  // A failed attempt frees the list of types, so the saved copy must not keep the old pointers.
  // Nothing is lost: both callers come here before any type has been remembered.
  saved.types = nullptr;
  saved.ntypes = saved.typevec_size = 0;
  if (demangle_special_name(work, &cursor, decl)) {
    *mangled = cursor;
    return true;
  }
  forget_types(work);
  *work = saved;
  // A failed attempt may have written part of a name; the ordinary reading has to begin with an
  // empty buffer.
  demangle_buffer_free(decl);
  return false;
}

// The function name or constructor mark in front of the signature.
bool demangle_prefix(demangle_work *work, const char **mangled, demangle_buffer *decl) {
  const char *m = *mangled;
  if (std::strlen(m) >= 11 && std::strncmp(m, "_GLOBAL_", 8) == 0 && is_marker(m[8]) &&
      m[10] == m[8] && (m[9] == 'I' || m[9] == 'D')) {
    if (m[9] == 'I')
      work->constructor_count = 2;
    else
      work->destructor_count = 2;
    *mangled += 11;
    // The name behind the "_GLOBAL_" mark can itself be special, for example a destructor, so
    // those forms are tried again on the remainder.
    if (try_special_name(work, mangled, decl)) return true;
    m = *mangled;
  }
  const char *scan = std::strstr(m, "__");
  // In a longer run of underscores the last two are the separator, so "foo___3Bar" is the function
  // "foo_" in class Bar.
  if (scan) {
    while (scan[2] == '_') scan++;
    if (scan == m && (digit(scan[2]) || scan[2] == 'Q' || scan[2] == 't')) {
      // A name that opens with the separator and a class has no function name and is a
      // constructor: "__3Fooi" becomes "Foo::Foo(int)".
      work->constructor_count++;
      *mangled = scan + 2;
      return true;
    }
    if (scan == m) {
      // The leading underscores belong to the function name, as in "__pl__3Foo", so the separator
      // is searched for behind them.
      const char *p = m;
      while (*p == '_') p++;
      const char *next = std::strstr(p, "__");
      if (next && next[2]) {
        demangle_function_name(work, m, static_cast<size_t>(next - m), decl);
        *mangled = next + 2;
        return true;
      }
    } else if (scan[2]) {
      demangle_function_name(work, m, static_cast<size_t>(scan - m), decl);
      *mangled = scan + 2;
      return true;
    }
  }
  // A global name need not have a signature: "_GLOBAL_$I$main" leaves "main", which is printed as
  // it is.
  if (work->constructor_count == 2 || work->destructor_count == 2) {
    buffer_append(decl, m);
    *mangled = m + std::strlen(m);
    return true;
  }
  return false;
}

// The class, qualifiers and argument list after the function name.
bool demangle_signature(demangle_work *work, const char **mangled, demangle_buffer *decl) {
  bool success = true;
  bool func_done = false;
  bool expect_func = false;
  // Start of the class text including any 'S' or 'C' before it, so that the remembered type covers
  // the qualifiers too. Null when no class is being read.
  const char *oldmangled = nullptr;
  while (success && **mangled) {
    switch (**mangled) {
      case 'Q': {
        const char *start = *mangled;
        success = demangle_qualified(work, mangled, decl, true, false);
        if (success) remember_type(work, start, static_cast<size_t>(*mangled - start));
        expect_func = true;
        oldmangled = nullptr;
        break;
      }
      case 'S':
      case 'C':
        if (**mangled == 'S')
          work->static_type = true;
        else
          work->const_type = true;
        if (!oldmangled) oldmangled = *mangled;
        (*mangled)++;
        break;
      case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9': {
        if (!oldmangled) oldmangled = *mangled;
        const char *name;
        size_t len;
        success = demangle_counted_name(mangled, &name, &len);
        if (!success) break;
        // DECL is empty for a constructor, so this puts the class name in the function's place and
        // the prepends below add the class itself: "Foo", then "Foo::Foo".
        if (work->constructor_count & 1) {
          buffer_prepend(decl, name, len);
          // Clearing the bit keeps a later class from adding the name again, and leaves 2 in place
          // for a global constructor name.
          work->constructor_count--;
        } else if (work->destructor_count & 1) {
          buffer_prepend(decl, name, len);
          buffer_prepend(decl, "~");
          work->destructor_count--;
        }
        buffer_prepend(decl, "::");
        buffer_prepend(decl, name, len);
        // The class takes the next type number ahead of the arguments. In "foo__3BarRT0" type 0 is
        // therefore "3Bar", and the result is "Bar::foo(Bar &)".
        remember_type(work, oldmangled, static_cast<size_t>(*mangled - oldmangled));
        oldmangled = nullptr;
        expect_func = true;
        break;
      }
      case 't': {
        if (!oldmangled) oldmangled = *mangled;
        scoped_buffer tname, trawname;
        success = demangle_template(work, mangled, tname.get(), trawname.get());
        if (!success) break;
        remember_type(work, oldmangled, static_cast<size_t>(*mangled - oldmangled));
        oldmangled = nullptr;
        buffer_prepend(decl, "::");
        buffer_prepend(decl, *tname.get());
        // The class prefix is already in front, so here the bare name is appended behind it:
        // "Foo<int>::" becomes "Foo<int>::~Foo".
        if (work->destructor_count & 1) {
          buffer_append(decl, "~");
          buffer_append(decl, *trawname.get());
          work->destructor_count--;
        } else if (work->constructor_count & 1) {
          buffer_append(decl, *trawname.get());
          work->constructor_count--;
        }
        expect_func = true;
        break;
      }
      case 'F':
        oldmangled = nullptr;
        func_done = true;
        (*mangled)++;
        success = demangle_args(work, mangled, decl);
        break;
      // demangle_args stops at '_' without consuming it, so a stray one arrives here and ends the
      // loop with a failure.
      case '_':
        success = false;
        break;
      default:
        func_done = true;
        success = demangle_args(work, mangled, decl);
        break;
    }
    // After a class the argument list follows directly, without an 'F'. An empty rest still has to
    // print "(void)", and the loop would end before getting to it.
    if (success && expect_func) {
      func_done = true;
      success = demangle_args(work, mangled, decl);
      expect_func = false;
    }
  }
  // Reached without a list only when the signature held nothing but 'S' or 'C', so this prints
  // "(void)".
  if (success && !func_done) success = demangle_args(work, mangled, decl);
  if (success && work->static_type) buffer_append(decl, " static");
  if (success && work->const_type) buffer_append(decl, " const");
  return success;
}

}  // namespace

// Returns a new string that the caller releases with free, or null when the name is null, empty or
// cannot be read. Nested symbols and thunk targets come back through here with a fresh type list,
// so their back references cannot reach the outer name's types.
char *demangle_name(const char *name, unsigned options) {
  if (!name || !*name) return nullptr;
  demangle_work work;
  work.options = options;
  if (!(options & (DMGL_ARM | DMGL_GNU | DMGL_LUCID | DMGL_AUTO))) work.options |= DMGL_GNU;
  demangle_buffer decl;
  const char *mangled = name;
  // Special names go first because the ordinary reading would accept some of them:
  // "__thunk_8_bar__3Foo" would pass as a function "__thunk_8_bar" in class Foo.
  bool success = try_special_name(&work, &mangled, &decl);
  if (!success) success = demangle_prefix(&work, &mangled, &decl);
  // Nothing is left after a virtual table, static member or thunk, and such names must not gain an
  // argument list.
  if (success && *mangled) success = demangle_signature(&work, &mangled, &decl);
  if (success) {
    if (work.constructor_count == 2)
      buffer_prepend(&decl, "global constructors keyed to ");
    else if (work.destructor_count == 2)
      buffer_prepend(&decl, "global destructors keyed to ");
  }
  forget_types(&work);
  if (!success) {
    demangle_buffer_free(&decl);
    return nullptr;
  }
  size_t len = buffer_length(decl);
  // The buffer has no terminator and may have spare room, so the result is a copy of exact size
  // with the NUL added.
  char *result = static_cast<char *>(util::checked_malloc(len + 1));
  if (len) std::memcpy(result, decl.start, len);
  result[len] = '\0';
  demangle_buffer_free(&decl);
  return result;
}

// The result points into the static table and must not be freed; unknown text gives null. Where
// several entries print alike the earliest of the wanted kind wins: "*=" with DMGL_ANSI gives
// "amu" rather than "aml", and "+" without it gives "plus" rather than "convert".
const char *mangle_operator_name(const char *operator_text, unsigned options) {
  if (!operator_text) return nullptr;
  for (const demangle_operator &op : demangle_operator_table)
    if ((op.flags & DMGL_ANSI) == (options & DMGL_ANSI) && std::strcmp(op.printed, operator_text) == 0)
      return op.code;
  return nullptr;
}

}  // namespace demangle
