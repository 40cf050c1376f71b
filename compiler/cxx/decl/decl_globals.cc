// The C++ nodes that the declaration setup makes (the C-family standard
// types are the common library's), and the linkage-language and
// class-scope state the declaration machinery keeps.
#include "compiler/cxx/decl.h"
#include "compiler/expand/stmt.h"
#include "compiler/cxx/typeck.h"

namespace compiler {

tree static_aggregates;
tree void_list_node;
tree unknown_type_node;

tree current_lang_name;
tree lang_name_c;
tree lang_name_cplusplus;
tree current_class_type;
tree current_class_name;
int processing_template_defn;
int processing_template_decl;

// The current language's prototype rule, and how deep classes are nested.
int strict_prototype;
int current_class_depth;

// The C++ state of the function being compiled.
cp_function_state cp_current_function;

}  // namespace compiler
