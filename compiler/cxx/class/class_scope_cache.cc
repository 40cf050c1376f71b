// Class-scope declaration caching: entering a class scope binds every
// member name of the class and of its bases at once. The lattice is walked
// bases first; a byte matrix of the derivation relation tells which of two
// same-named members hides the other; names that stay ambiguous or
// overloaded are bound to marked lists.
//
// While the bindings are computed, a name's class binding points at its
// envelope: a list node whose purpose holds the candidates found so far and
// whose value holds the binding the name had before.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// The derivation matrix of the class being entered, its order and class.
// The matrix is stored by columns: cell (row r, column c) of a matrix of
// order n is byte c * n + r, so that the rows a class takes over from a
// base are runs of adjacent bytes. mi_order is the order the matrix was
// built with, mi_size the one its class has now; the cells are read as
// they lie in a matrix of rows of mi_size.
char *mi_matrix;
int mi_size;
int mi_order;
tree mi_type;
int cid;

// Every envelope made by the walk.
tree closed_envelopes;

// Whether class C derives from class K, by the matrix.
bool type_derives_from(tree k, tree c) {
  if (!TYPE_LANG_SPECIFIC(k) || !TYPE_LANG_SPECIFIC(c) || !mi_matrix) return false;
  int kb = CLASSTYPE_CID(k), cd = CLASSTYPE_CID(c);
  // A class outside the lattice (an anonymous union's) has no number.
  if (kb <= 0 || cd <= 0 || kb > mi_size || cd > mi_size) return false;
  size_t cell = static_cast<size_t>(kb - 1) * static_cast<size_t>(mi_size) + static_cast<size_t>(cd - 1);
  size_t order = static_cast<size_t>(mi_order);
  // Past the cells of the order it was built with the matrix holds nothing.
  if (cell >= order * order) return false;
  return mi_matrix[(cell % order) * order + cell / order] != 0;
}

void dfs_record_inheritance(tree binfo) {
  tree binfos = BINFO_BASETYPES(binfo);
  int n_baselinks = binfos ? TREE_VEC_LENGTH(binfos) : 0;
  int d = CLASSTYPE_CID(BINFO_TYPE(binfo));
  size_t order = static_cast<size_t>(mi_order);
  for (int i = n_baselinks - 1; i >= 0; i--) {
    tree baseclass = BINFO_TYPE(TREE_VEC_ELT(binfos, i));
    int b = CLASSTYPE_CID(baseclass);
    if (b <= 0 || d <= 0 || b > mi_order || d > mi_order) continue;
    char *column = mi_matrix + static_cast<size_t>(d - 1) * order;
    // The bases of a base are numbered before it: rows below b cover them.
    if (TYPE_BINFO(baseclass) && BINFO_BASETYPES(TYPE_BINFO(baseclass))) {
      const char *from = mi_matrix + static_cast<size_t>(b - 1) * order;
      for (int r = 0; r < b; r++) column[r] |= from[r];
    }
    column[b - 1] = 1;
  }
  SET_BINFO_MARKED(binfo);
}

// Adds the member DECL of class TYPE to the cached look-up value *VALUES of
// its name: a member of a base of TYPE that DECL hides is dropped, a member
// of TYPE itself is kept (its own implicit type name replaced), and a
// different one makes the value a list (an ambiguity, or an overload set
// for a function, marked nonlocal).  Warns with -Wshadow about a member a
// function shadows.
void envelope_add_decl(tree type, tree decl, tree *values) {
  tree name = DECL_NAME(decl);
  bool dont_add = false;

  if (vbase_name_p(name)) {
    // Virtual-base pointer names are unique.
    *values = NULL_TREE;
  } else if (*values && TREE_CODE(*values) != TREE_LIST) {
    tree value = *values;
    if (warn_shadow && TREE_CODE(decl) == FUNCTION_DECL &&
        ((DECL_LANG_SPECIFIC(value) && DECL_CLASS_CONTEXT(value) == current_class_type) || !TREE_PRIVATE(value))) {
      cp_warning_at("member `%#D' is shadowed", value);
      cp_warning_at("by member function `%#D'", decl);
      warning("in this context");
    }
    tree context = member_access_class(value);
    if (context == type) {
      // The class's own name is replaced by a member of that name.
      if (TREE_CODE(value) == TYPE_DECL && DECL_ARTIFICIAL(value))
        *values = NULL_TREE;
      else
        dont_add = true;
    } else if (context && type_derives_from(context, type)) {
      *values = NULL_TREE;
    } else {
      *values = build_tree_list(NULL_TREE, value);
    }
  } else {
    for (tree *tmp = values; *tmp;) {
      tree value = TREE_VALUE(*tmp);
      my_friendly_assert(TREE_CODE(value) != TREE_LIST, 999);
      tree context = member_access_class(value);
      if (context && type_derives_from(context, type))
        *tmp = TREE_CHAIN(*tmp);
      else
        tmp = &TREE_CHAIN(*tmp);
    }
  }

  if (dont_add) return;
  if (TREE_CODE(decl) == FUNCTION_DECL) {
    *values = tree_cons(name, decl, *values);
    TREE_NONLOCAL_FLAG(*values) = 1;
    TREE_TYPE(*values) = unknown_type_node;
  } else if (*values) {
    // A possibly ambiguous member.
    *values = tree_cons(NULL_TREE, decl, *values);
    TREE_NONLOCAL_FLAG(*values) = 1;
  } else {
    *values = decl;
  }
}

// The envelope of NAME, made when its class binding is none.
tree envelope_of(tree name) {
  tree class_value = IDENTIFIER_CLASS_VALUE(name);
  if (!class_value || TREE_CODE(class_value) != TREE_LIST || !TREE_PURPOSE(class_value) ||
      TREE_CODE(TREE_PURPOSE(class_value)) == IDENTIFIER_NODE) {
    closed_envelopes = tree_cons(NULL_TREE, class_value, closed_envelopes);
    SET_IDENTIFIER_CLASS_VALUE(name, closed_envelopes);
    class_value = closed_envelopes;
  }
  return class_value;
}

void dfs_pushdecls(tree binfo) {
  tree type = BINFO_TYPE(binfo);
  for (tree fields = TYPE_FIELDS(type); fields; fields = TREE_CHAIN(fields)) {
    // A base initialiser of a field seen later can then be diagnosed.
    if (TREE_CODE(fields) == FIELD_DECL) TREE_USED(fields) = 0;
    if (!DECL_NAME(fields)) {
      if (TREE_CODE(TREE_TYPE(fields)) == UNION_TYPE && TYPE_BINFO(TREE_TYPE(fields)))
        dfs_pushdecls(TYPE_BINFO(TREE_TYPE(fields)));
      continue;
    }
    tree class_value = envelope_of(DECL_NAME(fields));
    envelope_add_decl(type, fields, &TREE_PURPOSE(class_value));
  }

  tree method_vec = TYPE_LANG_SPECIFIC(type) ? CLASSTYPE_METHOD_VEC(type) : NULL_TREE;
  if (method_vec) {
    // Constructors and destructors are not bound by name.
    for (int i = 1; i < TREE_VEC_LENGTH(method_vec); i++) {
      tree fn = TREE_VEC_ELT(method_vec, i);
      if (!fn) continue;
      tree class_value = envelope_of(DECL_NAME(fn));
      maybe_push_cache_obstack();
      envelope_add_decl(type, fn, &TREE_PURPOSE(class_value));
      pop_obstacks();
    }
  }
  SET_BINFO_MARKED(binfo);
}

void dfs_compress_decls(tree binfo) {
  tree type = BINFO_TYPE(binfo);
  tree method_vec = TYPE_LANG_SPECIFIC(type) ? CLASSTYPE_METHOD_VEC(type) : NULL_TREE;
  if (method_vec) {
    for (int i = 1; i < TREE_VEC_LENGTH(method_vec); i++) {
      tree fn = TREE_VEC_ELT(method_vec, i);
      if (!fn) continue;
      tree class_value = IDENTIFIER_CLASS_VALUE(DECL_NAME(fn));
      if (!class_value || TREE_CODE(class_value) != TREE_LIST) continue;
      tree tmp = TREE_PURPOSE(class_value);
      // Replaced in scope by something else.
      if (!tmp || TREE_CODE(tmp) != TREE_LIST) continue;
      tree only = TREE_VALUE(tmp);
      if (!TREE_CHAIN(tmp) && only && TREE_CODE(only) == FUNCTION_DECL &&
          !(DECL_LANG_SPECIFIC(only) && DECL_NEXT_OVERLOAD(only)))
        TREE_PURPOSE(class_value) = only;
    }
  }
  CLEAR_BINFO_MARKED(binfo);
}

void dfs_unuse_fields(tree binfo) {
  for_each_field_decl(BINFO_TYPE(binfo), [](tree field) {
    TREE_USED(field) = 0;
    if (!DECL_NAME(field) && TREE_CODE(TREE_TYPE(field)) == UNION_TYPE && TYPE_BINFO(TREE_TYPE(field)))
      unuse_fields(TREE_TYPE(field));
  });
}

// The name an envelope's contents are bound under.
tree contents_name(tree contents) {
  if (TREE_CODE(contents) != TREE_LIST) return DECL_NAME(contents);
  if (TREE_PURPOSE(contents)) return TREE_PURPOSE(contents);
  tree node = contents;
  while (TREE_CODE(node) == TREE_LIST) node = TREE_VALUE(node);
  return DECL_NAME(node);
}

}  // namespace

void dfs_number(tree binfo) { CLASSTYPE_CID(BINFO_TYPE(binfo)) = ++cid; }
void dfs_unnumber(tree binfo) { CLASSTYPE_CID(BINFO_TYPE(binfo)) = 0; }

// A class's derivation matrix, once built, is kept with its order (the row
// length it was built with, which later entries of the class use however
// the counts of the class changed); only the matrices of the last few
// classes entered stay in memory, and a class entered again after its
// matrix went builds it anew with the order it had. A chain of classes
// would otherwise keep a matrix the square of each class's depth for every
// class.
struct mi_matrix_record {
  char *matrix;
  int order;
};

namespace {

constexpr size_t kept_matrices = 8;
// The records whose matrices are in memory, the one entered last at the end.
std::vector<mi_matrix_record *> matrices_in_memory;
mi_matrix_record *mi_record;

void keep_in_memory(mi_matrix_record *record) {
  auto at = std::find(matrices_in_memory.begin(), matrices_in_memory.end(), record);
  if (at != matrices_in_memory.end()) matrices_in_memory.erase(at);
  matrices_in_memory.push_back(record);
  if (matrices_in_memory.size() > kept_matrices) {
    mi_matrix_record *oldest = matrices_in_memory.front();
    matrices_in_memory.erase(matrices_in_memory.begin());
    std::free(oldest->matrix);
    oldest->matrix = nullptr;
  }
}

}  // namespace

void build_mi_matrix(tree type) {
  tree binfo = TYPE_BINFO(type);
  cid = 0;
  mi_type = type;
  dfs_walk(binfo, dfs_number, unnumberedp);
  // The counts of the class record bound the numbers; a lattice whose
  // counts are not filled in yet still gets a matrix that holds it.
  mi_size = CLASSTYPE_N_BASECLASSES(type) + CLASSTYPE_N_VBASES(type);
  if (mi_size < cid) mi_size = cid;
  mi_record = CLASSTYPE_MI_MATRIX(type);
  if (mi_record && mi_record->matrix) {
    mi_matrix = mi_record->matrix;
    mi_order = mi_record->order;
    return;
  }
  mi_order = mi_record ? mi_record->order : mi_size;
  size_t bytes = std::max(static_cast<size_t>(mi_order) * static_cast<size_t>(mi_order), size_t{1});
  mi_matrix = static_cast<char *>(xmalloc(bytes));
  std::memset(mi_matrix, 0, bytes);
  dfs_walk(binfo, dfs_record_inheritance, unmarkedp);
  dfs_walk(binfo, dfs_unmark, markedp);
  if (!mi_record) mi_record = new mi_matrix_record{nullptr, mi_order};
}

void free_mi_matrix() {
  if (!mi_type) return;
  dfs_walk(TYPE_BINFO(mi_type), dfs_unnumber, numberedp);
  mi_record->matrix = mi_matrix;
  CLASSTYPE_MI_MATRIX(mi_type) = mi_record;
  keep_in_memory(mi_record);
  mi_record = nullptr;
  mi_matrix = nullptr;
  mi_size = 0;
  mi_type = NULL_TREE;
}

void push_class_decls(tree type) {
  obstack *ambient_obstack = current_obstack;
  push_class_decls_level(type);
  dfs_walk(TYPE_BINFO(type), dfs_pushdecls, unmarkedp);
  dfs_walk(TYPE_BINFO(type), dfs_compress_decls, markedp);

  while (closed_envelopes) {
    tree contents = TREE_PURPOSE(closed_envelopes);
    tree saved = TREE_VALUE(closed_envelopes);
    if (contents) {
      tree id = contents_name(contents);
      // The binding as it was, so that the class level records it.
      SET_IDENTIFIER_CLASS_VALUE(id, saved);
      if (TREE_CODE(contents) == TREE_LIST)
        push_class_level_binding(id, contents);
      else
        pushdecl_class_level(contents);
    }
    closed_envelopes = TREE_CHAIN(closed_envelopes);
  }
  current_obstack = ambient_obstack;
}

void pop_class_decls(tree type) { pop_class_decls_level(type); }

void unuse_fields(tree type) { dfs_walk(TYPE_BINFO(type), dfs_unuse_fields, unmarkedp); }

}  // namespace compiler
