// Class layout, virtual tables, base-class information and the inheritance
// search: what the rest of the C++ front end calls of the class machinery.
#pragma once

#include <vector>

#include "compiler/core/obstacks.h"
#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// A base-class record {offset, type, virtual table, virtuals, chain}.
tree make_binfo(tree offset, tree binfo, tree vtable, tree virtuals, tree chain);
// The data member, static member, enumerator or nested type of the name.
tree lookup_field(tree xbasetype, tree name, int protect, int want_type);
// The member of the name in the classes enclosing the current class,
// innermost first.
tree lookup_nested_field(tree name, int complain);
// The definition of class TYPE has ended: what the lookups in its nested
// classes remembered about it goes.
void nested_lookup_class_defined(tree type);
// 1 public, 2 protected, 3 private access from the current context.
int compute_access(tree basetype_path, tree field);
// The derivation distance from class PARENT down to BINFO (a class or a base
// node): negative when PARENT is no base of it; *PATH_PTR gets the path.
int get_base_distance(tree parent, tree binfo, int protect, tree *path_ptr);
// BASE is DERIVED or one of its bases.
inline bool base_of_p(tree base, tree derived) { return get_base_distance(base, derived, 0, nullptr) >= 0; }
// Converts a pointer expression to a pointer to TYPE (a base class).
tree convert_pointer_to(tree type, tree expr);
// The address of the virtual function of index IDX, fetched from the table
// of INSTANCE; *PTR_TO_INSTPTR, the object pointer, is adjusted in place
// when the entry asks for it.
tree build_vfn_ref(tree *ptr_to_instptr, tree instance, tree idx);
// Nonzero when the dynamic type of INSTANCE is known at compile time;
// *NONNULL is set when the object is known to exist.
int resolves_to_fixed_type_p(tree instance, int *nonnull);
// Resolves an overloaded name RHS by the type LHSTYPE it must have.
tree instantiate_type(tree lhstype, tree rhs, int complain);

// The pool of class data kept for the whole compilation.
extern obstack_lib::obstack class_obstack;
void print_search_statistics();
void print_class_statistics();

// The elements of a base-class node: a vector of six elements.
#define BINFO_TYPE(NODE) TREE_TYPE(NODE)
// The node of the class through which this base was reached.
#define BINFO_INHERITANCE_CHAIN(NODE) TREE_VEC_ELT(NODE, 0)
#define BINFO_OFFSET(NODE) TREE_VEC_ELT(NODE, 1)
#define BINFO_VTABLE(NODE) TREE_VEC_ELT(NODE, 2)
#define BINFO_VIRTUALS(NODE) TREE_VEC_ELT(NODE, 3)
#define BINFO_BASETYPES(NODE) TREE_VEC_ELT(NODE, 4)
// On a direct virtual base: the derived class's "_vb." field pointing to it.
#define BINFO_VPTR_FIELD(NODE) TREE_VEC_ELT(NODE, 5)
#define BINFO_N_BASETYPES(NODE) (BINFO_BASETYPES(NODE) ? TREE_VEC_LENGTH(BINFO_BASETYPES(NODE)) : 0)
#define BINFO_BASETYPE(NODE, N) TREE_VEC_ELT(BINFO_BASETYPES(NODE), (N))
#define BINFO_OFFSET_ZEROP(NODE) (BINFO_OFFSET(NODE) == integer_zero_node)
// The derivation flags of a base node (and of a shared base-link list).
#define TREE_VIA_PUBLIC(NODE) TREE_PUBLIC(NODE)
#define TREE_VIA_PROTECTED(NODE) TREE_PROTECTED(NODE)
#define TREE_VIA_VIRTUAL(NODE) TREE_STATIC(NODE)

// The marks of the walks over a lattice. A node reached through a virtual
// derivation keeps its marks in its class record, so that every occurrence
// of one virtual base shares them.
#define CXX_BINFO_MARK(NODE, FLAG, CLASSBIT) \
  (TREE_VIA_VIRTUAL(NODE) ? CLASSTYPE_##CLASSBIT(BINFO_TYPE(NODE)) : TREE_LANG_FLAG_##FLAG(NODE))
#define CXX_SET_BINFO_MARK(NODE, FLAG, CLASSBIT, V)                  \
  (TREE_VIA_VIRTUAL(NODE) ? (void)(CLASSTYPE_##CLASSBIT(BINFO_TYPE(NODE)) = (V)) \
                          : (void)(TREE_LANG_FLAG_##FLAG(NODE) = (V)))
// The general mark.
#define BINFO_MARKED(NODE) CXX_BINFO_MARK(NODE, 0, MARKED)
#define SET_BINFO_MARKED(NODE) CXX_SET_BINFO_MARK(NODE, 0, MARKED, 1)
#define CLEAR_BINFO_MARKED(NODE) CXX_SET_BINFO_MARK(NODE, 0, MARKED, 0)
// The lookup mark: bases already queued by a member lookup.
#define BINFO_FIELDS_MARKED(NODE) CXX_BINFO_MARK(NODE, 2, MARKED2)
#define SET_BINFO_FIELDS_MARKED(NODE) CXX_SET_BINFO_MARK(NODE, 2, MARKED2, 1)
#define CLEAR_BINFO_FIELDS_MARKED(NODE) CXX_SET_BINFO_MARK(NODE, 2, MARKED2, 0)
// The virtual-table-path mark.
#define BINFO_VTABLE_PATH_MARKED(NODE) CXX_BINFO_MARK(NODE, 3, MARKED3)
#define SET_BINFO_VTABLE_PATH_MARKED(NODE) CXX_SET_BINFO_MARK(NODE, 3, MARKED3, 1)
#define CLEAR_BINFO_VTABLE_PATH_MARKED(NODE) CXX_SET_BINFO_MARK(NODE, 3, MARKED3, 0)
// The new-virtual-table mark.
#define BINFO_NEW_VTABLE_MARKED(NODE) CXX_BINFO_MARK(NODE, 4, MARKED4)
#define SET_BINFO_NEW_VTABLE_MARKED(NODE) CXX_SET_BINFO_MARK(NODE, 4, MARKED4, 1)
#define CLEAR_BINFO_NEW_VTABLE_MARKED(NODE) CXX_SET_BINFO_MARK(NODE, 4, MARKED4, 0)
// The base-class node of PARENT within BINFO's class, or null (error
// node when ambiguous or, with PROTECT, inaccessible).
tree get_binfo(tree parent, tree binfo, int protect);
// Whether the base node BINFO, on the path its inheritance chain records
// (as get_binfo leaves it), is a virtual base or lies inside one.
bool binfo_within_virtual_base_p(tree binfo);
// The member functions named NAME of the class of BINFO.
tree lookup_fnfields(tree basetype_path, tree name, int complain);
// The conversion operators of TYPE and its bases, a list of their
// declarations.
tree lookup_conversions(tree type);
// The byte offset of the virtual-table pointer of BINFO's class.
tree get_vfield_offset(tree binfo);

// Adds METHOD to TYPE's method vector (SLOT: the slot of its name, or
// null) after the class has been completed.
void add_method(tree type, tree *slot, tree method);
// The virtual function of the bases (through BINFO) that FNDECL overrides,
// or null; DTORP asks for the destructor.
tree get_matching_virtual(tree binfo, tree fndecl, int dtorp);

// ---------------------------------------------------------------------------
// Shared lists: equal lists made through these are one node.

int list_hash(tree list);
tree list_hash_lookup(int hashcode, tree list);
void list_hash_add(int hashcode, tree list);
tree list_hash_canon(int hashcode, tree list);
// A TREE_LIST cell on the class obstack with the via flags, shared through the
// list hash table: equal cells are one node. hash_tree_chain is the cell with
// no purpose and no flags.
tree hash_tree_cons(int via_public, int via_virtual, int via_protected, tree purpose, tree value, tree chain);
tree hash_tree_chain(tree value, tree chain);
tree hash_chainon(tree list1, tree list2);
tree list_hash_lookup_or_cons(tree value);

// ---------------------------------------------------------------------------
// The inheritance search.

// The access values of compute_access.
enum access_type { access_default = 0, access_public = 1, access_protected = 2, access_private = 3 };

// A level of one of the search stacks: the record grown onto its obstack,
// followed by the level's array of words.
struct stack_level {
  stack_level *prev;
  obstack_lib::obstack *obstack;
  tree *first;
  int room;  // words that fit after the record in the obstack's chunk
};
stack_level *push_stack_level(obstack_lib::obstack *obstack, char *tp, int size);
stack_level *pop_stack_level(stack_level *stack);

// Memoizing contexts of member lookups.
void push_memoized_context(tree type, int use_old);
void pop_memoized_context(int use_old);
// A new, unfilled entry for NAME among TYPE's remembered fields (or
// functions, FUNCTION_P) in the current context; null when the context has
// no room for another class, and the lookup is not remembered.
tree make_memoized_table_entry(tree type, tree name, int function_p);

// The binfo through which binfo's hierarchy has parent as a virtual base
// (the shallowest; depth_ptr, when given, bounds and tracks the search
// depth), or null; convert_pointer_to_vbase converts the pointer expr to a
// pointer to that base of type.
tree get_vbase(tree parent, tree binfo, unsigned *depth_ptr);
tree convert_pointer_to_vbase(tree type, tree expr);
tree lookup_field_1(tree type, tree name);
// The data members (FIELD_DECLs) of a laid-out class of many fields, in
// order, kept from one call to the next; null for other classes, whose
// chains are walked. for_each_field_decl calls fn on each data member.
const std::vector<tree> *kept_field_decls(tree type);
template <class Fn>
void for_each_field_decl(tree type, Fn fn) {
  if (const std::vector<tree> *kept = kept_field_decls(type)) {
    for (tree field : *kept) fn(field);
    return;
  }
  for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field))
    if (TREE_CODE(field) == FIELD_DECL) fn(field);
}
int lookup_fnfields_1(tree type, tree name);
int lookup_fnfields_here(tree type, tree name);
tree breadth_first_search(tree binfo, tree (*testfn)(tree, int), int (*qfn)(tree, int));
int tree_needs_constructor_p(tree binfo, int i);
int tree_has_any_destructor_p(tree binfo, int i);
tree get_virtual_destructor(tree binfo, int i);
// A new list of the pure virtual functions type leaves unoverridden, its own
// and those of its bases and virtual bases.
tree get_abstract_virtuals(tree type);
// The baselinks of name in the bases of type: for each base that declares
// it, a cell whose value is its method slot and whose purpose is the path to
// it; next_baselink gives the list of the next ones along a baselink.
tree get_baselinks(tree type_as_binfo_list, tree type, tree name);
tree next_baselink(tree baselink);
// The virtual base of t through which fndecl's class is reached (below vbase
// when it is ambiguous in t), or null when no virtual base lies on the path.
tree virtual_context(tree fndecl, tree t, tree vbase);
// The function declaration a virtual-table entry designates (through a
// thunk to its target), or none.
tree vtable_entry_function(tree entry);
int is_subobject_of_p(tree parent, tree binfo);
int hides(tree hider, tree hidee);

// The generic depth-first walk (post-order) and its predicates and markers.
void dfs_walk(tree binfo, void (*fn)(tree), int (*qfn)(tree));
int markedp(tree binfo);
// The predicates of the walks on a binfo's flags: marked, on a virtual table
// path, holding a new virtual table, numbered, with a filled search slot,
// marked for debugging output (the bfs_ forms take the base at index i of
// binfo); the dfs_ routines set and clear those flags.
int unmarkedp(tree binfo);
int bfs_markedp(tree binfo, int i);
int bfs_unmarkedp(tree binfo, int i);
int marked_vtable_pathp(tree binfo);
int unmarked_vtable_pathp(tree binfo);
int bfs_marked_vtable_pathp(tree binfo, int i);
int bfs_unmarked_vtable_pathp(tree binfo, int i);
int marked_new_vtablep(tree binfo);
int unmarked_new_vtablep(tree binfo);
int bfs_marked_new_vtablep(tree binfo, int i);
int bfs_unmarked_new_vtablep(tree binfo, int i);
int numberedp(tree binfo);
int unnumberedp(tree binfo);
int dfs_search_slot_nonempty_p(tree binfo);
int dfs_debug_unmarkedp(tree binfo);
void dfs_mark(tree binfo);
void dfs_unmark(tree binfo);
void dfs_mark_vtable_path(tree binfo);
void dfs_unmark_vtable_path(tree binfo);
void dfs_mark_new_vtable(tree binfo);
void dfs_unmark_new_vtable(tree binfo);
void dfs_number(tree binfo);
void dfs_unnumber(tree binfo);
void dfs_clear_search_slot(tree binfo);
void dfs_debug_mark(tree binfo);
// The walk that sets the virtual-base pointers, and the pointer to the
// subobject it visits, which dfs_walk keeps up to date for it.
void dfs_init_vbase_pointers(tree binfo);
extern tree vbase_decl_ptr_intermediate;

// Virtual-base pointers and the virtual tables of virtual bases.
tree init_vbase_pointers(tree type, tree decl_ptr);
void expand_indirect_vtbls_init(tree binfo, tree true_exp, tree decl_ptr, int use_computed_offsets);
// The virtual bases of type (a class or a binfo), bases first, each once.
tree get_vbase_types(tree type);
void clear_search_slots(tree type);
// Marks type, its bases and the classes of its fields as needing their
// debugging output.
void note_debug_info_needed(tree type);

// Class-scope declaration caching.
void build_mi_matrix(tree type);
void free_mi_matrix();
// Binds the members of type and its bases for its class scope (a level of
// the declaration cache), and leaves them; unuse_fields clears the used
// marks of its and its bases' fields.
void push_class_decls(tree type);
void pop_class_decls(tree type);
void unuse_fields(tree type);
// The search level that lives from push_class_decls to pop_class_decls of
// the same class.
void push_class_decls_level(tree type);
void pop_class_decls_level(tree type);
void reinit_search_statistics();

// ---------------------------------------------------------------------------
// What the parser's actions call of the class machinery.

extern int current_class_depth;

// The innermost of the current function and the current class: the class
// without a function, the function without a class or when it is a member
// of the current class, otherwise the class.
tree current_scope();

// Enters the scope of class type (push_nested_class also enters each class
// it is nested in, outermost first): its members become visible, reusing the
// bindings kept from the last class left when it is the same one. With
// modify 0 the level and class context change but no member is bound.
void pushclass(tree type, int modify);
void push_nested_class(tree type, int modify);
// Completes the class t from the member lists by access in
// list_of_fieldlists: sets their access, adds the implicit members, builds
// the method vector, lays out the class and its virtual tables and leaves
// its scope. Returns t (as it is for a null, erroneous, non-class or
// redefined t).
tree finish_struct(tree t, tree list_of_fieldlists, int warn_anon);

// Leaves the scope of the innermost nested class.
void pop_nested_class(int destructor);

// ---------------------------------------------------------------------------
// Class completion, layout, virtual tables, class scopes and linkage.

// The non-local mark of a nested tag type while its class scope is entered.
#define TREE_NONLOCAL_FLAG(NODE) TREE_LANG_FLAG_0(NODE)
// The class that introduced a virtual-table or virtual-base pointer field
// (a field declaration's otherwise unused virtual-index slot).
#define DECL_FCONTEXT(NODE) DECL_VINDEX(NODE)

// The class whose scope was last left at depth 1, its bindings still
// installed, and the placeholder field through which the base-class part
// of an object is laid out.
extern tree previous_class_type;
extern tree base_layout_decl;

// Sets up the class and language stacks, the class obstack and the base
// layout placeholder; once, before any class is read.
void init_class_processing();
// Leaves the scope of the innermost class (modify < 0 only drops the kept
// bindings of the class left last).
void popclass(int modify);
// Whether no push_lang_context is open.
int root_lang_context_p();
// Saves the obstack state; at class depth 1 allocates on the permanent
// obstack, as the class-scope cache may keep the bindings alive.
void maybe_push_cache_obstack();

// Base-class nodes and the layout of bases.
tree binfo_value(tree elem, tree type);
tree reverse_path(tree path);
tree virtual_member(tree elem, tree list);
// Places the non-virtual bases of rec (binfos) and gives it a pointer field
// for each virtual base no non-virtual base already points to; the list of
// those fields. layout_vbasetypes places the virtual bases after the fields
// (rec's size and alignment grow) and returns max.
tree layout_basetypes(tree rec, tree binfos);
int layout_vbasetypes(tree rec, int max);
// Adds offset to the offsets of the non-virtual bases below binfo, keeping
// their spacing.
void propagate_binfo_offsets(tree binfo, tree offset);
// Gives the non-virtual bases of BINFO fresh nodes owned by BINFO.
void unshare_base_binfos(tree binfo);
void debug_binfo(tree binfo);

// The lists of table pointers (a class's `vfields'): purpose the direct
// base through which a pointer is inherited, value the class that
// introduced it, type the class whose own pointer it is here.
#define VF_BINFO_VALUE(NODE) TREE_PURPOSE(NODE)
#define VF_BASETYPE_VALUE(NODE) TREE_VALUE(NODE)
#define VF_NORMAL_VALUE(NODE) TREE_TYPE(NODE)
#define VF_DERIVED_VALUE(NODE) (VF_BINFO_VALUE(NODE) ? BINFO_TYPE(VF_BINFO_VALUE(NODE)) : NULL_TREE)
// The adjustment a thunk adds to the object pointer.
#define THUNK_DELTA(DECL) DECL_FRAME_SIZE(DECL)
// A thunk that calls its function through the table rather than adding a
// fixed adjustment.
#define THUNK_VIRTUAL_CALL_P(DECL) DECL_LANG_FLAG_1(DECL)

// Class completion.
extern tree pending_hard_virtuals;
extern int doing_hard_virtuals;
tree finish_struct_1(tree t, int warn_anon);
void finish_struct_bits(tree t, int max_has_virtual);
tree get_vfield_name(tree type);
void delete_duplicate_fields(tree fields);
tree delete_duplicate_fields_1(tree field, tree fields);

// Virtual tables.
tree add_virtual_function(tree pending_virtuals, int *has_virtual, tree fndecl, tree t);
tree build_vtable_entry(tree delta, tree pfn);
tree get_vtable_name(tree type);
tree build_type_pathname(const char *format, tree parent, tree type);
// Makes the virtual table variable of type (binfo's entries copied, or none)
// at file scope; prepare_fresh_vtable gives binfo a table of its own for
// for_type, its entries copied, when it shares its base's.
tree build_vtable(tree binfo, tree type);
void prepare_fresh_vtable(tree binfo, tree for_type);
// Sets the first entries of a table to the type descriptor of type (and the
// offset with thunks); skip_rtti_stuff steps past them, returning how many.
void set_rtti_entry(tree virtuals, tree offset, tree type);
int skip_rtti_stuff(tree *virtuals);
// The entry n of a table's list (past its end: null), and the entry of
// fndecl by its DECL_VINDEX.
tree get_vtable_entry_n(tree virtuals, unsigned n);
tree get_vtable_entry(tree virtuals, tree fndecl);
// Puts new_entry in the place of an entry; fndecl takes the index and
// context of the function it replaces when it has none.
void modify_vtable_entry(tree old_entry_in_list, tree new_entry, tree fndecl);
// Writes out the new virtual tables of binfo (itself when do_self) and its
// bases, for class t.
void finish_vtbls(tree binfo, int do_self, tree t);
// The function an entry calls (through a thunk to its target), or none,
// and the adjustment it makes.
tree vtable_entry_fndecl(tree entry);
tree delta_from_vtable_entry(tree entry);
// An integer constant as the signed host value it stands for.
int int_cst_value(tree t);

// Method vectors and access declarations.
tree finish_struct_methods(tree t, tree fn_fields, int nonprivate_method);
int typecode_p(tree type, tree_code code);
// Records an access declaration for the member fdecl in t: 1 when recorded,
// 0 when it is there already or after reporting a conflict or a public
// member's access reduced.
int alter_access(tree t, tree fdecl, int access);

// The class initialisation list.
void build_class_init_list(tree type);
tree maybe_fixup_vptrs(tree for_type, tree binfo, tree base_init_list);

// Overriders.
void modify_all_vtables(tree t, tree fndecl, tree vfn);
void modify_all_direct_vtables(tree binfo, int do_self, tree t, tree fndecl, tree pfn);
void modify_all_indirect_vtables(tree binfo, int do_self, int via_virtual, tree t, tree fndecl, tree pfn);
void modify_one_vtable(tree binfo, tree t, tree fndecl, tree pfn);
// Drops the index of table entries by name that modify_one_vtable keeps
// while one class's overriders are written.
void forget_table_indexes();
// Recomputes the this-adjustments of the entries of binfo's tables (its own
// when init_self) and of its non-virtual bases', for class t.
void fixup_vtable_deltas(tree binfo, int init_self, tree t);
void fixup_vtable_deltas1(tree binfo, tree t);
// Copies into the tables of binfo (its own when do_self) and of its
// non-virtual bases the overriders found in the same tables of old.
void merge_overrides(tree binfo, tree old, int do_self, tree t);
void override_one_vtable(tree binfo, tree old, tree t);
int overrides(tree fndecl, tree base_fndecl);
int strictly_overrides(tree fndecl1, tree fndecl2);
tree get_class_offset(tree context, tree t, tree binfo, tree fndecl);
tree get_class_offset_1(tree parent, tree binfo, tree context, tree t, tree fndecl);
// The offset between the table pointer of binfo's class and that of the
// class along its primary bases down to type.
tree get_derived_offset(tree binfo, tree type);

// Routines of other parts of the front end that class completion and
// the virtual tables call.
void do_inline_function_hair(tree type, tree friend_list);
tree make_thunk(tree function, int delta);
// The thunk a pointer to FUNCTION (a virtual function whose table slot is
// in a virtual base) names: it calls FUNCTION through the object's table.
tree make_virtual_call_thunk(tree function);
// The printable-name hook while a thunk is compiled.
const char *thunk_printable_name(tree decl);

// What the end of the unit calls of the thunk code.
void emit_thunk(tree thunk_fndecl);

}  // namespace compiler
