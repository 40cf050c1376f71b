// Virtual tables: the entries (a record of delta, index and function, or
// with -fvtable-thunks the address of the function or of a thunk that
// adjusts the object pointer), the names of the tables, the indexes of
// virtual functions, making, copying and emitting tables, and fetching an
// entry for a virtual call.
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/tree.h"
#include "compiler/output/output.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// The shared index constants 1 to 255.
tree index_table[256];

// Indexes 1 to 255 share one constant each, made on first use. Index 0 and anything from 256 up
// get a fresh node on every call, so two equal indexes need not be the same node.
tree get_index(int index) {
  if (index > 0 && index < 256) {
    if (index_table[index] == NULL_TREE) {
      // The table lives as long as the compiler runs, so a node kept in it has to come from the
      // permanent obstack and not from the one now in use.
      push_obstacks(&permanent_obstack, &permanent_obstack);
      index_table[index] = build_int_2_wide(static_cast<unsigned>(index), 0);
      TREE_TYPE(index_table[index]) = sizetype;
      pop_obstacks();
    }
    return index_table[index];
  }
  tree t = build_int_2_wide(static_cast<unsigned>(index), 0);
  TREE_TYPE(t) = sizetype;
  return t;
}

// The type of a function address entered in a table.
tree vfunc_ptr_type() { return flag_vtable_thunks ? vtable_entry_type : ptr_type_node; }

// The name may be a TYPE_DECL or a bare identifier, and both forms are handled. A type with no
// name gives the empty text, so callers can build a string from the result without a test.
const char *assembler_name_of_class(tree type) {
  tree name = TYPE_NAME(type);
  if (name && TREE_CODE(name) == TYPE_DECL) {
    tree asmname = DECL_ASSEMBLER_NAME(name) ? class_decl_assembler_name(name) : DECL_NAME(name);
    return asmname ? IDENTIFIER_POINTER(asmname) : "";
  }
  return name ? IDENTIFIER_POINTER(name) : "";
}

const char *table_format() { return flag_vtable_thunks ? "__vt_%s" : "_vt.%s"; }

// The text is spliced in as it stands and is not read as a format itself. "_vt.%s" with "D.B"
// gives "_vt.D.B", the 2 stepping over the "%s".
std::string apply_format(const char *format, const std::string &text) {
  // The formats hold a single "%s".
  const char *mark = std::strstr(format, "%s");
  if (!mark) return format;
  return std::string(format, static_cast<size_t>(mark - format)) + text + (mark + 2);
}

}  // namespace

// A null node counts as 0. Only the low word is read, so the caller must expect a value that fits
// an int.
int int_cst_value(tree t) { return t ? static_cast<int>(TREE_INT_CST_LOW(t)) : 0; }

// DELTA is what must be added to the object pointer before PFN runs. With thunks the entry is a
// bare address and a nonzero delta is hidden in a thunk; otherwise the entry is a constant record
// that holds the delta itself.
tree build_vtable_entry(tree delta, tree pfn) {
  int idelta = int_cst_value(delta);
  if (flag_vtable_thunks) {
    // A pure function's entry calls the abort function, which needs no
    // adjustment: no thunk is made for it (a thunk's name would also be
    // that of the real overrider's thunk when the pure entry is a
    // placeholder for two overriders of the same name).
    tree fn = TREE_CODE(pfn) == ADDR_EXPR ? TREE_OPERAND(pfn, 0) : NULL_TREE;
    bool pure = fn && TREE_CODE(fn) == FUNCTION_DECL && DECL_LANG_SPECIFIC(fn) && DECL_ABSTRACT_VIRTUAL_P(fn);
    if (idelta && !pure) {
      pfn = build1(ADDR_EXPR, vtable_entry_type, make_thunk(pfn, idelta));
      TREE_READONLY(pfn) = 1;
      TREE_CONSTANT(pfn) = 1;
    }
    return pfn;
  }

  // The delta must fit the record's field type, so it is held against that type's own limits. Past
  // them an error is reported, but the entry is still built and callers get a node in every case.
  int low = int_cst_value(TYPE_MIN_VALUE(delta_type_node));
  int high = int_cst_value(TYPE_MAX_VALUE(delta_type_node));
  if (idelta < low || idelta > high) {
    if (flag_huge_objects)
      sorry("object size exceeds built-in limit for virtual function table implementation");
    else
      sorry("object size exceeds normal limit for virtual function table implementation, recompile all "
            "source and use -fhuge-objects");
  }
  // The constant has two words, so a negative delta needs a high word of -1. For -8 the low word
  // is 4294967288, and with a high word of 0 it would be read as that large positive number.
  tree delta_value = build_int_2_wide(static_cast<unsigned>(idelta), idelta < 0 ? -1 : 0);
  TREE_TYPE(delta_value) = delta_type_node;
  tree index_value = build_int_2_wide(0, 0);
  TREE_TYPE(index_value) = delta_type_node;
  // The order delta, index, function is fixed: delta_from_vtable_entry takes the first element
  // without looking at a field name.
  tree elems = tree_cons(NULL_TREE, delta_value, tree_cons(NULL_TREE, index_value, build_tree_list(NULL_TREE, pfn)));
  tree entry = build(CONSTRUCTOR, vtable_entry_type, NULL_TREE, elems);
  TREE_CONSTANT(entry) = 1;
  TREE_STATIC(entry) = 1;
  TREE_READONLY(entry) = 1;
  return entry;
}

// The inverse of build_vtable_entry for the delta. With thunks it is read back from the thunk, and
// an entry that addresses anything else has delta 0.
tree delta_from_vtable_entry(tree entry) {
  if (flag_vtable_thunks) {
    tree func = TREE_CODE(entry) == ADDR_EXPR ? TREE_OPERAND(entry, 0) : NULL_TREE;
    int delta = func && TREE_CODE(func) == THUNK_DECL ? THUNK_DELTA(func) : 0;
    tree t = build_int_2_wide(static_cast<unsigned>(delta), delta < 0 ? -1 : 0);
    TREE_TYPE(t) = delta_type_node;
    return t;
  }
  return TREE_VALUE(CONSTRUCTOR_ELTS(entry));
}

// Yields null for an entry that names no function declaration. The form is checked before the
// entry is taken apart, because the type entries at the head of a table with thunks are
// conversions, not addresses.
tree vtable_entry_fndecl(tree entry) {
  if (!entry) return NULL_TREE;
  if (!flag_vtable_thunks && TREE_CODE(entry) != CONSTRUCTOR) return NULL_TREE;
  if (flag_vtable_thunks && TREE_CODE(entry) != ADDR_EXPR) return NULL_TREE;
  tree fnaddr = fnaddr_from_vtable_entry(entry);
  if (!fnaddr || TREE_CODE(fnaddr) != ADDR_EXPR) return NULL_TREE;
  tree fn = TREE_OPERAND(fnaddr, 0);
  return fn && TREE_CODE(fn) == FUNCTION_DECL ? fn : NULL_TREE;
}

// DECL_VINDEX tells the cases apart: error_mark_node asks for a new slot, another node that is no
// INTEGER_CST marks an overrider to be placed later, and null or a finished index adds nothing.
// HAS_VIRTUAL is the last index in use and is advanced here.
tree add_virtual_function(tree pending_virtuals, int *has_virtual, tree fndecl, tree t) {
  tree vfn = build1(ADDR_EXPR, vfunc_ptr_type(), fndecl);
  TREE_CONSTANT(vfn) = 1;

  if (current_class_type == NULL_TREE)
    cp_warning("internal problem, current_class_type is zero when adding `%D', please report", fndecl);
  if (current_class_type && t != current_class_type)
    cp_warning("internal problem, current_class_type differs when adding `%D', please report", fndecl);

  if (DECL_VINDEX(fndecl) == error_mark_node) {
    // A new virtual function: the next entry of the class's table.
    if (flag_rtti && *has_virtual == 0) CLASSTYPE_RTTI(t) = 1;
    // The head of the table is kept free for the type entries, one without thunks and two with
    // them. Starting from 0, the first function thus gets index 1 without thunks and index 2 with
    // them.
    if (flag_vtable_thunks && *has_virtual == 0) *has_virtual = 1;
    (*has_virtual)++;
    DECL_VINDEX(fndecl) = get_index(*has_virtual);
    DECL_CONTEXT(fndecl) = t;
    tree entry = build_vtable_entry(integer_zero_node, vfn);
    // Entries are put in front, so the list runs from the highest index down until finish_struct_1
    // reverses it.
    pending_virtuals = tree_cons(DECL_VINDEX(fndecl), entry, pending_virtuals);
  } else if (DECL_VINDEX(fndecl) && TREE_CODE(DECL_VINDEX(fndecl)) != INTEGER_CST) {
    // It overrides a function of a base: placed when the tables of all
    // bases are known.
    pending_hard_virtuals = temp_tree_cons(fndecl, vfn, pending_hard_virtuals);
  }
  return pending_virtuals;
}

// The encoded name starts with the operator prefix for types, which is cut off before the table
// prefix is put on. If the prefix is not there, the whole text is used.
tree get_vtable_name(tree type) {
  tree type_id = build_typename_overload(type);
  const char *text = IDENTIFIER_POINTER(type_id);
  const char *prefix = IDENTIFIER_POINTER(ansi_opname[TYPE_EXPR]);
  size_t skip = std::strlen(prefix);
  if (std::strncmp(text, prefix, skip) != 0) skip = 0;
  return get_identifier(apply_format(table_format(), text + skip).c_str());
}

// The class being built comes first and the base second, so the table for base B inside D is named
// after "D.B" and differs from the table D has for itself.
tree build_type_pathname(const char *format, tree parent, tree type) {
  std::string path = std::string(assembler_name_of_class(type)) + "." + assembler_name_of_class(parent);
  return get_identifier(apply_format(format, path).c_str());
}

// Overwrites the head entries of the list in place, so VIRTUALS must belong to the class alone; on
// a shared list a base's table would change too. Without thunks one record holds offset and
// descriptor, with thunks they take two entries.
void set_rtti_entry(tree virtuals, tree offset, tree type) {
  if (!virtuals) return;
  // The type entry addresses the class's descriptor (0 without -frtti or
  // when the descriptor classes are missing).
  tree vfn = integer_zero_node;
  if (flag_rtti) {
    tree desc = build_t_desc(type, 0);
    if (desc != error_mark_node) vfn = build1(NOP_EXPR, vfunc_ptr_type(), desc);
  }
  TREE_CONSTANT(vfn) = 1;
  if (flag_vtable_thunks) {
    tree first = build1(NOP_EXPR, vtable_entry_type, offset);
    TREE_CONSTANT(first) = 1;
    // The delta passed is zero, so build_vtable_entry hands the value back as it is and makes no
    // thunk for something that is no function.
    TREE_VALUE(virtuals) = build_vtable_entry(integer_zero_node, first);
    if (TREE_CHAIN(virtuals)) {
      tree second = build1(NOP_EXPR, vtable_entry_type, vfn);
      TREE_CONSTANT(second) = 1;
      TREE_VALUE(TREE_CHAIN(virtuals)) = build_vtable_entry(integer_zero_node, second);
    }
  } else {
    TREE_VALUE(virtuals) = build_vtable_entry(offset, vfn);
  }
}

// Moves the list to its first function entry and returns how many entries were passed: 1 without
// thunks, 2 with them, fewer if the list ends early.
int skip_rtti_stuff(tree *virtuals) {
  int n = 0;
  if (*virtuals) {
    *virtuals = TREE_CHAIN(*virtuals);
    n++;
  }
  if (flag_vtable_thunks && *virtuals) {
    *virtuals = TREE_CHAIN(*virtuals);
    n++;
  }
  return n;
}

// Counts from 0 at the head, type entries included. A list that is too short gives null.
tree get_vtable_entry_n(tree virtuals, unsigned n) {
  while (n > 0 && virtuals) {
    virtuals = TREE_CHAIN(virtuals);
    n--;
  }
  return virtuals;
}

// The function must have its final index already, since DECL_VINDEX is read as an integer constant
// without a check.
tree get_vtable_entry(tree virtuals, tree fndecl) {
  unsigned n = static_cast<unsigned>(TREE_INT_CST_LOW(DECL_VINDEX(fndecl))) & 0x7fffffffu;
  return get_vtable_entry_n(virtuals, n);
}

// Makes the class's main table. With BINFO the entries start as a copy of that base's list, so
// overriding leaves the base alone; without it the list stays empty and finish_struct_1 fills it
// in later, along with the array type.
tree build_vtable(tree binfo, tree type) {
  tree name = get_vtable_name(type);
  tree virtuals, decl;
  if (binfo) {
    virtuals = copy_list(BINFO_VIRTUALS(binfo));
    decl = build_decl(VAR_DECL, name, BINFO_VTABLE(binfo) ? TREE_TYPE(BINFO_VTABLE(binfo)) : void_type_node);
  } else {
    virtuals = NULL_TREE;
    decl = build_decl(VAR_DECL, name, void_type_node);
  }
  import_export_vtable(decl, type, 0);
  decl = pushdecl_top_level(decl);
  IDENTIFIER_GLOBAL_VALUE(name) = decl;

  BINFO_VTABLE(TYPE_BINFO(type)) = decl;
  BINFO_VIRTUALS(TYPE_BINFO(type)) = virtuals;
  TREE_STATIC(decl) = 1;
  TREE_READONLY(decl) = 1;
  if (DECL_ALIGN(decl) < static_cast<int>(TYPE_ALIGN(double_type_node))) DECL_ALIGN(decl) = TYPE_ALIGN(double_type_node);
  if (binfo && write_virtuals >= 0) DECL_VIRTUAL_P(decl) = 1;
  DECL_CONTEXT(decl) = type;
  // The mark makes finish_vtbls write the table out and keeps finish_struct_1 from building a
  // second one.
  SET_BINFO_NEW_VTABLE_MARKED(TYPE_BINFO(type));
  return decl;
}

// Gives the base part BINFO of FOR_TYPE a table separate from the one the base class uses, so that
// FOR_TYPE's overriders can be entered in it.
void prepare_fresh_vtable(tree binfo, tree for_type) {
  tree basetype = BINFO_TYPE(binfo);
  tree orig_decl = BINFO_VTABLE(binfo);
  tree name = build_type_pathname(table_format(), basetype, for_type);
  tree new_decl = build_decl(VAR_DECL, name, orig_decl ? TREE_TYPE(orig_decl) : void_type_node);

  DECL_CONTEXT(new_decl) = for_type;
  TREE_STATIC(new_decl) = 1;
  TREE_READONLY(new_decl) = 1;
  BINFO_VTABLE(binfo) = pushdecl_top_level(new_decl);
  DECL_VIRTUAL_P(new_decl) = 1;
  DECL_ALIGN(new_decl) = orig_decl ? DECL_ALIGN(orig_decl) : static_cast<int>(TYPE_ALIGN(double_type_node));

  // A list of its own, so that its entries can be replaced.
  BINFO_VIRTUALS(binfo) = copy_list(BINFO_VIRTUALS(binfo));

  tree offset;
  if (TREE_VIA_VIRTUAL(binfo)) {
    // The place of a virtual base is decided by the complete class, so its offset is taken from
    // the node in FOR_TYPE's own list when there is one.
    tree binfo1 = binfo_member(BINFO_TYPE(binfo), CLASSTYPE_VBASECLASSES(for_type));
    offset = binfo1 ? BINFO_OFFSET(binfo1) : BINFO_OFFSET(binfo);
  } else {
    offset = BINFO_OFFSET(binfo);
  }
  // The negated offset leads from the base part back to the start of the object: a base at offset
  // 8 gets -8.
  set_rtti_entry(BINFO_VIRTUALS(binfo), size_binop(MINUS_EXPR, integer_zero_node, offset), for_type);

  import_export_vtable(new_decl, for_type, 0);

  if (TREE_VIA_VIRTUAL(binfo) && current_class_type)
    my_friendly_assert(binfo == binfo_member(BINFO_TYPE(binfo), CLASSTYPE_VBASECLASSES(current_class_type)), 170);
  SET_BINFO_NEW_VTABLE_MARKED(binfo);
}

void modify_vtable_entry(tree old_entry_in_list, tree new_entry, tree fndecl) {
  // The old function must be read before the entry is overwritten. An overrider without an index
  // takes over its index and context, so the context stays the class that first declared the
  // function.
  tree base_fn = vtable_entry_fndecl(TREE_VALUE(old_entry_in_list));
  TREE_VALUE(old_entry_in_list) = new_entry;
  if (base_fn && (DECL_VINDEX(fndecl) == NULL_TREE || TREE_CODE(DECL_VINDEX(fndecl)) != INTEGER_CST)) {
    DECL_VINDEX(fndecl) = DECL_VINDEX(base_fn);
    DECL_CONTEXT(fndecl) = DECL_CONTEXT(base_fn);
  }
}

// Writes out the marked tables of the node and, by recursion, of its bases. T is the complete
// class throughout, as its list holds the nodes for the virtual bases.
void finish_vtbls(tree binfo, int do_self, tree t) {
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;

  // The node's own table is tested before its class record is read: most
  // nodes of a deep lattice have none.
  if (do_self && BINFO_VTABLE(binfo) && CLASSTYPE_VFIELDS(BINFO_TYPE(binfo))) {
    if (BINFO_NEW_VTABLE_MARKED(binfo)) {
      tree decl = BINFO_VTABLE(binfo);
      tree context = DECL_CONTEXT(decl);
      // The class context is taken off only while the declaration is finished and must be put back
      // afterwards.
      DECL_CONTEXT(decl) = NULL_TREE;
      if (write_virtuals >= 0 &&
          (DECL_INITIAL(decl) == NULL_TREE || TREE_CODE(DECL_INITIAL(decl)) != CONSTRUCTOR ||
           CONSTRUCTOR_ELTS(DECL_INITIAL(decl)) != BINFO_VIRTUALS(binfo))) {
        tree init = build(CONSTRUCTOR, TREE_TYPE(decl), NULL_TREE, BINFO_VIRTUALS(binfo));
        TREE_CONSTANT(init) = 1;
        TREE_STATIC(init) = 1;
        DECL_INITIAL(decl) = init;
      }
      cp_finish_decl(decl, DECL_INITIAL(decl), NULL_TREE, 0, 0);
      DECL_CONTEXT(decl) = context;
    }
  }
  // A virtual base can be reached along several paths. Clearing the mark on the first visit keeps
  // its table from being finished again.
  CLEAR_BINFO_NEW_VTABLE_MARKED(binfo);

  for (int i = 0; i < n_baselinks; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    if (TREE_VIA_VIRTUAL(base_binfo)) {
      base_binfo = binfo_member(BINFO_TYPE(base_binfo), CLASSTYPE_VBASECLASSES(t));
      if (!base_binfo) continue;
    }
    // Whether the base shares this node's table matters only to a base
    // that has a table.
    int is_not_base_vtable = BINFO_VTABLE(base_binfo) && i != CLASSTYPE_VFIELD_PARENT(BINFO_TYPE(binfo));
    finish_vtbls(base_binfo, is_not_base_vtable, t);
  }
}

// The field position is in bits and the base offset in bytes: a table pointer at bit 32 in a base
// at offset 8 gives 4 + 8 = 12.
tree get_vfield_offset(tree binfo) {
  tree vfield = TYPE_VFIELD(BINFO_TYPE(binfo));
  tree bitpos = vfield && DECL_FIELD_BITPOS(vfield) ? DECL_FIELD_BITPOS(vfield) : integer_zero_node;
  return size_binop(PLUS_EXPR, size_binop(FLOOR_DIV_EXPR, bitpos, size_int(8)), BINFO_OFFSET(binfo));
}

// Returns the function address held in entry IDX. Without thunks it also adds the entry's delta to
// the pointer behind PTR_TO_INSTPTR, which may be null if no adjustment is wanted.
tree build_vfn_ref(tree *ptr_to_instptr, tree instance, tree idx) {
  tree basetype = TREE_TYPE(instance);
  if (TREE_CODE(basetype) == REFERENCE_TYPE) basetype = TREE_TYPE(basetype);

  tree vtbl;
  if (instance == C_C_D) {
    vtbl = build_indirect_ref(build_vfield_ref(instance, basetype), nullptr);
  } else {
    if (optimize) {
      // A reference bound to a known object names that object.
      tree ref = NULL_TREE;
      if (TREE_CODE(instance) == INDIRECT_REF && TREE_CODE(TREE_TYPE(TREE_OPERAND(instance, 0))) == REFERENCE_TYPE)
        ref = TREE_OPERAND(instance, 0);
      else if (TREE_CODE(TREE_TYPE(instance)) == REFERENCE_TYPE)
        ref = instance;
      if (ref && TREE_CODE(ref) == VAR_DECL && DECL_INITIAL(ref)) {
        tree init = DECL_INITIAL(ref);
        while (TREE_CODE(init) == NOP_EXPR || TREE_CODE(init) == NON_LVALUE_EXPR || TREE_CODE(init) == CONVERT_EXPR)
          init = TREE_OPERAND(init, 0);
        if (TREE_CODE(init) == ADDR_EXPR) {
          init = TREE_OPERAND(init, 0);
          // Only a whole variable or parameter of class type has a dynamic type that is sure to
          // equal its declared one.
          if (IS_AGGR_TYPE(TREE_TYPE(init)) && (TREE_CODE(init) == PARM_DECL || TREE_CODE(init) == VAR_DECL))
            instance = init;
        }
      }
    }
    tree itype = TREE_TYPE(instance);
    // An object whose dynamic type is its static type uses its class's
    // table directly.
    if (IS_AGGR_TYPE(itype) && TYPE_LANG_SPECIFIC(itype) && !IS_SIGNATURE_POINTER(itype) &&
        !IS_SIGNATURE_REFERENCE(itype) && BINFO_VTABLE(TYPE_BINFO(basetype)) &&
        (TREE_CODE(instance) == RESULT_DECL || TREE_CODE(instance) == PARM_DECL || TREE_CODE(instance) == VAR_DECL))
      vtbl = BINFO_VTABLE(TYPE_BINFO(basetype));
    else
      vtbl = build_indirect_ref(build_vfield_ref(instance, basetype), nullptr);
  }
  if (TREE_CODE(vtbl) == VAR_DECL) assemble_external(vtbl);
  tree aref = build_array_ref(vtbl, idx);

  // The entry's address is computed once for both of its parts.
  if (TREE_CODE(aref) == INDIRECT_REF) TREE_OPERAND(aref, 0) = save_expr(TREE_OPERAND(aref, 0));

  // With thunks the entry is the function address itself, and the thunk adjusts the object
  // pointer, so the caller's pointer stays as it was.
  if (flag_vtable_thunks) return aref;
  if (ptr_to_instptr) {
    tree delta = build_component_ref(aref, delta_identifier, NULL_TREE, 0);
    *ptr_to_instptr = build(PLUS_EXPR, TREE_TYPE(*ptr_to_instptr), *ptr_to_instptr, convert(ptrdiff_type_node, delta));
  }
  return build_component_ref(aref, pfn_identifier, NULL_TREE, 0);
}

}  // namespace compiler
