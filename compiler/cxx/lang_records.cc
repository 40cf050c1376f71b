// The language records of C++ declarations and class types, and the
// secondary record of identifiers.
#include <cstring>

#include "compiler/core/obstacks.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

// Allocates the language-specific records that hang off tree nodes and fills in their first
// values. A record has to live as long as its node, so permanent nodes draw from permanent_obstack
// and the builders use saveable_obstack for the rest. The copy functions give a node a record of
// its own, leaving the old one untouched. This chain holds records that build_lang_decl reuses
// before it allocates new ones.
lang_decl *free_lang_decl_chain;
unsigned long class_value_changes;

namespace {

// Obstack memory arrives uninitialized; the builders set only a few members and count on the rest
// reading as zero.
void *allocate_cleared(obstack_lib::obstack *pool, long size) {
  void *p = obstack_lib::obstack_alloc(pool, size);
  std::memset(p, 0, size);
  return p;
}

}  // namespace

lang_id2 *identifier_id2(tree id, bool create) {
  lang_identifier_slots *slots = identifier_slots(id);
  // Without create the result may be null. With it, the first call allocates and later calls
  // return the same record.
  if (!slots->x && create)
    slots->x = static_cast<lang_id2 *>(allocate_cleared(&permanent_obstack, sizeof(lang_id2)));
  return slots->x;
}

tree build_lang_decl(tree_code code, tree name, tree type) {
  tree t = build_decl(code, name, type);
  obstack_lib::obstack *pool = TREE_PERMANENT(t) ? &permanent_obstack : saveable_obstack;
  lang_decl *record;
  if (pool == &permanent_obstack && free_lang_decl_chain) {
    // The link must be read before the memset, which wipes next_free along with the old contents.
    // Only permanent declarations take from the chain.
    record = free_lang_decl_chain;
    free_lang_decl_chain = record->next_free;
    std::memset(static_cast<void *>(record), 0, sizeof(lang_decl));
  } else {
    record = static_cast<lang_decl *>(allocate_cleared(pool, sizeof(lang_decl)));
  }
  DECL_LANG_SPECIFIC(t) = record;
  DECL_LANG_PERMANENT_P(t) = pool == &permanent_obstack;
  my_friendly_assert(DECL_LANG_PERMANENT_P(t) == TREE_PERMANENT(t), 234);
  DECL_MAIN_VARIANT(t) = t;
  // The language is matched by node identity, and any name other than these two aborts.
  if (current_lang_name == lang_name_cplusplus)
    DECL_LANGUAGE(t) = LANG_CPLUSPLUS;
  else if (current_lang_name == lang_name_c)
    DECL_LANGUAGE(t) = LANG_C;
  else
    my_friendly_abort(64);
  return t;
}

tree build_lang_field_decl(tree_code code, tree name, tree type) {
  tree t = build_decl(code, name, type);
  obstack_lib::obstack *pool = saveable_obstack;
  if (TREE_PERMANENT(t)) {
    my_friendly_assert(current_obstack == &permanent_obstack, 235);
    pool = &permanent_obstack;
  }
  // Only the short record is allocated, so members found only in lang_decl must not be touched
  // through this node.
  DECL_LANG_SPECIFIC(t) = allocate_cleared(pool, sizeof(lang_decl_short));
  return t;
}

void copy_lang_decl(tree node) {
  if (!DECL_LANG_SPECIFIC(node)) return;
  // The size must follow the node's code, since copying a full lang_decl from a field would read
  // past its short record.
  const long size = TREE_CODE(node) == FIELD_DECL ? sizeof(lang_decl_short) : sizeof(lang_decl);
  void *copy = obstack_lib::obstack_alloc(&permanent_obstack, size);
  std::memcpy(copy, DECL_LANG_SPECIFIC(node), size);
  DECL_LANG_SPECIFIC(node) = copy;
}

void copy_decl_lang_specific(tree decl) {
  obstack_lib::obstack *pool = saveable_obstack;
  if (TREE_PERMANENT(decl)) {
    my_friendly_assert(current_obstack == &permanent_obstack, 237);
    pool = current_obstack;
  }
  // Unlike copy_lang_decl, this copies a full lang_decl whatever the node's code, so the
  // declaration must already have one.
  void *copy = obstack_lib::obstack_alloc(pool, sizeof(lang_decl));
  std::memcpy(copy, DECL_LANG_SPECIFIC(decl), sizeof(lang_decl));
  DECL_LANG_SPECIFIC(decl) = copy;
}

tree make_lang_type(tree_code code) {
  tree t = make_node(code);
  SET_IS_AGGR_TYPE(t, 1);
  obstack_lib::obstack *pool = saveable_obstack;
  if (TREE_PERMANENT(t)) {
    my_friendly_assert(current_obstack == &permanent_obstack, 236);
    pool = current_obstack;
  }
  // The record must be attached before the CLASSTYPE_ assignments below, which store into it.
  TYPE_LANG_SPECIFIC(t) = allocate_cleared(pool, sizeof(lang_type));
  CLASSTYPE_AS_LIST(t) = build_tree_list(nullptr, t);
  // Any nonzero interface_unknown becomes 1, whereas interface_only keeps just its low bit: a 2
  // gives 1 here but 0 on the next line.
  CLASSTYPE_INTERFACE_UNKNOWN(t) = interface_unknown != 0;
  CLASSTYPE_INTERFACE_ONLY(t) = interface_only & 1;
  CLASSTYPE_VBASE_SIZE(t) = integer_zero_node;
  TYPE_BINFO(t) = make_binfo(integer_zero_node, t, nullptr, nullptr, nullptr);
  CLASSTYPE_BINFO_AS_LIST(t) = build_tree_list(nullptr, TYPE_BINFO(t));
  build_pointer_type(t);
  return t;
}

}  // namespace compiler
