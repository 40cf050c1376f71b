// Run-time type descriptors (-frtti) and the expressions that use them:
// typeid, dynamic_cast and the start of the complete object.
//
// A descriptor is an ordinary global object of one of nine classes that the
// program declares itself (the run-time library's header). The compiler only
// chooses, per type, the class, the variable "TD." + mangled type, its
// linkage and the arguments it is initialised with; the declared class
// decides how those arguments become its contents.
#include <cstring>
#include <string>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"
#include "compiler/output/output.h"

namespace compiler {

tree __t_desc_type_node;
tree __tp_desc_type_node;
tree __bltn_desc_type_node;
tree __user_desc_type_node;
tree __class_desc_type_node;
tree __access_mode_type_node;
tree __attr_desc_type_node;
tree __ptr_desc_type_node;
tree __func_desc_type_node;
tree __ptmf_desc_type_node;
tree __ptmd_desc_type_node;

namespace {

// Types whose descriptors were asked for while only some of the classes
// were declared; they are defined once all are.
struct uninst_desc_cell {
  tree type;
  uninst_desc_cell *next;
};
uninst_desc_cell *uninst_desc;

// The missing-header message is given once per compilation.
bool missing_header_reported;

// The access values of "__class_type_info", looked up once.
tree access_public_node;
tree access_protected_node;
tree access_private_node;

// Set once a descriptor name was found declaring something other than what
// the compiler builds descriptors with: that was reported, and no
// descriptor is built in this unit.
bool descriptor_classes_unusable;

// Whether DECL, found for the descriptor name NAME, declares what the
// descriptors are built with: "type_info" a class, "access_mode" a type
// of integer values, and every other name a class derived from
// "type_info". Reports what it is not.
bool descriptor_decl_fits(tree decl, const char *name, bool derived) {
  tree type = TREE_CODE(decl) == TYPE_DECL ? TREE_TYPE(decl) : NULL_TREE;
  if (std::strcmp(name, "access_mode") == 0) {
    if (type && (TREE_CODE(type) == ENUMERAL_TYPE || TREE_CODE(type) == INTEGER_TYPE)) return true;
    error("`__class_type_info::access_mode' must be an enumeration for run-time type information");
    return false;
  }
  if (!type || !IS_AGGR_TYPE(type) || !TYPE_LANG_SPECIFIC(type)) {
    error("`%s' must be a class for run-time type information, as typeinfo.h declares it", name);
    return false;
  }
  if (derived && !base_of_p(__t_desc_type_node, type)) {
    error("`%s' must be a class derived from `type_info' for run-time type information", name);
    return false;
  }
  return true;
}

// The value of the member constant NAME of descriptor class TYPE: an
// enumerator or a static constant member.
tree member_constant(tree type, const char *name) {
  tree decl = lookup_field(type, get_identifier(name), 0, 0);
  if (!decl || decl == error_mark_node) {
    cp_error("type descriptor class `%T' has no member `%s'", type, name);
    return error_mark_node;
  }
  if (TREE_CODE(decl) == CONST_DECL) return DECL_INITIAL(decl);
  if (TREE_CODE(decl) != VAR_DECL) {
    cp_error("member `%s' of type descriptor class `%T' is not a constant", name, type);
    return error_mark_node;
  }
  return decl;
}

// The string constant holding DECL's name with its terminating zero.
tree name_string(tree decl) {
  tree name = DECL_NAME(decl);
  return combine_strings(build_string(IDENTIFIER_LENGTH(name) + 1, IDENTIFIER_POINTER(name)));
}

// The descriptor object (not its address) of TYPE, defined when the linkage
// rules allow.
tree desc_object(tree type) {
  tree addr = build_t_desc(type, 1);
  if (addr == error_mark_node) return error_mark_node;
  return build_indirect_ref(addr, nullptr);
}

tree list_of(std::initializer_list<tree> values) {
  tree list = NULL_TREE;
  for (tree v : values) list = tree_cons(NULL_TREE, v, list);
  return nreverse(list);
}

bool any_error(std::initializer_list<tree> values) {
  for (tree v : values)
    if (v == error_mark_node) return true;
  return false;
}

// The 17 built-in types a descriptor of class "__builtin_type_info" names,
// in the order they are tested.
struct builtin_code {
  tree *node;
  const char *constant;
};
const builtin_code builtin_codes[] = {
    {&boolean_type_node, "_RTTI_BI_BOOL"},
    {&char_type_node, "_RTTI_BI_CHAR"},
    {&short_integer_type_node, "_RTTI_BI_SHORT"},
    {&integer_type_node, "_RTTI_BI_INT"},
    {&long_integer_type_node, "_RTTI_BI_LONG"},
    {&long_long_integer_type_node, "_RTTI_BI_LONGLONG"},
    {&float_type_node, "_RTTI_BI_FLOAT"},
    {&double_type_node, "_RTTI_BI_DOUBLE"},
    {&long_double_type_node, "_RTTI_BI_LDOUBLE"},
    {&unsigned_char_type_node, "_RTTI_BI_UCHAR"},
    {&short_unsigned_type_node, "_RTTI_BI_USHORT"},
    {&unsigned_type_node, "_RTTI_BI_UINT"},
    {&long_unsigned_type_node, "_RTTI_BI_ULONG"},
    {&long_long_unsigned_type_node, "_RTTI_BI_ULONGLONG"},
    {&signed_char_type_node, "_RTTI_BI_SCHAR"},
    {&wchar_type_node, "_RTTI_BI_WCHAR"},
    {&void_type_node, "_RTTI_BI_VOID"},
};

tree build_builtin_desc(tree type) {
  for (const builtin_code &c : builtin_codes)
    if (*c.node == type) return list_of({member_constant(__bltn_desc_type_node, c.constant)});
  cp_compiler_error("type `%T' not handled as a built-in type", type);
  // The descriptor still gets a valid code; nothing later depends on it.
  return list_of({member_constant(__bltn_desc_type_node, "_RTTI_BI_VOID")});
}

tree build_attr_desc(tree type) {
  const char *constant = TREE_READONLY(type) && TREE_THIS_VOLATILE(type) ? "_RTTI_ATTR_CONSTVOL"
                         : TREE_READONLY(type)                      ? "_RTTI_ATTR_CONST"
                                                                    : "_RTTI_ATTR_VOLATILE";
  tree attr = member_constant(__attr_desc_type_node, constant);
  tree object = desc_object(TYPE_MAIN_VARIANT(type));
  if (any_error({attr, object})) return error_mark_node;
  return list_of({attr, object});
}

tree build_ptr_desc(tree target) {
  tree object = desc_object(target);
  if (object == error_mark_node) return error_mark_node;
  return list_of({object});
}

tree build_ptmd_desc(tree offset_type) {
  tree context = desc_object(TYPE_OFFSET_BASETYPE(offset_type));
  tree member = desc_object(TREE_TYPE(offset_type));
  if (any_error({context, member})) return error_mark_node;
  return list_of({context, member});
}

// The byte offset in TYPE of the virtual-base pointer field "_vb.NAME" that
// leads to BASE; a non-virtual base may hold it for the class. -1 when none.
int vbase_pointer_offset(tree type, tree base) {
  std::string name = "_vb.";
  tree base_name = TYPE_NAME(base);
  if (base_name && TREE_CODE(base_name) == TYPE_DECL) base_name = DECL_NAME(base_name);
  if (base_name) name += IDENTIFIER_POINTER(base_name);
  for (tree f = TYPE_FIELDS(type); f; f = TREE_CHAIN(f))
    if (TREE_CODE(f) == FIELD_DECL && DECL_NAME(f) && name == IDENTIFIER_POINTER(DECL_NAME(f)))
      return static_cast<int>(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(f)) / 8);
  tree binfo = TYPE_BINFO(type);
  for (int i = 0; i < BINFO_N_BASETYPES(binfo); i++) {
    tree b = BINFO_BASETYPE(binfo, i);
    if (TREE_VIA_VIRTUAL(b)) continue;
    int inner = vbase_pointer_offset(BINFO_TYPE(b), base);
    if (inner >= 0) return static_cast<int>(TREE_INT_CST_LOW(BINFO_OFFSET(b))) + inner;
  }
  return -1;
}

void look_up_access_values() {
  if (access_public_node) return;
  access_public_node = member_constant(__class_desc_type_node, "_RTTI_ACCESS_PUBLIC");
  access_protected_node = member_constant(__class_desc_type_node, "_RTTI_ACCESS_PROTECTED");
  access_private_node = member_constant(__class_desc_type_node, "_RTTI_ACCESS_PRIVATE");
}

// A pointer to the first element of a static table of ELEMENTS (the
// terminating 0 appended here).
tree table_start(tree element_type, tree elements) {
  elements = chainon(elements, build_tree_list(NULL_TREE, integer_zero_node));
  tree table = finish_table(NULL_TREE, element_type, elements, 0);
  return decay_conversion(table);
}

tree build_class_desc(tree tdecl, tree type) {
  look_up_access_values();
  if (any_error({access_public_node, access_protected_node, access_private_node})) return error_mark_node;
  tree bases = NULL_TREE, offsets = NULL_TREE, virtuals = NULL_TREE, access = NULL_TREE;
  tree binfo = TYPE_BINFO(type);
  int n = BINFO_N_BASETYPES(binfo);
  for (int i = 0; i < n; i++) {
    tree b = BINFO_BASETYPE(binfo, i);
    tree base_type = BINFO_TYPE(b);
    tree desc = build_t_desc(base_type, 1);
    if (desc == error_mark_node) return error_mark_node;
    int offset = TREE_VIA_VIRTUAL(b) ? vbase_pointer_offset(type, base_type)
                                     : static_cast<int>(TREE_INT_CST_LOW(BINFO_OFFSET(b)));
    // -1 for a virtual base whose pointer the class shares with a base that
    // keeps it inside a virtual base of its own: the pointer has no fixed
    // place in the class, and the run-time finds the base through the base
    // that keeps it. The entry stays for the access it was declared with.
    tree mode = TREE_VIA_PUBLIC(b)      ? access_public_node
                : TREE_VIA_PROTECTED(b) ? access_protected_node
                                        : access_private_node;
    bases = tree_cons(NULL_TREE, desc, bases);
    offsets = tree_cons(NULL_TREE, typed_int_constant(offset, integer_type_node), offsets);
    virtuals = tree_cons(NULL_TREE, typed_int_constant(TREE_VIA_VIRTUAL(b) ? 1 : 0, integer_type_node), virtuals);
    access = tree_cons(NULL_TREE, mode, access);
  }
  return list_of({name_string(tdecl), table_start(__tp_desc_type_node, nreverse(bases)),
                  table_start(integer_type_node, nreverse(offsets)),
                  table_start(integer_type_node, nreverse(virtuals)),
                  table_start(__access_mode_type_node, nreverse(access)), typed_int_constant(n, integer_type_node)});
}

// Makes TDECL, the descriptor variable, the definition of an object of
// CLASS_TYPE initialised with INIT.
void define_descriptor(tree tdecl, tree class_type, tree init) {
  TREE_TYPE(tdecl) = class_type;
  DECL_EXTERNAL(tdecl) = 0;
  TREE_STATIC(tdecl) = 1;
  DECL_SIZE(tdecl) = NULL_TREE;
  layout_decl(tdecl, 0);
  TREE_CONSTANT(init) = 1;
  TREE_STATIC(init) = 1;
  TREE_READONLY(init) = 1;
  cp_finish_decl(tdecl, init, NULL_TREE, 0, 0);
  TREE_USED(tdecl) = 1;
  assemble_external(tdecl);
}

// Whether the descriptor classes are there; reports their absence once.
// With only some of them there, TYPE is queued and *DEFINITION becomes 0.
bool descriptor_classes_ready(tree type, int *definition) {
  if (descriptor_classes_unusable) return false;
  if (!__ptmd_desc_type_node && init_type_desc()) {
    while (uninst_desc) {
      uninst_desc_cell *cell = uninst_desc;
      uninst_desc = cell->next;
      build_t_desc(cell->type, 1);
    }
  }
  if (descriptor_classes_unusable) return false;
  if (!__t_desc_type_node) {
    if (!missing_header_reported) {
      cp_error("failed to build type descriptor node of '%T', maybe typeinfo.h not included", type);
      missing_header_reported = true;
    }
    return false;
  }
  if (!__ptmd_desc_type_node) {
    auto *cell = reinterpret_cast<uninst_desc_cell *>(permalloc(sizeof(uninst_desc_cell)));
    cell->type = type;
    cell->next = uninst_desc;
    uninst_desc = cell;
    *definition = 0;
  }
  return true;
}

// The initialiser arguments of TYPE's descriptor and, in *CLASS_TYPE, the
// descriptor class it is an object of.
tree descriptor_init(tree tdecl, tree type, tree *class_type) {
  if (TREE_READONLY(type) || TREE_THIS_VOLATILE(type)) {
    *class_type = __attr_desc_type_node;
    return build_attr_desc(type);
  }
  if (TREE_CODE(type) == ARRAY_TYPE) {
    *class_type = __ptr_desc_type_node;
    return build_ptr_desc(TREE_TYPE(type));
  }
  if (TREE_CODE(type) == POINTER_TYPE) {
    if (TREE_CODE(TREE_TYPE(type)) == OFFSET_TYPE) {
      *class_type = __ptmd_desc_type_node;
      return build_ptmd_desc(TREE_TYPE(type));
    }
    *class_type = __ptr_desc_type_node;
    return build_ptr_desc(TREE_TYPE(type));
  }
  if (TYPE_BUILT_IN(type)) {
    *class_type = __bltn_desc_type_node;
    return build_builtin_desc(type);
  }
  if (IS_AGGR_TYPE(type)) {
    if (TREE_CODE(type) == RECORD_TYPE && TYPE_PTRMEMFUNC_P(type)) {
      *class_type = __ptmf_desc_type_node;
      return name_string(tdecl);
    }
    *class_type = __class_desc_type_node;
    return build_class_desc(tdecl, type);
  }
  *class_type = TREE_CODE(type) == FUNCTION_TYPE ? __func_desc_type_node : __user_desc_type_node;
  return name_string(tdecl);
}

// The cast of the integer 0 to TYPE.

bool class_variable_p(tree exp) {
  return exp && TREE_CODE(exp) == VAR_DECL && IS_AGGR_TYPE(TREE_TYPE(exp));
}

bool complete_class_p(tree type) { return IS_AGGR_TYPE(type) && TYPE_SIZE(type); }

// The throw of the bad-cast object, typed as the pointer PTRTYPE (the value
// after it is never reached).
tree bad_cast_throw(tree ptrtype) {
  tree bad = get_bad_cast_node();
  if (bad == error_mark_node) return error_mark_node;
  tree thrown = build_throw(bad);
  if (thrown == error_mark_node) return error_mark_node;
  return build(COMPOUND_EXPR, ptrtype, thrown, build1(NOP_EXPR, ptrtype, integer_zero_node));
}

// The reference TYPE to the object at the pointer PTR. A reference cast
// gives this conversion rather than a conditional or comma expression of
// references: a member access goes into the arms of those, and would find
// the null pointer after the throw.
tree reference_to(tree type, tree ptr) {
  if (ptr == error_mark_node) return ptr;
  return build1(NOP_EXPR, type, ptr);
}

}  // namespace

int init_type_desc() {
  struct slot {
    tree *node;
    const char *name;
  };
  const slot slots[] = {
      {&__t_desc_type_node, "type_info"},         {&__bltn_desc_type_node, "__builtin_type_info"},
      {&__user_desc_type_node, "__user_type_info"}, {&__class_desc_type_node, "__class_type_info"},
      {&__access_mode_type_node, "access_mode"},  {&__attr_desc_type_node, "__attr_type_info"},
      {&__ptr_desc_type_node, "__pointer_type_info"}, {&__func_desc_type_node, "__func_type_info"},
      {&__ptmf_desc_type_node, "__ptmf_type_info"}, {&__ptmd_desc_type_node, "__ptmd_type_info"},
  };
  for (const slot &s : slots) {
    tree decl;
    if (s.node == &__access_mode_type_node)
      decl = lookup_field(__class_desc_type_node, get_identifier(s.name), 0, 1);
    else
      decl = lookup_name(get_identifier(s.name), 0);
    if (!decl || decl == error_mark_node) return 0;
    if (!descriptor_decl_fits(decl, s.name, s.node != &__t_desc_type_node)) {
      // No descriptor can be built with these classes: none is tried
      // again, and the queued requests are dropped.
      descriptor_classes_unusable = true;
      for (const slot &cleared : slots) *cleared.node = NULL_TREE;
      __tp_desc_type_node = NULL_TREE;
      uninst_desc = nullptr;
      return 0;
    }
    *s.node = TREE_TYPE(decl);
    if (s.node == &__t_desc_type_node) __tp_desc_type_node = build_pointer_type(__t_desc_type_node);
  }
  return 1;
}

namespace {

// The address expression of TYPE's descriptor variable, made on first use
// and defined when DEFINITION asks for it and the linkage rules allow.
tree find_or_define_descriptor(tree type, int definition) {
  tree tname = build_t_desc_overload(type);
  tree taddr = IDENTIFIER_TYPE_DESC(tname);
  tree tdecl;
  if (!taddr) {
    tdecl = build_decl(VAR_DECL, tname, __t_desc_type_node);
    DECL_EXTERNAL(tdecl) = 1;
    TREE_PUBLIC(tdecl) = 1;
    tdecl = pushdecl_top_level(tdecl);
    taddr = build1(ADDR_EXPR, __tp_desc_type_node, tdecl);
    TREE_CONSTANT(taddr) = 1;
    SET_IDENTIFIER_TYPE_DESC(tname, taddr);
    if (!definition) cp_finish_decl(tdecl, NULL_TREE, NULL_TREE, 0, 0);
  } else {
    tdecl = TREE_OPERAND(taddr, 0);
  }
  if (!definition || TREE_ASM_WRITTEN(taddr) || DECL_INITIAL(tdecl)) return taddr;

  // Linkage: a class with a virtual-table pointer follows its interface;
  // every other descriptor stays in this unit.
  if (IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type) && TYPE_VFIELD(type)) {
    TREE_PUBLIC(tdecl) = !CLASSTYPE_INTERFACE_UNKNOWN(type);
    DECL_EXTERNAL(tdecl) = CLASSTYPE_INTERFACE_ONLY(type) ? 1 : 0;
  } else {
    DECL_EXTERNAL(tdecl) = 0;
    TREE_PUBLIC(tdecl) = definition > 1;
  }
  if (DECL_EXTERNAL(tdecl)) return taddr;

  // In progress: a recursive request for the same type returns above.
  DECL_INITIAL(tdecl) = error_mark_node;
  tree context = DECL_CONTEXT(tdecl);
  bool in_class = context && TREE_CODE_CLASS(TREE_CODE(context)) == 't';
  if (in_class) pushclass(context, 2);
  tree class_type = NULL_TREE;
  tree init = descriptor_init(tdecl, type, &class_type);
  if (init != error_mark_node && class_type) define_descriptor(tdecl, class_type, init);
  TREE_ASM_WRITTEN(taddr) = 1;
  if (in_class) popclass(1);
  return taddr;
}

}  // namespace

tree build_t_desc(tree type, int definition) {
  if (type == error_mark_node) return error_mark_node;
  if (!descriptor_classes_ready(type, &definition)) return error_mark_node;
  // Descriptor variables belong to the file scope, also when asked for
  // inside a function or a class; they live to the end of the unit.
  bool pushed = !global_bindings_p();
  if (pushed) push_to_top_level();
  push_obstacks(&permanent_obstack, &permanent_obstack);
  tree taddr = find_or_define_descriptor(type, definition);
  pop_obstacks();
  if (pushed) pop_from_top_level();
  return taddr;
}

bool descriptor_variable_p(tree decl) {
  if (TREE_CODE(decl) != VAR_DECL || !DECL_NAME(decl)) return false;
  tree taddr = IDENTIFIER_TYPE_DESC(DECL_NAME(decl));
  return taddr && TREE_CODE(taddr) == ADDR_EXPR && TREE_OPERAND(taddr, 0) == decl;
}

tree get_typeid(tree type) {
  if (type == error_mark_node) return error_mark_node;
  if (TREE_CODE(type) == REFERENCE_TYPE) type = TREE_TYPE(type);
  return desc_object(type);
}

tree build_typeid(tree exp) {
  if (!flag_rtti) error("cannot take typeid of object when -frtti is not specified");
  if (exp == error_mark_node) return exp;
  if (!TREE_TYPE(exp)) return error_mark_node;
  tree type = TYPE_MAIN_VARIANT(TREE_TYPE(exp));
  if (type == error_mark_node) return error_mark_node;
  if (class_variable_p(exp)) return get_typeid(type);
  tree t = type;
  if (TREE_CODE(t) == REFERENCE_TYPE) t = TYPE_MAIN_VARIANT(TREE_TYPE(t));
  if (IS_AGGR_TYPE(t) && TYPE_VIRTUAL_P(t) && TYPE_LANG_SPECIFIC(t) && TYPE_VFIELD(t)) {
    // The dynamic type: the descriptor that the object's virtual table
    // addresses.
    if (build_t_desc(t, 0) == error_mark_node) return error_mark_node;
    tree object = TREE_CODE(TREE_TYPE(exp)) == REFERENCE_TYPE ? convert_from_reference(exp) : exp;
    tree index = flag_vtable_thunks ? integer_one_node : integer_zero_node;
    tree entry = build_vfn_ref(nullptr, object, index);
    if (entry == error_mark_node) return error_mark_node;
    // Read as a class descriptor (a plain "type_info" while that class is
    // not declared yet).
    tree desc_class = __class_desc_type_node ? __class_desc_type_node : __t_desc_type_node;
    tree desc = build1(NOP_EXPR, build_pointer_type(desc_class), entry);
    return build_indirect_ref(desc, nullptr);
  }
  return get_typeid(type);
}

tree build_headof(tree exp) {
  tree type = TREE_TYPE(exp);
  if (TREE_CODE(type) != POINTER_TYPE) {
    error("`headof' applied to non-pointer type");
    return error_mark_node;
  }
  tree class_type = TREE_TYPE(type);
  if (!IS_AGGR_TYPE(class_type) || !TYPE_VIRTUAL_P(class_type) || !TYPE_LANG_SPECIFIC(class_type) ||
      !TYPE_VFIELD(class_type))
    return exp;
  exp = save_expr(exp);
  // Entry 0 of the object's table holds the distance from this subobject
  // to the start of the complete object.
  tree vptr = build_vfield_ref(build_indirect_ref(exp, nullptr), class_type);
  tree table = build1(NOP_EXPR, build_pointer_type(vtable_entry_type), vptr);
  tree entry = build_indirect_ref(table, nullptr);
  tree delta = flag_vtable_thunks ? entry : build_component_ref(entry, delta_identifier, NULL_TREE, 0);
  delta = convert(ptrdiff_type_node, delta);
  tree result_type = build_pointer_type(
      cp_build_type_variant(void_type_node, TREE_READONLY(class_type), TREE_THIS_VOLATILE(class_type)));
  return build(PLUS_EXPR, result_type, exp, delta);
}

tree get_bad_cast_node() {
  static tree bad_cast_node;
  if (!bad_cast_node) {
    tree decl = IDENTIFIER_GLOBAL_VALUE(get_identifier("__bad_cast_object"));
    if (!decl) {
      error("you must #include <typeinfo>");
      return error_mark_node;
    }
    // The object thrown by a failed cast to a reference.
    if (TREE_CODE(decl) != VAR_DECL || !IS_AGGR_TYPE(TREE_TYPE(decl))) {
      error("`__bad_cast_object' must be an object of class type, as typeinfo.h declares it");
      return error_mark_node;
    }
    bad_cast_node = decl;
  }
  return bad_cast_node;
}

// dynamic_cast<TYPE>(EXPR): TYPE a pointer to a complete class or to void,
// or a reference to a complete class, EXPR of a matching pointer or class
// object (constness may not be cast away); anything else is an error. A cast
// to a base is the base conversion; otherwise the source class must be
// polymorphic: a cast to void* gives the complete object (headof), any other
// calls __rtti_match of the dynamic type's descriptor, a null pointer giving
// null and a failed reference cast throwing bad_cast. A cast of a named
// object whose type is known that cannot succeed is warned about and gives
// null (or the throw).
tree build_dynamic_cast(tree type, tree expr) {
  if (type == error_mark_node || expr == error_mark_node) return error_mark_node;
  tree orig = expr;
  tree exprtype = TREE_TYPE(expr);
  if (exprtype == error_mark_node) return error_mark_node;
  const tree_code tc = TREE_CODE(type);
  tree target = TREE_TYPE(type);
  bool to_void = false;

  auto fail = [&]() {
    cp_error("cannot dynamic_cast `%E' (of type `%#T') to type `%#T'", orig, TREE_TYPE(orig), type);
    return error_mark_node;
  };

  if (tc == POINTER_TYPE) {
    if (TREE_CODE(exprtype) == REFERENCE_TYPE) {
      expr = convert_from_reference(expr);
      exprtype = TREE_TYPE(expr);
    }
    if (TREE_CODE(exprtype) != POINTER_TYPE || !complete_class_p(TREE_TYPE(exprtype))) return fail();
    if (TREE_READONLY(TREE_TYPE(exprtype)) && !TREE_READONLY(target)) return fail();
    to_void = TYPE_MAIN_VARIANT(target) == void_type_node;
    if (!to_void && !complete_class_p(target)) return fail();
  } else if (tc == REFERENCE_TYPE) {
    if (!complete_class_p(target)) return fail();
  } else {
    return fail();
  }

  if (IS_AGGR_TYPE(exprtype)) {
    tree reftype = build_reference_type(
        cp_build_type_variant(exprtype, TREE_READONLY(expr), TREE_THIS_VOLATILE(expr)));
    expr = convert_to_reference(reftype, expr, CV_IMPLICIT, LK_NORMAL, NULL_TREE);
    if (expr == error_mark_node) return error_mark_node;
    exprtype = TREE_TYPE(expr);
  }
  if (tc == REFERENCE_TYPE &&
      (TREE_CODE(exprtype) != REFERENCE_TYPE || !complete_class_p(TREE_TYPE(exprtype))))
    return fail();

  tree from = TYPE_MAIN_VARIANT(TREE_TYPE(exprtype));
  if (!to_void) {
    tree path;
    if (get_base_distance(TYPE_MAIN_VARIANT(target), from, 1, &path) >= 0)
      return build_vbase_path(PLUS_EXPR, type, expr, path, 0);
  }
  if (!TYPE_VIRTUAL_P(from)) return fail();

  bool addr_of_variable = TREE_CODE(expr) == ADDR_EXPR && class_variable_p(TREE_OPERAND(expr, 0));
  if (to_void) {
    if (addr_of_variable) return build1(NOP_EXPR, type, expr);
    // A null pointer stays null rather than reading a table through it.
    tree ptr = save_expr(expr);
    tree test = build_binary_op(NE_EXPR, ptr, null_pointer_node, 1);
    return build(COND_EXPR, type, test, build1(NOP_EXPR, type, build_headof(ptr)), typed_int_cst(0, 0, type));
  }
  if (tc == REFERENCE_TYPE && class_variable_p(orig)) {
    cp_warning("dynamic_cast of `%#D' to `%#T' can never succeed", orig, type);
    // The throw still has the target type, so that the cast can stand
    // where a reference is wanted.
    return reference_to(type, bad_cast_throw(build_pointer_type(target)));
  }
  if (addr_of_variable) {
    cp_warning("dynamic_cast of `%#D' to `%#T' can never succeed", TREE_OPERAND(expr, 0), type);
    return typed_int_cst(0, 0, type);
  }

  // The run-time test: the dynamic type's descriptor finds the target's
  // subobject in the complete object.
  tree object_ptr = tc == REFERENCE_TYPE ? build_unary_op(ADDR_EXPR, convert_from_reference(expr), 0) : expr;
  object_ptr = save_expr(object_ptr);
  tree complete = build_headof(object_ptr);
  tree source = build_typeid(build_indirect_ref(object_ptr, nullptr));
  tree wanted = get_typeid(TYPE_MAIN_VARIANT(target));
  if (any_error({complete, source, wanted})) return error_mark_node;
  // The complete object goes as a plain pointer, whatever its qualifiers.
  tree args = list_of({wanted, integer_one_node, build1(NOP_EXPR, ptr_type_node, complete)});
  tree result = build_method_call(source, get_identifier("__rtti_match"), args, NULL_TREE, LK_NORMAL);
  if (result == error_mark_node) return error_mark_node;

  if (tc == POINTER_TYPE) {
    // A null pointer gives null without a look at its table.
    tree test = build_binary_op(NE_EXPR, object_ptr, null_pointer_node, 1);
    return build(COND_EXPR, type, test, build1(NOP_EXPR, type, result), typed_int_cst(0, 0, type));
  }
  tree ptrtype = build_pointer_type(target);
  tree failed = bad_cast_throw(ptrtype);
  if (failed == error_mark_node) return error_mark_node;
  result = save_expr(result);
  tree test = build_binary_op(NE_EXPR, result, null_pointer_node, 1);
  return reference_to(type, build(COND_EXPR, ptrtype, test, build1(NOP_EXPR, ptrtype, result), failed));
}

}  // namespace compiler
