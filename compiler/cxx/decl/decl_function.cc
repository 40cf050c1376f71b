// Function definitions: the start of a definition (its declaration entered,
// its class scope and parameter level opened), the parameters stored and
// the RTL function begun, each statement finished, and the end of the
// definition with the epilogues of constructors and destructors before the
// function goes to the back end. Also the member functions defined in
// their class body (declared now, compiled later from their saved text),
// the saved state of a function compiled inside another, clean-ups of
// objects, and the split of declaration specifiers from attributes.
#include <cstdlib>
#include <cstring>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"
#include "compiler/driver/toplev.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/optimize/optimize.h"
#include "compiler/output/varasm.h"

namespace compiler {

tree current_function_parms;
tree current_function_parm_tags;
cp_function_context *cp_function_chain;
// The parameters of the declarator last processed (grokparms sets them,
// a definition takes them over), and the static data members declared in
// class bodies for the end of the unit.
tree last_function_parms;
tree last_function_parm_tags;
tree pending_statics;

namespace {

// Set while a clean-up is being built, so that the deletion code knows.
int building_cleanup_flag;

const char *class_name_text(tree type) {
  tree id = type_identifier(type);
  return id ? IDENTIFIER_POINTER(id) : "";
}

bool is_main_function(tree decl) {
  return !DECL_CONTEXT(decl) && DECL_NAME(decl) &&
         std::strcmp(IDENTIFIER_POINTER(DECL_NAME(decl)), "main") == 0;
}

// The insn after which instructions that belong before the body go: the
// one before the first non-parameter insn.
void emit_before_body(rtx seq) {
  rtx first = get_first_nonparm_insn();
  if (first)
    emit_insns_before(seq, first);
  else
    emit_insns(seq);
}

// Rebuilds the function type of FNDECL to return RESTYPE, keeping its
// parameters and, for a method, its class and qualifiers.
void retype_function(tree fndecl, tree restype) {
  tree fntype = TREE_TYPE(fndecl);
  if (TREE_CODE(fntype) == FUNCTION_TYPE) {
    TREE_TYPE(fndecl) = build_function_type(restype, TYPE_ARG_TYPES(fntype));
  } else {
    tree ctype = TYPE_METHOD_BASETYPE(fntype);
    tree basetype = cp_build_type_variant(ctype, TREE_READONLY(fndecl), TREE_SIDE_EFFECTS(fndecl));
    TREE_TYPE(fndecl) = build_cplus_method_type(basetype, restype, TREE_CHAIN(TYPE_ARG_TYPES(fntype)));
  }
  note_overload_change(fndecl);
}

// Marks a declaration external to this unit or not, as the interface of
// the file being read decides.
void decide_linkage(tree decl1) {
  if (DECL_LANG_SPECIFIC(decl1) && DECL_INTERFACE_KNOWN(decl1)) {
    if (DECL_NOT_REALLY_EXTERN(decl1)) DECL_EXTERNAL(decl1) = 0;
    return;
  }
  if (!interface_unknown) {
    bool inline_like = DECL_LANG_SPECIFIC(decl1) &&
                       ((DECL_USE_TEMPLATE(decl1) & 1) || DECL_THIS_INLINE(decl1));
    if (inline_like)
      DECL_EXTERNAL(decl1) = interface_only || (DECL_THIS_INLINE(decl1) && !flag_implement_inlines);
    else
      DECL_EXTERNAL(decl1) = 0;
    if (DECL_LANG_SPECIFIC(decl1)) {
      DECL_NOT_REALLY_EXTERN(decl1) = 0;
      DECL_INTERFACE_KNOWN(decl1) = 1;
    }
    return;
  }
  DECL_EXTERNAL(decl1) = 0;
  if (DECL_LANG_SPECIFIC(decl1) && DECL_THIS_INLINE(decl1) && !DECL_INTERFACE_KNOWN(decl1)) {
    DECL_DEFER_OUTPUT(decl1) = 1;
    return;
  }
  if (DECL_LANG_SPECIFIC(decl1)) {
    DECL_INTERFACE_KNOWN(decl1) = 1;
    if (DECL_DECLARED_STATIC(decl1)) TREE_PUBLIC(decl1) = 0;
  }
}

// The small integer return types widen to int (or unsigned int) in the
// function's result.
tree promoted_result_type(tree restype) {
  tree main = TYPE_MAIN_VARIANT(restype);
  if (TREE_CODE(restype) == INTEGER_TYPE &&
      (main == char_type_node || main == signed_char_type_node || main == unsigned_char_type_node ||
       main == short_integer_type_node || main == short_unsigned_type_node)) {
    if (TREE_UNSIGNED(restype) &&
        (flag_traditional || TYPE_PRECISION(restype) == TYPE_PRECISION(integer_type_node)))
      return unsigned_type_node;
    return integer_type_node;
  }
  return restype;
}

tree make_result_decl(tree type, tree like) {
  tree result = build_decl(RESULT_DECL, nullptr, TYPE_MAIN_VARIANT(type));
  TREE_READONLY(result) = TREE_READONLY(like);
  TREE_THIS_VOLATILE(result) = TREE_THIS_VOLATILE(like);
  return result;
}

void report_cleanup_failure(tree decl) {
  cp_error("parser lost in parsing declaration of `%D'", decl);
}

// The epilogue of a destructor: members and bases destroyed after
// `dtor_label', the object freed under the in-charge bits, and the
// virtual-table pointers reset at the start of the body.
void finish_destructor() {
  tree in_charge = lookup_name(in_charge_identifier, 0);
  // A body that earlier errors gave to a destructor has no in-charge
  // parameter: it frees nothing.
  if (in_charge == nullptr) in_charge = integer_zero_node;
  tree cond = nullptr;
  bool null_test_omitted = false;
  tree ctype = current_class_type;
  tree binfo = TYPE_BINFO(ctype);
  if (current_function_assigns_this) {
    cond = build(NE_EXPR, boolean_type_node, current_class_decl, integer_zero_node);
  } else {
    int n_baseclasses = binfo && BINFO_BASETYPES(binfo) ? TREE_VEC_LENGTH(BINFO_BASETYPES(binfo)) : 0;
    bool body_empty = get_last_insn() == get_first_nonparm_insn();
    if (!flag_this_is_variable) {
      null_test_omitted = true;
    } else if (body_empty) {
      if (n_baseclasses == 0)
        null_test_omitted = true;
      else if (n_baseclasses == 1 &&
               TYPE_HAS_DESTRUCTOR(BINFO_TYPE(TREE_VEC_ELT(BINFO_BASETYPES(binfo), 0))))
        null_test_omitted = true;
    }
  }

  pushlevel(0);
  expand_start_bindings(0);
  current_function_assigns_this = 0;
  current_function_just_assigned_this = 0;

  TYPE_HAS_DESTRUCTOR(ctype) = 0;
  tree charge = (TYPE_USES_VIRTUAL_BASECLASSES(ctype) || (TYPE_GETS_DELETE(ctype) & 1))
                    ? integer_zero_node
                    : in_charge;
  tree exprstmt = build_delete(ctype, C_C_D, charge, LK_DESTRUCTOR | LK_DIRECT, 0);
  bool nothing = exprstmt == error_mark_node ||
                 (TREE_CODE(exprstmt) == NOP_EXPR && TREE_OPERAND(exprstmt, 0) == integer_zero_node &&
                  !TYPE_USES_VIRTUAL_BASECLASSES(ctype));
  if (!nothing) {
    expand_label(dtor_label);
    if (cond) expand_start_cond(cond, 0);
    if (exprstmt != void_zero_node) expand_expr_stmt(exprstmt);
    if (TYPE_USES_VIRTUAL_BASECLASSES(ctype)) {
      expand_start_cond(build(BIT_AND_EXPR, integer_type_node, in_charge, integer_two_node), 0);
      for (tree vbases = nreverse(copy_list(CLASSTYPE_VBASECLASSES(ctype))); vbases;
           vbases = TREE_CHAIN(vbases)) {
        tree vtype = BINFO_TYPE(vbases);
        if (TYPE_NEEDS_DESTRUCTOR(vtype)) {
          tree ptr = convert_pointer_to_vbase(vtype, current_class_decl);
          expand_expr_stmt(build_delete(build_pointer_type(vtype), ptr, integer_zero_node,
                                        LK_DESTRUCTOR | LK_IN_CHARGE_ADDED | LK_DIRECT, 0));
        }
      }
      expand_end_cond();
    }
    do_pending_stack_adjust();
    if (cond) expand_end_cond();
  }
  TYPE_HAS_DESTRUCTOR(ctype) = 1;

  tree virtual_size = c_sizeof(ctype);
  tree free_call = nullptr;
  if (TYPE_GETS_DELETE(ctype) & 1) {
    tree object = build_indirect_ref(build1(NOP_EXPR, build_pointer_type(ctype), error_mark_node), nullptr);
    free_call = build_method_call(object, ansi_opname[DL_EXPR],
                                  tree_cons(nullptr, current_class_decl,
                                            build_tree_list(nullptr, virtual_size)),
                                  nullptr, LK_NORMAL);
  } else if (TYPE_USES_VIRTUAL_BASECLASSES(ctype)) {
    free_call = build_x_delete(ptr_type_node, current_class_decl, 0, virtual_size);
  }
  if (free_call) {
    expand_start_cond(build(BIT_AND_EXPR, integer_type_node, in_charge, integer_one_node), 0);
    expand_expr_stmt(free_call);
    expand_end_cond();
  }

  expand_end_bindings(getdecls(), getdecls() != nullptr, 0);
  poplevel(2, 0, 0);

  // Reset the table pointers to this class's tables before the body runs.
  start_sequence();
  expand_direct_vtbls_init(binfo, binfo, 1, 0, current_class_decl);
  if (TYPE_USES_VIRTUAL_BASECLASSES(ctype)) expand_indirect_vtbls_init(binfo, C_C_D, current_class_decl, 0);
  if (!null_test_omitted)
    expand_start_cond(build(NE_EXPR, boolean_type_node, current_class_decl, integer_zero_node), 0);
  rtx head = get_insns();
  end_sequence();
  emit_before_body(head);
  if (!null_test_omitted) expand_end_cond();
}

// The epilogue of a constructor: the base and member initialisation put
// before the body, `ctor_label' placed, and `this' returned.
void finish_constructor(int call_poplevel) {
  tree ctype = current_class_type;
  tree abstract_virtuals = CLASSTYPE_ABSTRACT_VIRTUALS(ctype);
  CLASSTYPE_ABSTRACT_VIRTUALS(ctype) = nullptr;
  DECL_RETURNS_FIRST_ARG(current_function_decl) = 1;

  start_sequence();
  if (flag_this_is_variable > 0) {
    tree cond = build(EQ_EXPR, boolean_type_node, current_class_decl, integer_zero_node);
    tree thenclause = build_modify_expr(current_class_decl, NOP_EXPR,
                                        build_new(nullptr, ctype, void_type_node, 0));
    expand_start_cond(cond, 0);
    expand_expr_stmt(thenclause);
    expand_end_cond();
  }
  if (base_init_expr) {
    expand_expr_stmt(base_init_expr);
    base_init_expr = nullptr;
  }
  rtx head = get_insns();
  end_sequence();
  CLASSTYPE_ABSTRACT_VIRTUALS(ctype) = abstract_virtuals;
  emit_before_body(head);

  end_protect_partials();
  expand_label(ctor_label);
  ctor_label = nullptr;
  if (call_poplevel) {
    tree decls = getdecls();
    expand_end_bindings(decls, decls != nullptr, 0);
    poplevel(decls != nullptr, 1, 0);
  }
  c_expand_return(current_class_decl);
  current_function_assigns_this = 0;
  current_function_just_assigned_this = 0;
}

}  // namespace

int id_in_current_class(tree id) {
  return class_binding_level && purpose_member(id, class_binding_level->class_shadowed) != nullptr;
}

void split_specs_attrs(tree specs_attrs, tree *declspecs, tree *prefix_attributes) {
  if (!specs_attrs || TREE_CODE(specs_attrs) != TREE_LIST) {
    *declspecs = specs_attrs;
    *prefix_attributes = nullptr;
    return;
  }
  tree specs = nullptr, attrs = nullptr;
  tree *spec_tail = &specs;
  tree next;
  for (tree t = specs_attrs; t; t = next) {
    next = TREE_CHAIN(t);
    if (TREE_VALUE(t)) {
      *spec_tail = t;
      spec_tail = &TREE_CHAIN(t);
    } else {
      attrs = chainon(attrs, TREE_PURPOSE(t));
    }
  }
  *spec_tail = nullptr;
  *declspecs = specs;
  *prefix_attributes = attrs;
}

tree strip_attrs(tree specs_attrs) {
  tree specs, attrs;
  split_specs_attrs(specs_attrs, &specs, &attrs);
  for (; attrs; attrs = TREE_CHAIN(attrs)) {
    tree name = TREE_PURPOSE(attrs) ? TREE_PURPOSE(attrs) : TREE_VALUE(attrs);
    if (name && TREE_CODE(name) == IDENTIFIER_NODE)
      warning("`%s' attribute ignored", IDENTIFIER_POINTER(name));
  }
  return specs;
}

namespace {

// One function definition being started: the declaration (parsed here, or
// already by the class body), its type and return type, and the class
// whose scope the body is in.
struct function_start {
  tree decl1 = nullptr;
  tree fntype = nullptr;
  tree restype = nullptr;
  tree ctype = nullptr;
  int doing_friend = 0;
};

// Nothing of the previous function's body survives into this one.
void reset_function_state() {
  current_function_returns_value = 0;
  current_function_returns_null = 0;
  warn_about_return_type = 0;
  named_labels = nullptr;
  shadowed_labels = nullptr;
  current_function_assigns_this = 0;
  current_function_just_assigned_this = 0;
  current_function_parms_stored = 0;
  original_result_rtx = nullptr;
  current_function_obstack_index = nullptr;
  current_function_obstack_usage = 0;
  base_init_expr = nullptr;
  protect_list = nullptr;
  current_base_init_list = nullptr;
  current_member_init_list = nullptr;
  ctor_label = dtor_label = nullptr;
  clear_temp_name();
}

// A declaration the class body parsed already: a function of a class
// template defined twice, or a specialization in the template's body, is
// reported; its parameters are those of the declaration.
void take_pre_parsed(function_start &f, tree declarator) {
  f.decl1 = declarator;
  if (!DECL_ARGUMENTS(f.decl1) && !DECL_STATIC_FUNCTION_P(f.decl1) && DECL_CONTEXT(f.decl1) &&
      type_identifier(DECL_CONTEXT(f.decl1)) &&
      IDENTIFIER_TEMPLATE(type_identifier(DECL_CONTEXT(f.decl1)))) {
    cp_error("redeclaration of `%#D'", f.decl1);
    tree name = DECL_NAME(f.decl1);
    if (IDENTIFIER_CLASS_VALUE(name))
      cp_error_at("previous declaration here", IDENTIFIER_CLASS_VALUE(name));
    else if (IDENTIFIER_GLOBAL_VALUE(name))
      cp_error_at("previous declaration here", IDENTIFIER_GLOBAL_VALUE(name));
    // The parameters went with the definition compiled first: the body is
    // read with parameters made from the function's type, `this' first.
    tree *tail = &DECL_ARGUMENTS(f.decl1);
    bool self = TREE_CODE(TREE_TYPE(f.decl1)) == METHOD_TYPE;
    for (tree arg = TYPE_ARG_TYPES(TREE_TYPE(f.decl1)); arg && TREE_VALUE(arg) != void_type_node;
         arg = TREE_CHAIN(arg), self = false) {
      tree parm = build_decl(PARM_DECL, self ? this_identifier : nullptr, TREE_VALUE(arg));
      DECL_ARG_TYPE(parm) = TREE_VALUE(arg);
      DECL_ARTIFICIAL(parm) = self;
      *tail = parm;
      tail = &TREE_CHAIN(parm);
    }
  }
  if (DECL_INITIAL(f.decl1)) {
    cp_error_at("specialization of `%#D' not supported", f.decl1);
    cp_error("when defined in the class template body");
  }
  f.fntype = TREE_TYPE(f.decl1);
  if (TREE_CODE(f.fntype) == METHOD_TYPE) f.ctype = TYPE_METHOD_BASETYPE(f.fntype);
  if (!f.ctype && DECL_FRIEND_P(f.decl1)) {
    f.ctype = DECL_CLASS_CONTEXT(f.decl1);
    if (f.ctype && TREE_CODE(f.ctype) != RECORD_TYPE)
      f.ctype = nullptr;
    else
      f.doing_friend = 1;
  }
  last_function_parms = DECL_ARGUMENTS(f.decl1);
  last_function_parm_tags = nullptr;
  require_complete_types_for_parms(last_function_parms);
  for (tree p = last_function_parms; p; p = TREE_CHAIN(p)) layout_decl(p, 0);
}

// The declarator parsed into a function declaration; a class definition
// without its semicolon, and a `main' not returning int, are mended. False
// when the declarator declares no function.
bool parse_declaration(function_start &f, tree declspecs, tree declarator, tree raises) {
  f.decl1 = grokdeclarator(declarator, declspecs, CONTEXT_FUNCTION_DEFINITION, 1, raises, nullptr);
  if (!f.decl1 || TREE_CODE(f.decl1) != FUNCTION_DECL) return false;
  f.fntype = TREE_TYPE(f.decl1);
  f.restype = TREE_TYPE(f.fntype);
  if (IS_AGGR_TYPE(f.restype) && TYPE_LANG_SPECIFIC(f.restype) && !TYPE_PTRMEMFUNC_P(f.restype) &&
      !CLASSTYPE_GOT_SEMICOLON(f.restype)) {
    cp_error("semicolon missing after declaration of `%#T'", f.restype);
    shadow_tag(build_tree_list(nullptr, f.restype));
    CLASSTYPE_GOT_SEMICOLON(f.restype) = 1;
    retype_function(f.decl1, integer_type_node);
    f.fntype = TREE_TYPE(f.decl1);
  }
  if (TREE_CODE(f.fntype) == METHOD_TYPE) {
    f.ctype = TYPE_METHOD_BASETYPE(f.fntype);
  } else if (is_main_function(f.decl1)) {
    if (TYPE_MAIN_VARIANT(TREE_TYPE(f.fntype)) != integer_type_node) {
      if (pedantic || warn_return_type) pedwarn("return type for `main' changed to integer type");
      TREE_TYPE(f.decl1) = f.fntype = default_function_type;
      note_overload_change(f.decl1);
    }
    warn_about_return_type = 0;
  }
  return true;
}

// The function becomes the current one and is announced.
void announce_definition(function_start &f) {
  if (!warn_implicit && DECL_NAME(f.decl1) && IDENTIFIER_IMPLICIT_DECL(DECL_NAME(f.decl1)))
    cp_warning_at("`%D' implicitly declared before its definition", IDENTIFIER_IMPLICIT_DECL(DECL_NAME(f.decl1)));

  current_function_decl = f.decl1;
  if (flag_cadillac)
    cadillac_start_function(f.decl1);
  else
    announce_function(f.decl1);
}

// An incomplete return type becomes void; an abstract class cannot be
// returned.
void check_return_type(function_start &f) {
  f.fntype = TREE_TYPE(f.decl1);
  f.restype = TREE_TYPE(f.fntype);
  if (!TYPE_SIZE(f.restype)) {
    if (IS_AGGR_TYPE(f.restype))
      error_with_aggr_type(f.restype, "return-type `%s' is an incomplete type", nullptr);
    else
      error("return-type is an incomplete type");
    retype_function(f.decl1, void_type_node);
    DECL_RESULT(f.decl1) = make_result_decl(TYPE_MAIN_VARIANT(f.restype), f.restype);
    f.fntype = TREE_TYPE(f.decl1);
  }
  if (TYPE_LANG_SPECIFIC(f.restype) && IS_AGGR_TYPE(f.restype) && CLASSTYPE_ABSTRACT_VIRTUALS(f.restype))
    abstract_virtuals_error(f.decl1, f.restype);
  if (warn_about_return_type) warning("return-type defaults to `int'");
}

// The definition is entered in the scope (merged with an earlier
// declaration) and its linkage decided.
void enter_definition(function_start &f, int pre_parsed_p) {
  DECL_INITIAL(f.decl1) = error_mark_node;
  TREE_STATIC(f.decl1) = 1;
  if (!pre_parsed_p) {
    tree olddecl = pushdecl(f.decl1);
    if (olddecl && TREE_CODE(olddecl) == FUNCTION_DECL) f.decl1 = olddecl;
    if (DECL_LANG_SPECIFIC(f.decl1)) DECL_MAIN_VARIANT(f.decl1) = f.decl1;
    f.fntype = TREE_TYPE(f.decl1);
  }
  current_function_decl = f.decl1;

  decide_linkage(f.decl1);
}

// A static member function has no `this': the parameter goes from its
// type and its parameter list, and its body is in no object's scope.
void drop_static_member_this(function_start &f) {
  if (f.ctype && DECL_LANG_SPECIFIC(f.decl1) && DECL_STATIC_FUNCTION_P(f.decl1)) {
    if (TREE_CODE(f.fntype) == METHOD_TYPE) {
      TREE_TYPE(f.decl1) = f.fntype = build_function_type(TREE_TYPE(f.fntype), TREE_CHAIN(TYPE_ARG_TYPES(f.fntype)));
      note_overload_change(f.decl1);
    }
    if (last_function_parms) last_function_parms = TREE_CHAIN(last_function_parms);
    if (DECL_ARGUMENTS(f.decl1)) DECL_ARGUMENTS(f.decl1) = TREE_CHAIN(DECL_ARGUMENTS(f.decl1));
    f.ctype = nullptr;
  }
  f.restype = TREE_TYPE(f.fntype);
}

// The body is in the scope of its class, with `this' and the object it
// points to, or in no class at all.
void enter_class_scope(function_start &f) {
  if (f.ctype) {
    push_nested_class(f.ctype, 1);
    if (!f.doing_friend) {
      tree t = last_function_parms;
      my_friendly_assert(t != nullptr && TREE_CODE(t) == PARM_DECL, 162);
      if (TREE_CODE(TREE_TYPE(t)) == POINTER_TYPE) {
        int i = suspend_momentary();
        current_class_decl = nullptr;
        C_C_D = build_indirect_ref(t, nullptr);
        current_class_decl = t;
        resume_momentary(i);
      } else {
        C_C_D = current_class_decl = t;
      }
    }
  } else {
    if (DECL_LANG_SPECIFIC(f.decl1) && DECL_STATIC_FUNCTION_P(f.decl1) && DECL_CONTEXT(f.decl1))
      push_nested_class(DECL_CONTEXT(f.decl1), 2);
    else
      push_memoized_context(nullptr, 1);
    current_class_decl = C_C_D = nullptr;
  }
}

// The parameter level of the body, the function's name in the assembler
// and its result declaration.
void open_parameter_level(function_start &f, tree attrs) {
  pushlevel(0);
  declare_parm_level();
  current_function_parms = last_function_parms;
  current_function_parm_tags = last_function_parm_tags;
  Orv_xref_function(f.decl1, current_function_parms);
  if (attrs) cplus_decl_attributes(f.decl1, nullptr, attrs);
  make_function_rtl(f.decl1);

  // The result declaration outlives the body: an inline function keeps it
  // with its saved insns, and a redefinition reuses the first definition's.
  if (!DECL_RESULT(f.decl1)) {
    tree type = promoted_result_type(f.restype);
    DECL_RESULT(f.decl1) = make_result_decl(type, f.restype);
  }
  temporary_allocation();
}

// The labels a destructor's or a constructor's body ends at.
void make_end_labels(function_start &f) {
  if (DECL_LANG_SPECIFIC(f.decl1) && destructor_name_p(DECL_ASSEMBLER_NAME(f.decl1)) &&
      DECL_LANGUAGE(f.decl1) == LANG_CPLUSPLUS) {
    dtor_label = build_decl(LABEL_DECL, nullptr, nullptr);
    ctor_label = nullptr;
  } else {
    dtor_label = nullptr;
    if (DECL_LANG_SPECIFIC(f.decl1) && DECL_CONSTRUCTOR_P(f.decl1))
      ctor_label = build_decl(LABEL_DECL, nullptr, nullptr);
  }
}

}  // namespace

int start_function(tree declspecs, tree declarator, tree raises, tree attrs, int pre_parsed_p) {
  my_friendly_assert(TREE_VALUE(void_list_node) == void_type_node, 160);
  my_friendly_assert(TREE_CHAIN(void_list_node) == nullptr, 161);
  reset_function_state();

  if (have_extern_spec && !used_extern_spec) {
    declspecs = decl_tree_cons(nullptr, get_identifier("extern"), declspecs);
    used_extern_spec = 1;
  }

  function_start f;
  if (pre_parsed_p)
    take_pre_parsed(f, declarator);
  else if (!parse_declaration(f, declspecs, declarator, raises))
    return 0;

  announce_definition(f);
  check_return_type(f);
  enter_definition(f, pre_parsed_p);
  drop_static_member_this(f);
  enter_class_scope(f);
  open_parameter_level(f, attrs);
  make_end_labels(f);

  if (DECL_ASSEMBLER_NAME(f.decl1) && TREE_ADDRESSABLE(DECL_ASSEMBLER_NAME(f.decl1)))
    TREE_ADDRESSABLE(f.decl1) = 1;
  return 1;
}

void store_parm_decls() {
  tree fndecl = current_function_decl;
  if (toplevel_bindings_p()) fatal("parse errors have confused me too much");

  init_function_start(fndecl, input_filename, lineno);
  declare_function_name();
  expand_start_bindings(0);

  tree specparms = current_function_parms;
  tree nonparms = nullptr;
  int parms_have_cleanups = 0;
  if (specparms) {
    storedecls(nullptr);
    tree next;
    for (tree parm = specparms; parm; parm = next) {
      next = TREE_CHAIN(parm);
      if (TREE_CODE(parm) == PARM_DECL) {
        tree cleanup = maybe_build_cleanup(parm);
        if (DECL_NAME(parm) && TYPE_MAIN_VARIANT(TREE_TYPE(parm)) == void_type_node) {
          cp_error("parameter `%D' declared void", parm);
          continue;
        }
        if (TREE_CODE(TREE_TYPE(parm)) == REFERENCE_TYPE && TYPE_SIZE(TREE_TYPE(TREE_TYPE(parm))))
          DECL_REFERENCE_SLOT(parm) = convert_from_reference(parm);
        pushdecl(parm);
        if (cleanup) {
          expand_decl(parm);
          if (!cp_expand_decl_cleanup(parm, cleanup)) report_cleanup_failure(parm);
          parms_have_cleanups = 1;
        }
      } else {
        TREE_CHAIN(parm) = nullptr;
        nonparms = chainon(nonparms, parm);
      }
    }
    // Entered newest first: the level's names back in declared order.
    storedecls(nreverse(getdecls()));
    DECL_ARGUMENTS(fndecl) = getdecls();
    storetags(chainon(current_function_parm_tags, gettags()));
  } else {
    DECL_ARGUMENTS(fndecl) = nullptr;
  }

  storedecls(chainon(nonparms, DECL_ARGUMENTS(fndecl)));
  DECL_SAVED_INSNS(fndecl) = nullptr;
  expand_function_start(fndecl, parms_have_cleanups);
  if (parms_have_cleanups) {
    pushlevel(0);
    expand_start_bindings(0);
  }

  current_function_parms_stored = 1;
  if (flag_gc) {
    maybe_gc_cleanup = build_tree_list(nullptr, error_mark_node);
    if (!cp_expand_decl_cleanup(nullptr, maybe_gc_cleanup)) report_cleanup_failure(fndecl);
  }
  if (is_main_function(fndecl)) {
    expand_main_function();
    if (flag_gc) {
      tree gc_main = lookup_name(get_identifier("__gc_main"), 0);
      if (gc_main) expand_expr_stmt(build_function_call(gc_main, nullptr));
    }
  }
  if (flag_handle_exceptions) {
    start_sequence();
    start_eh_unwinder();
    if (TYPE_RAISES_EXCEPTIONS(TREE_TYPE(fndecl))) expand_start_eh_spec();
    rtx seq = get_insns();
    end_sequence();
    store_in_parms(seq);
  }
}

void store_in_parms(rtx insns) {
  if (!insns) return;
  rtx end = insns;
  while (NEXT_INSN(end)) end = NEXT_INSN(end);
  rtx last = get_first_nonparm_insn();
  if (last)
    emit_insns_before(insns, last);
  else
    emit_insns(insns);
  // The stored code opens the regions that must enclose the whole body:
  // what is put before the body later (a constructor's base and member
  // initialisation) goes after it.
  last_parm_insn = end;
}

void expand_start_early_try_stmts() {
  start_sequence();
  expand_start_try_stmts();
  rtx seq = get_insns();
  end_sequence();
  store_in_parms(seq);
}

namespace {

// One function definition being finished: the function, the line its body
// ends at, how its outer binding level is left, and what the end of its
// body needs.
struct function_finish {
  tree fndecl;
  int lineno_arg;
  int call_poplevel;
  int nested;
  tree no_return_label = nullptr;   // a body that may fall off its end jumps here
  tree remembered_class = nullptr;  // the class whose scope the body was in
  bool judge_by_size = false;       // keep it inline only when small enough
};

// The classes the function returns and takes get debugging information.
void note_debug_types(function_finish &f) {
  if (write_symbols == NO_DEBUG) return;
  tree ttype = target_type(TREE_TYPE(TREE_TYPE(f.fndecl)));
  if (IS_AGGR_TYPE(ttype)) note_debug_info_needed(ttype);
  for (tree parm = DECL_ARGUMENTS(f.fndecl); parm; parm = TREE_CHAIN(parm)) {
    tree ptype = target_type(TREE_TYPE(parm));
    if (IS_AGGR_TYPE(ptype)) note_debug_info_needed(ptype);
  }
}

// The end of the body a destructor, a constructor (one that assigns
// `this' too) and `main' have; a body that may fall off its end gets the
// label it jumps to.
void end_body(function_finish &f) {
  if (dtor_label) {
    finish_destructor();
  } else {
    if (current_function_assigns_this) {
      if (ctor_label) {
        end_protect_partials();
        expand_label(ctor_label);
        ctor_label = nullptr;
        if (f.call_poplevel) {
          tree decls = getdecls();
          expand_end_bindings(decls, decls != nullptr, 0);
          poplevel(decls != nullptr, 0, 0);
        }
        c_expand_return(current_class_decl);
      } else if (TYPE_MAIN_VARIANT(TREE_TYPE(DECL_RESULT(f.fndecl))) != void_type_node && return_label) {
        f.no_return_label = build_decl(LABEL_DECL, nullptr, nullptr);
      }
      current_function_assigns_this = 0;
      current_function_just_assigned_this = 0;
      base_init_expr = nullptr;
    } else if (DECL_LANG_SPECIFIC(f.fndecl) && DECL_CONSTRUCTOR_P(f.fndecl) && ctor_label) {
      finish_constructor(f.call_poplevel);
    } else if (is_main_function(f.fndecl)) {
      c_expand_return(integer_zero_node);
    } else if (return_label && !current_function_returns_value && !DECL_NAME(DECL_RESULT(f.fndecl))) {
      f.no_return_label = build_decl(LABEL_DECL, nullptr, nullptr);
    }
  }
}

// The function's epilogue: the cleanups, the jump to the return label and
// the exception blocks.
void emit_function_end(function_finish &f) {
  if (flag_gc) expand_gc_prologue_and_epilogue();

  if (f.no_return_label) {
    DECL_CONTEXT(f.no_return_label) = f.fndecl;
    DECL_INITIAL(f.no_return_label) = error_mark_node;
    DECL_SOURCE_FILE(f.no_return_label) = input_filename;
    DECL_SOURCE_LINE(f.no_return_label) = f.lineno_arg;
    expand_goto(f.no_return_label);
  }
  if (cleanup_label) {
    expand_end_bindings(nullptr, 0, 0);
    poplevel(0, 0, 0);
    emit_label(cleanup_label);
  }
  if (original_result_rtx) fixup_result_decl(DECL_RESULT(f.fndecl), original_result_rtx);
  if (f.no_return_label || cleanup_label) emit_jump(return_label);
  if (f.no_return_label) expand_label(f.no_return_label);
  expand_function_end(input_filename, f.lineno_arg, 1);
  if (flag_handle_exceptions) expand_exception_blocks();
}

// The parameter level and the class scope of the body are left.
void leave_function_scope(function_finish &f) {
  my_friendly_assert(current_binding_level->parm_flag == 1, 122);
  poplevel(1, 0, 1);

  if (current_class_name) {
    f.remembered_class = current_class_type;
    pop_nested_class(1);
  } else {
    pop_memoized_context(1);
  }
}

// The outermost block belongs to the function, and so does its result.
void attach_outer_block(function_finish &f) {
  // The handlers went out of line to the function's end: their blocks
  // follow them there.
  if (flag_handle_exceptions && DECL_INITIAL(f.fndecl) && DECL_INITIAL(f.fndecl) != error_mark_node)
    order_blocks_as_notes(DECL_INITIAL(f.fndecl), get_insns());
  if (DECL_INITIAL(f.fndecl) && DECL_INITIAL(f.fndecl) != error_mark_node)
    DECL_CONTEXT(DECL_RESULT(f.fndecl)) = DECL_INITIAL(f.fndecl);
  else
    DECL_CONTEXT(DECL_RESULT(f.fndecl)) = f.fndecl;
  if (flag_traditional && current_function_calls_setjmp && DECL_INITIAL(f.fndecl) &&
      DECL_INITIAL(f.fndecl) != error_mark_node)
    setjmp_protect(DECL_INITIAL(f.fndecl));
  if (DECL_INITIAL(f.fndecl) && DECL_INITIAL(f.fndecl) != error_mark_node)
    BLOCK_SUPERCONTEXT(DECL_INITIAL(f.fndecl)) = f.fndecl;
}

// The function compiled; one kept inline and not written is external until
// it is needed.
void compile_function(function_finish &f) {
  can_reach_end = 0;
  rest_of_compilation(f.fndecl);

  if (f.judge_by_size && DECL_INLINE(f.fndecl)) {
    DECL_INLINE(f.fndecl) = 0;
    if (!function_cannot_inline_p(f.fndecl)) DECL_INLINE(f.fndecl) = 1;
  }
  if (DECL_SAVED_INSNS(f.fndecl) && !TREE_ASM_WRITTEN(f.fndecl)) {
    if (!DECL_EXTERNAL(f.fndecl) && DECL_LANG_SPECIFIC(f.fndecl)) DECL_NOT_REALLY_EXTERN(f.fndecl) = 1;
    DECL_EXTERNAL(f.fndecl) = 1;
    mark_inline_for_output(f.fndecl);
  }
  if (f.remembered_class && TREE_ASM_WRITTEN(f.fndecl)) note_debug_info_needed(f.remembered_class);
}

// A function that returns where it should not, or falls off the end of a
// body that returns a value.
void warn_about_returns(function_finish &f) {
  current_function_returns_null |= can_reach_end;
  if ((DECL_LANG_SPECIFIC(f.fndecl) && DECL_CONSTRUCTOR_P(f.fndecl)) || DECL_NAME(DECL_RESULT(f.fndecl)))
    current_function_returns_null = 0;
  tree restype = TREE_TYPE(TREE_TYPE(f.fndecl));
  if (TREE_THIS_VOLATILE(f.fndecl) && current_function_returns_null)
    cp_warning("`noreturn' function `%D' does return", f.fndecl);
  else if ((warn_return_type || pedantic) && current_function_returns_null &&
           TYPE_MAIN_VARIANT(restype) != void_type_node)
    cp_pedwarn("control reaches end of non-void function `%D'", f.fndecl);
  else if (extra_warnings && current_function_returns_value && current_function_returns_null)
    warning("this function may return with or without a value");
}

// What the body needed is released (a constructor of a class with virtual
// bases keeps its parameters); static constructors and destructors are
// listed.
void release_function(function_finish &f) {
  // The declaration the lexer found for the last identifier it read goes
  // with the body's storage when it was one of the body's own.
  if (!f.nested && lastiddecl && !TREE_PERMANENT(lastiddecl)) lastiddecl = nullptr;
  if (!f.nested) forget_open_catch_clauses();
  if (!f.nested) permanent_allocation(1);
  if (flag_cadillac) cadillac_finish_function(f.fndecl);

  if (!DECL_SAVED_INSNS(f.fndecl)) {
    DECL_INITIAL(f.fndecl) = error_mark_node;
    // The result declaration outlives the body (a redefinition reuses it);
    // its block went with the function's storage.
    if (DECL_RESULT(f.fndecl)) DECL_CONTEXT(DECL_RESULT(f.fndecl)) = f.fndecl;
    bool keep_parms = DECL_LANG_SPECIFIC(f.fndecl) && DECL_CONSTRUCTOR_P(f.fndecl) && DECL_CONTEXT(f.fndecl) &&
                      TYPE_USES_VIRTUAL_BASECLASSES(DECL_CONTEXT(f.fndecl));
    if (!keep_parms) DECL_ARGUMENTS(f.fndecl) = nullptr;
  }
  if (DECL_STATIC_CONSTRUCTOR(f.fndecl)) static_ctors = perm_tree_cons(nullptr, f.fndecl, static_ctors);
  if (DECL_STATIC_DESTRUCTOR(f.fndecl)) static_dtors = perm_tree_cons(nullptr, f.fndecl, static_dtors);

  if (!f.nested) current_function_decl = nullptr;
  named_label_uses = nullptr;
  current_class_decl = nullptr;
}

}  // namespace

int judge_inline_by_size;

void finish_function(int lineno_arg, int call_poplevel, int nested) {
  bool judge_by_size = judge_inline_by_size != 0;
  judge_inline_by_size = 0;
  // An initialiser list cut short by a syntax error leaves variable sizes
  // waiting no longer.
  end_member_init_list();
  tree fndecl = current_function_decl;
  if (!fndecl) return;

  if (!current_function_parms_stored) {
    call_poplevel = 0;
    store_parm_decls();
  }
  function_finish f{fndecl, lineno_arg, call_poplevel, nested};
  f.judge_by_size = judge_by_size;

  note_debug_types(f);
  do_pending_stack_adjust();
  end_body(f);
  emit_function_end(f);
  leave_function_scope(f);
  attach_outer_block(f);
  compile_function(f);
  warn_about_returns(f);
  release_function(f);
}

bool abandon_function() {
  tree fndecl = current_function_decl;
  if (!fndecl || cp_function_chain || decl_function_context(fndecl)) return false;
  my_friendly_assert(current_binding_level->parm_flag == 1, 122);
  poplevel(0, 0, 0);
  if (current_class_name)
    pop_nested_class(1);
  else
    pop_memoized_context(1);
  function_finish f{fndecl, lineno, 0, 0};
  forget_open_regions();
  release_function(f);
  return true;
}

// Starts a member function defined in its class (DECLSPECS, DECLARATOR and
// the throw list RAISES): builds its declaration, marks it inline (and a
// signature's default implementation), checks a constructor's or an
// operator's properties, finishes the declaration and opens its parameter
// level.  Returns the function, void_type_node when it is already defined
// (reported) or is no function to define, or null after an error.
tree start_method(tree declspecs, tree declarator, tree raises) {
  tree fndecl = grokdeclarator(declarator, declspecs, CONTEXT_MEMBER_FUNCTION_DEFINITION, 0, raises, nullptr);
  if (!fndecl) return nullptr;
  if (fndecl == void_type_node) return void_type_node;
  if (TREE_CODE(fndecl) != FUNCTION_DECL) return nullptr;

  if (current_class_type && TYPE_LANG_SPECIFIC(current_class_type) && IS_SIGNATURE(current_class_type)) {
    DECL_SIG_DEFAULT_IMPL(fndecl) = 1;
  }

  if (DECL_IN_AGGR_P(fndecl)) {
    tree locus = DECL_ASSEMBLER_NAME(fndecl) ? IDENTIFIER_ERROR_LOCUS(DECL_ASSEMBLER_NAME(fndecl)) : nullptr;
    if (locus != current_class_type && DECL_CONTEXT(fndecl))
      cp_error("`%D' is already defined in class %s", fndecl, class_name_text(DECL_CONTEXT(fndecl)));
    return void_type_node;
  }

  DECL_THIS_INLINE(fndecl) = 1;
  if (flag_default_inline) DECL_INLINE(fndecl) = 1;
  if (processing_template_defn) {
    SET_DECL_IMPLICIT_INSTANTIATION(fndecl);
    repo_template_used(fndecl);
  }
  preserve_data();

  if (!DECL_FRIEND_P(fndecl)) {
    if (DECL_NEXT_OVERLOAD(fndecl)) fndecl = copy_node(fndecl);
    if (TREE_CHAIN(fndecl)) {
      fndecl = copy_node(fndecl);
      TREE_CHAIN(fndecl) = nullptr;
    }
    if (DECL_CONSTRUCTOR_P(fndecl)) {
      if (!grok_ctor_properties(current_class_type, fndecl)) return void_type_node;
    } else if (IDENTIFIER_OPNAME_P(DECL_NAME(fndecl))) {
      grok_op_properties(fndecl, DECL_VIRTUAL_P(fndecl), 0);
    }
  }

  cp_finish_decl(fndecl, nullptr, nullptr, 0, 0);
  pushlevel(0);
  current_binding_level->parm_flag = 1;
  DECL_IN_AGGR_P(fndecl) = 1;
  return fndecl;
}

tree finish_method(tree decl) {
  if (decl == void_type_node) return decl;
  tree old_initial = DECL_INITIAL(decl);
  for (tree link = current_binding_level->names; link; link = TREE_CHAIN(link)) {
    if (DECL_NAME(link)) IDENTIFIER_LOCAL_VALUE(DECL_NAME(link)) = nullptr;
    my_friendly_assert(TREE_CODE(link) != FUNCTION_DECL, 163);
    DECL_CONTEXT(link) = nullptr;
  }
  for (tree link = current_binding_level->shadowed; link; link = TREE_CHAIN(link))
    IDENTIFIER_LOCAL_VALUE(TREE_PURPOSE(link)) = TREE_VALUE(link);
  for (tree link = current_binding_level->class_shadowed; link; link = TREE_CHAIN(link))
    SET_IDENTIFIER_CLASS_VALUE(TREE_PURPOSE(link), TREE_VALUE(link));
  for (tree link = current_binding_level->type_shadowed; link; link = TREE_CHAIN(link))
    SET_IDENTIFIER_TYPE_VALUE(TREE_PURPOSE(link), TREE_VALUE(link));
  binding_level *b = current_binding_level;
  Orv_xref_end_scope(reinterpret_cast<long>(b), reinterpret_cast<long>(b->enclosing_level), b->parm_flag,
                     b->keep, b->tag_transparent);
  poplevel(0, 0, 0);
  DECL_INITIAL(decl) = old_initial;
  if (DECL_FRIEND_P(decl)) {
    CLASSTYPE_INLINE_FRIENDS(current_class_type) =
        tree_cons(nullptr, decl, CLASSTYPE_INLINE_FRIENDS(current_class_type));
    return void_type_node;
  }
  return decl;
}

void finish_stmt() {
  if (current_function_assigns_this || !current_function_just_assigned_this) return;
  if (DECL_LANG_SPECIFIC(current_function_decl) && DECL_CONSTRUCTOR_P(current_function_decl)) {
    if (in_control_zone_p()) return;
    if (base_init_expr) {
      expand_expr_stmt(base_init_expr);
      base_init_expr = nullptr;
    }
    check_base_init(current_class_type);
  }
  current_function_assigns_this = 1;
  if (flag_cadillac) cadillac_finish_stmt();
}

void cplus_expand_expr_stmt(tree exp) {
  if (TREE_TYPE(exp) == unknown_type_node) {
    if (TREE_CODE(exp) == ADDR_EXPR || TREE_CODE(exp) == TREE_LIST)
      error("address of overloaded function with no contextual type information");
    else if (TREE_CODE(exp) == COMPONENT_REF)
      warning("useless reference to a member function name, did you forget the ()?");
  } else {
    if (TREE_CODE(exp) == FUNCTION_DECL) {
      cp_warning("reference, not call, to function `%D'", exp);
      warning("at this point in file");
    }
    expand_expr_stmt(break_out_cleanups(exp));
  }
  expand_cleanups_to(nullptr);
}

tree maybe_build_cleanup(tree decl) {
  tree type = TREE_TYPE(decl);
  if (type == error_mark_node || !TYPE_NEEDS_DESTRUCTOR(type)) return nullptr;
  int temp = 0;
  int old_building = building_cleanup_flag;
  building_cleanup_flag = 1;
  if (TREE_CODE(decl) != PARM_DECL) temp = suspend_momentary();
  tree rval;
  if (TREE_CODE(type) == ARRAY_TYPE) {
    rval = decl;
  } else {
    mark_addressable(decl);
    rval = build_unary_op(ADDR_EXPR, decl, 0);
  }
  int flags = LK_NORMAL | LK_DESTRUCTOR;
  if (!TYPE_USES_VIRTUAL_BASECLASSES(type) || flag_expensive_optimizations) flags |= LK_DIRECT;
  rval = build_delete(TREE_TYPE(rval), rval, integer_two_node, flags, 0);
  if (TYPE_USES_VIRTUAL_BASECLASSES(type) && !TYPE_HAS_DESTRUCTOR(type))
    rval = build_compound_expr(tree_cons(nullptr, rval, build_tree_list(nullptr, build_vbase_delete(type, decl))));
  if (TREE_CODE(decl) != PARM_DECL) resume_momentary(temp);
  building_cleanup_flag = old_building;
  return rval;
}

int building_cleanup() { return building_cleanup_flag; }

void hack_incomplete_structures(tree type) {
  if (!type || !current_binding_level->incomplete) return;
  tree *list = &current_binding_level->incomplete;
  while (*list) {
    tree decl = TREE_VALUE(*list);
    bool is_array = decl && TREE_CODE(TREE_TYPE(decl)) == ARRAY_TYPE && TREE_TYPE(TREE_TYPE(decl)) == type;
    if (!decl || (TREE_TYPE(decl) != type && !is_array)) {
      list = &TREE_CHAIN(*list);
      continue;
    }
    *list = TREE_CHAIN(*list);
    int toplevel = toplevel_bindings_p();
    if (is_array) layout_type(TREE_TYPE(decl));
    layout_decl(decl, 0);
    rest_of_decl_compilation(decl, nullptr, toplevel, 0);
    if (!toplevel) {
      expand_decl(decl);
      tree cleanup = maybe_build_cleanup(decl);
      expand_decl_init(decl);
      if (!cp_expand_decl_cleanup(decl, cleanup)) report_cleanup_failure(decl);
    }
  }
}

void store_return_init(tree return_id, tree init) {
  tree decl = DECL_RESULT(current_function_decl);
  if (pedantic) pedwarn("ANSI C++ does not permit named return values");
  if (return_id) {
    if (!DECL_NAME(decl)) {
      DECL_NAME(decl) = return_id;
      DECL_ASSEMBLER_NAME(decl) = return_id;
    } else {
      error("return identifier `%s' already in place", IDENTIFIER_POINTER(DECL_NAME(decl)));
    }
  }
  if (DECL_LANG_SPECIFIC(current_function_decl) && DECL_CONSTRUCTOR_P(current_function_decl)) {
    error("can't redefine default return value for constructors");
    return;
  }
  if (DECL_NAME(decl)) {
    if (DECL_REGISTER(decl)) {
      original_result_rtx = DECL_RTL(decl);
      DECL_RTL(decl) = gen_reg_rtx(static_cast<machine_mode>(DECL_MODE(decl)));
    }
    DECL_INITIAL(decl) = init;
    pushdecl(decl);
    cp_finish_decl(decl, init, nullptr, 0, LK_IMPLICIT);
  }
}

void push_cp_function_context(tree context) {
  push_function_context_to(context);
  auto *p = static_cast<cp_function_context *>(xmalloc(sizeof(cp_function_context)));
  p->state = cp_current_function;
  p->next = cp_function_chain;
  p->eh_state = save_eh_status();
  named_label_uses = nullptr;
  maybe_gc_cleanup = NULL_TREE;
  cp_function_chain = p;
}

void pop_cp_function_context(tree context) {
  for (tree link = shadowed_labels; link; link = TREE_CHAIN(link))
    if (DECL_NAME(TREE_VALUE(link))) SET_IDENTIFIER_LABEL_VALUE(DECL_NAME(TREE_VALUE(link)), TREE_VALUE(link));
  pop_function_context_from(context);
  cp_function_context *p = cp_function_chain;
  cp_function_chain = p->next;
  cp_current_function = p->state;
  restore_eh_status(p->eh_state);
  std::free(p);
}

}  // namespace compiler
