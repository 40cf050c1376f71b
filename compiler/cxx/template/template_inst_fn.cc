// Function-template instances and explicit instantiation. An instance is
// the template's function declaration with the arguments substituted; its
// body is the template's saved text, queued to be parsed with the
// parameters bound: at the next opportunity when the instance is inline,
// else when the end of the input decides which instances this unit
// compiles. Explicit instantiations (`template' followed by a class or a
// function declaration, after `extern' or `inline' or neither) mark
// instances as compiled here or elsewhere.
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "compiler/core/diagnostic.h"
#include "compiler/core/function_state.h"
#include "compiler/core/obstacks.h"
#include "compiler/driver/toplev.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/output/output.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/error.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/template/template.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// How deeply each function instance is nested in the bodies of other
// function instances: an instance made while the body of one of depth d is
// compiled has depth d + 1. A function template that instantiates itself
// on ever deeper types is stopped at the class instances' limit.
std::unordered_map<tree, int> function_instance_depth;

int current_function_instance_depth() {
  if (!current_function_decl) return 0;
  auto found = function_instance_depth.find(current_function_decl);
  return found == function_instance_depth.end() ? 0 : found->second;
}

// The interface value of a queued instance body, from the state of the
// template's file.
unsigned instance_interface(tree tmpl, tree fndecl, template_info *info) {
  const int old_lineno = lineno;
  const char *old_filename = input_filename;
  lineno = info->line;
  input_filename = info->file;
  extract_interface_info();
  if (interface_unknown && flag_external_templates) {
    tree ctx = DECL_CLASS_CONTEXT(fndecl);
    if (ctx && TYPE_LANG_SPECIFIC(ctx) && CLASSTYPE_INTERFACE_KNOWN(ctx)) {
      interface_unknown = 0;
      interface_only = CLASSTYPE_INTERFACE_ONLY(ctx);
    } else if (!DECL_IN_SYSTEM_HEADER(tmpl)) {
      warn_if_unknown_interface(tmpl);
    }
  }
  unsigned value = (interface_unknown || !flag_external_templates) ? 1u : (interface_only ? 0u : 2u);
  lineno = old_lineno;
  input_filename = old_filename;
  extract_interface_info();
  return value;
}

// The cached instance of TMPL for ARGS, or null.
tree cached_instance(tree tmpl, tree *args, int n) {
  for (tree inst = DECL_TEMPLATE_INSTANTIATIONS(tmpl); inst; inst = TREE_CHAIN(inst)) {
    tree vec = TREE_PURPOSE(inst);
    int i = n - 1;
    for (; i >= 0; i--)
      if (simple_cst_equal(TREE_VEC_ELT(vec, i), args[i]) <= 0) break;
    if (i < 0) return TREE_VALUE(inst);
  }
  return NULL_TREE;
}

// The instance of the function template TMPL for the arguments ARGS (one per
// template parameter, copied to permanent storage): an earlier instance when
// there is one, else a new declaration made by substitution, recorded in
// DECL_TEMPLATE_INSTANTIATIONS with its instantiation depth.  Unless the unit
// defines the instance itself, the template's saved text is queued for
// parsing as the instance's body (on pending_inlines for an inline one,
// pending_template_expansions otherwise).  Returns the FUNCTION_DECL, or
// error_mark_node after a failed substitution or too deep an instantiation.
tree instantiate_template_1(tree tmpl, tree *args) {
  my_friendly_assert(TREE_CODE(tmpl) == TEMPLATE_DECL, 283);
  const int n = TREE_VEC_LENGTH(DECL_TEMPLATE_PARMS(tmpl));
  for (int i = 0; i < n; i++) args[i] = copy_to_permanent(args[i]);

  if (tree cached = cached_instance(tmpl, args, n)) return cached;

  tree targs = make_tree_vec(n);
  for (int i = 0; i < n; i++) TREE_VEC_ELT(targs, i) = args[i];
  tree fndecl = tsubst(DECL_TEMPLATE_RESULT(tmpl), args, n, tmpl);
  if (fndecl == error_mark_node) return fndecl;

  const int depth = current_function_instance_depth() + 1;
  if (depth > max_tinst_depth) {
    error("template instantiation depth exceeds maximum of %d", max_tinst_depth);
    cp_error("  instantiating `%D'", fndecl);
    return error_mark_node;
  }

  assemble_external(fndecl);

  tree result = DECL_TEMPLATE_RESULT(tmpl);
  if (TREE_CODE(TREE_TYPE(result)) == METHOD_TYPE && DECL_LANG_SPECIFIC(fndecl) && DECL_STATIC_FUNCTION_P(fndecl)) {
    revert_static_member_fn(&DECL_TEMPLATE_RESULT(tmpl), nullptr, nullptr);
    tree first = DECL_ARGUMENTS(fndecl);
    if (fndecl != DECL_TEMPLATE_RESULT(tmpl) && first && DECL_NAME(first) == this_identifier)
      DECL_ARGUMENTS(fndecl) = TREE_CHAIN(first);
  }

  template_info *info = DECL_TEMPLATE_INFO(tmpl);
  pending_inline *p = nullptr;
  if (TREE_STATIC(fndecl) || DECL_EXPLICIT_SPECIALIZATION(fndecl)) {
    // The unit defines this instance itself.
    SET_DECL_EXPLICIT_SPECIALIZATION(fndecl);
  } else if (info && info->text) {
    SET_DECL_IMPLICIT_INSTANTIATION(fndecl);
    repo_template_used(fndecl);
    p = reinterpret_cast<pending_inline *>(permalloc(static_cast<int>(sizeof(pending_inline))));
    std::memset(static_cast<void *>(p), 0, sizeof *p);
    p->buf = info->text;
    p->len = info->text_length;
    p->fndecl = fndecl;
    p->token = -2;
    p->parm_vec = info->parms ? info->parms : DECL_TEMPLATE_PARMS(tmpl);
    p->bindings = targs;
    p->can_free = 0;
    p->deja_vu = 0;
    p->lineno = info->line;
    p->filename = info->file;
    p->interface = instance_interface(tmpl, fndecl, info) & 3u;
  }

  DECL_TEMPLATE_INSTANTIATIONS(tmpl) = perm_tree_cons(targs, fndecl, DECL_TEMPLATE_INSTANTIATIONS(tmpl));
  function_instance_depth[fndecl] = depth;

  if (p) {
    if (DECL_INLINE(fndecl)) {
      DECL_PENDING_INLINE_INFO(fndecl) = p;
      p->next = pending_inlines;
      pending_inlines = p;
    } else {
      p->next = pending_template_expansions;
      pending_template_expansions = p;
    }
  }
  return fndecl;
}

// Whether STORAGE (null, `extern' or another keyword) asks for an
// instantiation compiled elsewhere; other keywords are reported.
int extern_storage(tree storage) {
  if (!storage) return 0;
  if (storage == ridpointers[RID_EXTERN]) return 1;
  cp_error("storage class `%D' applied to template instantiation", storage);
  return 0;
}

}  // namespace

tree instantiate_template(tree tmpl, tree *args) {
  push_obstacks(&permanent_obstack, &permanent_obstack);
  obstack *old_fmp = function_maybepermanent_obstack;
  function_maybepermanent_obstack = &permanent_obstack;
  tree fndecl = instantiate_template_1(tmpl, args);
  function_maybepermanent_obstack = old_fmp;
  pop_obstacks();
  return fndecl;
}

void mark_function_instantiated(tree result, int extern_p) {
  if (DECL_IMPLICIT_INSTANTIATION(result)) SET_DECL_EXPLICIT_INSTANTIATION(result);
  TREE_PUBLIC(result) = 1;
  if (!extern_p) {
    DECL_INTERFACE_KNOWN(result) = 1;
    DECL_NOT_REALLY_EXTERN(result) = 1;
  }
}

void mark_class_instantiated(tree t, int extern_p) {
  CLASSTYPE_USE_TEMPLATE(t) = TEMPLATE_USE_EXPLICIT;
  CLASSTYPE_INTERFACE_UNKNOWN(t) = 0;
  CLASSTYPE_INTERFACE_ONLY(t) = extern_p != 0;
  CLASSTYPE_VTABLE_NEEDS_WRITING(t) = !extern_p;
  if (TYPE_NAME(t) && TREE_CODE(TYPE_NAME(t)) == TYPE_DECL) TYPE_DECL_SUPPRESS_DEBUG(TYPE_NAME(t)) = extern_p != 0;
  if (!extern_p) {
    CLASSTYPE_DEBUG_REQUESTED(t) = 1;
    rest_of_type_compilation(t, 1);
  }
}

// Handles an explicit instantiation of a function (DECLSPECS, DECLARATOR; the
// storage class STORAGE, extern or none): finds the instance already made or
// the one function template whose parameters the declaration's types
// deduce, and marks it instantiated here (or elsewhere for extern) for the
// output and the repository, unless -fexternal-templates.  Reports no match
// and an ambiguous one.
void do_function_instantiation(tree declspecs, tree declarator, tree storage) {
  tree decl = grokdeclarator(declarator, declspecs, CONTEXT_PLAIN, 0, NULL_TREE, NULL_TREE);
  if (!decl || decl == error_mark_node || TREE_CODE(decl) != FUNCTION_DECL) {
    if (decl && decl != error_mark_node) cp_error("no matching template for `%D' found", decl);
    return;
  }

  tree result = NULL_TREE;
  tree same_symbol = DECL_ASSEMBLER_NAME(decl) ? IDENTIFIER_GLOBAL_VALUE(DECL_ASSEMBLER_NAME(decl)) : NULL_TREE;
  if (same_symbol && TREE_CODE(same_symbol) == FUNCTION_DECL && DECL_LANG_SPECIFIC(same_symbol) &&
      (DECL_IMPLICIT_INSTANTIATION(same_symbol) || DECL_EXPLICIT_INSTANTIATION(same_symbol))) {
    result = same_symbol;
  } else if (tree fns = IDENTIFIER_GLOBAL_VALUE(DECL_NAME(decl))) {
    tree fn = TREE_CODE(fns) == TREE_LIST ? TREE_VALUE(fns) : fns;
    for (; fn; fn = DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE) {
      if (TREE_CODE(fn) == FUNCTION_DECL) {
        if (decls_match(fn, decl) && DECL_DEFER_OUTPUT(fn)) {
          result = fn;
          break;
        }
      } else if (TREE_CODE(fn) == TEMPLATE_DECL && TREE_TYPE(fn) && TREE_TYPE(decl)) {
        tree parms = DECL_TEMPLATE_PARMS(fn);
        int ntparms = TREE_VEC_LENGTH(parms);
        // Every argument starts undeduced.
        auto *targs = static_cast<tree *>(std::calloc(static_cast<size_t>(ntparms > 0 ? ntparms : 1), sizeof(tree)));
        int dummy = 0;
        int i = type_unification(parms, targs, TYPE_ARG_TYPES(TREE_TYPE(fn)), TYPE_ARG_TYPES(TREE_TYPE(decl)), &dummy, 0);
        if (i == 0) {
          if (result)
            cp_error("ambiguous template instantiation for `%D' requested", decl);
          else
            result = instantiate_template(fn, targs);
        }
        std::free(targs);
      }
      if (TREE_CODE(fns) != TREE_LIST) break;
    }
  }
  if (!result) {
    cp_error("no matching template for `%D' found", decl);
    return;
  }
  if (result == error_mark_node) return;

  if (flag_external_templates) return;
  int extern_p = extern_storage(storage);
  mark_function_instantiated(result, extern_p);
  repo_template_instantiated(result, extern_p);
}

// Handles an explicit instantiation of the class template instance NAME with
// the storage class STORAGE (none, extern, or inline for the class without
// its members): marks the class and each of its instantiated member
// functions instantiated here (or elsewhere for extern), instantiates its
// member templates and does the same for its nested classes.  Nothing under
// -fexternal-templates; a class not yet defined and a wrong storage class
// are reported.
void do_type_instantiation(tree name, tree storage) {
  tree t = name;
  if (t && TREE_CODE(t) == IDENTIFIER_NODE) t = IDENTIFIER_TYPE_VALUE(t);
  if (t && TREE_CODE(t) == TYPE_DECL) t = TREE_TYPE(t);
  if (!t || t == error_mark_node) return;

  if (flag_external_templates) return;
  if (!IS_AGGR_TYPE_CODE(TREE_CODE(t)) || !TYPE_LANG_SPECIFIC(t)) return;
  if (!TYPE_SIZE(t)) {
    cp_error("explicit instantiation of `%#T' before definition of template", t);
    return;
  }

  int extern_p = 0;
  bool members_too = true;
  if (!storage) {
  } else if (storage == ridpointers[RID_INLINE]) {
    members_too = false;
  } else if (storage == ridpointers[RID_EXTERN]) {
    extern_p = 1;
  } else {
    cp_error("storage class `%D' applied to template instantiation", storage);
  }

  // `extern' after an instantiation compiled here changes nothing.
  if (CLASSTYPE_USE_TEMPLATE(t) == TEMPLATE_USE_EXPLICIT && !CLASSTYPE_INTERFACE_ONLY(t) && extern_p) return;

  if (CLASSTYPE_USE_TEMPLATE(t) != TEMPLATE_USE_SPECIALIZATION) {
    mark_class_instantiated(t, extern_p);
    repo_template_instantiated(t, extern_p);
  }
  if (!members_too) return;

  tree id = TYPE_NAME(t);
  if (id && TREE_CODE(id) == TYPE_DECL) id = DECL_NAME(id);
  if (id && TREE_CODE(id) == IDENTIFIER_NODE && IDENTIFIER_TEMPLATE(id)) instantiate_member_templates(id);

  // Every member function of the class, slot by slot of its method vector.
  if (tree methods = CLASSTYPE_METHOD_VEC(t)) {
    for (int i = 0; i < TREE_VEC_LENGTH(methods); i++) {
      for (tree fn = TREE_VEC_ELT(methods, i); fn; fn = DECL_LANG_SPECIFIC(fn) ? DECL_NEXT_OVERLOAD(fn) : NULL_TREE) {
        if (TREE_CODE(fn) != FUNCTION_DECL || !DECL_LANG_SPECIFIC(fn)) break;
        if (DECL_IMPLICIT_INSTANTIATION(fn) || DECL_EXPLICIT_INSTANTIATION(fn)) {
          mark_function_instantiated(fn, extern_p);
          repo_template_instantiated(fn, extern_p);
        }
      }
    }
  }

  for (tree tag = CLASSTYPE_TAGS(t); tag; tag = TREE_CHAIN(tag)) {
    tree nested = TREE_VALUE(tag);
    if (IS_AGGR_TYPE_CODE(TREE_CODE(nested)) && TYPE_NAME(nested)) do_type_instantiation(TYPE_NAME(nested), storage);
  }
}

}  // namespace compiler
