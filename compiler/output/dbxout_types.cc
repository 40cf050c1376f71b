// The stabs writer's type strings: type numbers, cross-references and the
// descriptions of every kind of type, with the continuation of long strings.
#include <cstdlib>
#include <cstring>

#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/output/dbxout.h"

namespace compiler {

int next_type_number;
int anonymous_type_number;
unsigned char *typevec;
int typevec_len;

namespace {

enum type_state : unsigned char { TYPE_UNSEEN = 0, TYPE_XREF = 1, TYPE_DEFINED = 2 };

// Class types: the base-class information is a vector whose slot 1 is the
// byte offset of the base and slot 4 the vector of the direct bases; a base
// entry's type is the base type and its static and public flags say whether
// it is virtual and public. The virtual-table pointer field sits in the
// minimum-value slot and the method list in the maximum-value slot.
tree binfo_type(tree binfo) { return TREE_TYPE(binfo); }
tree binfo_offset(tree binfo) { return TREE_VEC_ELT(binfo, 1); }
tree binfo_basetypes(tree binfo) {
  return TREE_CODE(binfo) == TREE_VEC && TREE_VEC_LENGTH(binfo) > 4 ? TREE_VEC_ELT(binfo, 4) : nullptr;
}
bool binfo_via_virtual(tree binfo) { return TREE_STATIC(binfo); }
bool binfo_via_public(tree binfo) { return TREE_PUBLIC(binfo); }
tree type_vfield(tree type) { return TYPE_MIN_VALUE(type); }
tree type_methods(tree type) { return TYPE_MAX_VALUE(type); }
// The class that declares a method.
tree decl_class_context(tree decl) { return DECL_CONTEXT(decl); }
// The class that introduced a virtual-table pointer field: the C++ front
// end keeps it in the field's virtual-index slot, since a class that
// inherits the pointer has a copy of the field of its own.
tree vfield_class(tree field) {
  tree introduced = DECL_VINDEX(field);
  return introduced && TREE_CODE_CLASS(TREE_CODE(introduced)) == 't' ? introduced : DECL_CONTEXT(field);
}

void put(const char *s) { std::fputs(s, asmfile); }
void putch(int c) { std::fputc(c, asmfile); }
int int_number() { return TYPE_SYMTAB_ADDRESS(integer_type_node); }
int size_in_bits(tree type) { return static_cast<int>(TREE_INT_CST_LOW(TYPE_SIZE(type))); }
bool constant_size_p(tree node) { return node && TREE_CODE(node) == INTEGER_CST; }

void ref(tree type) { dbxout_type(type, 0, 0); }

void dbxout_type_name(tree type) {
  tree name = TYPE_NAME(type);
  tree id = nullptr;
  if (name && TREE_CODE(name) == IDENTIFIER_NODE)
    id = name;
  else if (name && TREE_CODE(name) == TYPE_DECL)
    id = DECL_NAME(name);
  if (!id) std::abort();
  put(IDENTIFIER_POINTER(id));
  current_sym_nchars += IDENTIFIER_LENGTH(id);
}

void print_octal(unsigned value, int digits) {
  for (int i = digits - 1; i >= 0; i--) std::fprintf(asmfile, "%01o", (value >> (3 * i)) & 7);
}

// A 64-bit constant in octal, cut to the precision of its type.
void print_int_cst_octal(tree c) {
  unsigned high = static_cast<unsigned>(TREE_INT_CST_HIGH(c));
  unsigned low = TREE_INT_CST_LOW(c);
  int precision = TREE_TYPE(c) ? TYPE_PRECISION(TREE_TYPE(c)) : 64;
  if (precision < 64) {
    if (precision > 32) {
      high &= (1u << (precision - 32)) - 1;
    } else {
      high = 0;
      if (precision < 32) low &= (1u << precision) - 1;
    }
  }
  put("0");
  std::fprintf(asmfile, "%o%01o", high >> 1, ((high & 1) << 2) | (low >> 30));
  print_octal(low & 0x3fffffff, 10);
}

void dbxout_range_type(tree type) {
  putch('r');
  if (TREE_TYPE(type))
    ref(TREE_TYPE(type));
  else if (TREE_CODE(type) != INTEGER_TYPE)
    ref(type);
  else
    std::fprintf(asmfile, "%d", int_number());
  tree min = TYPE_MIN_VALUE(type), max = TYPE_MAX_VALUE(type);
  if (min && TREE_CODE(min) == INTEGER_CST)
    std::fprintf(asmfile, ";%d", static_cast<int>(TREE_INT_CST_LOW(min)));
  else
    put(";0");
  if (max && TREE_CODE(max) == INTEGER_CST)
    std::fprintf(asmfile, ";%d;", static_cast<int>(TREE_INT_CST_LOW(max)));
  else
    put(";-1;");
}

void dbxout_args(tree args) {
  for (; args; args = TREE_CHAIN(args)) {
    putch(',');
    ref(TREE_VALUE(args));
    current_sym_nchars++;
  }
}

// Writes the member list of the record or union TYPE into the current stabs
// string: each field with its type, bit position and bit size, and, with
// the extensions, access letters, static members by their physical name
// and the virtual-table pointer. Members of variable size or position are
// left out; long strings are continued (dbxout_continue).
void dbxout_type_fields(tree type) {
  for (tree tem = TYPE_FIELDS(type); tem; tem = TREE_CHAIN(tem)) {
    tree_code code = TREE_CODE(tem);
    if (code == TYPE_DECL || code == CONST_DECL) continue;
    if (code == FIELD_DECL &&
        (!constant_size_p(DECL_FIELD_BITPOS(tem)) || !constant_size_p(DECL_SIZE(tem))))
      continue;
    if (code != FIELD_DECL && DECL_SIZE(tem) && !constant_size_p(DECL_SIZE(tem))) continue;

    if (tem != TYPE_FIELDS(type) && current_sym_nchars > 80) dbxout_continue();

    if (use_orv_debug_info_extensions && code == FIELD_DECL && DECL_VIRTUAL_P(tem) &&
        DECL_ASSEMBLER_NAME(tem)) {
      // The virtual-table pointer.
      have_used_extensions = 1;
      tree name = DECL_ASSEMBLER_NAME(tem);
      current_sym_nchars += 3 + IDENTIFIER_LENGTH(name);
      put(IDENTIFIER_POINTER(name));
      ref(decl_class_context(tem));
      putch(':');
      ref(TREE_TYPE(tem));
      std::fprintf(asmfile, ",%d;", static_cast<int>(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(tem))));
      continue;
    }

    if (DECL_NAME(tem)) {
      std::fprintf(asmfile, "%s:", IDENTIFIER_POINTER(DECL_NAME(tem)));
      current_sym_nchars += 2 + IDENTIFIER_LENGTH(DECL_NAME(tem));
    } else {
      putch(':');
      current_sym_nchars += 2;
    }

    if (use_orv_debug_info_extensions &&
        (TREE_PRIVATE(tem) || TREE_PROTECTED(tem) || code != FIELD_DECL)) {
      have_used_extensions = 1;
      putch('/');
      putch(TREE_PRIVATE(tem) ? '0' : TREE_PROTECTED(tem) ? '1' : '2');
      current_sym_nchars += 2;
    }

    ref(code == FIELD_DECL && DECL_BIT_FIELD_TYPE(tem) ? DECL_BIT_FIELD_TYPE(tem) : TREE_TYPE(tem));

    if (code == VAR_DECL) {
      if (use_orv_debug_info_extensions && TREE_STATIC(tem) && DECL_ASSEMBLER_NAME(tem)) {
        // A static member: the debugger finds it by its physical name.
        have_used_extensions = 1;
        tree name = DECL_ASSEMBLER_NAME(tem);
        std::fprintf(asmfile, ":%s;", IDENTIFIER_POINTER(name));
        current_sym_nchars += IDENTIFIER_LENGTH(name);
      } else {
        put(",0,0;");
      }
    } else if (code == FIELD_DECL) {
      std::fprintf(asmfile, ",%d,%d;", static_cast<int>(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(tem))),
                   static_cast<int>(TREE_INT_CST_LOW(DECL_SIZE(tem))));
    } else {
      put(",0,0;");
    }
    current_sym_nchars += 23;
  }
}

void dbxout_type_method_1(tree decl, const char *short_name) {
  int qualifier = 'A';
  int kind;
  tree type = TREE_TYPE(decl);
  bool is_virtual = DECL_VINDEX(decl) && TREE_CODE(DECL_VINDEX(decl)) == INTEGER_CST;
  if (TREE_CODE(type) == FUNCTION_TYPE) {
    kind = '?';
  } else {
    tree args = TYPE_ARG_TYPES(type);
    tree this_type = args && TREE_VALUE(args) ? TREE_TYPE(TREE_VALUE(args)) : nullptr;
    if (this_type && TREE_READONLY(this_type)) qualifier += 1;
    if (this_type && TREE_THIS_VOLATILE(this_type)) qualifier += 2;
    kind = is_virtual ? '*' : '.';
  }
  std::fprintf(asmfile, ":%s;%c%c%c", short_name,
               TREE_PRIVATE(decl) ? '0' : TREE_PROTECTED(decl) ? '1' : '2', qualifier, kind);
  current_sym_nchars += 6 + static_cast<int>(std::strlen(short_name));
  if (is_virtual) {
    std::fprintf(asmfile, "%d;", static_cast<int>(TREE_INT_CST_LOW(DECL_VINDEX(decl))));
    ref(decl_class_context(decl));
    putch(';');
    current_sym_nchars += 8;
  }
}

// Skips the qualifier letters and the digits of the class name's length
// (as far as they agree) in a mangled name.
const char *skip_mangled_class(const char *p, const char *length_text) {
  while (*p == 'C' || *p == 'V') p++;
  for (const char *d = length_text; *d && *p == *d; d++) p++;
  return p;
}

// Writes the methods of the class TYPE (with the extensions) into the
// current stabs string, grouped by name: each overload's type, its name
// with the class prefix taken off the mangled name, access, const/volatile
// qualifiers and, for virtual ones, the table index and class. Aborts when
// the class has no identifier for a name.
void dbxout_type_methods(tree type) {
  tree methods = type_methods(type);
  if (!methods) return;
  tree class_name = TYPE_NAME(type);
  if (class_name && TREE_CODE(class_name) == TYPE_DECL) class_name = DECL_NAME(class_name);
  if (!class_name || TREE_CODE(class_name) != IDENTIFIER_NODE) std::abort();
  const char *class_text = IDENTIFIER_POINTER(class_name);
  size_t class_len = static_cast<size_t>(IDENTIFIER_LENGTH(class_name));
  char length_text[16];
  std::snprintf(length_text, sizeof length_text, "%d", static_cast<int>(class_len));

  tree fndecl = methods;
  if (TREE_CODE(methods) != FUNCTION_DECL)
    fndecl = TREE_VEC_ELT(methods, 0) ? TREE_VEC_ELT(methods, 0) : TREE_VEC_ELT(methods, 1);

  while (fndecl) {
    tree name = DECL_NAME(fndecl);
    bool need_prefix = true;
    for (; fndecl && DECL_NAME(fndecl) == name; fndecl = TREE_CHAIN(fndecl)) {
      if (current_sym_nchars > 80) dbxout_continue();
      if (DECL_IGNORED_P(fndecl)) continue;

      const char *method_name = IDENTIFIER_POINTER(name);
      size_t method_len = static_cast<size_t>(IDENTIFIER_LENGTH(name));
      const char *mangled = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(fndecl));
      const char *short_name = mangled;
      int spell_args = 0;
      if (!std::strncmp(mangled, method_name, method_len)) {
        const char *p = mangled + method_len;
        if (p[0] == '_' && p[1] == '_') {
          p = skip_mangled_class(p + 2, length_text);
          if (!std::strncmp(p, class_text, class_len)) p += class_len;
          short_name = p;
        }
      } else if (mangled[0] == '_' && mangled[1] == '_') {
        // Constructors.
        const char *p = skip_mangled_class(mangled + 2, length_text);
        if (!std::strncmp(p, class_text, class_len)) short_name = p + class_len;
      } else {
        spell_args = 1;
      }

      if (need_prefix) {
        std::fprintf(asmfile, "%s::", method_name);
        current_sym_nchars += 2 + static_cast<int>(method_len);
        need_prefix = false;
      }
      dbxout_type(TREE_TYPE(fndecl), 0, spell_args);
      dbxout_type_method_1(fndecl, short_name);
    }
    if (!need_prefix) {
      putch(';');
      current_sym_nchars++;
    }
  }
}

// Writes the record or union TYPE (type number NUMBER) into the current
// stabs string: a cross-reference only ("xs"/"xu", the type marked
// TYPE_XREF in typevec) when its size is not constant or, unless FULL, it
// is named; else its size, base classes, fields and, with the extensions,
// methods and the virtual-table pointer's class.
void dbxout_record(tree type, int full, int number) {
  tree binfo = TYPE_BINFO(type);
  tree bases = binfo ? binfo_basetypes(binfo) : nullptr;
  int n_baseclasses = bases ? TREE_VEC_LENGTH(bases) : 0;
  bool is_record = TREE_CODE(type) == RECORD_TYPE;
  tree name = TYPE_NAME(type);

  if (!constant_size_p(TYPE_SIZE(type)) ||
      (name && !(TREE_CODE(name) == TYPE_DECL && DECL_IGNORED_P(name)) && !full)) {
    // Only a cross-reference; the definition comes with the type's own name.
    put(is_record ? "xs" : "xu");
    current_sym_nchars += 3;
    if (name)
      dbxout_type_name(type);
    else
      std::fprintf(asmfile, "$$%d", anonymous_type_number++);
    putch(':');
    typevec[number] = TYPE_XREF;
    return;
  }

  std::fprintf(asmfile, "%c%d", is_record ? 's' : 'u', int_size_in_bytes(type));
  if (use_orv_debug_info_extensions && n_baseclasses) {
    have_used_extensions = 1;
    std::fprintf(asmfile, "!%d,", n_baseclasses);
    current_sym_nchars += 8;
  }
  for (int i = 0; i < n_baseclasses; i++) {
    tree child = TREE_VEC_ELT(bases, i);
    int offset = wrap_mul(static_cast<int>(TREE_INT_CST_LOW(binfo_offset(child))), 8);
    if (use_orv_debug_info_extensions) {
      have_used_extensions = 1;
      putch(binfo_via_virtual(child) ? '1' : '0');
      putch(binfo_via_public(child) ? '2' : '0');
      std::fprintf(asmfile, "%d,", offset);
      current_sym_nchars += 15;
      ref(binfo_type(child));
      putch(';');
    } else {
      dbxout_type_name(binfo_type(child));
      putch(':');
      dbxout_type(binfo_type(child), full, 0);
      std::fprintf(asmfile, ",%d,%d;", offset, size_in_bits(binfo_type(child)));
      current_sym_nchars += 20;
    }
  }
  current_sym_nchars += 11;
  dbxout_type_fields(type);
  if (use_orv_debug_info_extensions && type_methods(type)) {
    have_used_extensions = 1;
    dbxout_type_methods(type);
  }
  putch(';');
  if (use_orv_debug_info_extensions && is_record && type_vfield(type)) {
    have_used_extensions = 1;
    putch('~');
    putch('%');
    ref(vfield_class(type_vfield(type)));
    putch(';');
    current_sym_nchars += 3;
  }
}

void dbxout_enum(tree type, int full, int number) {
  tree name = TYPE_NAME(type);
  if (!TYPE_SIZE(type) || (name && !(TREE_CODE(name) == TYPE_DECL && DECL_IGNORED_P(name)) && !full)) {
    put("xe");
    current_sym_nchars += 3;
    dbxout_type_name(type);
    putch(':');
    typevec[number] = TYPE_XREF;
    return;
  }
  if (use_orv_debug_info_extensions && TYPE_PRECISION(type) != TYPE_PRECISION(integer_type_node))
    std::fprintf(asmfile, "@s%d;", TYPE_PRECISION(type));
  putch('e');
  current_sym_nchars++;
  for (tree tem = TYPE_VALUES(type); tem; tem = TREE_CHAIN(tem)) {
    tree value = TREE_VALUE(tem);
    std::fprintf(asmfile, "%s:", IDENTIFIER_POINTER(TREE_PURPOSE(tem)));
    if (TREE_INT_CST_HIGH(value) == 0)
      std::fprintf(asmfile, "%lu", static_cast<unsigned long>(TREE_INT_CST_LOW(value)));
    else if (TREE_INT_CST_HIGH(value) == -1 && static_cast<int>(TREE_INT_CST_LOW(value)) < 0)
      std::fprintf(asmfile, "%ld", static_cast<long>(static_cast<int>(TREE_INT_CST_LOW(value))));
    else
      print_int_cst_octal(value);
    putch(',');
    current_sym_nchars += 20 + IDENTIFIER_LENGTH(TREE_PURPOSE(tem));
    if (TREE_CHAIN(tem) && current_sym_nchars > 80) dbxout_continue();
  }
  putch(';');
  current_sym_nchars++;
}

void dbxout_method_type(tree type, int spell_args) {
  if (!use_orv_debug_info_extensions) {
    ref(TREE_TYPE(type));
    return;
  }
  have_used_extensions = 1;
  putch('#');
  current_sym_nchars++;
  if (!spell_args) {
    putch('#');
    ref(TREE_TYPE(type));
    putch(';');
    current_sym_nchars++;
  } else {
    ref(TYPE_METHOD_BASETYPE(type));
    putch(',');
    current_sym_nchars++;
    ref(TREE_TYPE(type));
    dbxout_args(TYPE_ARG_TYPES(type));
    putch(';');
    current_sym_nchars++;
  }
}

void grow_typevec() {
  int new_len = typevec_len * 2;
  auto *grown = static_cast<unsigned char *>(std::realloc(typevec, static_cast<size_t>(new_len)));
  if (!grown) std::abort();
  std::memset(grown + typevec_len, 0, static_cast<size_t>(new_len - typevec_len));
  typevec = grown;
  typevec_len = new_len;
}

}  // namespace

void dbxout_continue() {
  put("\\\\");
  dbxout_finish_symbol(nullptr);
  std::fprintf(asmfile, "%s \"", ".stabs");
  current_sym_nchars = 0;
}

namespace {

// An integer type: a range of itself for plain char, bounds in octal for
// a type wider than a host word (with the extensions), else its range.
void dbxout_integer_type(tree type, int number) {
  bool ext = use_orv_debug_info_extensions;
  if (type == char_type_node && !TREE_UNSIGNED(type)) {
    std::fprintf(asmfile, "r%d;0;127;", number);
  } else if (ext && (TYPE_PRECISION(type) > TYPE_PRECISION(integer_type_node) ||
                     TYPE_PRECISION(type) > 32)) {
    // Wider than a host word: the bounds in octal.
    std::fprintf(asmfile, "r%d;", int_number());
    print_int_cst_octal(TYPE_MIN_VALUE(type));
    putch(';');
    print_int_cst_octal(TYPE_MAX_VALUE(type));
    putch(';');
  } else {
    dbxout_range_type(type);
  }
  current_sym_nchars += 25;
}

// A complex type: a floating range of the component's size, or a
// structure of two integer fields.
void dbxout_complex_type(tree type, int number) {
  tree component = TREE_TYPE(type);
  if (TREE_CODE(component) == REAL_TYPE) {
    std::fprintf(asmfile, "r%d;%d;0;", number, int_size_in_bytes(component));
    current_sym_nchars += 15;
  } else {
    // A complex integer type becomes a structure of two fields.
    std::fprintf(asmfile, "s%d", int_size_in_bytes(type));
    put("real:");
    current_sym_nchars += 10;
    ref(component);
    std::fprintf(asmfile, ",%d,%d;", 0, TYPE_PRECISION(component));
    current_sym_nchars += 8;
    put("imag:");
    current_sym_nchars += 5;
    ref(component);
    std::fprintf(asmfile, ",%d,%d;;", TYPE_PRECISION(component), TYPE_PRECISION(component));
    current_sym_nchars += 9;
  }
}

// The type described: int for an erroneous one, else its main variant;
// one whose name asks for no debugging information is only referred to
// (FULL cleared).
tree described_type(tree type, int &full) {
  if (type == error_mark_node) return integer_type_node;
  type = TYPE_MAIN_VARIANT(type);
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL && TYPE_DECL_SUPPRESS_DEBUG(name)) full = 0;
  return type;
}

// The type's number, given at its first mention, written. True when the
// definition follows: the type is not yet defined, and when it was only
// referred to before, the full definition is wanted and its size known.
bool write_type_number(tree type, int full, int *number) {
  if (TYPE_SYMTAB_ADDRESS(type) == 0) {
    TYPE_SYMTAB_ADDRESS(type) = next_type_number++;
    if (next_type_number == typevec_len) grow_typevec();
  }
  *number = TYPE_SYMTAB_ADDRESS(type);
  std::fprintf(asmfile, "%d", *number);
  current_sym_nchars += 3;

  switch (typevec[*number]) {
    case TYPE_DEFINED:
      return false;
    case TYPE_XREF:
      if (!full || !constant_size_p(TYPE_SIZE(type))) return false;
      break;
    default:
      break;
  }
  return true;
}

// The definition after "=", by the type's code. A definition that ends
// with a reference to one more type (an array's element, a pointer's
// target, a function's value) returns that type instead of writing it, so
// that a chain of a hundred thousand array dimensions is written by a
// loop rather than as deep a recursion.
tree dbxout_type_definition(tree type, int full, int spell_args, int number) {
  bool ext = use_orv_debug_info_extensions;
  switch (TREE_CODE(type)) {
    case VOID_TYPE:
    case LANG_TYPE:
      std::fprintf(asmfile, "%d", number);
      current_sym_nchars += 3;
      break;

    case INTEGER_TYPE:
      dbxout_integer_type(type, number);
      break;

    case REAL_TYPE:
      std::fprintf(asmfile, "r%d;%d;0;", int_number(), int_size_in_bytes(type));
      current_sym_nchars += 16;
      break;

    case COMPLEX_TYPE:
      dbxout_complex_type(type, number);
      break;

    case CHAR_TYPE:
      if (ext)
        std::fprintf(asmfile, "@s%d;-20;", size_in_bits(type));
      else
        std::fprintf(asmfile, "r%d;0;%d;", TYPE_SYMTAB_ADDRESS(char_type_node),
                     TREE_UNSIGNED(type) ? 255 : 127);
      current_sym_nchars += 9;
      break;

    case BOOLEAN_TYPE:
      if (ext)
        std::fprintf(asmfile, "@s%d;-16;", size_in_bits(type));
      else
        put("eFalse:0,True:1,;");
      current_sym_nchars += 17;
      break;

    case FILE_TYPE:
      putch('d');
      current_sym_nchars++;
      return TREE_TYPE(type);

    case SET_TYPE:
      if (ext) {
        have_used_extensions = 1;
        std::fprintf(asmfile, "@s%d;", size_in_bits(type));
        if (TYPE_STRING_FLAG(type)) put("@S;");
      }
      putch('S');
      current_sym_nchars++;
      return TYPE_DOMAIN(type);

    case ARRAY_TYPE:
      if (ext && TYPE_STRING_FLAG(type)) {
        have_used_extensions = 1;
        put("@S;");
      }
      if (!TYPE_DOMAIN(type)) {
        std::fprintf(asmfile, "ar%d;0;-1;", int_number());
      } else {
        putch('a');
        dbxout_range_type(TYPE_DOMAIN(type));
      }
      current_sym_nchars += 17;
      return TREE_TYPE(type);

    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
      dbxout_record(type, full, number);
      break;

    case ENUMERAL_TYPE:
      dbxout_enum(type, full, number);
      break;

    case POINTER_TYPE:
      putch('*');
      current_sym_nchars++;
      return TREE_TYPE(type);

    case REFERENCE_TYPE:
      if (ext) have_used_extensions = 1;
      putch(ext ? '&' : '*');
      current_sym_nchars++;
      return TREE_TYPE(type);

    case OFFSET_TYPE:
      if (ext) {
        have_used_extensions = 1;
        putch('@');
        current_sym_nchars++;
        ref(TYPE_OFFSET_BASETYPE(type));
        putch(',');
        current_sym_nchars++;
        return TREE_TYPE(type);
      }
      return integer_type_node;

    case METHOD_TYPE:
      dbxout_method_type(type, spell_args);
      break;

    case FUNCTION_TYPE:
      putch('f');
      current_sym_nchars++;
      return TREE_TYPE(type);

    default:
      std::abort();
  }
  return nullptr;
}

}  // namespace

void dbxout_type(tree type, int full, int spell_args) {
  // Each type of a chain is referred to as ref() would: not in full.
  for (; type != nullptr; full = 0, spell_args = 0) {
    type = described_type(type, full);
    int number;
    if (!write_type_number(type, full, &number)) return;
    putch('=');
    current_sym_nchars++;
    typevec[number] = TYPE_DEFINED;
    type = dbxout_type_definition(type, full, spell_args, number);
  }
}

}  // namespace compiler
