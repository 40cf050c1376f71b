// The default conversions of C values (constants for read-only variables,
// integer promotion, array and function decay), the lvalue tests with their
// diagnostics, and the marking of objects whose address is taken.
#include <string>

#include "compiler/c/c_flags.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/expand/function.h"

namespace compiler {

namespace {

// Turns C expressions into the values that operators work on, and checks and marks expressions
// used as objects. default_conversion substitutes known constants, then promotes small integers or
// makes pointers of functions and arrays; array_to_pointer calls back into it for comma
// expressions and relies on lvalue_p and mark_addressable. Failures are reported where they are
// found and come back as error_mark_node or 0. Types are compared by main variant where qualifiers
// must not matter, so `const char' promotes like `char'.
bool promoting_integer_type_p(tree type) {
  if (TREE_CODE(type) != INTEGER_TYPE) return false;
  tree mv = TYPE_MAIN_VARIANT(type);
  return mv == char_type_node || mv == signed_char_type_node || mv == unsigned_char_type_node ||
         mv == short_integer_type_node || mv == short_unsigned_type_node;
}

// The decay of an array value into a pointer to its first element.
tree array_to_pointer(tree exp, tree type) {
  tree restype = TREE_TYPE(type);
  // Qualifiers of the array or of the object holding it must end up on the element, or the pointer
  // would lose them: `const int a[3]' decays to `const int *'. The flags are read only from
  // references and declarations.
  int constp = TYPE_READONLY_P(type), volatilep = TYPE_VOLATILE_P(type);
  char cls = TREE_CODE_CLASS(TREE_CODE(exp));
  if (cls == 'r' || cls == 'd') {
    constp |= TREE_READONLY(exp);
    volatilep |= TREE_THIS_VOLATILE(exp);
  }
  if (constp || volatilep)
    restype = c_build_type_variant(restype, constp || TYPE_READONLY_P(restype),
                                   volatilep || TYPE_VOLATILE_P(restype));
  // The address of `*p' is p itself, so for `int (*p)[4]' the value of `*p' is just p converted to
  // `int *'.
  if (TREE_CODE(exp) == INDIRECT_REF)
    return convert(build_pointer_type(restype), TREE_OPERAND(exp, 0));
  // Only the last operand decays: `(f(), a)' becomes `(f(), &a[0])', with the call still evaluated
  // first.
  if (TREE_CODE(exp) == COMPOUND_EXPR) {
    tree op1 = default_conversion(TREE_OPERAND(exp, 1));
    return build(COMPOUND_EXPR, TREE_TYPE(op1), TREE_OPERAND(exp, 0), op1);
  }
  // An array without storage has no address to give, as in `f().a' where f returns a structure. A
  // static constructor does have storage, though lvalue_p does not accept it.
  if (!lvalue_p(exp) && !(TREE_CODE(exp) == CONSTRUCTOR && TREE_STATIC(exp))) {
    error("invalid use of non-lvalue array");
    return error_mark_node;
  }
  tree ptrtype = build_pointer_type(restype);
  if (TREE_CODE(exp) == VAR_DECL) {
    tree adr = build1(ADDR_EXPR, ptrtype, exp);
    if (!mark_addressable(exp)) return error_mark_node;
    // The address of a static array is a constant and can stand in a static initialiser, that of
    // an automatic one cannot. Taking it reads nothing, so there are no side effects even if the
    // array is volatile.
    TREE_CONSTANT(adr) = staticp(exp);
    TREE_SIDE_EFFECTS(adr) = 0;
    return adr;
  }
  tree adr = build_unary_op(ADDR_EXPR, exp, 1);
  return convert(ptrtype, adr);
}

}  // namespace

// Returns the initialiser or DECL itself, never null. Inside a function, `const int n = 4;' reads
// as 4; at file scope the variable stays, so that it does not pass for a constant where one is
// required. Volatile objects must really be read, and aggregates are left in memory.
tree decl_constant_value(tree decl) {
  if (!TREE_PUBLIC(decl) && current_function_decl && !pedantic && TREE_READONLY(decl) &&
      !TREE_THIS_VOLATILE(decl) && !ITERATOR_P(decl) && DECL_INITIAL(decl) &&
      TREE_CODE(DECL_INITIAL(decl)) != ERROR_MARK && TREE_CONSTANT(DECL_INITIAL(decl)) &&
      TREE_CODE(DECL_INITIAL(decl)) != CONSTRUCTOR && DECL_MODE(decl) != BLKmode)
    return DECL_INITIAL(decl);
  return decl;
}

tree default_conversion(tree exp) {
  tree type = TREE_TYPE(exp);
  if (TREE_CODE(exp) == CONST_DECL) {
    // An enumeration constant is replaced at any optimization level, a variable only when
    // optimizing. An array variable is kept, because its decay needs the object.
    exp = DECL_INITIAL(exp);
  } else if (optimize && TREE_CODE(exp) == VAR_DECL && TREE_CODE(type) != ARRAY_TYPE) {
    exp = decl_constant_value(exp);
    type = TREE_TYPE(exp);
  }
  while (TREE_CODE(exp) == NON_LVALUE_EXPR ||
         (TREE_CODE(exp) == NOP_EXPR && TREE_TYPE(TREE_OPERAND(exp, 0)) == TREE_TYPE(exp)))
    exp = TREE_OPERAND(exp, 0);
  tree_code code = TREE_CODE(type);
  // Widens to at least int. With a 32-bit int, an 8-bit unsigned enumeration becomes signed int,
  // which holds all its values, while a 32-bit unsigned one stays unsigned. Traditional mode keeps
  // the signedness in both cases.
  if (code == ENUMERAL_TYPE) {
    unsigned precision = TYPE_PRECISION(type);
    if (precision < TYPE_PRECISION(integer_type_node))
      precision = TYPE_PRECISION(integer_type_node);
    int uns = (flag_traditional ||
               TYPE_PRECISION(type) >= TYPE_PRECISION(integer_type_node)) &&
              TREE_UNSIGNED(type);
    return convert(type_for_size(precision, uns), exp);
  }
  if (promoting_integer_type_p(type)) {
    // An unsigned short becomes int where int is wider, but unsigned where both have the same
    // width, since int could not hold its upper half.
    if (TREE_UNSIGNED(type) &&
        (flag_traditional || TYPE_PRECISION(type) == TYPE_PRECISION(integer_type_node)))
      return convert(unsigned_type_node, exp);
    return convert(integer_type_node, exp);
  }
  if (flag_traditional && !flag_allow_single_precision &&
      TYPE_MAIN_VARIANT(type) == float_type_node)
    return convert(double_type_node, exp);
  if (code == VOID_TYPE) {
    error("void value not ignored as it ought to be");
    return error_mark_node;
  }
  if (code == FUNCTION_TYPE) return build_unary_op(ADDR_EXPR, exp, 0);
  if (code == ARRAY_TYPE) return array_to_pointer(exp, type);
  return exp;
}

// Tests without reporting. A member is an lvalue when the object holding it is: `s.x' is one for a
// variable s, `f().x' is not.
int lvalue_p(tree ref) {
  switch (TREE_CODE(ref)) {
    case COMPONENT_REF:
    case REALPART_EXPR:
    case IMAGPART_EXPR:
      return lvalue_p(TREE_OPERAND(ref, 0));
    case STRING_CST:
      return 1;
    case INDIRECT_REF:
    case ARRAY_REF:
    case VAR_DECL:
    case PARM_DECL:
    case RESULT_DECL:
    // An erroneous expression passes, so that one mistake is not reported twice.
    case ERROR_MARK:
      return TREE_CODE(TREE_TYPE(ref)) != FUNCTION_TYPE &&
             TREE_CODE(TREE_TYPE(ref)) != METHOD_TYPE;
    default:
      return 0;
  }
}

int lvalue_or_else(tree ref, const char *string) {
  int win = lvalue_p(ref);
  if (!win) error("invalid lvalue in %s", string);
  return win;
}

void pedantic_lvalue_warning(tree_code code) {
  if (!pedantic) return;
  pedwarn("ANSI C forbids use of %s expressions as lvalues",
          code == COND_EXPR ? "conditional" : code == COMPOUND_EXPR ? "compound" : "cast");
}

// Moves the operator inside: `&(a, b)' becomes `(a, &b)' and `&(c ? x : y)' becomes `c ? &x : &y'.
// Null means that ARG has neither form and the caller must go on by itself.
tree unary_complex_lvalue(tree_code code, tree arg) {
  if (TREE_CODE(arg) == COMPOUND_EXPR) {
    tree real_result = build_unary_op(code, TREE_OPERAND(arg, 1), 0);
    pedantic_lvalue_warning(COMPOUND_EXPR);
    return build(COMPOUND_EXPR, TREE_TYPE(real_result), TREE_OPERAND(arg, 0), real_result);
  }
  if (TREE_CODE(arg) == COND_EXPR) {
    pedantic_lvalue_warning(COND_EXPR);
    return build_conditional_expr(TREE_OPERAND(arg, 0),
                                  build_unary_op(code, TREE_OPERAND(arg, 1), 0),
                                  build_unary_op(code, TREE_OPERAND(arg, 2), 0));
  }
  return nullptr;
}

// STRING opens the message and, where a name is added, becomes part of the format, so it must hold
// no percent sign.
void readonly_warning(tree arg, const char *string) {
  std::string format = string;
  if (TREE_CODE(arg) == VAR_DECL && ITERATOR_P(arg)) {
    format += " of iterator `%s'";
    pedwarn(format.c_str(), decl_identifier_text(arg));
    return;
  }
  if (TREE_CODE(arg) == COMPONENT_REF) {
    // When the whole structure is read-only, the blame goes to it: for `const struct S s', a store
    // to `s.x' names s. The member is named only if the qualifier is its own.
    if (TYPE_READONLY_P(TREE_TYPE(TREE_OPERAND(arg, 0)))) {
      readonly_warning(TREE_OPERAND(arg, 0), string);
      return;
    }
    format += " of read-only member `%s'";
    pedwarn(format.c_str(), decl_identifier_text(TREE_OPERAND(arg, 1)));
    return;
  }
  if (TREE_CODE(arg) == VAR_DECL) {
    format += " of read-only variable `%s'";
    pedwarn(format.c_str(), decl_identifier_text(arg));
    return;
  }
  pedwarn("%s of read-only location", string);
}

// Marks the object that expression EXP designates as having its address
// taken, through component, array, address and complex-part references: a
// variable or parameter is moved into the stack when it already has rtl.
// For a register variable that is an error when it is global or has a
// volatile field, else a pedantic warning.  Returns 1, or 0 when its
// address cannot be taken.
int mark_addressable(tree exp) {
  tree x = exp;
  for (;;) {
    switch (TREE_CODE(x)) {
      case ADDR_EXPR:
      case COMPONENT_REF:
      case ARRAY_REF:
      case REALPART_EXPR:
      case IMAGPART_EXPR:
        x = TREE_OPERAND(x, 0);
        continue;
      case CONSTRUCTOR:
        TREE_ADDRESSABLE(x) = 1;
        return 1;
      case VAR_DECL:
      case CONST_DECL:
      case PARM_DECL:
      case RESULT_DECL:
        // The addressable flag set below keeps the diagnostic to the first use. The pedantic cases
        // go on to move the variable to the stack, while the errors return before anything is
        // changed.
        if (DECL_REGISTER(x) && !TREE_ADDRESSABLE(x) && DECL_NONLOCAL(x)) {
          if (TREE_PUBLIC(x)) {
            error("global register variable `%s' used in nested function", decl_identifier_text(x));
            return 0;
          }
          pedwarn("register variable `%s' used in nested function", decl_identifier_text(x));
        } else if (DECL_REGISTER(x) && !TREE_ADDRESSABLE(x)) {
          if (TREE_PUBLIC(x)) {
            error("address of global register variable `%s' requested", decl_identifier_text(x));
            return 0;
          }
          if (C_TYPE_FIELDS_VOLATILE(TREE_TYPE(x))) {
            error("cannot put object with volatile field into register");
            return 0;
          }
          pedwarn("address of register variable `%s' requested", decl_identifier_text(x));
        }
        // Only a variable that already has its RTL can live in a register.
        if (DECL_RTL(x)) put_var_into_stack(x);
        TREE_ADDRESSABLE(x) = 1;
        return 1;
      case FUNCTION_DECL:
        TREE_ADDRESSABLE(x) = 1;
        return 1;
      // An indirection ends the walk here: `&p->x' takes an address within the object p points to,
      // so p itself can stay in a register.
      default:
        return 1;
    }
  }
}

}  // namespace compiler
