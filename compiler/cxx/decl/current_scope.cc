// The scope a declaration made now belongs to, as the inheritance search
// and the declaration entry see it.
#include "compiler/core/function_state.h"
#include "compiler/cxx/class.h"
#include "compiler/cxx/decl.h"

namespace compiler {

tree current_scope() {
  if (!current_function_decl) return current_class_type;
  if (!current_class_type) return current_function_decl;
  if (DECL_LANG_SPECIFIC(current_function_decl) && DECL_CLASS_CONTEXT(current_function_decl) == current_class_type)
    return current_function_decl;
  return current_class_type;
}

}  // namespace compiler
