// The meaning of a name at the current point: ordinary names through the
// identifier's local, class and global bindings, names qualified by a
// class, a namespace or an object, and tags through the levels' tag lists
// and the classes' own tags.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// Resolves a name to its declaration or type, with ordinary names and tags taking separate paths.
// lookup_name and lookup_name_nonclass both feed lookup_name_real, which tries the qualifying
// class, namespace or object when the lexer asks, and otherwise the local, class and global
// bindings in that order. Tags are found by lookup_tag, which walks the binding levels outward,
// visits the classes around the current point just before file scope, and uses a hash index for
// the file-scope list. That index is shared state: lookup_tag_reverse renames list entries and
// must mark it stale.
bool anonymous_name_p(tree name) {
  const char *s = name ? IDENTIFIER_POINTER(name) : "";
  return s[0] == '.' && s[1] == '_';
}

// The name of a tagged type's own type declaration.
tree type_declaration_name(tree type) {
  tree name = TYPE_NAME(type);
  // TYPE_NAME can be a TYPE_DECL or the bare identifier; both are reduced to the identifier so
  // that callers can compare with ==.
  if (name && TREE_CODE(name) == TYPE_DECL) return DECL_NAME(name);
  return name;
}

// The first entry for the name in a level's class_shadowed list.
tree class_shadowed_entry(binding_level *level, tree name) {
  for (tree link = level->class_shadowed; link; link = TREE_CHAIN(link))
    if (TREE_PURPOSE(link) == name) return link;
  return nullptr;
}

// A name qualified by a class still being defined.
tree lookup_in_class_being_defined(tree type, tree name) {
  tree value = IDENTIFIER_CLASS_VALUE(name);
  if (value && DECL_CONTEXT(value) == type) return value;
  // The identifier has one class binding at a time, so a nested class that rebinds the name
  // displaces the value of the outer one. The displaced value is then in some level's
  // class_shadowed list, and DECL_CONTEXT tells whose member it is.
  if (value) {
    for (binding_level *level = class_binding_level; level; level = level->enclosing_level) {
      tree entry = class_shadowed_entry(level, name);
      if (!entry) continue;
      tree shadowed = TREE_VALUE(entry);
      if (shadowed && DECL_CONTEXT(shadowed) == type) return shadowed;
    }
  }
  if (TYPE_LANG_SPECIFIC(type) && CLASSTYPE_LOCAL_TYPEDECLS(type))
    return lookup_field(type, name, 0, 1);
  return nullptr;
}

// The order of the tests matters: the two marker nodes are compared before any tree code is
// examined, and a class still being defined is handled before the current-class shortcut, since
// one class can be both. void_type_node as the scope selects the global binding.
tree lookup_in_scope(tree scope, tree name, int prefer_type) {
  if (scope == error_mark_node) return error_mark_node;
  if (scope == void_type_node) return IDENTIFIER_GLOBAL_VALUE(name);
  // The members of such a type are not known yet, so a nested type node is made, but only where a
  // type is preferred.
  if (TREE_CODE(scope) == TEMPLATE_TYPE_PARM || TREE_CODE(scope) == UNINSTANTIATED_P_TYPE)
    return prefer_type > 0 ? create_nested_upt(scope, name) : nullptr;
  if (TREE_CODE(scope) == NAMESPACE_DECL) return lookup_namespace_name(scope, name);
  if (!IS_AGGR_TYPE(scope)) return nullptr;
  if (TYPE_LANG_SPECIFIC(scope) && TYPE_BEING_DEFINED(scope))
    return lookup_in_class_being_defined(scope, name);
  if (scope == current_class_type) return IDENTIFIER_CLASS_VALUE(name);
  return lookup_field(scope, name, 0, prefer_type);
}

tree ordinary_lookup(tree name, int nonclass, bool from_lexer) {
  // At file scope a local value is ignored even if the identifier has one.
  if (current_binding_level != global_binding_level && IDENTIFIER_LOCAL_VALUE(name))
    return IDENTIFIER_LOCAL_VALUE(name);
  if (current_class_type && !nonclass) {
    tree value = IDENTIFIER_CLASS_VALUE(name);
    if (!value && TYPE_LANG_SPECIFIC(current_class_type) && TYPE_BEING_DEFINED(current_class_type) &&
        CLASSTYPE_LOCAL_TYPEDECLS(current_class_type))
      value = lookup_field(current_class_type, name, 0, 1);
    if (!value) value = lookup_nested_field(name, !from_lexer);
    if (!value) value = IDENTIFIER_GLOBAL_VALUE(name);
    return value;
  }
  return IDENTIFIER_GLOBAL_VALUE(name);
}

}  // namespace

// A prefer_type of -2 marks a call from the lexer; only then are the scope and object just parsed
// consulted, and looking_for_typename replaces the argument.
tree lookup_name_real(tree name, int prefer_type, int nonclass) {
  const bool from_lexer = prefer_type == -2;
  tree val = nullptr;
  tree from_obj = nullptr;
  if (from_lexer) {
    prefer_type = looking_for_typename;
    // An explicit scope wins over an object, and an erroneous object counts as no scope at all.
    tree scope = got_scope ? got_scope : (got_object != error_mark_node ? got_object : nullptr);
    if (scope) {
      val = lookup_in_scope(scope, name, prefer_type);
      if (!got_scope) {
        // Found through the object: only a type counts, and the ordinary
        // lookup still decides.
        if (val && TREE_CODE(val) == TYPE_DECL) from_obj = val;
        val = nullptr;
      } else {
        // A qualified name never falls back to the ordinary lookup: if the scope lacks it, the
        // result is null.
        goto done;
      }
    }
  }
  val = ordinary_lookup(name, nonclass, from_lexer);

done:
  if (val) {
    // A mismatch is only reported; the declaration found from the current scope is still the one
    // used.
    if (from_obj && from_obj != val)
      cp_error("lookup in the scope of `%#T' does not match lookup in the current scope", got_object);
    if ((looking_for_template && TREE_CODE(val) == TEMPLATE_DECL) || TREE_CODE(val) == TYPE_DECL ||
        prefer_type <= 0)
      return val;
    // With prefer_type 1, a name bound to both a function and a class gives the class's type name
    // here; with 0 the function was already returned above.
    if (IDENTIFIER_HAS_TYPE_VALUE(name)) return TYPE_NAME(IDENTIFIER_TYPE_VALUE(name));
    if (TREE_TYPE(val) == error_mark_node) return error_mark_node;
    return val;
  }
  return from_obj;
}

tree lookup_name(tree name, int prefer_type) { return lookup_name_real(name, prefer_type, 0); }

tree lookup_name_nonclass(tree name) { return lookup_name_real(name, 0, 1); }

tree lookup_name_current_level(tree name) {
  if (current_binding_level == global_binding_level) {
    tree t = IDENTIFIER_GLOBAL_VALUE(name);
    // An overload list stands for its newest function.
    if (t && TREE_CODE(t) == TREE_LIST) t = TREE_VALUE(t);
    return t;
  }
  // Without a local value the level lists are not searched.
  if (!IDENTIFIER_LOCAL_VALUE(name)) return nullptr;
  for (binding_level *b = current_binding_level; b; b = b->enclosing_level) {
    for (tree t = b->names; t; t = TREE_CHAIN(t))
      if (DECL_NAME(t) == name || DECL_ASSEMBLER_NAME(t) == name) return t;
    // Only a level whose keep is 2 lets the search continue into the level around it.
    if (b->keep != 2) break;
  }
  return nullptr;
}

namespace {

// The first entry of each name in the file scope's tag list. The list only
// grows at its head, so the entries in front of the head last seen are added
// (a list that does not lead back to it is indexed afresh); a renamed entry
// makes the index be built again.
struct global_tag_index {
  tree head = nullptr;
  bool renamed = false;
  // Maps to the list entry rather than the type, so that lookup_tag can start its walk there.
  std::unordered_map<tree, tree> first;
};

global_tag_index global_tags;

// The first entry of LIST whose name is NAME.
tree first_tag_named(tree list, tree name) {
  for (tree tail = list; tail; tail = TREE_CHAIN(tail))
    if (TREE_PURPOSE(tail) == name) return tail;
  return nullptr;
}

tree global_tag_named(tree list, tree name) {
  global_tag_index &ix = global_tags;
  if (ix.head != list || ix.renamed) {
    std::vector<tree> added;
    tree tail = list;
    // With head B and a list now C, B, A, this collects C alone and stops at B. Reaching the end
    // without meeting the old head leaves tail different from it, which forces the full rebuild
    // below.
    if (!ix.renamed)
      for (; tail && tail != ix.head; tail = TREE_CHAIN(tail)) added.push_back(tail);
    if (ix.renamed || tail != ix.head) {
      ix.first.clear();
      added.clear();
      for (tail = list; tail; tail = TREE_CHAIN(tail)) added.push_back(tail);
    }
    // Goes from oldest to newest so that the entry nearest the head is stored last and wins, as in
    // a walk of the list: for X1, Y, X2 the name X ends up at X1.
    for (auto it = added.rbegin(); it != added.rend(); ++it) ix.first[TREE_PURPOSE(*it)] = *it;
    ix.head = list;
    ix.renamed = false;
  }
  auto it = ix.first.find(name);
  // A miss is final, so code that gives an existing entry a new name must set renamed or the entry
  // cannot be found.
  if (it == ix.first.end()) return nullptr;
  // An entry whose name was cleared since: the list itself decides.
  if (TREE_PURPOSE(it->second) != name) return first_tag_named(list, name);
  return it->second;
}

}  // namespace

tree lookup_tag(tree_code form, tree name, binding_level *binding_level, int thislevel_only) {
  const bool anonymous = anonymous_name_p(name);
  // The parameter binding_level hides the type of the same name, hence the full qualification.
  for (::compiler::binding_level *level = binding_level; level; level = level->enclosing_level) {
    tree start = level->tags;
    // The walk below starts at the matching entry, or is skipped when there is none. Anonymous
    // names are compared through the type's own declaration, which the index does not cover, so
    // they scan the whole list.
    if (!anonymous && name && level == global_binding_level) start = global_tag_named(level->tags, name);
    for (tree tail = start; tail; tail = TREE_CHAIN(tail)) {
      tree type = TREE_VALUE(tail);
      if (anonymous) {
        if (type_declaration_name(type) == name) return type;
        continue;
      }
      if (TREE_PURPOSE(tail) != name) continue;
      const tree_code code = TREE_CODE(type);
      // A template is accepted for any form except an enum. A wrong kind is reported, yet the type
      // found is still returned.
      if (code != form && !(form != ENUMERAL_TYPE &&
                            (code == TEMPLATE_DECL || code == UNINSTANTIATED_P_TYPE)))
        cp_error("`%#D' redeclared as %C", type, form);
      return type;
    }
    // A tag_transparent level does not end a this-level search; it passes on to the enclosing
    // level.
    if (thislevel_only && !level->tag_transparent) return nullptr;
    if (current_class_type && level->enclosing_level == global_binding_level) {
      // The classes around the current point come before file scope.
      for (tree context = current_class_type; context;) {
        if (TREE_CODE_CLASS(TREE_CODE(context)) == 't') {
          if (TYPE_LANG_SPECIFIC(context))
            for (tree these = CLASSTYPE_TAGS(context); these; these = TREE_CHAIN(these)) {
              tree type = TREE_VALUE(these);
              if (anonymous ? type_declaration_name(type) == name : TREE_PURPOSE(these) == name) {
                if (TREE_CODE(type) != form)
                  cp_error("`%#D' redeclared as %C in class scope", type, form);
                return type;
              }
            }
          // A class with no size yet has had its own tags searched, but its outer contexts are
          // not; the search moves on to file scope.
          if (!TYPE_SIZE(context)) break;
          tree decl = TYPE_NAME(context);
          context = decl && TREE_CODE(decl) == TYPE_DECL ? DECL_CONTEXT(decl) : nullptr;
        } else if (TREE_CODE_CLASS(TREE_CODE(context)) == 'd') {
          context = DECL_CONTEXT(context);
        } else {
          // context is not advanced here, so the loop relies on the abort not returning.
          my_friendly_abort(10);
        }
      }
    }
  }
  return nullptr;
}

// Finds the innermost entry for the type and, given a name, renames it. A null result means either
// no entry or an entry without a name.
tree lookup_tag_reverse(tree type, tree name) {
  for (binding_level *level = current_binding_level; level; level = level->enclosing_level)
    for (tree tail = level->tags; tail; tail = TREE_CHAIN(tail))
      if (TREE_VALUE(tail) == type) {
        if (name && TREE_PURPOSE(tail) != name) {
          TREE_PURPOSE(tail) = name;
          // The index is keyed by the old name. The flag is set for a rename at any level, which
          // at worst costs an extra rebuild.
          global_tags.renamed = true;
        }
        return TREE_PURPOSE(tail);
      }
  return nullptr;
}

// Prefers the type's own declaration, then the nearest TYPE_DECL of that type, searching outward
// from the current level.
tree typedecl_for_tag(tree tag) {
  if (TYPE_NAME(tag) && TREE_CODE(TYPE_NAME(tag)) == TYPE_DECL) return TYPE_NAME(tag);
  for (binding_level *b = current_binding_level; b; b = b->enclosing_level)
    for (tree t = b->names; t; t = TREE_CHAIN(t))
      if (TREE_CODE(t) == TYPE_DECL && TREE_TYPE(t) == tag) return t;
  return nullptr;
}

// Walks outward from context and returns type itself once a class lists it among its tags. At a
// function the answer comes from an ordinary lookup by name, so it may be a declaration instead of
// the type.
tree lookup_nested_type(tree type, tree context) {
  while (context) {
    switch (TREE_CODE(context)) {
      case TYPE_DECL: {
        tree ctype = TREE_TYPE(context);
        if (TYPE_LANG_SPECIFIC(ctype))
          for (tree link = CLASSTYPE_TAGS(ctype); link; link = TREE_CHAIN(link))
            if (TREE_VALUE(link) == type) return type;
        // The switch handles only declarations, so a RECORD_TYPE context left as it is would reach
        // the abort.
        context = DECL_CONTEXT(context);
        // A class context stands for its declaration.
        if (context && TREE_CODE(context) == RECORD_TYPE) context = TYPE_NAME(context);
        break;
      }
      case FUNCTION_DECL: {
        tree name = TYPE_NAME(type);
        if (name && TREE_CODE(name) == TYPE_DECL && DECL_NAME(name))
          return lookup_name(DECL_NAME(name), 1);
        return nullptr;
      }
      default:
        my_friendly_abort(12);
    }
  }
  return nullptr;
}

}  // namespace compiler
