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

// The constructor initialisers being parsed.
tree current_base_init_list;
tree current_member_init_list;

// The current language's prototype rule, the object of the member function
// being compiled, and how deep classes are nested.
int strict_prototype;
tree current_class_decl;
tree C_C_D;
int current_function_parms_stored;
int current_class_depth;

// Whether the function has returned without and with a value.
int current_function_returns_null;
int current_function_returns_value;
tree dtor_label;
tree ctor_label;
rtx original_result_rtx;

}  // namespace compiler
