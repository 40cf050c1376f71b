// New-expressions and delete-expressions: allocation through the global or
// a class's own operators, the cookie in front of arrays whose elements
// need destroying, construction of the new object or array, destruction of
// objects with their bases and members, and of arrays element by element.
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"
#include "compiler/expand/expmed.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"
#include <vector>

#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

tree BIN;
tree BID;
tree BIVN;
tree BIVD;
tree minus_one;
tree BI_header_type;
tree BI_header_size;
tree nc_nelts_field_id;

namespace {

// The address of the first global declaration of an operator, its used
// mark cleared so that only a generated call marks it.
tree global_operator_address(tree_code code) {
  tree fn = IDENTIFIER_GLOBAL_VALUE(ansi_opname[code]);
  if (fn && TREE_CODE(fn) == TREE_LIST) fn = TREE_VALUE(fn);
  if (!fn) return NULL_TREE;
  TREE_USED(fn) = 0;
  return build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(fn)), fn);
}

}  // namespace

void init_init_processing() {
  BIN = global_operator_address(NW_EXPR);
  BIVN = global_operator_address(VEC_NW_EXPR);
  BID = global_operator_address(DL_EXPR);
  BIVD = global_operator_address(VEC_DL_EXPR);
  minus_one = build_int_2_wide(-1, -1);
  TREE_TYPE(minus_one) = integer_type_node;

  // The cookie in front of an array of objects that need destroying.
  nc_nelts_field_id = get_identifier("nelts");
  BI_header_type = make_lang_type(RECORD_TYPE);
  tree fields[1] = {build_lang_field_decl(FIELD_DECL, nc_nelts_field_id, sizetype)};
  finish_builtin_type(BI_header_type, "__new_cookie", fields, 0, double_type_node);
  BI_header_size = size_in_bytes(BI_header_type);
}


namespace {


bool int_cst_p(tree t, int value) {
  return t && TREE_CODE(t) == INTEGER_CST && TREE_INT_CST_HIGH(t) == (value < 0 ? -1 : 0) &&
         static_cast<int>(TREE_INT_CST_LOW(t)) == value;
}

tree side_effect(tree t) {
  TREE_SIDE_EFFECTS(t) = 1;
  return t;
}

tree void_comma(tree first, tree second) {
  if (!first) return second;
  if (!second) return first;
  return side_effect(build(COMPOUND_EXPR, void_type_node, first, second));
}

// A void expression doing THEN when COND holds.
tree void_if(tree cond, tree then) {
  return side_effect(build(COND_EXPR, void_type_node, cond, then, void_zero_node));
}

tree bit_set(tree flags_value, tree bit) { return fold(build(BIT_AND_EXPR, integer_type_node, flags_value, bit)); }

tree not_null(tree ptr) {
  tree zero = build_int_2_wide(0, 0);
  TREE_TYPE(zero) = TREE_TYPE(ptr);
  return build(NE_EXPR, boolean_type_node, ptr, zero);
}

tree pointer_plus(tree type, tree ptr, tree bytes) { return fold(build(PLUS_EXPR, type, ptr, bytes)); }
tree pointer_minus(tree type, tree ptr, tree bytes) { return fold(build(MINUS_EXPR, type, ptr, bytes)); }

tree char_pointer(tree ptr) { return build1(NOP_EXPR, build_pointer_type(char_type_node), ptr); }

// The count field of the cookie in front of the elements at PTR.
tree cookie_count(tree ptr) {
  tree cookie_addr = pointer_minus(build_pointer_type(BI_header_type), build1(NOP_EXPR, build_pointer_type(BI_header_type), ptr), BI_header_size);
  tree cookie = build1(INDIRECT_REF, BI_header_type, cookie_addr);
  return build(COMPONENT_REF, sizetype, cookie, TYPE_FIELDS(BI_header_type));
}

// A direct call of FN with the already converted arguments PARMS.
tree direct_call(tree fn, tree parms) {
  assemble_external(fn);
  TREE_USED(fn) = 1;
  tree type = TREE_TYPE(TREE_TYPE(fn));
  tree call = build(CALL_EXPR, type, build1(ADDR_EXPR, build_pointer_type(TREE_TYPE(fn)), fn), parms, NULL_TREE);
  return side_effect(call);
}

// The destructor of a class: the head of its constructor slot.
tree class_destructor(tree type) {
  tree vec = CLASSTYPE_METHOD_VEC(type);
  return vec ? TREE_VEC_ELT(vec, 0) : NULL_TREE;
}

// Whether an array of TYPE carries a cookie.
bool uses_cookie(tree type) {
  return TYPE_NEEDS_DESTRUCTOR(type) || (class_type_p(type) && TYPE_VEC_DELETE_TAKES_SIZE(type));
}

// The destruction of a class object without a destructor of its own:
// its members, last first, its non-virtual bases, last first, then the
// deallocation.
tree destroy_parts(tree type, tree addr, tree ref, tree auto_delete, int flags, int use_global_delete) {
  tree binfos = TYPE_BINFO(type) ? BINFO_BASETYPES(TYPE_BINFO(type)) : NULL_TREE;
  int n_bases = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  tree first_base = n_bases > 0 ? TREE_VEC_ELT(binfos, 0) : NULL_TREE;
  bool own_delete = (TYPE_GETS_DELETE(type) & 1) && !use_global_delete;
  tree parent_auto_delete = auto_delete;
  tree deallocate = NULL_TREE;
  if (int_cst_p(auto_delete, 0)) {
    deallocate = NULL_TREE;
  } else if (own_delete) {
    parent_auto_delete = integer_zero_node;
    tree call = build_opfncall(DL_EXPR, LK_NORMAL, addr, c_sizeof_nowarn(type), NULL_TREE);
    deallocate = int_cst_p(auto_delete, 1) ? call : void_if(bit_set(auto_delete, integer_one_node), call);
  } else if (!first_base || TREE_VIA_VIRTUAL(first_base) || !TYPE_NEEDS_DESTRUCTOR(BINFO_TYPE(first_base))) {
    // A virtual first base frees nothing either, so the storage is freed
    // here as well.
    tree call = build_builtin_call(void_type_node, BID, build_tree_list(NULL_TREE, addr));
    deallocate = void_if(bit_set(auto_delete, integer_one_node), call);
  }

  tree parts = NULL_TREE;
  int member_flags = (flags & ~LK_ACCESS) | LK_DIRECT | LK_NO_USER_CONV;
  std::vector<tree> fields;
  for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field))
    if (TREE_CODE(field) == FIELD_DECL && TYPE_NEEDS_DESTRUCTOR(TREE_TYPE(field))) fields.push_back(field);
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    tree member = build(COMPONENT_REF, TREE_TYPE(*it), ref, *it);
    parts = void_comma(parts, build_delete(TREE_TYPE(*it), member, integer_two_node, member_flags, 0));
  }
  for (int i = n_bases - 1; i >= 0; i--) {
    tree base = TREE_VEC_ELT(binfos, i);
    if (TREE_VIA_VIRTUAL(base) || !TYPE_NEEDS_DESTRUCTOR(BINFO_TYPE(base))) continue;
    tree base_auto_delete = integer_zero_node;
    tree base_addr;
    if (i == 0) {
      base_addr = build1(NOP_EXPR, build_pointer_type(BINFO_TYPE(base)), addr);
      if (integer_zerop(BINFO_OFFSET(base)) && !own_delete) base_auto_delete = parent_auto_delete;
    } else {
      base_addr = convert_pointer_to_real(base, addr);
    }
    parts = void_comma(parts, build_delete(build_pointer_type(BINFO_TYPE(base)), base_addr, base_auto_delete,
                                           member_flags, 0));
  }
  parts = void_comma(parts, deallocate);
  return parts ? parts : void_zero_node;
}

}  // namespace

// As value-initialisation has it: the scalar members of such an object are
// zero and its members and bases of classes are built by their
// constructors.
bool zeroed_when_left_out(tree type) {
  while (TREE_CODE(type) == ARRAY_TYPE) type = TREE_TYPE(type);
  if (!class_type_p(type) || !TYPE_LANG_SPECIFIC(type)) return false;
  if (tree methods = CLASSTYPE_METHOD_VEC(type))
    for (tree fn = TREE_VEC_ELT(methods, 0); fn; fn = DECL_NEXT_OVERLOAD(fn))
      if (!DECL_ARTIFICIAL(fn)) return false;
  return true;
}

tree build_builtin_call(tree type, tree node, tree arglist) {
  tree fn = TREE_OPERAND(node, 0);
  for (tree arg = arglist; arg; arg = TREE_CHAIN(arg))
    if (TREE_CODE(TREE_TYPE(TREE_VALUE(arg))) == POINTER_TYPE)
      TREE_VALUE(arg) = build1(NOP_EXPR, ptr_type_node, TREE_VALUE(arg));
  tree rval = build(CALL_EXPR, type, node, arglist, NULL_TREE);
  TREE_SIDE_EFFECTS(rval) = 1;
  assemble_external(fn);
  TREE_USED(fn) = 1;
  return rval;
}

tree build_x_delete(tree type, tree addr, int which_delete, tree virtual_size) {
  int use_global = which_delete & 1;
  int use_vec = which_delete & 2;
  tree target = TREE_CODE(type) == POINTER_TYPE ? TREE_TYPE(type) : type;
  if (!use_global && class_type_p(target) && (TYPE_GETS_DELETE(target) & (use_vec ? 2 : 1)))
    return build_opfncall(use_vec ? VEC_DL_EXPR : DL_EXPR, LK_NORMAL, addr, virtual_size, NULL_TREE);
  return build_builtin_call(void_type_node, use_vec ? BIVD : BID, build_tree_list(NULL_TREE, addr));
}

// The expression that destroys the object of TYPE at ADDR (TYPE a pointer:
// ADDR points to it; otherwise ADDR is the object) and, as the AUTO_DELETE
// bits ask, frees its storage: through the virtual destructor when the
// dynamic type may differ, else by a direct call, by the class's or the
// global operator delete (USE_GLOBAL_DELETE) for a class with no
// destructor, by the vector deletion for an array.  FLAGS ask for the
// access check (private or protected destructor reported) and for the
// null test of the pointer to be left out.  Returns it, or
// error_mark_node.
tree build_delete(tree type, tree addr, tree auto_delete, int flags, int use_global_delete) {
  if (addr == error_mark_node || type == error_mark_node) return error_mark_node;
  type = TYPE_MAIN_VARIANT(type);
  tree ref;
  bool through_pointer = false;
  if (TREE_CODE(type) == POINTER_TYPE) {
    type = TYPE_MAIN_VARIANT(TREE_TYPE(type));
    if (TREE_CODE(type) != ARRAY_TYPE && !TYPE_SIZE(type)) {
      incomplete_type_error(NULL_TREE, type);
      return error_mark_node;
    }
    if (TREE_CODE(type) == ARRAY_TYPE) {
      if (!TYPE_DOMAIN(type)) {
        error("unknown array size in delete");
        return error_mark_node;
      }
      return build_vec_delete(addr, array_type_nelts(type), c_sizeof_nowarn(TREE_TYPE(type)), auto_delete,
                              integer_two_node, use_global_delete);
    }
    if (!IS_AGGR_TYPE(type)) return build_builtin_call(void_type_node, BID, build_tree_list(NULL_TREE, addr));
    if (TREE_SIDE_EFFECTS(addr)) addr = save_expr(addr);
    addr = build1(NOP_EXPR, build_pointer_type(type), addr);
    ref = build_indirect_ref(addr, nullptr);
    through_pointer = true;
  } else if (TREE_CODE(type) == ARRAY_TYPE) {
    if (!TYPE_DOMAIN(type)) {
      error("unknown array size in delete");
      return error_mark_node;
    }
    return build_vec_delete(addr, array_type_nelts(type), c_sizeof_nowarn(TREE_TYPE(type)), auto_delete,
                            integer_two_node, use_global_delete);
  } else {
    ref = addr;
    addr = build_unary_op(ADDR_EXPR, addr, 0);
    if (addr == error_mark_node) return error_mark_node;
    if (TREE_SIDE_EFFECTS(addr)) addr = save_expr(addr);
    if (TREE_CONSTANT(addr))
      addr = convert_pointer_to(type, addr);
    else
      addr = convert_force(build_pointer_type(type), addr, 0);
    if (addr == current_class_decl) ref = C_C_D;
  }
  my_friendly_assert(IS_AGGR_TYPE(type), 220);

  if (!TYPE_NEEDS_DESTRUCTOR(type)) {
    if (int_cst_p(auto_delete, 0)) return void_zero_node;
    if ((TYPE_GETS_DELETE(type) & 1) && !use_global_delete)
      return build_opfncall(DL_EXPR, LK_NORMAL, addr, c_sizeof_nowarn(type), NULL_TREE);
    return build_builtin_call(void_type_node, BID, build_tree_list(NULL_TREE, addr));
  }

  if (!TYPE_HAS_DESTRUCTOR(type)) return destroy_parts(type, addr, ref, auto_delete, flags, use_global_delete);

  tree dtor = class_destructor(type);
  if (!dtor) return error_mark_node;
  if (DECL_INITIAL(dtor) == void_type_node) my_friendly_abort(221);
  tree passed_auto_delete = auto_delete;
  tree do_delete = NULL_TREE;
  if (use_global_delete) {
    tree call = build_builtin_call(void_type_node, BID, build_tree_list(NULL_TREE, addr));
    tree cond = bit_set(auto_delete, integer_one_node);
    if (!int_cst_p(cond, 0)) do_delete = int_cst_p(cond, 1) ? call : void_if(cond, call);
    passed_auto_delete = bit_set(auto_delete, integer_two_node);
  }
  if (flags & LK_ACCESS) {
    int access = compute_access(TYPE_BINFO(type), dtor);
    if (access == access_private || access == access_protected) {
      if (flags & LK_REPORT)
        cp_error(access == access_private ? "destructor for type `%T' is private in this scope"
                                          : "destructor for type `%T' is protected in this scope",
                 type);
      return error_mark_node;
    }
  }
  tree expr;
  if (DECL_VINDEX(dtor) && !(flags & LK_DIRECT) && TREE_CODE(auto_delete) != PARM_DECL &&
      (through_pointer || !resolves_to_fixed_type_p(ref, nullptr))) {
    tree context = DECL_CONTEXT(dtor) && TREE_CODE_CLASS(TREE_CODE(DECL_CONTEXT(dtor))) == 't' ? DECL_CONTEXT(dtor) : type;
    tree this_addr = context == type ? addr : convert_pointer_to(context, addr);
    tree parms = tree_cons(NULL_TREE, this_addr, build_tree_list(NULL_TREE, passed_auto_delete));
    tree fn = build_vfn_ref(&TREE_VALUE(parms), build_indirect_ref(this_addr, nullptr), DECL_VINDEX(dtor));
    if (fn == error_mark_node) return error_mark_node;
    TREE_TYPE(fn) = build_pointer_type(TREE_TYPE(dtor));
    expr = side_effect(build(CALL_EXPR, void_type_node, fn, parms, NULL_TREE));
    expr = void_comma(expr, do_delete);
    if (through_pointer && !(flags & LK_NO_USER_CONV)) expr = void_if(not_null(addr), expr);
    return expr;
  }
  expr = direct_call(dtor, tree_cons(NULL_TREE, addr, build_tree_list(NULL_TREE, passed_auto_delete)));
  expr = void_comma(expr, do_delete);
  tree_code ref_code = TREE_CODE(ref);
  if (!(flags & LK_NO_USER_CONV) && ref_code != VAR_DECL && ref_code != PARM_DECL && ref_code != COMPONENT_REF &&
      ref_code != ARRAY_REF)
    expr = void_if(not_null(addr), expr);
  return expr;
}

tree build_vec_delete_1(tree base, tree count, tree type, tree auto_delete_vec, tree auto_delete,
                        int use_global_delete) {
  type = TYPE_MAIN_VARIANT(type);
  tree ptype = build_pointer_type(type);
  tree size_exp = size_in_bytes(type);
  tree loop = NULL_TREE;
  if (class_type_p(type) && TYPE_NEEDS_DESTRUCTOR(type)) {
    // A register temporary runs from the end back to the first element.
    tree tbase = build_decl(VAR_DECL, NULL_TREE, ptype);
    DECL_REGISTER(tbase) = 1;
    tree end = pointer_plus(ptype, base, size_binop(MULT_EXPR, size_exp, convert(sizetype, count)));
    tree tbase_init = side_effect(build(MODIFY_EXPR, ptype, tbase, end));
    tree exit = side_effect(build1(EXIT_EXPR, void_type_node, build(EQ_EXPR, boolean_type_node, tbase, base)));
    tree step = side_effect(build(MODIFY_EXPR, ptype, tbase, pointer_minus(ptype, tbase, size_exp)));
    tree destroy = build_delete(ptype, tbase, auto_delete, LK_NORMAL | LK_NO_USER_CONV, 1);
    tree body = side_effect(build(COMPOUND_EXPR, void_type_node, exit,
                                  side_effect(build(COMPOUND_EXPR, void_type_node, step, destroy))));
    tree looping = side_effect(build1(LOOP_EXPR, void_type_node, body));
    // The binding expression holds the temporary without a block of its
    // own: its expansion writes no block notes, and a block in the tree
    // without them would shift the numbers of every later block in the
    // debugging output.
    loop = side_effect(build(BIND_EXPR, void_type_node, tbase, void_comma(tbase_init, looping), NULL_TREE));
  }
  tree deallocate = NULL_TREE;
  if (!int_cst_p(auto_delete_vec, 0) && !int_cst_p(auto_delete_vec, 2)) {
    tree start, virtual_size;
    tree elements = size_binop(MULT_EXPR, size_exp, convert(sizetype, count));
    if (uses_cookie(type)) {
      // The start keeps the element type, so that a class's own operator
      // delete[] is found for it.
      start = build1(NOP_EXPR, ptype,
                     pointer_minus(build_pointer_type(char_type_node), char_pointer(base), BI_header_size));
      virtual_size = size_binop(PLUS_EXPR, elements, BI_header_size);
    } else {
      start = base;
      virtual_size = elements;
    }
    deallocate = build_x_delete(ptype, start, 2 | (use_global_delete ? 1 : 0), virtual_size);
    if (!int_cst_p(auto_delete_vec, 1)) deallocate = void_if(bit_set(auto_delete_vec, integer_one_node), deallocate);
  }
  tree body = void_comma(loop, deallocate);
  if (!body) return void_zero_node;
  return void_if(not_null(base), body);
}

tree build_vec_delete(tree base, tree, tree, tree auto_delete_vec, tree auto_delete, int use_global_delete) {
  if (TREE_CODE(base) == CP_OFFSET_REF) base = resolve_offset_ref(base);
  if (base == error_mark_node) return error_mark_node;
  tree type = TREE_TYPE(base);
  base = stabilize_reference(base);
  if (TREE_SIDE_EFFECTS(base)) base = save_expr(base);
  tree count;
  if (TREE_CODE(type) == POINTER_TYPE) {
    type = TREE_TYPE(type);
    while (TREE_CODE(type) == ARRAY_TYPE) type = TREE_TYPE(type);
    count = uses_cookie(TYPE_MAIN_VARIANT(type)) ? cookie_count(base) : integer_zero_node;
  } else if (TREE_CODE(type) == ARRAY_TYPE) {
    count = array_type_nelts_total(type);
    while (TREE_CODE(type) == ARRAY_TYPE) type = TREE_TYPE(type);
    base = build_unary_op(ADDR_EXPR, base, 1);
    base = build1(NOP_EXPR, build_pointer_type(type), base);
  } else {
    error("type to vector delete is neither pointer or array type");
    return error_mark_node;
  }
  return build_vec_delete_1(base, count, type, auto_delete_vec, auto_delete, use_global_delete);
}

tree build_array_eh_cleanup(tree addr, tree count, tree type) {
  // The elements made so far of an array of arrays are whole rows: their
  // count is in rows, the destructors run over the innermost elements.
  if (TREE_CODE(type) == ARRAY_TYPE) {
    count = fold(build(MULT_EXPR, sizetype, convert(sizetype, count), array_type_nelts_total(type)));
    while (TREE_CODE(type) == ARRAY_TYPE) type = TREE_TYPE(type);
    addr = build1(NOP_EXPR, build_pointer_type(type), addr);
  }
  return unsave_expr(build_vec_delete_1(addr, count, type, integer_zero_node, integer_two_node, 0));
}

tree build_vbase_delete(tree type, tree decl) {
  tree addr = build_unary_op(ADDR_EXPR, decl, 0);
  my_friendly_assert(addr != error_mark_node, 222);
  tree result = NULL_TREE;
  for (tree vbase = CLASSTYPE_VBASECLASSES(type); vbase; vbase = TREE_CHAIN(vbase)) {
    tree this_addr = convert_force(build_pointer_type(BINFO_TYPE(vbase)), addr, 0);
    result = void_comma(result, build_delete(TREE_TYPE(this_addr), this_addr, integer_zero_node,
                                             LK_NORMAL | LK_NO_USER_CONV, 0));
  }
  return result ? result : void_zero_node;
}

// Emits the initialisation of the MAXINDEX + 1 elements of the array at BASE
// (DECL its declaration, or null): from the elements of a CONSTRUCTOR INIT
// (the rest by their default constructor), from another array (FROM_ARRAY
// 1 by construction, 2 by assignment), or all from INIT by construction,
// in a loop over a pointer and a counter.  With exceptions on, the
// elements already built are destroyed when a constructor throws.  Outside
// a function returns a TREE_VEC of BASE, MAXINDEX and INIT for later;
// otherwise returns the variable that holds the array's first element's
// address.
tree expand_vec_init(tree decl, tree base, tree maxindex, tree init, int from_array) {
  // The count is part of the cleanup of the elements made so far, which
  // waits among the closed regions until the function's handler code is
  // placed: both are made on the function's storage, not on the
  // statement's momentary storage, freed before that (at the latest, the
  // static initialisation function frees it before its end).
  int momentary = suspend_momentary();
  maxindex = convert(integer_type_node, maxindex);
  resume_momentary(momentary);
  if (maxindex == error_mark_node) return error_mark_node;
  if (!current_function_decl) {
    tree vec = make_tree_vec(3);
    TREE_VEC_ELT(vec, 0) = base;
    TREE_VEC_ELT(vec, 1) = maxindex;
    TREE_VEC_ELT(vec, 2) = init;
    return vec;
  }
  tree base_type = TREE_TYPE(base);
  tree type = TREE_TYPE(base_type);
  if (TREE_CODE(base_type) == ARRAY_TYPE) base = build_unary_op(ADDR_EXPR, base, 1);
  tree ptype = build_pointer_type(type);
  base = build1(NOP_EXPR, ptype, base);
  tree size = size_in_bytes(type);

  tree null = build_int_2_wide(0, 0);
  TREE_TYPE(null) = ptype;
  tree rval = get_temp_regvar(ptype, null);
  expand_assignment(rval, base, 0, 0);
  tree cursor = get_temp_regvar(ptype, rval);
  auto advance = [](tree var, tree bytes) {
    expand_assignment(var, build(PLUS_EXPR, TREE_TYPE(var), var, bytes), 0, 0);
  };
  auto element = [&](tree ptr) { return build1(INDIRECT_REF, TREE_TYPE(TREE_TYPE(ptr)), ptr); };

  // With exceptions on, the elements built so far are destroyed when a
  // constructor throws: the counter goes down by one for each element made,
  // so that maxindex minus the counter is the number made, whether they
  // come from a brace list or from the loop below.
  bool protect = TYPE_NEEDS_DESTRUCTOR(type) && doing_eh(0);
  auto made_so_far = [&](tree iterator) {
    int momentary = suspend_momentary();
    tree cleanup = build_array_eh_cleanup(rval, fold(build(MINUS_EXPR, integer_type_node, maxindex, iterator)), type);
    resume_momentary(momentary);
    return cleanup;
  };
  // Elements that are classes, or arrays of classes that need constructing,
  // are built by their constructors; others are stored.
  bool construct = class_type_p(type) || (TREE_CODE(type) == ARRAY_TYPE && TYPE_NEEDS_CONSTRUCTING(type));

  tree iterator = NULL_TREE;
  bool list_region = false;
  bool zero_rest = false;
  if (init && TREE_CODE(init) == CONSTRUCTOR && (!decl || TREE_TYPE(init) == TREE_TYPE(decl))) {
    long long remaining = static_cast<long long>(TREE_INT_CST_LOW(maxindex)) - list_length(CONSTRUCTOR_ELTS(init));
    bool rest = construct && remaining >= 0 && TYPE_NEEDS_CONSTRUCTING(type);
    // The temporaries of the list's elements live to the end of the
    // statement, past the array's completion: the cleanup of the elements
    // made so far is queued with them, so that the regions nest, and once
    // the array is whole the counter says that none is to be destroyed.
    list_region = protect && construct;
    if (list_region) {
      iterator = get_temp_regvar(integer_type_node, maxindex);
      queue_cleanup(made_so_far(iterator));
    }
    for (tree elts = CONSTRUCTOR_ELTS(init); elts; elts = TREE_CHAIN(elts)) {
      if (construct)
        expand_aggr_init(element(cursor), TREE_VALUE(elts), 0, 0);
      else
        expand_assignment(element(cursor), TREE_VALUE(elts), 0, 0);
      advance(cursor, size);
      if (list_region) expand_assignment(iterator, build(MINUS_EXPR, integer_type_node, iterator, integer_one_node), 0, 0);
    }
    if (!rest) {
      if (list_region) expand_assignment(iterator, maxindex, 0, 0);
      return rval;
    }
    if (!iterator) {
      tree start_count = build_int_2_wide(static_cast<unsigned>(remaining), 0);
      TREE_TYPE(start_count) = integer_type_node;
      iterator = get_temp_regvar(integer_type_node, start_count);
    }
    // The elements after the list are made by their default constructor.
    zero_rest = zeroed_when_left_out(type);
    init = NULL_TREE;
    from_array = 0;
  } else {
    iterator = get_temp_regvar(integer_type_node, maxindex);
  }

  tree source = NULL_TREE;
  if (from_array) {
    if (!decl) {
      sorry("initialization of array from dissimilar array type");
      return rval;
    }
    tree from = default_conversion(init);
    source = get_temp_regvar(TREE_TYPE(from), from);
  } else if (class_type_p(type) && TYPE_NEEDS_CONSTRUCTING(type) && !TYPE_HAS_DEFAULT_CONSTRUCTOR(type) && !init) {
    error("initializer ends prematurely");
    return rval;
  }

  expand_start_cond(build(GE_EXPR, boolean_type_node, iterator, integer_zero_node), 0);
  if (protect && !list_region) start_protect();
  void *loop = expand_start_loop_continue_elsewhere(1);
  // The temporaries made for one element, such as a default argument of
  // its constructor, are destroyed before the next element is made: the
  // body is expanded once but runs once for each element.
  tree old_cleanups = cleanups_this_call;
  tree to = element(cursor);
  if (zero_rest) expand_assignment(to, build(CONSTRUCTOR, type, NULL_TREE, NULL_TREE), 0, 0);
  if (source) {
    tree from = element(source);
    if (from_array == 2)
      expand_expr_stmt(build_modify_expr(to, NOP_EXPR, from));
    else if (TYPE_NEEDS_CONSTRUCTING(type))
      expand_aggr_init(to, from, 0, 0);
    else
      expand_assignment(to, from, 0, 0);
  } else if (TREE_CODE(type) == ARRAY_TYPE) {
    if (init) sorry("cannot initialize multi-dimensional array with initializer");
    // The elements of a const or volatile inner array are built as
    // unqualified objects, as those of the outer one are.
    expand_vec_init(decl, build1(NOP_EXPR, build_pointer_type(TYPE_MAIN_VARIANT(TREE_TYPE(type))), cursor),
                    array_type_nelts(type), NULL_TREE, 0);
  } else {
    expand_aggr_init(to, init, 0, 0);
  }
  expand_cleanups_to(old_cleanups);
  advance(cursor, size);
  if (source) advance(source, size_in_bytes(TREE_TYPE(TREE_TYPE(source))));
  expand_loop_continue_here();
  tree decremented = side_effect(build(PREDECREMENT_EXPR, integer_type_node, iterator, integer_one_node));
  expand_exit_loop_if_false(loop, build(NE_EXPR, boolean_type_node, decremented, minus_one));
  if (obey_regdecls) {
    use_variable(DECL_RTL(cursor));
    if (source) use_variable(DECL_RTL(source));
  }
  expand_end_loop();
  if (protect && !list_region) end_protect(made_so_far(iterator));
  expand_end_cond();
  if (list_region) expand_assignment(iterator, maxindex, 0, 0);
  if (obey_regdecls) {
    use_variable(DECL_RTL(iterator));
    use_variable(DECL_RTL(rval));
  }
  return rval;
}

// A declarator's layers nest towards the name's slot: a pointer, a
// reference, an array or a function layer holds the rest in its first
// operand, a pointer to member in its second.
static tree *inner_declarator(tree t) {
  switch (TREE_CODE(t)) {
    case INDIRECT_REF:
    case ADDR_EXPR:
    case ARRAY_REF:
    case CALL_EXPR:
      return &TREE_OPERAND(t, 0);
    case SCOPE_REF:
      return &TREE_OPERAND(t, 1);
    default:
      return nullptr;
  }
}

tree *new_array_bound(tree *absdcl) {
  tree *slot = absdcl;
  tree *last = nullptr;
  while (*slot) {
    tree *inner = inner_declarator(*slot);
    if (!inner) return nullptr;
    last = slot;
    slot = inner;
  }
  return last && TREE_CODE(*last) == ARRAY_REF ? last : nullptr;
}

tree new_array_of(tree absdcl, tree bound) {
  tree *slot = &absdcl;
  while (*slot) {
    tree *inner = inner_declarator(*slot);
    if (!inner) return build_parse_node(ARRAY_REF, absdcl, bound);
    slot = inner;
  }
  *slot = build_parse_node(ARRAY_REF, NULL_TREE, bound);
  return absdcl;
}

tree new_type_name(tree type_id) {
  return new_array_bound(&TREE_VALUE(type_id)) ? type_id : groktypename(type_id);
}

namespace {

// One new-expression being built: what was written (the placement, the
// type or declarator, the initialiser, whether `::new' was used), the type
// allocated and its element type with arrays stripped, the element count
// of an array, the bytes asked for, and the value as it is built.
struct new_job {
  tree placement;
  tree decl;
  tree init;
  int use_global_new;
  tree type = nullptr, true_type = nullptr;
  tree nelts = NULL_TREE;
  bool has_array = false;
  bool written_const = false;
  tree size = nullptr;
  bool cookie = false;
  tree ptr_type = nullptr, elt_ptr_type = nullptr;
  tree rval = nullptr;
  tree alloc_expr = NULL_TREE, alloc_temp = NULL_TREE;
  tree count_init = NULL_TREE;
  tree sizes = NULL_TREE;
};

// The type named by a new-declarator: its first array bound becomes the
// element count and is cut off the declarator, so that the rest of the
// declarator names the type of an element. False on an error.
bool read_declarator(new_job &n) {
  tree decl = n.decl;
  n.nelts = integer_one_node;
  tree *bound = new_array_bound(&TREE_VALUE(decl));
  if (!bound && TREE_VALUE(decl) && TREE_CODE(TREE_VALUE(decl)) == CALL_EXPR) my_friendly_abort(215);
  if (bound) {
    n.has_array = true;
    tree this_nelts = TREE_OPERAND(*bound, 1);
    if (this_nelts != error_mark_node) {
      if (!this_nelts) {
        error("new of array type fails to specify size");
        return false;
      }
      if (TREE_CODE(this_nelts) == INTEGER_CST && integer_zerop(this_nelts)) {
        warning("zero size array reserves no space");
        n.nelts = integer_zero_node;
      } else {
        // The count is part of the cleanups that wait for the function's
        // end (see expand_vec_init): saved on the function's storage.
        int momentary = suspend_momentary();
        n.nelts = save_expr(convert(sizetype, this_nelts));
        resume_momentary(momentary);
      }
    } else {
      n.nelts = integer_zero_node;
    }
    *bound = NULL_TREE;
  }
  // A constructor's initialisers are expanded after the body has begun, not
  // where they are read: the sizes of variable-size layers of the element
  // type are computed by the expression itself.
  bool in_constructor = current_function_decl && DECL_CONSTRUCTOR_P(current_function_decl);
  tree outer_sizes = NULL_TREE;
  int outer_immediate = immediate_size_expand;
  if (in_constructor) {
    outer_sizes = get_pending_sizes();
    immediate_size_expand = 0;
  }
  n.type = n.true_type = groktypename(decl);
  if (in_constructor) {
    immediate_size_expand = outer_immediate;
    n.sizes = get_pending_sizes();
    put_pending_sizes(outer_sizes);
  }
  return n.type && n.type != error_mark_node;
}

// The type to allocate, from a declarator, a type name, a typedef or a
// type. False on an error.
bool read_type(new_job &n) {
  tree decl = n.decl;
  if (TREE_CODE(decl) == TREE_LIST) return read_declarator(n);
  if (TREE_CODE(decl) == IDENTIFIER_NODE) {
    if (IDENTIFIER_HAS_TYPE_VALUE(decl)) {
      n.type = IDENTIFIER_TYPE_VALUE(decl);
    } else {
      tree t = lookup_name(decl, 1);
      if (!t || TREE_CODE(t) != TYPE_DECL) my_friendly_abort(215);
      n.type = TREE_TYPE(t);
    }
    n.true_type = n.type;
  } else if (TREE_CODE(decl) == TYPE_DECL) {
    n.type = n.true_type = TREE_TYPE(decl);
  } else {
    n.type = n.true_type = decl;
  }
  return true;
}

// The type checked and reduced to its element type: references and
// functions are refused, an array type counts its elements, and what
// remains must be a complete, concrete object type. False on an error.
bool check_type(new_job &n) {
  if (TREE_CODE(n.type) == REFERENCE_TYPE) {
    error("new cannot be applied to a reference type");
    n.type = n.true_type = TREE_TYPE(n.type);
  }
  if (TREE_CODE(n.type) == FUNCTION_TYPE) {
    error("new cannot be applied to a function type");
    return false;
  }
  // Every bound of an array type named is counted: one left unknown (an
  // array typedef without its size) is an incomplete type.
  for (tree t = n.type; t && TREE_CODE(t) == ARRAY_TYPE; t = TREE_TYPE(t))
    if (!TYPE_DOMAIN(t)) {
      incomplete_type_error(NULL_TREE, t);
      return false;
    }
  if (!n.has_array && TREE_CODE(n.type) == ARRAY_TYPE) {
    n.has_array = true;
    n.nelts = array_type_nelts_top(n.type);
    n.type = n.true_type = TREE_TYPE(n.type);
  }
  // The qualifiers go here; whether the type was written const is still
  // needed for the check of an uninitialised const object.
  n.written_const = TREE_READONLY(n.type);
  n.type = TYPE_MAIN_VARIANT(n.type);
  n.true_type = TYPE_MAIN_VARIANT(n.true_type);
  while (TREE_CODE(n.true_type) == ARRAY_TYPE) {
    n.nelts = fold(build(MULT_EXPR, sizetype, convert(sizetype, n.nelts),
                         convert(sizetype, array_type_nelts_top(n.true_type))));
    n.true_type = TYPE_MAIN_VARIANT(TREE_TYPE(n.true_type));
  }

  if (TREE_CODE(n.true_type) == VOID_TYPE) {
    error("invalid type `void' for new");
    return false;
  }
  if (!TYPE_SIZE(n.true_type)) {
    incomplete_type_error(NULL_TREE, n.true_type);
    return false;
  }
  if (class_type_p(n.true_type) && CLASSTYPE_ABSTRACT_VIRTUALS(n.true_type)) {
    abstract_virtuals_error(NULL_TREE, n.true_type);
    return false;
  }
  if (class_type_p(n.true_type) && IS_SIGNATURE(n.true_type)) {
    signature_error(NULL_TREE, n.true_type);
    return false;
  }
  return true;
}

// The bytes to allocate, with the cookie in front of an array that
// carries one. With -fcheck-new in a function the elements may be built by
// a sequence expanded at once and placed after the test of the allocation:
// a computed element count is kept in a variable set with the allocation,
// ahead of them, and the size, the cookie and the elements all read it.
void compute_size(new_job &n) {
  if (flag_check_new && current_function_decl && n.has_array && !TREE_CONSTANT(n.nelts)) {
    tree count = get_temp_name(sizetype, 0);
    n.count_init = side_effect(build(MODIFY_EXPR, sizetype, count, convert(sizetype, n.nelts)));
    n.nelts = count;
  }
  n.size = n.has_array ? size_binop(MULT_EXPR, size_in_bytes(n.true_type), convert(sizetype, n.nelts))
                       : size_in_bytes(n.type);
  n.cookie = n.has_array && uses_cookie(n.true_type);
  if (n.cookie) n.size = size_binop(PLUS_EXPR, n.size, BI_header_size);
}

// The call of the class's or the global operator new; none when a
// constructor assigning `this' allocates. False on an error.
bool allocate(new_job &n) {
  tree true_type = n.true_type;
  bool has_array = n.has_array;
  n.ptr_type = build_pointer_type(n.type);
  if (class_type_p(true_type) && (TYPE_GETS_NEW(true_type) & (has_array ? 2 : 1)) && !n.use_global_new) {
    // The operator is looked up in the class of the innermost elements, also
    // for an array of arrays.
    n.rval = build_opfncall(has_array ? VEC_NW_EXPR : NW_EXPR, LK_NORMAL, build_pointer_type(true_type), n.size,
                            n.placement);
  } else if (n.placement) {
    n.rval = build_opfncall(has_array ? VEC_NW_EXPR : NW_EXPR, LK_GLOBAL | LK_REPORT, n.ptr_type, n.size, n.placement);
    if (n.rval != error_mark_node) n.rval = build1(NOP_EXPR, n.ptr_type, n.rval);
  } else if (!has_array && flag_this_is_variable > 0 && TYPE_NEEDS_CONSTRUCTING(n.type) && n.init != void_type_node) {
    if (n.init && TREE_CODE(n.init) != TREE_LIST) {
      error("constructors take parameter lists");
      return false;
    }
    n.rval = NULL_TREE;
  } else {
    n.rval = build_builtin_call(n.ptr_type, has_array ? BIVN : BIN, build_tree_list(NULL_TREE, n.size));
  }
  return n.rval != error_mark_node;
}

// With -fcheck-new the allocation is kept so that a null result skips the
// initialisation: in a temporary variable inside a function, where the
// construction may be expanded at once ahead of the test; outside one (a
// file-scope initialiser, a default argument) in a saved expression, which
// the start-up code or each call that uses the argument computes once.
void keep_allocation(new_job &n) {
  if (!flag_check_new || !n.rval) return;
  if (!current_function_decl) {
    n.alloc_temp = n.alloc_expr = save_expr(n.rval);
  } else {
    n.alloc_temp = get_temp_name(TREE_TYPE(n.rval), 0);
    tree alloc = n.count_init ? build(COMPOUND_EXPR, TREE_TYPE(n.rval), n.count_init, n.rval) : n.rval;
    n.alloc_expr = side_effect(build(MODIFY_EXPR, TREE_TYPE(n.rval), n.alloc_temp, alloc));
  }
  n.rval = n.alloc_temp;
}

// The element count stored in the cookie; the value points past it.
void store_cookie(new_job &n) {
  n.elt_ptr_type = build_pointer_type(n.true_type);
  if (n.cookie && n.rval) {
    tree advanced =
        save_expr(pointer_plus(build_pointer_type(char_type_node), char_pointer(n.rval), BI_header_size));
    tree store = side_effect(build(MODIFY_EXPR, sizetype, cookie_count(advanced), convert(sizetype, n.nelts)));
    n.rval = build(COMPOUND_EXPR, n.elt_ptr_type, store, build1(NOP_EXPR, n.elt_ptr_type, advanced));
  }
}

// An object of a type without constructors stored from its initialiser.
// False on an error.
bool store_scalar(new_job &n) {
  n.rval = save_expr(n.rval);
  tree deref = build_indirect_ref(n.rval, nullptr);
  tree value = n.init;
  if (TREE_CODE(value) == TREE_LIST) {
    if (TREE_CHAIN(value)) pedwarn("initializer list being treated as compound expression");
    value = build_compound_expr(value);
  } else if (TREE_CODE(value) == CONSTRUCTOR && !TREE_TYPE(value)) {
    pedwarn("initializer list appears where operand should be used");
    value = build_compound_expr(CONSTRUCTOR_ELTS(value));
  }
  value = convert_for_initialization(deref, n.type, value, LK_NORMAL, "new", NULL_TREE, 0);
  if (value == error_mark_node) return false;
  tree store = side_effect(build(MODIFY_EXPR, n.type, deref, value));
  n.rval = build(COMPOUND_EXPR, TREE_TYPE(n.rval), store, n.rval);
  return true;
}

// The value of a new-expression built as a sequence expanded at once, in
// which the allocation (the saved N.rval, or the variable holding it) is
// computed: opened here, closed by finish_expanded_value, which makes the
// allocation the value.
tree start_expanded_value(new_job &n) {
  tree xval = make_node(RTL_EXPR);
  TREE_TYPE(xval) = TREE_TYPE(n.rval);
  TREE_SIDE_EFFECTS(xval) = 1;
  do_pending_stack_adjust();
  start_sequence_for_rtl_expr(xval);
  emit_note(nullptr, NOTE_INSN_DELETED);
  return xval;
}

void finish_expanded_value(new_job &n, tree xval) {
  do_pending_stack_adjust();
  RTL_EXPR_SEQUENCE(xval) = get_insns();
  end_sequence();
  if (TREE_CODE(n.rval) == SAVE_EXPR)
    RTL_EXPR_RTL(xval) = SAVE_EXPR_RTL(n.rval) ? SAVE_EXPR_RTL(n.rval) : const0_rtx;
  else if (TREE_CODE(n.rval) == VAR_DECL)
    RTL_EXPR_RTL(xval) = DECL_RTL(n.rval);
  else
    my_friendly_abort(217);
  n.rval = xval;
}

// A protected region around a construction: where the allocation's value
// and the size asked for were expanded, before the region opened (an
// operator new that throws has no storage to give back).
struct give_back_region {
  rtx object, bytes;
};

give_back_region open_give_back(new_job &n) {
  give_back_region region{expand_expr(n.rval, nullptr, VOIDmode, 0), expand_expr(n.size, nullptr, VOIDmode, 0)};
  start_protect();
  return region;
}

// Closes REGION with the cleanup that gives the storage back to its
// operator delete (WHICH_DELETE as build_x_delete takes it); TYPE is the
// pointer type of the allocation's value (past the cookie of an array that
// has one). The cleanup waits among the closed regions until the function's
// handler code is placed, so it is made on the function's storage from the
// rtl, not from the statement's trees, which are freed before that.
void close_give_back(new_job &n, const give_back_region &region, tree type, int which_delete) {
  int momentary = suspend_momentary();
  tree start = make_tree(type, region.object);
  if (n.cookie)
    start = build1(NOP_EXPR, type, pointer_minus(build_pointer_type(char_type_node), char_pointer(start), BI_header_size));
  tree cleanup =
      build_x_delete(type, start, which_delete | (n.use_global_new ? 1 : 0), make_tree(sizetype, region.bytes));
  resume_momentary(momentary);
  end_protect(cleanup);
}

// A class object built by its constructor (told it is in charge of its
// virtual bases). False on an error.
bool construct_object(new_job &n) {
  n.rval = save_expr(n.rval);
  int flags = LK_NORMAL | LK_DIRECT;
  tree args = n.init;
  if (TYPE_USES_VIRTUAL_BASECLASSES(n.true_type)) {
    args = tree_cons(NULL_TREE, integer_one_node, args);
    flags |= LK_IN_CHARGE_ADDED;
  }
  tree call = build_method_call(build_indirect_ref(n.rval, nullptr), constructor_name_full(n.true_type), args,
                                NULL_TREE, flags);
  if (!call || call == error_mark_node) return false;
  TREE_HAS_CONSTRUCTOR(call) = 1;
  tree_code held = TREE_CODE(n.rval);
  if (!doing_eh(0) || n.placement || !current_function_decl || (held != SAVE_EXPR && held != VAR_DECL)) {
    n.rval = build(COMPOUND_EXPR, TREE_TYPE(n.rval), call, n.rval);
    return true;
  }
  // With exceptions on, a constructor that throws gives the object's
  // storage back to the operator delete that goes with the operator new
  // that made it. The sequence is expanded now, before the statement around
  // it: the temporaries the constructor's arguments made are destroyed at
  // its end and their slots kept until then, or a later statement would
  // reuse a slot whose destructor has still to run. Their regions opened
  // inside the storage's region, each once its temporary was built, and
  // close before it: an exception destroys the temporaries built, then
  // gives the storage back.
  tree xval = start_expanded_value(n);
  tree old_cleanups = cleanups_this_call;
  push_temp_slots();
  give_back_region region = open_give_back(n);
  expand_expr(call, const0_rtx, VOIDmode, 0);
  emit_queue();
  tree temporaries = defer_cleanups_to(old_cleanups);
  close_give_back(n, region, n.ptr_type, 0);
  if (temporaries) expand_expr(temporaries, const0_rtx, VOIDmode, 0);
  free_temp_slots();
  pop_temp_slots();
  finish_expanded_value(n, xval);
  return true;
}

// The allocation of an array seen as its first innermost element: the
// count covers every layer of an array of arrays.
tree elements(const new_job &n) {
  return TREE_TYPE(n.rval) == n.elt_ptr_type ? n.rval : build1(NOP_EXPR, n.elt_ptr_type, n.rval);
}

// An array allocated outside a function (a file-scope initialiser, a
// default argument): its elements are built where the expression is
// expanded, in the start-up code or in each call that takes the argument.
// The allocation is saved: the expansion computes it once for the elements
// and again as the expression's value.
void construct_static_array(new_job &n) {
  n.rval = save_expr(n.rval);
  tree elts = elements(n);
  tree build_elements = build(VEC_NW_EXPR, TREE_TYPE(elts), elts,
                              fold(build(MINUS_EXPR, sizetype, convert(sizetype, n.nelts), size_one_node)), n.init);
  TREE_SIDE_EFFECTS(build_elements) = 1;
  n.rval = build_elements;
}

// An array whose elements are initialised by a sequence expanded at once.
// With exceptions on, a constructor that throws gives the block back to
// the operator delete[] that goes with the operator new[] that made it
// (after the elements made so far are destroyed); placement gets none.
void construct_array(new_job &n) {
  n.rval = save_expr(n.rval);
  tree xval = start_expanded_value(n);
  bool give_back = doing_eh(0) && !n.placement;
  give_back_region region{};
  if (give_back) region = open_give_back(n);
  int momentary = suspend_momentary();
  tree maxindex = fold(build(MINUS_EXPR, sizetype, convert(sizetype, n.nelts), size_one_node));
  resume_momentary(momentary);
  expand_vec_init(NULL_TREE, elements(n), maxindex, n.init, 0);
  if (give_back) close_give_back(n, region, n.elt_ptr_type, 2);
  finish_expanded_value(n, xval);
}

// The new object initialised as its type asks; a const object that
// would be left uninitialised is refused. False on an error.
bool initialize(new_job &n) {
  if (n.rval && n.init != void_type_node && (TYPE_NEEDS_CONSTRUCTING(n.type) || n.init)) {
    if (!TYPE_NEEDS_CONSTRUCTING(n.type) && !IS_AGGR_TYPE(n.type) && !n.has_array) return store_scalar(n);
    if (!n.has_array && class_type_p(n.true_type)) return construct_object(n);
    if (n.has_array && !current_function_decl)
      construct_static_array(n);
    else if (n.has_array)
      construct_array(n);
  } else if (!n.init && n.written_const && !TYPE_NEEDS_CONSTRUCTING(n.type)) {
    cp_error("uninitialized const in `new' of `%#T'", n.type);
  }
  return true;
}

// The value of the expression: null tested first with -fcheck-new, a
// pointer to the type written, marked visible to the collector with -fgc.
tree finish_value(new_job &n) {
  tree rval = n.rval;
  for (tree size = n.sizes; size && rval; size = TREE_CHAIN(size))
    rval = build(COMPOUND_EXPR, TREE_TYPE(rval), TREE_VALUE(size), rval);
  if (n.alloc_expr && rval) {
    if (rval == n.alloc_temp) {
      rval = n.alloc_expr;
    } else {
      rval = build(COND_EXPR, TREE_TYPE(rval), not_null(n.alloc_expr), rval, n.alloc_temp);
    }
  }
  // An array of arrays is built over its innermost elements; its value
  // points to the first of its outer elements.
  if (rval && TREE_CODE(TREE_TYPE(rval)) == POINTER_TYPE &&
      TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(rval))) != TYPE_MAIN_VARIANT(n.type))
    rval = build1(NOP_EXPR, build_pointer_type(n.type), rval);
  if (flag_gc && rval && rval != error_mark_node) {
    // The collector's header word just before the object marks it visible.
    rval = save_expr(rval);
    tree words = build1(NOP_EXPR, build_pointer_type(unsigned_type_node), rval);
    tree header = build_indirect_ref(build_binary_op(MINUS_EXPR, words, integer_one_node, 1), nullptr);
    tree mark = build_modify_expr(header, BIT_IOR_EXPR, gc_visible);
    rval = build(COMPOUND_EXPR, TREE_TYPE(rval), mark, rval);
  }
  return rval ? rval : error_mark_node;
}

}  // namespace

tree build_new(tree placement, tree decl, tree init, int use_global_new) {
  if (decl == error_mark_node) return error_mark_node;
  new_job n{placement, decl, init, use_global_new};
  if (!read_type(n) || !check_type(n)) return error_mark_node;
  compute_size(n);
  if (!allocate(n)) return error_mark_node;
  keep_allocation(n);
  store_cookie(n);
  if (!initialize(n)) return error_mark_node;
  return finish_value(n);
}

}  // namespace compiler
