// The mangler: the assembler names of functions with C++ linkage, member
// functions, constructors, operators, conversion operators and static data
// members, and the encodings of types that serve as names of type
// descriptors and as exception-type strings. Every object the compiler
// writes must agree on these names to the byte, and the object-file tools'
// demangler reads them back, so the format is fixed, irregularities and all.
//
// All builders append to one scratch object; a string result is the start
// of that object and lasts until the next reset, so callers turn it into an
// identifier (or copy it) at once.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/chain_repeat.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"
#include "compiler/output/varasm.h"

namespace compiler {

obstack scratch_obstack;
char *scratch_firstobj;

namespace {

// The repeat table of the parameter list being mangled: one slot per
// element, the number filled and the repetitions of the previous element
// still to be written.
std::vector<tree> *typevec;
int maxtype;
int nrepeats;

// Nonzero: list elements are written in full, never folded into repeats
// or back-references.
int nofold;

// Set after an integral template-argument value: the next length-prefixed
// name or value starts with "_" so that a reader can tell the number from
// the length.
int numeric_output_need_bar;

// Template parameters met while mangling are numbered from this counter.
int template_parm_counter;

void ob_grow(const char *text, size_t length) { obstack_grow(&scratch_obstack, text, static_cast<long>(length)); }
void ob_text(const char *text) { ob_grow(text, std::strlen(text)); }
void ob_char(char c) { obstack_1grow(&scratch_obstack, c); }

// Frees the scratch object back to its start (nothing before init_method).
void reset_scratch() {
  if (!scratch_firstobj) return;
  obstack_free(&scratch_obstack, scratch_firstobj);
  scratch_firstobj = static_cast<char *>(obstack_alloc(&scratch_obstack, 0));
}

char *scratch_result(int terminate) {
  if (terminate) ob_char('\0');
  return obstack_base(&scratch_obstack);
}

// A number in decimal; a negative one as "m" and its magnitude.
void icat(long value) {
  unsigned long magnitude = static_cast<unsigned long>(value);
  if (value < 0) {
    ob_char('m');
    magnitude = 0UL - magnitude;
  }
  char digits[24];
  char *end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  ob_grow(digits, static_cast<size_t>(end - digits));
}

// A count or table index: a number followed by "_" when it has more than
// one digit.
void icat_count(int value) {
  icat(value);
  if (value > 9) ob_char('_');
}

void build_overload_name_1(tree types, int list_element);
void build_overload_name_list(tree parmtypes);

// The low word of an integer constant as a number. A negative constant of
// a 64-bit type is written "m" and its magnitude, which must fit in a signed
// word (else the low word of the magnitude is still written).
void build_overload_int(tree value) {
  my_friendly_assert(TREE_CODE(value) == INTEGER_CST, 243);
  tree type = TREE_TYPE(value);
  if (type && TYPE_PRECISION(type) == 64 && TREE_INT_CST_HIGH(value) < 0) {
    unsigned long long whole = (static_cast<unsigned long long>(static_cast<unsigned>(TREE_INT_CST_HIGH(value))) << 32) |
                               TREE_INT_CST_LOW(value);
    unsigned long long magnitude = 0ULL - whole;
    if (magnitude > 0x7fffffffULL) sorry("%s", "conversion of long long as PT parameter");
    ob_char('m');
    icat(static_cast<long>(magnitude & 0xffffffffULL));
    return;
  }
  icat(static_cast<long>(static_cast<int>(TREE_INT_CST_LOW(value))));
}

// A name as its length and its characters, with the bar first when a
// numeric value came just before.
void write_length_prefixed(const char *text) {
  if (numeric_output_need_bar) {
    ob_char('_');
    numeric_output_need_bar = 0;
  }
  icat(static_cast<long>(std::strlen(text)));
  ob_text(text);
}

// A pointer-to-member-function constant: delta, index and the function.
void build_overload_ptrmemfunc_value(tree value) {
  if (TREE_CODE(value) != CONSTRUCTOR) {
    sorry("%s", "template instantiation with pointer to method that is too complex");
    return;
  }
  tree elts = CONSTRUCTOR_ELTS(value);
  tree delta = elts ? TREE_VALUE(elts) : nullptr;
  tree idx = delta && TREE_CHAIN(elts) ? TREE_VALUE(TREE_CHAIN(elts)) : nullptr;
  tree pfn = idx && TREE_CHAIN(TREE_CHAIN(elts)) ? TREE_VALUE(TREE_CHAIN(TREE_CHAIN(elts))) : nullptr;
  if (pfn && TREE_CODE(pfn) == CONSTRUCTOR && CONSTRUCTOR_ELTS(pfn))
    pfn = TREE_VALUE(CONSTRUCTOR_ELTS(pfn));
  if (!delta || !idx || !pfn || TREE_CODE(strip_nops(delta)) != INTEGER_CST ||
      TREE_CODE(strip_nops(idx)) != INTEGER_CST) {
    sorry("%s", "template instantiation with pointer to method that is too complex");
    return;
  }
  build_overload_int(strip_nops(delta));
  ob_char('_');
  build_overload_int(strip_nops(idx));
  ob_char('_');
  pfn = strip_nops(pfn);
  if (TREE_CODE(pfn) == ADDR_EXPR && TREE_CODE(TREE_OPERAND(pfn, 0)) == FUNCTION_DECL) {
    numeric_output_need_bar = 0;
    write_length_prefixed(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(TREE_OPERAND(pfn, 0))));
  } else if (TREE_CODE(pfn) == INTEGER_CST) {
    ob_char('i');
    build_overload_int(pfn);
    numeric_output_need_bar = 1;
  } else {
    sorry("%s", "template instantiation with pointer to method that is too complex");
  }
}

// The value of a template argument of a value parameter of type `type`,
// appended to the mangled name being built: an integer, enumerator, bool
// or constant member pointer as its number (a bar separating it from a
// following number), a pointer to a member function by its own form, the
// address of a variable or function by its length-prefixed name.  Any
// other value is not supported (an internal error after the message).
void build_overload_value(tree type, tree value) {
  value = strip_nops(value);
  if (numeric_output_need_bar) {
    ob_char('_');
    numeric_output_need_bar = 0;
  }
  if (TYPE_PTRMEMFUNC_P(type)) {
    build_overload_ptrmemfunc_value(value);
    return;
  }
  switch (TREE_CODE(type)) {
    case INTEGER_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
      build_overload_int(value);
      numeric_output_need_bar = 1;
      return;
    case OFFSET_TYPE:
      if (TREE_CODE(value) == INTEGER_CST) {
        build_overload_int(value);
        numeric_output_need_bar = 1;
      } else {
        sorry("%s", "unknown pointer to member constant");
      }
      return;
    case POINTER_TYPE:
      if (TREE_CODE(value) == INTEGER_CST) {
        build_overload_int(value);
        numeric_output_need_bar = 1;
        return;
      }
      if (TREE_CODE(value) == ADDR_EXPR) {
        tree object = TREE_OPERAND(value, 0);
        if (TREE_CODE(object) == VAR_DECL) {
          my_friendly_assert(DECL_NAME(object) != nullptr, 245);
          write_length_prefixed(IDENTIFIER_POINTER(DECL_NAME(object)));
          return;
        }
        if (TREE_CODE(object) == FUNCTION_DECL) {
          my_friendly_assert(DECL_NAME(object) != nullptr, 246);
          write_length_prefixed(IDENTIFIER_POINTER(DECL_NAME(object)));
          return;
        }
      }
      my_friendly_abort(71);
    default:
      sorry("conversion of %s as template parameter", tree_code_name[TREE_CODE(type)]);
      my_friendly_abort(72);
  }
}

// An identifier: the template form for the name of a class-template
// instance, else length and text.
void build_overload_identifier(tree name) {
  tree info = TREE_CODE(name) == IDENTIFIER_NODE ? IDENTIFIER_TEMPLATE(name) : nullptr;
  if (info && TREE_PURPOSE(info) && TREE_VALUE(info)) {
    tree tmpl = TREE_PURPOSE(info);
    tree arglist = TREE_VALUE(info);
    tree parmlist = DECL_ARGUMENTS(tmpl);
    int nparms = TREE_VEC_LENGTH(parmlist);
    ob_char('t');
    icat(static_cast<long>(IDENTIFIER_LENGTH(DECL_NAME(tmpl))));
    ob_text(IDENTIFIER_POINTER(DECL_NAME(tmpl)));
    icat(nparms);
    for (int i = 0; i < nparms; i++) {
      tree parm = TREE_VALUE(TREE_VEC_ELT(parmlist, i));
      tree arg = TREE_VEC_ELT(arglist, i);
      if (TREE_CODE(parm) == TYPE_DECL) {
        ob_char('Z');
        build_overload_name(arg, 0, 0);
      } else {
        my_friendly_assert(TREE_CODE(parm) == PARM_DECL, 242);
        tree type = TREE_TYPE(parm);
        if (uses_template_parms(type))
          type = tsubst(type, &TREE_VEC_ELT(arglist, 0), TREE_VEC_LENGTH(arglist), nullptr);
        build_overload_name(type, 0, 0);
        build_overload_value(type, arg);
      }
    }
    return;
  }
  my_friendly_assert(TREE_CODE(name) == IDENTIFIER_NODE, 248);
  write_length_prefixed(IDENTIFIER_POINTER(name));
}

// The scope enclosing a scope or a class's name declaration, a class by its
// name declaration; null at the end of the chain.
tree enclosing_scope(tree scope) {
  tree context = DECL_CONTEXT(scope);
  if (context && TREE_CODE_CLASS(TREE_CODE(context)) == 't') {
    tree name = TYPE_NAME(context);
    context = name && TREE_CODE(name) == TYPE_DECL ? name : NULL_TREE;
  }
  return context;
}

// The scopes enclosing a class's name declaration, innermost first: function
// declarations, class name declarations and other scopes.
std::vector<tree> enclosing_scopes(tree decl) {
  std::vector<tree> scopes;
  // After errors a class can be named inside itself: a scope met again
  // ends the chain.
  std::size_t scopes_met = distinct_chain_length(decl, enclosing_scope) - 1;
  tree context = decl;
  for (std::size_t i = 0; i < scopes_met; i++) {
    context = enclosing_scope(context);
    scopes.push_back(context);
  }
  return scopes;
}

// The chain of names from the outermost scope to the class itself.
void build_overload_nested_name(tree decl, const std::vector<tree> &scopes) {
  for (size_t i = scopes.size(); i-- > 0;) {
    tree scope = scopes[i];
    if (TREE_CODE(scope) == FUNCTION_DECL) {
      char label[32];
      std::string text = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(scope));
      std::snprintf(label, sizeof label, ".%d", var_labelno++);
      text += label;
      write_length_prefixed(text.c_str());
    } else {
      build_overload_identifier(DECL_NAME(scope));
    }
  }
  build_overload_identifier(DECL_NAME(decl));
}

// The qualified name of the nested class name declaration DECL, appended
// to the buffer: what pushtag gives it as its assembler name.
void build_overload_nested_class_name(tree decl, const std::vector<tree> &scopes) {
  int names = static_cast<int>(scopes.size()) + 1;
  ob_char('Q');
  if (names > 9) ob_char('_');
  icat_count(names);
  numeric_output_need_bar = 0;
  build_overload_nested_name(decl, scopes);
}

// The name of a class, union or enumeration.
void build_overload_class_name(tree type) {
  tree name = TYPE_NAME(type);
  if (!name) return;
  if (TREE_CODE(name) != TYPE_DECL) {
    build_overload_identifier(name);
    return;
  }
  if (assembler_name_waits(name)) class_decl_assembler_name(name);
  if (DECL_ASSEMBLER_NAME(name) && DECL_ASSEMBLER_NAME(name) != DECL_NAME(name)) {
    ob_text(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(name)));
    return;
  }
  std::vector<tree> scopes = enclosing_scopes(name);
  if (scopes.empty()) {
    build_overload_identifier(DECL_NAME(name));
    return;
  }
  build_overload_nested_class_name(name, scopes);
}

// A parameter list inside a function or method type: "e" when it has no
// prototype, "v" when empty, else its elements in full.
void build_overload_inner_list(tree parms) {
  if (!parms) {
    ob_char('e');
    return;
  }
  if (parms == void_list_node) {
    ob_char('v');
    return;
  }
  int old_nofold = nofold;
  nofold = 1;
  build_overload_name_list(parms);
  nofold = old_nofold;
}

bool integral_main_variant(tree type, tree node) { return node && TYPE_MAIN_VARIANT(type) == node; }

void build_overload_integer_type(tree type) {
  tree main = TYPE_MAIN_VARIANT(type);
  if (main == integer_type_node || main == unsigned_type_node)
    ob_char('i');
  else if (main == long_integer_type_node || main == long_unsigned_type_node)
    ob_char('l');
  else if (main == short_integer_type_node || main == short_unsigned_type_node)
    ob_char('s');
  else if (main == signed_char_type_node)
    ob_text("Sc");
  else if (main == char_type_node || main == unsigned_char_type_node)
    ob_char('c');
  else if (integral_main_variant(type, wchar_type_node))
    ob_char('w');
  else if (main == long_long_integer_type_node || main == long_long_unsigned_type_node)
    ob_char('x');
  else
    my_friendly_abort(73);
}

// One type, with its prefixes. `list_element` is set for an element of the
// parameter list being mangled: only then is a class written with "G".
void build_overload_name_1(tree type, int list_element) {
  if (TYPE_PTRMEMFUNC_P(type)) type = TYPE_PTRMEMFUNC_FN_TYPE(type);
  if (TREE_READONLY(type)) ob_char('C');
  if (TREE_CODE(type) == INTEGER_TYPE && unsigned_type(TYPE_MAIN_VARIANT(type)) == TYPE_MAIN_VARIANT(type))
    ob_char('U');
  if (TREE_THIS_VOLATILE(type)) ob_char('V');
  switch (TREE_CODE(type)) {
    case INTEGER_TYPE:
      build_overload_integer_type(type);
      return;
    case BOOLEAN_TYPE:
      ob_char('b');
      return;
    case REAL_TYPE: {
      tree main = TYPE_MAIN_VARIANT(type);
      if (main == long_double_type_node)
        ob_char('r');
      else if (main == double_type_node)
        ob_char('d');
      else if (main == float_type_node)
        ob_char('f');
      else
        my_friendly_abort(74);
      return;
    }
    case VOID_TYPE:
      ob_char('v');
      return;
    case POINTER_TYPE:
      ob_char('P');
      build_overload_name_1(TREE_TYPE(type), 0);
      return;
    case REFERENCE_TYPE:
      ob_char('R');
      build_overload_name_1(TREE_TYPE(type), 0);
      return;
    case ARRAY_TYPE: {
      ob_char('A');
      tree domain = TYPE_DOMAIN(type);
      if (!domain) {
        error("%s", "pointer or reference to array of unknown bound in parm type");
      } else if (TYPE_MAX_VALUE(domain) && TREE_CODE(TYPE_MAX_VALUE(domain)) == INTEGER_CST) {
        icat(static_cast<long>(TREE_INT_CST_LOW(TYPE_MAX_VALUE(domain))) + 1);
      }
      ob_char('_');
      build_overload_name_1(TREE_TYPE(type), 0);
      return;
    }
    case OFFSET_TYPE:
      ob_char('O');
      build_overload_name_1(TYPE_OFFSET_BASETYPE(type), 0);
      ob_char('_');
      build_overload_name_1(TREE_TYPE(type), 0);
      return;
    case FUNCTION_TYPE:
      ob_char('F');
      build_overload_inner_list(TYPE_ARG_TYPES(type));
      ob_char('_');
      build_overload_name_1(TREE_TYPE(type), 0);
      return;
    case METHOD_TYPE: {
      ob_char('M');
      build_overload_name_1(TYPE_METHOD_BASETYPE(type), 0);
      tree parms = TYPE_ARG_TYPES(type);
      tree object = parms ? TREE_TYPE(TREE_VALUE(parms)) : nullptr;
      if (object && TREE_READONLY(object)) ob_char('C');
      if (object && TREE_THIS_VOLATILE(object)) ob_char('V');
      ob_char('F');
      build_overload_inner_list(parms ? TREE_CHAIN(parms) : nullptr);
      ob_char('_');
      build_overload_name_1(TREE_TYPE(type), 0);
      return;
    }
    case RECORD_TYPE:
    case UNION_TYPE:
      if (list_element) ob_char('G');
      build_overload_class_name(type);
      return;
    case ENUMERAL_TYPE:
      build_overload_class_name(type);
      return;
    case LANG_TYPE:
      ob_char('?');
      return;
    case TEMPLATE_TYPE_PARM:
    case TEMPLATE_CONST_PARM:
    case UNINSTANTIATED_P_TYPE: {
      char digit_buffer[128];
      std::snprintf(digit_buffer, sizeof digit_buffer, " *%d", template_parm_counter++);
      ob_text(digit_buffer);
      return;
    }
    case ERROR_MARK:
      return;
    default:
      my_friendly_abort(75);
  }
}

// Writes the pending repetitions of `type` (or, with none pending, a
// back-reference to it): "N" and the count, or "T", then the index of the
// type's first slot.
void flush_repeats(tree type) {
  int index = 0;
  while (index < maxtype && (*typevec)[static_cast<size_t>(index)] != type) index++;
  if (nrepeats > 1) {
    ob_char('N');
    icat_count(nrepeats);
  } else {
    ob_char('T');
  }
  icat_count(index);
  nrepeats = 0;
}

// The elements of a parameter list; with `nofold` clear, repeated and
// remembered types become repeats and back-references.
void build_overload_name_list(tree parmtypes) {
  tree previous = nullptr;
  bool first = true;
  for (tree parm = parmtypes; parm; parm = TREE_CHAIN(parm)) {
    tree type = TREE_VALUE(parm);
    bool is_void = type == void_type_node;
    if (nofold) {
      if (is_void) return;
      build_overload_name_1(type, 1);
      continue;
    }
    if (maxtype < static_cast<int>(typevec->size())) (*typevec)[static_cast<size_t>(maxtype)] = type;
    else typevec->push_back(type);
    maxtype++;
    if (!first && TREE_USED(type) && type == previous) {
      nrepeats++;
      previous = type;
      continue;
    }
    if (nrepeats) flush_repeats(previous);
    first = false;
    previous = type;
    if (is_void) return;
    if (TREE_USED(type)) {
      flush_repeats(type);
      continue;
    }
    if (!(TYPE_MAIN_VARIANT(type) == type &&
          (TREE_CODE(type) == INTEGER_TYPE || TREE_CODE(type) == REAL_TYPE)))
      TREE_USED(type) = 1;
    build_overload_name_1(type, 1);
  }
  // A list without the void element takes a variable number of arguments.
  if (!nofold && nrepeats && maxtype > 0) flush_repeats((*typevec)[static_cast<size_t>(maxtype - 1)]);
  ob_char('e');
}

}  // namespace

void init_method() {
  kiv_obstack_init(&scratch_obstack);
  scratch_firstobj = static_cast<char *>(obstack_alloc(&scratch_obstack, 0));
}

char *build_overload_name(tree types, int reset, int terminate) {
  if (reset) reset_scratch();
  numeric_output_need_bar = 0;
  if (TREE_CODE(types) != TREE_LIST) {
    build_overload_name_1(types, 0);
  } else {
    // A list handed here directly keeps its own repeat table.
    std::vector<tree> *saved_vec = typevec;
    int saved_max = maxtype, saved_repeats = nrepeats;
    std::vector<tree> local;
    if (!typevec || nofold) {
      typevec = &local;
      maxtype = 0;
      nrepeats = 0;
    }
    build_overload_name_list(types);
    typevec = saved_vec;
    maxtype = saved_max;
    nrepeats = saved_repeats;
  }
  return scratch_result(terminate);
}

tree build_decl_overload(tree dname, tree parms, int for_method) {
  if (!for_method && parms && TREE_CODE(parms) == TREE_LIST) {
    if (dname == ansi_opname[DL_EXPR]) return get_identifier("__builtin_delete");
    if (dname == ansi_opname[VEC_DL_EXPR]) return get_identifier("__builtin_vec_delete");
    if (TREE_CHAIN(parms) == void_list_node) {
      if (dname == ansi_opname[NW_EXPR]) return get_identifier("__builtin_new");
      if (dname == ansi_opname[VEC_NW_EXPR]) return get_identifier("__builtin_vec_new");
    }
  }
  reset_scratch();
  numeric_output_need_bar = 0;
  if (for_method != 2) ob_text(IDENTIFIER_POINTER(dname));
  ob_text("__");

  std::vector<tree> table;
  table.reserve(static_cast<size_t>(parms ? list_length(parms) + 1 : 1));
  std::vector<tree> *saved_vec = typevec;
  typevec = &table;
  maxtype = 0;
  nrepeats = 0;
  nofold = 0;

  if (for_method) {
    // A signature member's object argument is a signature pointer record:
    // it stands for the signature, qualified as the object it points to.
    tree object = TREE_VALUE(parms);
    if (TREE_CODE(object) == RECORD_TYPE && TYPE_LANG_SPECIFIC(object) && IS_SIGNATURE_POINTER(object)) {
      tree target = TREE_TYPE(TREE_TYPE(TYPE_FIELDS(object)));
      object = build_type_variant(SIGNATURE_TYPE(object), TREE_READONLY(target), TREE_THIS_VOLATILE(target));
    } else {
      object = TREE_TYPE(object);
    }
    build_overload_name_1(object, 0);
    table.push_back(object);
    maxtype = 1;
    TREE_USED(object) = 1;
    if (TREE_CHAIN(parms))
      build_overload_name_list(TREE_CHAIN(parms));
    else
      ob_char('e');
  } else {
    ob_char('F');
    if (!parms)
      ob_char('e');
    else if (parms == void_list_node)
      ob_char('v');
    else
      build_overload_name_list(parms);
  }

  for (int i = 0; i < maxtype; i++) TREE_USED(table[static_cast<size_t>(i)]) = 0;
  typevec = saved_vec;
  maxtype = 0;
  nrepeats = 0;

  ob_char('\0');
  tree result = get_identifier(obstack_base(&scratch_obstack));
  if (IDENTIFIER_OPNAME_P(dname)) IDENTIFIER_OPNAME_P(result) = 1;
  return result;
}

tree build_typename_overload(tree type) {
  reset_scratch();
  ob_text(IDENTIFIER_POINTER(ansi_opname[TYPE_EXPR]));
  nofold = 1;
  build_overload_name(type, 0, 1);
  tree id = get_identifier(obstack_base(&scratch_obstack));
  IDENTIFIER_OPNAME_P(id) = 1;
  IDENTIFIER_TYPENAME_P(id) = 1;
  TREE_TYPE(id) = type;
  return id;
}

tree build_t_desc_overload(tree type) {
  reset_scratch();
  ob_text("TD.");
  nofold = 1;
  build_overload_name(type, 0, 1);
  return get_identifier(obstack_base(&scratch_obstack));
}

tree build_static_name(tree context, tree name) {
  std::string text = "_";
  text += build_overload_name(context, 1, 1);
  text += '.';
  text += IDENTIFIER_POINTER(name);
  return get_identifier(text.c_str());
}

tree waiting_assembler_name() {
  // A space is in no assembler name made from declarations.
  static tree waiting = get_identifier(" waiting assembler name");
  return waiting;
}

bool class_name_may_wait(tree decl) {
  if (write_symbols != NO_DEBUG || flag_orv_xref || processing_template_decl || processing_template_defn)
    return false;
  tree name = DECL_NAME(decl);
  if (!name || !ANON_AGGRNAME_P(name)) return false;
  tree type = TREE_TYPE(decl);
  if (!type || (TREE_CODE(type) != RECORD_TYPE && TREE_CODE(type) != UNION_TYPE)) return false;
  // The names are made from the scopes' plain names alone, so they come
  // out the same whenever they are made (a typedef naming one of the
  // classes makes them first); a function among the scopes would number
  // its local classes as they are mangled.
  // An enclosing class whose name waits has such scopes itself.
  auto plain_class = [](tree scope) {
    if (!scope || TREE_CODE(scope) != TYPE_DECL || !TREE_TYPE(scope)) return false;
    tree_code code = TREE_CODE(TREE_TYPE(scope));
    tree scope_name = DECL_NAME(scope);
    return (code == RECORD_TYPE || code == UNION_TYPE) && scope_name && TREE_CODE(scope_name) == IDENTIFIER_NODE &&
           !IDENTIFIER_TEMPLATE(scope_name);
  };
  tree first = enclosing_scope(decl);
  if (!plain_class(first) || first == decl) return false;
  if (assembler_name_waits(first)) return true;
  std::vector<tree> scopes = enclosing_scopes(decl);
  if (scopes.empty()) return false;
  for (tree scope : scopes)
    if (!plain_class(scope)) return false;
  return true;
}

tree class_decl_assembler_name(tree decl) {
  if (!assembler_name_waits(decl)) return DECL_ASSEMBLER_NAME(decl);
  // Built at the end of whatever the buffer holds, copied out and taken
  // off again.
  int saved_bar = numeric_output_need_bar;
  long start = obstack_object_size(&scratch_obstack);
  build_overload_nested_class_name(decl, enclosing_scopes(decl));
  long length = obstack_object_size(&scratch_obstack) - start;
  std::string text(obstack_base(&scratch_obstack) + start, static_cast<size_t>(length));
  obstack_blank(&scratch_obstack, -length);
  numeric_output_need_bar = saved_bar;
  DECL_ASSEMBLER_NAME(decl) = get_identifier(text.c_str());
  return DECL_ASSEMBLER_NAME(decl);
}

tree implicit_member_assembler_name(tree fn) {
  return build_decl_overload(DECL_NAME(fn), TYPE_ARG_TYPES(TREE_TYPE(fn)), 1 + DECL_CONSTRUCTOR_P(fn));
}

void declare_overloaded(tree name) {
  if (current_lang_name == lang_name_c)
    error("overloading function `%s' cannot be done in C language context", IDENTIFIER_POINTER(name));
}

}  // namespace compiler
