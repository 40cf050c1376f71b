// Overload chains of thousands of functions: each new declaration is
// compared (duplicate_decls) only with the functions it could be the same
// as.  The index of a chain records, for each function, the class of its
// first parameter as it was when the function was indexed, and the link to
// the next function; every place that changes a function's type, linkage,
// flags or chain link reports it (note_overload_change), and a function
// whose record no longer holds drops its chain's index, which is rebuilt
// from the chain on the next declaration.
#include "compiler/cxx/decl/overload_index.h"

#include <memory>
#include <unordered_map>

#include "compiler/core/flags.h"
#include "compiler/cxx/chain_repeat.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"

namespace compiler {

tree first_class_parm(tree fn) {
  if (TREE_CODE(fn) != FUNCTION_DECL || !TREE_TYPE(fn) || TREE_CODE(TREE_TYPE(fn)) != FUNCTION_TYPE) return NULL_TREE;
  tree parms = TYPE_ARG_TYPES(TREE_TYPE(fn));
  if (!parms || !TREE_VALUE(parms)) return NULL_TREE;
  tree t = TREE_VALUE(parms);
  if (TREE_CODE(t) == REFERENCE_TYPE) t = TREE_TYPE(t);
  if (!t || (TREE_CODE(t) != RECORD_TYPE && TREE_CODE(t) != UNION_TYPE)) return NULL_TREE;
  return TYPE_MAIN_VARIANT(t);
}

bool plain_return_type(tree t) {
  while (t && (TREE_CODE(t) == POINTER_TYPE || TREE_CODE(t) == REFERENCE_TYPE || TREE_CODE(t) == ARRAY_TYPE))
    t = TREE_TYPE(t);
  return t && t != error_mark_node && TREE_CODE(t) != OFFSET_TYPE && TREE_CODE(t) != FUNCTION_TYPE &&
         TREE_CODE(t) != METHOD_TYPE;
}

namespace {

// Chains shorter than this are walked.
constexpr size_t index_threshold = 16;

// What the index knows of one function of a chain.
struct overload_entry {
  tree fn;
  tree key;   // its first parameter's class when it can be passed over; else null
  tree next;  // the next function of the chain
  bool attributes;
};

// The functions of one chain, oldest first; the classes' entries and the
// entries without a class, as positions in ascending order.
struct overload_index {
  tree head;
  std::vector<overload_entry> entries;
  std::unordered_map<tree, std::vector<size_t>> by_key;
  std::vector<size_t> unkeyed;
  size_t with_attributes = 0;
};

std::unordered_map<tree, std::unique_ptr<overload_index>> index_by_head;
// The index each indexed function belongs to, and its position there.
std::unordered_map<tree, std::pair<overload_index *, size_t>> index_of_fn;

tree chain_next(tree fn) { return DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE; }

// A function a declaration with another first-parameter class can be passed
// over for: a plain, not artificial, not C-linkage function of plain return
// type whose first parameter is a class.
overload_entry describe(tree fn) {
  overload_entry e{fn, NULL_TREE, chain_next(fn), DECL_MACHINE_ATTRIBUTES(fn) != NULL_TREE};
  tree key = first_class_parm(fn);
  if (key && !DECL_ARTIFICIAL(fn) && DECL_LANG_SPECIFIC(fn) && DECL_LANGUAGE(fn) != LANG_C &&
      plain_return_type(TREE_TYPE(TREE_TYPE(fn))))
    e.key = key;
  return e;
}

bool same_description(const overload_entry &a, const overload_entry &b) {
  return a.fn == b.fn && a.key == b.key && a.next == b.next && a.attributes == b.attributes;
}

// Forgets the index IX (registered under its head) and deletes it.
void drop_index(overload_index *ix) {
  for (const overload_entry &e : ix->entries) {
    auto it = index_of_fn.find(e.fn);
    if (it != index_of_fn.end() && it->second.first == ix) index_of_fn.erase(it);
  }
  index_by_head.erase(ix->head);
}

// Registers a new, empty index under HEAD, replacing any index there.
overload_index *new_index(tree head) {
  auto found = index_by_head.find(head);
  if (found != index_by_head.end()) drop_index(found->second.get());
  auto owned = std::make_unique<overload_index>();
  owned->head = head;
  overload_index *ix = owned.get();
  index_by_head[head] = std::move(owned);
  return ix;
}

// Adds FN as the newest function of IX; false when it cannot be indexed.
// Only functions on the permanent obstack are indexed: the index outlives
// every other storage.
bool append(overload_index *ix, tree fn) {
  if (!TREE_PERMANENT(fn)) return false;
  auto owner = index_of_fn.find(fn);
  if (owner != index_of_fn.end()) {
    if (owner->second.first == ix) return false;
    drop_index(owner->second.first);
  }
  const size_t pos = ix->entries.size();
  ix->entries.push_back(describe(fn));
  const overload_entry &e = ix->entries.back();
  if (e.key)
    ix->by_key[e.key].push_back(pos);
  else
    ix->unkeyed.push_back(pos);
  if (e.attributes) ++ix->with_attributes;
  index_of_fn[fn] = {ix, pos};
  return true;
}

overload_index *build_index(tree head) {
  std::vector<tree> chain(distinct_chain_length(head, chain_next));
  tree fn = head;
  for (tree &entry : chain) {
    entry = fn;
    fn = chain_next(fn);
  }
  // A chain that runs round in a circle is walked as it is.
  if (fn) return nullptr;
  if (chain.size() < index_threshold) return nullptr;
  overload_index *ix = new_index(head);
  for (size_t i = chain.size(); i-- > 0;) {
    if (!append(ix, chain[i])) {
      drop_index(ix);
      return nullptr;
    }
  }
  return ix;
}

}  // namespace

void note_overload_change(tree fn) {
  if (index_of_fn.empty() || !fn) return;
  auto it = index_of_fn.find(fn);
  if (it == index_of_fn.end()) return;
  overload_index *ix = it->second.first;
  if (!same_description(ix->entries[it->second.second], describe(fn))) drop_index(ix);
}

bool overload_index_candidates(tree head, tree key, bool decl_has_attributes, std::vector<tree> *out) {
  if (flag_traditional || !head || !key) return false;
  auto found = index_by_head.find(head);
  overload_index *ix = found != index_by_head.end() ? found->second.get() : build_index(head);
  if (!ix) return false;
  // Passing a function over leaves out the copy of its machine attributes
  // into a declaration that has none.
  if (ix->with_attributes && !decl_has_attributes) return false;

  out->clear();
  static const std::vector<size_t> none;
  auto bucket = ix->by_key.find(key);
  const std::vector<size_t> &same = bucket != ix->by_key.end() ? bucket->second : none;
  size_t a = same.size(), b = ix->unkeyed.size();
  while (a || b) {
    size_t pos = !b || (a && same[a - 1] > ix->unkeyed[b - 1]) ? same[--a] : ix->unkeyed[--b];
    const overload_entry &e = ix->entries[pos];
    // A candidate that changed unreported casts doubt on the whole index.
    if (!same_description(e, describe(e.fn))) {
      drop_index(ix);
      return false;
    }
    out->push_back(e.fn);
  }
  return true;
}

void forget_overload_indexes() {
  index_of_fn.clear();
  index_by_head.clear();
}

void overload_index_pushed(tree decl, tree old_head) {
  if (index_of_fn.empty() || !old_head || decl == old_head || chain_next(decl) != old_head) return;
  auto found = index_by_head.find(old_head);
  if (found == index_by_head.end()) return;
  if (index_by_head.count(decl)) drop_index(index_by_head[decl].get());
  std::unique_ptr<overload_index> owned = std::move(found->second);
  index_by_head.erase(old_head);
  overload_index *ix = owned.get();
  ix->head = decl;
  index_by_head[decl] = std::move(owned);
  if (!append(ix, decl)) drop_index(ix);
}

}  // namespace compiler
