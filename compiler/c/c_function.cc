// Function definitions: start_function enters the declaration and opens
// the parameter level, store_parm_decls settles the parameters (checking
// an old-style definition against an earlier prototype) and starts the
// RTL, finish_function closes the scopes and compiles the function. Nested
// functions save the front end's per-function state around themselves.
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/run_state.h"
#include "compiler/core/utils.h"
#include "compiler/driver/toplev.h"
#include "compiler/expand/function.h"
#include "compiler/expand/stmt.h"
#include "compiler/optimize/optimize.h"
#include "compiler/output/varasm.h"

namespace compiler {

c_function_state c_current_function;

namespace {

tree current_function_parms;
const char *current_function_prototype_file;
int current_function_prototype_line;
int c_function_varargs;

struct c_function_context {
  c_function_context *next;
  c_function_state state;
};

c_function_context *c_function_chain;

bool narrow_integer(tree type) {
  tree main = TYPE_MAIN_VARIANT(type);
  return main == char_type_node || main == signed_char_type_node || main == unsigned_char_type_node ||
         main == short_integer_type_node || main == short_unsigned_type_node;
}

// Passed as int when narrower than int.
tree widened(tree type) {
  if ((TREE_CODE(type) == INTEGER_TYPE || TREE_CODE(type) == ENUMERAL_TYPE) &&
      TYPE_PRECISION(type) < TYPE_PRECISION(integer_type_node))
    return integer_type_node;
  return type;
}

void prototype_error(const char *format, const char *name) {
  error(format, name);
  error_with_file_and_line(current_function_prototype_file, current_function_prototype_line,
                           "prototype declaration");
}

// A prototype definition: the parameters of the declarator are entered.
void store_prototype_parms(tree fndecl, tree specparms, tree parmtags) {
  if (tree parmdecls = current_binding_level->names) {
    error_with_decl(fndecl, "parm types given both in parmlist and separately");
    for (tree decl = parmdecls; decl; decl = TREE_CHAIN(decl))
      if (DECL_NAME(decl)) IDENTIFIER_LOCAL_VALUE(DECL_NAME(decl)) = nullptr;
    for (tree link = current_binding_level->shadowed; link; link = TREE_CHAIN(link))
      IDENTIFIER_LOCAL_VALUE(TREE_PURPOSE(link)) = TREE_VALUE(link);
    current_binding_level->names = nullptr;
    current_binding_level->shadowed = nullptr;
  }

  specparms = nreverse(specparms);
  tree others = nullptr;
  for (tree parm = specparms, next; parm; parm = next) {
    next = TREE_CHAIN(parm);
    if (TREE_CODE(parm) == PARM_DECL) {
      if (!DECL_NAME(parm)) {
        error_with_decl(parm, "parameter name omitted");
      } else if (TYPE_MAIN_VARIANT(TREE_TYPE(parm)) == void_type_node) {
        error_with_decl(parm, "parameter `%s' declared void");
        TREE_TYPE(parm) = error_mark_node;
      }
      pushdecl(parm);
    } else {
      TREE_CHAIN(parm) = nullptr;
      others = chainon(others, parm);
    }
  }
  DECL_ARGUMENTS(fndecl) = getdecls();
  for (tree parm = others, next; parm; parm = next) {
    next = TREE_CHAIN(parm);
    if (DECL_NAME(parm) && TYPE_MAIN_VARIANT(TREE_TYPE(parm)) != void_type_node &&
        TREE_CODE(parm) != PARM_DECL)
      pushdecl(parm);
  }
  // After a parse error the parameter level can already hold the
  // declarator's tags: the two lists then share their tail and are stored
  // once, not chained into a loop.
  tree tags = gettags();
  if (parmtags && chain_member(tree_last(parmtags), tags))
    storetags(chain_member(tags, parmtags) ? parmtags : tags);
  else
    storetags(chainon(parmtags, tags));
}

// An old-style definition: the identifier list is matched with the
// parameter declarations that followed it.
void store_old_style_parms(tree fndecl, tree specparms) {
  tree parmdecls = current_binding_level->names;
  // The first parameter declaration of each name.
  std::unordered_map<tree, tree> declared;
  for (tree parm = parmdecls; parm; parm = TREE_CHAIN(parm)) {
    DECL_RESULT(parm) = nullptr;
    if (TREE_CODE(parm) == PARM_DECL) declared.emplace(DECL_NAME(parm), parm);
  }

  tree *prev = &specparms;
  for (tree parm = specparms; parm; parm = *prev) {
    tree tail = parm;
    if (!TREE_VALUE(tail)) {
      error_with_decl(fndecl, "parameter name missing from parameter list");
      *prev = TREE_CHAIN(tail);
      continue;
    }
    auto declaration = declared.find(TREE_VALUE(tail));
    tree found = declaration == declared.end() ? nullptr : declaration->second;
    if (found && DECL_RESULT(found)) {
      error_with_decl(found, "multiple parameters named `%s'");
      found = nullptr;
    }
    if (found && TYPE_MAIN_VARIANT(TREE_TYPE(found)) == void_type_node) {
      error_with_decl(found, "parameter `%s' declared void");
      TREE_TYPE(found) = integer_type_node;
      DECL_ARG_TYPE(found) = integer_type_node;
      layout_decl(found, 0);
    }
    if (flag_traditional && found && TYPE_MAIN_VARIANT(TREE_TYPE(found)) == float_type_node) {
      TREE_TYPE(found) = double_type_node;
      DECL_ARG_TYPE(found) = double_type_node;
      layout_decl(found, 0);
    }
    if (!found) {
      found = build_decl(PARM_DECL, TREE_VALUE(tail), integer_type_node);
      DECL_ARG_TYPE(found) = TREE_TYPE(found);
      DECL_SOURCE_LINE(found) = DECL_SOURCE_LINE(fndecl);
      DECL_SOURCE_FILE(found) = DECL_SOURCE_FILE(fndecl);
      pushdecl(found);
      if (extra_warnings) warning_with_decl(found, "type of `%s' defaults to `int'");
    }
    TREE_PURPOSE(tail) = found;
    DECL_RESULT(found) = error_mark_node;
    prev = &TREE_CHAIN(tail);
  }

  tree nonparms = nullptr, last_nonparm = nullptr;
  for (tree parm = parmdecls, next; parm; parm = next) {
    next = TREE_CHAIN(parm);
    TREE_CHAIN(parm) = nullptr;
    if (TREE_CODE(parm) != PARM_DECL) {
      if (last_nonparm)
        TREE_CHAIN(last_nonparm) = parm;
      else
        nonparms = parm;
      last_nonparm = parm;
      continue;
    }
    if (!TYPE_SIZE(TREE_TYPE(parm))) {
      error_with_decl(parm, "parameter `%s' has incomplete type");
      TREE_TYPE(parm) = error_mark_node;
    }
    if (!DECL_RESULT(parm)) {
      error_with_decl(parm, "declaration for parameter `%s' but no such parameter");
      specparms = chainon(specparms, tree_cons(parm, nullptr, nullptr));
    }
  }

  // The arguments in the order of the identifier list.
  tree args = nullptr, last = nullptr;
  for (tree link = specparms; link; link = TREE_CHAIN(link)) {
    tree parm = TREE_PURPOSE(link);
    TREE_CHAIN(parm) = nullptr;
    if (last)
      TREE_CHAIN(last) = parm;
    else
      args = parm;
    last = parm;
  }
  DECL_ARGUMENTS(fndecl) = args;

  tree fntype = TREE_TYPE(fndecl);
  if (TYPE_ARG_TYPES(fntype)) {
    tree type = TYPE_ARG_TYPES(fntype);
    for (tree parm = args; parm || (type && TREE_VALUE(type) != void_type_node);
         parm = TREE_CHAIN(parm), type = TREE_CHAIN(type)) {
      if (!parm || !type || TYPE_MAIN_VARIANT(TREE_VALUE(type)) == void_type_node) {
        prototype_error("number of arguments doesn't match prototype", "");
        break;
      }
      if (!comptypes(DECL_ARG_TYPE(parm), TREE_VALUE(type))) {
        const char *name = IDENTIFIER_POINTER(DECL_NAME(parm));
        if (TYPE_MAIN_VARIANT(TREE_TYPE(parm)) == TYPE_MAIN_VARIANT(TREE_VALUE(type))) {
          DECL_ARG_TYPE(parm) = widened(TREE_TYPE(parm));
          if (pedantic) {
            pedwarn("promoted argument `%s' doesn't match prototype", name);
            warning_with_file_and_line(current_function_prototype_file,
                                       current_function_prototype_line, "prototype declaration");
          }
        } else if (!(flag_traditional &&
                     TYPE_MAIN_VARIANT(TREE_TYPE(parm)) == integer_type_node &&
                     TYPE_MAIN_VARIANT(TREE_VALUE(type)) == unsigned_type_node)) {
          prototype_error("argument `%s' doesn't match prototype", name);
        }
      }
    }
    TYPE_ACTUAL_ARG_TYPES(fntype) = nullptr;
  } else {
    tree actual = nullptr, last_actual = nullptr;
    push_obstacks_nochange();
    end_temporary_allocation();
    for (tree parm = args; parm; parm = TREE_CHAIN(parm)) {
      tree cell = tree_cons(nullptr, DECL_ARG_TYPE(parm), nullptr);
      if (last_actual)
        TREE_CHAIN(last_actual) = cell;
      else
        actual = cell;
      last_actual = cell;
    }
    actual = chainon(actual, tree_cons(nullptr, void_type_node, nullptr));
    TREE_TYPE(fndecl) = build_type_copy(fntype);
    TYPE_ACTUAL_ARG_TYPES(TREE_TYPE(fndecl)) = actual;
    pop_obstacks();
  }

  storedecls(chainon(nonparms, DECL_ARGUMENTS(fndecl)));
}

}  // namespace

// Starts the definition of the function declared by DECLSPECS and DECLARATOR
// (NESTED: inside another function): builds and announces its declaration,
// takes an old-style definition's type from an earlier prototype, gives the
// prototype and declaration warnings, pushes it, opens the parameter scope,
// makes its rtl and its result declaration (a narrow integer result
// promoted to int), and switches to temporary allocation for a top-level
// function.  Sets current_function_decl.  Returns 1, or 0 when the
// declarator is no function.
int start_function(tree declspecs, tree declarator, tree prefix_attributes, tree attributes,
                   int nested) {
  current_function_returns_value = 0;
  current_function_returns_null = 0;
  warn_about_return_type = 0;
  current_extern_inline = 0;
  c_function_varargs = 0;
  named_labels = nullptr;
  shadowed_labels = nullptr;
  int old_immediate_size_expand = immediate_size_expand;
  immediate_size_expand = 0;

  tree decl1 = grokdeclarator(declarator, declspecs, FUNCDEF, 1);
  if (!decl1) {
    immediate_size_expand = old_immediate_size_expand;
    return 0;
  }
  decl_attributes(decl1, prefix_attributes, attributes);
  announce_function(decl1);

  if (!TYPE_SIZE(TREE_TYPE(TREE_TYPE(decl1)))) {
    error("return-type is an incomplete type");
    TREE_TYPE(decl1) = build_function_type(void_type_node, TYPE_ARG_TYPES(TREE_TYPE(decl1)));
  }
  if (warn_about_return_type) warning("return-type defaults to `int'");

  current_function_parms = last_function_parms;
  current_function_parm_tags = last_function_parm_tags;
  DECL_INITIAL(decl1) = error_mark_node;

  tree old_decl = lookup_name_current_level(DECL_NAME(decl1));
  if (old_decl && TREE_CODE(TREE_TYPE(old_decl)) == FUNCTION_TYPE && !DECL_BUILT_IN(old_decl) &&
      TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(decl1))) ==
          TYPE_MAIN_VARIANT(TREE_TYPE(TREE_TYPE(old_decl))) &&
      !TYPE_ARG_TYPES(TREE_TYPE(decl1))) {
    TREE_TYPE(decl1) = TREE_TYPE(old_decl);
    current_function_prototype_file = DECL_SOURCE_FILE(old_decl);
    current_function_prototype_line = DECL_SOURCE_LINE(old_decl);
  }
  if (!old_decl) old_decl = IDENTIFIER_IMPLICIT_DECL(DECL_NAME(decl1));

  bool is_main = !std::strcmp("main", IDENTIFIER_POINTER(DECL_NAME(decl1)));
  if (warn_strict_prototypes && !TYPE_ARG_TYPES(TREE_TYPE(decl1)) &&
      !(old_decl && TYPE_ARG_TYPES(TREE_TYPE(old_decl))))
    warning("function declaration isn't a prototype");
  else if (warn_missing_prototypes && TREE_PUBLIC(decl1) &&
           !(old_decl && TYPE_ARG_TYPES(TREE_TYPE(old_decl))) && !is_main)
    warning_with_decl(decl1, "no previous prototype for `%s'");
  else if (warn_missing_prototypes && old_decl && TREE_USED(old_decl) &&
           !TYPE_ARG_TYPES(TREE_TYPE(old_decl)))
    warning_with_decl(decl1, "`%s' was used with no prototype before its definition");
  else if (warn_missing_declarations && TREE_PUBLIC(decl1) && !old_decl && !is_main)
    warning_with_decl(decl1, "no previous declaration for `%s'");
  else if (warn_missing_declarations && old_decl && TREE_USED(old_decl) &&
           old_decl == IDENTIFIER_IMPLICIT_DECL(DECL_NAME(decl1)))
    warning_with_decl(decl1, "`%s' was used with no declaration before its definition");

  DECL_EXTERNAL(decl1) = current_extern_inline;
  TREE_STATIC(decl1) = 1;
  if (current_function_decl) TREE_PUBLIC(decl1) = 0;

  current_function_decl = pushdecl(decl1);

  pushlevel(0);
  declare_parm_level(1);
  current_binding_level->subblocks_tag_transparent = 1;

  make_function_rtl(current_function_decl);

  tree restype = TREE_TYPE(TREE_TYPE(current_function_decl));
  if (narrow_integer(restype)) {
    if (TREE_UNSIGNED(restype) &&
        (flag_traditional || TYPE_PRECISION(restype) == TYPE_PRECISION(integer_type_node)))
      restype = unsigned_type_node;
    else
      restype = integer_type_node;
  }
  DECL_RESULT(current_function_decl) = build_decl(RESULT_DECL, nullptr, restype);

  if (!nested) temporary_allocation();

  tree asm_name = DECL_ASSEMBLER_NAME(current_function_decl);
  if (asm_name && TREE_ADDRESSABLE(asm_name)) TREE_ADDRESSABLE(current_function_decl) = 1;
  immediate_size_expand = old_immediate_size_expand;
  return 1;
}

void c_mark_varargs() { c_function_varargs = 1; }

void store_parm_decls() {
  tree fndecl = current_function_decl;
  tree specparms = current_function_parms;
  bool prototype = specparms && TREE_CODE(specparms) != TREE_LIST;

  // An empty list is taken as an identifier list: an old-style definition
  // without parameters (or the void list of a prototype).
  if (prototype)
    store_prototype_parms(fndecl, specparms, current_function_parm_tags);
  else
    store_old_style_parms(fndecl, specparms);

  keep_next_if_subblocks = 1;
  // A (void) list leaves no parameters to store but is a prototype too.
  gen_aux_info_record(fndecl, 1, 0, prototype || TYPE_ARG_TYPES(TREE_TYPE(fndecl)) != nullptr);

  init_function_start(fndecl, input_filename, lineno);
  if (c_function_varargs) mark_varargs();
  declare_function_name();
  expand_function_start(fndecl, 0);
  if (!DECL_CONTEXT(fndecl) && !std::strcmp(IDENTIFIER_POINTER(DECL_NAME(fndecl)), "main"))
    expand_main_function();
}

// Ends the current function definition (NESTED: inside another): closes its
// outer scope, protects variables across setjmp under -traditional, ends
// and compiles its rtl, warns about a noreturn function that returns, a
// missing return value and a large return value, frees the function's
// storage for a top-level one, and records a static constructor or
// destructor.  Clears current_function_decl for a top-level function.
void finish_function(int nested) {
  tree fndecl = current_function_decl;
  poplevel(1, 0, 1);
  if (DECL_INITIAL(fndecl) && DECL_INITIAL(fndecl) != error_mark_node)
    BLOCK_SUPERCONTEXT(DECL_INITIAL(fndecl)) = fndecl;
  DECL_CONTEXT(DECL_RESULT(fndecl)) = fndecl;

  if (flag_traditional && current_function_calls_setjmp) {
    setjmp_protect(DECL_INITIAL(fndecl));
    setjmp_protect_args();
  }

  expand_function_end(input_filename, lineno, 0);
  can_reach_end = 0;
  rest_of_compilation(fndecl);

  current_function_returns_null |= can_reach_end;
  tree restype = TREE_TYPE(TREE_TYPE(fndecl));
  if (TREE_THIS_VOLATILE(fndecl) && current_function_returns_null)
    warning("`noreturn' function does return");
  else if (warn_return_type && can_reach_end && TYPE_MAIN_VARIANT(restype) != void_type_node)
    warning("control reaches end of non-void function");
  else if (extra_warnings && current_function_returns_value && current_function_returns_null)
    warning("this function may return with or without a value");

  if (warn_larger_than && !DECL_EXTERNAL(fndecl) && TYPE_SIZE(restype) &&
      TREE_CODE(TYPE_SIZE(restype)) == INTEGER_CST) {
    unsigned bytes = TREE_INT_CST_LOW(TYPE_SIZE(restype)) / 8;
    if (bytes > static_cast<unsigned>(larger_than_size))
      warning_with_decl(fndecl, "size of return value of `%s' is %u bytes", bytes);
  }

  if (!nested) {
    // Parameter tags made on the function's storage die with it: later
    // declarators, which give the tags their function type as context, must
    // not reach them.
    for (tree link = current_function_parm_tags; link; link = TREE_CHAIN(link))
      if (!TREE_PERMANENT(link) || !TREE_PERMANENT(TREE_VALUE(link))) {
        current_function_parm_tags = nullptr;
        break;
      }
    permanent_allocation(1);
    if (!DECL_SAVED_INSNS(fndecl)) {
      if (DECL_INITIAL(fndecl)) DECL_INITIAL(fndecl) = error_mark_node;
      DECL_ARGUMENTS(fndecl) = nullptr;
    }
  }

  if (DECL_STATIC_CONSTRUCTOR(fndecl))
    assemble_constructor(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(fndecl)));
  if (DECL_STATIC_DESTRUCTOR(fndecl))
    assemble_destructor(IDENTIFIER_POINTER(DECL_ASSEMBLER_NAME(fndecl)));

  if (!nested) current_function_decl = nullptr;
}

void push_c_function_context() {
  if (pedantic) pedwarn("ANSI C forbids nested functions");
  push_function_context();
  auto *p = static_cast<c_function_context *>(xmalloc(sizeof(c_function_context)));
  p->next = c_function_chain;
  p->state = c_current_function;
  c_function_chain = p;
}

void pop_c_function_context() {
  for (tree link = shadowed_labels; link; link = TREE_CHAIN(link))
    if (DECL_NAME(TREE_VALUE(link)))
      IDENTIFIER_LABEL_VALUE(DECL_NAME(TREE_VALUE(link))) = TREE_VALUE(link);

  if (current_function_decl && !DECL_SAVED_INSNS(current_function_decl)) {
    DECL_INITIAL(current_function_decl) = error_mark_node;
    DECL_ARGUMENTS(current_function_decl) = nullptr;
  }

  pop_function_context();
  c_function_context *p = c_function_chain;
  c_function_chain = p->next;
  c_current_function = p->state;
  std::free(p);
}

}  // namespace compiler
