// The row form of the instruction-pattern table (md_table.cc) shared with
// the generic recogniser, extractor and table builder (recog.cc).
//
// Shapes are written in a small RTL text: "(code:MODE child ...)" is an
// expression of a fixed code (a missing mode is not checked), "$N" is
// operand N, matched by its predicate in its mode, "(%N child ...)" is
// operator N, whose code is left to its predicate, "*N" is a duplicate of
// operand N, and a number is the value of a const_int or the number of a
// reg.  A PARALLEL lists its elements as children.
#pragma once

#include "compiler/i386/desc/md.h"

namespace compiler {

struct md_operand {
  machine_mode mode;
  insn_operand_predicate_fn predicate;
  const char *constraint;
};

// What the pattern needs beyond its shape and predicates.
using md_condition_fn = int (*)(rtx *operands);

enum md_row_kind : unsigned char {
  MD_INSN,       // recognisable pattern
  MD_EXPAND,     // generator only
  MD_BRANCH,     // recognisable, but its label operand is not counted
};

struct md_row {
  int code;
  const char *name;
  md_row_kind kind;
  const char *shape;
  md_condition_fn condition;
  md_operand operands[MAX_RECOG_OPERANDS];
  const char *output_template;
  insn_output_fn output_function;
};

extern const md_row md_rows[NUM_INSN_CODES];

}  // namespace compiler
