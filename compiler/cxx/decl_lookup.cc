// Name lookup in scopes: the meaning of a name read from the identifier's
// local, class, global and type bindings, or from the scope named just
// before "::" or the object before "." and "->"; tags through the levels'
// tag lists and the classes' own tags.
#include <cstring>

#include "compiler/core/diagnostic.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// Resolves identifiers to declarations through bindings kept on the identifier nodes, and resolves
// tags by walking the binding-level chain outward. The exported name lookups with a preference or
// class choice feed one routine, which reads the parser's got_scope, got_object and
// looking_for_typename only when prefer_type is -2, so these must be set before such a call. Tag
// searches read the levels' lists directly and turn to the enclosing classes just before the file
// scope. Nothing found is NULL_TREE, while error_mark_node passes on an earlier error.
tree decl_context_of(tree decl) {
  if (TREE_CODE_CLASS(TREE_CODE(decl)) != 'd') return NULL_TREE;
  return DECL_CONTEXT(decl);
}

bool class_type_p(tree t) { return t && IS_AGGR_TYPE_CODE(TREE_CODE(t)) && TYPE_LANG_SPECIFIC(t); }

// The class binding of NAME as seen from class SCOPE still being defined.
tree class_binding_in(tree name, tree scope) {
  // The identifier holds one class value, so a nested class can hide SCOPE's. With T declared in A
  // and again in A's nested class B, A::T inside B first sees B's T, whose context is not A; the
  // entry saved in class_shadowed then yields A's T.
  tree val = IDENTIFIER_CLASS_VALUE(name);
  if (val && decl_context_of(val) == scope) return val;
  if (val) {
    for (binding_level *b = class_binding_level; b; b = b->enclosing_level) {
      tree link = purpose_member(name, b->class_shadowed);
      if (!link) continue;
      if (TREE_VALUE(link) && decl_context_of(TREE_VALUE(link)) == scope) return TREE_VALUE(link);
      break;
    }
  }
  if (CLASSTYPE_LOCAL_TYPEDECLS(scope)) return lookup_field(scope, name, 0, 1);
  return NULL_TREE;
}

}  // namespace

// A PREFER_TYPE of zero or less accepts whatever is bound; above zero a type is preferred, but a
// non-type can still come back, so callers must check the result. NONCLASS skips the class
// bindings in the unqualified part.
tree lookup_name_real(tree name, int prefer_type, int nonclass) {
  tree val = NULL_TREE;
  tree from_obj = NULL_TREE;
  bool have_answer = false;

  if (prefer_type == -2) {
    prefer_type = looking_for_typename;
    tree type = got_scope;
    bool from_object = false;
    // An explicit scope wins over an object. An erroneous object is ignored and ordinary lookup
    // goes on, whereas an erroneous scope ends the lookup with error_mark_node.
    if (!type && got_object != error_mark_node) {
      type = got_object;
      from_object = type != NULL_TREE;
    }
    if (type) {
      if (type == error_mark_node) return error_mark_node;
      // Here void_type_node stands for the global scope, so local and class bindings are bypassed.
      if (type == void_type_node) {
        val = IDENTIFIER_GLOBAL_VALUE(name);
      } else if (TREE_CODE(type) == TEMPLATE_TYPE_PARM) {
        val = NULL_TREE;  // nested types of template parameters come with templates
      } else if (TREE_CODE(type) == NAMESPACE_DECL) {
        val = lookup_namespace_name(type, name);
      } else if (!class_type_p(type)) {
        val = NULL_TREE;
      } else if (TYPE_BEING_DEFINED(type)) {
        val = class_binding_in(name, type);
      } else if (type == current_class_type) {
        val = IDENTIFIER_CLASS_VALUE(name);
      } else {
        val = lookup_field(type, name, 0, prefer_type);
      }
      // A scope's answer is final even when null: a failed A::x must not fall back to a global x.
      // After an object only a type is kept, to be compared with the ordinary lookup below or
      // returned if that finds nothing.
      if (!from_object) {
        have_answer = true;
      } else {
        if (val && TREE_CODE(val) == TYPE_DECL) from_obj = val;
        val = NULL_TREE;
      }
    }
  }

  if (!have_answer) {
    if (current_binding_level != global_binding_level && IDENTIFIER_LOCAL_VALUE(name)) {
      val = IDENTIFIER_LOCAL_VALUE(name);
    } else if (current_class_type && !nonclass) {
      val = IDENTIFIER_CLASS_VALUE(name);
      if (!val && class_type_p(current_class_type) && TYPE_BEING_DEFINED(current_class_type) &&
          CLASSTYPE_LOCAL_TYPEDECLS(current_class_type))
        val = lookup_field(current_class_type, name, 0, 1);
      if (!val) val = lookup_nested_field(name, !(prefer_type == -2));
      if (!val) val = IDENTIFIER_GLOBAL_VALUE(name);
    } else {
      val = IDENTIFIER_GLOBAL_VALUE(name);
    }
  }

  if (val) {
    if (from_obj && from_obj != val)
      cp_error("lookup in the scope of `%#T' does not match lookup in the current scope", got_object);
    // If a name is bound to both a function and a struct, prefer_type 0 returns the function,
    // while 1 goes on to the declaration of the struct.
    if ((TREE_CODE(val) == TEMPLATE_DECL && looking_for_template) || TREE_CODE(val) == TYPE_DECL ||
        prefer_type <= 0)
      return val;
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
    // A list binding is reduced to its first entry's value.
    if (t && TREE_CODE(t) == TREE_LIST) t = TREE_VALUE(t);
    return t;
  }
  if (!IDENTIFIER_LOCAL_VALUE(name)) return NULL_TREE;
  for (binding_level *b = current_binding_level; b; b = b->enclosing_level) {
    for (tree t = b->names; t; t = TREE_CHAIN(t))
      if (DECL_NAME(t) == name || DECL_ASSEMBLER_NAME(t) == name) return t;
    // A level whose keep is 2 lets the search continue into the level around it; any other value
    // ends it here.
    if (b->keep != 2) break;
  }
  return NULL_TREE;
}

// A tag of the wrong kind is reported but still returned, so callers can get a type whose code is
// not FORM.
tree lookup_tag(tree_code form, tree name, binding_level *level, int thislevel_only) {
  const bool anonymous = ANON_AGGRNAME_P(name);
  for (binding_level *b = level; b; b = b->enclosing_level) {
    for (tree tail = b->tags; tail; tail = TREE_CHAIN(tail)) {
      tree type = TREE_VALUE(tail);
      if (anonymous) {
        if (TYPE_NAME(type) && TREE_CODE(TYPE_NAME(type)) == TYPE_DECL && DECL_NAME(TYPE_NAME(type)) == name)
          return type;
      } else if (TREE_PURPOSE(tail) == name) {
        // A template satisfies any form but an enumeration: RECORD_TYPE accepts a TEMPLATE_DECL,
        // ENUMERAL_TYPE reports it.
        if (TREE_CODE(type) != form && !(form != ENUMERAL_TYPE && TREE_CODE(type) == TEMPLATE_DECL))
          cp_error("`%#D' redeclared as %C", type, static_cast<int>(form));
        return type;
      }
    }
    // Transparent levels do not count as the one level allowed, so the search passes through them
    // to the first ordinary level.
    if (thislevel_only && !b->tag_transparent) return NULL_TREE;
    if (current_class_type && b->enclosing_level == global_binding_level) {
      // Classes are searched before the file scope.
      tree context = current_class_type;
      // Climbs through types and declarations alike, for instance from a local class to its
      // function and on to that function's class. Each break leaves only this climb; the file
      // scope is still searched afterwards.
      while (context) {
        if (TREE_CODE_CLASS(TREE_CODE(context)) == 't') {
          if (!TYPE_LANG_SPECIFIC(context)) break;
          for (tree these = CLASSTYPE_TAGS(context); these; these = TREE_CHAIN(these)) {
            tree type = TREE_VALUE(these);
            const bool match = anonymous ? TYPE_NAME(type) && DECL_NAME(TYPE_NAME(type)) == name
                                         : TREE_PURPOSE(these) == name;
            if (!match) continue;
            if (TREE_CODE(type) != form)
              cp_error("`%#D' redeclared as %C in class scope", type, static_cast<int>(form));
            return type;
          }
          // A class without a size yet ends the climb after its own tags have been checked.
          if (!TYPE_SIZE(context)) break;
          tree decl = TYPE_NAME(context);
          context = decl && TREE_CODE(decl) == TYPE_DECL ? DECL_CONTEXT(decl) : NULL_TREE;
        } else if (TREE_CODE_CLASS(TREE_CODE(context)) == 'd') {
          context = DECL_CONTEXT(context);
        } else {
          my_friendly_abort(10);
        }
      }
    }
  }
  return NULL_TREE;
}

// Finds the entry by type identity and, when NAME is not null, also renames it; the result is then
// the new name.
tree lookup_tag_reverse(tree type, tree name) {
  for (binding_level *b = current_binding_level; b; b = b->enclosing_level)
    for (tree tail = b->tags; tail; tail = TREE_CHAIN(tail))
      if (TREE_VALUE(tail) == type) {
        if (name) TREE_PURPOSE(tail) = name;
        return TREE_PURPOSE(tail);
      }
  return NULL_TREE;
}

tree typedecl_for_tag(tree tag) {
  if (TYPE_NAME(tag) && TREE_CODE(TYPE_NAME(tag)) == TYPE_DECL) return TYPE_NAME(tag);
  for (binding_level *b = current_binding_level; b; b = b->enclosing_level)
    for (tree t = b->names; t; t = TREE_CHAIN(t))
      if (TREE_CODE(t) == TYPE_DECL && TREE_TYPE(t) == tag) return t;
  return NULL_TREE;
}

// Returns TYPE itself when an enclosing class lists it, but inside a function whatever declaration
// lookup_name finds for its name. CONTEXT must start as a TYPE_DECL, a FUNCTION_DECL or null;
// other codes abort.
tree lookup_nested_type(tree type, tree context) {
  while (context) {
    switch (TREE_CODE(context)) {
      case TYPE_DECL: {
        tree ctype = TREE_TYPE(context);
        if (ctype && TYPE_LANG_SPECIFIC(ctype) && value_member(type, CLASSTYPE_TAGS(ctype))) return type;
        context = DECL_CONTEXT(context);
        // The switch handles declarations only, so a record context is replaced by its name
        // declaration before the next round.
        if (context && TREE_CODE(context) == RECORD_TYPE) context = TYPE_NAME(context);
        break;
      }
      case FUNCTION_DECL:
        if (TYPE_NAME(type) && TREE_CODE(TYPE_NAME(type)) == TYPE_DECL && DECL_NAME(TYPE_NAME(type)))
          return lookup_name(DECL_NAME(TYPE_NAME(type)), 1);
        return NULL_TREE;
      default:
        my_friendly_abort(12);
    }
  }
  return NULL_TREE;
}

}  // namespace compiler
