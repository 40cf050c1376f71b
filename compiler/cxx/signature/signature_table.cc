// Signature tables: one static table per pair of signature and class (or
// per assignment from a pointer of another signature), built when a
// signature pointer is first made from an object of the class. Each entry
// says how to call the class's implementation of one member function of
// the signature: directly (tag 0), through the object's virtual table
// (tag 1), or the signature's default implementation (tag -1).
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/signature/signature.h"
#include "compiler/cxx/typeck.h"
#include "compiler/output/output.h"

namespace compiler {

int global_sigtable_name_counter;

namespace {

// The encoding of TYPE as it appears in the table names: the mangled
// type name without its operator prefix and the digits after it.
std::string table_name_part(tree type) {
  const char *text = IDENTIFIER_POINTER(build_typename_overload(type));
  const char *prefix = "__op";
  if (!std::strncmp(text, prefix, std::strlen(prefix))) text += std::strlen(prefix);
  while (*text >= '0' && *text <= '9') text++;
  return text;
}

// A value of a table entry field.
tree entry_value(tree field_type, int value) {
  tree v = build_int_2_wide(static_cast<unsigned>(value), value < 0 ? -1 : 0);
  return convert(field_type, v);
}

tree entry_field(const char *name) {
  tree id = get_identifier(name);
  for (tree f = TYPE_FIELDS(sigtable_entry_type); f; f = TREE_CHAIN(f))
    if (DECL_NAME(f) == id) return f;
  return NULL_TREE;
}

// The address of FN as the entry's untyped pointer.
tree function_address(tree fn) {
  tree addr = build_unary_op(ADDR_EXPR, fn, 0);
  TREE_TYPE(addr) = ptr_type_node;
  return addr;
}

// The constant entry for implementation FN of class RHSTYPE, or for the
// default implementation when DEFAULT_IMPL.
tree build_entry(tree fn, tree rhstype, bool default_impl) {
  int tag, index_value = 0;
  tree delta = integer_zero_node;
  tree pointer_field = entry_field("__pfn");
  tree pointer = NULL_TREE;
  if (default_impl) {
    tag = -1;
    pointer = function_address(fn);
  } else {
    tree base = get_binfo(DECL_CLASS_CONTEXT(fn), rhstype, 1);
    if (base && base != error_mark_node) delta = BINFO_OFFSET(base);
    if (DECL_VINDEX(fn) && TREE_CODE(DECL_VINDEX(fn)) == INTEGER_CST) {
      tag = 1;
      index_value = int_cst_value(DECL_VINDEX(fn));
      tree vbase = get_binfo(DECL_CONTEXT(fn), rhstype, 0);
      pointer_field = entry_field("__vt_off");
      pointer = vbase && vbase != error_mark_node ? get_vfield_offset(vbase) : integer_zero_node;
    } else {
      tag = 0;
      pointer = function_address(fn);
    }
  }
  tree elts = NULL_TREE;
  auto add = [&](tree field, tree value) { elts = tree_cons(field, convert(TREE_TYPE(field), value), elts); };
  add(entry_field("__tag"), entry_value(delta_type_node, tag));
  add(entry_field("__vb_off"), entry_value(delta_type_node, -1));
  add(entry_field("__delta"), delta);
  add(entry_field("__index"), entry_value(delta_type_node, index_value));
  add(pointer_field, pointer);
  tree entry = build(CONSTRUCTOR, TYPE_MAIN_VARIANT(sigtable_entry_type), NULL_TREE, nreverse(elts));
  TREE_CONSTANT(entry) = 1;
  TREE_STATIC(entry) = 1;
  TREE_READONLY(entry) = 1;
  return entry;
}

// The first table field of signature SIG.
tree first_table_field(tree sig) {
  for (tree f = TYPE_FIELDS(sig); f; f = TREE_CHAIN(f))
    if (TREE_CODE(f) == FIELD_DECL) return f;
  return NULL_TREE;
}

}  // namespace

tree get_sigtable_name(tree sig, tree rhstype) {
  std::string name = "__st_" + table_name_part(sig) + "_" + table_name_part(rhstype);
  if (signature_type_p(rhstype)) name += "_" + std::to_string(global_sigtable_name_counter++);
  return get_identifier(name.c_str());
}

void undo_casts(tree sig) {
  for (tree f = TYPE_FIELDS(sig); f && TREE_CODE(f) != FIELD_DECL; f = TREE_CHAIN(f))
    if (TREE_CODE(f) == TYPE_DECL && TREE_TYPE(f) && TYPE_MAIN_VARIANT(TREE_TYPE(f)) == opaque_type_node)
      TREE_TYPE(TREE_TYPE(f)) = TREE_TYPE(ptr_type_node);
}

int match_method_types(tree sig_type, tree class_type) {
  if (!comptypes(TREE_TYPE(sig_type), TREE_TYPE(class_type), 1)) return 0;
  tree sig_parms = TYPE_ARG_TYPES(sig_type);
  tree class_parms = TYPE_ARG_TYPES(class_type);
  if (!sig_parms || !class_parms) return 0;
  tree sig_this = TREE_TYPE(TREE_TYPE(TYPE_FIELDS(TREE_VALUE(sig_parms))));
  tree class_this = TREE_VALUE(class_parms);
  if (TREE_CODE(class_this) == RECORD_TYPE)
    class_this = TREE_TYPE(TREE_TYPE(TYPE_FIELDS(class_this)));
  else
    class_this = TREE_TYPE(class_this);
  if (TREE_READONLY(sig_this) && !TREE_READONLY(class_this)) return 0;
  if (TREE_THIS_VOLATILE(sig_this) && !TREE_THIS_VOLATILE(class_this)) return 0;
  return compparms(TREE_CHAIN(sig_parms), TREE_CHAIN(class_parms), 3);
}

// The initialiser of the table of signature SIG for the object or signature
// RHS: one entry for each member function, the conforming public method of
// RHS's class (or the signature's default implementation, or the source
// signature's entry), and the class's types for the signature's opaque
// types.  Returns a constant CONSTRUCTOR, null when the signature has no
// members, integer_zero_node or a component of RHS when the source's table
// can be shared, or error_mark_node after reporting a member RHS lacks.
tree build_signature_table_constructor(tree sig, tree rhs) {
  tree rhstype = TREE_TYPE(rhs);
  bool from_signature = signature_type_p(rhstype);
  bool reuse = from_signature;
  if (!from_signature) rhstype = TREE_TYPE(rhstype);

  if (CLASSTYPE_TAGS(sig)) {
    sorry("conformance check with signature containing class declarations");
    return error_mark_node;
  }

  tree entries = NULL_TREE;
  tree first_run_field = NULL_TREE, last_run_field = NULL_TREE;
  for (tree member = TYPE_FIELDS(sig); member; member = TREE_CHAIN(member)) {
    if (TREE_CODE(member) == TYPE_DECL) {
      tree opaque = TREE_TYPE(member);
      if (!opaque || TYPE_MAIN_VARIANT(opaque) != opaque_type_node) continue;
      tree found = lookup_field(rhstype, DECL_NAME(member), 1, 1);
      if (!found || found == error_mark_node) {
        // The opaque type prints as the pointer it is; its declaration
        // gives the name the user wrote.
        cp_error("class `%T' does not contain type `%T'", rhstype, member);
        undo_casts(sig);
        return error_mark_node;
      }
      TREE_TYPE(opaque) = TREE_TYPE(TREE_TYPE(found));
      continue;
    }
    if (TREE_CODE(member) != FIELD_DECL) continue;

    tree sig_method = DECL_MEMFUNC_POINTING_TO(member);
    tree method_name = DECL_NAME(sig_method);
    tree baselink = lookup_fnfields(TYPE_BINFO(rhstype), method_name, 0);
    tree impl = NULL_TREE;
    if (!baselink || baselink == error_mark_node) {
      if (!DECL_SIG_DEFAULT_IMPL(sig_method)) {
        cp_error("class `%T' does not contain method `%D'", rhstype, method_name);
        undo_casts(sig);
        return error_mark_node;
      }
      impl = sig_method;
    } else {
      tree base = TREE_PURPOSE(baselink);
      if (base && TREE_CODE(base) == TREE_LIST) base = TREE_VALUE(base);
      for (tree fn = TREE_VALUE(baselink); fn; fn = DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE) {
        if (DECL_NAME(fn) == method_name && !DECL_STATIC_FUNCTION_P(fn) &&
            match_method_types(TREE_TYPE(sig_method), TREE_TYPE(fn)) == 1) {
          impl = fn;
          break;
        }
      }
      if (!impl || compute_access(base, impl) != access_public) {
        error("class `%s' does not contain a method conforming to `%s'", type_name_text(rhstype),
              fndecl_as_string(NULL_TREE, sig_method, 1));
        undo_casts(sig);
        return error_mark_node;
      }
    }

    tree entry;
    if (from_signature && impl != sig_method) {
      tree impl_field = DECL_MEMFUNC_POINTER_TO(impl);
      entry = build_component_ref(rhs, DECL_NAME(impl_field), NULL_TREE, 1);
      if (!first_run_field) {
        first_run_field = last_run_field = impl_field;
      } else if (impl_field == TREE_CHAIN(last_run_field)) {
        last_run_field = impl_field;
      } else {
        reuse = false;
      }
    } else {
      bool default_impl = impl == sig_method;
      if (default_impl) reuse = false;
      entry = build_entry(impl, rhstype, default_impl);
    }
    entries = tree_cons(NULL_TREE, entry, entries);
  }

  undo_casts(sig);
  if (!entries) return NULL_TREE;
  if (reuse) {
    if (first_run_field == first_table_field(rhstype)) return integer_zero_node;
    return build_component_ref(rhs, DECL_NAME(first_run_field), NULL_TREE, 0);
  }
  tree result = build_nt(CONSTRUCTOR, NULL_TREE, nreverse(entries));
  if (!from_signature) {
    TREE_CONSTANT(result) = 1;
    TREE_STATIC(result) = 1;
  }
  return result;
}

tree build_sigtable(tree sig, tree rhstype, tree rhs) {
  push_obstacks_nochange();
  end_temporary_allocation();

  tree name = NULL_TREE;
  if (!signature_type_p(rhstype)) {
    name = get_sigtable_name(sig, rhstype);
    tree existing = IDENTIFIER_GLOBAL_VALUE(name);
    if (existing) {
      pop_obstacks();
      return existing;
    }
  }

  if (SIGNATURE_HAS_OPAQUE_TYPEDECLS(sig) && SIGTABLE_HAS_BEEN_GENERATED(sig)) {
    error("signature with opaque type implemented by multiple classes");
    pop_obstacks();
    return error_mark_node;
  }
  SIGTABLE_HAS_BEEN_GENERATED(sig) = 1;

  tree init = build_signature_table_constructor(sig, rhs);
  if (!init || TREE_CODE(init) != CONSTRUCTOR) {
    pop_obstacks();
    return init;
  }

  if (!name) name = get_sigtable_name(sig, rhstype);
  tree table = build_decl(VAR_DECL, name, sig);
  tree saved_function = current_function_decl;
  current_function_decl = NULL_TREE;
  table = pushdecl_top_level(table);
  current_function_decl = saved_function;
  IDENTIFIER_GLOBAL_VALUE(name) = table;
  tree stored = store_init_value(table, init);

  // A table built from another signature's table copies the entries the
  // source holds at run time. It is filled where the signature pointer is
  // assigned, each time the assignment runs, so that a source pointer that
  // meanwhile points to an object of another class is followed.
  tree run_time_init = NULL_TREE;
  if (signature_type_p(rhstype)) {
    run_time_init = stored ? stored : DECL_INITIAL(table);
    DECL_INITIAL(table) = error_mark_node;
  }

  if (DECL_ALIGN(table) < static_cast<int>(TYPE_ALIGN(double_type_node))) DECL_ALIGN(table) = TYPE_ALIGN(double_type_node);
  TREE_STATIC(table) = 1;
  TREE_USED(table) = 1;
  make_decl_rtl(table, nullptr, 1);

  if (run_time_init && run_time_init != error_mark_node && TREE_CODE(run_time_init) == CONSTRUCTOR) {
    tree fill = NULL_TREE;
    for (tree elt = CONSTRUCTOR_ELTS(run_time_init); elt; elt = TREE_CHAIN(elt)) {
      tree field = TREE_PURPOSE(elt);
      if (!field || TREE_CODE(field) != FIELD_DECL) continue;
      tree slot = build(COMPONENT_REF, TREE_TYPE(field), table, field);
      tree set = build(MODIFY_EXPR, TREE_TYPE(field), slot, TREE_VALUE(elt));
      TREE_SIDE_EFFECTS(set) = 1;
      fill = fill ? build(COMPOUND_EXPR, TREE_TYPE(set), fill, set) : set;
      if (fill != set) TREE_SIDE_EFFECTS(fill) = 1;
    }
    if (fill) {
      tree filled = build(COMPOUND_EXPR, TREE_TYPE(table), fill, table);
      TREE_SIDE_EFFECTS(filled) = 1;
      pop_obstacks();
      return filled;
    }
  }
  pop_obstacks();
  return table;
}

}  // namespace compiler
