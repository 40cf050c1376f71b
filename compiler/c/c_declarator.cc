// grokdeclarator: declaration specifiers and a declarator become one
// declaration. The specifier words are checked and combined into the base
// type, the declarator is walked from the outside in building pointer,
// array and function types, and the node the context asks for is made.
#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_lex.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/toplev.h"

namespace compiler {

int warn_about_return_type;
int current_extern_inline;
tree current_function_parm_tags;

namespace {

bool integral_type(tree type) {
  tree_code code = TREE_CODE(type);
  return code == INTEGER_TYPE || code == ENUMERAL_TYPE || code == BOOLEAN_TYPE || code == CHAR_TYPE;
}

tree qualify(tree type, int constp, int volatilep) {
  if (!constp && !volatilep) return type;
  return c_build_type_variant(type, constp, volatilep);
}

void function_qualifier_pedwarn(tree type, int constp, int volatilep) {
  if (pedantic && TREE_CODE(type) == FUNCTION_TYPE && (constp || volatilep))
    pedwarn("ANSI C forbids const or volatile function types");
}

// The promoted argument type of a parameter passed without a prototype.
tree promoted_parm_type(tree type) {
  tree main = TYPE_MAIN_VARIANT(type);
  if (main == float_type_node) return double_type_node;
  if (main == char_type_node || main == signed_char_type_node || main == unsigned_char_type_node ||
      main == short_integer_type_node || main == short_unsigned_type_node) {
    if (TREE_UNSIGNED(type) && TYPE_PRECISION(type) == TYPE_PRECISION(integer_type_node))
      return unsigned_type_node;
    return integer_type_node;
  }
  return type;
}

}  // namespace

namespace {

// One declarator being read: the declarator and its specifiers, where it
// stands and whether it is initialised, the specifier keywords seen (one
// bit each), the type built so far with its qualifiers, and what the
// specifiers said about it.
struct declarator_job {
  tree declarator;
  tree declspecs;
  decl_context context;
  int initialized;
  int specbits = 0;
  tree type = nullptr;
  int longlong = 0;
  int constp = 0, volatilep = 0, inlinep = 0;
  int explicit_int = 0, explicit_char = 0, defaulted_int = 0;
  tree typedef_decl = nullptr;
  const char *name = nullptr;
  tree typedef_type = nullptr;
  int funcdef_flag = 0;
  int bitfield = 0;
  int size_varies = 0;
  tree decl_machine_attr = nullptr;
  tree_code innermost_code = ERROR_MARK;
};

constexpr int modifier_bits = (1 << RID_LONG) | (1 << RID_SHORT) | (1 << RID_UNSIGNED) | (1 << RID_SIGNED);

// The declared name ("type name" when there is none) and the kind of the
// innermost layer.
void find_declared_name(declarator_job &g) {
  const char *&name = g.name;
  tree &declarator = g.declarator;
  tree_code &innermost_code = g.innermost_code;
  tree decl = declarator;
  name = nullptr;
  while (decl) {
    switch (TREE_CODE(decl)) {
      case ARRAY_REF:
      case INDIRECT_REF:
      case CALL_EXPR:
        innermost_code = TREE_CODE(decl);
        decl = TREE_OPERAND(decl, 0);
        break;
      case IDENTIFIER_NODE:
        name = IDENTIFIER_POINTER(decl);
        decl = nullptr;
        break;
      default:
        std::abort();
    }
  }
  if (!name) name = "type name";
}

// The specifier keywords as bits, and the one type the specifiers name.
void scan_specifiers(declarator_job &g) {
  int &specbits = g.specbits;
  tree &type = g.type;
  int &longlong = g.longlong;
  int &explicit_int = g.explicit_int;
  int &explicit_char = g.explicit_char;
  tree &typedef_decl = g.typedef_decl;
  const char *&name = g.name;
  tree &decl_machine_attr = g.decl_machine_attr;
  tree declspecs = g.declspecs;
  for (tree item = declspecs; item; item = TREE_CHAIN(item)) {
    tree id = TREE_VALUE(item);
    if (!id) continue;  // a specifier whose construction failed
    if (id == ridpointers[RID_INT]) explicit_int = 1;
    if (id == ridpointers[RID_CHAR]) explicit_char = 1;

    if (TREE_CODE(id) == IDENTIFIER_NODE) {
      bool found = false;
      for (int i = RID_UNSIGNED; i < RID_MAX; i++) {
        if (ridpointers[i] != id) continue;
        found = true;
        if (i == RID_LONG && (specbits & (1 << i))) {
          if (longlong)
            error("`long long long' is too long for Kiv");
          else {
            if (pedantic && !in_system_header) pedwarn("ANSI C does not support `long long'");
            longlong = 1;
          }
        } else if (specbits & (1 << i)) {
          pedwarn("duplicate `%s'", IDENTIFIER_POINTER(id));
        }
        specbits |= 1 << i;
        break;
      }
      if (found) continue;
    }
    if (type) {
      error("two or more data types in declaration of `%s'", name);
    } else if (TREE_CODE(id) == TYPE_DECL) {
      type = TREE_TYPE(id);
      decl_machine_attr = DECL_MACHINE_ATTRIBUTES(id);
      typedef_decl = id;
    } else if (TREE_CODE(id) == IDENTIFIER_NODE) {
      tree t = lookup_name(id);
      if (t && TREE_CODE(t) == TYPE_DECL) {
        type = TREE_TYPE(t);
      } else if (!t || TREE_TYPE(t) != error_mark_node) {
        error("`%s' fails to be a typedef or built in type", IDENTIFIER_POINTER(id));
      }
    } else if (TREE_CODE(id) != ERROR_MARK) {
      type = id;
    }
  }
}

// The type: int when none was named; the checks of long, short, signed,
// unsigned and complex against it; then the type they make of it.
void modified_type(declarator_job &g) {
  int &specbits = g.specbits;
  tree &type = g.type;
  int &longlong = g.longlong;
  int &explicit_int = g.explicit_int;
  int &explicit_char = g.explicit_char;
  int &defaulted_int = g.defaulted_int;
  tree &typedef_decl = g.typedef_decl;
  const char *&name = g.name;
  tree &typedef_type = g.typedef_type;
  int &funcdef_flag = g.funcdef_flag;
  int &bitfield = g.bitfield;
  int &size_varies = g.size_varies;
  typedef_type = type;
  if (type) size_varies = C_TYPE_VARIABLE_SIZE(type);

  if (!type) {
    if (funcdef_flag && warn_return_type &&
        !(specbits & ((1 << RID_LONG) | (1 << RID_SHORT) | (1 << RID_SIGNED) | (1 << RID_UNSIGNED))))
      warn_about_return_type = 1;
    defaulted_int = 1;
    type = integer_type_node;
  }

  if ((specbits & (1 << RID_LONG)) && !longlong && TYPE_MAIN_VARIANT(type) == double_type_node) {
    specbits &= ~(1 << RID_LONG);
    type = long_double_type_node;
  }

  if (specbits & modifier_bits) {
    bool ok = false;
    if (TREE_CODE(type) != INTEGER_TYPE)
      error("long, short, signed or unsigned invalid for `%s'", name);
    else if ((specbits & (1 << RID_LONG)) && (specbits & (1 << RID_SHORT)))
      error("long and short specified together for `%s'", name);
    else if ((specbits & ((1 << RID_LONG) | (1 << RID_SHORT))) && explicit_char)
      error("long or short specified with char for `%s'", name);
    else if ((specbits & (1 << RID_SIGNED)) && (specbits & (1 << RID_UNSIGNED)))
      error("signed and unsigned given together for `%s'", name);
    else {
      ok = true;
      if (!explicit_int && !defaulted_int && !explicit_char && pedantic) {
        pedwarn("long, short, signed or unsigned used invalidly for `%s'", name);
        if (flag_pedantic_errors) ok = false;
      }
    }
    if (!ok) {
      specbits &= ~modifier_bits;
      longlong = 0;
    }
  }

  if ((specbits & (1 << RID_COMPLEX)) && TREE_CODE(type) != INTEGER_TYPE &&
      TREE_CODE(type) != REAL_TYPE) {
    error("complex invalid for `%s'", name);
    specbits &= ~(1 << RID_COMPLEX);
  }

  if ((specbits & (1 << RID_UNSIGNED)) ||
      (bitfield && flag_traditional && (!explicit_flag_signed_bitfields || !flag_signed_bitfields)) ||
      (bitfield && !flag_signed_bitfields &&
       (explicit_int || defaulted_int || explicit_char ||
        !(typedef_decl && C_TYPEDEF_EXPLICITLY_SIGNED(typedef_decl))) &&
       TREE_CODE(type) != ENUMERAL_TYPE && !(specbits & (1 << RID_SIGNED)))) {
    if (longlong)
      type = long_long_unsigned_type_node;
    else if (specbits & (1 << RID_LONG))
      type = long_unsigned_type_node;
    else if (specbits & (1 << RID_SHORT))
      type = short_unsigned_type_node;
    else if (type == char_type_node)
      type = unsigned_char_type_node;
    else if (typedef_decl)
      type = unsigned_type(type);
    else
      type = unsigned_type_node;
  } else if ((specbits & (1 << RID_SIGNED)) && type == char_type_node) {
    type = signed_char_type_node;
  } else if (longlong) {
    type = long_long_integer_type_node;
  } else if (specbits & (1 << RID_LONG)) {
    type = long_integer_type_node;
  } else if (specbits & (1 << RID_SHORT)) {
    type = short_integer_type_node;
  }

  if (specbits & (1 << RID_COMPLEX)) {
    if (defaulted_int && !longlong && !(specbits & modifier_bits))
      type = complex_double_type_node;
    else if (type == integer_type_node)
      type = complex_integer_type_node;
    else if (type == float_type_node)
      type = complex_float_type_node;
    else if (type == double_type_node)
      type = complex_double_type_node;
    else if (type == long_double_type_node)
      type = complex_long_double_type_node;
    else
      type = build_complex_type(type);
  }
}

// const, volatile and inline from the specifiers and the type.
void take_qualifiers(declarator_job &g) {
  int &specbits = g.specbits;
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  int &inlinep = g.inlinep;
  constp = !!(specbits & (1 << RID_CONST)) + TREE_READONLY(type);
  volatilep = !!(specbits & (1 << RID_VOLATILE)) + TREE_THIS_VOLATILE(type);
  inlinep = !!(specbits & (1 << RID_INLINE));
  if (constp > 1) pedwarn("duplicate `const'");
  if (volatilep > 1) pedwarn("duplicate `volatile'");
  if (!flag_gen_aux_info && (TREE_READONLY(type) || TREE_THIS_VOLATILE(type)))
    type = TYPE_MAIN_VARIANT(type);
}

// The storage class, checked against the context.
void check_storage_class(declarator_job &g) {
  int &specbits = g.specbits;
  tree &type = g.type;
  const char *&name = g.name;
  int &funcdef_flag = g.funcdef_flag;
  tree &declarator = g.declarator;
  decl_context &context = g.context;
  int &initialized = g.initialized;
  int nclasses = 0;
  for (int rid : {RID_AUTO, RID_STATIC, RID_EXTERN, RID_REGISTER, RID_TYPEDEF, RID_ITERATOR})
    if (specbits & (1 << rid)) nclasses++;
  if (nclasses > 1) {
    error("multiple storage classes in declaration of `%s'", name);
  } else if (funcdef_flag &&
             (specbits & ((1 << RID_REGISTER) | (1 << RID_AUTO) | (1 << RID_TYPEDEF)))) {
    if (specbits & (1 << RID_AUTO) && (pedantic || current_binding_level == global_binding_level))
      pedwarn("function definition declared `auto'");
    if (specbits & (1 << RID_REGISTER)) error("function definition declared `register'");
    if (specbits & (1 << RID_TYPEDEF)) error("function definition declared `typedef'");
    specbits &= ~((1 << RID_TYPEDEF) | (1 << RID_REGISTER) | (1 << RID_AUTO));
  } else if (context != NORMAL && nclasses > 0) {
    if (context == PARM && specbits & (1 << RID_REGISTER)) {
    } else {
      if (context == FIELD)
        error("storage class specified for structure field `%s'", name);
      else if (context == PARM)
        error("storage class specified for parameter `%s'", name);
      else
        error("storage class specified for typename");
      specbits &= ~((1 << RID_TYPEDEF) | (1 << RID_REGISTER) | (1 << RID_AUTO) |
                    (1 << RID_STATIC) | (1 << RID_EXTERN));
    }
  } else if (specbits & (1 << RID_EXTERN) && initialized && !funcdef_flag) {
    if (current_binding_level == global_binding_level)
      warning("`%s' initialized and declared `extern'", name);
    else
      error("`%s' has both `extern' and initializer", name);
  } else if (specbits & (1 << RID_EXTERN) && funcdef_flag &&
             current_binding_level != global_binding_level) {
    error("nested function `%s' declared `extern'", name);
  } else if (current_binding_level == global_binding_level && specbits & (1 << RID_AUTO)) {
    error("top-level declaration of `%s' specifies `auto'", name);
  } else if (specbits & (1 << RID_ITERATOR) && TREE_CODE(declarator) != IDENTIFIER_NODE) {
    error("iterator `%s' has derived type", name);
    type = error_mark_node;
  } else if (specbits & (1 << RID_ITERATOR) && TREE_CODE(type) != INTEGER_TYPE) {
    error("iterator `%s' has noninteger type", name);
    type = error_mark_node;
  }
}

// An array layer: the element type checked, the size made an index type.
void array_layer(declarator_job &g) {
  int &specbits = g.specbits;
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  const char *&name = g.name;
  int &size_varies = g.size_varies;
  tree &declarator = g.declarator;
  int &initialized = g.initialized;
  tree size = TREE_OPERAND(declarator, 1);
  declarator = TREE_OPERAND(declarator, 0);
  tree itype = nullptr;
  if (TYPE_MAIN_VARIANT(type) == void_type_node) {
    error("declaration of `%s' as array of voids", name);
    type = error_mark_node;
  }
  if (TREE_CODE(type) == FUNCTION_TYPE) {
    error("declaration of `%s' as array of functions", name);
    type = error_mark_node;
  }
  if (size == error_mark_node) type = error_mark_node;
  if (type == error_mark_node) return;
  if (specbits & (1 << RID_EXTERN) && !initialized) end_temporary_allocation();
  if (size) {
    while ((TREE_CODE(size) == NOP_EXPR || TREE_CODE(size) == NON_LVALUE_EXPR) &&
           TREE_TYPE(size) == TREE_TYPE(TREE_OPERAND(size, 0)))
      size = TREE_OPERAND(size, 0);
    if (!integral_type(TREE_TYPE(size))) {
      error("size of array `%s' has non-integer type", name);
      size = integer_one_node;
    }
    if (pedantic && integer_zerop(size)) pedwarn("ANSI C forbids zero-size array `%s'", name);
    if (TREE_CODE(size) == INTEGER_CST) {
      constant_expression_warning(size);
      if (tree_int_cst_sgn(size) < 0) {
        error("size of array `%s' is negative", name);
        size = integer_one_node;
      }
    } else {
      size_varies = 1;
      if (pedantic) {
        if (TREE_CONSTANT(size))
          pedwarn("ANSI C forbids array `%s' whose size can't be evaluated", name);
        else
          pedwarn("ANSI C forbids variable-size array `%s'", name);
      }
    }
    tree index_type = signed_type(sizetype);
    itype = fold(build(MINUS_EXPR, index_type, convert(index_type, size),
                       convert(index_type, size_one_node)));
    if (size_varies) itype = variable_size(itype);
    itype = build_index_type(itype);
  }
  type = build_array_type(type, itype);
  type = qualify(type, constp, volatilep);
  if (size_varies) C_TYPE_VARIABLE_SIZE(type) = 1;
}

// A function layer: the value type checked, the parameters read.
void function_layer(declarator_job &g) {
  int &specbits = g.specbits;
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  const char *&name = g.name;
  int &funcdef_flag = g.funcdef_flag;
  int &size_varies = g.size_varies;
  tree &declarator = g.declarator;
  size_varies = 0;
  if (TREE_CODE(type) == FUNCTION_TYPE) {
    error("`%s' declared as function returning a function", name);
    type = integer_type_node;
  }
  if (TREE_CODE(type) == ARRAY_TYPE) {
    error("`%s' declared as function returning an array", name);
    type = integer_type_node;
  }
  if (flag_traditional && TYPE_MAIN_VARIANT(type) == float_type_node)
    type = double_type_node;
  if (!(specbits & (1 << RID_AUTO)) || current_binding_level == global_binding_level)
    end_temporary_allocation();
  tree arg_types =
      grokparms(TREE_OPERAND(declarator, 1),
                funcdef_flag && TREE_CODE(TREE_OPERAND(declarator, 0)) == IDENTIFIER_NODE);
  type = qualify(type, constp, volatilep);
  constp = volatilep = 0;
  type = build_function_type(type, arg_types);
  declarator = TREE_OPERAND(declarator, 0);
  for (tree link = current_function_parm_tags; link; link = TREE_CHAIN(link))
    TYPE_CONTEXT(TREE_VALUE(link)) = type;
}

// A pointer layer, with the qualifiers written in it.
void pointer_layer(declarator_job &g) {
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  int &size_varies = g.size_varies;
  tree &declarator = g.declarator;
  function_qualifier_pedwarn(type, constp, volatilep);
  type = qualify(type, constp, volatilep);
  constp = volatilep = 0;
  size_varies = 0;
  type = build_pointer_type(type);
  if (TREE_TYPE(declarator)) {
    int erred = 0;
    for (tree typemodlist = TREE_TYPE(declarator); typemodlist;
         typemodlist = TREE_CHAIN(typemodlist)) {
      tree qualifier = TREE_VALUE(typemodlist);
      if (qualifier == ridpointers[RID_CONST])
        constp++;
      else if (qualifier == ridpointers[RID_VOLATILE])
        volatilep++;
      else if (!erred) {
        erred = 1;
        error("invalid type modifier within pointer declarator");
      }
    }
    if (constp > 1) pedwarn("duplicate `const'");
    if (volatilep > 1) pedwarn("duplicate `volatile'");
  }
  declarator = TREE_OPERAND(declarator, 0);
}

// The declarator layers, outermost first.
void apply_declarator_layers(declarator_job &g) {
  tree &type = g.type;
  tree &declarator = g.declarator;
  while (declarator && TREE_CODE(declarator) != IDENTIFIER_NODE) {
    if (type == error_mark_node) {
      declarator = TREE_OPERAND(declarator, 0);
      continue;
    }
    if (TREE_CODE(declarator) == ARRAY_REF)
      array_layer(g);
    else if (TREE_CODE(declarator) == CALL_EXPR)
      function_layer(g);
    else  // INDIRECT_REF: a pointer
      pointer_layer(g);
  }
}

// A parameter: an array or function becomes a pointer.
tree parameter_decl(declarator_job &g) {
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  int &size_varies = g.size_varies;
  tree &declarator = g.declarator;
  tree decl;
  if (TREE_CODE(type) == ARRAY_TYPE) {
    type = build_pointer_type(qualify(TREE_TYPE(type), constp, volatilep));
    volatilep = constp = 0;
    size_varies = 0;
  } else if (TREE_CODE(type) == FUNCTION_TYPE) {
    function_qualifier_pedwarn(type, constp, volatilep);
    type = build_pointer_type(qualify(type, constp, volatilep));
    volatilep = constp = 0;
  }
  decl = build_decl(PARM_DECL, declarator, type);
  if (size_varies) C_DECL_VARIABLE_SIZE(decl) = 1;
  DECL_ARG_TYPE(decl) = type == error_mark_node ? type : promoted_parm_type(type);
  DECL_ARG_TYPE_AS_WRITTEN(decl) = type;
  return decl;
}

// A structure field.
tree field_decl(declarator_job &g) {
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  const char *&name = g.name;
  int &size_varies = g.size_varies;
  tree &declarator = g.declarator;
  tree decl;
  if (TREE_CODE(type) == FUNCTION_TYPE) {
    error("field `%s' declared as a function", name);
    type = build_pointer_type(type);
  } else if (TREE_CODE(type) != ERROR_MARK && !TYPE_SIZE(type)) {
    error("field `%s' has incomplete type", name);
    type = error_mark_node;
  }
  if (TREE_CODE(type) == ARRAY_TYPE && (constp || volatilep))
    type = build_array_type(qualify(TREE_TYPE(type), constp, volatilep), TYPE_DOMAIN(type));
  decl = build_decl(FIELD_DECL, declarator, type);
  if (size_varies) C_DECL_VARIABLE_SIZE(decl) = 1;
  return decl;
}

// A function: its storage class, linkage and inline request.
tree function_decl(declarator_job &g) {
  int &specbits = g.specbits;
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  int &inlinep = g.inlinep;
  const char *&name = g.name;
  tree &decl_machine_attr = g.decl_machine_attr;
  tree &declarator = g.declarator;
  tree decl;
  bool below_file = current_binding_level != global_binding_level;
  int extern_ref = !((specbits & (1 << RID_AUTO)) && below_file);
  if (specbits & (1 << RID_AUTO) && (pedantic || !below_file))
    pedwarn("invalid storage class for function `%s'", name);
  if (specbits & (1 << RID_REGISTER)) error("invalid storage class for function `%s'", name);
  if (below_file && pedantic && (specbits & ((1 << RID_STATIC) | (1 << RID_INLINE))))
    pedwarn("invalid storage class for function `%s'", name);
  if (extern_ref) end_temporary_allocation();
  decl = build_decl(FUNCTION_DECL, declarator, type);
  decl = build_decl_attribute_variant(decl, decl_machine_attr);
  if (pedantic && (constp || volatilep) && !DECL_IN_SYSTEM_HEADER(decl))
    pedwarn("ANSI C forbids const or volatile functions");
  if (volatilep && TREE_TYPE(type) != void_type_node)
    warning("`noreturn' function returns non-void value");
  if (extern_ref) DECL_EXTERNAL(decl) = 1;
  TREE_PUBLIC(decl) = !(specbits & ((1 << RID_STATIC) | (1 << RID_AUTO)));
  if (inlinep) {
    tree last = tree_last(TYPE_ARG_TYPES(type));
    if (!std::strcmp(name, "main"))
      warning("cannot inline function `main'");
    else if (last && TREE_VALUE(last) != void_type_node)
      warning("inline declaration ignored for function with `...'");
    else
      DECL_INLINE(decl) = 1;
    if (specbits & (1 << RID_EXTERN)) current_extern_inline = 1;
  }
  return decl;
}

// A variable: external, static or automatic by place and storage class.
tree variable_decl(declarator_job &g) {
  int &specbits = g.specbits;
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  int &inlinep = g.inlinep;
  int &size_varies = g.size_varies;
  tree &declarator = g.declarator;
  int &initialized = g.initialized;
  tree decl;
  int extern_ref = (specbits & (1 << RID_EXTERN)) && !initialized;
  if (TREE_CODE(type) == ARRAY_TYPE && (constp || volatilep))
    type = build_array_type(qualify(TREE_TYPE(type), constp, volatilep), TYPE_DOMAIN(type));
  if (extern_ref) end_temporary_allocation();
  decl = build_decl(VAR_DECL, declarator, type);
  if (size_varies) C_DECL_VARIABLE_SIZE(decl) = 1;
  if (inlinep) pedwarn_with_decl(decl, "variable `%s' declared `inline'");
  DECL_EXTERNAL(decl) = extern_ref;
  if (current_binding_level == global_binding_level) {
    TREE_PUBLIC(decl) = !(specbits & ((1 << RID_STATIC) | (1 << RID_REGISTER)));
    TREE_STATIC(decl) = !extern_ref;
  } else {
    TREE_STATIC(decl) = (specbits & (1 << RID_STATIC)) != 0;
    TREE_PUBLIC(decl) = extern_ref;
  }
  if (specbits & (1 << RID_ITERATOR)) ITERATOR_P(decl) = 1;
  return decl;
}

// The qualifiers and register request of the declaration.
void qualify_decl(declarator_job &g, tree decl) {
  int &specbits = g.specbits;
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  if (specbits & (1 << RID_REGISTER)) DECL_REGISTER(decl) = 1;
  if (constp) TREE_READONLY(decl) = 1;
  if (volatilep) {
    TREE_SIDE_EFFECTS(decl) = 1;
    TREE_THIS_VOLATILE(decl) = 1;
  }
  if (TREE_CODE(type) != ERROR_MARK && C_TYPE_FIELDS_VOLATILE(TYPE_MAIN_VARIANT(type)))
    mark_addressable(decl);
}

// A typedef's TYPE_DECL, a type name's type, else the declaration of its
// kind with its qualifiers.
tree finish_declaration(declarator_job &g) {
  int &specbits = g.specbits;
  tree &type = g.type;
  int &constp = g.constp;
  int &volatilep = g.volatilep;
  tree &typedef_decl = g.typedef_decl;
  const char *&name = g.name;
  tree &typedef_type = g.typedef_type;
  int &size_varies = g.size_varies;
  tree &declarator = g.declarator;
  decl_context &context = g.context;
  if (specbits & (1 << RID_TYPEDEF)) {
    function_qualifier_pedwarn(type, constp, volatilep);
    type = qualify(type, constp, volatilep);
    pop_obstacks();
    tree decl = build_decl(TYPE_DECL, declarator, type);
    if ((specbits & (1 << RID_SIGNED)) ||
        (typedef_decl && C_TYPEDEF_EXPLICITLY_SIGNED(typedef_decl)))
      C_TYPEDEF_EXPLICITLY_SIGNED(decl) = 1;
    return decl;
  }

  if (type && typedef_type && TREE_CODE(type) == ARRAY_TYPE && !TYPE_DOMAIN(type) &&
      TYPE_MAIN_VARIANT(type) == TYPE_MAIN_VARIANT(typedef_type)) {
    type = build_array_type(TREE_TYPE(type), nullptr);
    if (size_varies) C_TYPE_VARIABLE_SIZE(type) = 1;
  }

  if (context == decl_context::TYPENAME) {
    function_qualifier_pedwarn(type, constp, volatilep);
    type = qualify(type, constp, volatilep);
    pop_obstacks();
    return type;
  }

  if (TYPE_MAIN_VARIANT(type) == void_type_node && context != PARM &&
      !((context != FIELD && TREE_CODE(type) != FUNCTION_TYPE) &&
        ((specbits & (1 << RID_EXTERN)) ||
         (current_binding_level == global_binding_level &&
          !(specbits & ((1 << RID_STATIC) | (1 << RID_REGISTER))))))) {
    error("variable or field `%s' declared void", name);
    type = integer_type_node;
  }

  tree decl;
  if (context == PARM)
    decl = parameter_decl(g);
  else if (context == FIELD)
    decl = field_decl(g);
  else if (TREE_CODE(type) == FUNCTION_TYPE)
    decl = function_decl(g);
  else
    decl = variable_decl(g);
  qualify_decl(g, decl);

  pop_obstacks();
  return decl;
}

}  // namespace

tree grokdeclarator(tree declarator, tree declspecs, decl_context context, int initialized) {
  declarator_job g{declarator, declspecs, context, initialized};
  if (g.context == BITFIELD) g.bitfield = 1, g.context = FIELD;
  if (g.context == FUNCDEF) g.funcdef_flag = 1, g.context = NORMAL;

  push_obstacks_nochange();
  if (flag_traditional && allocation_temporary_p()) end_temporary_allocation();

  find_declared_name(g);
  if (g.funcdef_flag && g.innermost_code != CALL_EXPR) {
    pop_obstacks();
    return nullptr;
  }
  if (g.context == NORMAL && !g.funcdef_flag && current_binding_level->parm_flag) g.context = PARM;

  scan_specifiers(g);
  modified_type(g);
  take_qualifiers(g);
  check_storage_class(g);
  apply_declarator_layers(g);
  return finish_declaration(g);
}

}  // namespace compiler
