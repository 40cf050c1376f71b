// grokdeclarator: what the parser collected for one declaration, a list of
// specifiers and a declarator tree, becomes a typedef, a parameter, a data
// member, a variable or a function, or in a type-name context the type
// itself. The work runs as the steps below, each one routine over the
// declaration's working state; a step that settles the result says so and
// the steps after it do not run. Every violation is reported and repaired
// so that a declaration can still be built.
#include <cstring>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// Set while a signature body declares a typedef (the recursive call that
// builds a member typedef).
int signature_grokking_typedef;

enum return_kind { RETURN_NORMAL, RETURN_CTOR, RETURN_DTOR, RETURN_CONVERSION };

bool in_signature_body() { return signature_type_p(current_class_type); }

// The text of a class's name.
const char *type_name_string(tree type) {
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
  return name ? IDENTIFIER_POINTER(name) : "<nameless>";
}

bool anonymous_class_p(tree type) {
  if (!IS_AGGR_TYPE_CODE(TREE_CODE(type))) return false;
  tree name = TYPE_NAME(type);
  return name && TREE_CODE(name) == TYPE_DECL && DECL_NAME(name) && ANON_AGGRNAME_P(DECL_NAME(name));
}

// The main variant of a type; the error node stands for itself.
tree main_variant(tree t) { return TREE_CODE_CLASS(TREE_CODE(t)) == 't' ? TYPE_MAIN_VARIANT(t) : t; }

// The working state of one grokdeclarator call.
struct declarator_state {
  // The arguments.
  tree declarator;
  tree declspecs;
  int decl_context;
  int initialized;
  tree raises;
  tree attrlist;

  specifier_bits specbits;
  const char *name = nullptr;  // the name text for messages
  tree dname = nullptr;        // the declared name
  tree ctype = nullptr;        // the qualifying class
  return_kind return_type = RETURN_NORMAL;
  tree ctor_return_type = nullptr;
  int flags = SPECIAL_NONE;    // the special-member code
  tree_code innermost_code = ERROR_MARK;
  int funcdef_flag = 0;        // 1 a definition, -1 one in its class body
  int bitfield = 0;
  tree last = nullptr;         // the last pointer, reference or array node searched
  tree type = nullptr;
  int explicit_int = 0;        // 1 written or implied, -1 no type at all
  int explicit_char = 0;
  int longlong = 0;
  tree typedef_decl = nullptr;
  tree typedef_type = nullptr;  // the type as the specifiers gave it
  int constp = 0;
  int volatilep = 0;
  int staticp = 0;  // 1 static outside a class body, 2 inside one
  int inlinep = 0;
  int virtualp = 0;
  int explicitp = 0;  // 1 written, 2 written on a constructor
  int friendp = 0;
  tree quals = nullptr;  // the member-function qualifiers
  int nclasses = 0;      // the storage-class count
  int opaque_typedef = 0;

  // Set by a step that settles the result.
  bool done = false;
  tree result = nullptr;

  bool has(int rid) const { return specbits.has(rid); }
  void finish(tree value) {
    done = true;
    result = value;
  }
};

tree apply_qualifiers(tree type, int constp, int volatilep) {
  if (!constp && !volatilep) return type;
  return cp_build_type_variant(type, constp, volatilep);
}

// ---------------------------------------------------------------------------
// Step 2: the declared name, the innermost declarator code and the special
// member a function declarator names.

void search_identifier(declarator_state &s, tree decl) {
  s.dname = decl;
  if (!IDENTIFIER_OPNAME_P(decl)) {
    s.name = IDENTIFIER_POINTER(decl);
    return;
  }
  const char *text = IDENTIFIER_POINTER(decl);
  const char *typename_prefix = IDENTIFIER_POINTER(ansi_opname[TYPE_EXPR]);
  size_t prefix_len = std::strlen(typename_prefix);
  bool conversion = std::strncmp(text, typename_prefix, prefix_len) == 0;
  if (conversion && !IDENTIFIER_TYPE_VALUE(decl)) {
    s.name = text;
    return;
  }
  s.name = operator_name_string(decl);
  if (conversion) {
    my_friendly_assert(s.flags == SPECIAL_NONE, 154);
    s.flags = SPECIAL_CONVERSION;
    s.return_type = RETURN_CONVERSION;
    s.ctor_return_type = TREE_TYPE(decl);
  }
}

// A declarator followed by a parenthesised expression list declares a
// variable initialised from the list: the call is cut out, and the
// variable declared and finished here.
void declare_constructor_syntax(declarator_state &s, tree call) {
  tree init = TREE_OPERAND(call, 1);
  if (s.last)
    TREE_OPERAND(s.last, 0) = TREE_OPERAND(call, 0);
  else
    s.declarator = TREE_OPERAND(call, 0);
  tree decl = start_decl(s.declarator, s.declspecs, 1, nullptr);
  finish_decl(decl, init, nullptr);
  s.finish(nullptr);
}

// A qualified name: the qualifying class and whether it names a
// constructor or destructor. Returns the node the search goes on with.
tree search_scope_ref(declarator_state &s, tree decl) {
  tree cname = TREE_OPERAND(decl, 0);
  if (!cname) {
    s.ctype = nullptr;
  } else if (IS_AGGR_TYPE_CODE(TREE_CODE(cname)) || TREE_CODE(cname) == UNINSTANTIATED_P_TYPE) {
    s.ctype = cname;
  } else if (TREE_CODE(cname) != IDENTIFIER_NODE || !is_aggr_typedef(cname, 1)) {
    TREE_OPERAND(decl, 0) = nullptr;
  } else if (TREE_OPERAND(decl, 1) && TREE_CODE(TREE_OPERAND(decl, 1)) == INDIRECT_REF) {
    TREE_OPERAND(decl, 0) = IDENTIFIER_TYPE_VALUE(cname);
  } else if (TREE_CODE(IDENTIFIER_TYPE_VALUE(cname)) == TEMPLATE_TYPE_PARM) {
    // A template's type parameter has no members to declare (a pointer to
    // one of its members is read above).
    cp_error("`%T' is not an aggregate type", IDENTIFIER_TYPE_VALUE(cname));
    TREE_OPERAND(decl, 0) = nullptr;
  } else if (s.ctype && TREE_COMPLEXITY(decl) == current_class_depth) {
    TREE_OPERAND(decl, 0) = s.ctype;
  } else if (s.ctype && get_base_distance(s.ctype, IDENTIFIER_TYPE_VALUE(cname), 0, nullptr) < 0) {
    cp_error("type `%T' is not derived from type `%T'", IDENTIFIER_TYPE_VALUE(cname), s.ctype);
    TREE_OPERAND(decl, 0) = nullptr;
  } else {
    s.ctype = IDENTIFIER_TYPE_VALUE(cname);
    TREE_OPERAND(decl, 0) = s.ctype;
  }
  if (s.ctype && TREE_OPERAND(decl, 1) == constructor_name_full(s.ctype))
    TREE_OPERAND(decl, 1) = constructor_name(s.ctype);
  tree next = TREE_OPERAND(decl, 1);
  if (!s.ctype || !next) return next;
  if (next == constructor_name(s.ctype)) {
    s.return_type = RETURN_CTOR;
    s.ctor_return_type = s.ctype;
  } else if (TREE_CODE(next) == BIT_NOT_EXPR && (TREE_OPERAND(next, 0) == constructor_name(s.ctype) ||
                                                 TREE_OPERAND(next, 0) == constructor_name_full(s.ctype))) {
    s.return_type = RETURN_DTOR;
    s.ctor_return_type = s.ctype;
    s.flags = SPECIAL_DESTRUCTOR;
    TREE_OPERAND(next, 0) = constructor_name(s.ctype);
    next = TREE_OPERAND(next, 0);
  }
  return next;
}

tree search_destructor(declarator_state &s, tree decl) {
  tree written = TREE_OPERAND(decl, 0);
  my_friendly_assert(s.flags == SPECIAL_NONE, 152);
  s.flags = SPECIAL_DESTRUCTOR;
  s.return_type = RETURN_DTOR;
  my_friendly_assert(TREE_CODE(written) == IDENTIFIER_NODE, 153);
  tree expected = nullptr;
  if (s.ctype)
    expected = constructor_name(s.ctype);
  else if (current_class_name)
    expected = constructor_name(current_class_name);
  if (!expected) {
    error("destructors must be member functions");
    s.flags = SPECIAL_NONE;
  } else if (expected != written) {
    error("destructor `%s' must match class name `%s'", IDENTIFIER_POINTER(written), IDENTIFIER_POINTER(expected));
    TREE_OPERAND(decl, 0) = expected;
  }
  return written;
}

tree search_call(declarator_state &s, tree decl) {
  s.innermost_code = CALL_EXPR;
  if (s.decl_context == CONTEXT_FIELD && !s.ctype) s.ctype = current_class_type;
  if (s.ctype) {
    if (TREE_OPERAND(decl, 0) == constructor_name_full(s.ctype))
      TREE_OPERAND(decl, 0) = constructor_name(s.ctype);
    if (TREE_OPERAND(decl, 0) == constructor_name(s.ctype) && s.flags != SPECIAL_DESTRUCTOR) {
      s.return_type = RETURN_CTOR;
      s.ctor_return_type = s.ctype;
    }
  }
  s.ctype = nullptr;
  return TREE_OPERAND(decl, 0);
}

// Step 2 of grokdeclarator: walks the declarator S.declarator down to the
// name it declares, recording in S the name (dname and its text), the
// innermost declarator code, the class of a qualified name and the kind of
// special function (constructor, destructor, operator, conversion).  A
// declarator of a bare class or enumeration is "declarator name missing";
// a parenthesised expression list declares an object with constructor
// syntax.  May finish S (done) after an error.
void search_name(declarator_state &s) {
  tree decl = s.declarator;
  while (decl && !s.done) {
    switch (TREE_CODE(decl)) {
      case ERROR_MARK:
        return;
      case IDENTIFIER_NODE:
        search_identifier(s, decl);
        return;
      case RECORD_TYPE:
      case UNION_TYPE:
      case ENUMERAL_TYPE: {
        error("declarator name missing");
        tree name = TYPE_NAME(decl);
        if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
        s.dname = name;
        s.name = name ? IDENTIFIER_POINTER(name) : "<nameless>";
        s.declspecs = temp_tree_cons(nullptr, decl, s.declspecs);
        return;
      }
      case INDIRECT_REF:
      case ARRAY_REF:
      case ADDR_EXPR:
        s.ctype = nullptr;
        s.innermost_code = TREE_CODE(decl);
        s.last = decl;
        decl = TREE_OPERAND(decl, 0);
        break;
      case COND_EXPR:
        s.ctype = nullptr;
        decl = TREE_OPERAND(decl, 0);
        break;
      case CALL_EXPR:
        if (parmlist_is_exprlist(TREE_OPERAND(decl, 1))) {
          declare_constructor_syntax(s, decl);
          return;
        }
        decl = search_call(s, decl);
        break;
      case BIT_NOT_EXPR:
        decl = search_destructor(s, decl);
        break;
      case SCOPE_REF:
        decl = search_scope_ref(s, decl);
        break;
      default:
        s.finish(nullptr);
        return;
    }
  }
}

// ---------------------------------------------------------------------------
// Step 3: checks on what the search found.

void check_after_search(declarator_state &s) {
  if (!s.name) s.name = "type name";
  if (s.funcdef_flag && s.innermost_code != CALL_EXPR) {
    s.finish(nullptr);
    return;
  }
  bool operator_name = s.dname && TREE_CODE(s.dname) == IDENTIFIER_NODE && IDENTIFIER_OPNAME_P(s.dname);
  if ((operator_name || s.flags == SPECIAL_CONVERSION) && s.innermost_code != CALL_EXPR &&
      !(s.ctype && !s.declspecs)) {
    cp_error("declaration of `%D' as non-function", s.dname);
    s.finish(void_type_node);
    return;
  }
  // A declaration one level inside file or namespace scope declares a
  // parameter of the function being declared.
  if (s.decl_context == CONTEXT_PLAIN && !namespace_bindings_p() && current_binding_level->enclosing_level) {
    binding_level *b = current_binding_level;
    current_binding_level = b->enclosing_level;
    int top = toplevel_bindings_p();
    current_binding_level = b;
    if (top) s.decl_context = CONTEXT_PARAMETER;
  }
}

// ---------------------------------------------------------------------------
// Step 4: the specifiers.

// Reads the declaration specifiers S.declspecs into S: the type (a builtin
// type keyword, a type name or a type node; a second one is reported), the
// storage class, qualifier and size keywords as bits in S.specbits (long
// twice as long long, pedantic warnings for duplicates), and whether int or
// char was written.  A name that is no type is reported.
void scan_specifiers(declarator_state &s) {
  for (tree specifier = s.declspecs; specifier; specifier = TREE_CHAIN(specifier)) {
    if (TREE_CODE(specifier) != TREE_LIST) {
      s.finish(nullptr);
      return;
    }
    tree id = TREE_VALUE(specifier);
    if (!id) continue;
    if (TREE_CODE(id) != IDENTIFIER_NODE) {
      if (s.type)
        error("two or more data types in declaration of `%s'", s.name);
      else if (id != error_mark_node)
        s.type = id;
      continue;
    }
    if (id == ridpointers[RID_INT] || id == ridpointers[RID_CHAR] || id == ridpointers[RID_BOOL] ||
        id == ridpointers[RID_WCHAR]) {
      if (s.type) {
        if (id == ridpointers[RID_BOOL])
          error("`bool' is now a keyword");
        else
          cp_error("extraneous `%T' ignored", id);
      } else {
        if (id == ridpointers[RID_INT]) s.explicit_int = 1;
        if (id == ridpointers[RID_CHAR]) s.explicit_char = 1;
        tree builtin = IDENTIFIER_GLOBAL_VALUE(id);
        s.type = builtin ? TREE_TYPE(builtin) : error_mark_node;
      }
      continue;
    }
    if (IDENTIFIER_HAS_TYPE_VALUE(id)) {
      if (s.type)
        cp_error("multiple declarations `%T' and `%T'", s.type, id);
      else
        s.type = IDENTIFIER_TYPE_VALUE(id);
      continue;
    }
    bool reserved = false;
    for (int i = RID_EXTERN; i <= RID_MUTABLE; i++) {
      if (ridpointers[i] != id) continue;
      reserved = true;
      if (i == RID_LONG && s.has(RID_LONG)) {
        if (s.longlong) {
          error("`long long long' is too long for KIV");
        } else {
          if (pedantic && !in_system_header) pedwarn("ANSI C++ does not support `long long'");
          s.longlong = 1;
        }
      } else if (s.has(i)) {
        pedwarn("duplicate `%s'", IDENTIFIER_POINTER(id));
      }
      s.specbits.set(i);
      break;
    }
    if (reserved) continue;
    if (s.type) {
      error("two or more data types in declaration of `%s'", s.name);
      continue;
    }
    tree t = lookup_name(id, 1);
    if (!t || TREE_CODE(t) != TYPE_DECL) {
      error("`%s' fails to be a typedef or built in type", IDENTIFIER_POINTER(id));
    } else {
      s.type = TREE_TYPE(t);
      s.typedef_decl = t;
    }
  }
}

// ---------------------------------------------------------------------------
// Step 5: the base type, defaulted when none was written and checked
// against constructors, destructors and conversion operators.

void default_type(declarator_state &s) {
  s.explicit_int = -1;
  if (s.return_type == RETURN_DTOR) {
    s.type = void_type_node;
  } else if (s.return_type == RETURN_CTOR) {
    s.type = build_pointer_type(s.ctor_return_type);
  } else if (s.return_type == RETURN_CONVERSION) {
    s.type = s.ctor_return_type;
  } else if (in_signature_body() && (s.has(RID_TYPEDEF) || signature_grokking_typedef) &&
             (s.decl_context == CONTEXT_FIELD || s.decl_context == CONTEXT_PLAIN)) {
    s.explicit_int = 0;
    s.opaque_typedef = 1;
    s.type = copy_node(opaque_type_node);
  } else if (s.decl_context == CONTEXT_FIELD && s.declarator && TREE_CODE(s.declarator) == SCOPE_REF) {
    s.type = void_type_node;  // an access declaration
  } else {
    if (s.funcdef_flag) {
      if (warn_return_type && s.return_type == RETURN_NORMAL) warn_about_return_type = 1;
    } else if (s.has(RID_TYPEDEF)) {
      pedwarn("ANSI C++ forbids typedef which does not specify a type");
    } else if (!s.declspecs && (s.innermost_code != CALL_EXPR || pedantic)) {
      cp_pedwarn("ANSI C++ forbids declaration `%D' with no type or storage class", s.dname);
    }
    s.type = integer_type_node;
  }
}

void base_type(declarator_state &s) {
  s.typedef_type = s.type;
  // A constructor or destructor declared with a return type: one of its
  // own replaces it.
  auto structor_return_type = [&s] {
    if (s.return_type == RETURN_DTOR) {
      error("return type specification for destructor invalid");
      s.type = void_type_node;
      return true;
    }
    if (s.return_type == RETURN_CTOR) {
      error("return type specification for constructor invalid");
      s.type = build_pointer_type(s.ctor_return_type);
      return true;
    }
    return false;
  };
  if (!s.type && (s.has(RID_LONG) || s.has(RID_UNSIGNED) || s.has(RID_SHORT) || s.has(RID_SIGNED))) {
    // The size and sign keywords alone name int, a return type as much as
    // int written.
    s.type = integer_type_node;
    s.explicit_int = 1;
    structor_return_type();
  } else if (!s.type) {
    default_type(s);
  } else if (!structor_return_type()) {
    if (s.return_type == RETURN_CONVERSION) {
      if (!comptypes(s.type, s.ctor_return_type, 1))
        cp_error("operator `%T' declared to return `%T'", s.ctor_return_type, s.type);
      else
        cp_pedwarn("return type specified for `operator %T'", s.ctor_return_type);
      s.type = s.ctor_return_type;
    } else if (s.has(RID_TYPEDEF) && !s.declarator && processing_template_defn) {
      s.finish(void_type_node);
      return;
    }
  }
  s.ctype = nullptr;
}

// ---------------------------------------------------------------------------
// Steps 6 to 8: long double, the size and sign keywords, signedness.

// Applies the long, short, signed and unsigned keywords in S to S.type:
// long double, the sized and unsigned integer types, and an unsigned type
// for a plain integer bit-field (unless -fsigned-bitfields or an explicitly
// signed typedef).  A combination that is not allowed (with a floating or
// non-integer type, long with short, with char, signed with unsigned) is
// reported and the keywords dropped.
void size_and_sign(declarator_state &s) {
  if (s.has(RID_LONG) && main_variant(s.type) == double_type_node) {
    s.specbits.clear(RID_LONG);
    s.type = build_type_variant(long_double_type_node, TREE_READONLY(s.type), TREE_THIS_VOLATILE(s.type));
  }

  bool is_long = s.has(RID_LONG), is_short = s.has(RID_SHORT);
  bool is_signed = s.has(RID_SIGNED), is_unsigned = s.has(RID_UNSIGNED);
  if (is_long || is_short || is_signed || is_unsigned) {
    bool ok = false;
    if (TREE_CODE(s.type) == REAL_TYPE)
      error("short, signed or unsigned invalid for `%s'", s.name);
    else if (TREE_CODE(s.type) != INTEGER_TYPE)
      error("long, short, signed or unsigned invalid for `%s'", s.name);
    else if (is_long && is_short)
      error("long and short specified together for `%s'", s.name);
    else if ((is_long || is_short) && s.explicit_char)
      error("long or short specified with char for `%s'", s.name);
    else if (is_signed && is_unsigned)
      error("signed and unsigned given together for `%s'", s.name);
    else {
      ok = true;
      if (s.explicit_int <= 0 && !s.explicit_char && pedantic) {
        pedwarn("long, short, signed or unsigned used invalidly for `%s'", s.name);
        if (flag_pedantic_errors) ok = false;
      }
    }
    if (!ok) {
      s.specbits.clear(RID_LONG);
      s.specbits.clear(RID_SHORT);
      s.specbits.clear(RID_SIGNED);
      s.specbits.clear(RID_UNSIGNED);
      s.longlong = 0;
    }
  }

  // A bit-field of a plain integer type is unsigned unless asked otherwise;
  // only integer types are affected (a bool or class bit-field keeps its
  // type).
  bool implicit_unsigned_bitfield =
      s.bitfield && TREE_CODE(s.type) == INTEGER_TYPE &&
      (flag_traditional ||
       (!flag_signed_bitfields && !s.has(RID_SIGNED) &&
        !(s.explicit_int <= 0 && !s.explicit_char && s.typedef_decl && C_TYPEDEF_EXPLICITLY_SIGNED(s.typedef_decl))));
  if (s.has(RID_UNSIGNED) || implicit_unsigned_bitfield) {
    if (s.longlong)
      s.type = long_long_unsigned_type_node;
    else if (s.has(RID_LONG))
      s.type = long_unsigned_type_node;
    else if (s.has(RID_SHORT))
      s.type = short_unsigned_type_node;
    else if (s.type == char_type_node)
      s.type = unsigned_char_type_node;
    else if (s.typedef_decl)
      s.type = unsigned_type(s.type);
    else
      s.type = unsigned_type_node;
  } else if (s.has(RID_SIGNED) && s.type == char_type_node) {
    s.type = signed_char_type_node;
  } else if (s.longlong) {
    s.type = long_long_integer_type_node;
  } else if (s.has(RID_LONG)) {
    s.type = long_integer_type_node;
  } else if (s.has(RID_SHORT)) {
    s.type = short_integer_type_node;
  }
}

// ---------------------------------------------------------------------------
// Step 9: qualifiers and function specifiers.

void qualifiers_and_function_specifiers(declarator_state &s) {
  s.constp = (TREE_READONLY(s.type) ? 1 : 0) + (s.has(RID_CONST) ? 1 : 0);
  s.volatilep = (TREE_THIS_VOLATILE(s.type) ? 1 : 0) + (s.has(RID_VOLATILE) ? 1 : 0);
  s.inlinep = s.has(RID_INLINE);
  s.virtualp = s.has(RID_VIRTUAL);
  s.specbits.clear(RID_VIRTUAL);
  s.explicitp = s.has(RID_EXPLICIT);
  s.specbits.clear(RID_EXPLICIT);
  s.friendp = s.has(RID_FRIEND);
  s.specbits.clear(RID_FRIEND);
  if (s.has(RID_STATIC)) s.staticp = s.decl_context == CONTEXT_FIELD ? 2 : 1;
  if (s.virtualp && s.staticp == 2) {
    cp_error("member `%D' cannot be declared both virtual and static", s.dname);
    s.staticp = 0;
  }
  if (s.has(RID_MUTABLE)) {
    if (s.decl_context == CONTEXT_PARAMETER) {
      error("non-member `%s' cannot be declared `mutable'", s.name);
      s.specbits.clear(RID_MUTABLE);
    } else if (s.friendp || s.decl_context == CONTEXT_TYPE_NAME) {
      error("non-object member `%s' cannot be declared `mutable'", s.name);
      s.specbits.clear(RID_MUTABLE);
    }
  }
}

// ---------------------------------------------------------------------------
// Steps 10 and 11: storage classes.

void count_storage_classes(declarator_state &s) {
  if (!s.specbits.any()) return;
  s.nclasses = (s.has(RID_STATIC) ? 1 : 0) + (s.has(RID_EXTERN) ? 1 : 0);
  if (s.decl_context == CONTEXT_PARAMETER && s.nclasses > 0)
    error("storage class specifiers invalid in parameter declarations");
  if (s.has(RID_TYPEDEF)) {
    if (s.decl_context == CONTEXT_PARAMETER) error("typedef declaration invalid in parameter declaration");
    s.nclasses++;
  }
  if (s.has(RID_AUTO)) s.nclasses++;
  if (s.has(RID_REGISTER)) s.nclasses++;
}

void check_storage_class_context(declarator_state &s) {
  count_storage_classes(s);
  if (s.virtualp && (!current_class_name || s.decl_context != CONTEXT_FIELD)) {
    error("virtual outside class declaration");
    s.virtualp = 0;
  }
  if (s.has(RID_MUTABLE) && !current_class_name) {
    error("only members can be declared mutable");
    s.specbits.clear(RID_MUTABLE);
  }
  // A static anonymous union named as a type.
  if (s.staticp && s.decl_context == CONTEXT_TYPE_NAME && s.declspecs && TREE_VALUE(s.declspecs) &&
      TREE_CODE(TREE_VALUE(s.declspecs)) == UNION_TYPE && anonymous_class_p(TREE_VALUE(s.declspecs)))
    s.decl_context = CONTEXT_FIELD;
  if (s.decl_context == CONTEXT_FIELD && in_signature_body() && !s.has(RID_TYPEDEF) && !signature_grokking_typedef) {
    if (s.constp) {
      error("`const' specified for signature member function `%s'", s.name);
      s.constp = 0;
    }
    if (s.volatilep) {
      error("`volatile' specified for signature member function `%s'", s.name);
      s.volatilep = 0;
    }
    if (s.inlinep) {
      error("`inline' specified for signature member function `%s'", s.name);
      s.specbits.clear(RID_INLINE);
      s.inlinep = 0;
    }
    if (s.virtualp) {
      error("`virtual' specified for signature member function `%s'", s.name);
      s.virtualp = 0;
    }
    if (s.friendp) {
      error("`friend' declaration in signature definition");
      s.friendp = 0;
    }
  }
}

// A typedef inside a class body is built as a static member and turned
// into a type declaration.
void member_typedef(declarator_state &s) {
  if (s.initialized) error("typedef declaration includes an initializer");
  tree prev = nullptr, scan = s.declspecs;
  while (scan && TREE_VALUE(scan) != ridpointers[RID_TYPEDEF]) {
    prev = scan;
    scan = TREE_CHAIN(scan);
  }
  tree rest = TREE_CHAIN(scan);
  tree head = s.declspecs;
  if (prev)
    TREE_CHAIN(prev) = rest;
  else
    head = rest;
  tree specs = temp_tree_cons(nullptr, ridpointers[RID_STATIC], head);
  bool in_signature = in_signature_body();
  if (in_signature) signature_grokking_typedef = 1;
  tree decl = grokdeclarator(s.declarator, specs, CONTEXT_FIELD, 0, nullptr, nullptr);
  if (prev) TREE_CHAIN(prev) = scan;
  if (decl && decl != error_mark_node && TREE_CODE_CLASS(TREE_CODE(decl)) == 'd') {
    TREE_SET_CODE(decl, TYPE_DECL);
    DECL_ARGUMENTS(decl) = nullptr;
    auto *record = static_cast<lang_decl_short *>(
        obstack_alloc(&permanent_obstack, static_cast<int>(sizeof(lang_decl_short))));
    std::memset(static_cast<void *>(record), 0, sizeof(lang_decl_short));
    DECL_LANG_SPECIFIC(decl) = record;
  }
  if (in_signature) {
    signature_grokking_typedef = 0;
    if (decl && decl != error_mark_node && s.opaque_typedef) SIGNATURE_HAS_OPAQUE_TYPEDECLS(current_class_type) = 1;
  }
  s.finish(decl);
}

void storage_class_kind_error(declarator_state &s) {
  if (s.decl_context == CONTEXT_FIELD) {
    tree op = nullptr;
    if (s.declarator && TREE_CODE(s.declarator) == CALL_EXPR) op = TREE_OPERAND(s.declarator, 0);
    bool is_operator = op && TREE_CODE(op) == IDENTIFIER_NODE && IDENTIFIER_OPNAME_P(op);
    const char *kind;
    if (in_signature_body())
      kind = is_operator ? "signature member operator" : "signature member function";
    else
      kind = is_operator ? "member operator" : "field";
    error("storage class specified for %s `%s'", kind, is_operator ? operator_name_string(op) : s.name);
  } else if (s.decl_context == CONTEXT_PARAMETER || s.decl_context == CONTEXT_CATCH_PARAMETER) {
    error("storage class specified for parameter `%s'", s.name);
  } else {
    error("storage class specified for typename");
  }
  s.specbits.clear(RID_REGISTER);
  s.specbits.clear(RID_AUTO);
  s.specbits.clear(RID_EXTERN);
  if (s.decl_context == CONTEXT_FIELD && in_signature_body()) {
    s.specbits.clear(RID_STATIC);
    s.staticp = 0;
  }
}

void storage_class_rules(declarator_state &s) {
  if (s.nclasses > 1) {
    error("multiple storage classes in declaration of `%s'", s.name);
  } else if (s.decl_context != CONTEXT_PLAIN && s.nclasses > 0) {
    if ((s.decl_context == CONTEXT_PARAMETER || s.decl_context == CONTEXT_CATCH_PARAMETER) &&
        (s.has(RID_REGISTER) || s.has(RID_AUTO))) {
      // accepted
    } else if (s.decl_context == CONTEXT_FIELD && s.has(RID_TYPEDEF)) {
      member_typedef(s);
    } else if (s.decl_context == CONTEXT_FIELD && s.has(RID_STATIC) &&
               (!in_signature_body() || signature_grokking_typedef)) {
      // accepted
    } else {
      storage_class_kind_error(s);
    }
  } else if (s.has(RID_EXTERN) && s.initialized && !s.funcdef_flag) {
    if (toplevel_bindings_p()) {
      if (!s.constp) warning("`%s' initialized and declared `extern'", s.name);
    } else {
      error("`%s' has both `extern' and initializer", s.name);
    }
  } else if (s.has(RID_EXTERN) && s.funcdef_flag && !toplevel_bindings_p()) {
    error("nested function `%s' declared `extern'", s.name);
  } else if (toplevel_bindings_p() && s.has(RID_AUTO)) {
    error("top-level declaration of `%s' specifies `auto'", s.name);
  }
}

// ---------------------------------------------------------------------------
// Step 12: the declarator walk, outermost node first.

// Pending member-function qualifiers apply to the method type reached.
void apply_pending_member_quals(declarator_state &s) {
  if (!s.ctype && TREE_CODE(s.type) == METHOD_TYPE) s.ctype = TYPE_METHOD_BASETYPE(s.type);
  if (s.ctype) {
    tree dummy = build_decl(TYPE_DECL, nullptr, s.type);
    s.ctype = grok_method_quals(s.ctype, dummy, s.quals);
    s.type = TREE_TYPE(dummy);
  }
  s.quals = nullptr;
}

// The upper bound of an array's domain from its written size.  SIZE (for the
// declarator in S; a constant variable gives its value) must be an integer:
// a non-integer or negative size is an error and taken as 1, a zero or
// variable size a pedantic warning.  Returns the index type 0 .. SIZE - 1,
// variable when SIZE is not constant (a template's value parameter stands
// as it is).
tree array_domain(declarator_state &s, tree size) {
  tree index_type = signed_type(sizetype);
  int yes = suspend_momentary();
  if (TREE_CODE(size) == NOP_EXPR && TREE_TYPE(size) == TREE_TYPE(TREE_OPERAND(size, 0)))
    size = TREE_OPERAND(size, 0);
  if (TREE_CODE(size) != TEMPLATE_CONST_PARM) {
    if (!TREE_TYPE(size) || (TREE_CODE(TREE_TYPE(size)) != INTEGER_TYPE &&
                             TREE_CODE(TREE_TYPE(size)) != ENUMERAL_TYPE)) {
      cp_error("size of array `%D' has non-integer type", s.dname);
      size = integer_one_node;
    }
    if (TREE_READONLY_DECL_P(size)) size = decl_constant_value(size);
    if (pedantic && integer_zerop(size)) cp_pedwarn("ANSI C++ forbids zero-size array `%D'", s.dname);
    if (TREE_CODE(size) == INTEGER_CST) {
      int old_pedantic = pedantic, old_errors = flag_pedantic_errors;
      pedantic = flag_pedantic_errors = 1;
      constant_expression_warning(size);
      pedantic = old_pedantic;
      flag_pedantic_errors = old_errors;
      if (TREE_INT_CST_HIGH(size) < 0) {
        cp_error("size of array `%D' is negative", s.dname);
        size = integer_one_node;
      }
    } else if (pedantic) {
      if (s.dname)
        cp_pedwarn("ANSI C++ forbids variable-size array `%D'", s.dname);
      else
        cp_pedwarn("ANSI C++ forbids variable-size array");
    }
  }
  tree bound = convert(index_type, size);
  tree one = convert(index_type, integer_one_node);
  tree itype;
  if (TREE_CODE(bound) == INTEGER_CST && TREE_CODE(one) == INTEGER_CST)
    itype = fold(build(MINUS_EXPR, index_type, bound, one));  // what the binary operator folds to
  else
    itype = fold(build_binary_op(MINUS_EXPR, bound, one, 1));
  if (!TREE_CONSTANT(itype)) itype = variable_size(itype);
  itype = build_index_type(itype);
  resume_momentary(yes);
  return itype;
}

// An array layer of the declarator in S: an element that is void, a
// function, a reference, a data member or a function member is an error; the
// array type of the element type over the written size's domain is built,
// one of 2^31 bytes or more refused, and the pending qualifiers applied.
void walk_array(declarator_state &s) {
  tree size = TREE_OPERAND(s.declarator, 1);
  s.declarator = TREE_OPERAND(s.declarator, 0);
  tree type = s.type;
  if (TYPE_MAIN_VARIANT(type) == void_type_node) {
    cp_error("declaration of `%D' as array of voids", s.dname);
    type = error_mark_node;
  } else if (TREE_CODE(type) == FUNCTION_TYPE) {
    cp_error("declaration of `%D' as array of functions", s.dname);
    type = error_mark_node;
  } else if (TREE_CODE(type) == REFERENCE_TYPE) {
    if (s.decl_context == CONTEXT_TYPE_NAME)
      error("cannot make arrays of references");
    else
      cp_error("declaration of `%D' as array of references", s.dname);
    type = error_mark_node;
  } else if (TREE_CODE(type) == OFFSET_TYPE) {
    cp_error("declaration of `%D' as array of data members", s.dname);
    type = error_mark_node;
  } else if (TREE_CODE(type) == METHOD_TYPE) {
    cp_error("declaration of `%D' as array of function members", s.dname);
    type = error_mark_node;
  }
  if (size == error_mark_node) type = error_mark_node;
  if (type == error_mark_node) {
    s.type = error_mark_node;
    return;
  }
  tree itype = size ? array_domain(s, size) : nullptr;
  type = build_cplus_array_type(type, itype);
  if (size_too_large_p(TYPE_SIZE(type))) {
    if (s.dname)
      cp_error("size of array `%D' is too large", s.dname);
    else
      error("size of array `%s' is too large", "type name");
    s.type = error_mark_node;
    return;
  }
  s.type = apply_qualifiers(type, s.constp, s.volatilep);
  s.ctype = nullptr;
}

// The checks of a constructor, destructor or friend function declarator in
// S: refuses a static, const or volatile constructor or destructor and one
// of another class, drops a virtual constructor with a warning, gives a
// constructor the return type of a pointer to its class and marks the class
// as having one; a friend may not be virtual, initialised or defined in a
// local class.  Finishes S after the errors that end the declaration.
void check_special_function(declarator_state &s) {
  if (s.ctype && constructor_name(s.ctype) == s.dname) {
    if (s.flags == SPECIAL_DESTRUCTOR) {
      if (s.staticp == 2) error("destructor cannot be static member function");
      if (s.quals) {
        error("destructors cannot be declared `const' or `volatile'");
        s.finish(void_type_node);
        return;
      }
      if (s.decl_context == CONTEXT_FIELD) {
        if (!member_function_or_else(s.ctype, current_class_type,
                                     "destructor for alien class `%s' cannot be a member")) {
          s.finish(void_type_node);
          return;
        }
        s.staticp = 0;
      }
      return;
    }
    if (s.explicitp == 1) s.explicitp = 2;
    if (s.staticp == 2) error("constructor cannot be static member function");
    if (s.virtualp) {
      pedwarn("constructors cannot be declared virtual");
      s.virtualp = 0;
    }
    if (s.quals) {
      error("constructors cannot be declared `const' or `volatile'");
      s.finish(void_type_node);
      return;
    }
    specifier_bits others = s.specbits;
    others.clear(RID_INLINE);
    others.clear(RID_STATIC);
    if (others.any()) error("return value type specifier for constructor ignored");
    s.type = build_pointer_type(s.ctype);
    if (s.decl_context == CONTEXT_FIELD) {
      if (in_signature_body()) {
        error("constructor not allowed in signature");
        s.finish(void_type_node);
        return;
      }
      if (!member_function_or_else(s.ctype, current_class_type,
                                   "constructor for alien class `%s' cannot be member")) {
        s.finish(void_type_node);
        return;
      }
      TYPE_HAS_CONSTRUCTOR(s.ctype) = 1;
      if (s.return_type != RETURN_CTOR) {
        s.finish(nullptr);
        return;
      }
      s.staticp = 0;
    }
  } else if (s.friendp) {
    if (s.initialized) error("can't initialize friend function `%s'", s.name);
    if (s.virtualp) {
      error("virtual functions cannot be friends");
      s.friendp = 0;
    }
    if (s.decl_context == CONTEXT_PLAIN) error("friend declaration not in class definition");
    if (current_function_decl && s.funcdef_flag)
      error("can't define friend function `%s' in a local class definition", s.name);
  }
}

// Applies a function declarator (the CALL_EXPR at S.declarator) to S.type:
// makes S.type a function type returning it, with the parameter types from
// grokparms (none under -traditional), after the checks of a constructor's,
// destructor's or conversion's declaration; a function returning a function
// or an array is reported (int is returned instead), a destructor's
// parameters are refused.  Moves S.declarator inward and records the
// member qualifiers in S.quals.
void walk_call(declarator_state &s) {
  if (s.constp || s.volatilep) {
    s.type = cp_build_type_variant(s.type, s.constp, s.volatilep);
    if (IS_AGGR_TYPE(s.type)) build_pointer_type(s.type);
    s.constp = s.volatilep = 0;
  }
  if (TREE_CODE(s.type) == FUNCTION_TYPE) {
    error("`%s' declared as function returning a function", s.name);
    s.type = integer_type_node;
  }
  if (TREE_CODE(s.type) == ARRAY_TYPE) {
    error("`%s' declared as function returning an array", s.name);
    s.type = integer_type_node;
  }
  tree call = s.declarator;
  tree inner_parms = TREE_OPERAND(call, 1);
  tree inner_decl = TREE_OPERAND(call, 0);
  s.declarator = inner_decl;
  if (inner_decl && TREE_CODE(inner_decl) == SCOPE_REF) inner_decl = TREE_OPERAND(inner_decl, 1);
  s.quals = TREE_OPERAND(call, 2);
  bool funcdecl_p =
      inner_decl && (TREE_CODE(inner_decl) == IDENTIFIER_NODE || TREE_CODE(inner_decl) == BIT_NOT_EXPR);

  if (!s.ctype && s.decl_context == CONTEXT_FIELD && funcdecl_p && (!s.friendp || s.dname == current_class_name))
    s.ctype = current_class_type;
  if (s.ctype && s.return_type == RETURN_CONVERSION) TYPE_HAS_CONVERSION_OP(s.ctype) = 1;
  check_special_function(s);
  if (s.done) return;

  if (flag_traditional && main_variant(s.type) == float_type_node)
    s.type = build_type_variant(double_type_node, TREE_READONLY(s.type), TREE_THIS_VOLATILE(s.type));

  tree arg_types = grokparms(inner_parms, funcdecl_p ? s.funcdef_flag : 0);
  if (inner_decl && TREE_CODE(inner_decl) == BIT_NOT_EXPR) {
    if (s.declarator == inner_decl) s.declarator = TREE_OPERAND(inner_decl, 0);
    if (arg_types != void_list_node) {
      if (!arg_types && !strict_prototype) {
        arg_types = void_list_node;
      } else {
        error("destructors cannot be specified with parameters");
        arg_types = void_list_node;
      }
    }
  }
  s.type = build_function_type(s.type, flag_traditional ? nullptr : arg_types);
}

void walk_signature_pointer(declarator_state &s, bool reference) {
  tree type = s.type;
  if (!CLASSTYPE_METHOD_VEC(type) && TYPE_SIZE(type)) {
    if (reference)
      cp_warning("empty signature `%T' used in signature reference declaration", type);
    else
      cp_warning("empty signature `%T' used in signature pointer declaration", type);
  }
  if (reference) {
    sorry("signature reference");
    s.finish(nullptr);
    return;
  }
  s.type = build_signature_pointer_type(type, s.constp, s.volatilep);
  s.constp = s.volatilep = 0;
}

// Applies a pointer or reference declarator (INDIRECT_REF or ADDR_EXPR at
// S.declarator) to S.type, with the pending const and volatile applied to the
// pointed-to type first: a pointer, a reference, a pointer to member
// function, or a signature pointer.  Reports references to references and
// to functions, `void &' and a pointer to a void or reference member, and
// gathers the declarator's own qualifiers into S for the next step
// (dropped with a warning on a reference).  Moves S.declarator inward.
void walk_pointer(declarator_state &s) {
  tree node = s.declarator;
  bool reference = TREE_CODE(node) == ADDR_EXPR;
  if (TREE_CODE(s.type) == REFERENCE_TYPE) {
    error("cannot declare %s to references", reference ? "references" : "pointers");
    s.declarator = TREE_OPERAND(node, 0);
    return;
  }
  if (TREE_CODE(s.type) == OFFSET_TYPE &&
      (TREE_CODE(TREE_TYPE(s.type)) == VOID_TYPE || TREE_CODE(TREE_TYPE(s.type)) == REFERENCE_TYPE)) {
    cp_error("cannot declare pointer to `%#T' member", TREE_TYPE(s.type));
    s.type = TREE_TYPE(s.type);
  }
  if ((s.constp || s.volatilep) && !signature_type_p(s.type)) {
    s.type = cp_build_type_variant(s.type, s.constp, s.volatilep);
    if (IS_AGGR_TYPE(s.type)) build_pointer_type(s.type);
    s.constp = s.volatilep = 0;
  }
  if (signature_type_p(s.type)) {
    walk_signature_pointer(s, reference);
    if (s.done) return;
  } else if (reference) {
    if (TREE_CODE(s.type) == FUNCTION_TYPE) {
      error("cannot declare references to functions; use pointer to function instead");
      s.type = build_pointer_type(s.type);
    } else if (TYPE_MAIN_VARIANT(s.type) == void_type_node) {
      error("invalid type: `void &'");
    } else {
      s.type = build_reference_type(s.type);
    }
  } else if (TREE_CODE(s.type) == METHOD_TYPE) {
    s.type = build_ptrmemfunc_type(build_pointer_type(s.type));
  } else {
    s.type = build_pointer_type(s.type);
  }

  if (TREE_TYPE(node)) {
    bool erred = false;
    for (tree q = TREE_TYPE(node); q; q = TREE_CHAIN(q)) {
      if (TREE_VALUE(q) == ridpointers[RID_CONST]) {
        s.constp++;
      } else if (TREE_VALUE(q) == ridpointers[RID_VOLATILE]) {
        s.volatilep++;
      } else if (!erred) {
        erred = true;
        error("invalid type modifier within %s declarator", reference ? "reference" : "pointer");
      }
    }
    if (s.constp > 1) pedwarn("duplicate `const'");
    if (s.volatilep > 1) pedwarn("duplicate `volatile'");
    if (reference && (s.constp || s.volatilep)) {
      if (s.constp) pedwarn("discarding `const' applied to a reference");
      if (s.volatilep) pedwarn("discarding `volatile' applied to a reference");
      s.constp = s.volatilep = 0;
    }
  }
  s.declarator = TREE_OPERAND(node, 0);
  s.ctype = nullptr;
}

// A class-qualified base-class member named alone in a class body.
void access_declaration(declarator_state &s, tree sname) {
  tree field = lookup_field(s.ctype, sname, 0, 0);
  if (field && field != error_mark_node) {
    tree decl = build_lang_field_decl(FIELD_DECL, build_nt(SCOPE_REF, s.ctype, field), s.type);
    DECL_INITIAL(decl) = nullptr;
    s.finish(decl);
    return;
  }
  tree fns = TYPE_BINFO(s.ctype) ? lookup_fnfields(TYPE_BINFO(s.ctype), sname, 0) : nullptr;
  if (fns && fns != error_mark_node) {
    tree what = fns;
    tree vec = CLASSTYPE_METHOD_VEC(s.ctype);
    if (s.flags == SPECIAL_DESTRUCTOR) {
      what = TREE_VALUE(fns);
    } else if (vec && TREE_VALUE(fns) == TREE_VEC_ELT(vec, 0)) {
      tree first = TREE_VALUE(fns);
      tree next = first && DECL_LANG_SPECIFIC(first) ? DECL_NEXT_OVERLOAD(first) : nullptr;
      if (!next) cp_error("`%T' does not have any constructors", s.ctype);
      what = next ? build_tree_list(nullptr, next) : nullptr;
    }
    tree decl = build_lang_field_decl(FIELD_DECL, build_nt(SCOPE_REF, s.ctype, what), s.type);
    DECL_INITIAL(decl) = nullptr;
    s.finish(decl);
    return;
  }
  cp_error("field `%D' is not a member of structure `%T'", sname, s.ctype);
}

// Leaves the class scope the parser entered for the qualified name of
// S.declarator, when it is still the innermost (a friend's is left by its
// own rules).
void leave_unwalked_scope(declarator_state &s) {
  for (tree specifier = s.declspecs; specifier; specifier = TREE_CHAIN(specifier))
    if (TREE_VALUE(specifier) == ridpointers[RID_FRIEND]) return;
  for (tree d = s.declarator; d;) {
    switch (TREE_CODE(d)) {
      case SCOPE_REF:
        if (TREE_COMPLEXITY(d) != 0 && TREE_COMPLEXITY(d) == current_class_depth) {
          pop_nested_class(1);
          TREE_COMPLEXITY(d) = 0;
        }
        return;
      case INDIRECT_REF:
      case ADDR_EXPR:
      case CALL_EXPR:
      case ARRAY_REF:
      case BIT_NOT_EXPR:
        d = TREE_OPERAND(d, 0);
        break;
      default:
        return;
    }
  }
}

// Applies a qualified declarator C::NAME (a SCOPE_REF at S.declarator): makes
// S.type a method type of C for a function, an offset type for a member
// of a complete C, or leaves it for a template's class; an access
// declaration in a class body is handled here.  Reports extra
// qualification, a member of another class declared inside a class and an
// undefined structure (finishing S).  Leaves the nested-class scope the
// parser entered, and moves S.declarator to the name.
void walk_scope_ref(declarator_state &s) {
  tree node = s.declarator;
  tree sname = TREE_OPERAND(node, 1);
  if (sname && TREE_CODE(sname) == BIT_NOT_EXPR) sname = TREE_OPERAND(sname, 0);

  if (TREE_COMPLEXITY(node) != 0 && (!s.friendp || TREE_COMPLEXITY(node) > 1)) {
    if (TREE_COMPLEXITY(node) != current_class_depth) my_friendly_abort(16);
    pop_nested_class(1);
    TREE_COMPLEXITY(node) = current_class_depth;
  }
  if (!TREE_OPERAND(node, 0)) {
    s.declarator = sname;
    return;
  }
  s.ctype = TREE_OPERAND(node, 0);
  bool identifier = sname && TREE_CODE(sname) == IDENTIFIER_NODE;
  // A member of a class is declared in its class or at file scope, never
  // in a block: entered there, the redeclaration would live on the
  // function's storage while the class's lists keep it.
  if (identifier && s.decl_context == CONTEXT_PLAIN && !current_class_type && in_function_body()) {
    cp_error("member `%T::%s' declared inside a function", s.ctype, s.name);
    s.finish(void_type_node);
    return;
  }
  if (identifier && s.ctype == current_class_type) {
    if (pedantic) cp_pedwarn("extra qualification `%T::' on member `%s' ignored", s.ctype, s.name);
    s.declarator = sname;
  } else if (identifier && TREE_CODE(s.type) == FUNCTION_TYPE) {
    if (!current_class_type || s.friendp) {
      s.type = build_cplus_method_type(apply_qualifiers(s.ctype, s.constp, s.volatilep), TREE_TYPE(s.type),
                                       TYPE_ARG_TYPES(s.type));
      s.declarator = sname;
    } else {
      cp_error("cannot declare member function `%T::%s' within `%T'", s.ctype, s.name, current_class_type);
      s.finish(void_type_node);
    }
  } else if (identifier && (TYPE_SIZE(s.ctype) || s.has(RID_TYPEDEF))) {
    if (s.decl_context == CONTEXT_FIELD && s.explicit_int == -1 && !s.funcdef_flag) {
      access_declaration(s, sname);
      if (s.done) return;
    }
    if (current_class_type) {
      cp_error("cannot declare member `%T::%s' within `%T'", s.ctype, s.name, current_class_type);
      s.finish(void_type_node);
      return;
    }
    s.type = build_offset_type(s.ctype, s.type);
    s.declarator = sname;
  } else if (identifier) {
    if (uses_template_parms(s.ctype)) {
      s.declarator = sname;
    } else {
      cp_error("structure `%T' not yet defined", s.ctype);
      s.finish(error_mark_node);
    }
  } else if (sname && TREE_CODE(sname) == SCOPE_REF) {
    my_friendly_abort(17);
  } else {
    s.declarator = TREE_OPERAND(node, 1);
    if (s.declarator && TREE_CODE(s.declarator) != CALL_EXPR) {
      if (TREE_CODE(s.type) == FUNCTION_TYPE)
        s.type = build_cplus_method_type(s.ctype, TREE_TYPE(s.type), TYPE_ARG_TYPES(s.type));
      else
        s.type = build_offset_type(s.ctype, s.type);
    }
  }
}

// Step 12 of grokdeclarator: applies each layer of the declarator, from the
// outside in, to S.type (arrays, functions, pointers and references,
// qualified names) until the name is reached or S is finished; after an
// error type the layers are only skipped.
void walk_declarator(declarator_state &s) {
  while (s.declarator && TREE_CODE(s.declarator) != IDENTIFIER_NODE && !s.done) {
    tree_code code = TREE_CODE(s.declarator);
    if (s.type == error_mark_node) {
      if (code == SCOPE_REF)
        s.declarator = TREE_OPERAND(s.declarator, 1);
      else if (code == ERROR_MARK || TREE_CODE_CLASS(code) == 't')
        s.declarator = nullptr;
      else
        s.declarator = TREE_OPERAND(s.declarator, 0);
      continue;
    }
    if (s.quals && code != SCOPE_REF) apply_pending_member_quals(s);
    switch (code) {
      case ARRAY_REF:
        walk_array(s);
        break;
      case CALL_EXPR:
        walk_call(s);
        break;
      case INDIRECT_REF:
      case ADDR_EXPR:
        walk_pointer(s);
        break;
      case SCOPE_REF:
        walk_scope_ref(s);
        break;
      case BIT_NOT_EXPR:
        s.declarator = TREE_OPERAND(s.declarator, 0);
        break;
      case RECORD_TYPE:
      case UNION_TYPE:
      case ENUMERAL_TYPE:
      case ERROR_MARK:
        s.declarator = nullptr;
        break;
      default:
        my_friendly_abort(158);
    }
  }
}

// ---------------------------------------------------------------------------
// Steps 13 to 17: what the walk leaves to check, typedefs, type names and
// abstract declarators.

void check_after_walk(declarator_state &s) {
  if (s.explicitp == 1) error("only constructors can be declared `explicit'");
  if (s.has(RID_MUTABLE)) {
    if (s.constp) {
      error("const `%s' cannot be declared `mutable'", s.name);
      s.specbits.clear(RID_MUTABLE);
    } else if (s.staticp) {
      error("static `%s' cannot be declared `mutable'", s.name);
      s.specbits.clear(RID_MUTABLE);
    }
  }
}

// A typedef names an anonymous class: the class takes the name.
void name_anonymous_class(declarator_state &s) {
  tree type = s.type;
  tree decl = TYPE_NAME(type);
  // The names still to be made hold the class's present name.
  complete_waiting_names_within(type);
  lookup_tag_reverse(type, s.declarator);
  DECL_NAME(decl) = s.declarator;
  if (TYPE_LANG_SPECIFIC(type)) TYPE_WAS_ANONYMOUS(type) = 1;
  tree context = DECL_CONTEXT(decl);
  tree qualified = nullptr;
  if (context && TREE_CODE(context) == FUNCTION_DECL)
    qualified = DECL_ASSEMBLER_NAME(context);
  else if (context && TREE_CODE_CLASS(TREE_CODE(context)) == 't' && TYPE_NAME(context) &&
           TREE_CODE(TYPE_NAME(context)) == TYPE_DECL)
    qualified = DECL_NESTED_TYPENAME(TYPE_NAME(context));
  set_nested_typename(decl, qualified, s.declarator, type);
  DECL_ASSEMBLER_NAME(decl) = get_identifier(build_overload_name(type, 1, 1));
}

void build_typedef(declarator_state &s) {
  s.type = apply_qualifiers(s.type, s.constp, s.volatilep);
  if (s.declarator && anonymous_class_p(s.type)) name_anonymous_class(s);
  tree decl = build_decl(TYPE_DECL, s.declarator, s.type);
  if (TREE_CODE(s.type) == OFFSET_TYPE || TREE_CODE(s.type) == METHOD_TYPE) {
    error_with_decl(decl, "typedef name may not be class-qualified");
    s.finish(nullptr);
    return;
  }
  if (s.quals) {
    if (!s.ctype) {
      if (TREE_CODE(s.type) == METHOD_TYPE)
        s.ctype = TYPE_METHOD_BASETYPE(s.type);
      else
        error_with_decl(decl, "invalid type qualifier for non-method type");
    }
    if (s.ctype) grok_method_quals(s.ctype, decl, s.quals);
  }
  if (s.has(RID_SIGNED) || (s.typedef_decl && C_TYPEDEF_EXPLICITLY_SIGNED(s.typedef_decl)))
    C_TYPEDEF_EXPLICITLY_SIGNED(decl) = 1;
  if (s.has(RID_MUTABLE)) error("non-object member `%s' cannot be declared mutable", s.name);
  s.finish(decl);
}

void finish_type_name(declarator_state &s) {
  if (signature_type_p(s.type)) {
    if (s.constp || s.volatilep) error("`const' or `volatile' specified with signature type");
  } else {
    s.type = apply_qualifiers(s.type, s.constp, s.volatilep);
  }
  if (s.friendp) {
    if (s.volatilep) error("`volatile' specified for friend class declaration");
    if (s.inlinep) error("`inline' specified for friend class declaration");
    if (s.type != integer_type_node) {
      if (current_class_type)
        make_friend_class(current_class_type, TYPE_MAIN_VARIANT(s.type));
      else
        error("trying to make class `%s' a friend of global scope", type_name_string(s.type));
    }
    s.type = void_type_node;
  } else if (s.quals) {
    tree dummy = build_decl(TYPE_DECL, s.declarator, s.type);
    if (!s.ctype && TREE_CODE(s.type) == METHOD_TYPE) s.ctype = TYPE_METHOD_BASETYPE(s.type);
    if (s.ctype) {
      grok_method_quals(s.ctype, dummy, s.quals);
      s.type = TREE_TYPE(dummy);
    } else {
      // Qualifiers after the parameters of an ordinary function type: an
      // error in the program, not a malformed tree.
      error("invalid type qualifier for non-method type");
    }
  }
  s.finish(s.type);
}

void check_abstract_and_void(declarator_state &s) {
  if (!s.declarator && s.decl_context != CONTEXT_PARAMETER && s.decl_context != CONTEXT_CATCH_PARAMETER &&
      TREE_CODE(s.type) != UNION_TYPE && !s.bitfield) {
    cp_error("abstract declarator `%T' used as declaration", s.type);
    s.declarator = make_anon_name();
  }
  if (s.decl_context != CONTEXT_PARAMETER && main_variant(s.type) == void_type_node) {
    if (!s.declarator) {
      error("unnamed variable or field declared void");
    } else if (TREE_CODE(s.declarator) == IDENTIFIER_NODE) {
      if (IDENTIFIER_OPNAME_P(s.declarator)) my_friendly_abort(356);
      error("variable or field `%s' declared void", s.name);
    } else {
      error("variable or field declared void");
    }
    s.type = integer_type_node;
  }
}

// ---------------------------------------------------------------------------
// Steps 18 to 21: the declaration of each context.

tree declare_parameter(declarator_state &s) {
  if (s.ctype) error("cannot use `::' in parameter declaration");
  tree type = s.type;
  if (TREE_CODE(type) == ARRAY_TYPE) {
    type = build_pointer_type(apply_qualifiers(TREE_TYPE(type), s.constp, s.volatilep));
    s.constp = s.volatilep = 0;
  } else if (TREE_CODE(type) == FUNCTION_TYPE || TREE_CODE(type) == OFFSET_TYPE) {
    type = build_pointer_type(type);
  } else if (type == void_type_node && s.declarator) {
    error("declaration of `%s' as void", s.name);
    s.finish(nullptr);
    return nullptr;
  }
  s.type = type;
  tree decl = build_decl(PARM_DECL, s.declarator, type);
  bad_specifiers(decl, "parameter", s.virtualp, s.quals != nullptr, s.inlinep, s.friendp, s.raises != nullptr);
  if (in_signature_body()) {
    if (s.inlinep) error("parameter of signature member function declared `inline'");
    if (s.has(RID_AUTO)) error("parameter of signature member function declared `auto'");
    if (s.has(RID_REGISTER)) error("parameter of signature member function declared `register'");
  }
  DECL_ARG_TYPE(decl) = type_promotes_to(type);
  return decl;
}

bool operator_new_or_delete_p(tree name) {
  return name == ansi_opname[NW_EXPR] || name == ansi_opname[VEC_NW_EXPR] || name == ansi_opname[DL_EXPR] ||
         name == ansi_opname[VEC_DL_EXPR];
}

// A member function declared in a class body, or named through a typedef
// of a method type.
tree declare_member_function(declarator_state &s) {
  if (TREE_CODE(s.type) == FUNCTION_TYPE) {
    // A friend keeps its own (non-member or other class's) function type.
    if (!s.friendp) {
      if (!s.ctype) s.ctype = current_class_type;
      if (!s.ctype) {
        cp_error("can't make `%D' into a method -- not in a class", s.declarator);
        s.finish(void_type_node);
        return nullptr;
      }
      if (s.virtualp && TREE_CODE(s.ctype) == UNION_TYPE) {
        cp_error("function `%D' declared virtual inside a union", s.declarator);
        s.finish(void_type_node);
        return nullptr;
      }
      if (operator_new_or_delete_p(s.declarator)) {
        if (s.virtualp) {
          cp_error("`%D' cannot be declared virtual, since it is always static", s.declarator);
          s.virtualp = 0;
        }
      } else if (s.staticp < 2) {
        s.type = build_cplus_method_type(apply_qualifiers(s.ctype, s.constp, s.volatilep), TREE_TYPE(s.type),
                                         TYPE_ARG_TYPES(s.type));
      }
    }
    int publicp = !s.friendp || s.has(RID_EXTERN) || !(s.funcdef_flag == -1 || s.inlinep);
    tree decl = grokfndecl(s.ctype, s.type, s.declarator, s.virtualp, s.flags, s.quals, s.raises, s.attrlist,
                           s.friendp ? -1 : 0, publicp, s.inlinep);
    if (!decl) {
      s.finish(nullptr);
      return nullptr;
    }
    DECL_MACHINE_ATTRIBUTES(decl) = nullptr;
    if (s.explicitp == 2 && DECL_LANG_SPECIFIC(decl)) DECL_NONCONVERTING_P(decl) = 1;
    return decl;
  }
  tree decl = grokfndecl(s.ctype, s.type, s.declarator, s.virtualp, s.flags, s.quals, s.raises, s.attrlist,
                         s.friendp ? -1 : 0, 1, 0);
  if (!decl) s.finish(nullptr);
  return decl;
}

tree declare_data_member(declarator_state &s) {
  if (s.initialized && pedantic) {
    if (s.staticp && !s.constp)
      cp_pedwarn("ANSI C++ forbids in-class initialization of non-const static member `%D'", s.declarator);
    else if (s.staticp && !INTEGRAL_TYPE_P(s.type))
      cp_pedwarn("ANSI C++ forbids member constant `%D' of non-integral type `%T'", s.declarator, s.type);
  }
  if (s.initialized && !s.staticp && (pedantic || !s.constp))
    cp_pedwarn("ANSI C++ forbids initialization of %s `%D'", s.constp ? "const member" : "member", s.declarator);
  tree decl;
  if (s.staticp || (s.constp && s.initialized)) {
    if (s.staticp && s.declarator == current_class_name)
      cp_pedwarn("ANSI C++ forbids static member `%D' with same name as enclosing class", s.declarator);
    decl = build_lang_field_decl(VAR_DECL, s.declarator, s.type);
    TREE_STATIC(decl) = 1;
    DECL_EXTERNAL(decl) = s.staticp ? 1 : 0;
    TREE_PUBLIC(decl) = s.staticp ? 1 : 0;
  } else {
    decl = build_lang_field_decl(FIELD_DECL, s.declarator, s.type);
    if (s.has(RID_MUTABLE)) {
      DECL_MUTABLE_P(decl) = 1;
      s.specbits.clear(RID_MUTABLE);
    }
  }
  bad_specifiers(decl, "field", s.virtualp, s.quals != nullptr, s.inlinep, s.friendp, s.raises != nullptr);
  return decl;
}

tree declare_field(declarator_state &s) {
  tree decl = nullptr;
  if (TREE_CODE(s.type) == FUNCTION_TYPE || TREE_CODE(s.type) == METHOD_TYPE) {
    decl = declare_member_function(s);
    if (s.done) return nullptr;
  } else if (s.type != error_mark_node && !TYPE_SIZE(s.type) && !s.staticp && !(TREE_CODE(s.type) == ARRAY_TYPE && s.initialized)) {
    if (s.declarator)
      cp_error("field `%D' has incomplete type", s.declarator);
    else
      cp_error("name `%T' has incomplete type", s.type);
    tree first = s.declspecs ? TREE_VALUE(s.declspecs) : nullptr;
    if (current_class_type && TYPE_NAME(current_class_type) && first &&
        TREE_CODE(TYPE_NAME(current_class_type)) == TYPE_DECL &&
        IDENTIFIER_TEMPLATE(DECL_NAME(TYPE_NAME(current_class_type))) &&
        (first == s.type || (TREE_CODE(first) == IDENTIFIER_NODE && IDENTIFIER_TYPE_VALUE(first) == s.type)))
      cp_error("  in instantiation of template `%T'", current_class_type);
    s.type = error_mark_node;
  } else if (s.friendp) {
    error("`%s' is neither function nor method; cannot be declared friend", s.name);
    s.friendp = 0;
  }

  if (s.friendp) {
    if (s.ctype == current_class_type) {
      warning("member functions are implicitly friends of their class");
    } else {
      tree t = nullptr;
      if (decl && DECL_NAME(decl))
        t = do_friend(s.ctype, s.declarator, decl, last_function_parms, s.flags, s.quals);
      s.finish(t && s.funcdef_flag ? t : void_type_node);
      return nullptr;
    }
  }
  if (!decl) decl = declare_data_member(s);
  return decl;
}

bool builtin_name_p(const char *name) {
  return std::strlen(name) > 10 && name[0] == '_' && name[1] == '_' && std::strncmp(name + 2, "builtin_", 8) == 0;
}

// Makes the FUNCTION_DECL that the declarator in S declares: checks its
// storage class (auto, register; static or inline outside namespace scope
// under -pedantic; static member functions), gives a non-member C++
// function its mangled name in the current namespace, a member a method
// type, and builds the declaration with grokfndecl.  Returns it, or null
// (S finished) after an error.
tree declare_function(declarator_state &s) {
  if (!s.declarator) {
    s.finish(nullptr);
    return nullptr;
  }
  if (s.has(RID_AUTO))
    error("storage class `auto' invalid for function `%s'", s.name);
  else if (s.has(RID_REGISTER))
    error("storage class `register' invalid for function `%s'", s.name);
  if (!toplevel_bindings_p() && !processing_template_decl && pedantic) {
    if (s.has(RID_STATIC))
      pedwarn("storage class `static' invalid for function `%s' declared out of global scope", s.name);
    else if (s.has(RID_INLINE))
      pedwarn("storage class `inline' invalid for function `%s' declared out of global scope", s.name);
  }
  tree original_name = s.declarator;
  tree link_name = s.declarator;
  if (!s.ctype) {
    if (s.virtualp) {
      error("virtual non-class function `%s'", s.name);
      s.virtualp = 0;
    }
    const char *text = IDENTIFIER_POINTER(s.dname);
    if (current_lang_name == lang_name_cplusplus && std::strcmp(text, "main") != 0 && !builtin_name_p(text))
      link_name = build_decl_overload(s.dname, TYPE_ARG_TYPES(s.type), 0);
  } else if (TREE_CODE(s.type) == FUNCTION_TYPE && s.staticp < 2) {
    s.type = build_cplus_method_type(s.ctype, TREE_TYPE(s.type), TYPE_ARG_TYPES(s.type));
  }
  int publicp = s.ctype || s.has(RID_EXTERN) || !(s.has(RID_STATIC) || s.has(RID_INLINE));
  int check = processing_template_decl ? 0 : s.friendp ? 2 : 1;
  tree decl = grokfndecl(s.ctype, s.type, original_name, s.virtualp, s.flags, s.quals, s.raises, s.attrlist, check,
                         publicp, s.inlinep);
  if (!decl) {
    s.finish(nullptr);
    return nullptr;
  }
  if (!s.ctype && DECL_LANG_SPECIFIC(decl) && DECL_LANGUAGE(decl) == LANG_CPLUSPLUS)
    DECL_ASSEMBLER_NAME(decl) = current_namespace_id(link_name);
  if (s.staticp == 1) {
    if (TREE_CODE(TREE_TYPE(decl)) == METHOD_TYPE) {
      cp_pedwarn("cannot declare member function `%D' to have static linkage", decl);
      s.staticp = 0;
      s.specbits.clear(RID_STATIC);
    } else if (current_function_decl) {
      error("cannot declare static function inside another function");
      s.staticp = 0;
      s.specbits.clear(RID_STATIC);
    }
  }
  return decl;
}

tree declare_variable(declarator_state &s) {
  if (s.decl_context == CONTEXT_CATCH_PARAMETER) {
    if (s.ctype) {
      error("cannot use `::' in parameter declaration");
      s.ctype = nullptr;
    }
    if (TREE_CODE(s.type) == ARRAY_TYPE) {
      s.type = build_pointer_type(apply_qualifiers(TREE_TYPE(s.type), s.constp, s.volatilep));
      s.constp = s.volatilep = 0;
    } else if (TREE_CODE(s.type) == FUNCTION_TYPE || TREE_CODE(s.type) == OFFSET_TYPE) {
      s.type = build_pointer_type(s.type);
    }
  }
  tree decl = grokvardecl(s.type, s.declarator, s.specbits, s.initialized, s.constp);
  bad_specifiers(decl, "variable", s.virtualp, s.quals != nullptr, s.inlinep, s.friendp, s.raises != nullptr);
  if (s.ctype) {
    DECL_CONTEXT(decl) = s.ctype;
    if (s.staticp == 1) {
      cp_pedwarn("static member `%D' re-declared as static", decl);
      s.staticp = 0;
      s.specbits.clear(RID_STATIC);
    }
    if (s.has(RID_REGISTER) && TREE_STATIC(decl)) {
      cp_error("static member `%D' declared `register'", decl);
      s.specbits.clear(RID_REGISTER);
    }
    if (s.has(RID_EXTERN) && pedantic) {
      cp_pedwarn("cannot explicitly declare member `%#D' to have extern linkage", decl);
      s.specbits.clear(RID_EXTERN);
    }
  }
  return decl;
}

// Step 22: the flags every declaration takes from its specifiers.
tree finish_declaration(declarator_state &s, tree decl) {
  if (s.has(RID_MUTABLE)) error("`%s' cannot be declared mutable", s.name);
  if (s.has(RID_REGISTER)) DECL_REGISTER(decl) = 1;
  if (s.has(RID_EXTERN)) DECL_THIS_EXTERN(decl) = 1;
  if (s.has(RID_STATIC)) DECL_THIS_STATIC(decl) = 1;
  if (s.constp) TREE_READONLY(decl) = TREE_CODE(s.type) != REFERENCE_TYPE;
  if (s.volatilep) {
    TREE_SIDE_EFFECTS(decl) = 1;
    TREE_THIS_VOLATILE(decl) = 1;
  }
  return decl;
}

tree declare(declarator_state &s) {
  if (s.decl_context == CONTEXT_PARAMETER) {
    tree decl = declare_parameter(s);
    return s.done ? s.result : finish_declaration(s, decl);
  }
  tree decl;
  if (s.decl_context == CONTEXT_FIELD)
    decl = declare_field(s);
  else if (TREE_CODE(s.type) == FUNCTION_TYPE || TREE_CODE(s.type) == METHOD_TYPE)
    decl = declare_function(s);
  else
    decl = declare_variable(s);
  if (s.done) return s.result;
  return finish_declaration(s, decl);
}

}  // namespace

void bad_specifiers(tree object, const char *kind, int virtualp, int quals, int inlinep, int friendp, int raises) {
  if (virtualp) cp_error("`%D' declared as a `virtual' %s", object, kind);
  if (inlinep) cp_error("`%D' declared as an `inline' %s", object, kind);
  if (quals)
    cp_error("`const' and `volatile' function specifiers on `%D' invalid in %s declaration", object, kind);
  if (friendp) cp_error_at("invalid friend declaration", object);
  if (raises) cp_error_at("invalid exception specifications", object);
}

int member_function_or_else(tree ctype, tree cur_type, const char *string) {
  if (!ctype || ctype == cur_type) return 1;
  error(string, type_name_string(ctype));
  return 0;
}

tree grokdeclarator(tree declarator, tree declspecs, int decl_context, int initialized, tree raises,
                    tree attrlist) {
  declarator_state s;
  s.declarator = declarator;
  s.declspecs = declspecs;
  s.decl_context = decl_context;
  s.initialized = initialized;
  s.raises = raises;
  s.attrlist = attrlist;

  // Step 1: the context.
  if (s.decl_context == CONTEXT_FUNCTION_DEFINITION) {
    s.decl_context = CONTEXT_PLAIN;
    s.funcdef_flag = 1;
  } else if (s.decl_context == CONTEXT_MEMBER_FUNCTION_DEFINITION) {
    s.decl_context = CONTEXT_FIELD;
    s.funcdef_flag = -1;
  } else if (s.decl_context == CONTEXT_BIT_FIELD) {
    s.decl_context = CONTEXT_FIELD;
    s.bitfield = 1;
  }
  if (flag_traditional && allocation_temporary_p()) end_temporary_allocation();

  // Each step leaves the result in s when it settles it.
  void (*const steps[])(declarator_state &) = {
      search_name,         check_after_search,
      scan_specifiers,     base_type,
      size_and_sign,       qualifiers_and_function_specifiers,
      check_storage_class_context, storage_class_rules,
      walk_declarator,     check_after_walk,
  };
  for (auto step : steps) {
    step(s);
    if (!s.done) continue;
    // Refused before its declarator was walked (a function definition
    // whose declarator declares no function): the class scope the parser
    // entered for its qualified name is left here instead.
    if (step == search_name || step == check_after_search) leave_unwalked_scope(s);
    return s.result;
  }
  if (s.has(RID_TYPEDEF) && s.decl_context != CONTEXT_TYPE_NAME) {
    build_typedef(s);
    return s.result;
  }
  // Each declared name gets its own array type without domain: its
  // initializer fixes its size.
  if (s.type == s.typedef_type && TREE_CODE(s.type) == ARRAY_TYPE && !TYPE_DOMAIN(s.type))
    s.type = build_cplus_array_type(TREE_TYPE(s.type), nullptr);
  if (s.decl_context == CONTEXT_TYPE_NAME) {
    finish_type_name(s);
    return s.result;
  }
  check_abstract_and_void(s);
  return declare(s);
}

}  // namespace compiler
