// Declarations with initialisers, in two calls around the parse of the
// initialiser: start_decl builds and enters the declaration (and enters
// the class scope of a member defined outside its class), cp_finish_decl
// stores or checks the initialiser, completes and lays out the object and
// hands it to the back end or expands its initialisation and clean-up.
// Also the declarations without declarator, references, and the
// initialisation of static objects (once only for local statics).
#include <cstring>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/cxx/xref.h"
#include "compiler/driver/toplev.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/stmt.h"
#include "compiler/output/output.h"

namespace compiler {

namespace {

// A type with the aggregate mark and the front end's record: a class, or a
// template type not yet instantiated.
bool lang_aggregate_type_p(tree type) { return IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type); }

// TYPE rebuilt on the permanent obstack (the current one) where it is an
// array type that is not permanent, element types and domains included at
// every level: the exit-time destructor of a static array of arrays reads
// them at the end of the file, after the function's storage is freed. A
// qualified array is rebuilt as the same variant of its rebuilt main
// variant, whose elements are constructed as unqualified objects.
tree permanent_array_type(tree type) {
  if (TREE_CODE(type) != ARRAY_TYPE) return type;
  tree main = TYPE_MAIN_VARIANT(type);
  if (main != type) {
    tree t = permanent_array_type(main);
    if (t == main && TREE_PERMANENT(type)) return type;
    return cp_build_type_variant(t, TREE_READONLY(type), TREE_THIS_VOLATILE(type));
  }
  tree elt = permanent_array_type(TREE_TYPE(type));
  tree itype = TYPE_DOMAIN(type);
  if (itype && !TREE_PERMANENT(itype)) itype = build_index_type(copy_to_permanent(TYPE_MAX_VALUE(itype)));
  if (TREE_PERMANENT(type) && elt == TREE_TYPE(type) && itype == TYPE_DOMAIN(type)) return type;
  return build_cplus_array_type(elt, itype);
}

// Copies a static declaration whose type needs a destructor onto the
// permanent obstack, with its array type when that is not permanent.
tree make_permanent(tree decl) {
  push_obstacks(&permanent_obstack, &permanent_obstack);
  decl = copy_node(decl);
  TREE_TYPE(decl) = permanent_array_type(TREE_TYPE(decl));
  pop_obstacks();
  return decl;
}

// A template declaration being declared: wraps DECL in its template_decl.
tree wrap_template(tree decl) {
  if (TREE_CODE(decl) == FUNCTION_DECL) {
    tree parms = copy_to_permanent(last_function_parms);
    tree ctype = DECL_CONTEXT(decl);
    if (TREE_CODE(TREE_TYPE(decl)) == METHOD_TYPE && ctype && !uninstantiated_type_level_p()) {
      tree this_decl = build(PARM_DECL, build_pointer_type(ctype), this_identifier);
      DECL_NAME(this_decl) = this_identifier;
      TREE_READONLY(this_decl) = flag_this_is_variable <= 0;
      TREE_CHAIN(this_decl) = parms;
      parms = this_decl;
    }
    DECL_ARGUMENTS(decl) = parms;
  }
  tree d = build_lang_decl(TEMPLATE_DECL, DECL_NAME(decl), TREE_TYPE(decl));
  TREE_PUBLIC(d) = TREE_PUBLIC(decl);
  TREE_STATIC(d) = TREE_STATIC(decl);
  DECL_EXTERNAL(d) = DECL_EXTERNAL(decl) && (!DECL_CONTEXT(decl) || DECL_THIS_EXTERN(decl));
  DECL_RESULT(d) = decl;
  return d;
}

// What a template declaration's result allows; none when it is refused.
tree check_template_result(tree tem) {
  tree result = DECL_RESULT(tem);
  if (!result) return tem;
  if (DECL_CONTEXT(result)) {
    tree ctx = DECL_CONTEXT(result);
    if (TREE_CODE(ctx) != UNINSTANTIATED_P_TYPE) {
      cp_error("declaration of `%D' in non-template type `%T'", tem, ctx);
      return nullptr;
    }
    if (TREE_CODE(result) == FUNCTION_DECL) return tem;
    if (TREE_CODE(result) == VAR_DECL) {
      sorry("static data member templates");
      return nullptr;
    }
    my_friendly_abort(13);
  }
  if (TREE_CODE(result) == FUNCTION_DECL) return tem;
  if (TREE_CODE(result) == VAR_DECL) {
    cp_error("data template `%#D' must be member of a class template", result);
    return nullptr;
  }
  if (TREE_CODE(result) == TYPE_DECL) {
    cp_error("invalid template `%#D'", result);
    return nullptr;
  }
  my_friendly_abort(14);
}

void report_cleanup_failure(tree decl) { cp_error("parser lost in parsing declaration of `%D'", decl); }

// Registers a clean-up for a local declaration, reporting a refusal.
void register_cleanup(tree decl, tree cleanup) {
  if (!cp_expand_decl_cleanup(decl, cleanup)) report_cleanup_failure(decl);
}

// A finished declaration goes to the back end: a constant with a value
// into a register or as a definition, a static member as a definition or
// an external reference, anything else through rest_of_decl_compilation.
void output_decl(tree decl, tree type, const char *asmspec, int toplev) {
  if (TREE_CODE(decl) == VAR_DECL && DECL_VIRTUAL_P(decl)) {
    make_decl_rtl(decl, nullptr, toplev);
    return;
  }
  if (TREE_CODE(decl) == VAR_DECL && TREE_READONLY(decl) && DECL_INITIAL(decl) &&
      DECL_INITIAL(decl) != error_mark_node &&
      !(TREE_CODE(DECL_INITIAL(decl)) == CONSTRUCTOR && !CONSTRUCTOR_ELTS(DECL_INITIAL(decl)))) {
    DECL_INITIAL(decl) = save_expr(DECL_INITIAL(decl));
    if (asmspec) DECL_ASSEMBLER_NAME(decl) = get_identifier(asmspec);
    if (!toplev && TREE_STATIC(decl) && !TREE_SIDE_EFFECTS(decl) && !TREE_PUBLIC(decl) &&
        !DECL_EXTERNAL(decl) && !TYPE_NEEDS_DESTRUCTOR(type) && DECL_MODE(decl) != BLKmode) {
      DECL_RTL(decl) = gen_reg_rtx(static_cast<machine_mode>(DECL_MODE(decl)));
      store_expr(DECL_INITIAL(decl), DECL_RTL(decl), 0);
      TREE_ASM_WRITTEN(decl) = 1;
    } else if (toplev && !TREE_PUBLIC(decl)) {
      if (!interface_unknown) {
        TREE_PUBLIC(decl) = 1;
        DECL_EXTERNAL(decl) = interface_only;
      }
      make_decl_rtl(decl, asmspec, toplev);
    } else {
      rest_of_decl_compilation(decl, asmspec, toplev, 0);
    }
    return;
  }
  if (TREE_CODE(decl) == VAR_DECL && DECL_LANG_SPECIFIC(decl) && DECL_IN_AGGR_P(decl)) {
    if (TREE_STATIC(decl)) {
      if (!DECL_INITIAL(decl)) {
        DECL_EXTERNAL(decl) = 1;
        make_decl_rtl(decl, asmspec, 1);
      } else {
        rest_of_decl_compilation(decl, asmspec, toplev, 0);
      }
    }
    return;
  }
  if (TREE_CODE(decl) == FUNCTION_DECL && assembler_name_waits(decl)) {
    // Its rtl is made with its name; nothing else is output for a function
    // declaration.
    last_assemble_variable_decl = nullptr;
    return;
  }
  rest_of_decl_compilation(decl, asmspec, toplev, 0);
}

// A local declaration: its storage, initialisation and clean-up.
void expand_local_decl(tree decl, tree type, tree init, tree cleanup, bool was_incomplete, int flags) {
  tree old_cleanups = cleanups_this_call;
  if (was_incomplete && !TREE_STATIC(decl)) {
    TREE_ADDRESSABLE(decl) = TREE_USED(decl);
    if (!DECL_SIZE(decl)) DECL_INITIAL(decl) = nullptr;
    // A redeclaration reported as an error finishes the earlier variable,
    // whose storage is made already.
    if (!DECL_RTL(decl)) expand_decl(decl);
  } else if (!TREE_ASM_WRITTEN(decl) && (TYPE_SIZE(type) || TREE_CODE(type) == ARRAY_TYPE)) {
    if (!DECL_RTL(decl)) {
      expand_decl(decl);
    } else if (cleanup) {
      register_cleanup(nullptr, cleanup);
      cleanup = nullptr;
    }
  }
  if (DECL_SIZE(decl) && type != error_mark_node) {
    expand_decl_init(decl);
    if (init || TYPE_NEEDS_CONSTRUCTING(type)) {
      emit_line_note(DECL_SOURCE_FILE(decl), DECL_SOURCE_LINE(decl));
      expand_aggr_init(decl, init, 0, flags);
    }
    if (TYPE_NEEDS_CONSTRUCTING(type) && !cleanup) TREE_USED(decl) = 0;
  }
  // The initialiser's temporaries are destroyed before the object's own
  // cleanup is registered: their protected regions close first, so that
  // the object's region, which opens with its registration, covers none
  // of its initialisation.
  expand_cleanups_to(old_cleanups);
  if (cleanup && DECL_SIZE(decl) && type != error_mark_node) register_cleanup(decl, cleanup);
}

}  // namespace

void shadow_tag(tree declspecs) {
  int found_tag = 0;
  tree ob_modifier = nullptr;
  tree t = nullptr;
  for (tree link = declspecs; link; link = TREE_CHAIN(link)) {
    tree value = TREE_VALUE(link);
    // A specifier that failed to build has been reported already.
    if (!value || value == error_mark_node) return;
    tree_code code = TREE_CODE(value);
    if (IS_AGGR_TYPE_CODE(code) || code == ENUMERAL_TYPE || code == UNINSTANTIATED_P_TYPE) {
      my_friendly_assert(TYPE_NAME(value) != nullptr, 261);
      if (code == ENUMERAL_TYPE && !TYPE_SIZE(value)) cp_error("forward declaration of `%#T'", value);
      t = value;
      found_tag++;
    } else if (value == ridpointers[RID_STATIC] || value == ridpointers[RID_EXTERN] ||
               value == ridpointers[RID_AUTO] || value == ridpointers[RID_REGISTER] ||
               value == ridpointers[RID_INLINE] || value == ridpointers[RID_VIRTUAL] ||
               value == ridpointers[RID_EXPLICIT]) {
      ob_modifier = value;
    }
  }

  if (found_tag == 1 && TREE_CODE(t) == UNION_TYPE && type_name_of(t) && ANON_AGGRNAME_P(type_name_of(t))) {
    tree fields;
    for (fields = TYPE_FIELDS(t); fields; fields = TREE_CHAIN(fields))
      if (TREE_CODE(fields) != TYPE_DECL) break;
    if (fields && (TREE_CODE(fields) == FIELD_DECL || TREE_CODE(fields) == VAR_DECL)) {
      tree decl = grokdeclarator(nullptr, declspecs, CONTEXT_PLAIN, 0, nullptr, nullptr);
      finish_anon_union(decl);
    } else if (fields || TYPE_METHODS(t)) {
      // Member functions are not among the fields: a union of functions
      // only has none.
      error("anonymous union cannot have a function member");
    }
    return;
  }
  if (ob_modifier) {
    if (ob_modifier == ridpointers[RID_INLINE] || ob_modifier == ridpointers[RID_VIRTUAL])
      cp_error("`%D' can only be specified for functions", ob_modifier);
    else if (ob_modifier == ridpointers[RID_EXPLICIT])
      cp_error("`%D' can only be specified for constructors", ob_modifier);
    else
      cp_error("`%D' can only be specified for objects and functions", ob_modifier);
  }
  if (found_tag == 0)
    pedwarn("abstract declarator used as declaration");
  else if (found_tag > 1)
    pedwarn("multiple types in one declaration");
}

tree start_decl(tree declarator, tree declspecs, int initialized, tree raises) {
  if (have_extern_spec && !used_extern_spec) {
    declspecs = decl_tree_cons(nullptr, get_identifier("extern"), declspecs);
    used_extern_spec = 1;
  }

  tree decl = grokdeclarator(declarator, declspecs, CONTEXT_PLAIN, initialized, raises, nullptr);
  if (!decl || decl == void_type_node || decl == error_mark_node) return nullptr;
  tree type = TREE_TYPE(decl);

  if (TREE_STATIC(decl) && type != error_mark_node && TYPE_NEEDS_DESTRUCTOR(type) && !TREE_PERMANENT(decl))
    decl = make_permanent(decl);

  push_obstacks_nochange();

  tree context = (TREE_CODE(decl) == FUNCTION_DECL && DECL_VIRTUAL_P(decl) && DECL_LANG_SPECIFIC(decl))
                     ? DECL_CLASS_CONTEXT(decl)
                     : DECL_CONTEXT(decl);

  if (processing_template_decl) decl = wrap_template(decl);

  if (type != error_mark_node && TYPE_NEEDS_DESTRUCTOR(type) && !current_binding_level->more_cleanups_ok)
    pushlevel_temporary(1);

  if (initialized) {
    switch (TREE_CODE(decl)) {
      case TYPE_DECL:
        if (pedantic || list_length(declspecs) > 1) {
          cp_error("typedef `%D' is initialized", decl);
          initialized = 0;
        }
        break;
      case FUNCTION_DECL:
        cp_error("function `%#D' is initialized like a variable", decl);
        initialized = 0;
        break;
      default:
        if (TREE_CODE(decl) != TEMPLATE_DECL && type != error_mark_node && !TYPE_SIZE(type)) {
          if (TREE_CODE(type) == ARRAY_TYPE) {
            if (!TYPE_SIZE(TREE_TYPE(type))) {
              cp_error("elements of array `%#D' have incomplete type", decl);
              initialized = 0;
            }
          } else {
            cp_error("variable `%#D' has initializer but incomplete type", decl);
            initialized = 0;
          }
        }
    }
  }

  if (!initialized && TREE_CODE(decl) != TYPE_DECL && TREE_CODE(decl) != TEMPLATE_DECL &&
      lang_aggregate_type_p(type) && !DECL_EXTERNAL(decl)) {
    if (!TYPE_SIZE(type)) {
      cp_error("aggregate `%#D' has incomplete type and cannot be initialized", decl);
      TREE_TYPE(decl) = type = error_mark_node;
    } else {
      initialized = TYPE_NEEDS_CONSTRUCTING(type);
    }
  }

  if (initialized) {
    if (!toplevel_bindings_p() && DECL_EXTERNAL(decl))
      cp_warning("declaration of `%#D' has `extern' and is initialized", decl);
    DECL_EXTERNAL(decl) = 0;
    if (toplevel_bindings_p()) TREE_STATIC(decl) = 1;
    DECL_INITIAL(decl) = error_mark_node;
  }

  if (context && TREE_CODE_CLASS(TREE_CODE(context)) == 't' && TYPE_SIZE(context)) {
    if (TREE_CODE(decl) == VAR_DECL) {
      tree field = lookup_field(context, DECL_NAME(decl), 0, 0);
      if (!field || TREE_CODE(field) != VAR_DECL)
        cp_error("`%#D' is not a static member of `%#T'", decl, context);
      else if (duplicate_decls(decl, field))
        decl = field;
    } else {
      tree field = check_classfn(context, nullptr, decl);
      if (field && duplicate_decls(decl, field)) decl = field;
    }
    DECL_IN_AGGR_P(decl) = 0;
    if ((DECL_LANG_SPECIFIC(decl) && DECL_USE_TEMPLATE(decl)) ||
        (TYPE_LANG_SPECIFIC(context) && CLASSTYPE_USE_TEMPLATE(context))) {
      if (DECL_LANG_SPECIFIC(decl)) SET_DECL_EXPLICIT_SPECIALIZATION(decl);
    }
    if (pedantic && DECL_EXTERNAL(decl) && !(DECL_LANG_SPECIFIC(decl) && DECL_EXPLICIT_SPECIALIZATION(decl)))
      cp_pedwarn("declaration of `%#D' outside of class is not definition", decl);
    pushclass(context, 2);
  }

  tree tem = decl;
  bool enter = !((TREE_CODE(decl) != PARM_DECL && DECL_CONTEXT(decl)) ||
                 (TREE_CODE(decl) == TEMPLATE_DECL && !global_bindings_p()) ||
                 TREE_CODE(type) == LANG_TYPE);
  if (enter) tem = pushdecl(decl);
  // A local variable declared again with another type keeps the first
  // declaration (the conflict is reported): the new one is finished apart,
  // so that the first's initialiser, expanded already, is not expanded
  // again.
  if (tem != decl && TREE_CODE(tem) == VAR_DECL && TREE_CODE(decl) == VAR_DECL && !toplevel_bindings_p() &&
      TREE_TYPE(decl) != error_mark_node && TREE_TYPE(tem) != error_mark_node && !decls_match(decl, tem))
    tem = decl;

  if (flag_conserve_space || !TREE_PUBLIC(tem)) DECL_COMMON(tem) = 1;

  if (TREE_CODE(tem) == TEMPLATE_DECL) {
    tem = check_template_result(tem);
    if (!tem) return nullptr;
  }

  if (initialized && TREE_CODE(tem) != PARM_DECL &&
      !((TREE_CODE(tem) == VAR_DECL || TREE_CODE(tem) == FIELD_DECL) && TREE_READONLY(tem)) &&
      toplevel_bindings_p() && TREE_TYPE(tem) != error_mark_node && !TYPE_NEEDS_CONSTRUCTING(TREE_TYPE(tem)) &&
      TREE_CODE(TREE_TYPE(tem)) != REFERENCE_TYPE)
    temporary_allocation();

  if (flag_cadillac) cadillac_start_decl(tem);
  return tem;
}

void finish_decl(tree decl, tree init, tree asmspec_tree) { cp_finish_decl(decl, init, asmspec_tree, 1, 0); }

namespace {

// One declaration being finished: the declaration and its initialiser,
// the assembler name asked for, whether the caller's obstacks are to be
// popped and its initialisation flags, whether allocation was temporary
// at the start, the type and target type, the clean-up built for it, and
// what must be restored or remembered at the end.
struct finish_decl_job {
  tree decl;
  tree init;
  int need_pop;
  int flags;
  const char *asmspec = nullptr;
  int temporary = 0;
  tree type = nullptr;
  bool was_incomplete = false;
  tree cleanup = nullptr;
  tree ttype = nullptr;
  bool was_readonly = false;
  int toplev = 0;
};

// What the declaration starts with; false for a declaration whose type is
// in error, which is left as it is.
bool read_declaration(finish_decl_job &d, tree asmspec_tree) {
  d.asmspec = asmspec_tree ? TREE_STRING_POINTER(asmspec_tree) : nullptr;
  d.temporary = allocation_temporary_p();
  d.type = TREE_TYPE(d.decl);
  if (d.type == error_mark_node) {
    if (toplevel_bindings_p() && d.temporary) end_temporary_allocation();
    return false;
  }
  d.was_incomplete = DECL_SIZE(d.decl) == nullptr;
  d.toplev = toplevel_bindings_p() || pseudo_global_level_p();
  return true;
}

// The end of every finished declaration: the size warning, the caller's
// obstacks, the read-only mark taken off for the constructor.
void finish_up(finish_decl_job &d) {
  tree decl = d.decl;
  if (warn_larger_than && (TREE_CODE(decl) == VAR_DECL || TREE_CODE(decl) == PARM_DECL) &&
      !DECL_EXTERNAL(decl) && DECL_SIZE(decl) && TREE_CODE(DECL_SIZE(decl)) == INTEGER_CST) {
    unsigned bytes = static_cast<unsigned>(TREE_INT_CST_LOW(DECL_SIZE(decl)) / 8);
    if (bytes > static_cast<unsigned>(larger_than_size))
      warning_with_decl(decl, "size of `%s' is %u bytes", bytes);
  }
  if (d.need_pop) pop_obstacks();
  if (d.was_readonly) TREE_READONLY(decl) = 1;
  if (flag_cadillac) cadillac_finish_decl(decl);
}

// A typedef: its type taken from the initialiser where it has one, the
// name bound to a class type, and the declaration output.
void finish_type_decl(finish_decl_job &d) {
  tree decl = d.decl;
  if (d.init && DECL_INITIAL(decl)) {
    TREE_TYPE(decl) = d.type = TREE_TYPE(d.init);
    DECL_INITIAL(decl) = d.init = nullptr;
  }
  // An initialiser without a type (one that names nothing declared).
  if (!d.type) TREE_TYPE(decl) = d.type = error_mark_node;
  // start_decl allocated the initialiser of a file-scope declaration
  // temporarily; what follows is permanent again.
  if (toplevel_bindings_p() && d.temporary) end_temporary_allocation();
  if (IS_AGGR_TYPE(d.type) && DECL_NAME(decl)) {
    tree name = DECL_NAME(decl);
    if (TREE_TYPE(name) && TREE_TYPE(name) != d.type)
      cp_warning("shadowing previous type declaration of `%#D'", decl);
    set_identifier_type_value(name, d.type);
    if (TYPE_LANG_SPECIFIC(d.type)) CLASSTYPE_GOT_SEMICOLON(d.type) = 1;
  }
  Orv_xref_decl(current_function_decl, decl);
  rest_of_decl_compilation(decl, nullptr, DECL_CONTEXT(decl) == nullptr, 0);
}

// A read-only object that is constructed stays writable until the end; a
// field takes its assembler name, a reference its initialisation.
void prepare_declaration(finish_decl_job &d) {
  tree decl = d.decl, type = d.type;
  if (TREE_CODE(decl) != FUNCTION_DECL) d.ttype = target_type(type);
  if (!DECL_EXTERNAL(decl) && TREE_READONLY(decl) && TYPE_NEEDS_CONSTRUCTING(type)) {
    d.was_readonly = true;
    TREE_READONLY(decl) = 0;
  }

  if (TREE_CODE(decl) == FIELD_DECL) {
    if (d.init && d.init != error_mark_node) my_friendly_assert(TREE_PERMANENT(d.init), 147);
    if (d.asmspec) {
      DECL_RTL(decl) = nullptr;
      DECL_ASSEMBLER_NAME(decl) = get_identifier(d.asmspec);
      make_decl_rtl(decl, d.asmspec, 0);
    }
  } else {
    if (!DECL_INITIAL(decl)) d.init = nullptr;
    if (!DECL_EXTERNAL(decl) && TREE_CODE(type) == REFERENCE_TYPE) {
      if (TREE_STATIC(decl)) make_decl_rtl(decl, nullptr, toplevel_bindings_p() || pseudo_global_level_p());
      grok_reference_init(decl, type, d.init, &d.cleanup);
      d.init = nullptr;
    }
  }
}

// A class that a brace list may fill and whose objects need destroying.
bool destroyed_aggregate_p(tree type) {
  return IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type) && !CLASSTYPE_NON_AGGREGATE(type) &&
         TYPE_NEEDS_DESTRUCTOR(type);
}

// Whether INIT is a brace list for an object of TYPE: a bare list, or a
// compound literal of TYPE itself. A compound literal of another type is a
// value that a constructor of TYPE converts.
bool brace_list_of(tree init, tree type) {
  if (TREE_CODE(init) != CONSTRUCTOR) return false;
  return !TREE_TYPE(init) || TYPE_MAIN_VARIANT(TREE_TYPE(init)) == TYPE_MAIN_VARIANT(type);
}

// The initialiser stored or kept for the constructor; objects left
// without one are checked for the members and consts that need one.
void store_initializer(finish_decl_job &d) {
  tree decl = d.decl, type = d.type;
  if (TREE_CODE(decl) == FIELD_DECL) {
    // nothing to store
  } else if (TREE_CODE(decl) == CONST_DECL) {
    my_friendly_assert(TREE_CODE(decl) != REFERENCE_TYPE, 148);
    DECL_INITIAL(decl) = d.init;
    my_friendly_assert(d.init != nullptr, 149);
    d.init = nullptr;
  } else if (d.init) {
    if (TYPE_HAS_CONSTRUCTOR(type) || TYPE_NEEDS_CONSTRUCTING(type)) {
      // The list of an array, or of an aggregate class with members that
      // need constructing, stays for its expansion, which constructs the
      // elements or members one by one; another aggregate's list is stored.
      bool built_by_parts = TREE_CODE(type) == ARRAY_TYPE ||
                            (brace_list_of(d.init, type) && IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type) &&
                             !CLASSTYPE_NON_AGGREGATE(type) && TYPE_NEEDS_CONSTRUCTING(type));
      if (built_by_parts) {
        d.init = digest_init(type, d.init, nullptr);
      } else if (brace_list_of(d.init, type) && TYPE_LANG_SPECIFIC(type) && CLASSTYPE_NON_AGGREGATE(type)) {
        cp_error("`%D' must be initialized by constructor, not by `{...}'", decl);
        d.init = error_mark_node;
      } else if (brace_list_of(d.init, type)) {
        d.init = store_init_value(decl, d.init);
      }
    } else if (brace_list_of(d.init, type) && destroyed_aggregate_p(type)) {
      // An aggregate whose members are destroyed keeps a list that is not
      // constant for its expansion, which builds the objects the list's
      // calls return in their members rather than copying temporaries.
      tree value = digest_init(type, d.init, nullptr);
      if (value == error_mark_node) {
        DECL_INITIAL(decl) = error_mark_node;
        d.init = nullptr;
      } else if (!TREE_CONSTANT(value)) {
        d.init = value;
      } else {
        d.init = store_init_value(decl, value);
      }
    } else if (TREE_CODE(d.init) != TREE_VEC) {
      d.init = store_init_value(decl, d.init);
    }
    if (d.init) d.init = obscure_complex_init(decl, d.init);
  } else if (!DECL_EXTERNAL(decl) && TREE_CODE_CLASS(TREE_CODE(type)) == 't' &&
             (IS_AGGR_TYPE(type) || TYPE_NEEDS_CONSTRUCTING(type))) {
    tree ctype = strip_array_types(type);
    if (TYPE_LANG_SPECIFIC(ctype) && !TYPE_NEEDS_CONSTRUCTING(ctype)) {
      if (CLASSTYPE_READONLY_FIELDS_NEED_INIT(ctype))
        cp_error("structure `%D' with uninitialized const members", decl);
      if (CLASSTYPE_REF_FIELDS_NEED_INIT(ctype))
        cp_error("structure `%D' with uninitialized reference members", decl);
    }
    if (TREE_CODE(decl) == VAR_DECL && !DECL_INITIAL(decl) && !TYPE_NEEDS_CONSTRUCTING(type) &&
        (TREE_READONLY(type) || TREE_READONLY(decl)))
      cp_error("uninitialized const `%D'", decl);
    if (TYPE_SIZE(type) && TYPE_NEEDS_CONSTRUCTING(type)) d.init = obscure_complex_init(decl, nullptr);
  } else if (TREE_CODE(decl) == VAR_DECL && TREE_CODE(type) != REFERENCE_TYPE &&
             TREE_CODE(type) != ARRAY_TYPE && (TREE_READONLY(type) || TREE_READONLY(decl)) &&
             !DECL_INITIAL(decl) && !DECL_EXTERNAL(decl)) {
    if (!(pedantic && current_class_type && class_binding_level))
      cp_error("uninitialized const `%#D'", decl);
  }
}

// An array declared without a bound takes it from its initialiser.
void complete_array_size(finish_decl_job &d) {
  tree decl = d.decl, type = d.type;
  if (TREE_CODE(type) == ARRAY_TYPE && !TYPE_DOMAIN(type) && TREE_CODE(decl) != TYPE_DECL) {
    int do_default = TREE_STATIC(decl) ? (pedantic && !DECL_EXTERNAL(decl)) : !DECL_EXTERNAL(decl);
    tree initializer = d.init ? d.init : DECL_INITIAL(decl);
    int failure = complete_array_type(type, initializer, do_default);
    if (failure == 1) cp_error("initializer fails to determine size of `%D'", decl);
    if (failure == 2) {
      if (do_default)
        cp_error("array size missing in `%D'", decl);
      else if (!pedantic && TREE_STATIC(decl) && !TREE_PUBLIC(decl))
        DECL_EXTERNAL(decl) = 1;
    }
    if (pedantic && TYPE_DOMAIN(type) && tree_int_cst_lt(TYPE_MAX_VALUE(TYPE_DOMAIN(type)), integer_zero_node))
      cp_error("zero-size array `%D'", decl);
    layout_decl(decl, 0);
  }
}

// A variable laid out, its size checked, its debugging information asked
// for, and the clean-up of an object that needs destroying built (a
// parameter's on the permanent obstack).
void lay_out_and_build_cleanup(finish_decl_job &d) {
  tree decl = d.decl, type = d.type;
  if (TREE_CODE(decl) == VAR_DECL) {
    if (!DECL_SIZE(decl) && TYPE_SIZE(TREE_TYPE(decl))) layout_decl(decl, 0);
    if (TREE_STATIC(decl) && !DECL_SIZE(decl)) {
      if (DECL_INITIAL(decl)) {
        cp_error("storage size of `%D' isn't known", decl);
        d.init = nullptr;
      }
    } else if (!DECL_EXTERNAL(decl) && !DECL_SIZE(decl)) {
      cp_error("storage size of `%D' isn't known", decl);
      TREE_TYPE(decl) = error_mark_node;
    } else if (!DECL_EXTERNAL(decl) && d.ttype && IS_AGGR_TYPE(d.ttype)) {
      note_debug_info_needed(d.ttype);
    }
    if (TREE_STATIC(decl) && DECL_CONTEXT(decl) && TREE_CODE_CLASS(TREE_CODE(DECL_CONTEXT(decl))) == 't')
      note_debug_info_needed(DECL_CONTEXT(decl));
    if ((DECL_EXTERNAL(decl) || TREE_STATIC(decl)) && DECL_SIZE(decl)) {
      if (TREE_CODE(DECL_SIZE(decl)) == INTEGER_CST)
        constant_expression_warning(DECL_SIZE(decl));
      else
        cp_error("storage size of `%D' isn't constant", decl);
    }
    if (!DECL_EXTERNAL(decl) && TREE_TYPE(decl) != error_mark_node && TYPE_NEEDS_DESTRUCTOR(type)) {
      int yes = suspend_momentary();
      if (d.init && TREE_CODE(d.init) == WITH_CLEANUP_EXPR && comptypes(TREE_TYPE(d.init), type, 1)) {
        d.cleanup = TREE_OPERAND(d.init, 2);
        d.init = TREE_OPERAND(d.init, 0);
        current_binding_level->have_cleanups = 1;
      } else {
        d.cleanup = maybe_build_cleanup(decl);
      }
      resume_momentary(yes);
    }
  } else if (TREE_CODE(decl) == PARM_DECL && TYPE_NEEDS_DESTRUCTOR(type)) {
    int was_temp = allocation_temporary_p();
    if (was_temp) end_temporary_allocation();
    d.cleanup = maybe_build_cleanup(decl);
    if (was_temp) resume_temporary_allocation();
  }
}

// An object of an abstract class or of a signature type, or a function
// returning one (not a pointer or reference to one), is refused.
void check_abstract_type(tree decl, tree type) {
  if (type != error_mark_node) {
    tree abstract = type;
    if (TREE_CODE(type) == FUNCTION_TYPE || TREE_CODE(type) == METHOD_TYPE) abstract = TREE_TYPE(type);
    if (IS_AGGR_TYPE(abstract) && TYPE_LANG_SPECIFIC(abstract) && CLASSTYPE_ABSTRACT_VIRTUALS(abstract))
      abstract_virtuals_error(decl, abstract);
    else if (IS_AGGR_TYPE(abstract) && TYPE_LANG_SPECIFIC(abstract) && IS_SIGNATURE(abstract))
      signature_error(decl, abstract);
  }
}

// A variable, function or result goes to the back end (on the permanent
// obstack where it outlives the statement), then a static object gets its
// initialisation once and a local one its storage, initialisation and
// clean-up.
void output_and_initialize(finish_decl_job &d) {
  tree decl = d.decl;
  d.type = TREE_TYPE(decl);
  tree type = d.type;
  if (TREE_CODE(decl) == VAR_DECL || TREE_CODE(decl) == FUNCTION_DECL || TREE_CODE(decl) == RESULT_DECL) {
    bool end_temp = (flag_traditional || (TREE_STATIC(decl) && type != error_mark_node &&
                                          TYPE_NEEDS_DESTRUCTOR(type))) &&
                    allocation_temporary_p();
    if (end_temp) {
      push_obstacks_nochange();
      end_temporary_allocation();
    }
    if (TREE_CODE(decl) == VAR_DECL && !d.toplev && !TREE_STATIC(decl) && type_needs_gc_entry(type))
      DECL_GC_OFFSET(decl) = next_gc_slot();
    output_decl(decl, type, d.asmspec, d.toplev);
    if (end_temp) pop_obstacks();

    check_abstract_type(decl, type);

    if (TREE_CODE(decl) != FUNCTION_DECL && !DECL_EXTERNAL(decl)) {
      if (TREE_STATIC(decl)) {
        if (type != error_mark_node &&
            (TYPE_NEEDS_CONSTRUCTING(type) || TYPE_NEEDS_DESTRUCTOR(type) || d.init))
          expand_static_init(decl, d.init);
        if (flag_gc && type != error_mark_node && type_needs_gc_entry(type)) build_static_gc_entry(decl, type);
      } else if (!d.toplev && current_function_decl) {
        // A local object has storage only in a function: a declaration in
        // a template's parameter list (after errors) has none to get.
        expand_local_decl(decl, type, d.init, d.cleanup, d.was_incomplete, d.flags);
      }
    }
  }
}

// A static member or a member function defined outside its class leaves
// the class scope start_decl entered.
void leave_member_class(tree decl) {
  tree context = DECL_LANG_SPECIFIC(decl) && DECL_CLASS_CONTEXT(decl) ? DECL_CLASS_CONTEXT(decl)
                                                                      : DECL_CONTEXT(decl);
  if (context && TREE_CODE_CLASS(TREE_CODE(context)) == 't' &&
      (TREE_CODE(decl) == VAR_DECL ||
       (TREE_CODE(decl) == FUNCTION_DECL && TYPE_SIZE(context) && context == current_class_type)))
    popclass(1);
}

}  // namespace

void cp_finish_decl(tree decl, tree init, tree asmspec_tree, int need_pop, int flags) {
  if (!decl) {
    if (init) error("assignment (not initialization) in declaration");
    return;
  }
  finish_decl_job d{decl, init, need_pop, flags};
  if (!read_declaration(d, asmspec_tree)) return;
  if (TREE_CODE(decl) == TYPE_DECL) {
    finish_type_decl(d);
    finish_up(d);
    return;
  }
  prepare_declaration(d);
  Orv_xref_decl(current_function_decl, decl);
  store_initializer(d);
  if (toplevel_bindings_p() && d.temporary) end_temporary_allocation();
  complete_array_size(d);
  lay_out_and_build_cleanup(d);
  output_and_initialize(d);
  leave_member_class(decl);
  finish_up(d);
}

namespace {

// The value of a reference bound to a conditional whose every arm is a
// temporary of TYPE (nested conditionals included): the conditional of the
// temporaries themselves, each made without a clean-up of its own; null
// when an arm is something else.
tree conditional_of_temporaries(tree ref, tree type) {
  tree t = ref;
  STRIP_NOPS(t);
  if (TREE_CODE(t) == COND_EXPR) {
    tree then_arm = conditional_of_temporaries(TREE_OPERAND(t, 1), type);
    tree else_arm = then_arm ? conditional_of_temporaries(TREE_OPERAND(t, 2), type) : NULL_TREE;
    if (!else_arm) return NULL_TREE;
    return build(COND_EXPR, type, TREE_OPERAND(t, 0), then_arm, else_arm);
  }
  if (TREE_CODE(t) != ADDR_EXPR || TREE_CODE(TREE_OPERAND(t, 0)) != TARGET_EXPR) return NULL_TREE;
  tree target = TREE_OPERAND(t, 0);
  if (TYPE_MAIN_VARIANT(TREE_TYPE(target)) != TYPE_MAIN_VARIANT(type)) return NULL_TREE;
  return target;
}

// The temporaries of a conditional of temporaries lose their clean-ups:
// the one the arm taken makes is the object bound.
void drop_arm_cleanups(tree value) {
  if (TREE_CODE(value) == COND_EXPR) {
    drop_arm_cleanups(TREE_OPERAND(value, 1));
    drop_arm_cleanups(TREE_OPERAND(value, 2));
  } else {
    TREE_OPERAND(value, 2) = error_mark_node;
  }
}

// A reference of REFTYPE inside a function bound to a conditional of
// temporaries (REF, as convert_to_reference made it) binds one temporary
// that the arm taken initialises: it lives as long as the reference, as a
// temporary bound directly does, and is destroyed once.
tree bind_conditional_temporaries(tree ref, tree reftype) {
  if (!current_function_decl) return ref;
  tree type = TYPE_MAIN_VARIANT(TREE_TYPE(reftype));
  tree value = conditional_of_temporaries(ref, type);
  if (!value || TREE_CODE(value) != COND_EXPR) return ref;
  drop_arm_cleanups(value);
  // The arm's value goes into the slot even where the conditional is
  // expanded elsewhere (as in the initialisation of a declared object).
  tree slot = build_decl(VAR_DECL, NULL_TREE, type);
  tree init = build(INIT_EXPR, type, slot, value);
  TREE_SIDE_EFFECTS(init) = 1;
  tree target = build(TARGET_EXPR, type, slot, build(COMPOUND_EXPR, type, init, slot), NULL_TREE);
  TREE_SIDE_EFFECTS(target) = 1;
  TREE_ADDRESSABLE(target) = 1;
  mark_addressable(target);
  return build1(ADDR_EXPR, reftype, target);
}

}  // namespace

void grok_reference_init(tree decl, tree type, tree init, tree *cleanupp) {
  if (!init) {
    if ((DECL_LANG_SPECIFIC(decl) && !DECL_IN_AGGR_P(decl) && !DECL_THIS_EXTERN(decl)) ||
        (!DECL_LANG_SPECIFIC(decl) && !DECL_EXTERNAL(decl))) {
      cp_error("`%D' declared as reference but not initialized", decl);
      if (TREE_CODE(decl) == VAR_DECL) DECL_REFERENCE_SLOT(decl) = error_mark_node;
    }
    return;
  }
  if (init == error_mark_node) return;
  if (TREE_CODE(init) == CONSTRUCTOR) {
    cp_error("ANSI C++ forbids use of initializer list to initialize reference `%D'", decl);
    return;
  }
  if (TREE_CODE(init) == TREE_LIST) init = build_compound_expr(init);
  if (TREE_CODE(TREE_TYPE(init)) == REFERENCE_TYPE) init = convert_from_reference(init);
  if (TREE_CODE(TREE_TYPE(init)) == ARRAY_TYPE && TREE_CODE(TREE_TYPE(type)) != ARRAY_TYPE)
    init = default_conversion(init);

  tree tmp = convert_to_reference(type, init, CV_IMPLICIT, LK_NORMAL | LK_SPECULATIVE, decl);
  if (tmp == error_mark_node) goto fail;
  if (!tmp) {
    cp_error("cannot initialize `%T' from `%T'", type, TREE_TYPE(init));
    goto fail;
  }
  if (TYPE_NEEDS_DESTRUCTOR(TREE_TYPE(type))) {
    tmp = bind_conditional_temporaries(tmp, type);
    if (TREE_CODE(tmp) == WITH_CLEANUP_EXPR) {
      *cleanupp = TREE_OPERAND(tmp, 2);
      TREE_OPERAND(tmp, 2) = error_mark_node;
    } else {
      tree target = TREE_CODE(tmp) == ADDR_EXPR ? TREE_OPERAND(tmp, 0) : tmp;
      if (TREE_CODE(target) == TARGET_EXPR) {
        *cleanupp = build_delete(build_pointer_type(TREE_TYPE(type)), build_unary_op(ADDR_EXPR, TREE_OPERAND(target, 0), 0),
                                 integer_two_node, LK_NORMAL | LK_DESTRUCTOR, 0);
        TREE_OPERAND(target, 2) = error_mark_node;
      }
    }
  }
  DECL_INITIAL(decl) = save_expr(tmp);
  if (TYPE_SIZE(TREE_TYPE(type))) {
    tree slot = convert_from_reference(decl);
    if (TREE_PERMANENT(decl)) slot = copy_to_permanent(slot);
    DECL_REFERENCE_SLOT(decl) = slot;
  }
  if (TREE_STATIC(decl) && !TREE_CONSTANT(DECL_INITIAL(decl))) {
    expand_static_init(decl, DECL_INITIAL(decl));
    DECL_INITIAL(decl) = nullptr;
  }
  return;

fail:
  if (TREE_CODE(decl) == VAR_DECL) DECL_REFERENCE_SLOT(decl) = error_mark_node;
}

tree obscure_complex_init(tree decl, tree init) {
  if (!flag_no_inline && TREE_STATIC(decl)) {
    if (extract_init(decl, init)) return nullptr;
  }
  if (toplevel_bindings_p() && !DECL_COMMON(decl))
    DECL_INITIAL(decl) = build(CONSTRUCTOR, TREE_TYPE(decl), nullptr, nullptr);
  else
    DECL_INITIAL(decl) = error_mark_node;
  return init;
}

void expand_static_init(tree decl, tree init) {
  tree oldstatic = value_member(decl, static_aggregates);
  if (oldstatic) {
    if (TREE_PURPOSE(oldstatic) && init) cp_error("multiple initializations given for `%D'", decl);
    return;
  }
  if (!toplevel_bindings_p() && !pseudo_global_level_p()) {
    // A local static: initialised the first time control passes, under a
    // guard flag that is itself static. The flag is set once the
    // initialisation, with its temporaries, has completed: one that leaves
    // by an exception leaves the object uninitialised, tried again the next
    // time control passes, and not destroyed at exit.
    push_obstacks_nochange();
    end_temporary_allocation();
    tree temp = get_temp_name(integer_type_node, 1);
    rest_of_decl_compilation(temp, nullptr, 0, 0);
    pop_obstacks();
    tree old_cleanups = cleanups_this_call;
    expand_start_cond(build_binary_op(EQ_EXPR, temp, integer_zero_node, 0), 0);
    if (TYPE_NEEDS_CONSTRUCTING(TREE_TYPE(decl)) || (init && TREE_CODE(init) == TREE_LIST) ||
        (init && TREE_CODE(init) == CONSTRUCTOR && destroyed_aggregate_p(TREE_TYPE(decl)))) {
      expand_aggr_init(decl, init, 0, 0);
      do_pending_stack_adjust();
    } else if (init) {
      expand_assignment(decl, init, 0, 0);
    }
    expand_cleanups_to(old_cleanups);
    expand_assignment(temp, integer_one_node, 0, 0);
    expand_end_cond();
    if (TYPE_NEEDS_DESTRUCTOR(TREE_TYPE(decl))) {
      static_aggregates = perm_tree_cons(temp, decl, static_aggregates);
      TREE_STATIC(static_aggregates) = 1;
    }
    return;
  }
  if (!TYPE_NEEDS_CONSTRUCTING(TREE_TYPE(decl))) preserve_initializer();
  static_aggregates = perm_tree_cons(init, decl, static_aggregates);
}

}  // namespace compiler
