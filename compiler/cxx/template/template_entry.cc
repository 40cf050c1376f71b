// The entry points of templates that every compilation passes: the end of
// the input decides which queued instance bodies this unit compiles, and
// the class-template instances named during substitution are parsed after
// the call that named them.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/utils.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex/lex.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

namespace {

// Whether a queued template member is compiled in this unit.
bool expansion_wanted(pending_inline *r) {
  tree fn = r->fndecl;
  my_friendly_assert(TREE_CODE(fn) == FUNCTION_DECL || TREE_CODE(fn) == VAR_DECL, 294);
  if (TREE_ASM_WRITTEN(fn)) return false;
  if (DECL_EXPLICIT_INSTANTIATION(fn)) return DECL_NOT_REALLY_EXTERN(fn);
  if (!flag_implicit_templates) return false;
  if (r->interface == 1) DECL_WEAK(fn) = 1;
  tree context = DECL_CLASS_CONTEXT(fn);
  if (context) {
    if (CLASSTYPE_INTERFACE_KNOWN(context)) return !CLASSTYPE_INTERFACE_ONLY(context);
    return TREE_USED(fn);
  }
  if (r->interface == 1) return TREE_USED(fn);
  return r->interface == 2;
}

}  // namespace

int do_pending_expansions() {
  // Member templates defined since an instance was complete are
  // instantiated for it now; the caches keep earlier instances.
  for (tree t = template_classes; t; t = TREE_CHAIN(t)) instantiate_member_templates(TREE_PURPOSE(t));
  if (!pending_template_expansions) return 0;
  // An implicit member used so far (the destructor of an instance whose
  // base is an instance) may use template members that are still queued:
  // it is made now, so that they count as used before the choice below.
  synthesize_used_methods();
  pending_inline *undecided = nullptr;
  pending_inline *next;
  for (pending_inline *r = pending_template_expansions; r; r = next) {
    next = r->next;
    if (expansion_wanted(r)) {
      r->next = pending_inlines;
      pending_inlines = r;
    } else {
      r->next = undecided;
      undecided = r;
    }
  }
  pending_template_expansions = undecided;
  if (!pending_inlines) return 0;
  do_pending_inlines();
  return 1;
}

namespace {

// The class-template instances named since the last call expression,
// newest first, that still have to be instantiated.
struct pending_template {
  pending_template *next;
  tree id;
};
pending_template *pending_templates;

}  // namespace

void add_pending_template(tree id) {
  auto *cell = static_cast<pending_template *>(xmalloc(sizeof(pending_template)));
  cell->next = pending_templates;
  cell->id = id;
  pending_templates = cell;
}

void do_pending_templates() {
  while (pending_templates) {
    pending_template *cell = pending_templates;
    pending_templates = cell->next;
    instantiate_class_template(cell->id, 1);
    std::free(cell);
  }
}

int uses_template_parms(tree t) {
  if (!t) return 0;
  switch (TREE_CODE(t)) {
    case TEMPLATE_TYPE_PARM:
    case TEMPLATE_CONST_PARM:
    case UNINSTANTIATED_P_TYPE:
      return 1;
    case IDENTIFIER_NODE:
      return IDENTIFIER_TEMPLATE(t) ? uses_template_parms(TREE_VALUE(IDENTIFIER_TEMPLATE(t))) : 0;
    case TREE_VEC:
      for (int i = TREE_VEC_LENGTH(t) - 1; i >= 0; i--)
        if (uses_template_parms(TREE_VEC_ELT(t, i))) return 1;
      return 0;
    case TREE_LIST:
      for (; t; t = TREE_CHAIN(t))
        if (uses_template_parms(TREE_PURPOSE(t)) || uses_template_parms(TREE_VALUE(t))) return 1;
      return 0;
    case POINTER_TYPE:
    case REFERENCE_TYPE:
    case INDIRECT_REF:
    case COMPONENT_REF:
    case CALL_EXPR:
      return uses_template_parms(TREE_TYPE(t));
    case RECORD_TYPE:
      if (TYPE_PTRMEMFUNC_P(t)) return uses_template_parms(TYPE_PTRMEMFUNC_FN_TYPE(t));
      [[fallthrough]];
    case UNION_TYPE: {
      tree name = TYPE_NAME(t);
      if (name && TREE_CODE(name) == TYPE_DECL) name = DECL_NAME(name);
      return name ? uses_template_parms(name) : 0;
    }
    case FUNCTION_TYPE:
      return uses_template_parms(TYPE_ARG_TYPES(t)) || uses_template_parms(TREE_TYPE(t));
    case ARRAY_TYPE:
      return uses_template_parms(TYPE_DOMAIN(t)) || uses_template_parms(TREE_TYPE(t));
    case OFFSET_TYPE:
      return uses_template_parms(TYPE_OFFSET_BASETYPE(t)) || uses_template_parms(TREE_TYPE(t));
    case METHOD_TYPE:
      return uses_template_parms(TYPE_METHOD_BASETYPE(t)) || uses_template_parms(TYPE_ARG_TYPES(t)) ||
             uses_template_parms(TREE_TYPE(t));
    case TYPE_DECL:
      return uses_template_parms(DECL_NAME(t));
    case FUNCTION_DECL:
      if (uses_template_parms(TREE_TYPE(t))) return 1;
      [[fallthrough]];
    case VAR_DECL:
    case PARM_DECL:
      if (uses_template_parms(DECL_CONTEXT(t))) return 1;
      if (TREE_CODE(t) != FUNCTION_DECL && uses_template_parms(TREE_TYPE(t)))
        error("template parms used where they can't be resolved");
      return 0;
    case ADDR_EXPR:
      return uses_template_parms(TREE_OPERAND(t, 0));
    case INTEGER_TYPE:
      return uses_template_parms(TYPE_MIN_VALUE(t)) || uses_template_parms(TYPE_MAX_VALUE(t));
    case VOID_TYPE:
    case REAL_TYPE:
    case ENUMERAL_TYPE:
    case BOOLEAN_TYPE:
    case INTEGER_CST:
    case REAL_CST:
    case STRING_CST:
      return 0;
    case ERROR_MARK:
      my_friendly_assert(t == error_mark_node, 274);
      return 0;
    case CONSTRUCTOR:
      if (TREE_TYPE(t) && TYPE_PTRMEMFUNC_P(TREE_TYPE(t)))
        return uses_template_parms(TYPE_PTRMEMFUNC_FN_TYPE(TREE_TYPE(t)));
      break;
    default:
      break;
  }
  switch (TREE_CODE_CLASS(TREE_CODE(t))) {
    case '1':
    case '2':
    case '3':
    case '<':
      for (int i = tree_code_length[TREE_CODE(t)] - 1; i >= 0; i--)
        if (uses_template_parms(TREE_OPERAND(t, i))) return 1;
      return 0;
    default:
      break;
  }
  sorry("testing %s for template parms", tree_code_name[TREE_CODE(t)]);
  my_friendly_abort(82);
}

}  // namespace compiler
