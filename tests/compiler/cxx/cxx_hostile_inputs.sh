#!/bin/sh
# Hostile inputs found by mutation: each must end in time with the status
# given and the message given (none: the unit compiles), never with a crash,
# a sanitizer report or an endless run. The units are in hostile/; deep and
# long ones are made here.
# Table: name | tarvek options | input file | expected status | text expected in the messages.
T="$ORV_BIN/tarvek"
[ -x "$T" ] || exit 77
here=$(cd "$(dirname "$0")" && pwd)
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
cp "$here"/hostile/*.ii . || exit 1

repeat() { awk -v n="$2" -v s="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%s", s }'; }

# A chain of one operator grows the tree a level per operator: 4,000 are
# compiled, 100,000 are an error.
{ printf 'int a; int f() { return a'; repeat ' + a' 4000; printf '; }\n'; } >sum_4000.ii
{ printf 'int a; int f() { return a'; repeat ' + a' 100000; printf '; }\n'; } >sum_100000.ii
# A member found through 1,000 levels of derivation.
awk 'BEGIN { print "struct B0 { int a; };"; for (i = 1; i <= 1000; i++) print "struct B" i " : B" i - 1 " {};";
  print "B1000 b;\nint f() { return b.a; }" }' >derived_1000.ii
# Member bodies that name ever new instances of their template.
printf 'template <int N> struct L { int f() { L<N + 1> next; return 0; } };\nL<0> first;\n' >template_chain_valid.ii

# The type hash of a function of 50,000 parameters, summed modulo 2^32.
awk 'BEGIN { printf "int f("; for (i = 0; i < 50000; i++) printf "%sint p%d", i ? "," : "", i;
  print ") { return p0 + p49999; }" }' >params_50000.ii

# Chains of other operators are held to the same depth limit: comma
# expressions of reads of a volatile, member references through pointers,
# pointer casts and sums of objects with an operator function.
{ printf 'volatile int a; void f() { a'; repeat ',a' 6000; printf '; }\n'; } >comma_volatile_6000.ii
{ printf 'int f(int x) { return (x'; repeat ',x' 50000; printf '); }\n'; } >comma_plain_50000.ii
{ printf 'struct s { s *n; int v; } *p;\nint g() { return p'; repeat '->n' 6000; printf '%s\n' '->v; }'; } >member_chain_6000.ii
{ printf 'int g(void *p) { return (int)'; repeat '(char *)(int *)' 3000; printf 'p; }\n'; } >cast_chain_6000.ii
{ printf 'struct A { int v; A(int x) : v(x) {} A operator+(const A &o) const { return A(v + o.v); } };\n';
  printf 'int g() { A a(1); return (a'; repeat ' + a' 6000; printf ').v; }\n'; } >operator_sum_6000.ii
{ printf 'struct A { int v; A(int x) : v(x) {} A operator+(const A &o) const { return A(v + o.v); } };\n';
  printf 'int g() { A a(1); return (a'; repeat ' + a' 200; printf ').v; }\n'; } >operator_sum_200.ii
# The count of a new array is part of the cleanup that waits for the
# function's end: a statement long enough to free its storage before then.
{ printf 'struct h { h(); ~h(); };\nint n; int a; h *p;\nvoid f() { a = a'; repeat '+a' 300; printf ', p = new h[n]; }\n'; } >new_array_after_long_expression.ii
# tpl.ii has a name as short as the one its fault was found under: the
# layout of the storage, and so what a stray read meets, goes with the
# length of the input's name.

# Arrays of 2^31 bytes and more, named and in a type name, are refused
# where they are declared as the C compiler refuses them.
printf 'int a[0x20000000];\n' >array_2gb.ii
printf 'unsigned long n = sizeof(char[0x80000000u]);\n' >array_2gb_type_name.ii

while IFS='|' read -r name args file want_rc want_err; do
  # shellcheck disable=SC2086
  timeout 120 "$T" -quiet $args "$file" -o out.s >out 2>err
  rc=$?
  [ "$rc" = "$want_rc" ] || { fail "$name: status $rc, expected $want_rc"; head -5 err; }
  if [ -n "$want_err" ]; then
    grep -qF -- "$want_err" err || { fail "$name: no \"$want_err\" in:"; head -5 err; }
  fi
  grep -q 'internal error' err && { fail "$name: internal error:"; grep -m 1 'internal error' err; }
  # Under the sanitizers a report is a failure whatever the status.
  if grep -q -e 'runtime error:' -e 'Sanitizer' err; then
    fail "$name: sanitizer report:"; grep -m 3 -e 'runtime error:' -e 'Sanitizer' err
  fi
done <<'TABLE'
sum_4000||sum_4000.ii|0|
sum_100000||sum_100000.ii|33|expression nested too deeply
derived_1000|-O0|derived_1000.ii|0|
inline_after_output|-O2 -g -frtti|inline_after_output.ii|33|parse error before `}'
static_init_queue|-O0|static_init_queue.ii|33|must take exactly one argument
redefined_result|-fhandle-exceptions -frtti|redefined_result.ii|33|redefinition of `void make(int)'
implicit_in_class_scope|-fno-implicit-templates|implicit_in_class_scope.ii|33|semicolon missing after declaration of `A'
member_text_after_error|-O2 -g -frtti|member_text_after_error.ii|33|parse error before `;'
implicit_then_definition|-fvtable-thunks -frtti|implicit_then_definition.ii|33|must have an argument of class or enumerated type
implicit_twice|-fexternal-templates|implicit_twice.ii|33|`p' undeclared (first use this function)
implicit_then_declaration|-O -fhandle-exceptions -frtti -g|implicit_then_declaration.ii|33|no `A::A()' member function declared in class `A'
implicit_then_class|-O0 -fhandle-exceptions -frtti|implicit_then_class.ii|33|no matching function for call to `Counter::Counter (int)'
static_arrays_protected|-fhandle-exceptions|static_arrays_protected.ii|0|
class_named_in_itself|-O2|class_named_in_itself.ii|33|function body for constructor missing
ctor_body_missing_repeated|-O0|ctor_body_missing_repeated.ii|33|redefinition of `struct Sq'
ctor_body_missing_repeated_pic|-O2 -fpic -frtti|ctor_body_missing_repeated.ii|33|redefinition of `struct Sq'
marker_string_in_declarator|-fsyntax-only -pedantic -Wall|marker_string_in_declarator.ii|33|invalid #-line
marker_huge_in_parameter|-fexternal-templates|marker_huge_in_parameter.ii|33|line number out of range
marker_string_in_parameter|-O2|marker_string_in_parameter.ii|33|invalid #-line
marker_huge_after_type|-fhandle-signatures|marker_huge_after_type.ii|33|line number out of range
marker_huge_with_string|-O2|marker_huge_with_string.ii|33|line number out of range
marker_huge_before_name|-O0|marker_huge_before_name.ii|33|base initializers not allowed for non-member functions
marker_zero_before_name|-fsyntax-only -pedantic -Wall|marker_zero_before_name.ii|33|no `int A::fa()' member function declared in class `A'
template_chain_down||template_chain_down.ii|33|template instantiation depth exceeds maximum of 17
template_chain_up|-fexternal-templates|template_chain_up.ii|33|template instantiation depth exceeds maximum of 17
template_chain_valid||template_chain_valid.ii|33|template instantiation depth exceeds maximum of 17
member_of_undeclared|-fvtable-thunks -frtti|member_of_undeclared.ii|33|`s' was not declared in this scope
throw_without_middle|-fno-implicit-templates|throw_without_middle.ii|33|`global' undeclared (first use this function)
cast_to_broken_enum|-O0|cast_to_broken_enum.ii|33|parse error before `;'
typedef_of_undeclared|-O0|typedef_of_undeclared.ii|33|`handler' was not declared in this scope
derived_from_itself|-fexternal-templates|derived_from_itself.ii|33|base class `Stats' has incomplete type
member_after_broken_method|-fvtable-thunks -frtti|member_after_broken_method.ii|33|parse error in method
virtual_of_redefined_class|-g|virtual_of_redefined_class.ii|33|redefinition of `struct X'
virtual_base_broken|-fhandle-signatures|virtual_base_broken.ii|33|conflicting return type specified for virtual function
typeid_of_incomplete|-fhandle-exceptions -frtti|typeid_of_incomplete.ii|33|has incomplete type and cannot be initialized
scoped_template_parameter|-O2 -fhandle-exceptions|scoped_template_parameter.ii|33|parse error at end of input
template_body_on_line_0|-fhandle-exceptions -frtti|template_body_on_line_0.ii|33|parse error at null character
template_without_parameters|-fno-implicit-templates|template_without_parameters.ii|33|type unification failed for function template
explicit_instance_of_class|-g|explicit_instance_of_class.ii|33|non-template type `Stack' used as a template
explicit_instance_no_arguments|-O2 -g -frtti|explicit_instance_no_arguments.ii|33|incorrect number of parameters (0, should be 1)
reference_to_incomplete|-fexternal-templates|reference_to_incomplete.ii|33|has incomplete type and cannot be initialized
member_pointer_on_incomplete|-gdwarf|member_pointer_on_incomplete.ii|33|cannot apply member pointer `*pe' to `e'
marker_zero_in_class|-fno-implicit-templates|marker_zero_in_class.ii|0|anonymous class type not used to declare any objects
bit_field_too_wide|-gdwarf|bit_field_too_wide.ii|0|warning: width of `{anonymous class}::level' exceeds its type
constructor_twice|-O -fhandle-exceptions -frtti -g|constructor_twice.ii|33|is already defined in class Str
fed_body_during_lookahead|-O2 -g -frtti|fed_body_during_lookahead.ii|33|parse error at null character
ambiguous_name_in_class|-O2|ambiguous_name_in_class.ii|33|parse error at end of input
base_offset_in_bits|-g|base_offset_in_bits.ii|33|size of array `h' is too large
base_offset_in_bits_2gb|-g|base_offset_in_bits_2gb.ii|0|
params_50000|-O0|params_50000.ii|0|
bit_field_wider_than_type|-O0|bit_field_wider_than_type.ii|0|warning: width of `C::flag' exceeds its type
bitfield_past_end_block_copy|-O0|bitfield_past_end_block_copy.ii|0|
bitfield_past_end_block_copy_O2|-O2|bitfield_past_end_block_copy.ii|0|
destructor_without_in_charge|-O0|destructor_without_in_charge.ii|33|inconsistent return types for method `box'
member_of_unknown_nested_class|-O0|member_of_unknown_nested_class.ii|33|no type named `inner' in `pair<long int,3>'
compare_enum_without_values|-O0|compare_enum_without_values.ii|33|parse error before `;'
dead_libcall_with_handlers|-O -fhandle-exceptions|dead_libcall_with_handlers.ii|33|parse error before `}'
dead_libcall_with_handlers_g|-O2 -fhandle-exceptions -frtti -g|dead_libcall_with_handlers.ii|33|parse error before `}'
member_pointer_of_other_type|-O0|member_pointer_of_other_type.ii|33|initialization to `double Base::*' from `int Base::*'
template_chain_both_ways|-O0|template_chain_both_ways.ii|33|template instantiation depth exceeds maximum of 17
comma_volatile_6000|-O0|comma_volatile_6000.ii|33|expression nested too deeply
comma_plain_50000|-O0|comma_plain_50000.ii|0|
member_chain_6000|-O0|member_chain_6000.ii|33|expression nested too deeply
cast_chain_6000|-O0|cast_chain_6000.ii|33|expression nested too deeply
operator_sum_6000|-O0|operator_sum_6000.ii|33|expression nested too deeply
operator_sum_200|-O0|operator_sum_200.ii|0|
temporaries_too_large|-O0|temporaries_too_large.ii|33|size of the stack frame is too large
local_member_from_local|-O0|local_member_from_local.ii|33|field initializer is not constant
functional_cast_at_end|-O0|functional_cast_at_end.ii|33|parse error at end of input
member_redeclared_in_function|-O0|member_redeclared_in_function.ii|33|member `K::c' declared inside a function
template_members_in_function|-O0 -fhandle-exceptions -frtti|template_members_in_function.ii|33|template body missing
local_class_static|-O0|local_class_static.ii|33|missing ';' before right brace
virtual_return_conflict|-O0|virtual_return_conflict.ii|33|conflicting return type specified for virtual function
class_own_context|-O0 -fhandle-exceptions|class_own_context.ii|33|must take exactly one argument
template_ctor_of_itself|-O0|template_ctor_of_itself.ii|33|conflicting types for `typedef class Q<int>::Q<int>
template_ctor_of_itself_O2|-O2|template_ctor_of_itself.ii|33|parse error in method
template_parm_initialized|-O2 -fhandle-exceptions -frtti|template_parm_initialized.ii|0|
template_parm_function|-O2 -fhandle-exceptions -frtti|template_parm_function.ii|33|parse error before `{'
argument_2gb|-O0|argument_2gb.ii|33|size of the stack frame is too large
argument_2gb_O2|-O2|argument_2gb.ii|33|size of the stack frame is too large
class_2gb_by_value|-O0|class_2gb_by_value.ii|33|size of array `buf' is too large
class_members_2gb_returned|-O0|class_members_2gb_returned.ii|33|size of the stack frame is too large
class_members_2gb_returned_O2|-O2|class_members_2gb_returned.ii|33|size of the stack frame is too large
array_2gb|-O0|array_2gb.ii|33|size of array `a' is too large
array_2gb_type_name|-O0|array_2gb_type_name.ii|33|size of array `type name' is too large
template_bindings_in_function|-O0|template_bindings_in_function.ii|33|template instantiation depth exceeds maximum of 17
template_bindings_in_function_O2|-O2|template_bindings_in_function.ii|33|template instantiation depth exceeds maximum of 17
template_bindings_in_function_eh|-O0 -fhandle-exceptions -frtti|template_bindings_in_function.ii|33|template instantiation depth exceeds maximum of 17
instance_of_itself_after_errors|-O0|instance_of_itself_after_errors.ii|33|template instantiation depth exceeds maximum of 17
static_member_redeclared_then_called|-O0|static_member_redeclared_then_called.ii|33|parse error at end of input
static_member_redeclared_then_called_O2|-O2|static_member_redeclared_then_called.ii|33|parse error at end of input
method_without_body_in_template|-O0|method_without_body_in_template.ii|33|parse error in method
method_without_body_in_template_O2|-O2 -fhandle-exceptions -frtti|method_without_body_in_template.ii|33|parse error in method
method_without_body|-O0|method_without_body.ii|33|parse error in method
method_body_error_in_template|-O0|method_body_error_in_template.ii|33|parse error before `;'
method_body_error_in_template_O2|-O2|method_body_error_in_template.ii|33|parse error before `;'
statement_left_open_by_error|-O0|statement_left_open_by_error.ii|33|parse error before `;'
statement_left_open_by_error_O2|-O2|statement_left_open_by_error.ii|33|parse error before `;'
statement_left_open_under_temporary|-O0|statement_left_open_under_temporary.ii|33|`missing' undeclared
statement_left_open_under_temporary_eh|-O2 -fhandle-exceptions|statement_left_open_under_temporary.ii|33|`missing' undeclared
statement_left_open_in_template|-O0 -fhandle-exceptions -frtti|statement_left_open_in_template.ii|33|In method `int Box<int>::get()'
handlers_without_body|-O0|handlers_without_body.ii|33|function body for constructor missing
handlers_without_body_O2|-O2|handlers_without_body.ii|33|function body for constructor missing
ctor_initializer_before_brace|-O0|ctor_initializer_before_brace.ii|33|`missing' undeclared
function_handler_broken|-O0|function_handler_broken.ii|33|parse error before `{'
function_handler_broken_eh|-O2 -fhandle-exceptions|function_handler_broken.ii|33|parse error before `{'
member_text_left_after_error|-O0|member_text_left_after_error.ii|33|parse error at end of saved function text
member_text_left_after_error_O2|-O2|member_text_left_after_error.ii|33|parse error at end of saved function text
friend_conflicts_with_function_defined|-O0|friend_conflicts_with_function_defined.ii|33|ambiguates old declaration `int h()'
friend_conflicts_with_function_defined_O2|-O2|friend_conflicts_with_function_defined.ii|33|ambiguates old declaration `void f(int)'
const_member_through_volatile|-O0|member_called_through_volatile.ii|33|call to non-volatile method `int Box::get() const' with volatile object
member_through_volatile_reference|-O0|member_called_through_volatile.ii|33|call to non-volatile method `int Box::set(int)' with volatile object
member_through_const|-O2|member_called_through_volatile.ii|33|call to non-const method `int Box::set(int)' with const object
volatile_member_through_const_volatile|-O2|member_called_through_volatile.ii|33|call to non-const method `int Box::peek() volatile' with const volatile object
function_as_int_template_argument|-O0|function_as_int_template_argument.ii|33|`value()' is not an integer constant and cannot be used as template argument
address_as_int_template_argument|-O2|function_as_int_template_argument.ii|33|`&object' is not an integer constant and cannot be used as template argument
rtti_type_info_template|-frtti|rtti_type_info_template.ii|33|`type_info' must be a class for run-time type information
rtti_type_info_template_O2|-O2 -frtti -fhandle-exceptions|rtti_type_info_template.ii|33|`type_info' must be a class for run-time type information
rtti_type_info_variable|-frtti|rtti_type_info_variable.ii|33|`type_info' must be a class for run-time type information
rtti_descriptor_class_template|-frtti|rtti_descriptor_class_template.ii|33|`__ptmd_type_info' must be a class for run-time type information
rtti_descriptor_class_template_O2|-O2 -frtti -fhandle-exceptions|rtti_descriptor_class_template.ii|33|`__ptmd_type_info' must be a class for run-time type information
rtti_descriptor_class_not_derived|-frtti|rtti_descriptor_class_not_derived.ii|33|`__builtin_type_info' must be a class derived from `type_info'
eh_variable_redeclared|-fhandle-exceptions|eh_variable_redeclared.ii|33|conflicting types for `double __eh_value'
eh_variable_redeclared_O2|-O2 -fhandle-exceptions|eh_variable_redeclared.ii|33|conflicting types for `double __eh_value'
open_function_after_class_template|-O0|open_function_after_class_template.ii|33|7: parse error at end of input
open_function_after_class_template_O2|-O2 -g|open_function_after_class_template.ii|33|7: parse error at end of input
open_try_after_function_template|-O0|open_try_after_function_template.ii|33|8: parse error at end of input
open_try_after_function_template_eh|-O2 -fhandle-exceptions -frtti|open_try_after_function_template.ii|33|8: parse error at end of input
open_declarator_after_template|-O0|open_declarator_after_template.ii|33|6: parse error at end of input
instance_text_with_empty_base|-O0|instance_text_with_empty_base.ii|33|template body missing
instance_text_with_empty_base_list|-O0|instance_text_with_empty_base_list.ii|33|1: parse error before `{'
instance_text_with_empty_base_list_O2|-O2 -g|instance_text_with_empty_base_list.ii|33|1: parse error before `{'
for_variable_redeclared_without_semicolon|-O0|for_variable_redeclared_without_semicolon.ii|33|13: parse error at end of input
for_variable_redeclared_without_semicolon_eh|-O0 -gdwarf -fhandle-exceptions|for_variable_redeclared_without_semicolon.ii|33|10: parse error before `}'
member_declared_in_function_called|-O0|member_declared_in_function_called.ii|33|member `A::g' declared inside a function
member_declared_in_function_called_g|-O0 -g -frtti|member_declared_in_function_called.ii|33|member `B::x' declared inside a function
member_declared_in_function_called_eh|-fhandle-exceptions -frtti|member_declared_in_function_called.ii|33|no member function `A::g()' defined
virtual_base_list_missing_semicolons|-O0|virtual_base_list_missing_semicolons.ii|33|no `Low::Low()' member function declared in class `Low'
virtual_base_list_missing_semicolons_eh|-O2 -fhandle-exceptions -frtti|virtual_base_list_missing_semicolons.ii|33|no `Near::Near(int)' member function declared in class `Near'
template_member_errors_keep_layout|-O0|template_member_errors_keep_layout.ii|33|In method `a<int>::~a()'
template_member_errors_keep_layout_eh|-O0 -fhandle-exceptions -frtti|template_member_errors_keep_layout.ii|33|parse error before `return'
qualified_struct_after_struct|-O0|qualified_struct_after_struct.ii|33|semicolon missing after declaration of `erroneous type'
qualified_struct_after_struct_g|-O2 -g|qualified_struct_after_struct.ii|33|semicolon missing after declaration of `erroneous type'
conflicting_variable_in_static_init|-O0|conflicting_variable_in_static_init.ii|33|conflicting types for `char x'
template_member_declarator_broken|-O0|template_member_declarator_broken.ii|33|3: parse error before `x'
template_member_declarator_broken_g|-O2 -g|template_member_declarator_broken.ii|33|4: parse error before `y'
member_of_erroneous_class_g|-O0 -g|member_of_erroneous_class_g.ii|33|In method `int erroneous type::h()'
member_of_erroneous_class_g_O2|-O2 -g -frtti|member_of_erroneous_class_g.ii|33|`k' undeclared (first use this function)
bitfield_of_erroneous_type|-O0|bitfield_of_erroneous_type.ii|33|field `u' has incomplete type
bitfield_of_erroneous_type_g|-O2 -g|bitfield_of_erroneous_type.ii|33|field `flag' has incomplete type
bitfield_of_erroneous_type_in_template|-O2 -fhandle-exceptions -frtti|bitfield_of_erroneous_type.ii|33|in instantiation of template `Y<int>'
inline_declared_in_block_addressed|-O0|inline_declared_in_block_addressed.ii|0|
inline_declared_in_block_addressed_pedantic|-O2 -pedantic|inline_declared_in_block_addressed.ii|0|storage class `inline' invalid for function `g' declared out of global scope
condition_broken_in_loop|-O0|condition_broken_in_loop.ii|33|3: parse error before `)'
condition_broken_in_loop_O2|-O2 -fhandle-exceptions|condition_broken_in_loop.ii|33|3: parse error before `)'
condition_broken_in_nested_loops|-O0|condition_broken_in_nested_loops.ii|33|4: parse error before `)'
condition_broken_in_else_arm|-O0 -g -frtti|condition_broken_in_else_arm.ii|33|6: parse error before `)'
condition_broken_in_switch|-O0 -g -frtti|condition_broken_in_switch.ii|33|4: parse error before `)'
condition_broken_in_if_block|-O0|condition_broken_in_if_block.ii|33|4: parse error before `)'
new_array_after_long_expression|-fhandle-exceptions|new_array_after_long_expression.ii|0|
new_array_after_long_expression_O2|-O2 -fhandle-exceptions -frtti|new_array_after_long_expression.ii|0|
new_array_in_loop_after_errors|-fhandle-exceptions|new_array_in_loop_after_errors.ii|33|13: parse error before `}'
new_array_count_of_nested_member|-fhandle-exceptions -frtti|new_array_count_of_nested_member.ii|33|11: parse error before `;'
new_array_count_unfinished_statement|-O2 -fhandle-exceptions -frtti|new_array_count_unfinished_statement.ii|33|13: parse error before `}'
new_array_count_unfinished_statement_O0|-O0 -fhandle-exceptions|new_array_count_unfinished_statement.ii|33|13: parse error before `}'
new_in_broken_initializer_list|-O2 -fhandle-exceptions -frtti|new_in_broken_initializer_list.ii|33|3: parse error before `{'
variable_redeclared_erroneous_array|-O0|variable_redeclared_erroneous_array.ii|33|redefinition of `{error} a'
variable_redeclared_erroneous_array_O2|-O2|variable_redeclared_erroneous_array.ii|33|redefinition of `{error} a'
variable_redefined_erroneous_array|-O2|variable_redefined_erroneous_array.ii|33|redefinition of `{error} p'
variable_redefined_erroneous_array_O0|-O0 -g|variable_redefined_erroneous_array.ii|33|redefinition of `{error} p'
member_array_broken_list|-O0|member_array_broken_list.ii|33|4: initializer fails to determine size of `a'
member_array_broken_list_O2|-O2 -fhandle-exceptions|member_array_broken_list.ii|33|4: initializer fails to determine size of `a'
template_parameter_as_scope|-O0|template_parameter_as_scope.ii|33|1: `a' is not an aggregate type
template_parameter_as_scope_forms|-O2 -g|template_parameter_as_scope_forms.ii|33|5: `a' is not an aggregate type
class_template_without_semicolon|-O0|class_template_without_semicolon.ii|33|3: parse error before `d'
class_template_without_semicolon_after_function|-O2|class_template_without_semicolon_after_function.ii|33|3: parse error before `d'
member_initializer_undeclared|-O0|member_initializer_undeclared.ii|33|`cdr' was not declared in this scope
member_initializer_undeclared_eh|-O2 -fhandle-exceptions -frtti|member_initializer_undeclared.ii|33|`cdr' was not declared in this scope
template_member_of_unknown_nested_type|-O0|template_member_of_unknown_nested_type.ii|33|3: syntax error before `d'
template_member_of_unknown_nested_type_O2|-O2 -fhandle-exceptions -frtti|template_member_of_unknown_nested_type.ii|33|3: syntax error before `d'
member_of_unknown_nested_type_then_method|-O0|member_of_unknown_nested_type_then_method.ii|33|6: no member function `a::e()' defined
member_class_of_own_name_with_base|-O0|member_class_of_own_name_with_base.ii|33|3: class `b' defined inside a class of the same name
member_class_of_own_name|-O2 -g|member_class_of_own_name.ii|33|5: class `c' defined inside a class of the same name
for_given_up_then_for_variable_redeclared|-O0|for_given_up_then_for_variable_redeclared.ii|33|7: parse error before `}'
for_given_up_then_for_variable_redeclared_O2|-O2 -fhandle-exceptions|for_given_up_then_for_variable_redeclared.ii|33|7: parse error before `}'
member_of_base_named_at_file_scope|-O1 -gdwarf -fhandle-exceptions|member_of_base_named_at_file_scope.ii|33|member `c::d' is non-static but referenced as a static member
member_of_base_named_at_file_scope_O0|-O0|member_of_base_named_at_file_scope.ii|33|member `c::d' is non-static but referenced as a static member
inline_member_unfinished_for|-O0|inline_member_unfinished_for.ii|33|9: parse error at end of saved function text
inline_member_unfinished_for_O2|-O2 -g -frtti|inline_member_unfinished_for.ii|33|9: parse error at end of saved function text
member_template_in_class_template_body|-O0|member_template_in_class_template_body.ii|33|4: type unification failed for function template `template <class b> int c(b)'
template_destructor_not_declared|-O0|template_destructor_not_declared.ii|33|specialization of `a<int>::a(int)' not supported
template_destructor_not_declared_O2|-O2 -fhandle-exceptions -frtti|template_destructor_not_declared.ii|33|specialization of `a<int>::a(int)' not supported
tpl|-O2 -fhandle-exceptions|tpl.ii|33|initialization to `int' from `'
local_array_redeclared_after_initializer|-O0|local_array_redeclared_after_initializer.ii|33|3: conflicting types for `int buf[2]'
local_array_redeclared_after_initializer_eh|-O2 -fhandle-exceptions -frtti|local_array_redeclared_after_initializer.ii|33|3: conflicting types for `int buf[2]'
template_parameter_destructor|-O0|template_parameter_destructor.ii|33|previous declaration as `typedef a a'
template_parameter_destructor_O2|-O2 -g|template_parameter_destructor.ii|33|previous declaration as `typedef a a'
void_function_returns_incomplete_local|-O0|void_function_returns_incomplete_local.ii|33|2: aggregate `struct mid m' has incomplete type and cannot be initialized
void_function_returns_incomplete_local_O2|-O2|void_function_returns_incomplete_local.ii|33|2: aggregate `struct mid m' has incomplete type and cannot be initialized
nested_function_after_broken_label_declaration|-O0|nested_function_after_broken_label_declaration.ii|33|2: parse error before `;'
nested_function_after_broken_label_declaration_eh|-O2 -fhandle-exceptions -frtti|nested_function_after_broken_label_declaration.ii|33|2: parse error before `;'
member_qualified_by_scalar_typedef|-O0|member_qualified_by_scalar_typedef.ii|33|3: `S' is not an aggregate typedef
member_qualified_by_scalar_typedef_O2|-O2 -g|member_qualified_by_scalar_typedef.ii|33|3: `S' is not an aggregate typedef
statement_expression_left_open_in_initializer|-O0|statement_expression_left_open_in_initializer.ii|33|6: sorry, not implemented: variable `v' used in the statement expression of its own initializer
statement_expression_names_its_variable|-O2 -fhandle-exceptions|statement_expression_names_its_variable.ii|33|sorry, not implemented: variable `v' used in the statement expression of its own initializer
TABLE
# The redeclared static member's unit with one error line put before each
# of its lines in turn: every variant ends with a message, never with a
# crash, an internal error or status 34.
n=$(wc -l <static_member_redeclared_then_called.ii)
for text in 'friend' ': public' 'inline inline int g();' 'long long long' '{' '}' 'int f(' 'char P::k(E);'; do
  i=1
  while [ "$i" -le "$((n + 1))" ]; do
    awk -v at="$i" -v text="$text" 'NR == at { print text } { print } END { if (NR < at) print text }' \
      static_member_redeclared_then_called.ii >variant.ii
    for args in -O0 -O2 '-fhandle-exceptions -frtti'; do
      # shellcheck disable=SC2086
      timeout 120 "$T" -quiet $args variant.ii -o out.s >out 2>err
      rc=$?
      where="static member unit with \"$text\" at line $i ($args)"
      [ "$rc" = 33 ] || { fail "$where: status $rc, expected 33"; head -5 err; }
      grep -q -e 'internal error' -e 'confused by earlier errors' -e 'Internal compiler error' err &&
        { fail "$where: internal error:"; grep -m 1 -e 'nternal' -e confused err; }
      if grep -q -e 'runtime error:' -e 'Sanitizer' err; then
        fail "$where: sanitizer report:"; grep -m 3 -e 'runtime error:' -e 'Sanitizer' err
      fi
    done
    i=$((i + 1))
  done
done
# The instance that names itself after errors gets the depth message once,
# not a message for each level down to the limit.
"$T" -quiet instance_of_itself_after_errors.ii -o out.s 2>err
n=$(grep -c 'conflicting types' err)
[ "$n" = 1 ] || fail "instance_of_itself_after_errors: $n \"conflicting types\" messages, expected 1"
finish
