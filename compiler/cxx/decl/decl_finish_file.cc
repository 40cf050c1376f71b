// The end of the translation unit: which virtual tables, inline functions
// and implicitly declared members this object defines, the file's static
// initialisation and destruction functions (listed in the object format's
// constructor and destructor lists), static data members, thunks and the
// missing-table reports.
#include <cstring>

#include "compiler/c/common/c_common.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/cxx/decl/binding_levels.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"
#include "compiler/driver/toplev.h"
#include "compiler/expand/expr.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/optimize/optimize.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

tree saved_inlines;

namespace {

// Whether the linkage of a virtual table variable is settled.
#define VTABLE_INTERFACE_KNOWN(NODE) DECL_LANG_FLAG_5(NODE)

bool method_p(tree fn) {
  return TREE_CODE(TREE_TYPE(fn)) == METHOD_TYPE ||
         (DECL_LANG_SPECIFIC(fn) && DECL_STATIC_FUNCTION_P(fn) && DECL_CLASS_CONTEXT(fn));
}

tree function_class(tree fn) {
  if (TREE_CODE(TREE_TYPE(fn)) == METHOD_TYPE) return TYPE_METHOD_BASETYPE(TREE_TYPE(fn));
  return DECL_LANG_SPECIFIC(fn) ? DECL_CLASS_CONTEXT(fn) : nullptr;
}

// The key method of a class: its first member function that is virtual,
// not declared inline and not pure.
tree key_method(tree ctype) {
  for (tree method = TYPE_METHODS(ctype); method; method = TREE_CHAIN(method))
    if (DECL_VINDEX(method) && !DECL_THIS_INLINE(method) && !DECL_ABSTRACT_VIRTUAL_P(method)) return method;
  return nullptr;
}

// Makes DECL a weak definition of this object: equal definitions in other
// objects merge.
void make_weak(tree decl) {
  DECL_WEAK(decl) = 1;
  TREE_PUBLIC(decl) = 1;
}

// The class of a virtual table variable (its type declaration's class).
tree vtable_class(tree decl) { return DECL_CONTEXT(decl); }

void start_file_function(int kind) {
  tree fnname = get_file_function_name(kind);
  start_function(void_list_node, build_parse_node(CALL_EXPR, fnname, void_list_node, nullptr), nullptr,
                 nullptr, 0);
  store_parm_decls();
  pushlevel(0);
  clear_last_expr();
  push_momentary();
  expand_start_bindings(0);
}

void finish_file_function() {
  expand_end_bindings(getdecls(), 1, 0);
  poplevel(1, 0, 0);
  pop_momentary();
  finish_function(lineno, 0, 0);
}

// Calls the attribute constructors or destructors of LIST, oldest first,
// and consumes the list.
void call_attribute_functions(tree *list) {
  for (tree fn = nreverse(*list); fn; fn = TREE_CHAIN(fn))
    expand_expr_stmt(build_function_call(TREE_VALUE(fn), nullptr));
  *list = nullptr;
}

// The destruction function: static objects destroyed newest first, the
// attribute destructors called.
void write_destruction_function() {
  start_file_function('D');
  for (tree vars = static_aggregates; vars; vars = TREE_CHAIN(vars)) {
    tree decl = TREE_VALUE(vars);
    if (decl == error_mark_node) continue;
    tree type = TREE_TYPE(decl);
    if (!TYPE_NEEDS_DESTRUCTOR(type)) continue;
    tree temp;
    if (TREE_CODE(type) == ARRAY_TYPE) {
      temp = decl;
    } else {
      mark_addressable(decl);
      temp = build1(ADDR_EXPR, build_pointer_type(type), decl);
    }
    temp = build_delete(TREE_TYPE(temp), temp, integer_two_node, LK_NORMAL | LK_DIRECT | LK_DESTRUCTOR, 0);
    if (TREE_STATIC(vars)) {
      expand_start_cond(build_binary_op(NE_EXPR, TREE_PURPOSE(vars), integer_zero_node, 1), 0);
      expand_expr_stmt(temp);
      expand_end_cond();
    } else {
      expand_expr_stmt(temp);
    }
  }
  call_attribute_functions(&static_dtors);
  const char *name = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(current_function_decl));
  finish_file_function();
  assemble_destructor(name);
}

// One entry of the initialisation function: emits the dynamic
// initialisation of the static object in VARS (its value the object or a
// SAVE_EXPR of its address, its purpose the initialiser) at the object's
// source line, by construction, by the array initialisation or by
// assignment, with a class member's access; then the queued increments and
// the cleanups of temporaries.  An entry already done (TREE_STATIC) or
// with an erroneous initialiser is skipped.  An object the compiler made
// (a type descriptor) has no line of the user's: its code stays at
// END_LINE of END_FILE, the end of the file, where the function starts.
void initialise_static(tree vars, const char *end_file, int end_line) {
  tree decl = TREE_VALUE(vars);
  tree init = TREE_PURPOSE(vars);
  tree old_cleanups = cleanups_this_call;
  if (TREE_STATIC(vars)) return;
  if (init && TREE_CODE(init) == TREE_LIST && value_member(error_mark_node, init)) return;
  if (TREE_CODE(decl) == VAR_DECL) {
    const bool made_here = descriptor_variable_p(decl);
    input_filename = made_here ? end_file : DECL_SOURCE_FILE(decl);
    lineno = made_here ? end_line : DECL_SOURCE_LINE(decl);
    emit_note(input_filename, lineno);
    // Give the initialiser the access of a member of the object's class.
    bool member = DECL_LANG_SPECIFIC(current_function_decl) && DECL_CONTEXT(decl) &&
                  TREE_CODE_CLASS(TREE_CODE(DECL_CONTEXT(decl))) == 't';
    if (member) {
      DECL_CLASS_CONTEXT(current_function_decl) = DECL_CONTEXT(decl);
      DECL_STATIC_FUNCTION_P(current_function_decl) = 1;
    }
    if (IS_AGGR_TYPE(TREE_TYPE(decl)) || TREE_CODE(TREE_TYPE(decl)) == ARRAY_TYPE) {
      expand_aggr_init(decl, init, 0, 0);
    } else if (init && TREE_CODE(init) == TREE_VEC) {
      expand_expr(expand_vec_init(decl, TREE_VEC_ELT(init, 0), TREE_VEC_ELT(init, 1), TREE_VEC_ELT(init, 2), 0),
                  const0_rtx, VOIDmode, 0);
      free_temp_slots();
    } else {
      expand_assignment(decl, init, 0, 0);
    }
    if (member) DECL_CLASS_CONTEXT(current_function_decl) = nullptr;
  } else if (TREE_CODE(decl) == SAVE_EXPR) {
    if (TREE_CODE(TREE_OPERAND(decl, 0)) != PARM_DECL) expand_expr(decl, const0_rtx, VOIDmode, 0);
    tree object = build_indirect_ref(decl, nullptr);
    if (init && TREE_CODE(init) == TREE_VEC)
      expand_expr(expand_vec_init(object, TREE_VEC_ELT(init, 0), TREE_VEC_ELT(init, 1), TREE_VEC_ELT(init, 2),
                                  0),
                  const0_rtx, VOIDmode, 0);
    else
      expand_aggr_init(object, init, 0, 0);
  } else if (decl != error_mark_node) {
    my_friendly_abort(22);
  }
  // The increments an initialiser queued happen with its object's
  // initialisation, like those of an expression statement.
  emit_queue();
  expand_cleanups_to(old_cleanups);
}

void write_initialisation_function() {
  // The function's own code (its start, the exception table's
  // registration, the attribute constructors and its end) is at the end of
  // the file; only the objects the user wrote take their lines.
  const char *end_file = input_filename;
  const int end_line = lineno;
  start_file_function('I');
  if (might_have_exceptions_p()) register_exception_table();
  for (tree vars = static_aggregates; vars; vars = TREE_CHAIN(vars))
    initialise_static(vars, end_file, end_line);
  if (lineno != end_line || input_filename != end_file) {
    input_filename = end_file;
    lineno = end_line;
    emit_note(input_filename, lineno);
  }
  call_attribute_functions(&static_ctors);
  const char *name = IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(current_function_decl));
  finish_file_function();
  assemble_constructor(name);
}

// The reconsideration rounds over the saved inline functions: each round
// writes the virtual tables now needed and the inline functions that are
// public or referenced, until a round writes nothing.
void write_needed_inlines() {
  bool reconsider;
  do {
    reconsider = false;
    saved_inlines = perm_tree_cons(nullptr, nullptr, saved_inlines);
    walk_vtables(nullptr, finish_vtable_vardecl);
    tree last = saved_inlines;
    for (tree place = TREE_CHAIN(saved_inlines); place; place = TREE_CHAIN(last)) {
      tree decl = TREE_VALUE(place);
      if (!decl) {
        TREE_CHAIN(last) = TREE_CHAIN(place);
        continue;
      }
      if (DECL_ARTIFICIAL(decl) && !DECL_INITIAL(decl)) {
        if (!TREE_USED(decl)) {
          last = place;
          continue;
        }
        synthesize_method(decl);
        if (TREE_ASM_WRITTEN(decl)) reconsider = true;
      }
      if (TREE_ASM_WRITTEN(decl) || !DECL_SAVED_INSNS(decl)) {
        TREE_CHAIN(last) = TREE_CHAIN(place);
        continue;
      }
      if ((TREE_PUBLIC(decl) && !DECL_WEAK(decl)) || TREE_SYMBOL_REFERENCED(DECL_ASSEMBLER_NAME(decl)) ||
          flag_keep_inline_functions) {
        TREE_CHAIN(last) = TREE_CHAIN(place);
        if (DECL_NOT_REALLY_EXTERN(decl)) {
          DECL_EXTERNAL(decl) = 0;
          reconsider = true;
          temporary_allocation();
          output_inline_function(decl);
          permanent_allocation(1);
          // The passes rewrote the saved chain with insns on the storage
          // just released: later calls use the function written out.
          DECL_SAVED_INSNS(decl) = nullptr;
        }
        continue;
      }
      last = place;
    }
  } while (reconsider);
}

}  // namespace

void mark_inline_for_output(tree decl) {
  if (DECL_LANG_SPECIFIC(decl) && DECL_MAIN_VARIANT(decl)) decl = DECL_MAIN_VARIANT(decl);
  if (DECL_LANG_SPECIFIC(decl) && DECL_SAVED_INLINE(decl)) return;
  my_friendly_assert(TREE_PERMANENT(decl), 363);
  if (DECL_LANG_SPECIFIC(decl)) DECL_SAVED_INLINE(decl) = 1;
  saved_inlines = perm_tree_cons(nullptr, decl, saved_inlines);
}

bool synthesize_used_methods() {
  bool any = false;
  for (tree place = saved_inlines; place; place = TREE_CHAIN(place)) {
    tree decl = TREE_VALUE(place);
    if (decl && DECL_ARTIFICIAL(decl) && !DECL_INITIAL(decl) && TREE_USED(decl)) {
      synthesize_method(decl);
      any = true;
    }
  }
  return any;
}

int walk_vtables(int (*typedecl_fn)(tree, tree), int (*vardecl_fn)(tree, tree)) {
  tree prev = nullptr;
  for (tree vars = getdecls(); vars; vars = TREE_CHAIN(vars)) {
    tree type = TREE_TYPE(vars);
    if (TREE_CODE(vars) == VAR_DECL && DECL_VIRTUAL_P(vars)) {
      if (vardecl_fn) vardecl_fn(prev, vars);
      if (prev && TREE_CHAIN(prev) != vars) continue;
    } else if (TREE_CODE(vars) == TYPE_DECL && type != error_mark_node && TYPE_LANG_SPECIFIC(type) &&
               CLASSTYPE_VSIZE(type)) {
      if (typedecl_fn) typedecl_fn(prev, vars);
    }
    prev = vars;
  }
  return 0;
}

int walk_sigtables(int (*typedecl_fn)(tree, tree), int (*vardecl_fn)(tree, tree)) {
  tree prev = nullptr;
  for (tree vars = getdecls(); vars; vars = TREE_CHAIN(vars)) {
    tree type = TREE_TYPE(vars);
    if (TREE_CODE(vars) == TYPE_DECL && type && IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type) &&
        IS_SIGNATURE(type)) {
      if (typedecl_fn) typedecl_fn(prev, vars);
    } else if (TREE_CODE(vars) == VAR_DECL && type && IS_AGGR_TYPE(type) && TYPE_LANG_SPECIFIC(type) &&
               IS_SIGNATURE(type)) {
      if (vardecl_fn) vardecl_fn(prev, vars);
    } else {
      prev = vars;
    }
  }
  return 0;
}

void import_export_template(tree type) {
  if (CLASSTYPE_USE_TEMPLATE(type) == TEMPLATE_USE_IMPLICIT && !flag_implicit_templates &&
      CLASSTYPE_INTERFACE_UNKNOWN(type)) {
    CLASSTYPE_INTERFACE_UNKNOWN(type) = 0;
    CLASSTYPE_INTERFACE_ONLY(type) = 1;
    CLASSTYPE_VTABLE_NEEDS_WRITING(type) = 0;
  }
}

void import_export_vtable(tree decl, tree type, int final) {
  if (VTABLE_INTERFACE_KNOWN(decl)) return;
  if (write_virtuals == 1 || write_virtuals == -1) {
    TREE_PUBLIC(decl) = 1;
    if (write_virtuals < 0) DECL_EXTERNAL(decl) = 1;
    VTABLE_INTERFACE_KNOWN(decl) = 1;
  } else if (CLASSTYPE_INTERFACE_KNOWN(type)) {
    TREE_PUBLIC(decl) = 1;
    DECL_EXTERNAL(decl) = !CLASSTYPE_VTABLE_NEEDS_WRITING(type);
    VTABLE_INTERFACE_KNOWN(decl) = 1;
  } else {
    bool found = CLASSTYPE_USE_TEMPLATE(type) == TEMPLATE_USE_IMPLICIT;
    if (!found && !final && key_method(type)) found = true;
    if (final || !found) {
      make_weak(decl);
      DECL_EXTERNAL(decl) = 0;
    } else {
      TREE_PUBLIC(decl) = 1;
      DECL_EXTERNAL(decl) = 1;
    }
  }
}

int finish_prevtable_vardecl(tree, tree vars) {
  tree ctype = vtable_class(vars);
  import_export_template(ctype);
  if (CLASSTYPE_INTERFACE_UNKNOWN(ctype) && TYPE_VIRTUAL_P(ctype) &&
      CLASSTYPE_USE_TEMPLATE(ctype) != TEMPLATE_USE_IMPLICIT) {
    tree method = key_method(ctype);
    if (method) {
      CLASSTYPE_INTERFACE_UNKNOWN(ctype) = 0;
      CLASSTYPE_VTABLE_NEEDS_WRITING(ctype) = !DECL_EXTERNAL(method);
      CLASSTYPE_INTERFACE_ONLY(ctype) = DECL_EXTERNAL(method);
    }
  }
  import_export_vtable(vars, ctype, 1);
  if (flag_rtti && write_virtuals >= 0 && !DECL_EXTERNAL(vars)) build_t_desc(ctype, 1);
  return 0;
}

void mark_vtable_entries(tree decl) {
  tree entries = CONSTRUCTOR_ELTS(DECL_INITIAL(decl));
  skip_rtti_stuff(&entries);
  for (; entries; entries = TREE_CHAIN(entries)) {
    tree fnaddr = flag_vtable_thunks ? TREE_VALUE(entries) : fnaddr_from_vtable_entry(TREE_VALUE(entries));
    tree fn = TREE_OPERAND(fnaddr, 0);
    if (flag_vtable_thunks && TREE_CODE(fn) == THUNK_DECL) {
      fnaddr = DECL_INITIAL(fn);
      fn = TREE_OPERAND(fnaddr, 0);
    }
    // A function in a table that is written is used: an implicitly declared
    // one (a virtual destructor) is synthesized for it even when no direct
    // call names it.
    TREE_ADDRESSABLE(fn) = 1;
    TREE_USED(fn) = 1;
    if (DECL_LANG_SPECIFIC(fn) && DECL_ABSTRACT_VIRTUAL_P(fn)) {
      TREE_OPERAND(fnaddr, 0) = fn = abort_fndecl;
    }
    assemble_external(fn);
  }
}

int finish_vtable_vardecl(tree prev, tree vars) {
  if (write_virtuals >= 0 && !DECL_EXTERNAL(vars) && (TREE_PUBLIC(vars) || TREE_USED(vars))) {
    mark_vtable_entries(vars);
    if (TREE_TYPE(DECL_INITIAL(vars)) == nullptr) store_init_value(vars, DECL_INITIAL(vars));
    rest_of_decl_compilation(vars, nullptr, 1, 1);
    if (prev) TREE_CHAIN(prev) = TREE_CHAIN(vars);
  } else if (TREE_USED(vars) && prev) {
    TREE_CHAIN(prev) = TREE_CHAIN(vars);
  }
  return 0;
}

int prune_vtable_vardecl(tree prev, tree vars) {
  if (prev) TREE_CHAIN(prev) = TREE_CHAIN(vars);
  return 0;
}

int finish_sigtable_vardecl(tree prev, tree vars) {
  rest_of_decl_compilation(vars, nullptr, 1, 1);
  if (prev) TREE_CHAIN(prev) = TREE_CHAIN(vars);
  return 0;
}

void import_export_inline(tree decl) {
  if (DECL_INTERFACE_KNOWN(decl)) return;
  tree ctype;
  if (DECL_USE_TEMPLATE(decl)) {
    if (DECL_IMPLICIT_INSTANTIATION(decl) && flag_implicit_templates)
      make_weak(decl);
    else
      DECL_NOT_REALLY_EXTERN(decl) = 0;
  } else if (method_p(decl) && (ctype = function_class(decl)) != nullptr) {
    if (CLASSTYPE_INTERFACE_KNOWN(ctype) && !DECL_ARTIFICIAL(decl)) {
      DECL_NOT_REALLY_EXTERN(decl) =
          !(CLASSTYPE_INTERFACE_ONLY(ctype) || (DECL_THIS_INLINE(decl) && !flag_implement_inlines));
    } else {
      make_weak(decl);
    }
  } else if (DECL_DECLARED_STATIC(decl) || !TREE_PUBLIC(decl)) {
    TREE_PUBLIC(decl) = 0;
  } else {
    make_weak(decl);
  }
  DECL_INTERFACE_KNOWN(decl) = 1;
}

void finish_file() {
  if (flag_detailed_statistics) dump_tree_statistics();
  if (!global_bindings_p() || current_class_type) return;

  int start_time = get_run_time();
  push_lang_context(lang_name_c);
  lineno -= 1;
  interface_unknown = 1;
  interface_only = 0;

  // A sentinel at the head of the global list, so that unlinking a virtual
  // table never removes the list's first declaration.
  {
    tree sentinel = build_decl(TYPE_DECL, get_identifier(" @%$#@!"), integer_type_node);
    DECL_IGNORED_P(sentinel) = 1;
    DECL_ARTIFICIAL(sentinel) = 1;
    pushdecl(sentinel);
  }

  walk_vtables(nullptr, finish_prevtable_vardecl);

  bool needs_cleaning = static_dtors != nullptr;
  bool needs_messing_up = static_ctors != nullptr || static_aggregates != nullptr || might_have_exceptions_p();
  for (tree vars = static_aggregates; vars; vars = TREE_CHAIN(vars)) {
    tree decl = TREE_VALUE(vars);
    if (decl != error_mark_node && TREE_TYPE(decl) && TYPE_NEEDS_DESTRUCTOR(TREE_TYPE(decl))) {
      needs_cleaning = true;
      needs_messing_up = true;
      break;
    }
  }

  if (needs_cleaning) write_destruction_function();

  static_aggregates = nreverse(static_aggregates);
  if (needs_messing_up) write_initialisation_function();

  expand_builtin_throw();
  permanent_allocation(1);
  pop_lang_context();

  for (tree vars = pending_statics; vars; vars = TREE_CHAIN(vars)) {
    tree decl = TREE_VALUE(vars);
    if (TREE_READONLY(decl) && !TREE_USED(decl) && DECL_INITIAL(decl) && DECL_IN_AGGR_P(decl)) continue;
    rest_of_decl_compilation(decl, IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(decl)), 1, 1);
  }
  {
    int this_time = get_run_time();
    parse_time -= this_time - start_time;
    varconst_time += this_time - start_time;
    start_time = get_run_time();
  }

  if (flag_handle_signatures) walk_sigtables(nullptr, finish_sigtable_vardecl);

  for (tree fnname = saved_inlines; fnname; fnname = TREE_CHAIN(fnname)) {
    tree decl = TREE_VALUE(fnname);
    import_export_inline(decl);
    if (DECL_ARTIFICIAL(decl) && !DECL_INITIAL(decl) && TREE_PUBLIC(decl) && !DECL_WEAK(decl) &&
        !DECL_NOT_REALLY_EXTERN(decl))
      synthesize_method(decl);
  }

  write_needed_inlines();

  walk_vtables(nullptr, prune_vtable_vardecl);

  bool thunks = false;
  for (tree vars = getdecls(); vars; vars = TREE_CHAIN(vars)) {
    if (TREE_CODE(vars) == THUNK_DECL) {
      emit_thunk(vars);
      thunks = true;
    } else if (TREE_CODE(vars) == FUNCTION_DECL && DECL_LANG_SPECIFIC(vars) && !DECL_INTERFACE_KNOWN(vars) &&
               DECL_DECLARED_STATIC(vars)) {
      TREE_PUBLIC(vars) = 0;
    }
  }

  // A thunk refers to its target only once written: an inline target it
  // made referenced is written now.
  if (thunks) write_needed_inlines();

  if (might_have_exceptions_p()) emit_exception_table();

  if (write_virtuals == 2) {
    for (tree t = pending_vtables; t; t = TREE_CHAIN(t))
      if (!TREE_PURPOSE(t))
        error("virtual function table for `%s' not defined", IDENTIFIER_POINTER(TREE_VALUE(t)));
    pending_vtables = nullptr;
  }

  finish_repo();

  int this_time = get_run_time();
  parse_time -= this_time - start_time;
  varconst_time += this_time - start_time;
}

}  // namespace compiler
