// Constants that live in memory under an internal label (string literals,
// floating and aggregate constants), shared through the file's constant
// table, and the initial values of static variables.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/varasm.h"

namespace compiler {

namespace {

constexpr int MAX_HASH_TABLE = 1009;

// The file's pooled constants by their keys (see constant_key); a key views
// the bytes of its own record, which lives as long as the file.
std::unordered_map<std::string_view, constant_record *> constant_table;

// The expander's modifier for the value of a static initializer.
constexpr int EXPAND_INITIALIZER = 3;

struct deferred_constant {
  deferred_constant *next;
  tree exp;
  int reloc;
  int labelno;
};
deferred_constant *deferred_constants;
int defer_addressed_constants_flag;

int fold_bytes(const unsigned char *p, int len) {
  int hi = len;
  for (int i = 0; i < len; i++) hi = static_cast<int>(static_cast<unsigned>(hi) * 613 + static_cast<signed char>(p[i]));
  hi &= (1 << 30) - 1;
  return hi % MAX_HASH_TABLE;
}

void put_word(std::vector<unsigned char> &out, int w) {
  unsigned char b[4];
  std::memcpy(b, &w, 4);
  out.insert(out.end(), b, b + 4);
}

// The value of an integer constant of the given precision reduced as the
// expander reduces it.
void describe(tree exp, std::vector<unsigned char> &out);

void describe_address(tree exp, std::vector<unsigned char> &out) {
  address_value value;
  decode_addr_const(exp, &value);
  put_word(out, value.offset);
  if (GET_CODE(value.base) == SYMBOL_REF) {
    const char *name = XSTR(value.base, 0);
    out.insert(out.end(), name, name + std::strlen(name) + 1);
  } else {
    // A code label: a marker that no symbol name begins with, then the
    // label's number.
    out.push_back(0xff);
    put_word(out, CODE_LABEL_NUMBER(XEXP(value.base, 0)));
  }
}

// Appends to OUT the byte description by which two constant trees are
// recognised as the same pooled constant: the code, then precision and
// words, bytes of a real or string (strings describe nothing when writable),
// a constructor's length, type and element descriptions, or an address's
// symbol name or label number and offset. Aborts on a tree that is no
// constant.
void describe(tree exp, std::vector<unsigned char> &out) {
  tree_code code = TREE_CODE(exp);
  out.push_back(static_cast<unsigned char>(code));
  switch (code) {
    case INTEGER_CST:
      out.push_back(static_cast<unsigned char>(TYPE_PRECISION(TREE_TYPE(exp))));
      put_word(out, static_cast<int>(TREE_INT_CST_LOW(exp)));
      put_word(out, TREE_INT_CST_HIGH(exp));
      return;
    case REAL_CST: {
      out.push_back(static_cast<unsigned char>(TYPE_PRECISION(TREE_TYPE(exp))));
      real_value r = TREE_REAL_CST(exp);
      const auto *p = reinterpret_cast<const unsigned char *>(&r);
      out.insert(out.end(), p, p + sizeof r);
      return;
    }
    case STRING_CST:
      if (flag_writable_strings) return;
      put_word(out, TREE_STRING_LENGTH(exp));
      out.insert(out.end(), TREE_STRING_POINTER(exp), TREE_STRING_POINTER(exp) + TREE_STRING_LENGTH(exp));
      return;
    case COMPLEX_CST:
      describe(TREE_REALPART(exp), out);
      describe(TREE_IMAGPART(exp), out);
      return;
    case CONSTRUCTOR: {
      tree type = TREE_TYPE(exp);
      if (TREE_CODE(type) == SET_TYPE) {
        int nbytes = int_size_in_bytes(type);
        put_word(out, nbytes);
        std::vector<unsigned char> bytes(static_cast<size_t>(nbytes));
        get_set_constructor_bytes(exp, bytes.data(), nbytes);
        out.insert(out.end(), bytes.begin(), bytes.end());
        return;
      }
      put_word(out, list_length(CONSTRUCTOR_ELTS(exp)));
      put_word(out, TREE_CODE(type) == RECORD_TYPE ? static_cast<int>(reinterpret_cast<std::uintptr_t>(type)) : 0);
      if (TREE_CODE(type) == ARRAY_TYPE) put_word(out, int_size_in_bytes(type));
      for (tree link = CONSTRUCTOR_ELTS(exp); link; link = TREE_CHAIN(link)) {
        if (TREE_VALUE(link))
          describe(TREE_VALUE(link), out);
        else
          put_word(out, 0);
      }
      return;
    }
    case ADDR_EXPR:
      describe_address(exp, out);
      return;
    case PLUS_EXPR:
    case MINUS_EXPR:
      describe(TREE_OPERAND(exp, 0), out);
      describe(TREE_OPERAND(exp, 1), out);
      return;
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
      describe(TREE_OPERAND(exp, 0), out);
      return;
    case ERROR_MARK:
      // An element that was reported invalid: written as zeros.
      return;
    default:
      std::abort();
  }
}

// The memory reference cached on a constant: a constructor keeps it in its
// first operand, the other constants in their RTL field.
rtx &constant_rtl(tree exp) {
  if (TREE_CODE(exp) == CONSTRUCTOR) return *reinterpret_cast<rtx *>(&TREE_OPERAND(exp, 0));
  return TREE_CST_RTL(exp);
}

// An object of the given code whose address a constant may take.
bool constant_object_p(tree t) {
  tree_code c = TREE_CODE(t);
  return c == CONSTRUCTOR || TREE_CODE_CLASS(c) == 'c';
}

}  // namespace

// ---------------------------------------------------------------------------
// Hash, record and comparison.

namespace {
// The hash of a constant made of others, a * factor + b, wrapping as
// unsigned arithmetic does: deep or large operands overflow an int.
int combine_hash(int a, unsigned factor, int b) {
  return static_cast<int>(static_cast<unsigned>(a) * factor + static_cast<unsigned>(b));
}
}  // namespace

// The hash of the constant tree EXP for the table of output constants,
// computed from the same parts describe records, so equal constants hash
// alike. Codes that are no constant hash to 0.
int const_hash(tree exp) {
  tree_code code = TREE_CODE(exp);
  switch (code) {
    case INTEGER_CST: {
      unsigned char b[8];
      int low = static_cast<int>(TREE_INT_CST_LOW(exp)), high = TREE_INT_CST_HIGH(exp);
      std::memcpy(b, &low, 4);
      std::memcpy(b + 4, &high, 4);
      return fold_bytes(b, 8);
    }
    case REAL_CST: {
      real_value r = TREE_REAL_CST(exp);
      return fold_bytes(reinterpret_cast<const unsigned char *>(&r), sizeof r);
    }
    case STRING_CST:
      return fold_bytes(reinterpret_cast<const unsigned char *>(TREE_STRING_POINTER(exp)), TREE_STRING_LENGTH(exp));
    case COMPLEX_CST:
      return combine_hash(const_hash(TREE_REALPART(exp)), 5, const_hash(TREE_IMAGPART(exp)));
    case CONSTRUCTOR: {
      tree type = TREE_TYPE(exp);
      if (TREE_CODE(type) == SET_TYPE) {
        int nbytes = int_size_in_bytes(type);
        std::vector<unsigned char> bytes(static_cast<size_t>(nbytes));
        get_set_constructor_bytes(exp, bytes.data(), nbytes);
        return fold_bytes(bytes.data(), nbytes);
      }
      unsigned hi = TREE_CODE(type) == RECORD_TYPE ? static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(type))
                                                   : static_cast<unsigned>(int_size_in_bytes(type) + 5);
      hi &= (1u << 30) - 1;
      hi %= MAX_HASH_TABLE;
      for (tree link = CONSTRUCTOR_ELTS(exp); link; link = TREE_CHAIN(link))
        if (TREE_VALUE(link)) hi = (hi * 603 + static_cast<unsigned>(const_hash(TREE_VALUE(link)))) % MAX_HASH_TABLE;
      return static_cast<int>(hi);
    }
    case ADDR_EXPR: {
      address_value value;
      decode_addr_const(exp, &value);
      unsigned hi;
      if (GET_CODE(value.base) == SYMBOL_REF) {
        hi = static_cast<unsigned>(value.offset);
        for (const char *p = XSTR(value.base, 0); *p; p++) hi = hi * 613 + static_cast<unsigned>(static_cast<signed char>(*p));
      } else {
        hi = static_cast<unsigned>(CODE_LABEL_NUMBER(XEXP(value.base, 0))) * 13 + static_cast<unsigned>(value.offset);
      }
      hi &= (1u << 30) - 1;
      return static_cast<int>(hi % MAX_HASH_TABLE);
    }
    case PLUS_EXPR:
    case MINUS_EXPR:
      return combine_hash(const_hash(TREE_OPERAND(exp, 0)), 9, const_hash(TREE_OPERAND(exp, 1)));
    case NOP_EXPR:
    case CONVERT_EXPR:
      return combine_hash(const_hash(TREE_OPERAND(exp, 0)), 7, 2);
    case NON_LVALUE_EXPR:
      return const_hash(TREE_OPERAND(exp, 0));
    default:
      return 0;
  }
}

// Two constants share one pooled copy when their keys are equal: the key is
// the constant's hash followed by its description.
std::vector<unsigned char> constant_key(tree exp) {
  int hash = const_hash(exp) % MAX_HASH_TABLE;
  if (hash < 0) hash += MAX_HASH_TABLE;
  std::vector<unsigned char> key;
  put_word(key, hash);
  describe(exp, key);
  return key;
}

// A permanent record of the constant whose key is CONTENTS.
constant_record *record_constant(const std::vector<unsigned char> &contents) {
  int length = static_cast<int>(contents.size());
  auto *desc = reinterpret_cast<constant_record *>(
      permalloc(static_cast<int>(offsetof(constant_record, contents)) + length));
  desc->next = nullptr;
  desc->label = nullptr;
  desc->length = length;
  std::memcpy(desc->contents, contents.data(), contents.size());
  return desc;
}

tree copy_constant(tree exp) {
  switch (TREE_CODE(exp)) {
    case ADDR_EXPR:
      if (constant_object_p(TREE_OPERAND(exp, 0)))
        return build1(ADDR_EXPR, TREE_TYPE(exp), copy_constant(TREE_OPERAND(exp, 0)));
      return copy_node(exp);
    case INTEGER_CST:
    case REAL_CST:
    case STRING_CST:
      return copy_node(exp);
    case COMPLEX_CST:
      return build_complex(copy_constant(TREE_REALPART(exp)), copy_constant(TREE_IMAGPART(exp)));
    case PLUS_EXPR:
    case MINUS_EXPR:
      return build(TREE_CODE(exp), TREE_TYPE(exp), copy_constant(TREE_OPERAND(exp, 0)),
                   copy_constant(TREE_OPERAND(exp, 1)));
    case NOP_EXPR:
    case CONVERT_EXPR:
      return build1(TREE_CODE(exp), TREE_TYPE(exp), copy_constant(TREE_OPERAND(exp, 0)));
    case CONSTRUCTOR: {
      tree copy = copy_node(exp);
      tree list = copy_list(CONSTRUCTOR_ELTS(exp));
      CONSTRUCTOR_ELTS(copy) = list;
      for (tree tail = list; tail; tail = TREE_CHAIN(tail)) {
        if (TREE_VALUE(tail)) TREE_VALUE(tail) = copy_constant(TREE_VALUE(tail));
        if (TREE_CODE(TREE_TYPE(exp)) == SET_TYPE && TREE_PURPOSE(tail))
          TREE_PURPOSE(tail) = copy_constant(TREE_PURPOSE(tail));
      }
      return copy;
    }
    default:
      std::abort();
  }
}

// ---------------------------------------------------------------------------
// Addresses.

// Splits the constant address EXP into the address of the object it points
// into (a variable's, function's, label's or pooled constant's rtl) and the
// byte offset of the field or constant-index element reached. Aborts on a
// non-constant index or an object without a memory home.
void decode_addr_const(tree exp, address_value *value) {
  tree target = TREE_OPERAND(exp, 0);
  int offset = 0;
  for (;;) {
    if (TREE_CODE(target) == COMPONENT_REF &&
        TREE_CODE(DECL_FIELD_BITPOS(TREE_OPERAND(target, 1))) == INTEGER_CST) {
      offset += static_cast<int>(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(TREE_OPERAND(target, 1)))) / 8;
      target = TREE_OPERAND(target, 0);
    } else if (TREE_CODE(target) == ARRAY_REF) {
      tree index = TREE_OPERAND(target, 1);
      tree elt_size = TYPE_SIZE(TREE_TYPE(target));
      if (TREE_CODE(index) != INTEGER_CST || !elt_size || TREE_CODE(elt_size) != INTEGER_CST) std::abort();
      offset += static_cast<int>(TREE_INT_CST_LOW(elt_size)) * static_cast<int>(TREE_INT_CST_LOW(index)) / 8;
      target = TREE_OPERAND(target, 0);
    } else {
      break;
    }
  }

  rtx x;
  switch (TREE_CODE(target)) {
    case VAR_DECL:
    case FUNCTION_DECL:
      x = DECL_RTL(target);
      break;
    case LABEL_DECL:
      x = gen_rtx(MEM, QImode, gen_rtx(LABEL_REF, VOIDmode, label_rtx(target)));
      break;
    case REAL_CST:
    case COMPLEX_CST:
    case STRING_CST:
    case CONSTRUCTOR:
      x = constant_rtl(target);
      break;
    default:
      // A declaration of the front end's own (a C++ thunk, say) stands for
      // code or data at its memory home, as a function or variable does.
      if (TREE_CODE(target) < LAST_AND_UNUSED_TREE_CODE || TREE_CODE_CLASS(TREE_CODE(target)) != 'd') std::abort();
      x = DECL_RTL(target);
      break;
  }
  if (!x || GET_CODE(x) != MEM) std::abort();
  value->base = XEXP(x, 0);
  value->offset = offset;
}

int output_addressed_constants(tree exp) {
  switch (TREE_CODE(exp)) {
    case ADDR_EXPR: {
      tree constant = TREE_OPERAND(exp, 0);
      while (TREE_CODE(constant) == COMPONENT_REF) constant = TREE_OPERAND(constant, 0);
      if (constant_object_p(constant)) output_constant_def(constant);
      return 1;
    }
    case PLUS_EXPR:
    case MINUS_EXPR:
      return output_addressed_constants(TREE_OPERAND(exp, 0)) | output_addressed_constants(TREE_OPERAND(exp, 1));
    case NOP_EXPR:
    case CONVERT_EXPR:
    case NON_LVALUE_EXPR:
      return output_addressed_constants(TREE_OPERAND(exp, 0));
    case CONSTRUCTOR: {
      int reloc = 0;
      for (tree link = CONSTRUCTOR_ELTS(exp); link; link = TREE_CHAIN(link))
        if (TREE_VALUE(link)) reloc |= output_addressed_constants(TREE_VALUE(link));
      return reloc;
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// The constant table.

// The MEM of the pooled copy of the constant EXP (not an integer), made once
// and cached on EXP: an equal constant already in the table shares its
// label, else a new .LC<n> entry is made and its contents written at once to
// the constant section, or deferred while defer_addressed_constants is in
// effect. Constants whose addresses EXP takes are output first.
rtx output_constant_def(tree exp) {
  if (TREE_CODE(exp) == INTEGER_CST) std::abort();
  if (constant_rtl(exp)) return constant_rtl(exp);

  int reloc = output_addressed_constants(exp);
  // Writable strings are never shared: each gets a label of its own.
  bool shareable = !(TREE_CODE(exp) == STRING_CST && flag_writable_strings);
  std::vector<unsigned char> key = constant_key(exp);
  const char *found = nullptr;
  if (shareable) {
    auto it = constant_table.find(std::string_view(reinterpret_cast<const char *>(key.data()), key.size()));
    if (it != constant_table.end()) found = it->second->label;
  }

  bool is_new = !found;
  if (is_new) {
    char label[32];
    std::snprintf(label, sizeof label, "*.%s%d", "LC", const_labelno);
    constant_record *desc = record_constant(key);
    desc->label = obstack_copy_string(&permanent_obstack, label);
    if (shareable) constant_table.emplace(std::string_view(reinterpret_cast<const char *>(desc->contents), key.size()), desc);
    found = desc->label;
  }

  if (TREE_PERMANENT(exp)) {
    push_obstacks_nochange();
    end_temporary_allocation();
  }
  rtx mem = gen_rtx(MEM, static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(exp))), gen_rtx(SYMBOL_REF, SImode, found));
  if (TREE_PERMANENT(exp)) pop_obstacks();
  set_rtx_flag(mem, RTX_U_FLAG, true);
  if (AGGREGATE_TYPE_P(TREE_TYPE(exp))) set_rtx_flag(mem, RTX_S_FLAG, true);
  if (flag_pic) set_rtx_flag(XEXP(mem, 0), RTX_V_FLAG, true);
  constant_rtl(exp) = mem;

  if (is_new) {
    if (defer_addressed_constants_flag) {
      auto *p = static_cast<deferred_constant *>(std::malloc(sizeof(deferred_constant)));
      push_obstacks_nochange();
      end_temporary_allocation();
      p->exp = copy_constant(exp);
      pop_obstacks();
      p->reloc = reloc;
      p->labelno = const_labelno;
      p->next = deferred_constants;
      deferred_constants = p;
    } else {
      output_constant_def_contents(exp, reloc, const_labelno);
    }
    const_labelno++;
  }
  return mem;
}

void output_constant_def_contents(tree exp, int, int labelno) {
  if (TREE_CODE(exp) == STRING_CST && flag_writable_strings)
    data_section();
  else
    const_section();
  int align = static_cast<int>(TYPE_ALIGN(TREE_TYPE(exp)));
  if (align > 8) {
    int log = 0;
    while ((2 << log) <= align / 8) log++;
    if (log > 0) std::fprintf(asm_out_file, "\t.align %d\n", 1 << log);
  }
  std::fprintf(asm_out_file, ".%s%d:\n", "LC", labelno);
  output_constant(exp, TREE_CODE(exp) == STRING_CST ? TREE_STRING_LENGTH(exp) : int_size_in_bytes(TREE_TYPE(exp)));
}

void defer_addressed_constants() { defer_addressed_constants_flag++; }

void output_deferred_addressed_constants() {
  if (--defer_addressed_constants_flag > 0) return;
  deferred_constant *p = deferred_constants;
  deferred_constants = nullptr;
  while (p) {
    deferred_constant *next = p->next;
    output_constant_def_contents(p->exp, p->reloc, p->labelno);
    std::free(p);
    p = next;
  }
}

// ---------------------------------------------------------------------------
// Values of a given size.

namespace {

bool strippable_wrapper(tree exp) {
  tree_code c = TREE_CODE(exp);
  return c == NOP_EXPR || c == CONVERT_EXPR || c == NON_LVALUE_EXPR;
}

// The RTL of a scalar initializer. Integer constants and constant addresses
// are made here exactly as the expander makes them for an initializer; any
// other expression goes to the expander.
rtx expand_initializer(tree exp) {
  if (TREE_CODE(exp) == INTEGER_CST)
    return immed_double_const(static_cast<int>(TREE_INT_CST_LOW(exp)), TREE_INT_CST_HIGH(exp),
                              static_cast<machine_mode>(TYPE_MODE(TREE_TYPE(exp))));
  if (TREE_CODE(exp) == ADDR_EXPR) {
    tree target = TREE_OPERAND(exp, 0);
    while (TREE_CODE(target) == COMPONENT_REF || TREE_CODE(target) == ARRAY_REF) target = TREE_OPERAND(target, 0);
    tree_code c = TREE_CODE(target);
    if (c == VAR_DECL || c == FUNCTION_DECL || c == STRING_CST || c == REAL_CST || c == COMPLEX_CST ||
        c == CONSTRUCTOR) {
      if (c != VAR_DECL && c != FUNCTION_DECL) output_constant_def(target);
      if ((c == VAR_DECL || c == FUNCTION_DECL) && (!DECL_RTL(target) || GET_CODE(DECL_RTL(target)) != MEM))
        return expand_expr(exp, nullptr, VOIDmode, EXPAND_INITIALIZER);
      address_value value;
      decode_addr_const(exp, &value);
      if (value.offset == 0) return value.base;
      return gen_rtx(CONST, SImode, gen_rtx(PLUS, SImode, value.base, gen_rtx(CONST_INT, VOIDmode, value.offset)));
    }
  }
  return expand_expr(exp, nullptr, VOIDmode, EXPAND_INITIALIZER);
}

int field_size_bytes(tree field) {
  tree size = DECL_SIZE(field);
  if (!size || TREE_CODE(size) != INTEGER_CST) std::abort();
  unsigned bits = TREE_INT_CST_LOW(size);
  if (TREE_INT_CST_HIGH(size) != 0 || bits > 100000) {
    tree bytes = size_binop(CEIL_DIV_EXPR, size, size_int(8));
    return static_cast<int>(TREE_INT_CST_LOW(bytes));
  }
  return static_cast<int>((bits + 7) / 8);
}

// The integer constant VAL cut to the BYTES bytes of FIELD, extended as
// the field's signedness says; VAL itself when no integer type has that
// size.
tree truncated_to_field(tree val, tree field, int bytes) {
  tree type = type_for_size(static_cast<unsigned>(bytes * 8), TREE_UNSIGNED(field));
  if (!type) return val;
  tree t = build_int_2_wide(TREE_INT_CST_LOW(val), TREE_INT_CST_HIGH(val));
  TREE_TYPE(t) = type;
  force_fit_type(t, 0);
  return t;
}

}  // namespace

// Writes the value of the constant tree EXP into the current section as
// SIZE bytes, padding with zeros: integers and addresses through
// assemble_integer, reals, complex parts, strings cut to SIZE, and
// constructors through output_constructor. Reports an error for an integer
// initializer too complicated to assemble or a floating one that is not a
// constant; aborts on other forms no front end makes.
void output_constant(tree exp, int size) {
  if (size == 0) return;
  // An element that was reported invalid: zeros in its place.
  if (exp == error_mark_node || TREE_TYPE(exp) == error_mark_node) {
    assemble_zeros(size);
    return;
  }
  tree_code code = TREE_CODE(TREE_TYPE(exp));

  while ((TREE_CODE(exp) == NOP_EXPR &&
          (TREE_TYPE(exp) == TREE_TYPE(TREE_OPERAND(exp, 0)) || AGGREGATE_TYPE_P(TREE_TYPE(exp)))) ||
         TREE_CODE(exp) == NON_LVALUE_EXPR)
    exp = TREE_OPERAND(exp, 0);

  if (TREE_CODE(exp) == CONSTRUCTOR && !CONSTRUCTOR_ELTS(exp)) {
    assemble_zeros(size);
    return;
  }

  switch (code) {
    case CHAR_TYPE:
    case BOOLEAN_TYPE:
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case POINTER_TYPE:
    case REFERENCE_TYPE:
      while (strippable_wrapper(exp)) exp = TREE_OPERAND(exp, 0);
      if (!assemble_integer(expand_initializer(exp), size, 0))
        error("initializer for integer value is too complicated");
      return;
    case REAL_TYPE:
      if (TREE_CODE(exp) != REAL_CST) {
        error("initializer for floating value is not a floating constant");
        return;
      }
      assemble_real(TREE_REAL_CST(exp), mode_for_size(static_cast<unsigned>(size) * 8, MCLASS_FLOAT, 0));
      return;
    case COMPLEX_TYPE:
      output_constant(TREE_REALPART(exp), size / 2);
      output_constant(TREE_IMAGPART(exp), size / 2);
      size -= (size / 2) * 2;
      break;
    case ARRAY_TYPE:
      if (TREE_CODE(exp) == CONSTRUCTOR) {
        output_constructor(exp, size);
        return;
      }
      if (TREE_CODE(exp) == STRING_CST) {
        int excess = TREE_STRING_LENGTH(exp) < size ? TREE_STRING_LENGTH(exp) : size;
        assemble_string(TREE_STRING_POINTER(exp), excess);
        size -= excess;
        break;
      }
      std::abort();
    case RECORD_TYPE:
    case UNION_TYPE:
      if (TREE_CODE(exp) != CONSTRUCTOR) std::abort();
      output_constructor(exp, size);
      return;
    case SET_TYPE:
      if (TREE_CODE(exp) == INTEGER_CST) {
        assemble_integer(expand_initializer(exp), size, 1);
        return;
      }
      if (TREE_CODE(exp) == CONSTRUCTOR) {
        std::vector<unsigned char> bytes(static_cast<size_t>(size));
        if (get_set_constructor_bytes(exp, bytes.data(), size)) std::abort();
        assemble_string(reinterpret_cast<const char *>(bytes.data()), size);
        return;
      }
      error("unknown set constructor type");
      return;
    default:
      break;
  }
  if (size > 0) assemble_zeros(size);
}

// Writes the record, union or array constructor EXP as SIZE bytes: each
// element at its field's or index's position, gaps and the tail zero-filled,
// bit-fields packed byte by byte from their integer values. A bit-field
// initialized with a non-constant gets an error and is skipped.
void output_constructor(tree exp, int size) {
  tree type = TREE_TYPE(exp);
  tree field = nullptr;
  // Positions are counted wide: after errors a field can lie at 2 GB or
  // beyond, and a gap then is no gap to fill.
  std::int64_t total = 0;
  auto zeros = [](std::int64_t n) {
    if (n > 0 && n <= INT_MAX) assemble_zeros(static_cast<int>(n));
  };
  int byte = 0;
  bool byte_buffer_in_use = false;
  long min_index = 0;

  if (TREE_CODE(type) == RECORD_TYPE) field = TYPE_FIELDS(type);
  if (TREE_CODE(type) == ARRAY_TYPE && TYPE_DOMAIN(type) && TYPE_MIN_VALUE(TYPE_DOMAIN(type)))
    min_index = static_cast<int>(TREE_INT_CST_LOW(TYPE_MIN_VALUE(TYPE_DOMAIN(type))));

  auto flush_byte = [&] {
    if (byte_buffer_in_use) {
      std::fprintf(asm_out_file, "%s 0x%x\n", ".byte", byte);
      total++;
      byte_buffer_in_use = false;
    }
  };

  for (tree link = CONSTRUCTOR_ELTS(exp); link; link = TREE_CHAIN(link), field = field ? TREE_CHAIN(field) : nullptr) {
    tree val = TREE_VALUE(link);
    tree index = nullptr;
    if (TREE_CODE(type) == RECORD_TYPE || TREE_CODE(type) == UNION_TYPE || TREE_CODE(type) == QUAL_UNION_TYPE) {
      if (TREE_PURPOSE(link)) field = TREE_PURPOSE(link);
    } else if (TREE_CODE(type) == ARRAY_TYPE) {
      index = TREE_PURPOSE(link);
    }
    if (val) {
      while (strippable_wrapper(val) && TYPE_MODE(TREE_TYPE(val)) == TYPE_MODE(TREE_TYPE(TREE_OPERAND(val, 0))))
        val = TREE_OPERAND(val, 0);
    }

    if (!field || !DECL_BIT_FIELD(field)) {
      int fieldsize;
      std::int64_t pos = 0;
      if (field) {
        tree bitpos = DECL_FIELD_BITPOS(field);
        pos = (static_cast<std::int64_t>(TREE_INT_CST_HIGH(bitpos)) * (std::int64_t{1} << 32) +
               TREE_INT_CST_LOW(bitpos)) / 8;
      } else if (index) {
        pos = std::int64_t{int_size_in_bytes(val ? TREE_TYPE(val) : TREE_TYPE(type))} *
              static_cast<int>(static_cast<long>(static_cast<int>(TREE_INT_CST_LOW(index))) - min_index);
      }
      flush_byte();
      if ((field || index) && pos != total) {
        zeros(pos - total);
        total = pos;
      }
      if (field)
        fieldsize = field_size_bytes(field);
      else
        fieldsize = int_size_in_bytes(TREE_TYPE(type));
      // A bit-field that layout made an ordinary byte or halfword member
      // keeps its promoted type, and so does its value: the value written
      // is the one the field holds, truncated to the field's size.
      if (val && field && TREE_CODE(val) == INTEGER_CST && fieldsize < 8 &&
          int_size_in_bytes(TREE_TYPE(val)) > fieldsize)
        val = truncated_to_field(val, field, fieldsize);
      if (val)
        output_constant(val, fieldsize);
      else
        assemble_zeros(fieldsize);
      total += fieldsize;
      continue;
    }

    // A bit-field.
    if (val && TREE_CODE(val) != INTEGER_CST) {
      error("invalid initial value for member `%s'", IDENTIFIER_POINTER(DECL_NAME(field)));
      continue;
    }
    int start = static_cast<int>(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(field)));
    int next = start;
    int end = next + static_cast<int>(TREE_INT_CST_LOW(DECL_SIZE(field)));
    unsigned low = val ? static_cast<unsigned>(TREE_INT_CST_LOW(val)) : 0;
    unsigned high = val ? static_cast<unsigned>(TREE_INT_CST_HIGH(val)) : 0;

    if (next / 8 != total) {
      flush_byte();
      zeros(next / 8 - total);
      total = next / 8;
    }
    if (!byte_buffer_in_use) byte = 0;

    while (next < end) {
      int this_time;
      int shift;
      int next_byte = next / 8;
      int next_bit = next % 8;
      while (next_byte > total) {
        std::fprintf(asm_out_file, "%s 0x%x\n", ".byte", byte);
        total++;
        byte = 0;
      }
      this_time = end - next < 8 - next_bit ? end - next : 8 - next_bit;
      shift = next - start;
      unsigned word;
      if (shift < 32) {
        if (shift + this_time > 32) this_time = 32 - shift;
        word = low >> shift;
      } else if (shift < 64) {
        word = high >> (shift - 32);
      } else {
        std::abort();
      }
      byte |= static_cast<int>((word & ((1u << this_time) - 1)) << next_bit);
      next += this_time;
      byte_buffer_in_use = true;
    }
  }
  flush_byte();
  if (total < size) zeros(size - total);
}

}  // namespace compiler
