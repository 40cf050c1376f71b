// Digesting the initialiser written for a declaration into the value the
// declaration starts with: scalars (braced or not), string initialisers of
// character arrays, brace lists of arrays, structures and unions with the
// elision of inner braces. Objects of classes with constructors are
// initialised by the constructor calls of the initialisation code instead.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {


// A brace list as the parser builds it: a constructor node without type.
bool raw_brace_list_p(tree init) { return TREE_CODE(init) == CONSTRUCTOR && TREE_TYPE(init) == NULL_TREE; }

// The language part is tested before anything that lives in it, and the file reads
// CLASSTYPE_NON_AGGREGATE and CLASSTYPE_READONLY_FIELDS_NEED_INIT only behind this test. Keep that
// order when reading another such flag, since a plain record may have no language part to read.
bool class_with_lang_record(tree type) {
  return IS_AGGR_TYPE_CODE(TREE_CODE(type)) && TYPE_LANG_SPECIFIC(type) && IS_AGGR_TYPE(type);
}

// A class whose objects only a constructor may initialise.
bool non_aggregate_class_p(tree type) { return class_with_lang_record(type) && CLASSTYPE_NON_AGGREGATE(type); }

// The type codes that digest_init hands to digest_scalar whatever the form of the initialiser. A
// code that is neither here nor an array, record or union ends in the "invalid initializer" error
// unless the value already has the type.
bool scalar_code_p(tree_code code) {
  return code == INTEGER_TYPE || code == REAL_TYPE || code == POINTER_TYPE || code == ENUMERAL_TYPE ||
         code == REFERENCE_TYPE || code == BOOLEAN_TYPE;
}

// Types are compared by node identity, so the caller has to pass the main variant; a
// const-qualified element type would match none of these nodes.
bool char_element_type_p(tree elt) {
  return elt == char_type_node || elt == signed_char_type_node || elt == unsigned_char_type_node ||
         elt == unsigned_wchar_type_node || elt == signed_wchar_type_node;
}

// Leaves out the wide types accepted above. It only decides whether a pedantic warning is given,
// so a wide array still takes its wide string.
bool narrow_char_p(tree elt) {
  return elt == char_type_node || elt == signed_char_type_node || elt == unsigned_char_type_node;
}

// Null passes through, because a list element may have no value. One wrapper is removed, not a
// chain of them.
tree look_through_non_lvalue(tree t) {
  return t && TREE_CODE(t) == NON_LVALUE_EXPR ? TREE_OPERAND(t, 0) : t;
}

// The string initialiser of a character array, or the error node.
tree digest_string(tree type, tree string) {
  tree elt = TYPE_MAIN_VARIANT(TREE_TYPE(type));
  bool narrow_string = TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(string))) == char_type_node;
  // The element's width is what must agree with the string, not its exact type, so signed and
  // unsigned char arrays also take a narrow string.
  if (!narrow_string && TYPE_PRECISION(elt) == BITS_PER_UNIT) {
    error("char-array initialized from wide string");
    return error_mark_node;
  }
  if (narrow_string && TYPE_PRECISION(elt) != BITS_PER_UNIT) {
    error("int-array initialized from non-wide string");
    return error_mark_node;
  }
  if (pedantic && !narrow_char_p(elt)) pedwarn("ANSI C++ forbids string initializer except for `char' elements");
  // The string node itself is given the array's type, not a copy of it. That happens only after
  // both mismatches have returned, so a refused string keeps its own type.
  TREE_TYPE(string) = type;
  // An array without a bound, or without a constant size, has nothing to measure the string
  // against and skips the length check.
  if (TYPE_DOMAIN(type) && TYPE_SIZE(type) && TREE_CODE(TYPE_SIZE(type)) == INTEGER_CST) {
    unsigned bits = static_cast<unsigned>(TREE_INT_CST_LOW(TYPE_SIZE(type)));
    // Rounds up to whole units. With 8-bit units, 24 bits give (24 + 7) / 8 = 3, so a string
    // length of 4 draws the warning and a length of 3 does not; the string is returned either way.
    unsigned bytes = (bits + BITS_PER_UNIT - 1) / BITS_PER_UNIT;
    if (bytes < static_cast<unsigned>(TREE_STRING_LENGTH(string)))
      pedwarn("initializer-string for array of chars is too long");
  }
  return string;
}

// A scalar initialised from INIT, which may be a brace list of one value
// (ELEMENT being that value) with further levels of braces inside.
tree digest_scalar(tree type, tree init, tree element, bool raw) {
  if (raw) {
    // ELEMENT is null for an empty list and also for one of several values, so `{1, 2}` is refused
    // here. `{{1, 2}}` has a single outer element and gets as far as the loop, which warns and
    // takes 1.
    if (!element) {
      error("initializer for scalar variable requires one element");
      return error_mark_node;
    }
    init = element;
  }
  // Each turn removes one level of braces. For `{{5}}` the outer level went above, so the loop
  // warns once and leaves 5 to be converted.
  while (raw_brace_list_p(init)) {
    cp_pedwarn("braces around scalar initializer for `%T'", type);
    tree elts = CONSTRUCTOR_ELTS(init);
    if (!elts) {
      // Empty inner braces hold no value to take.
      error("initializer for scalar variable requires one element");
      return error_mark_node;
    }
    if (TREE_CHAIN(elts)) cp_pedwarn("ignoring extra initializers for `%T'", type);
    init = TREE_VALUE(elts);
    // The loop condition reads the node's code, so a missing value has to leave before the next
    // turn.
    if (!init || init == error_mark_node) return error_mark_node;
  }
  return convert_for_initialization(NULL_TREE, type, init, LK_NORMAL, "initialization", NULL_TREE, 0);
}

// What the digested values of a constructor have in common.
struct constructor_state {
  // Adding at the front keeps each insertion cheap; process_init_constructor reverses the chain
  // once at the end.
  tree members = NULL_TREE;  // newest first
  bool erroneous = false;
  // The two flags are read together: allsimple matters only while allconstant holds, which is why
  // a non-constant value clears just the first.
  bool allconstant = true;
  bool allsimple = true;

  void add(tree purpose, tree value) {
    if (value == error_mark_node)
      erroneous = true;
    else if (!TREE_CONSTANT(value))
      allconstant = false;
    else if (!initializer_constant_valid_p(value, TREE_TYPE(value)))
      allsimple = false;
    // Erroneous values are chained too. The whole list is dropped later, and carrying on lets
    // problems in later elements be reported in the same run.
    members = tree_cons(purpose, value, members);
  }
};

// Digests the element at *CURSOR for TYPE, moving the cursor past what it
// used; an element without value is an error and is skipped.
tree digest_element(tree type, tree *cursor, int check) {
  if (!TREE_VALUE(*cursor)) {
    *cursor = TREE_CHAIN(*cursor);
    return error_mark_node;
  }
  // digest_init moves this copy past what it used: one list node as a rule, several when the
  // braces of a nested aggregate were left out, none when that aggregate is empty.
  tree next = *cursor;
  tree value = digest_init(type, TREE_VALUE(*cursor), &next);
  my_friendly_assert(next == NULL_TREE || TREE_CODE(next) == TREE_LIST, check);
  *cursor = next;
  return value;
}

void digest_array_elements(tree type, tree &tail, constructor_state &state) {
  tree elt_type = TYPE_MAIN_VARIANT(TREE_TYPE(type));
  tree domain = TYPE_DOMAIN(type);
  // A negative length stands for an array without bound.
  long long len = -1;
  // Both bounds must be constants for the length to count. A domain from 0 to 4 gives 4 - 0 + 1 =
  // 5.
  if (domain && TYPE_MAX_VALUE(domain) && TREE_CODE(TYPE_MAX_VALUE(domain)) == INTEGER_CST &&
      TYPE_MIN_VALUE(domain) && TREE_CODE(TYPE_MIN_VALUE(domain)) == INTEGER_CST)
    len = static_cast<long long>(TREE_INT_CST_LOW(TYPE_MAX_VALUE(domain))) -
          static_cast<long long>(TREE_INT_CST_LOW(TYPE_MIN_VALUE(domain))) + 1;
  // Elements beyond the bound stay in TAIL. The caller either hands them to the enclosing list or
  // reports them as excess.
  for (long long i = 0; tail && (len < 0 || i < len); i++) {
    tree before = tail;
    tree value = digest_element(elt_type, &tail, 319);
    // For a non-aggregate class digest_init returns an unbraced initialiser unconverted, so the
    // conversion to the element type is made here.
    if (value != error_mark_node && TYPE_NEEDS_CONSTRUCTING(elt_type) &&
        TYPE_MAIN_VARIANT(TREE_TYPE(value)) != elt_type)
      value = convert_for_initialization(NULL_TREE, elt_type, value, LK_NORMAL, "initialization", NULL_TREE, 0);
    // An empty structure written without its own braces uses no list element. Without a bound the
    // loop would then never end; with one, the counter stops it.
    if (tail == before && len < 0) {
      error("non-empty initializer for array of empty elements");
      break;
    }
    state.add(NULL_TREE, value);
  }
}

// False when the class is one whose objects a brace list may not fill.
bool record_takes_list(tree type) {
  // Tested ahead of the plain base class check, which a class with virtual bases would also fail,
  // so that the more specific message is given.
  if (TYPE_USES_VIRTUAL_BASECLASSES(type)) {
    sorry("initializer list for object of class with virtual baseclasses");
    return false;
  }
  if (TYPE_BINFO(type) && BINFO_BASETYPES(TYPE_BINFO(type))) {
    sorry("initializer list for object of class with baseclasses");
    return false;
  }
  if (TYPE_VIRTUAL_P(type)) {
    sorry("initializer list for object using virtual functions");
    return false;
  }
  return true;
}

// One field pointer runs through both loops: the first gives fields values from the list, the
// second goes on from the field where the list ran out.
void digest_record_elements(tree type, tree &tail, constructor_state &state) {
  tree field = TYPE_FIELDS(type);
  for (; field && tail; field = TREE_CHAIN(field)) {
    // An unnamed field gets zero and uses no list element. For `int a; int : 4; int b;` the list
    // `{1, 2}` gives 1, 0 and 2.
    if (TREE_CODE(field) == FIELD_DECL && !DECL_NAME(field)) {
      state.add(field, integer_zero_node);
      continue;
    }
    if (TREE_CODE(field) != FIELD_DECL) continue;
    state.add(field, digest_element(TREE_TYPE(field), &tail, 320));
  }
  // The members the list does not reach.
  for (; field; field = TREE_CHAIN(field)) {
    if (TREE_CODE(field) != FIELD_DECL || !DECL_NAME(field)) continue;
    // A bit-field's initial value slot holds its width, no value.
    if (DECL_INITIAL(field) && !DECL_BIT_FIELD(field)) {
      // A member with an initial value of its own takes it here. Any other member past the end of
      // the list is left out of the constructor.
      state.add(field, DECL_INITIAL(field));
      continue;
    }
    const char *name = IDENTIFIER_POINTER(DECL_NAME(field));
    tree ftype = TREE_TYPE(field);
    if (TREE_READONLY(field))
      error("uninitialized const member `%s'", name);
    else if (class_with_lang_record(ftype) && CLASSTYPE_READONLY_FIELDS_NEED_INIT(ftype))
      error("member `%s' with uninitialized const fields", name);
    else if (TREE_CODE(ftype) == REFERENCE_TYPE)
      error("member `%s' is uninitialized reference", name);
  }
}

void digest_union_element(tree type, tree &tail, constructor_state &state) {
  // An empty list adds no member, so the result is a constructor without elements and no field is
  // looked for.
  if (!tail) return;
  // The first named field is the default; a purpose on the list element can replace it below.
  tree field = TYPE_FIELDS(type);
  while (field && (TREE_CODE(field) != FIELD_DECL || !DECL_NAME(field))) field = TREE_CHAIN(field);
  bool bad = false;
  tree purpose = TREE_PURPOSE(tail);
  if (purpose) {
    if (TREE_CODE(purpose) == FIELD_DECL) {
      field = purpose;
    } else if (TREE_CODE(purpose) == IDENTIFIER_NODE) {
      tree named = TYPE_FIELDS(type);
      while (named && DECL_NAME(named) != purpose) named = TREE_CHAIN(named);
      if (!named) {
        error("no field `%s' in union being initialized", IDENTIFIER_POINTER(purpose));
        bad = true;
      }
      field = named;
    } else if (purpose != error_mark_node) {
      error("index value instead of field name in union initializer");
      bad = true;
    }
  } else if (!field) {
    cp_error("union `%T' with no named members cannot be initialized", type);
    bad = true;
  }
  tree value;
  // A refused element is still stepped over, so an enclosing list goes on with the next one
  // instead of meeting this one again.
  if (bad || !field || !TREE_VALUE(tail)) {
    value = error_mark_node;
    tail = TREE_CHAIN(tail);
  } else {
    tree next = tail;
    value = digest_init(TREE_TYPE(field), TREE_VALUE(tail), &next);
    if (next && TREE_CODE(next) != TREE_LIST) my_friendly_abort(357);
    tail = next;
  }
  state.add(field, value);
}

}  // namespace

// Works in two modes. With ELTS null, the values come from INIT's own braces and must all be used.
// With ELTS set, INIT may be null and the values are taken from the enclosing list, whose cursor
// is moved past those used.
tree process_init_constructor(tree type, tree init, tree *elts) {
  tree tail;
  if (elts) {
    if (warn_missing_braces) warning("aggregate has a partly bracketed initializer");
    tail = *elts;
  } else {
    tail = CONSTRUCTOR_ELTS(init);
  }
  constructor_state state;
  switch (TREE_CODE(type)) {
    case ARRAY_TYPE:
      digest_array_elements(type, tail, state);
      break;
    case RECORD_TYPE:
      // Only a list with something in it is checked, so empty braces are accepted even for a class
      // with bases or virtual functions.
      if (tail && !record_takes_list(type)) return error_mark_node;
      digest_record_elements(type, tail, state);
      break;
    case UNION_TYPE:
      digest_union_element(type, tail, state);
      break;
    default:
      break;
  }
  if (elts)
    *elts = tail;
  else if (tail)
    pedwarn("excess elements in aggregate initializer");
  // Comes after the cursor has been stored, so the enclosing list continues at the right element
  // even when this aggregate failed.
  if (state.erroneous) return error_mark_node;
  tree result = build(CONSTRUCTOR, type, NULL_TREE, nreverse(state.members));
  if (init) TREE_HAS_CONSTRUCTOR(result) = TREE_HAS_CONSTRUCTOR(init);
  // TREE_STATIC is set only if each value is constant and also valid as a static initialiser; one
  // non-constant value leaves both flags off.
  if (state.allconstant) {
    TREE_CONSTANT(result) = 1;
    if (state.allsimple) TREE_STATIC(result) = 1;
  }
  return result;
}

// TAIL, when given, points to the list node that holds INIT and is left after the last node used.
// The order of the tests matters: a value already of the type is taken first, then strings, then
// scalars, and only then is an aggregate opened up.
tree digest_init(tree type, tree init, tree *tail) {
  tree old_tail_contents = NULL_TREE;
  // The cursor moves before anything can return, so each early exit counts the element as used.
  // Only the brace elision below puts it back.
  if (tail) {
    old_tail_contents = *tail;
    *tail = TREE_CHAIN(*tail);
  }
  if (init == error_mark_node || (TREE_CODE(init) == TREE_LIST && TREE_VALUE(init) == error_mark_node))
    return error_mark_node;
  init = look_through_non_lvalue(init);
  tree_code code = TREE_CODE(type);

  // Handled ahead of the general cases, because an overload set or a null constant must be built
  // into a member function pointer, not read as the first field of a record.
  if (TYPE_PTRMEMFUNC_P(type)) {
    if (TREE_TYPE(init) && !type_unknown_p(init)) init = default_conversion(init);
    bool method_address = TREE_CODE(init) == ADDR_EXPR &&
                          (TREE_CODE(TREE_TYPE(TREE_OPERAND(init, 0))) == METHOD_TYPE ||
                           TREE_CODE(TREE_OPERAND(init, 0)) == TREE_LIST);
    // The address of one method is checked against the member function's
    // type as an assignment checks it; an overload set is resolved against
    // that type.
    if (method_address && TREE_CODE(TREE_OPERAND(init, 0)) != TREE_LIST && TREE_TYPE(init) &&
        !type_unknown_p(init))
      return convert_for_assignment(type, init, "initialization", NULL_TREE, 0);
    if (method_address || TREE_CODE(init) == TREE_LIST || integer_zerop(init) ||
        (TREE_TYPE(init) && TYPE_PTRMEMFUNC_P(TREE_TYPE(init))))
      return build_ptrmemfunc(TYPE_PTRMEMFUNC_FN_TYPE(type), init, 0);
  }

  bool raw = raw_brace_list_p(init);
  tree element = NULL_TREE;
  // ELEMENT is set only for a list of exactly one value; the later tests rely on null meaning none
  // or several.
  if (raw && CONSTRUCTOR_ELTS(init) && !TREE_CHAIN(CONSTRUCTOR_ELTS(init))) {
    element = look_through_non_lvalue(TREE_VALUE(CONSTRUCTOR_ELTS(init)));
    if (element == error_mark_node) return element;
  }

  // Array types are compared by structure through comptypes, other types by the identity of their
  // main variant. A value without a type, such as a raw brace list, matches nothing.
  auto same_type = [&](tree value) {
    tree vtype = value ? TREE_TYPE(value) : NULL_TREE;
    if (!vtype) return false;
    if (code == ARRAY_TYPE) return comptypes(vtype, type, 1) != 0;
    return TYPE_MAIN_VARIANT(vtype) == type;
  };
  if (same_type(init)) {
    if (pedantic && code == ARRAY_TYPE && TREE_CODE(init) != STRING_CST)
      pedwarn("ANSI C++ forbids initializing array from array expression");
    return replace_by_constant(init);
  }
  if (element && same_type(element)) {
    if (pedantic && code == ARRAY_TYPE) pedwarn("ANSI C++ forbids initializing array from array expression");
    if (pedantic && (code == RECORD_TYPE || code == UNION_TYPE))
      pedwarn("ANSI C++ forbids single nonscalar initializer with braces");
    return replace_by_constant(element);
  }

  if (code == ARRAY_TYPE) {
    tree elt = TYPE_MAIN_VARIANT(TREE_TYPE(type));
    // Accepts both `"abc"` and `{"abc"}`. A character array given anything else goes on to the
    // element-by-element path.
    if (char_element_type_p(elt)) {
      if (TREE_CODE(init) == STRING_CST) return digest_string(type, init);
      if (element && TREE_CODE(element) == STRING_CST) return digest_string(type, element);
    }
  }

  bool signature_handle = class_with_lang_record(type) && (IS_SIGNATURE_POINTER(type) || IS_SIGNATURE_REFERENCE(type));
  if (scalar_code_p(code) || (signature_handle && !raw)) return digest_scalar(type, init, element, raw);

  // A missing size, as for an array whose bound is still open, passes; only a size known to be
  // non-constant is refused.
  if (TYPE_SIZE(type) && TREE_CODE(TYPE_SIZE(type)) != INTEGER_CST) {
    cp_error("variable-sized object of type `%T' may not be initialized", type);
    return error_mark_node;
  }

  if (code == ARRAY_TYPE || code == RECORD_TYPE || code == UNION_TYPE) {
    if (raw) {
      if (non_aggregate_class_p(type)) {
        cp_error("subobject of type `%T' must be initialized by constructor, not by `%E'", type, init);
        return error_mark_node;
      }
      return process_init_constructor(type, init, nullptr);
    }
    // Handed back as it is; digest_array_elements, for one, converts it afterwards.
    if (non_aggregate_class_p(type)) return init;
    // For `struct { int a[2]; int b; }` and `{1, 2, 3}`, the array is offered 1 and is no match
    // for it. The cursor goes back to 1, the array takes 1 and 2, and b is digested from 3.
    if (tail) {
      // Brace elision: the aggregate takes its elements from the
      // enclosing list, starting with this one.
      *tail = old_tail_contents;
      return process_init_constructor(type, NULL_TREE, tail);
    }
    // Wraps the lone value in a one-element list, so that it initialises the first member.
    if (flag_traditional) {
      tree list = build_nt(CONSTRUCTOR, NULL_TREE, build_tree_list(NULL_TREE, init));
      return process_init_constructor(type, list, nullptr);
    }
    if (code != ARRAY_TYPE)
      return convert_for_initialization(NULL_TREE, type, init, LK_NORMAL, "initialization", NULL_TREE, 0);
  }
  error("invalid initializer");
  return error_mark_node;
}

// Returns null once the value is stored in DECL_INITIAL, or when there is nothing to store. A
// non-null result is a value for a static object that is not a valid constant; it is not stored,
// and the caller has to arrange for it to be assigned at run time.
tree store_init_value(tree decl, tree init) {
  tree type = TREE_TYPE(decl);
  if (TREE_CODE(type) == ERROR_MARK) return NULL_TREE;

  if (class_with_lang_record(type)) {
    bool trivial_copy = TYPE_HAS_INIT_REF(type) && !TYPE_HAS_COMPLEX_INIT_REF(type);
    if (!trivial_copy) {
      // A class without a trivial copy may reach this point only with a brace list; its other
      // initialisers go through constructor calls.
      if (TREE_CODE(init) != CONSTRUCTOR) my_friendly_abort(109);
    } else if (TREE_CODE(init) == TREE_LIST) {
      if (IS_SIGNATURE(type)) {
        cp_error("constructor syntax cannot be used with signature type `%T'", type);
        init = error_mark_node;
      } else {
        cp_error("constructor syntax used, but no constructor declared for type `%T'", type);
        // After the error the parenthesised values are treated as a brace list, so digestion can
        // continue and check them.
        init = build_nt(CONSTRUCTOR, NULL_TREE, init);
      }
    }
  } else if (TREE_CODE(init) == TREE_LIST && TREE_TYPE(init) != unknown_type_node) {
    // A list of unknown type is an overload set and is kept whole for digest_init. The other lists
    // are parenthesised values, which have to become a single expression.
    if (TREE_CODE(decl) == RESULT_DECL) {
      if (TREE_CHAIN(init)) {
        warning("comma expression used to initialize return value");
        init = build_compound_expr(init);
      } else {
        init = TREE_VALUE(init);
      }
    } else if (TREE_TYPE(init) && TREE_CODE(TREE_TYPE(init)) == OFFSET_TYPE) {
      init = instantiate_type(type, init, 1);
    } else if (TREE_CODE(type) == ARRAY_TYPE) {
      error("cannot initialize arrays using this syntax");
      return NULL_TREE;
    } else if (TREE_CHAIN(init)) {
      pedwarn("initializer list being treated as compound expression");
      init = build_compound_expr(init);
    } else {
      init = TREE_VALUE(init);
    }
  }

  tree value = digest_init(type, init, nullptr);
  // The error node is stored like a good value, which keeps a failed initialiser from being
  // emitted as run-time code.
  if (TREE_STATIC(decl) && value != error_mark_node &&
      (!TREE_CONSTANT(value) || !initializer_constant_valid_p(value, TREE_TYPE(value))))
    return value;
  DECL_INITIAL(decl) = value;
  return NULL_TREE;
}

}  // namespace compiler
