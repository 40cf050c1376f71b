// Ordinary declarations in two steps: start_decl once the declarator is
// known, finish_decl after the initialiser. Also the declarations of tags
// alone, type names and the completion of arrays sized by an initialiser.
#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_init.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/driver/toplev.h"
#include "compiler/expand/stmt.h"

namespace compiler {

// Starts the declaration of DECLARATOR with DECLSPECS (INITIALIZED: an
// initialiser follows): builds it by grokdeclarator, refuses an
// initialiser on a typedef, function, parameter, variable-sized or
// incomplete object, applies ATTRIBUTES and PREFIX_ATTRIBUTES, pushes it into
// the current scope and gives a local variable of known size its rtl.  An
// initialised declaration is marked as defined (static at file level) and
// file-level initialisers go on the temporary obstack.  Returns the
// declaration pushed (an earlier one it merged with); finish_decl ends it.
tree start_decl(tree declarator, tree declspecs, int initialized, tree attributes,
                tree prefix_attributes) {
  tree decl = grokdeclarator(declarator, declspecs, NORMAL, initialized);
  // Saves the allocation state until the pop_obstacks in finish_decl, so each start_decl needs its
  // finish_decl.
  push_obstacks_nochange();

  if (initialized) {
    const char *name = DECL_NAME(decl) ? IDENTIFIER_POINTER(DECL_NAME(decl)) : "type name";
    switch (TREE_CODE(decl)) {
      case TYPE_DECL:
        // Without pedantic, a typedef with a single specifier may keep its initialiser;
        // finish_decl then takes the type from it.
        if (pedantic || list_length(declspecs) > 1) {
          error("typedef `%s' is initialized", name);
          initialized = 0;
        }
        break;
      case FUNCTION_DECL:
        error("function `%s' is initialized like a variable", name);
        initialized = 0;
        break;
      case PARM_DECL:
        error("parameter `%s' is initialized", name);
        initialized = 0;
        break;
      default:
        // An array of unknown length with complete elements passes all three tests: `int a[] = {1,
        // 2}` has no size yet, and finish_decl completes it from the initialiser.
        if (TYPE_SIZE(TREE_TYPE(decl))) {
          if (TREE_CODE(TYPE_SIZE(TREE_TYPE(decl))) != INTEGER_CST || C_DECL_VARIABLE_SIZE(decl)) {
            error("variable-sized object may not be initialized");
            initialized = 0;
          }
        } else if (TREE_CODE(TREE_TYPE(decl)) != ARRAY_TYPE) {
          error("variable `%s' has initializer but incomplete type", name);
          initialized = 0;
        } else if (!TYPE_SIZE(TREE_TYPE(TREE_TYPE(decl)))) {
          error("elements of array `%s' have incomplete type", name);
          initialized = 0;
        }
    }
  }

  if (initialized) {
    DECL_EXTERNAL(decl) = 0;
    if (current_binding_level == global_binding_level) TREE_STATIC(decl) = 1;
    // A placeholder until finish_decl stores the real value. It has to be set before pushdecl,
    // whose redeclaration checks take a non-null initial value for a definition.
    DECL_INITIAL(decl) = error_mark_node;
  }

  if (TREE_CODE(decl) == FUNCTION_DECL)
    gen_aux_info_record(decl, 0, 0, TYPE_ARG_TYPES(TREE_TYPE(decl)) != nullptr);

  DECL_COMMON(decl) = 1;
  decl_attributes(decl, attributes, prefix_attributes);
  tree tem = pushdecl(decl);

  // TEM may be an earlier declaration that already has its rtl. A local of unknown size waits for
  // finish_decl, except an array about to be sized by its initialiser.
  if (current_binding_level != global_binding_level && !DECL_RTL(tem)) {
    if (TYPE_SIZE(TREE_TYPE(tem)) || (TREE_CODE(TREE_TYPE(decl)) == ARRAY_TYPE && initialized))
      expand_decl(tem);
  }

  if (initialized && current_binding_level == global_binding_level) temporary_allocation();
  return tem;
}

// Ends what start_decl began: stores INIT, settles the size, hands the declaration on for output
// or expansion, then deals with temporary storage. Whether the size was missing and allocation
// temporary is noted first, because the steps below change both.
void finish_decl(tree decl, tree init, tree asmspec_tree) {
  tree type = TREE_TYPE(decl);
  bool was_incomplete = DECL_SIZE(decl) == nullptr;
  bool temporary = allocation_temporary_p();
  const char *asmspec = asmspec_tree ? TREE_STRING_POINTER(asmspec_tree) : nullptr;

  // A null initial value means start_decl saw no initialiser or refused it. A parameter is
  // excluded by its kind, since that field holds its passed type (DECL_ARG_TYPE).
  if (!DECL_INITIAL(decl) || TREE_CODE(decl) == PARM_DECL) init = nullptr;

  if (TREE_CODE(decl) == VAR_DECL && ITERATOR_P(decl)) {
    if (!init)
      error_with_decl(decl, "iterator has no initial value");
    else
      init = save_expr(init);
  }

  if (init) {
    if (TREE_CODE(decl) != TYPE_DECL) {
      store_init_value(decl, init);
    } else {
      TREE_TYPE(decl) = TREE_TYPE(init);
      DECL_INITIAL(decl) = init = nullptr;
    }
  }

  pop_obstacks();

  if (TREE_CODE(type) == ARRAY_TYPE && !TYPE_DOMAIN(type) && TREE_CODE(decl) != TYPE_DECL) {
    // A missing length is an error only where do_default is set: for an automatic array, or for a
    // non-public static one under pedantic. Without pedantic that static array is turned into an
    // external declaration instead.
    int do_default = TREE_STATIC(decl) ? pedantic && !TREE_PUBLIC(decl) : !DECL_EXTERNAL(decl);
    int failure = complete_array_type(type, DECL_INITIAL(decl), do_default);
    type = TREE_TYPE(decl);
    if (failure == 1) error_with_decl(decl, "initializer fails to determine size of `%s'");
    if (failure == 2) {
      if (do_default)
        error_with_decl(decl, "array size missing in `%s'");
      else if (!pedantic && TREE_STATIC(decl) && !TREE_PUBLIC(decl))
        DECL_EXTERNAL(decl) = 1;
    }
    if (pedantic && TYPE_DOMAIN(type) && tree_int_cst_lt(TYPE_MAX_VALUE(TYPE_DOMAIN(type)), integer_zero_node))
      error_with_decl(decl, "zero or negative size array `%s'");
    layout_decl(decl, 0);
  }

  if (TREE_CODE(decl) == VAR_DECL) {
    if (!DECL_SIZE(decl) && TYPE_SIZE(TREE_TYPE(decl))) layout_decl(decl, 0);
    // A static variable with neither initialiser nor context may stay incomplete, so `struct s x;`
    // at file level gets no error here; an automatic one must have its size by now.
    if (!DECL_SIZE(decl) &&
        (TREE_STATIC(decl) ? (DECL_INITIAL(decl) != nullptr || DECL_CONTEXT(decl) != nullptr)
                           : !DECL_EXTERNAL(decl))) {
      error_with_decl(decl, "storage size of `%s' isn't known");
      TREE_TYPE(decl) = error_mark_node;
    }
    if ((DECL_EXTERNAL(decl) || TREE_STATIC(decl)) && DECL_SIZE(decl)) {
      if (TREE_CODE(DECL_SIZE(decl)) == INTEGER_CST)
        constant_expression_warning(DECL_SIZE(decl));
      else
        error_with_decl(decl, "storage size of `%s' isn't constant");
    }
  }

  // The rtl is dropped so that rest_of_decl_compilation can make it anew under the name in
  // asmspec.
  if (TREE_CODE(decl) == FUNCTION_DECL && asmspec) {
    DECL_BUILT_IN(decl) = 0;
    DECL_RTL(decl) = nullptr;
  }

  if (TREE_CODE(decl) == VAR_DECL || TREE_CODE(decl) == FUNCTION_DECL) {
    bool switch_obstacks = (flag_traditional || TREE_PERMANENT(decl)) && allocation_temporary_p();
    if (switch_obstacks) {
      push_obstacks_nochange();
      end_temporary_allocation();
    }
    maybe_objc_check_decl(decl);
    rest_of_decl_compilation(decl, asmspec, DECL_CONTEXT(decl) == nullptr, 0);
    if (DECL_CONTEXT(decl)) {
      // start_decl could not expand this local while its size was unknown. It is expanded now,
      // before expand_decl_init; if it was already used, it is first marked addressable.
      if (was_incomplete && !TREE_STATIC(decl) && !DECL_EXTERNAL(decl)) {
        TREE_ADDRESSABLE(decl) = TREE_USED(decl);
        if (!DECL_SIZE(decl)) DECL_INITIAL(decl) = nullptr;
        expand_decl(decl);
      }
      if (TREE_CODE(decl) != FUNCTION_DECL) expand_decl_init(decl);
    }
    if (switch_obstacks) pop_obstacks();
  }

  if (TREE_CODE(decl) == TYPE_DECL)
    rest_of_decl_compilation(decl, nullptr, DECL_CONTEXT(decl) == nullptr, 0);

  if (temporary && !(TREE_CODE(decl) == FUNCTION_DECL && DECL_INLINE(decl)) &&
      TREE_CODE(decl) != PARM_DECL && DECL_INITIAL(decl) && DECL_INITIAL(decl) != error_mark_node) {
    // The initialiser lies in temporary storage. A read-only variable's value is preserved for
    // later use; otherwise error_mark_node replaces it, which still records that there was one.
    if (TREE_READONLY(decl) || ITERATOR_P(decl)) {
      preserve_initializer();
      TREE_PERMANENT(DECL_INITIAL(decl)) = 1;
      TREE_TYPE(DECL_INITIAL(decl)) = type;
    } else {
      DECL_INITIAL(decl) = error_mark_node;
    }
  }

  if (warn_larger_than && (TREE_CODE(decl) == VAR_DECL || TREE_CODE(decl) == PARM_DECL) &&
      !DECL_EXTERNAL(decl) && DECL_SIZE(decl) && TREE_CODE(DECL_SIZE(decl)) == INTEGER_CST) {
    // The size is in bits: 320 gives 40 bytes, which is reported for a limit of 39 but not for 40.
    unsigned bytes = TREE_INT_CST_LOW(DECL_SIZE(decl)) / 8;
    if (bytes > static_cast<unsigned>(larger_than_size))
      warning_with_decl(decl, "size of `%s' is %u bytes", bytes);
  }

  // Comes after the initialiser has been preserved or replaced, so that the declaration no longer
  // depends on temporary storage.
  if (temporary && !allocation_temporary_p()) permanent_allocation(0);
  if (!DECL_CONTEXT(decl)) get_pending_sizes();
}

void shadow_tag(tree declspecs) { shadow_tag_warned(declspecs, 0); }

// WARNED is 0 when nothing has been reported, 1 to silence the remaining warnings, and 2 after a
// useless keyword, which still allows the last message: `int;` gets both.
void shadow_tag_warned(tree declspecs, int warned) {
  int found_tag = 0;
  pending_invalid_xref_clear();
  for (tree link = declspecs; link; link = TREE_CHAIN(link)) {
    tree value = TREE_VALUE(link);
    if (!value) return;  // a specifier that failed to build has been reported
    tree_code code = TREE_CODE(value);
    if (code == RECORD_TYPE || code == UNION_TYPE || code == ENUMERAL_TYPE) {
      tree name = lookup_tag_reverse(value);
      found_tag++;
      if (!name) {
        // An unnamed enum is accepted because its constants can be used without a tag.
        if (warned != 1 && code != ENUMERAL_TYPE) {
          pedwarn("unnamed struct/union that defines no instances");
          warned = 1;
        }
      } else if (!lookup_tag(code, name, current_binding_level, 1)) {
        // Only the current scope was searched, so `struct s;` in a block makes a new incomplete
        // type that hides an outer `s`.
        push_obstacks_nochange();
        end_temporary_allocation();
        pushtag(name, make_node(code));
        pop_obstacks();
      }
    } else if (!warned && !in_system_header) {
      warning("useless keyword or type name in empty declaration");
      warned = 2;
    }
  }
  if (found_tag > 1) error("two types specified in one empty declaration");
  if (warned != 1 && found_tag == 0) pedwarn("empty declaration");
}

tree groktypename(tree type_name) {
  // A list holds the specifiers as purpose and the declarator as value; anything else is returned
  // unchanged.
  if (TREE_CODE(type_name) != TREE_LIST) return type_name;
  return grokdeclarator(TREE_VALUE(type_name), TREE_PURPOSE(type_name), decl_context::TYPENAME, 0);
}

tree maybe_build_cleanup(tree) { return nullptr; }
void copy_lang_decl(tree) {}

}  // namespace compiler
