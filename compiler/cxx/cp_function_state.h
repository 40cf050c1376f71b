// The C++ front end's part of the state of the function being compiled:
// one record, of which the current function is the object
// cp_current_function, and the names the front end uses bound to its
// fields. A function set aside while another (a synthesized member) is
// compiled inside it keeps a copy of the record (push_cp_function_context).
#pragma once

#include "compiler/core/coretypes.h"

namespace compiler {

struct binding_level;
struct named_label_use;

struct cp_function_state {
  int returns_value;
  int returns_null;
  int warn_about_return_type;
  int assigns_this;
  int just_assigned_this;
  int parms_stored;
  int temp_name_counter;
  tree named_labels;
  tree shadowed_labels;
  tree ctor_label;
  tree dtor_label;
  tree protect_list;
  tree base_init_list;
  tree member_init_list;
  tree base_init_expr;
  tree class_decl;
  tree c_c_d;
  rtx result_rtx;
  binding_level *binding_level;
  // The function's forward jumps not yet checked against their labels,
  // and its collector frame (-fgc): the slots handed out and the clean-up
  // cell that closes the frame.
  named_label_use *label_uses;
  tree obstack_index;
  int obstack_usage;
  tree gc_cleanup;
};

extern cp_function_state cp_current_function;

// Whether the function being compiled has a return statement with a value,
// and one without a value or an end that control can reach.
inline int &current_function_returns_value = cp_current_function.returns_value;
inline int &current_function_returns_null = cp_current_function.returns_null;
// Set for a function definition whose return type defaulted to int under
// -Wreturn-type; the function-definition code reports and clears it.
inline int &warn_about_return_type = cp_current_function.warn_about_return_type;
inline int &current_function_assigns_this = cp_current_function.assigns_this;
inline int &current_function_just_assigned_this = cp_current_function.just_assigned_this;
inline int &current_function_parms_stored = cp_current_function.parms_stored;
inline int &temp_name_counter = cp_current_function.temp_name_counter;
// The labels of the function being compiled, and the labels of enclosing
// functions hidden by labels of the current one.
inline tree &named_labels = cp_current_function.named_labels;
inline tree &shadowed_labels = cp_current_function.shadowed_labels;
// The labels at the constructor's and the destructor's epilogue.
inline tree &ctor_label = cp_current_function.ctor_label;
inline tree &dtor_label = cp_current_function.dtor_label;
inline tree &protect_list = cp_current_function.protect_list;
// The base and member initialisers of the constructor being parsed.
inline tree &current_base_init_list = cp_current_function.base_init_list;
inline tree &current_member_init_list = cp_current_function.member_init_list;
inline tree &base_init_expr = cp_current_function.base_init_expr;
inline tree &current_class_decl = cp_current_function.class_decl;
inline tree &C_C_D = cp_current_function.c_c_d;
// The function-value register when a named return value has a pseudo
// register of its own.
inline rtx &original_result_rtx = cp_current_function.result_rtx;
// The innermost non-class level.
inline binding_level *&current_binding_level = cp_current_function.binding_level;
inline named_label_use *&named_label_uses = cp_current_function.label_uses;
inline tree &current_function_obstack_index = cp_current_function.obstack_index;
inline int &current_function_obstack_usage = cp_current_function.obstack_usage;
// The clean-up cell of the function's collector frame (-fgc): its value
// becomes the frame's release when the function used collector slots.
inline tree &maybe_gc_cleanup = cp_current_function.gc_cleanup;

}  // namespace compiler
