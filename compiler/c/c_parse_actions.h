// The state and the helpers that the parser's actions share: the
// declaration-specifier stack, the statement bookkeeping and the longer
// actions written as functions.
#pragma once

#include "compiler/c/common/front_end.h"
#include "compiler/core/tree.h"

namespace compiler {

extern tree current_declspecs;
extern tree prefix_attributes;
extern tree declspec_stack;
extern int stmt_count;
extern const char *if_stmt_file;
extern int if_stmt_line;
extern int undeclared_variable_notice;

// On a label: declared local to a block with __label__.
#define C_DECLARED_LABEL_FLAG(NODE) TREE_LANG_FLAG_1(NODE)

void set_source_operator(tree exp, tree_code code);
// Begins a declaration: saves the current specifiers and attributes.
void push_declspecs();
// Ends a declaration: restores the specifiers and attributes saved by its
// setspecs and resumes momentary allocation as it was.
void pop_declspecs(int suspended);
// Closes a momentary level, keeping what a constant or string look-ahead
// still needs.
void close_momentary_level();
tree strip_asm_conversions(tree exp);
bool is_asm_string(tree exp);
tree label_address(tree name);
tree constructor_expression(tree type);
tree identifier_value(tree id);
tree statement_expression(tree rtl_exp, tree block);
int iterator_loop_start(tree primary);
void case_label(tree low, tree high, int range);
void default_label();
tree build_parm(tree declarator, tree attributes);
// An expression list of one value, and the list with one more value at its
// end (in constant time when the list is the one grown last).

// The end of a chain grown by one grammar rule: the chain grown last and
// its final cell, so that an append walks only the new part. A chain
// begins in start_chain (or empty, its first part taking over the record),
// so the chain found here is never a stale one; another chain grown in
// between (the members of a nested structure) makes the next append walk
// the chain once to its end.
struct chain_end {
  tree head = nullptr;
  tree tail = nullptr;
};
extern chain_end member_chain_end;
extern chain_end declarator_chain_end;
extern chain_end string_chain_end;
tree start_chain(chain_end &end, tree chain);
// chainon(chain, more), in the time of more's length when chain is the one
// grown last: aborts as chainon does when the two chains would form a loop.
tree append_chain(chain_end &end, tree chain, tree more);

}  // namespace compiler
