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
#include "compiler/core/run_state.h"

namespace compiler {

tree current_function_parm_tags;

namespace {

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
  tree decl = g.declarator;
  g.name = nullptr;
  while (decl) {
    switch (TREE_CODE(decl)) {
      case ARRAY_REF:
      case INDIRECT_REF:
      case CALL_EXPR:
        g.innermost_code = TREE_CODE(decl);
        decl = TREE_OPERAND(decl, 0);
        break;
      case IDENTIFIER_NODE:
        g.name = IDENTIFIER_POINTER(decl);
        decl = nullptr;
        break;
      default:
        std::abort();
    }
  }
  if (!g.name) g.name = "type name";
}

// The specifier keywords as bits, and the one type the specifiers name: reads
// G's declspecs into G.specbits (long twice as long long; duplicates
// warned about), notes whether int or char was written, and sets G.type from
// a typedef, a type name or a type node (with the typedef's declaration and
// machine attributes).  Reports a second type and a name that is no type.
void scan_specifiers(declarator_job &g) {
  tree declspecs = g.declspecs;
  for (tree item = declspecs; item; item = TREE_CHAIN(item)) {
    tree id = TREE_VALUE(item);
    if (!id) continue;  // a specifier whose construction failed
    if (id == ridpointers[RID_INT]) g.explicit_int = 1;
    if (id == ridpointers[RID_CHAR]) g.explicit_char = 1;

    if (TREE_CODE(id) == IDENTIFIER_NODE) {
      bool found = false;
      for (int i = RID_UNSIGNED; i < RID_MAX; i++) {
        if (ridpointers[i] != id) continue;
        found = true;
        if (i == RID_LONG && (g.specbits & (1 << i))) {
          if (g.longlong)
            error("`long long long' is too long for Kiv");
          else {
            if (pedantic && !in_system_header) pedwarn("ANSI C does not support `long long'");
            g.longlong = 1;
          }
        } else if (g.specbits & (1 << i)) {
          pedwarn("duplicate `%s'", IDENTIFIER_POINTER(id));
        }
        g.specbits |= 1 << i;
        break;
      }
      if (found) continue;
    }
    if (g.type) {
      error("two or more data types in declaration of `%s'", g.name);
    } else if (TREE_CODE(id) == TYPE_DECL) {
      g.type = TREE_TYPE(id);
      g.decl_machine_attr = DECL_MACHINE_ATTRIBUTES(id);
      g.typedef_decl = id;
    } else if (TREE_CODE(id) == IDENTIFIER_NODE) {
      tree t = lookup_name(id);
      if (t && TREE_CODE(t) == TYPE_DECL) {
        g.type = TREE_TYPE(t);
      } else if (!t || TREE_TYPE(t) != error_mark_node) {
        error("`%s' fails to be a typedef or built in type", IDENTIFIER_POINTER(id));
      }
    } else if (TREE_CODE(id) != ERROR_MARK) {
      g.type = id;
    }
  }
}

// The type: int when none was named; the checks of long, short, signed,
// unsigned and complex against it; then the type they make of it.
void modified_type(declarator_job &g) {
  g.typedef_type = g.type;
  if (g.type) g.size_varies = C_TYPE_VARIABLE_SIZE(g.type);

  if (!g.type) {
    if (g.funcdef_flag && warn_return_type &&
        !(g.specbits & ((1 << RID_LONG) | (1 << RID_SHORT) | (1 << RID_SIGNED) | (1 << RID_UNSIGNED))))
      warn_about_return_type = 1;
    g.defaulted_int = 1;
    g.type = integer_type_node;
  }

  if ((g.specbits & (1 << RID_LONG)) && !g.longlong && TYPE_MAIN_VARIANT(g.type) == double_type_node) {
    g.specbits &= ~(1 << RID_LONG);
    g.type = long_double_type_node;
  }

  if (g.specbits & modifier_bits) {
    bool ok = false;
    if (TREE_CODE(g.type) != INTEGER_TYPE)
      error("long, short, signed or unsigned invalid for `%s'", g.name);
    else if ((g.specbits & (1 << RID_LONG)) && (g.specbits & (1 << RID_SHORT)))
      error("long and short specified together for `%s'", g.name);
    else if ((g.specbits & ((1 << RID_LONG) | (1 << RID_SHORT))) && g.explicit_char)
      error("long or short specified with char for `%s'", g.name);
    else if ((g.specbits & (1 << RID_SIGNED)) && (g.specbits & (1 << RID_UNSIGNED)))
      error("signed and unsigned given together for `%s'", g.name);
    else {
      ok = true;
      if (!g.explicit_int && !g.defaulted_int && !g.explicit_char && pedantic) {
        pedwarn("long, short, signed or unsigned used invalidly for `%s'", g.name);
        if (flag_pedantic_errors) ok = false;
      }
    }
    if (!ok) {
      g.specbits &= ~modifier_bits;
      g.longlong = 0;
    }
  }

  if ((g.specbits & (1 << RID_COMPLEX)) && TREE_CODE(g.type) != INTEGER_TYPE &&
      TREE_CODE(g.type) != REAL_TYPE) {
    error("complex invalid for `%s'", g.name);
    g.specbits &= ~(1 << RID_COMPLEX);
  }

  if ((g.specbits & (1 << RID_UNSIGNED)) ||
      (g.bitfield && flag_traditional && (!explicit_flag_signed_bitfields || !flag_signed_bitfields)) ||
      (g.bitfield && !flag_signed_bitfields &&
       (g.explicit_int || g.defaulted_int || g.explicit_char ||
        !(g.typedef_decl && C_TYPEDEF_EXPLICITLY_SIGNED(g.typedef_decl))) &&
       TREE_CODE(g.type) != ENUMERAL_TYPE && !(g.specbits & (1 << RID_SIGNED)))) {
    if (g.longlong)
      g.type = long_long_unsigned_type_node;
    else if (g.specbits & (1 << RID_LONG))
      g.type = long_unsigned_type_node;
    else if (g.specbits & (1 << RID_SHORT))
      g.type = short_unsigned_type_node;
    else if (g.type == char_type_node)
      g.type = unsigned_char_type_node;
    else if (g.typedef_decl)
      g.type = unsigned_type(g.type);
    else
      g.type = unsigned_type_node;
  } else if ((g.specbits & (1 << RID_SIGNED)) && g.type == char_type_node) {
    g.type = signed_char_type_node;
  } else if (g.longlong) {
    g.type = long_long_integer_type_node;
  } else if (g.specbits & (1 << RID_LONG)) {
    g.type = long_integer_type_node;
  } else if (g.specbits & (1 << RID_SHORT)) {
    g.type = short_integer_type_node;
  }

  if (g.specbits & (1 << RID_COMPLEX)) {
    if (g.defaulted_int && !g.longlong && !(g.specbits & modifier_bits))
      g.type = complex_double_type_node;
    else if (g.type == integer_type_node)
      g.type = complex_integer_type_node;
    else if (g.type == float_type_node)
      g.type = complex_float_type_node;
    else if (g.type == double_type_node)
      g.type = complex_double_type_node;
    else if (g.type == long_double_type_node)
      g.type = complex_long_double_type_node;
    else
      g.type = build_complex_type(g.type);
  }
}

// const, volatile and inline from the specifiers and the type.
void take_qualifiers(declarator_job &g) {
  g.constp = !!(g.specbits & (1 << RID_CONST)) + TREE_READONLY(g.type);
  g.volatilep = !!(g.specbits & (1 << RID_VOLATILE)) + TREE_THIS_VOLATILE(g.type);
  g.inlinep = !!(g.specbits & (1 << RID_INLINE));
  if (g.constp > 1) pedwarn("duplicate `const'");
  if (g.volatilep > 1) pedwarn("duplicate `volatile'");
  if (!flag_gen_aux_info && (TREE_READONLY(g.type) || TREE_THIS_VOLATILE(g.type)))
    g.type = TYPE_MAIN_VARIANT(g.type);
}

// The storage class, checked against the context: reports more than one
// class, a register, typedef (or pedantically auto) function definition, a
// class on a field, a parameter (register excepted) or a type name (the
// classes then dropped), an initialised extern inside a function (outside,
// a warning), an extern nested function, a top-level auto, and an iterator
// of derived or non-integer type (G.type becomes the error mark).
void check_storage_class(declarator_job &g) {
  int nclasses = 0;
  for (int rid : {RID_AUTO, RID_STATIC, RID_EXTERN, RID_REGISTER, RID_TYPEDEF, RID_ITERATOR})
    if (g.specbits & (1 << rid)) nclasses++;
  if (nclasses > 1) {
    error("multiple storage classes in declaration of `%s'", g.name);
  } else if (g.funcdef_flag &&
             (g.specbits & ((1 << RID_REGISTER) | (1 << RID_AUTO) | (1 << RID_TYPEDEF)))) {
    if (g.specbits & (1 << RID_AUTO) && (pedantic || current_binding_level == global_binding_level))
      pedwarn("function definition declared `auto'");
    if (g.specbits & (1 << RID_REGISTER)) error("function definition declared `register'");
    if (g.specbits & (1 << RID_TYPEDEF)) error("function definition declared `typedef'");
    g.specbits &= ~((1 << RID_TYPEDEF) | (1 << RID_REGISTER) | (1 << RID_AUTO));
  } else if (g.context != NORMAL && nclasses > 0) {
    if (g.context == PARM && g.specbits & (1 << RID_REGISTER)) {
    } else {
      if (g.context == FIELD)
        error("storage class specified for structure field `%s'", g.name);
      else if (g.context == PARM)
        error("storage class specified for parameter `%s'", g.name);
      else
        error("storage class specified for typename");
      g.specbits &= ~((1 << RID_TYPEDEF) | (1 << RID_REGISTER) | (1 << RID_AUTO) |
                    (1 << RID_STATIC) | (1 << RID_EXTERN));
    }
  } else if (g.specbits & (1 << RID_EXTERN) && g.initialized && !g.funcdef_flag) {
    if (current_binding_level == global_binding_level)
      warning("`%s' initialized and declared `extern'", g.name);
    else
      error("`%s' has both `extern' and initializer", g.name);
  } else if (g.specbits & (1 << RID_EXTERN) && g.funcdef_flag &&
             current_binding_level != global_binding_level) {
    error("nested function `%s' declared `extern'", g.name);
  } else if (current_binding_level == global_binding_level && g.specbits & (1 << RID_AUTO)) {
    error("top-level declaration of `%s' specifies `auto'", g.name);
  } else if (g.specbits & (1 << RID_ITERATOR) && TREE_CODE(g.declarator) != IDENTIFIER_NODE) {
    error("iterator `%s' has derived type", g.name);
    g.type = error_mark_node;
  } else if (g.specbits & (1 << RID_ITERATOR) && TREE_CODE(g.type) != INTEGER_TYPE) {
    error("iterator `%s' has noninteger type", g.name);
    g.type = error_mark_node;
  }
}

// An array layer: the element type checked, the size made an index type.
// Applies the array declarator at G.declarator to G.type: reports an array of
// void or of functions, a non-integer or negative size (taken as 1) and an
// array too large for the address space; a non-constant size makes a
// variable-size array (pedantic warnings).  G.type becomes the qualified
// array type; G.declarator moves inward.
void array_layer(declarator_job &g) {
  tree size = TREE_OPERAND(g.declarator, 1);
  g.declarator = TREE_OPERAND(g.declarator, 0);
  tree itype = nullptr;
  if (TYPE_MAIN_VARIANT(g.type) == void_type_node) {
    error("declaration of `%s' as array of voids", g.name);
    g.type = error_mark_node;
  }
  if (TREE_CODE(g.type) == FUNCTION_TYPE) {
    error("declaration of `%s' as array of functions", g.name);
    g.type = error_mark_node;
  }
  if (size == error_mark_node) g.type = error_mark_node;
  if (g.type == error_mark_node) return;
  if (g.specbits & (1 << RID_EXTERN) && !g.initialized) end_temporary_allocation();
  if (size) {
    while ((TREE_CODE(size) == NOP_EXPR || TREE_CODE(size) == NON_LVALUE_EXPR) &&
           TREE_TYPE(size) == TREE_TYPE(TREE_OPERAND(size, 0)))
      size = TREE_OPERAND(size, 0);
    if (!INTEGRAL_TYPE_P(TREE_TYPE(size))) {
      error("size of array `%s' has non-integer type", g.name);
      size = integer_one_node;
    }
    if (pedantic && integer_zerop(size)) pedwarn("ANSI C forbids zero-size array `%s'", g.name);
    if (TREE_CODE(size) == INTEGER_CST) {
      constant_expression_warning(size);
      if (tree_int_cst_sgn(size) < 0) {
        error("size of array `%s' is negative", g.name);
        size = integer_one_node;
      }
    } else {
      g.size_varies = 1;
      if (pedantic) {
        if (TREE_CONSTANT(size))
          pedwarn("ANSI C forbids array `%s' whose size can't be evaluated", g.name);
        else
          pedwarn("ANSI C forbids variable-size array `%s'", g.name);
      }
    }
    tree index_type = signed_type(sizetype);
    itype = fold(build(MINUS_EXPR, index_type, convert(index_type, size),
                       convert(index_type, size_one_node)));
    if (g.size_varies) itype = variable_size(itype);
    itype = build_index_type(itype);
  }
  g.type = build_array_type(g.type, itype);
  // The array must fit the address space; under -traditional the size
  // type is signed, and the size in bits must also fit its 31 bits.
  tree bits = TYPE_SIZE(g.type);
  if (size_too_large_p(bits) ||
      (bits && TREE_CODE(bits) == INTEGER_CST && !TREE_UNSIGNED(sizetype) &&
       (TREE_INT_CST_HIGH(bits) != 0 || static_cast<int>(TREE_INT_CST_LOW(bits)) < 0))) {
    error("size of array `%s' is too large", g.name);
    g.type = error_mark_node;
    return;
  }
  g.type = qualify(g.type, g.constp, g.volatilep);
  if (g.size_varies) C_TYPE_VARIABLE_SIZE(g.type) = 1;
}

// A function layer: the value type checked, the parameters read.
void function_layer(declarator_job &g) {
  g.size_varies = 0;
  if (TREE_CODE(g.type) == FUNCTION_TYPE) {
    error("`%s' declared as function returning a function", g.name);
    g.type = integer_type_node;
  }
  if (TREE_CODE(g.type) == ARRAY_TYPE) {
    error("`%s' declared as function returning an array", g.name);
    g.type = integer_type_node;
  }
  if (flag_traditional && TYPE_MAIN_VARIANT(g.type) == float_type_node)
    g.type = double_type_node;
  if (!(g.specbits & (1 << RID_AUTO)) || current_binding_level == global_binding_level)
    end_temporary_allocation();
  tree arg_types =
      grokparms(TREE_OPERAND(g.declarator, 1),
                g.funcdef_flag && TREE_CODE(TREE_OPERAND(g.declarator, 0)) == IDENTIFIER_NODE);
  g.type = qualify(g.type, g.constp, g.volatilep);
  g.constp = g.volatilep = 0;
  g.type = build_function_type(g.type, arg_types);
  g.declarator = TREE_OPERAND(g.declarator, 0);
  for (tree link = current_function_parm_tags; link; link = TREE_CHAIN(link))
    TYPE_CONTEXT(TREE_VALUE(link)) = g.type;
}

// A pointer layer, with the qualifiers written in it.
void pointer_layer(declarator_job &g) {
  function_qualifier_pedwarn(g.type, g.constp, g.volatilep);
  g.type = qualify(g.type, g.constp, g.volatilep);
  g.constp = g.volatilep = 0;
  g.size_varies = 0;
  g.type = build_pointer_type(g.type);
  if (TREE_TYPE(g.declarator)) {
    int erred = 0;
    for (tree typemodlist = TREE_TYPE(g.declarator); typemodlist;
         typemodlist = TREE_CHAIN(typemodlist)) {
      tree qualifier = TREE_VALUE(typemodlist);
      if (qualifier == ridpointers[RID_CONST])
        g.constp++;
      else if (qualifier == ridpointers[RID_VOLATILE])
        g.volatilep++;
      else if (!erred) {
        erred = 1;
        error("invalid type modifier within pointer declarator");
      }
    }
    if (g.constp > 1) pedwarn("duplicate `const'");
    if (g.volatilep > 1) pedwarn("duplicate `volatile'");
  }
  g.declarator = TREE_OPERAND(g.declarator, 0);
}

// The declarator layers, outermost first.
void apply_declarator_layers(declarator_job &g) {
  while (g.declarator && TREE_CODE(g.declarator) != IDENTIFIER_NODE) {
    if (g.type == error_mark_node) {
      g.declarator = TREE_OPERAND(g.declarator, 0);
      continue;
    }
    if (TREE_CODE(g.declarator) == ARRAY_REF)
      array_layer(g);
    else if (TREE_CODE(g.declarator) == CALL_EXPR)
      function_layer(g);
    else  // INDIRECT_REF: a pointer
      pointer_layer(g);
  }
}

// A parameter: an array or function becomes a pointer.
tree parameter_decl(declarator_job &g) {
  tree decl;
  if (TREE_CODE(g.type) == ARRAY_TYPE) {
    g.type = build_pointer_type(qualify(TREE_TYPE(g.type), g.constp, g.volatilep));
    g.volatilep = g.constp = 0;
    g.size_varies = 0;
  } else if (TREE_CODE(g.type) == FUNCTION_TYPE) {
    function_qualifier_pedwarn(g.type, g.constp, g.volatilep);
    g.type = build_pointer_type(qualify(g.type, g.constp, g.volatilep));
    g.volatilep = g.constp = 0;
  }
  decl = build_decl(PARM_DECL, g.declarator, g.type);
  if (g.size_varies) C_DECL_VARIABLE_SIZE(decl) = 1;
  DECL_ARG_TYPE(decl) = g.type == error_mark_node ? g.type : promoted_parm_type(g.type);
  DECL_ARG_TYPE_AS_WRITTEN(decl) = g.type;
  return decl;
}

// A structure field.
tree field_decl(declarator_job &g) {
  tree decl;
  if (TREE_CODE(g.type) == FUNCTION_TYPE) {
    error("field `%s' declared as a function", g.name);
    g.type = build_pointer_type(g.type);
  } else if (TREE_CODE(g.type) != ERROR_MARK && !TYPE_SIZE(g.type)) {
    error("field `%s' has incomplete type", g.name);
    g.type = error_mark_node;
  }
  if (TREE_CODE(g.type) == ARRAY_TYPE && (g.constp || g.volatilep))
    g.type = build_array_type(qualify(TREE_TYPE(g.type), g.constp, g.volatilep), TYPE_DOMAIN(g.type));
  decl = build_decl(FIELD_DECL, g.declarator, g.type);
  if (g.size_varies) C_DECL_VARIABLE_SIZE(decl) = 1;
  return decl;
}

// A function: its storage class, linkage and inline request.
tree function_decl(declarator_job &g) {
  tree decl;
  bool below_file = current_binding_level != global_binding_level;
  int extern_ref = !((g.specbits & (1 << RID_AUTO)) && below_file);
  if (g.specbits & (1 << RID_AUTO) && (pedantic || !below_file))
    pedwarn("invalid storage class for function `%s'", g.name);
  if (g.specbits & (1 << RID_REGISTER)) error("invalid storage class for function `%s'", g.name);
  if (below_file && pedantic && (g.specbits & ((1 << RID_STATIC) | (1 << RID_INLINE))))
    pedwarn("invalid storage class for function `%s'", g.name);
  if (extern_ref) end_temporary_allocation();
  decl = build_decl(FUNCTION_DECL, g.declarator, g.type);
  decl = build_decl_attribute_variant(decl, g.decl_machine_attr);
  if (pedantic && (g.constp || g.volatilep) && !DECL_IN_SYSTEM_HEADER(decl))
    pedwarn("ANSI C forbids const or volatile functions");
  if (g.volatilep && TREE_TYPE(g.type) != void_type_node)
    warning("`noreturn' function returns non-void value");
  if (extern_ref) DECL_EXTERNAL(decl) = 1;
  TREE_PUBLIC(decl) = !(g.specbits & ((1 << RID_STATIC) | (1 << RID_AUTO)));
  if (g.inlinep) {
    tree last = tree_last(TYPE_ARG_TYPES(g.type));
    if (!std::strcmp(g.name, "main"))
      warning("cannot inline function `main'");
    else if (last && TREE_VALUE(last) != void_type_node)
      warning("inline declaration ignored for function with `...'");
    else
      DECL_INLINE(decl) = 1;
    if (g.specbits & (1 << RID_EXTERN)) current_extern_inline = 1;
  }
  return decl;
}

// A variable: external, static or automatic by place and storage class.
tree variable_decl(declarator_job &g) {
  tree decl;
  int extern_ref = (g.specbits & (1 << RID_EXTERN)) && !g.initialized;
  if (TREE_CODE(g.type) == ARRAY_TYPE && (g.constp || g.volatilep))
    g.type = build_array_type(qualify(TREE_TYPE(g.type), g.constp, g.volatilep), TYPE_DOMAIN(g.type));
  if (extern_ref) end_temporary_allocation();
  decl = build_decl(VAR_DECL, g.declarator, g.type);
  if (g.size_varies) C_DECL_VARIABLE_SIZE(decl) = 1;
  if (g.inlinep) pedwarn_with_decl(decl, "variable `%s' declared `inline'");
  DECL_EXTERNAL(decl) = extern_ref;
  if (current_binding_level == global_binding_level) {
    TREE_PUBLIC(decl) = !(g.specbits & ((1 << RID_STATIC) | (1 << RID_REGISTER)));
    TREE_STATIC(decl) = !extern_ref;
  } else {
    TREE_STATIC(decl) = (g.specbits & (1 << RID_STATIC)) != 0;
    TREE_PUBLIC(decl) = extern_ref;
  }
  if (g.specbits & (1 << RID_ITERATOR)) ITERATOR_P(decl) = 1;
  return decl;
}

// The qualifiers and register request of the declaration.
void qualify_decl(declarator_job &g, tree decl) {
  if (g.specbits & (1 << RID_REGISTER)) DECL_REGISTER(decl) = 1;
  if (g.constp) TREE_READONLY(decl) = 1;
  if (g.volatilep) {
    TREE_SIDE_EFFECTS(decl) = 1;
    TREE_THIS_VOLATILE(decl) = 1;
  }
  if (TREE_CODE(g.type) != ERROR_MARK && C_TYPE_FIELDS_VOLATILE(TYPE_MAIN_VARIANT(g.type)))
    mark_addressable(decl);
}

// A typedef's TYPE_DECL, a type name's type, else the declaration of its
// kind with its qualifiers.
tree finish_declaration(declarator_job &g) {
  if (g.specbits & (1 << RID_TYPEDEF)) {
    function_qualifier_pedwarn(g.type, g.constp, g.volatilep);
    g.type = qualify(g.type, g.constp, g.volatilep);
    pop_obstacks();
    tree decl = build_decl(TYPE_DECL, g.declarator, g.type);
    if ((g.specbits & (1 << RID_SIGNED)) ||
        (g.typedef_decl && C_TYPEDEF_EXPLICITLY_SIGNED(g.typedef_decl)))
      C_TYPEDEF_EXPLICITLY_SIGNED(decl) = 1;
    return decl;
  }

  if (g.type && g.typedef_type && TREE_CODE(g.type) == ARRAY_TYPE && !TYPE_DOMAIN(g.type) &&
      TYPE_MAIN_VARIANT(g.type) == TYPE_MAIN_VARIANT(g.typedef_type)) {
    g.type = build_array_type(TREE_TYPE(g.type), nullptr);
    if (g.size_varies) C_TYPE_VARIABLE_SIZE(g.type) = 1;
  }

  if (g.context == decl_context::TYPENAME) {
    function_qualifier_pedwarn(g.type, g.constp, g.volatilep);
    g.type = qualify(g.type, g.constp, g.volatilep);
    pop_obstacks();
    return g.type;
  }

  if (TYPE_MAIN_VARIANT(g.type) == void_type_node && g.context != PARM &&
      !((g.context != FIELD && TREE_CODE(g.type) != FUNCTION_TYPE) &&
        ((g.specbits & (1 << RID_EXTERN)) ||
         (current_binding_level == global_binding_level &&
          !(g.specbits & ((1 << RID_STATIC) | (1 << RID_REGISTER))))))) {
    error("variable or field `%s' declared void", g.name);
    g.type = integer_type_node;
  }

  tree decl;
  if (g.context == PARM)
    decl = parameter_decl(g);
  else if (g.context == FIELD)
    decl = field_decl(g);
  else if (TREE_CODE(g.type) == FUNCTION_TYPE)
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
