// The inheritance search: the stacks of search levels its queues live on,
// the memoizing contexts of member lookups, the derivation distance and
// base-node lookups, member lookups through a class lattice, access, and
// the generic walks with their marks. Also the declaration stack of the
// class levels and the search's start-up and statistics.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/chain_repeat.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/parse/parse.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"

namespace compiler {

tree _vptr_name;

// ---------------------------------------------------------------------------
// Search stack levels.

namespace {

obstack search_obstack;
obstack type_obstack;
obstack type_obstack_entries;
obstack decl_obstack;
bool decl_obstack_ready = false;

// The current level of the breadth-first queues.
stack_level *search_stack;

// A memoizing context: the level, where type_obstack_entries stood when it
// was pushed, the number of classes that got a table in it and its class.
// Its word array holds (class, saved table) pairs.
struct type_level {
  stack_level base;
  char *entries;
  int len;
  tree type;
};

type_level *type_stack;
// A closed context kept for reuse, and its class.
type_level *prev_type_stack;
tree prev_type_memoized;

// The declaration stack of the class levels.
stack_level *decl_stack;

stack_level *push_search_level(stack_level *stack, obstack *ob) {
  stack_level tem;
  tem.prev = stack;
  return push_stack_level(ob, reinterpret_cast<char *>(&tem), sizeof(tem));
}

stack_level *pop_search_level(stack_level *level) { return pop_stack_level(level); }

// Appends one word to the array of the level being grown on OB.
void grow_word(obstack *ob, const void *word) { obstack_lib::obstack_grow(ob, &word, sizeof(word)); }

// Called after a level's array has grown to USED words: an array that has
// reached the room of its chunk moves to a chunk of at least twice its
// size, so that a search can queue every node of the class lattice while
// its array never moves under a word being read. The array is the growing
// object on top of the level's obstack (levels above it are gone).
void keep_level_room(stack_level *level, int used) {
  if (used < level->room) return;
  obstack *ob = level->obstack;
  std::vector<tree> words(level->first, level->first + used);
  obstack_lib::obstack_free_to(ob, level->first);
  const long want = (2L * used + 64) * static_cast<long>(sizeof(tree));
  obstack_lib::obstack_blank(ob, want);
  obstack_lib::obstack_blank(ob, -want);
  level->first = reinterpret_cast<tree *>(obstack_lib::obstack_base(ob));
  obstack_lib::obstack_grow(ob, words.data(), used * static_cast<long>(sizeof(tree)));
  level->room = used + static_cast<int>(obstack_lib::obstack_room(ob) / static_cast<long>(sizeof(tree)));
}

// Statistics of the lookups.
int memoized_fast_finds[2], memoized_adds[2], memoized_fast_rejects[2];
int memoized_fields_searched[2];
int n_fields_searched;
int n_calls_lookup_field, n_calls_lookup_field_1;
int n_calls_lookup_fnfields, n_calls_lookup_fnfields_1;
int n_calls_get_base_type;
int n_outer_fields_searched;
int n_contexts_saved;
int my_tree_node_counter;
int my_memoized_entry_counter;

}  // namespace

stack_level *push_stack_level(obstack *ob, char *tp, int size) {
  obstack_lib::obstack_grow(ob, tp, size);
  // The record is the tail of the object just closed: earlier words of an
  // enclosing level grown before it belong to that level's array.
  auto *stack = reinterpret_cast<stack_level *>(obstack_lib::obstack_next_free(ob) - size);
  obstack_lib::obstack_finish(ob);
  stack->obstack = ob;
  stack->first = reinterpret_cast<tree *>(obstack_lib::obstack_base(ob));
  stack->room = static_cast<int>(obstack_lib::obstack_room(ob) / static_cast<long>(sizeof(tree)));
  return stack;
}

stack_level *pop_stack_level(stack_level *stack) {
  stack_level *tem = stack;
  obstack *ob = tem->obstack;
  stack = tem->prev;
  obstack_lib::obstack_free(ob, tem);
  return stack;
}

namespace {
// The levels pushed for class scopes, innermost last, with their classes.
std::vector<std::pair<tree, stack_level *>> class_decls_levels;
}  // namespace

void push_class_decls_level(tree type) {
  search_stack = push_search_level(search_stack, &search_obstack);
  class_decls_levels.emplace_back(type, search_stack);
}

void pop_class_decls_level(tree type) {
  // A class whose bindings were reused from the cache pushed no level:
  // then the level on top belongs to an enclosing class and stays.
  if (class_decls_levels.empty() || class_decls_levels.back().first != type ||
      class_decls_levels.back().second != search_stack)
    return;
  class_decls_levels.pop_back();
  search_stack = pop_search_level(search_stack);
}

// ---------------------------------------------------------------------------
// The declaration stack.

void push_decl_stack_level() {
  if (!decl_obstack_ready) {
    kiv_obstack_init(&decl_obstack);
    decl_obstack_ready = true;
  }
  decl_stack = push_search_level(decl_stack, &decl_obstack);
}

void pop_decl_stack_level() {
  if (decl_stack) decl_stack = pop_search_level(decl_stack);
}

void push_decl_stack_entry(tree decl) {
  if (decl_stack) grow_word(&decl_obstack, decl);
}

// ---------------------------------------------------------------------------
// Memoized lookups.

struct memoized_entry {
  memoized_entry *outer;
  int number;
  tree fields[8];
  tree functions[8];
};

namespace {

// The bucket of a name: bits 4 to 6 of its identifier node's address.
int memoized_hash(tree name) { return static_cast<int>((reinterpret_cast<std::uintptr_t>(name) >> 4) & 7); }

tree my_tree_cons(tree purpose, tree value, tree chain) {
  long size = TREE_HEADER_SIZE + static_cast<long>(sizeof(tree_list_fields));
  ++my_tree_node_counter;
  auto p = static_cast<tree>(obstack_lib::obstack_alloc(&type_obstack_entries, size));
  std::memset(static_cast<void *>(p), 0, static_cast<size_t>(size));
  TREE_SET_CODE(p, TREE_LIST);
  TREE_PURPOSE(p) = purpose;
  TREE_VALUE(p) = value;
  TREE_CHAIN(p) = chain;
  return p;
}

// A string constant on type_obstack_entries whose text is STR itself.
tree my_build_string(const char *str) {
  long size = TREE_HEADER_SIZE + static_cast<long>(sizeof(tree_string_fields));
  ++my_tree_node_counter;
  auto p = static_cast<tree>(obstack_lib::obstack_alloc(&type_obstack_entries, size));
  std::memset(static_cast<void *>(p), 0, static_cast<size_t>(size));
  TREE_SET_CODE(p, STRING_CST);
  TREE_STRING_POINTER(p) = const_cast<char *>(str);
  TREE_STRING_LENGTH(p) = static_cast<int>(std::strlen(str));
  return p;
}

memoized_entry *my_new_memoized_entry(memoized_entry *outer) {
  auto *p =
      static_cast<memoized_entry *>(obstack_lib::obstack_alloc(&type_obstack_entries, sizeof(memoized_entry)));
  std::memset(p, 0, sizeof(*p));
  p->outer = outer;
  p->number = ++my_memoized_entry_counter;
  return p;
}

type_level *push_type_level(stack_level *stack, obstack *ob) {
  type_level tem;
  std::memset(&tem, 0, sizeof(tem));
  tem.base.prev = stack;
  obstack_lib::obstack_finish(&type_obstack_entries);
  tem.entries = static_cast<char *>(obstack_lib::obstack_base(&type_obstack_entries));
  tem.len = 0;
  tem.type = NULL_TREE;
  return reinterpret_cast<type_level *>(push_stack_level(ob, reinterpret_cast<char *>(&tem), sizeof(tem)));
}

type_level *pop_type_level(type_level *stack) {
  obstack_lib::obstack_free(&type_obstack_entries, stack->entries);
  return reinterpret_cast<type_level *>(pop_stack_level(reinterpret_cast<stack_level *>(stack)));
}

// The pairs (class, saved table word) of a context.
tree &pair_type(type_level *level, int i) { return level->base.first[2 * i]; }
tree &pair_saved(type_level *level, int i) { return level->base.first[2 * i + 1]; }

}  // namespace

tree make_memoized_table_entry(tree type, tree name, int function_p) {
  int idx = memoized_hash(name);
  memoized_adds[function_p != 0] += 1;
  if (!CLASSTYPE_MTABLE_ENTRY(type)) {
    // The context's pairs fill the room of its level; a class that would
    // not fit is looked up without remembering, as outside any context.
    if ((type_stack->len + 1) * 2 >= type_stack->base.room) return NULL_TREE;
    grow_word(&type_obstack, type);
    grow_word(&type_obstack, nullptr);
    CLASSTYPE_MTABLE_ENTRY(type) = my_new_memoized_entry(nullptr);
    type_stack->len++;
  }
  memoized_entry *table = CLASSTYPE_MTABLE_ENTRY(type);
  tree *bucket = function_p ? &table->functions[idx] : &table->fields[idx];
  tree entry = my_tree_cons(name, NULL_TREE, *bucket);
  *bucket = entry;
  // Not filled in yet.
  TREE_TYPE(entry) = error_mark_node;
  return entry;
}

void push_memoized_context(tree type, int use_old) {
  if (prev_type_stack) {
    if (use_old && prev_type_memoized == type) {
      n_contexts_saved++;
      type_stack = prev_type_stack;
      for (int i = type_stack->len - 1; i >= 0; i--)
        CLASSTYPE_MTABLE_ENTRY(pair_type(type_stack, i)) =
            reinterpret_cast<memoized_entry *>(pair_saved(type_stack, i));
      prev_type_stack = nullptr;
      return;
    }
    pop_type_level(prev_type_stack);
    prev_type_stack = nullptr;
  }
  type_stack = push_type_level(reinterpret_cast<stack_level *>(type_stack), &type_obstack);
  type_stack->type = type;
}

void pop_memoized_context(int use_old) {
  if (!type_stack) return;
  use_old = use_old && flag_save_memoized_contexts;
  int len = type_stack->len;
  if (use_old) {
    // A context kept from an inner class stands above this level on both
    // obstacks; keeping this one instead, the inner one goes, so that this
    // level's array can grow in place again when it is reused.
    if (prev_type_stack) {
      pop_type_level(prev_type_stack);
      prev_type_stack = nullptr;
    }
    for (int i = len - 1; i >= 0; i--)
      pair_saved(type_stack, i) = reinterpret_cast<tree>(CLASSTYPE_MTABLE_ENTRY(pair_type(type_stack, i)));
    prev_type_stack = type_stack;
    prev_type_memoized = type_stack->type;
  }
  if (flag_memoize_lookups) {
    for (int i = len - 1; i >= 0; i--) {
      tree t = pair_type(type_stack, i);
      CLASSTYPE_MTABLE_ENTRY(t) = CLASSTYPE_MTABLE_ENTRY(t)->outer;
    }
  }
  if (use_old)
    type_stack = reinterpret_cast<type_level *>(type_stack->base.prev);
  else
    type_stack = pop_type_level(type_stack);
}

// ---------------------------------------------------------------------------
// Derivation distance and base nodes.

namespace {

struct distance_search {
  tree parent;
  tree *path_ptr;
  int protect;
  int rval_private;
  tree new_binfo;
  int via_virtual;
};

// The depth below BINFO (at DEPTH) at which the base S.parent is found, for
// get_base_distance: records in S the binfo found, whether the path is
// private (IS_PRIVATE) and whether it goes through a virtual base.  RVAL is
// the result so far (-1: not found yet); a second, different occurrence
// gives -2 (ambiguous), and one virtual base reached twice keeps its public
// path.  Marks the non-virtual binfos visited and, with S.path_ptr, links
// the path found through BINFO_INHERITANCE_CHAIN.
int get_base_distance_recursive(distance_search &s, tree binfo, int depth, int is_private, int rval,
                                int via_virtual) {
  if (BINFO_TYPE(binfo) == s.parent || binfo == s.parent) {
    if (rval == -1) {
      s.rval_private = is_private;
      s.new_binfo = binfo;
      s.via_virtual = via_virtual;
      return depth;
    }
    bool same_object = s.via_virtual && via_virtual && tree_int_cst_equal(BINFO_OFFSET(s.new_binfo), BINFO_OFFSET(binfo));
    if (s.via_virtual && !via_virtual) {
      s.rval_private = is_private;
      s.new_binfo = binfo;
      s.via_virtual = via_virtual;
    } else if (same_object) {
      // One virtual base object reached twice: the public path wins.
      if (s.rval_private && !is_private) {
        s.rval_private = is_private;
        s.new_binfo = binfo;
        s.via_virtual = via_virtual;
      }
      return rval;
    }
    return -2;
  }

  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  depth += 1;
  for (int i = 0; i < n_baselinks; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    // A search for one specific node must see every virtual occurrence.
    if (BINFO_MARKED(base_binfo) && TREE_CODE(s.parent) != TREE_VEC) continue;
    int via_private = s.protect && (is_private || (!TREE_VIA_PUBLIC(base_binfo) &&
                                                   !is_friend(BINFO_TYPE(binfo), current_scope())));
    int this_virtual = via_virtual || TREE_VIA_VIRTUAL(base_binfo);
    // A node reached virtually is never marked: another path may reach
    // the same class without a virtual step.
    if (!this_virtual) SET_BINFO_MARKED(base_binfo);
    int was = rval == -1 ? 3 : s.via_virtual;
    rval = get_base_distance_recursive(s, base_binfo, depth, via_private, rval, this_virtual);
    if (s.path_ptr && (rval == -1 ? 3 : s.via_virtual) != was) BINFO_INHERITANCE_CHAIN(base_binfo) = binfo;
    if (rval == -2 && s.via_virtual == 0) return rval;
  }
  return rval;
}

}  // namespace

int get_base_distance(tree parent, tree binfo, int protect, tree *path_ptr) {
  tree type;
  if (TREE_CODE(parent) != TREE_VEC) parent = TYPE_MAIN_VARIANT(parent);
  if (TREE_CODE(binfo) == TREE_VEC) {
    type = BINFO_TYPE(binfo);
  } else if (IS_AGGR_TYPE_CODE(TREE_CODE(binfo)) || TREE_CODE(binfo) == UNINSTANTIATED_P_TYPE) {
    type = binfo;
    binfo = TYPE_BINFO(type);
    if (path_ptr) BINFO_INHERITANCE_CHAIN(binfo) = NULL_TREE;
  } else {
    my_friendly_abort(92);
  }

  if (parent == type || parent == binfo) {
    if (path_ptr) *path_ptr = binfo;
    return 0;
  }

  distance_search s{parent, path_ptr, path_ptr ? 1 : protect, 0, NULL_TREE, 0};
  int rval = get_base_distance_recursive(s, binfo, 0, 0, -1, 0);
  dfs_walk(binfo, dfs_unmark, markedp);

  // An ambiguous base is reported as ambiguous, not as inaccessible.
  if (rval == -2 && protect >= 0) s.rval_private = 0;
  if (rval && protect && s.rval_private) return -3;

  // A virtual base node of the class itself.
  if (rval == -1 && TREE_CODE(parent) == TREE_VEC &&
      parent == binfo_member(BINFO_TYPE(parent), CLASSTYPE_VBASECLASSES(type))) {
    BINFO_INHERITANCE_CHAIN(parent) = binfo;
    s.new_binfo = parent;
    rval = 1;
  }
  if (path_ptr) *path_ptr = s.new_binfo;
  return rval;
}

tree get_binfo(tree parent, tree binfo, int protect) {
  tree type = NULL_TREE;
  if (TREE_CODE(parent) == TREE_VEC)
    parent = BINFO_TYPE(parent);
  else if (!IS_AGGR_TYPE_CODE(TREE_CODE(parent)))
    my_friendly_abort(89);

  if (TREE_CODE(binfo) == TREE_VEC)
    type = BINFO_TYPE(binfo);
  else if (IS_AGGR_TYPE_CODE(TREE_CODE(binfo)))
    type = binfo;
  else
    my_friendly_abort(90);

  tree rval = NULL_TREE;
  int dist = get_base_distance(parent, binfo, protect, &rval);
  if (dist == -3) {
    cp_error("fields of `%T' are inaccessible in `%T' due to private inheritance", parent, type);
    return error_mark_node;
  }
  if (dist == -2 && protect) {
    cp_error("type `%T' is ambiguous base class for type `%T'", parent, type);
    return error_mark_node;
  }
  return rval;
}

bool binfo_within_virtual_base_p(tree binfo) {
  for (tree b = binfo; b; b = BINFO_INHERITANCE_CHAIN(b))
    if (TREE_VIA_VIRTUAL(b)) return true;
  return false;
}

tree get_vbase(tree parent, tree binfo, unsigned *depth_ptr) {
  if (!depth_ptr) {
    unsigned depth = ~0u;
    return get_vbase(parent, binfo, &depth);
  }
  if (BINFO_TYPE(binfo) == parent && TREE_VIA_VIRTUAL(binfo)) {
    *depth_ptr = 0;
    return binfo;
  }
  tree rval = NULL_TREE;
  *depth_ptr = *depth_ptr - 1;
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  // After a find only shallower positions are searched; the last find wins.
  for (int i = 0; i < n_baselinks && *depth_ptr; i++) {
    tree nrval = get_vbase(parent, TREE_VEC_ELT(binfos, i), depth_ptr);
    if (nrval) rval = nrval;
  }
  *depth_ptr = *depth_ptr + 1;
  return rval;
}

tree convert_pointer_to_vbase(tree type, tree expr) {
  tree vb = get_vbase(type, TYPE_BINFO(TREE_TYPE(TREE_TYPE(expr))), nullptr);
  return convert_pointer_to_real(vb, expr);
}

// ---------------------------------------------------------------------------
// Access.

namespace {

bool static_member_p(tree field) {
  if (TREE_CODE(field) == FUNCTION_DECL) return DECL_LANG_SPECIFIC(field) && DECL_STATIC_FUNCTION_P(field);
  return TREE_STATIC(field);
}

tree field_class(tree field) {
  tree context = DECL_LANG_SPECIFIC(field) ? DECL_CLASS_CONTEXT(field) : NULL_TREE;
  if (!context) context = DECL_CONTEXT(field);
  return context;
}

bool accessibly_derived_from_p(tree base, tree derived) { return get_base_distance(base, derived, -1, nullptr) >= 0; }

}  // namespace

int compute_access(tree basetype_path, tree field) {
  if (!flag_access_control) return access_public;
  if (BINFO_TYPE(basetype_path) == current_class_type) return access_public;
  if (TREE_CODE(field) == TYPE_DECL) return access_public;

  int static_mem = static_member_p(field);
  tree previous_scope = current_scope();
  tree context = field_class(field);
  // Members of an anonymous union are checked in the union's enclosing class.
  if (context && TREE_CODE(context) == UNION_TYPE && type_identifier(context) &&
      ANON_AGGRNAME_P(type_identifier(context)))
    context = DECL_CONTEXT(field);

  if (DECL_NAME(field) && vfield_name_p(DECL_NAME(field))) return access_public;

  if (!BINFO_INHERITANCE_CHAIN(basetype_path)) {
    if (is_friend(context, previous_scope)) return access_public;
    if (TREE_PRIVATE(field)) return access_private;
    if (TREE_PROTECTED(field)) {
      if (current_class_type && static_mem && accessibly_derived_from_p(context, current_class_type))
        return access_public;
      return access_protected;
    }
    return access_public;
  }

  basetype_path = reverse_path(basetype_path);
  tree types = basetype_path;
  int via_protected = 0;
  int access = access_default;
  int protected_ok =
      static_mem && current_class_type && accessibly_derived_from_p(BINFO_TYPE(types), current_class_type);
  tree access_list = DECL_LANG_SPECIFIC(field) ? DECL_ACCESS(field) : NULL_TREE;
  while (true) {
    tree type = BINFO_TYPE(types);
    int private_ok = 0;
    // Friends of a class see the protected members of its bases; a class
    // is its own friend.
    if (is_friend(type, previous_scope)) {
      protected_ok = 1;
      private_ok = 1;
    }
    tree member = purpose_member(type, access_list);
    if (member) {
      access = access_code_of(TREE_VALUE(member));
      break;
    }
    types = BINFO_INHERITANCE_CHAIN(types);
    if (!types) break;
    if (TREE_VIA_PROTECTED(types)) {
      via_protected = 1;
    } else if (!TREE_VIA_PUBLIC(types) && !private_ok) {
      access = access_private;
      break;
    }
  }
  reverse_path(basetype_path);

  if (access == access_default) {
    if (is_friend(context, previous_scope))
      access = access_public;
    else if (TREE_PRIVATE(field))
      access = access_private;
    else if (TREE_PROTECTED(field))
      access = access_protected;
    else
      access = access_public;
  }
  if (access == access_public && via_protected) access = access_protected;
  if (access == access_protected && protected_ok) access = access_public;
  return access;
}

// ---------------------------------------------------------------------------
// Members declared in one class.

namespace {

// What a complete class of many fields keeps about its field chain, so that
// the members and the data members of a class of N members are not walked
// for each of them: the first field of each name with its position, the
// positions of the unnamed fields (an anonymous union's members are
// searched in its place), and the data members in order. A class's fields
// are fixed once it is laid out; the chain's ends and the size tell a
// record from a class defined anew.
constexpr int indexed_fields = 16;

struct field_index {
  tree head = NULL_TREE, last = NULL_TREE, size = NULL_TREE;
  std::unordered_map<tree, std::pair<tree, size_t>> first_of_name;
  std::vector<std::pair<tree, size_t>> unnamed;
  std::vector<tree> field_decls;
};
std::unordered_map<tree, field_index> field_indexes;

bool field_index_holds(const field_index &index, tree type) {
  return index.head == TYPE_FIELDS(type) && index.size == TYPE_SIZE(type) && index.last && !TREE_CHAIN(index.last);
}

// TYPE's record, or null for a class not laid out or of few fields.
field_index *index_of_fields(tree type) {
  if (!TYPE_SIZE(type) || !TYPE_FIELDS(type)) return nullptr;
  auto at = field_indexes.find(type);
  if (at != field_indexes.end() && field_index_holds(at->second, type)) return &at->second;
  int count = 0;
  for (tree field = TYPE_FIELDS(type); field && count <= indexed_fields; field = TREE_CHAIN(field)) count++;
  if (count <= indexed_fields) return nullptr;
  field_index &index = field_indexes[type];
  index = field_index();
  index.head = TYPE_FIELDS(type);
  index.size = TYPE_SIZE(type);
  size_t position = 0;
  for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field), position++) {
    if (!DECL_NAME(field))
      index.unnamed.emplace_back(field, position);
    else
      index.first_of_name.try_emplace(DECL_NAME(field), field, position);
    if (TREE_CODE(field) == FIELD_DECL) index.field_decls.push_back(field);
    index.last = field;
  }
  return &index;
}

}  // namespace

const std::vector<tree> *kept_field_decls(tree type) {
  field_index *index = index_of_fields(type);
  return index ? &index->field_decls : nullptr;
}

tree lookup_field_1(tree type, tree name) {
  n_calls_lookup_field_1++;
  field_index *index = name ? index_of_fields(type) : nullptr;
  if (index) {
    auto named = index->first_of_name.find(name);
    size_t until = named == index->first_of_name.end() ? SIZE_MAX : named->second.second;
    for (auto [field, position] : index->unnamed) {
      if (position > until) break;
      if (TREE_CODE(TREE_TYPE(field)) == UNION_TYPE)
        if (tree temp = lookup_field_1(TREE_TYPE(field), name)) return temp;
    }
    if (named != index->first_of_name.end()) {
      tree field = named->second.first;
      if ((TREE_CODE(field) == VAR_DECL || TREE_CODE(field) == CONST_DECL) && DECL_ASSEMBLER_NAME(field))
        Orv_xref_ref(current_function_decl, IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(field)));
      return field;
    }
  } else {
    for (tree field = TYPE_FIELDS(type); field; field = TREE_CHAIN(field)) {
      n_fields_searched++;
      if (!DECL_NAME(field) && TREE_CODE(TREE_TYPE(field)) == UNION_TYPE) {
        tree temp = lookup_field_1(TREE_TYPE(field), name);
        if (temp) return temp;
      }
      if (DECL_NAME(field) == name) {
        if ((TREE_CODE(field) == VAR_DECL || TREE_CODE(field) == CONST_DECL) && DECL_ASSEMBLER_NAME(field))
          Orv_xref_ref(current_function_decl, IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(field)));
        return field;
      }
    }
  }
  if (name == _vptr_name && TYPE_LANG_SPECIFIC(type) && TYPE_VIRTUAL_P(type)) {
    // The class's own virtual-table pointer field.
    return TYPE_VFIELD(type);
  }
  return NULL_TREE;
}

namespace {

// The slot of each name in a long method vector. Slots after the first are
// never replaced in a vector (a class given a new name gets a new vector),
// so a vector's index stays true for as long as the vector lives.
constexpr int indexed_method_slots = 16;
std::unordered_map<tree, std::unordered_map<tree, int>> method_vec_indexes;

int indexed_method_slot(tree method_vec, tree name) {
  auto [at, made] = method_vec_indexes.try_emplace(method_vec);
  std::unordered_map<tree, int> &slots = at->second;
  if (made) {
    for (int i = TREE_VEC_LENGTH(method_vec); i-- > 1;)
      if (tree fn = TREE_VEC_ELT(method_vec, i)) slots[DECL_NAME(fn)] = i;
  }
  auto found = slots.find(name);
  return found == slots.end() ? -1 : found->second;
}

}  // namespace

int lookup_fnfields_1(tree type, tree name) {
  // By plain name: a caller using the slot found reads the vector again.
  tree method_vec = TYPE_LANG_SPECIFIC(type) ? CLASSTYPE_METHOD_VEC_RAW(type) : NULL_TREE;
  if (!method_vec) return -1;
  n_calls_lookup_fnfields_1++;
  int len = TREE_VEC_LENGTH(method_vec);
  if (len > 0 && TREE_VEC_ELT(method_vec, 0) && name == constructor_name(type)) return 0;
  if (len > indexed_method_slots) return indexed_method_slot(method_vec, name);
  for (int i = 1; i < len; i++) {
    tree fn = TREE_VEC_ELT(method_vec, i);
    n_outer_fields_searched++;
    if (fn && DECL_NAME(fn) == name) return i;
  }
  return -1;
}

int lookup_fnfields_here(tree type, tree name) {
  int idx = lookup_fnfields_1(type, name);
  if (idx <= 0) return idx;
  for (tree fndecl = TREE_VEC_ELT(CLASSTYPE_METHOD_VEC(type), idx); fndecl;
       fndecl = DECL_LANG_SPECIFIC(fndecl) ? DECL_NEXT_OVERLOAD(fndecl) : NULL_TREE) {
    tree ctx = DECL_LANG_SPECIFIC(fndecl) ? DECL_CLASS_CONTEXT(fndecl) : DECL_CONTEXT(fndecl);
    if (ctx && TYPE_MAIN_VARIANT(ctx) == TYPE_MAIN_VARIANT(type)) return idx;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Subobjects.

int is_subobject_of_p(tree parent, tree binfo) {
  if (parent == binfo) return 1;
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  for (int i = 0; i < n_baselinks; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    if (TREE_VIA_VIRTUAL(base_binfo)) base_binfo = TYPE_BINFO(BINFO_TYPE(base_binfo));
    if (is_subobject_of_p(parent, base_binfo)) return 1;
  }
  return 0;
}

int hides(tree hider, tree hidee) { return is_subobject_of_p(hidee, hider); }

// ---------------------------------------------------------------------------
// Member lookups through the lattice.

namespace {

// A queued entry of the member lookups: {value the hiding node, chain the
// path node {value the base node, chain the path of its class}}.
tree queue_base(tree base_binfo, tree hiding_base, tree basetype_chain) {
  tree btypes = my_tree_cons(NULL_TREE, base_binfo, basetype_chain);
  TREE_VIA_PUBLIC(btypes) = TREE_VIA_PUBLIC(base_binfo);
  TREE_VIA_PROTECTED(btypes) = TREE_VIA_PROTECTED(base_binfo);
  TREE_VIA_VIRTUAL(btypes) = TREE_VIA_VIRTUAL(base_binfo);
  tree hiding = TREE_VIA_VIRTUAL(base_binfo) ? TYPE_BINFO(BINFO_TYPE(hiding_base)) : hiding_base;
  return my_tree_cons(NULL_TREE, hiding, btypes);
}

// Queues every direct base of BINFO not yet queued, pairing it with the
// base at the same place under BINFO_H.
void queue_bases(tree binfo, tree binfo_h, tree basetype_chain, int &tail) {
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  for (int i = 0; i < n_baselinks; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    if (BINFO_FIELDS_MARKED(base_binfo)) continue;
    SET_BINFO_FIELDS_MARKED(base_binfo);
    grow_word(&search_obstack, queue_base(base_binfo, BINFO_BASETYPE(binfo_h, i), basetype_chain));
    tail += 1;
    keep_level_room(search_stack, tail);
  }
}

// Takes the queued entry at HEAD: sets the derived link of its node and
// returns the path node; *BINFO_H gets the hiding node.
tree take_queued(int head, tree *binfo_h) {
  tree entry = search_stack->first[head];
  *binfo_h = TREE_VALUE(entry);
  tree basetype_chain = TREE_CHAIN(entry);
  tree basetype_path = TREE_VALUE(basetype_chain);
  BINFO_INHERITANCE_CHAIN(basetype_path) =
      TREE_CHAIN(basetype_chain) ? TREE_VALUE(TREE_CHAIN(basetype_chain)) : NULL_TREE;
  return basetype_chain;
}

void clear_queued_marks(int tail) {
  for (int i = 0; i < tail; i++) CLEAR_BINFO_FIELDS_MARKED(TREE_VALUE(TREE_CHAIN(search_stack->first[i])));
}

// A static member, type or enumerator: one declaration however reached.
bool shared_member_p(tree decl) {
  return TREE_CODE(decl) == TYPE_DECL || TREE_CODE(decl) == VAR_DECL || TREE_CODE(decl) == CONST_DECL;
}

// The member-tag adjustments of a find: with WANT_TYPE a non-type find is
// replaced by the member tag of the name; without it a type hidden by a
// member function of the class counts as not found.
tree adjust_for_type_wanted(tree rval, tree type, tree name, int want_type) {
  if (!rval) return rval;
  if (want_type) {
    if (TREE_CODE(rval) != TYPE_DECL) {
      rval = purpose_member(name, CLASSTYPE_TAGS(type));
      if (rval) rval = TYPE_NAME(TREE_VALUE(rval));
    }
  } else if (TREE_CODE(rval) == TYPE_DECL && lookup_fnfields_here(type, name) >= 0) {
    rval = NULL_TREE;
  }
  return rval;
}

tree member_context(tree decl) {
  tree ctx = DECL_LANG_SPECIFIC(decl) ? DECL_CLASS_CONTEXT(decl) : NULL_TREE;
  return ctx ? ctx : DECL_CONTEXT(decl);
}

}  // namespace

namespace {

// One data-member lookup: the name, what the caller wants reported, the
// class searched (the one last looked at during the search of the bases),
// the memoized entry being filled, and what was found with its access.
struct field_lookup {
  tree name;
  int protect;  // 2 once an ambiguity is reported whatever was asked
  int want_type;
  int vbase_name = 0;
  tree type = NULL_TREE;
  tree basetype_path = NULL_TREE;
  tree entry = NULL_TREE;
  const char *errstr = nullptr;
  int this_v = access_default;
  int own_access = access_default;
  tree rval = NULL_TREE;
  tree rval_binfo = NULL_TREE;
  tree rval_binfo_h = NULL_TREE;
  int tail = 0;  // the bases queued by the search
};

// A search from class TYPE itself starts at its own base node, marked as
// reached publicly and from nowhere; returns the node.
tree start_field_lookup_marks(tree type) {
  tree binfo = TYPE_BINFO(type);
  TREE_VIA_PUBLIC(binfo) = 1;
  BINFO_INHERITANCE_CHAIN(binfo) = NULL_TREE;
  return binfo;
}

// The class searched and the path it is reached by.
void start_field_lookup(field_lookup &l, tree xbasetype) {
  if (TREE_CODE(xbasetype) == TREE_VEC) {
    l.type = BINFO_TYPE(xbasetype);
    l.basetype_path = xbasetype;
  } else if (IS_AGGR_TYPE_CODE(TREE_CODE(xbasetype))) {
    l.type = xbasetype;
    l.basetype_path = start_field_lookup_marks(l.type);
  } else {
    my_friendly_abort(97);
  }
}

// The answer memoized for the class, if any: its message is given again
// when the caller wants it. True when *RESULT is the answer.
bool memoized_field(field_lookup &l, tree *result) {
  int index = memoized_hash(l.name);
  if (!(TYPE_LANG_SPECIFIC(l.type) && CLASSTYPE_MTABLE_ENTRY(l.type))) return false;
  tree tem = CLASSTYPE_MTABLE_ENTRY(l.type)->fields[index];
  while (tem && TREE_PURPOSE(tem) != l.name) {
    memoized_fields_searched[0]++;
    tem = TREE_CHAIN(tem);
  }
  if (!tem) return false;
  if (l.protect && TREE_TYPE(tem) && TREE_TYPE(tem) != error_mark_node) {
    tree where = TREE_VALUE(tem) ? member_context(TREE_VALUE(tem)) : l.type;
    cp_error(TREE_STRING_POINTER(TREE_TYPE(tem)), l.name, where);
    *result = error_mark_node;
    return true;
  }
  if (!TREE_VALUE(tem))
    memoized_fast_rejects[0] += 1;
  else
    memoized_fast_finds[0] += 1;
  *result = TREE_VALUE(tem);
  return true;
}

// A member of the class itself, with the message its access calls for.
// True when the name is the class's own and *RESULT the answer.
bool field_of_class_itself(field_lookup &l, tree *result) {
  l.rval = lookup_field_1(l.type, l.name);
  if (!(l.rval || lookup_fnfields_here(l.type, l.name) >= 0)) return false;
  l.rval = adjust_for_type_wanted(l.rval, l.type, l.name, l.want_type);
  if (l.protect && l.rval) {
    if (TREE_PRIVATE(l.rval) || TREE_PROTECTED(l.rval)) l.this_v = compute_access(l.basetype_path, l.rval);
    if (TREE_CODE(l.rval) == CONST_DECL) {
      if (l.this_v == access_private)
        l.errstr = "enum `%D' is a private value of class `%T'";
      else if (l.this_v == access_protected)
        l.errstr = "enum `%D' is a protected value of class `%T'";
    } else {
      if (l.this_v == access_private)
        l.errstr = "member `%D' is a private member of class `%T'";
      else if (l.this_v == access_protected)
        l.errstr = "member `%D' is a protected member of class `%T'";
    }
  }
  if (l.entry) {
    TREE_TYPE(l.entry) = l.errstr ? my_build_string(l.errstr) : NULL_TREE;
    TREE_VALUE(l.entry) = l.rval;
  }
  if (l.errstr && l.protect) {
    cp_error(l.errstr, l.name, l.type);
    *result = error_mark_node;
    return true;
  }
  *result = l.rval;
  return true;
}

// The bases searched breadth first (the ambiguity check relies on the
// order): a find along a path that the earlier find does not hide, and
// that does not hide it, is ambiguous.
void search_bases_for_field(field_lookup &l) {
  tree basetype_chain = build_tree_list(NULL_TREE, l.basetype_path);
  TREE_VIA_PUBLIC(basetype_chain) = TREE_VIA_PUBLIC(l.basetype_path);
  TREE_VIA_PROTECTED(basetype_chain) = TREE_VIA_PROTECTED(l.basetype_path);
  TREE_VIA_VIRTUAL(basetype_chain) = TREE_VIA_VIRTUAL(l.basetype_path);

  int head = 0;
  tree binfo = l.basetype_path, binfo_h = binfo;
  while (true) {
    queue_bases(binfo, binfo_h, basetype_chain, l.tail);
    if (head >= l.tail) break;
    basetype_chain = take_queued(head++, &binfo_h);
    l.basetype_path = TREE_VALUE(basetype_chain);
    binfo = l.basetype_path;
    l.type = BINFO_TYPE(binfo);

    tree nval = lookup_field_1(l.type, l.name);
    if (!nval && lookup_fnfields_here(l.type, l.name) < 0) continue;
    if (nval && nval == l.rval && shared_member_p(nval)) {
      // The same member along another path.
    } else if (l.rval_binfo && hides(l.rval_binfo_h, binfo_h)) {
      // Hidden by what was found before.
    } else if (!l.rval_binfo || hides(binfo_h, l.rval_binfo_h)) {
      l.rval = nval;  // none for a hiding member function
      if (nval) {
        if (l.entry || l.protect) l.this_v = compute_access(l.basetype_path, l.rval);
        l.rval_binfo = binfo;
        l.rval_binfo_h = binfo_h;
        if (l.vbase_name) break;
        continue;
      }
      l.rval_binfo = binfo;
      l.rval_binfo_h = binfo_h;
    } else {
      l.errstr = "request for member `%D' is ambiguous";
      l.protect = 2;
      break;
    }
  }
}

// What the search found, as the caller wants it; access declarations
// that give it different access along different paths conflict.
void settle_found_field(field_lookup &l) {
  if (l.entry) TREE_VALUE(l.entry) = l.rval;
  if (l.rval_binfo) l.rval = adjust_for_type_wanted(l.rval, BINFO_TYPE(l.rval_binfo), l.name, l.want_type);
  // Nothing visible: nothing to report either, also after an ambiguity
  // between a hiding member function and a data member.
  if (!l.rval) l.errstr = nullptr;

  if (l.rval && !l.errstr && ((l.protect & 1) || l.entry) && DECL_LANG_SPECIFIC(l.rval) && DECL_ACCESS(l.rval)) {
    for (int i = 0; i < l.tail; i++) {
      tree node = TREE_VALUE(TREE_CHAIN(search_stack->first[i]));
      if (l.this_v != access_default) {
        int new_v = compute_access(node, l.rval);
        if (new_v != l.this_v) {
          l.errstr = "conflicting access to member `%D'";
          l.this_v = access_default;
        }
        l.own_access = new_v;
      }
    }
  }
}

// The message the member's access calls for, memoized and given.
tree report_field_access(field_lookup &l) {
  if (l.rval && !l.errstr) {
    if (l.own_access == access_private)
      l.errstr = "member `%D' declared private";
    else if (l.own_access == access_protected)
      l.errstr = "member `%D' declared protected";
    else if (l.this_v == access_private)
      l.errstr = TREE_PRIVATE(l.rval) ? "member `%D' is private" : "member `%D' is from private base class";
    else if (l.this_v == access_protected)
      l.errstr = TREE_PROTECTED(l.rval) ? "member `%D' is protected" : "member `%D' is from protected base class";
  }
  if (l.entry) TREE_TYPE(l.entry) = l.errstr ? my_build_string(l.errstr) : NULL_TREE;
  if (l.errstr && l.protect) {
    cp_error(l.errstr, l.name, l.rval_binfo ? BINFO_TYPE(l.rval_binfo) : l.type);
    l.rval = error_mark_node;
  }
  return l.rval;
}

}  // namespace

tree lookup_field(tree xbasetype, tree name, int protect, int want_type) {
  field_lookup l{name, protect, want_type};
  l.vbase_name = vbase_name_p(l.name);
  // A template instance's members are stored under the template's name.
  if (IDENTIFIER_TEMPLATE(l.name)) l.name = constructor_name(l.name);

  start_field_lookup(l, xbasetype);
  tree result;
  if (memoized_field(l, &result)) return result;

  n_calls_lookup_field++;
  if (l.protect && flag_memoize_lookups && !global_bindings_p() && TYPE_LANG_SPECIFIC(l.type))
    l.entry = make_memoized_table_entry(l.type, l.name, 0);
  if (field_of_class_itself(l, &result)) return result;

  search_stack = push_search_level(search_stack, &search_obstack);
  search_bases_for_field(l);
  settle_found_field(l);
  clear_queued_marks(l.tail);
  search_stack = pop_search_level(search_stack);
  return report_field_access(l);
}

namespace {

// The class whose member the declaration T is, if any.
tree class_of_member_decl(tree t) {
  tree context = DECL_CONTEXT(t);
  return context && TREE_CODE(context) == RECORD_TYPE ? context : NULL_TREE;
}

// The class enclosing class CONTEXT, if any.
tree next_enclosing_record(tree context) {
  return TREE_CHAIN(context) ? class_of_member_decl(TREE_CHAIN(context)) : NULL_TREE;
}

// A class in which lookup_field finds nothing, reports nothing and
// remembers nothing, whatever the name: no members yet (an enclosing class
// still being defined), no bases, no virtual-table field and no memoized
// lookups. Only the marks on its own base node are left to set.
bool nothing_to_find_p(tree type, int complain) {
  tree binfo = TYPE_BINFO(type);
  if (TYPE_FIELDS(type) || !binfo || BINFO_BASETYPES(binfo) || TYPE_VIRTUAL_P(type)) return false;
  if (complain && flag_memoize_lookups) return false;
  return !TYPE_LANG_SPECIFIC(type) || (!CLASSTYPE_METHOD_VEC_RAW(type) && !CLASSTYPE_MTABLE_ENTRY(type));
}

bool being_defined_p(tree type) { return TYPE_LANG_SPECIFIC(type) && TYPE_BEING_DEFINED(type); }

// For a class being defined that has nothing to find, the first class
// after it along the enclosing chain that is not such a class (null at
// the end). The classes passed over enclose it, so they stay open and
// empty, and the marks on their base nodes stay set, as long as it is
// being defined; its entry goes when its definition ends.
std::unordered_map<tree, tree> past_empty_enclosing;

// The class to look in after CONTEXT, a class with nothing to find, once
// its marks and those of the empty open classes around it are set.
tree past_empty_classes(tree context) {
  if (!being_defined_p(context)) {
    start_field_lookup_marks(context);
    return next_enclosing_record(context);
  }
  std::vector<tree> passed;
  while (context && being_defined_p(context) && nothing_to_find_p(context, 0)) {
    auto known = past_empty_enclosing.find(context);
    if (known != past_empty_enclosing.end()) {
      context = known->second;
      break;
    }
    start_field_lookup_marks(context);
    passed.push_back(context);
    context = next_enclosing_record(context);
  }
  for (tree t : passed) past_empty_enclosing[t] = context;
  return context;
}

}  // namespace

void nested_lookup_class_defined(tree type) { past_empty_enclosing.erase(type); }

tree lookup_nested_field(tree name, int complain) {
  tree id = NULL_TREE;
  if (!current_class_type || !TREE_CHAIN(current_class_type)) return NULL_TREE;
  // The declaration naming the current class as a nested class leads to
  // the enclosing classes. After errors a class can be named inside
  // itself: a class met again ends the walk. Without errors the chain ends,
  // and a deep nest of open classes with nothing in them yet is passed over
  // at once (memoized lookups are made in each class, so then each is
  // visited).
  tree context = class_of_member_decl(TREE_CHAIN(current_class_type));
  const bool pass_open_classes = errorcount == 0 && sorrycount == 0 && !flag_memoize_lookups;
  std::size_t classes = pass_open_classes ? SIZE_MAX : distinct_chain_length(context, next_enclosing_record);
  for (std::size_t i = 0; context && i < classes; i++) {
    if (nothing_to_find_p(context, complain)) {
      if (pass_open_classes) {
        context = past_empty_classes(context);
      } else {
        start_field_lookup_marks(context);
        context = next_enclosing_record(context);
      }
      continue;
    }
    id = lookup_field(context, name, complain, 0);
    if (id == error_mark_node) {
      id = NULL_TREE;
    } else if (id) {
      if (TREE_CODE(id) == FIELD_DECL && id != error_mark_node && TREE_TYPE(id) != error_mark_node) {
        if (complain) {
          error("assignment to non-static member `%s' of enclosing class `%s'", lang_printable_name(id),
                IDENTIFIER_POINTER(type_identifier(context)));
          // Reported once.
          TREE_TYPE(id) = error_mark_node;
          break;
        }
        id = NULL_TREE;
      } else {
        break;
      }
    }
    context = next_enclosing_record(context);
  }
  return id;
}

namespace {

// One member-function lookup: the name, whether every function along every
// path is wanted (find_all) and whether failures are reported, the class
// searched (the one last looked at during the search of the bases), the
// memoized entry being filled, and the baselinks found.
struct fnfields_lookup {
  tree name;
  int protect;
  int find_all;
  tree basetype_path;
  tree type = NULL_TREE;
  tree entry = NULL_TREE;
  const char *errstr = nullptr;
  tree rvals = NULL_TREE;
  tree rval_field = NULL_TREE;  // a data member of the name found instead
  tree rval_binfo = NULL_TREE;
  tree rval_binfo_h = NULL_TREE;
  int tail = 0;  // the bases queued by the search
};

// The answer memoized for the class, if any. True when *RESULT is the
// answer.
bool memoized_fnfields(fnfields_lookup &l, tree *result) {
  int index = memoized_hash(l.name);
  if (l.find_all || !TYPE_LANG_SPECIFIC(l.type) || !CLASSTYPE_MTABLE_ENTRY(l.type)) return false;
  tree tem = CLASSTYPE_MTABLE_ENTRY(l.type)->functions[index];
  while (tem && TREE_PURPOSE(tem) != l.name) {
    memoized_fields_searched[1]++;
    tem = TREE_CHAIN(tem);
  }
  if (!tem) return false;
  if (l.protect && TREE_TYPE(tem) && TREE_TYPE(tem) != error_mark_node) {
    cp_error(TREE_STRING_POINTER(TREE_TYPE(tem)), l.name);
    *result = error_mark_node;
    return true;
  }
  if (!TREE_VALUE(tem)) {
    memoized_fast_rejects[1] += 1;
    *result = NULL_TREE;
    return true;
  }
  // The remembered baselink serves as it is only along the same path.
  tree baselink = TREE_VALUE(tem);
  tree memoized = TREE_PURPOSE(baselink);
  tree these = l.basetype_path;
  while (memoized && these) {
    memoized_fields_searched[1]++;
    if (memoized != these) break;
    memoized = BINFO_INHERITANCE_CHAIN(memoized);
    these = BINFO_INHERITANCE_CHAIN(these);
  }
  if (memoized == these) {
    memoized_fast_finds[1] += 1;
    *result = baselink;
    return true;
  }
  tree copy = tree_cons(l.basetype_path, TREE_VALUE(baselink), TREE_CHAIN(baselink));
  TREE_TYPE(copy) = TREE_TYPE(baselink);
  *result = copy;
  return true;
}

// The functions of the class itself, memoized. True when the class has
// functions of the name and *RESULT is their baselink; a data member of
// the name is kept for the search of the bases.
bool fnfields_of_class_itself(fnfields_lookup &l, tree *result) {
  int idx = lookup_fnfields_here(l.type, l.name);
  l.rval_field = idx < 0 ? lookup_field_1(l.type, l.name) : NULL_TREE;
  if (idx >= 0 || l.rval_field) {
    l.rval_binfo = l.basetype_path;
    l.rval_binfo_h = l.rval_binfo;
  }
  if (idx < 0) return false;
  l.rvals = my_tree_cons(l.basetype_path, TREE_VEC_ELT(CLASSTYPE_METHOD_VEC(l.type), idx), l.rvals);
  if (BINFO_BASETYPES(l.basetype_path) && CLASSTYPE_BASELINK_VEC(l.type))
    TREE_TYPE(l.rvals) = TREE_VEC_ELT(CLASSTYPE_BASELINK_VEC(l.type), idx);
  if (l.entry) {
    TREE_VALUE(l.entry) = l.rvals;
    TREE_TYPE(l.entry) = NULL_TREE;
  }
  *result = l.rvals;
  return true;
}

// The path node the search of the bases starts from: the class's own list
// when the lookup starts at the class itself.
tree start_of_fnfields_search(fnfields_lookup &l) {
  tree basetype_chain;
  if (l.basetype_path == TYPE_BINFO(l.type)) {
    basetype_chain = CLASSTYPE_BINFO_AS_LIST(l.type);
    TREE_VIA_PUBLIC(basetype_chain) = 1;
    TREE_VIA_PUBLIC(l.basetype_path) = 1;
    BINFO_INHERITANCE_CHAIN(l.basetype_path) = NULL_TREE;
  } else {
    basetype_chain = build_tree_list(NULL_TREE, l.basetype_path);
    TREE_VIA_PUBLIC(basetype_chain) = TREE_VIA_PUBLIC(l.basetype_path);
    TREE_VIA_PROTECTED(basetype_chain) = TREE_VIA_PROTECTED(l.basetype_path);
    TREE_VIA_VIRTUAL(basetype_chain) = TREE_VIA_VIRTUAL(l.basetype_path);
  }
  return basetype_chain;
}

// The bases searched breadth first: the functions found along a path that
// hides the earlier find replace it (find_all keeps every one); a find
// that neither hides nor is hidden is ambiguous.
void search_bases_for_fnfields(fnfields_lookup &l, tree basetype_chain) {
  int head = 0;
  tree binfo = l.basetype_path, binfo_h = binfo;
  while (true) {
    queue_bases(binfo, binfo_h, basetype_chain, l.tail);
    if (head >= l.tail) break;
    basetype_chain = take_queued(head++, &binfo_h);
    l.basetype_path = TREE_VALUE(basetype_chain);
    binfo = l.basetype_path;
    l.type = BINFO_TYPE(binfo);

    int idx = lookup_fnfields_here(l.type, l.name);
    tree field = idx < 0 && !l.find_all ? lookup_field_1(l.type, l.name) : NULL_TREE;
    if (idx < 0 && !field) continue;
    if (field && field == l.rval_field && shared_member_p(field)) {
      // A static member, type or enumerator reached along another path is
      // one member, as for the data-member lookup.
    } else if (l.rval_binfo && !l.find_all && hides(l.rval_binfo_h, binfo_h)) {
      // Hidden by what was found before.
    } else if (!l.rval_binfo || l.find_all || hides(binfo_h, l.rval_binfo_h)) {
      if (idx >= 0) {
        l.rvals = my_tree_cons(l.basetype_path, TREE_VEC_ELT(CLASSTYPE_METHOD_VEC(l.type), idx), l.rvals);
        if (BINFO_BASETYPES(TYPE_BINFO(l.type)) && CLASSTYPE_BASELINK_VEC(l.type))
          TREE_TYPE(l.rvals) = TREE_VEC_ELT(CLASSTYPE_BASELINK_VEC(l.type), idx);
      } else {
        // A data member hides the functions found before.
        l.rvals = NULL_TREE;
      }
      l.rval_field = field;
      l.rval_binfo = binfo;
      l.rval_binfo_h = binfo_h;
    } else {
      l.errstr = "request for method `%D' is ambiguous";
      l.rvals = error_mark_node;
      break;
    }
  }
}

// What the search found, memoized, and its ambiguity reported.
tree report_fnfields(fnfields_lookup &l) {
  if (l.entry) {
    if (l.errstr) {
      TREE_TYPE(l.entry) = my_build_string(l.errstr);
    } else {
      TREE_TYPE(l.entry) = NULL_TREE;
      TREE_VALUE(l.entry) = l.rvals;
    }
  }
  if (l.errstr && l.protect) {
    cp_error(l.errstr, l.name);
    l.rvals = error_mark_node;
  }
  return l.rvals;
}

}  // namespace

tree lookup_fnfields(tree basetype_path, tree name, int complain) {
  int find_all = 0;
  int protect = complain;
  if (complain == -1) {
    find_all = 1;
    protect = complain = 0;
  }
  if (IDENTIFIER_TEMPLATE(name)) name = constructor_name(name);

  fnfields_lookup l{name, protect, find_all, basetype_path};
  l.type = BINFO_TYPE(basetype_path);
  tree result;
  if (memoized_fnfields(l, &result)) return result;

  n_calls_lookup_fnfields++;
  if (l.protect && flag_memoize_lookups && !global_bindings_p() && TYPE_LANG_SPECIFIC(l.type))
    l.entry = make_memoized_table_entry(l.type, l.name, 1);
  if (fnfields_of_class_itself(l, &result)) return result;

  tree basetype_chain = start_of_fnfields_search(l);
  search_stack = push_search_level(search_stack, &search_obstack);
  search_bases_for_fnfields(l, basetype_chain);
  clear_queued_marks(l.tail);
  search_stack = pop_search_level(search_stack);
  return report_fnfields(l);
}

// ---------------------------------------------------------------------------
// Walks.

tree breadth_first_search(tree binfo, tree (*testfn)(tree, int), int (*qfn)(tree, int)) {
  int head = 0, tail = 0;
  tree rval = NULL_TREE;
  search_stack = push_search_level(search_stack, &search_obstack);
  while (true) {
    tree binfos = BINFO_BASETYPES(binfo);
    int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
    for (int i = 0; i < n_baselinks; i++) {
      tree base_binfo = TREE_VEC_ELT(binfos, i);
      if (BINFO_MARKED(base_binfo) || (qfn && !qfn(binfo, i))) continue;
      SET_BINFO_MARKED(base_binfo);
      grow_word(&search_obstack, binfo);
      grow_word(&search_obstack, reinterpret_cast<void *>(static_cast<std::intptr_t>(i)));
      tail += 2;
      keep_level_room(search_stack, tail);
    }
    if (head >= tail) {
      rval = NULL_TREE;
      break;
    }
    binfo = search_stack->first[head++];
    int i = static_cast<int>(reinterpret_cast<std::intptr_t>(search_stack->first[head++]));
    rval = testfn(binfo, i);
    if (rval) break;
    binfo = BINFO_BASETYPE(binfo, i);
  }
  for (int k = 0; k < tail; k += 2) {
    tree b = search_stack->first[k];
    int i = static_cast<int>(reinterpret_cast<std::intptr_t>(search_stack->first[k + 1]));
    CLEAR_BINFO_MARKED(BINFO_BASETYPE(b, i));
  }
  search_stack = pop_search_level(search_stack);
  return rval;
}

namespace {

// The class of the I-th base of BINFO, or BINFO's own class for a
// negative I.
tree base_class_of(tree binfo, int i) { return i < 0 ? BINFO_TYPE(binfo) : BINFO_TYPE(BINFO_BASETYPE(binfo, i)); }

}  // namespace

int tree_needs_constructor_p(tree binfo, int i) {
  my_friendly_assert(i != 0, 296);
  return TYPE_NEEDS_CONSTRUCTING(base_class_of(binfo, i)) ? 1 : 0;
}

int tree_has_any_destructor_p(tree binfo, int i) { return TYPE_NEEDS_DESTRUCTOR(base_class_of(binfo, i)) ? 1 : 0; }

tree get_virtual_destructor(tree binfo, int i) {
  tree type = base_class_of(binfo, i);
  if (TYPE_HAS_DESTRUCTOR(type) && CLASSTYPE_METHOD_VEC(type)) {
    tree dtor = TREE_VEC_ELT(CLASSTYPE_METHOD_VEC(type), 0);
    if (dtor && DECL_VINDEX(dtor)) return dtor;
  }
  return NULL_TREE;
}

namespace {

// EXPR, a pointer to a class, converted to a pointer to its direct base
// TO_TYPE.
tree convert_pointer_to_single_level(tree to_type, tree expr) {
  tree binfo_of_derived = TYPE_BINFO(TREE_TYPE(TREE_TYPE(expr)));
  tree last = get_binfo(to_type, TREE_TYPE(TREE_TYPE(expr)), 0);
  BINFO_INHERITANCE_CHAIN(last) = binfo_of_derived;
  BINFO_INHERITANCE_CHAIN(binfo_of_derived) = NULL_TREE;
  return build_vbase_path(PLUS_EXPR, build_pointer_type(to_type), expr, last, 1);
}

}  // namespace

void dfs_walk(tree binfo, void (*fn)(tree), int (*qfn)(tree)) {
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  for (int i = 0; i < n_baselinks; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    if (qfn && !qfn(base_binfo)) continue;
    if (fn == dfs_init_vbase_pointers) {
      // Keep the running pointer to the subobject being visited.
      tree saved = vbase_decl_ptr_intermediate;
      if (TREE_VIA_VIRTUAL(base_binfo)) {
        vbase_decl_ptr_intermediate = CLASSTYPE_SEARCH_SLOT(BINFO_TYPE(base_binfo));
      } else {
        vbase_decl_ptr_intermediate =
            convert_pointer_to_single_level(BINFO_TYPE(base_binfo), vbase_decl_ptr_intermediate);
      }
      dfs_walk(base_binfo, fn, qfn);
      vbase_decl_ptr_intermediate = saved;
      continue;
    }
    dfs_walk(base_binfo, fn, qfn);
  }
  fn(binfo);
}

int markedp(tree binfo) { return BINFO_MARKED(binfo); }
int unmarkedp(tree binfo) { return BINFO_MARKED(binfo) == 0; }
int bfs_markedp(tree binfo, int i) { return BINFO_MARKED(BINFO_BASETYPE(binfo, i)); }
int bfs_unmarkedp(tree binfo, int i) { return BINFO_MARKED(BINFO_BASETYPE(binfo, i)) == 0; }
int marked_vtable_pathp(tree binfo) { return BINFO_VTABLE_PATH_MARKED(binfo); }
int unmarked_vtable_pathp(tree binfo) { return BINFO_VTABLE_PATH_MARKED(binfo) == 0; }
int bfs_marked_vtable_pathp(tree binfo, int i) { return BINFO_VTABLE_PATH_MARKED(BINFO_BASETYPE(binfo, i)); }
int bfs_unmarked_vtable_pathp(tree binfo, int i) { return BINFO_VTABLE_PATH_MARKED(BINFO_BASETYPE(binfo, i)) == 0; }
int marked_new_vtablep(tree binfo) { return BINFO_NEW_VTABLE_MARKED(binfo); }
int unmarked_new_vtablep(tree binfo) { return BINFO_NEW_VTABLE_MARKED(binfo) == 0; }
int bfs_marked_new_vtablep(tree binfo, int i) { return BINFO_NEW_VTABLE_MARKED(BINFO_BASETYPE(binfo, i)); }
int bfs_unmarked_new_vtablep(tree binfo, int i) { return BINFO_NEW_VTABLE_MARKED(BINFO_BASETYPE(binfo, i)) == 0; }
int numberedp(tree binfo) { return CLASSTYPE_CID(BINFO_TYPE(binfo)); }
int unnumberedp(tree binfo) { return CLASSTYPE_CID(BINFO_TYPE(binfo)) == 0; }
int dfs_search_slot_nonempty_p(tree binfo) { return CLASSTYPE_SEARCH_SLOT(BINFO_TYPE(binfo)) != NULL_TREE; }
int dfs_debug_unmarkedp(tree binfo) { return CLASSTYPE_DEBUG_REQUESTED(BINFO_TYPE(binfo)) == 0; }
void dfs_mark(tree binfo) { SET_BINFO_MARKED(binfo); }
void dfs_unmark(tree binfo) { CLEAR_BINFO_MARKED(binfo); }
void dfs_mark_vtable_path(tree binfo) { SET_BINFO_VTABLE_PATH_MARKED(binfo); }
void dfs_unmark_vtable_path(tree binfo) { CLEAR_BINFO_VTABLE_PATH_MARKED(binfo); }
void dfs_mark_new_vtable(tree binfo) { SET_BINFO_NEW_VTABLE_MARKED(binfo); }
void dfs_unmark_new_vtable(tree binfo) { CLEAR_BINFO_NEW_VTABLE_MARKED(binfo); }
void dfs_clear_search_slot(tree binfo) { CLASSTYPE_SEARCH_SLOT(BINFO_TYPE(binfo)) = NULL_TREE; }

// ---------------------------------------------------------------------------
// Virtual functions through the lattice.

tree vtable_entry_function(tree entry) {
  if (!entry) return NULL_TREE;
  tree pfn = fnaddr_from_vtable_entry(entry);
  while (pfn && (TREE_CODE(pfn) == NOP_EXPR || TREE_CODE(pfn) == CONVERT_EXPR)) pfn = TREE_OPERAND(pfn, 0);
  if (!pfn || TREE_CODE(pfn) != ADDR_EXPR) return NULL_TREE;
  tree fn = TREE_OPERAND(pfn, 0);
  if (fn && TREE_CODE(fn) == THUNK_DECL && DECL_INITIAL(fn) && TREE_CODE(DECL_INITIAL(fn)) == ADDR_EXPR)
    fn = TREE_OPERAND(DECL_INITIAL(fn), 0);
  return fn && TREE_CODE(fn) == FUNCTION_DECL ? fn : NULL_TREE;
}

namespace {

// The first baselink of NAME below BINFO holding a virtual function.
tree get_virtuals_named_this(tree binfo, tree name) {
  for (tree fields = lookup_fnfields(binfo, name, -1); fields && fields != error_mark_node;
       fields = next_baselink(fields))
    for (tree fndecl = TREE_VALUE(fields); fndecl; fndecl = next_overload(fndecl))
      if (DECL_VINDEX(fndecl)) return fields;
  return NULL_TREE;
}

// Puts the pure virtual functions of the entries after the leading ones
// in front of LIST.
tree add_pure_entries(tree virtuals, tree list) {
  skip_rtti_stuff(&virtuals);
  for (; virtuals; virtuals = TREE_CHAIN(virtuals)) {
    tree fn = vtable_entry_function(TREE_VALUE(virtuals));
    if (fn && DECL_LANG_SPECIFIC(fn) && DECL_ABSTRACT_VIRTUAL_P(fn)) list = tree_cons(NULL_TREE, fn, list);
  }
  return list;
}

tree get_abstract_virtuals_1(tree binfo, int do_self, tree list) {
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  for (int i = 0; i < n_baselinks; i++) {
    tree base_binfo = TREE_VEC_ELT(binfos, i);
    // The base that shares the class's table pointer is read through it.
    int is_not_base_vtable = i != CLASSTYPE_VFIELD_PARENT(BINFO_TYPE(binfo));
    if (!TREE_VIA_VIRTUAL(base_binfo)) list = get_abstract_virtuals_1(base_binfo, is_not_base_vtable, list);
  }
  if (do_self && CLASSTYPE_VFIELDS(BINFO_TYPE(binfo))) list = add_pure_entries(BINFO_VIRTUALS(binfo), list);
  return list;
}

tree conversions;

void add_conversions(tree binfo) {
  tree type = BINFO_TYPE(binfo);
  tree method_vec = TYPE_LANG_SPECIFIC(type) ? CLASSTYPE_METHOD_VEC(type) : NULL_TREE;
  if (!method_vec) return;
  // The conversion operators fill the slots from 1 on.
  for (int i = 1; i < TREE_VEC_LENGTH(method_vec); i++) {
    tree fn = TREE_VEC_ELT(method_vec, i);
    if (!fn || !IDENTIFIER_TYPENAME_P(DECL_NAME(fn))) break;
    for (; fn; fn = next_overload(fn))
      conversions = tree_cons(DECL_NAME(fn), TREE_TYPE(TREE_TYPE(fn)), conversions);
  }
}

}  // namespace

tree get_matching_virtual(tree binfo, tree fndecl, int dtorp) {
  if (dtorp) {
    tree tmp = NULL_TREE;
    if (tree_has_any_destructor_p(binfo, -1)) tmp = get_virtual_destructor(binfo, -1);
    if (tmp) return tmp;
    return breadth_first_search(binfo, get_virtual_destructor, tree_has_any_destructor_p);
  }

  tree basetype = DECL_CLASS_CONTEXT(fndecl);
  tree name = DECL_ASSEMBLER_NAME(fndecl);
  tree declarator = DECL_NAME(fndecl);
  if (!IDENTIFIER_VIRTUAL_P(declarator)) return NULL_TREE;
  tree baselink = get_virtuals_named_this(binfo, declarator);
  if (!baselink) return NULL_TREE;

  tree drettype = TREE_TYPE(TREE_TYPE(fndecl));
  tree dtypes = TYPE_ARG_TYPES(TREE_TYPE(fndecl));
  tree instptr_type = DECL_STATIC_FUNCTION_P(fndecl) ? NULL_TREE : TREE_TYPE(TREE_VALUE(dtypes));
  tree best = NULL_TREE;
  for (; baselink; baselink = next_baselink(baselink)) {
    tree tmp;
    for (tmp = TREE_VALUE(baselink); tmp; tmp = next_overload(tmp)) {
      if (!DECL_VINDEX(tmp)) continue;
      tree btypes = TYPE_ARG_TYPES(TREE_TYPE(tmp));
      if (!instptr_type) {
        // The caller reports a static function matching a virtual one.
        return compparms(TREE_CHAIN(btypes), dtypes, 3) ? tmp : NULL_TREE;
      }
      if (TREE_READONLY(TREE_TYPE(TREE_VALUE(btypes))) != TREE_READONLY(instptr_type) ||
          !compparms(TREE_CHAIN(btypes), TREE_CHAIN(dtypes), 3))
        continue;
      tree brettype = TREE_TYPE(TREE_TYPE(tmp));
      if (comptypes(brettype, drettype, 1)) {
        // The same return type.
      } else if (TREE_CODE(brettype) == TREE_CODE(drettype) &&
                 (TREE_CODE(brettype) == POINTER_TYPE || TREE_CODE(brettype) == REFERENCE_TYPE) &&
                 comptypes(TYPE_MAIN_VARIANT(TREE_TYPE(brettype)), TYPE_MAIN_VARIANT(TREE_TYPE(drettype)), 0)) {
        // A covariant return type.
        tree b = TREE_TYPE(brettype), d = TREE_TYPE(drettype);
        if (TYPE_MAIN_VARIANT(b) != TYPE_MAIN_VARIANT(d)) {
          tree bb = get_binfo(TYPE_MAIN_VARIANT(b), TYPE_MAIN_VARIANT(d), 1);
          if (bb && bb != error_mark_node && !BINFO_OFFSET_ZEROP(bb)) sorry("adjusting pointers for covariant returns");
        }
        if (TREE_READONLY(d) > TREE_READONLY(b)) {
          cp_error_at("return type of `%#D' adds const", fndecl);
          cp_error_at("  overriding definition as `%#D'", tmp);
        } else if (TREE_THIS_VOLATILE(d) > TREE_THIS_VOLATILE(b)) {
          cp_error_at("return type of `%#D' adds volatile", fndecl);
          cp_error_at("  overriding definition as `%#D'", tmp);
        }
      } else if (TREE_CODE(brettype) == TREE_CODE(drettype) && IS_AGGR_TYPE(brettype) && IS_AGGR_TYPE(drettype) &&
                 comptypes(brettype, drettype, 0)) {
        error("invalid covariant return type (must use pointer or reference)");
        cp_error_at("  overriding `%#D'", tmp);
        cp_error_at("  with `%#D'", fndecl);
      } else if (!IDENTIFIER_ERROR_LOCUS(name)) {
        cp_error_at("conflicting return type specified for virtual function `%#D'", fndecl);
        cp_error_at("  overriding definition as `%#D'", tmp);
        SET_IDENTIFIER_ERROR_LOCUS(name, basetype);
      }
      break;
    }
    if (tmp) {
      best = tmp;
      break;
    }
  }
  if (!best && warn_overloaded_virtual)
    cp_warning_at("conflicting specification deriving virtual function `%D'", fndecl);
  return best;
}

tree get_abstract_virtuals(tree type) {
  // New nodes throughout: the class's stored list stays as it is.
  tree list = NULL_TREE;
  for (tree t = CLASSTYPE_ABSTRACT_VIRTUALS(type); t; t = TREE_CHAIN(t)) list = tree_cons(NULL_TREE, TREE_VALUE(t), list);
  list = nreverse(list);
  list = get_abstract_virtuals_1(TYPE_BINFO(type), 1, list);
  for (tree vbases = CLASSTYPE_VBASECLASSES(type); vbases; vbases = TREE_CHAIN(vbases))
    list = add_pure_entries(BINFO_VIRTUALS(vbases), list);
  return nreverse(list);
}

tree get_baselinks(tree type_as_binfo_list, tree type, tree name) {
  int head = 0, tail = 0;
  tree rval = NULL_TREE;
  tree basetypes = type_as_binfo_list;
  tree binfo = TYPE_BINFO(type);
  search_stack = push_search_level(search_stack, &search_obstack);
  while (true) {
    tree binfos = BINFO_BASETYPES(binfo);
    int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
    for (int i = 0; i < n_baselinks; i++) {
      tree base_binfo = TREE_VEC_ELT(binfos, i);
      tree btypes = hash_tree_cons(TREE_VIA_PUBLIC(base_binfo), TREE_VIA_VIRTUAL(base_binfo),
                                   TREE_VIA_PROTECTED(base_binfo), NULL_TREE, base_binfo, basetypes);
      grow_word(&search_obstack, btypes);
      // The array may move as it grows: this search alone follows it.
      search_stack->first = reinterpret_cast<tree *>(obstack_lib::obstack_base(&search_obstack));
      tail += 1;
    }
    // Take the next class; one that declares the name and has at most one
    // base is not searched further.
    bool expand = false;
    while (head < tail) {
      basetypes = search_stack->first[head++];
      binfo = TREE_VALUE(basetypes);
      tree t = BINFO_TYPE(binfo);
      int idx = lookup_fnfields_1(t, name);
      if (idx >= 0) {
        rval = hash_tree_cons(0, 0, 0, basetypes, TREE_VEC_ELT(CLASSTYPE_METHOD_VEC(t), idx), rval);
        tree own_bases = BINFO_BASETYPES(TYPE_BINFO(t));
        if (!own_bases) continue;
        if (TREE_VEC_LENGTH(own_bases) == 1) {
          if (CLASSTYPE_BASELINK_VEC(t)) TREE_TYPE(rval) = TREE_VEC_ELT(CLASSTYPE_BASELINK_VEC(t), idx);
          continue;
        }
      }
      expand = true;
      break;
    }
    if (!expand) break;
  }
  search_stack = pop_search_level(search_stack);
  return rval;
}

tree next_baselink(tree baselink) {
  tree tmp = TREE_TYPE(baselink);
  baselink = TREE_CHAIN(baselink);
  for (; tmp; tmp = TREE_CHAIN(tmp)) {
    baselink = tree_cons(TREE_PURPOSE(tmp), TREE_VALUE(tmp), baselink);
    TREE_TYPE(baselink) = TREE_TYPE(tmp);
  }
  return baselink;
}

tree virtual_context(tree fndecl, tree t, tree vbase) {
  tree path = NULL_TREE;
  tree context = DECL_CLASS_CONTEXT(fndecl);
  if (get_base_distance(context, t, 0, &path) < 0) {
    // The function's class may be ambiguous in T: try below VBASE.
    if (get_base_distance(context, vbase, 0, &path) >= 0) {
      for (; path; path = BINFO_INHERITANCE_CHAIN(path))
        if (TREE_VIA_VIRTUAL(path) || path == vbase) return binfo_member(BINFO_TYPE(path), CLASSTYPE_VBASECLASSES(t));
    }
    warning("recoverable compiler error, fixups for virtual function");
    return vbase;
  }
  for (; path; path = BINFO_INHERITANCE_CHAIN(path))
    if (TREE_VIA_VIRTUAL(path)) return binfo_member(BINFO_TYPE(path), CLASSTYPE_VBASECLASSES(t));
  return NULL_TREE;
}

tree lookup_conversions(tree type) {
  conversions = NULL_TREE;
  dfs_walk(TYPE_BINFO(type), add_conversions, nullptr);
  return conversions;
}

// ---------------------------------------------------------------------------
// Start-up and statistics.

void init_search_processing() {
  kiv_obstack_init(&search_obstack);
  kiv_obstack_init(&type_obstack);
  kiv_obstack_init(&type_obstack_entries);
  if (!decl_obstack_ready) {
    kiv_obstack_init(&decl_obstack);
    decl_obstack_ready = true;
  }
  search_stack = nullptr;
  class_decls_levels.clear();
  past_empty_enclosing.clear();
  decl_stack = nullptr;
  prev_type_stack = nullptr;
  type_stack = push_type_level(nullptr, &type_obstack);
  _vptr_name = get_identifier("_vptr");
}

void reinit_search_statistics() {
  for (int i = 0; i < 2; i++) {
    memoized_fast_finds[i] = 0;
    memoized_adds[i] = 0;
    memoized_fast_rejects[i] = 0;
    memoized_fields_searched[i] = 0;
  }
  n_fields_searched = 0;
  n_calls_lookup_field = 0;
  n_calls_lookup_field_1 = 0;
  n_calls_lookup_fnfields = 0;
  n_calls_lookup_fnfields_1 = 0;
  n_calls_get_base_type = 0;
  n_outer_fields_searched = 0;
  n_contexts_saved = 0;
  my_memoized_entry_counter = 0;
}

void print_search_statistics() { std::fputs("no search statistics\n", stderr); }

}  // namespace compiler
