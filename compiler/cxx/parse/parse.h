// The parser's own state and the helpers its actions share: the
// specifiers of the declaration being parsed, the class key of the class
// head, the declarator constructors, and the steps of the declaration,
// class, expression and statement rules that are more than a call or two.
#pragma once

#include "compiler/cxx/cxx_tree.h"

namespace compiler {

// ---------------------------------------------------------------------------
// Parser-global state.

// The declaration specifiers of the declaration whose declarators are being
// parsed, and the attributes split off them.
extern tree current_declspecs;
extern tree prefix_attributes;
// The class-key constant of the class head being parsed (class_type_node,
// record_type_node, union_type_node or signature_type_node).
extern tree current_aggr;
// "if", "while" or "do": the statement whose condition is being parsed.
extern const char *cond_stmt_keyword;
// A phrase naming where a type must not be defined, or null.
extern const char *dont_allow_type_definitions;

// Access codes of base lists and member sections: the VISSPEC values, and
// the virtual combinations of base lists.
enum access_code : int {
  ACCESS_DEFAULT = 0,
  ACCESS_PUBLIC = 1,
  ACCESS_PROTECTED = 2,
  ACCESS_PRIVATE = 3,
  ACCESS_VIRTUAL = 4,
  ACCESS_PUBLIC_VIRTUAL = 5,
  ACCESS_PRIVATE_VIRTUAL = 6,
};
// Whether a builder gave a node to go on with: after a reported failure it
// gives the error node.

// An access code as the purpose of a list node, and back.
tree access_code_node(int access);
int access_code_of(tree node);

// ---------------------------------------------------------------------------
// Declarators.

// A pointer declarator over TARGET with the qualifier list CV.
tree make_pointer_declarator(tree cv, tree target);
// A reference declarator; a reference to a reference or a pointer to a
// reference is refused and TARGET returned.
tree make_reference_declarator(tree cv, tree target);
// The parameter list of "()": void_list_node under strict prototypes.
tree empty_parms();
// A marked parameter list of one type and no more.
tree one_type_parmlist(tree type_id);
// Marks a complete parameter list and returns it.
tree mark_parmlist(tree parms);
// The parameter of a type name directly followed by "...".
tree typename_ellipsis_parm(tree type_name);
// A ':' where ')' was expected after parameters: reports it, closes the
// list and makes the parser go on as if ')' had been written.
tree missing_close_paren(tree parms);
// Enters the class of a qualified declarator name that is not the current
// class.
void enter_declarator_scope(tree qualified);
// Makes a type name that a class being defined uses visible in its scope.
void bind_class_member_type_name(tree name);

// ---------------------------------------------------------------------------
// Declarations.

// The first declarator of a declaration: splits SPECS into
// current_declspecs and prefix_attributes, and with ADD_EXTERN puts
// "extern" in front once after a linkage string without braces.
void begin_first_declarator(tree specs, int add_extern);
// The first member declarator of a member declaration: splits the
// specifiers and returns them without their attributes.
tree split_member_specs(tree specs);
// A declaration of one declarator and no initialiser at file scope.
void finish_plain_decl(tree specs, tree declarator);
// A declaration of only specifiers at file scope ("struct S;").
void finish_tag_only_decl(tree specs);
// Marks a class named by a declaration's type specifier as followed by ';'.
void note_typespec_semicolon(tree typespec);
// A brace-enclosed initialiser from its elements, newest first.
tree braced_initializer(tree reversed_elements);
// The type of a sigof type specifier, or the error node.
tree sigof_type_specifier(tree type, int is_expression);
// The struct or union keyword used for a template type parameter.
void check_template_type_parm_aggr(tree aggr);
// Keeps the text of a class template's body or base list after the token.
void start_class_template_text(tree header, tree class_head, int token);
// The name a class is defined under: a class defined inside a class of the
// same name is refused and given a name of its own, so that the enclosing
// class's name, constructors and destructor keep meaning the enclosing one.
tree defined_class_name(tree name);
// The name a class head with a template type name declares: an anonymous
// one when the instance's arguments were refused.
tree refused_instance_name(tree name);
// A class-template instance's body replayed from its saved text; the
// finish gives the instance's name.
tree start_template_instance_body(tree name, tree base_list);
tree finish_template_instance_body(tree name, tree type, tree member_lists);
// A parse error in an instance's replayed text: the rest of the text is read
// past, the levels opened inside the body are closed and the instance is
// finished as a class without members, so that the error recovery never
// takes the text's tokens for the input the instance was named in.
tree abandon_template_instance_body(tree name);

// ---------------------------------------------------------------------------
// Classes and enumerations.

// The opening brace of a class body: returns the type that is defined.
tree begin_class_body(tree head);
// The closing brace; SEMI tells whether ';' follows.
tree finish_class_definition(tree type, tree member_lists, int semi);
void check_class_head_without_body(tree type);
// A base of a base list with its access, or null when it is refused.
tree accept_base_class(int access, tree name);
tree sigof_base_class(tree operand, tree type, int is_expression);
// The access of a base list extended by a public, protected or private.
int access_after_visspec(int access, int visspec);
// Appends a member declaration to the members of a section.
tree append_component(tree list, tree component);
// Appends a member declarator to the declarators of a member declaration.
tree append_member_declarator(tree list, tree declarator);

// ---------------------------------------------------------------------------
// Expressions.

tree primary_name(tree name);
// The address of the label name (&&name), marked used; a null pointer when
// the label cannot be had outside a function.
tree label_address(tree name);
tree sizeof_expression(tree operand);
tree mark_parenthesized(tree expression);
tree finish_stmt_expr(tree rtl_expression, tree block);
tree complete_call_value(tree call);
tree this_expression();
tree qualifier_cast(tree qualifier, tree expressions);
tree global_name_expression(tree name);
tree scoped_member_call(tree object, tree qualified, tree arguments);
tree pseudo_destructor_call(tree object, tree first, tree second);

// ---------------------------------------------------------------------------
// Statements.

// The scope of a block or of an implicitly scoped statement.
void open_statement_scope();
tree close_statement_scope();
// The number of binding levels open (and of those up to the current
// function's parameter level), and the closing of the statement scopes a
// parse error left open above that number (a block's own level is closed
// by the block).
int open_level_count();
int parameter_level_count();
void close_abandoned_statement_scopes(int level_count);
void close_abandoned_body_scopes(int level_count);
void check_condition_declarations();
void declare_local_labels(tree names);
void define_statement_label(tree name);
void expression_statement(tree expression);
void case_label(tree value);
void case_range_label(tree low, tree high);
void default_label();

namespace cxx_syntax {
// The parser's look-ahead token, read first when none is held.
int parser_lookahead();
}  // namespace cxx_syntax

}  // namespace compiler
