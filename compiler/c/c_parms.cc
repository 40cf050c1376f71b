// Parameter lists: each parameter is entered in the list's own level as it
// is read; at the closing parenthesis get_parm_info turns the level into
// the parameter information a function declarator carries, and grokparms
// later turns that into the argument types of the function type.
#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"

namespace compiler {

tree last_function_parms;
tree last_function_parm_tags;

void clear_parm_order() { current_binding_level->parm_order = nullptr; }

void push_parm_decl(tree parm) {
  int old_immediate_size_expand = immediate_size_expand;
  immediate_size_expand = 0;
  push_obstacks_nochange();
  tree decl = grokdeclarator(TREE_VALUE(TREE_PURPOSE(parm)), TREE_PURPOSE(TREE_PURPOSE(parm)),
                             PARM, 0);
  decl_attributes(decl, TREE_VALUE(TREE_VALUE(parm)), TREE_PURPOSE(TREE_VALUE(parm)));
  tree made = decl;
  decl = pushdecl(decl);
  immediate_size_expand = old_immediate_size_expand;
  // A parameter named twice merges with the first declaration, which is
  // in the order list already; listing it twice would chain it to itself.
  bool listed = false;
  if (decl != made)
    for (tree link = current_binding_level->parm_order; link && !listed; link = TREE_CHAIN(link))
      listed = TREE_VALUE(link) == decl;
  if (!listed)
    current_binding_level->parm_order = tree_cons(nullptr, decl, current_binding_level->parm_order);
  finish_decl(decl, nullptr, nullptr);
}

// Collects the parameters declared at the current (parameter) level for a
// function declarator (VOID_AT_END: the list ends in void, not "..."): the
// PARM_DECLs in the order written, followed by the level's other
// declarations, stored back into the level, and each parameter's passing
// type (narrow integers as int).  A lone (void) gives an empty list.
// Returns a TREE_LIST: the declarations (purpose), the tags (value) and the
// list of parameter types (chain).
tree get_parm_info(int void_at_end) {
  tree tags = current_binding_level->tags;
  tree parms = current_binding_level->names;

  if (void_at_end && parms && !TREE_CHAIN(parms) && !DECL_NAME(parms) &&
      TREE_CODE(parms) == PARM_DECL && TYPE_MAIN_VARIANT(TREE_TYPE(parms)) == void_type_node) {
    current_binding_level->names = nullptr;
    storedecls(nullptr);
    return saveable_tree_cons(nullptr, nullptr, saveable_tree_cons(nullptr, void_type_node, nullptr));
  }

  // Everything that is not a real parameter, in the order met.
  tree others = nullptr, last_other = nullptr;
  for (tree decl = parms, next; decl; decl = next) {
    next = TREE_CHAIN(decl);
    if (TREE_CODE(decl) == PARM_DECL && !TREE_ASM_WRITTEN(decl)) continue;
    if (TREE_CODE(decl) == PARM_DECL)
      error_with_decl(decl, "parameter `%s' has just a forward declaration");
    TREE_CHAIN(decl) = nullptr;
    if (last_other)
      TREE_CHAIN(last_other) = decl;
    else
      others = decl;
    last_other = decl;
  }

  // The real parameters in the order written.
  tree chain = nullptr;
  for (tree link = current_binding_level->parm_order; link; link = TREE_CHAIN(link)) {
    tree decl = TREE_VALUE(link);
    if (TREE_CODE(decl) != PARM_DECL || TREE_ASM_WRITTEN(decl)) continue;
    TREE_CHAIN(decl) = chain;
    chain = decl;
  }
  storedecls(chainon(chain, others));

  tree types = nullptr;
  bool erred = false;
  // The chain ends with the other declarations (an enumeration's
  // constants, forward declarations); only the parameters have types here.
  for (tree decl = chain; decl; decl = TREE_CHAIN(decl)) {
    if (TREE_CODE(decl) != PARM_DECL || TREE_ASM_WRITTEN(decl)) continue;
    tree type = TREE_TYPE(decl);
    DECL_ARG_TYPE(decl) = type;
    if ((TREE_CODE(type) == INTEGER_TYPE || TREE_CODE(type) == ENUMERAL_TYPE) &&
        TYPE_PRECISION(type) < TYPE_PRECISION(integer_type_node))
      DECL_ARG_TYPE(decl) = integer_type_node;
    types = saveable_tree_cons(nullptr, type, types);
    if (TYPE_MAIN_VARIANT(type) == void_type_node && !DECL_NAME(decl) && !erred) {
      error("`void' in parameter list must be the entire list");
      erred = true;
    }
  }
  if (void_at_end) types = saveable_tree_cons(nullptr, void_type_node, types);
  return saveable_tree_cons(chain, tags, nreverse(types));
}

tree grokparms(tree parms_info, int funcdef_flag) {
  tree first_parm = TREE_CHAIN(parms_info);
  last_function_parms = TREE_PURPOSE(parms_info);
  last_function_parm_tags = TREE_VALUE(parms_info);

  if (warn_strict_prototypes && !first_parm && !funcdef_flag && !in_system_header)
    warning("function declaration isn't a prototype");

  if (first_parm && TREE_CODE(TREE_VALUE(first_parm)) == IDENTIFIER_NODE) {
    if (!funcdef_flag) pedwarn("parameter names (without types) in function declaration");
    last_function_parms = first_parm;
    return nullptr;
  }

  tree typelt = first_parm;
  for (tree parm = last_function_parms; parm && typelt; parm = TREE_CHAIN(parm)) {
    if (TREE_CODE(parm) != PARM_DECL) continue;
    tree type = TREE_VALUE(typelt);
    if (type != error_mark_node && !TYPE_SIZE(type) &&
        TYPE_MAIN_VARIANT(type) != void_type_node) {
      if (funcdef_flag && DECL_NAME(parm))
        error("parameter `%s' has incomplete type", IDENTIFIER_POINTER(DECL_NAME(parm)));
      else
        warning("parameter has incomplete type");
      if (funcdef_flag) {
        TREE_VALUE(typelt) = error_mark_node;
        TREE_TYPE(parm) = error_mark_node;
      }
    }
    typelt = TREE_CHAIN(typelt);
  }

  if (first_parm && !TREE_PERMANENT(first_parm)) {
    tree result = nullptr, last = nullptr;
    for (tree p = first_parm; p; p = TREE_CHAIN(p)) {
      tree cell = saveable_tree_cons(nullptr, TREE_VALUE(p), nullptr);
      if (last)
        TREE_CHAIN(last) = cell;
      else
        result = cell;
      last = cell;
    }
    return result;
  }
  return first_parm;
}

void parmlist_tags_warning() {
  static bool already;
  for (tree elt = current_binding_level->tags; elt; elt = TREE_CHAIN(elt)) {
    tree_code code = TREE_CODE(TREE_VALUE(elt));
    if (code == UNION_TYPE && !pedantic) continue;
    const char *kind = code == RECORD_TYPE ? "struct" : code == UNION_TYPE ? "union" : "enum";
    if (TREE_PURPOSE(elt))
      warning("`%s %s' declared inside parameter list", kind, IDENTIFIER_POINTER(TREE_PURPOSE(elt)));
    else
      warning("anonymous %s declared inside parameter list", kind);
    if (!already) {
      warning("its scope is only this definition or declaration,");
      warning("which is probably not what you want.");
      already = true;
    }
  }
}

}  // namespace compiler
