// The entry points of templates and of the template repository that every
// compilation passes. Without templates there are no pending instances; the
// repository file of -frepo is not built yet and says so.
#include <cstdlib>

#include "compiler/core/diagnostic.h"
#include "compiler/core/utils.h"
#include "compiler/core/tree.h"
#include "compiler/cxx/decl.h"
#include "compiler/cxx/lex.h"

namespace compiler {

namespace {

// Whether a queued template member is compiled in this unit.
bool expansion_wanted(pending_inline *r) {
  tree fn = r->fndecl;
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
  if (!pending_template_expansions) return 0;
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

void init_repo(const char *) {
  if (flag_use_repository) sorry("%s", "template repository (-frepo)");
}

void finish_repo() {}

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

}  // namespace compiler
