// Checking one initialiser value against the type it initialises, and the
// spelling stack that names the element being initialised in messages.
#include <cstdio>
#include <cstring>
#include <string>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_init.h"
#include "compiler/c/c_decl.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/utils.h"

namespace compiler {

// The spelling stack: the path from the variable to the element now being
// initialised (x.a[2].b).
spelling_entry *spelling_base;
// Points one past the top entry, so the depth is spelling - spelling_base. These three variables
// describe one buffer and must change together; start_init sets them aside and finish_init puts
// them back, which lets initialisers nest.
spelling_entry *spelling;
// Capacity in entries, not the number in use.
int spelling_size;

namespace {

// A null base counts as depth 0, which is the state before the first push.
int spelling_depth() { return spelling_base ? static_cast<int>(spelling - spelling_base) : 0; }

void push_spelling(spelling_entry entry) {
  int depth = spelling_depth();
  // The depth is taken before growing because xrealloc may move the block; spelling is then
  // rebuilt from it, since the old pointer would be left dangling.
  if (depth >= spelling_size) {
    spelling_size += 10;
    size_t bytes = static_cast<size_t>(spelling_size) * sizeof(spelling_entry);
    spelling_base = static_cast<spelling_entry *>(
        spelling_base ? xrealloc(spelling_base, bytes) : xmalloc(bytes));
    spelling = spelling_base + depth;
  }
  *spelling++ = entry;
}

// Compares main variants by node identity, so a const or volatile element type matches too.
bool is_char_element(tree type) {
  tree t = TYPE_MAIN_VARIANT(type);
  return t == char_type_node || t == signed_char_type_node || t == unsigned_char_type_node ||
         t == unsigned_wchar_type_node || t == signed_wchar_type_node;
}

// The text the local format makes of the named element ("" when unnamed).
std::string init_detail(const char *local, const char *ofwhat) {
  std::string name;
  if (!ofwhat) {
    // print_spelling does no bounds checking, so the buffer needs the upper bound from
    // spelling_length plus one byte for the terminator.
    std::string buffer(static_cast<size_t>(spelling_length()) + 1, '\0');
    print_spelling(buffer.data());
    name = buffer.c_str();
  } else {
    name = ofwhat;
  }
  // An empty name drops the whole phrase, so the message does not show empty quotes.
  if (name.empty()) return "";
  // The first snprintf only measures. The second needs room for the terminator, which resize then
  // cuts off again. local must hold exactly one %s.
  int n = std::snprintf(nullptr, 0, local, name.c_str());
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(text.data(), text.size(), local, name.c_str());
  text.resize(static_cast<size_t>(n));
  return text;
}

bool is_aggregate_code(tree_code code) {
  return code == RECORD_TYPE || code == ARRAY_TYPE || code == UNION_TYPE ||
         code == QUAL_UNION_TYPE;
}

// The load-time checks a static initialiser's element must pass.
tree require_constant_checks(tree value, int require_constant) {
  // With require_constant zero both tests are skipped and value comes back unchanged.
  if (require_constant && !TREE_CONSTANT(value)) {
    error_init("initializer element%s is not constant", " for `%s'", nullptr);
    return error_mark_node;
  }
  // Reached only by values already marked TREE_CONSTANT, which may still be something that cannot
  // be emitted as static data.
  if (require_constant && !initializer_constant_valid_p(value, TREE_TYPE(value))) {
    error_init("initializer element%s is not computable at load time", " for `%s'", nullptr);
    return error_mark_node;
  }
  return value;
}

}  // namespace

// Only the pointer is stored, so the characters must outlive the entry.
void push_string(const char *string) {
  spelling_entry e{};
  e.kind = spelling_string;
  e.s = string;
  push_spelling(e);
}

void push_member_name(tree decl) {
  spelling_entry e{};
  e.kind = spelling_member;
  e.s = DECL_NAME(decl) ? IDENTIFIER_POINTER(DECL_NAME(decl)) : "<anonymous>";
  push_spelling(e);
}

void push_array_bounds(int bounds) {
  spelling_entry e{};
  e.kind = spelling_bounds;
  e.i = bounds;
  push_spelling(e);
}

// Entries above depth are left in the buffer and overwritten by later pushes. depth should be one
// read earlier from current_spelling_depth, no greater than the present depth.
void restore_spelling_depth(int depth) {
  if (spelling_base) spelling = spelling_base + depth;
}

int current_spelling_depth() { return spelling_depth(); }

// An upper bound, not the exact length: 25 covers any bracketed int, and the extra 1 covers a
// member's dot. For x.a[2].b it gives 2 + 2 + 25 + 2 = 31, while print_spelling writes 8
// characters.
int spelling_length() {
  int size = 0;
  for (spelling_entry *p = spelling_base; p && p < spelling; ++p)
    size += p->kind == spelling_bounds ? 25 : static_cast<int>(std::strlen(p->s)) + 1;
  return size;
}

char *print_spelling(char *buffer) {
  char *d = buffer;
  for (spelling_entry *p = spelling_base; p && p < spelling; ++p) {
    if (p->kind == spelling_bounds) {
      d += std::sprintf(d, "[%d]", p->i);
    } else {
      if (p->kind == spelling_member) *d++ = '.';
      for (const char *s = p->s; *s; ++s) *d++ = *s;
    }
  }
  *d = '\0';
  return buffer;
}

const char *get_spelling(const char *errtype) { return errtype; }

// msgid takes the finished phrase through its own %s: with local " for `%s'" and the stack at
// x.a[2].b, it reads "initializer element for `x.a[2].b' is not constant".
void error_init(const char *msgid, const char *local, const char *ofwhat) {
  error(msgid, init_detail(local, ofwhat).c_str());
}

void pedwarn_init(const char *msgid, const char *local, const char *ofwhat) {
  pedwarn(msgid, init_detail(local, ofwhat).c_str());
}

void warning_init(const char *msgid, const char *local, const char *ofwhat) {
  warning(msgid, init_detail(local, ofwhat).c_str());
}

tree valid_compound_expr_initializer(tree value, tree endtype) {
  if (TREE_CODE(value) == COMPOUND_EXPR) {
    // The left operand is only checked and its result dropped; the right one supplies the value.
    // So (1, 2) yields 2, without the COMPOUND_EXPR around it.
    if (valid_compound_expr_initializer(TREE_OPERAND(value, 0), endtype) == error_mark_node)
      return error_mark_node;
    return valid_compound_expr_initializer(TREE_OPERAND(value, 1), endtype);
  }
  // Passing either test is enough; a value is refused only when it fails both.
  if (!TREE_CONSTANT(value) && !initializer_constant_valid_p(value, endtype))
    return error_mark_node;
  return value;
}

void store_init_value(tree decl, tree init) {
  tree type = TREE_TYPE(decl);
  if (TREE_CODE(type) == ERROR_MARK) return;
  tree value = digest_init(type, init, TREE_STATIC(decl), TREE_STATIC(decl) || pedantic);
  // Stored before the type conversions are stripped, so the stripping affects only what
  // constant_expression_warning sees. An error_mark_node from digest_init is stored as well.
  DECL_INITIAL(decl) = value;
  STRIP_TYPE_NOPS(value);
  constant_expression_warning(value);
}

tree digest_init(tree type, tree init, int require_constant, int constructor_constant) {
  tree_code code = TREE_CODE(type);
  if (init == error_mark_node) return init;
  tree inside_init = init;
  // Only one wrapper is removed. init itself is kept, because the scalar path below converts the
  // original expression.
  if (TREE_CODE(init) == NON_LVALUE_EXPR) inside_init = TREE_OPERAND(init, 0);

  // A string literal for an array of characters.
  if (code == ARRAY_TYPE && is_char_element(TREE_TYPE(type)) &&
      TREE_CODE(inside_init) == STRING_CST) {
    tree string_elt = TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(inside_init)));
    if (comptypes(TYPE_MAIN_VARIANT(TREE_TYPE(inside_init)), TYPE_MAIN_VARIANT(type)))
      return inside_init;
    // The widths decide between this error and the next: a wide literal cannot fill char-sized
    // elements, nor a plain literal wider ones.
    if (string_elt != char_type_node &&
        TYPE_PRECISION(TREE_TYPE(type)) == TYPE_PRECISION(char_type_node)) {
      error_init("char-array%s initialized from wide string", " `%s'", nullptr);
      return error_mark_node;
    }
    if (string_elt == char_type_node &&
        TYPE_PRECISION(TREE_TYPE(type)) != TYPE_PRECISION(char_type_node)) {
      error_init("int-array%s initialized from non-wide string", " `%s'", nullptr);
      return error_mark_node;
    }
    // Changes the literal's own node, which takes on the array's type, declared size included.
    TREE_TYPE(inside_init) = type;
    if (TYPE_DOMAIN(type) && TYPE_SIZE(type) && TREE_CODE(TYPE_SIZE(type)) == INTEGER_CST) {
      // TYPE_SIZE is in bits, rounded up to bytes here. The literal's length counts its
      // terminator, and drop allows that one element to be lost. For char a[3], "abc" has len 4
      // and 3 < 3 is false, so it passes; "abcd" has len 5 and 3 < 4 warns.
      int size = static_cast<int>((TREE_INT_CST_LOW(TYPE_SIZE(type)) + 7) / 8);
      int len = TREE_STRING_LENGTH(inside_init);
      int drop = TYPE_PRECISION(TREE_TYPE(type)) == TYPE_PRECISION(char_type_node)
                     ? 1
                     : static_cast<int>(TYPE_PRECISION(wchar_type_node) / 8);
      if (size < len - drop)
        pedwarn_init("initializer-string for array of chars%s is too long", " `%s'", nullptr);
    }
    return inside_init;
  }

  // A value of the same type.
  tree itype = TREE_TYPE(inside_init);
  // Accepts a matching type, or an array or function whose element or return type matches what the
  // pointer points to.
  if (itype &&
      (comptypes(TYPE_MAIN_VARIANT(itype), TYPE_MAIN_VARIANT(type)) ||
       (code == ARRAY_TYPE && comptypes(itype, type)) ||
       (code == POINTER_TYPE &&
        (TREE_CODE(itype) == ARRAY_TYPE || TREE_CODE(itype) == FUNCTION_TYPE) &&
        comptypes(TREE_TYPE(itype), TREE_TYPE(type))))) {
    if (code == POINTER_TYPE &&
        (TREE_CODE(itype) == ARRAY_TYPE || TREE_CODE(itype) == FUNCTION_TYPE))
      inside_init = default_conversion(inside_init);
    else if (code == ARRAY_TYPE && TREE_CODE(inside_init) != STRING_CST &&
             TREE_CODE(inside_init) != CONSTRUCTOR) {
      error_init("array%s initialized from non-constant array expression", " `%s'", nullptr);
      return error_mark_node;
    }
    // Done before the constant checks, so they judge whatever decl_constant_value returned.
    if (optimize && TREE_CODE(inside_init) == VAR_DECL)
      inside_init = decl_constant_value(inside_init);
    if (require_constant && pedantic && TREE_CODE(inside_init) == COMPOUND_EXPR) {
      inside_init = valid_compound_expr_initializer(inside_init, TREE_TYPE(inside_init));
      if (inside_init == error_mark_node)
        error_init("initializer element%s is not constant", " for `%s'", nullptr);
      else
        pedwarn_init("initializer element%s is not constant", " for `%s'", nullptr);
      // Under flag_pedantic_errors even an acceptable comma expression becomes an error value.
      if (flag_pedantic_errors) inside_init = error_mark_node;
      return inside_init;
    }
    return require_constant_checks(inside_init, require_constant);
  }

  // Scalars go through the assignment conversions.
  if (code == INTEGER_TYPE || code == REAL_TYPE || code == POINTER_TYPE ||
      code == ENUMERAL_TYPE || code == COMPLEX_TYPE) {
    tree value = convert_for_assignment(type, init, "initialization", nullptr, nullptr, 0);
    // Returns early so that a failed conversion does not draw a second message about constancy.
    if (value == error_mark_node) return value;
    return require_constant_checks(value, require_constant);
  }

  if (TYPE_SIZE(type) && TREE_CODE(TYPE_SIZE(type)) != INTEGER_CST) {
    error_init("variable-sized object%s may not be initialized", " `%s'", nullptr);
    return error_mark_node;
  }

  // Traditionally a scalar initialises the first scalar of an aggregate.
  if (flag_traditional) {
    // Builds one nested CONSTRUCTOR per aggregate level, top being the outermost and prev the one
    // still waiting for its element. For int a[2][3] = 5 that is one for a and one for a[0], with
    // 5 placed in the inner one.
    tree top = nullptr, prev = nullptr, element = type;
    while (is_aggregate_code(TREE_CODE(element))) {
      tree temp = build(CONSTRUCTOR, element, nullptr, nullptr);
      if (!top)
        top = temp;
      else
        CONSTRUCTOR_ELTS(prev) = build_tree_list(nullptr, temp);
      prev = temp;
      if (TREE_CODE(element) == ARRAY_TYPE) {
        element = TREE_TYPE(element);
      } else if (TYPE_FIELDS(element)) {
        element = TREE_TYPE(TYPE_FIELDS(element));
      } else {
        error_init("invalid initializer%s", " for `%s'", nullptr);
        return error_mark_node;
      }
    }
    if (prev) {
      // element is no longer an aggregate here, so the recursive call cannot enter this loop
      // again.
      CONSTRUCTOR_ELTS(prev) = build_tree_list(
          nullptr, digest_init(element, init, require_constant, constructor_constant));
      return top;
    }
    return error_mark_node;
  }

  error_init("invalid initializer%s", " for `%s'", nullptr);
  return error_mark_node;
}

}  // namespace compiler
