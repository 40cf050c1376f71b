// Initialisers: the value checks and the spelling stack shared by the
// incremental initialiser and its element output.
#pragma once

#include "compiler/c/c_tree.h"

namespace compiler {

enum spelling_kind { spelling_string = 1, spelling_member = 2, spelling_bounds = 3 };

struct spelling_entry {
  int kind;
  int i;          // the index of a bounds entry
  const char *s;  // the variable or member name of the others
};

extern spelling_entry *spelling_base;
extern spelling_entry *spelling;
extern int spelling_size;

void push_string(const char *string);
void push_member_name(tree decl);
void push_array_bounds(int bounds);
int spelling_length();
char *print_spelling(char *buffer);
const char *get_spelling(const char *errtype);
// The depth of the spelling stack, and going back to an earlier depth.
int current_spelling_depth();
void restore_spelling_depth(int depth);

void error_init(const char *msgid, const char *local, const char *ofwhat);
void pedwarn_init(const char *msgid, const char *local, const char *ofwhat);
void warning_init(const char *msgid, const char *local, const char *ofwhat);

tree valid_compound_expr_initializer(tree value, tree endtype);
// Clears constructor_incremental for a type holding bit-fields.
void check_init_type_bitfields(tree type);

// init made into the value of an object of type: a string for a char array,
// a CONSTRUCTOR for a brace list, a converted expression otherwise;
// require_constant reports a value that is not constant. error_mark_node
// after an error reported.
tree digest_init(tree type, tree init, int require_constant, int constructor_constant);
// Makes init decl's DECL_INITIAL, digested (constant for a static decl).
void store_init_value(tree decl, tree init);

}  // namespace compiler
