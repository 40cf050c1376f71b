// The nesting stack of open statement constructs, shared by the files of
// the statement expander (contours, gotos, conditionals and loops, switch
// statements). Not for use outside the statement expander.
#pragma once

#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {

struct label_chain {
  label_chain *next;
  tree label_decl;
};

struct case_node {
  case_node *left;
  case_node *right;
  case_node *parent;
  tree low;
  tree high;
  tree code_label;
};

struct goto_fixup {
  goto_fixup *next;
  rtx before_jump;
  tree target;
  tree context;
  rtx target_rtl;
  int block_start_count;
  rtx stack_level;
  tree cleanup_list_list;
  unsigned long serial;          // larger for the fixups made later
  goto_fixup *older_same_target;  // the waiting fixup made before it for its label
};

// The fixups waiting for one label (fixup_targets): completed together once
// the label is placed, so that the end of a block visits each label waited
// for, not each fixup.
struct fixup_target {
  fixup_target *next;
  rtx target_rtl;
  goto_fixup *newest;  // through older_same_target
};

// One open construct. Only the fields of its kind are meaningful.
struct nesting_entry {
  nesting_entry *all;
  nesting_entry *next;
  int depth;
  rtx exit_label;

  // Binding contour.
  int block_start_count;
  rtx stack_level;
  rtx begin_note;
  nesting_entry *innermost_stack_block;
  tree cleanups;
  tree outer_cleanups;
  label_chain *label_chain_;
  int function_call_count;

  // Conditional.
  rtx endif_label;
  rtx next_arm_label;

  // Loop.
  rtx start_label;
  rtx end_label;
  rtx alt_end_label;
  rtx continue_label;

  // Switch.
  rtx start;
  case_node *case_list;
  tree default_label;
  tree index_expr;
  tree nominal_type;
  int num_ranges;
  const char *printname;
  char seenlabel;
};


// A new entry of the stack, cleared, linked into the whole stack and made
// the head of the stack of its kind.
nesting_entry *push_nesting_entry(nesting_entry **kind_head);
// Pops TARGET and every entry still open inside it.
void pop_nesting_entry(nesting_entry *target);

}  // namespace compiler
