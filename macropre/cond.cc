// Preprocessor variables, conditional regions, repetitions and while loops.
#include <cstring>

#include "macropre/macropre.h"

namespace macropre {

using namespace assembler;

namespace {
// Decides which statements of the input are live, and turns repetitions and while loops back into
// input text. The conditional state is a stack of levels: an opening keyword pushes one, AELSE
// flips the top one, AENDI pops it, and pp_cond_on reports it. Level 0 stands for text outside any
// conditional and stays active, since no handler here flips or pops it. The loop handlers do not
// iterate. They read the whole body, then push one copy followed by a loop statement for the
// remaining passes, and EXITM ends a loop by popping the input stack.
struct cond_level {
  int active;
  int else_done;
};
}  // namespace

enum { COND_LEVELS = 100 };
static cond_level pp_cond_stack[COND_LEVELS] = {{1, 0}};
static int pp_cond_level;

int pp_cond_on() { return pp_cond_stack[pp_cond_level].active; }

void pp_do_assigna(int i, strbuf *in) {
  int value;
  // The assignment goes ahead even when the expression is not absolute: pp_eval_absolute reports
  // that and still stores the constant part.
  pp_eval_absolute(".ASSIGNA needs constant expression argument.\n", i, in, &value);
  if (pp_label.length == 0)
    pp_error(".ASSIGNA without label.\n");
  else
    pp_variable_set_int(pp_label.data, pp_label.length, value);
}

void pp_do_assignc(int i, strbuf *in) {
  strbuf text;
  strbuf_new(&text);
  pp_scan_string(i, in, &text);
  if (pp_label.length == 0)
    pp_error(".ASSIGNS without label.\n");
  else
    pp_variable_set_text(pp_label.data, pp_label.length, &text);
  strbuf_release(&text);
}

enum { OP_NONE, OP_EQ, OP_NE, OP_LT, OP_LE, OP_GT, OP_GE };

static int cond_operator(int i, strbuf *in, int *op) {
  i = pp_skip_white(i, in);
  static const char *const names[] = {"EQ", "NE", "LT", "LE", "GT", "GE"};
  *op = OP_NONE;
  // The names follow the order of the enum after OP_NONE, so index k maps to k + 1: LT is names[2]
  // and OP_LT is 3. The two lists must change together.
  for (int k = 0; k < 6; k++)
    if (pp_word_at(in, i, names[k])) *op = k + 1;
  if (*op == OP_NONE) {
    pp_error("Comparison operator must be one of EQ, NE, LT, LE, GT or GE.\n");
    return i;
  }
  return pp_skip_white(i + 2, in);
}

// A leading double quote selects a string comparison, which accepts EQ and NE; otherwise the
// operands are signed numbers. A missing operator, or a string set against a number, gives 0, so
// the region stays off.
static int cond_true(int i, strbuf *in) {
  i = pp_skip_white(i, in);
  int op;
  if (pp_at(in, i) == '"' && i < in->length) {
    strbuf a, b;
    strbuf_new(&a);
    strbuf_new(&b);
    i = pp_scan_string(i, in, &a);
    i = cond_operator(i, in, &op);
    pp_scan_string(i, in, &b);
    bool equal = a.length == b.length && memcmp(a.data, b.data, a.length) == 0;
    strbuf_release(&a);
    strbuf_release(&b);
    if (op == OP_EQ) return equal;
    if (op == OP_NE) return !equal;
    if (op != OP_NONE) pp_error("Comparison operator for strings must be EQ or NE\n");
    return 0;
  }
  int a, b;
  i = pp_eval_absolute("Conditional operator must have absolute operands.\n", i, in, &a);
  i = cond_operator(i, in, &op);
  if (op == OP_NONE) return 0;
  i = pp_skip_white(i, in);
  if (pp_at(in, i) == '"' && i < in->length) {
    pp_warning("String compared against expression.\n");
    return 0;
  }
  pp_eval_absolute("Conditional operator must have absolute operands.\n", i, in, &b);
  switch (op) {
    case OP_EQ: return a == b;
    case OP_NE: return a != b;
    case OP_LT: return a < b;
    case OP_LE: return a <= b;
    case OP_GT: return a > b;
    default: return a >= b;
  }
}

// The new level starts inactive, so a caller that finds the enclosing region off can leave it as
// it is. The limit is tested before the increment because 99 is the last valid index.
static void open_level(const char *nesting_message) {
  if (pp_cond_level == COND_LEVELS - 1) pp_fatal("%s", nesting_message);
  pp_cond_level++;
  pp_cond_stack[pp_cond_level].active = 0;
  pp_cond_stack[pp_cond_level].else_done = 0;
}

// Looks one level below the top, so pp_cond_level must be at least 1. Callers either open a level
// first or return early at level 0.
static bool enclosing_on() { return pp_cond_stack[pp_cond_level - 1].active; }

void pp_do_aif(int i, strbuf *in) {
  open_level("AIF nesting unreasonable.\n");
  // The level is pushed even in skipped text, to pair with its AENDI, but the condition is
  // evaluated only when the enclosing region is on, so skipped operands cause no messages.
  if (enclosing_on()) pp_cond_stack[pp_cond_level].active = cond_true(i, in);
}

void pp_do_mri_if(int keyword, int i, strbuf *in) {
  open_level("IF nesting unreasonable.\n");
  if (!enclosing_on()) return;
  int v;
  pp_eval_absolute("Conditional operator must have absolute operands.\n", i, in, &v);
  int result;
  // One value is tested against zero: with v = -3, IFLT turns the region on and IFGE leaves it
  // off. A keyword without its own case tests v > 0.
  switch (keyword) {
    case K_IFEQ: result = v == 0; break;
    case K_IFNE: result = v != 0; break;
    case K_IFLT: result = v < 0; break;
    case K_IFLE: result = v <= 0; break;
    case K_IFGE: result = v >= 0; break;
    default: result = v > 0; break;
  }
  pp_cond_stack[pp_cond_level].active = result;
}

// One IFC operand: apostrophe-quoted, or plain text up to STOP.
static int ifc_operand(int i, strbuf *in, int stop, strbuf *out) {
  i = pp_skip_white(i, in);
  if (pp_at(in, i) == '\'' && i < in->length) {
    // The apostrophes become part of the operand, so 'ab' (4 characters) and ab (2 characters)
    // compare as different.
    strbuf_append_char(out, in->data[i++]);
    while (i < in->length) {
      if (in->data[i] == '\'') {
        // A doubled apostrophe is copied as two and does not close the operand, so 'a''b' comes
        // out unchanged.
        if (pp_at(in, i + 1) == '\'' && i + 1 < in->length) {
          strbuf_append_bytes(out, "''", 2);
          i += 2;
          continue;
        }
        strbuf_append_char(out, in->data[i++]);
        break;
      }
      strbuf_append_char(out, in->data[i++]);
    }
    return pp_skip_white(i, in);
  }
  while (i < in->length && in->data[i] != stop) strbuf_append_char(out, in->data[i++]);
  while (out->length > 0 && pp_is_blank(out->data[out->length - 1])) out->length--;
  return i;
}

void pp_do_ifc(int negate, int i, strbuf *in) {
  if (pp_cond_level == COND_LEVELS - 1) pp_fatal("IF nesting unreasonable.\n");
  if (!pp_cond_on()) {
    open_level("IF nesting unreasonable.\n");
    return;
  }
  strbuf a, b;
  strbuf_new(&a);
  strbuf_new(&b);
  i = ifc_operand(i, in, ',', &a);
  if (pp_at(in, i) != ',' || i >= in->length) {
    pp_error("Bad format for IF or IFNC.\n");
  } else {
    // For "ab , ab ;x" the first operand loses its trailing blank and the second stops at the
    // semicolon and is trimmed too, so both are "ab" and compare equal.
    ifc_operand(i + 1, in, ';', &b);
    bool equal = a.length == b.length && memcmp(a.data, b.data, a.length) == 0;
    open_level("IF nesting unreasonable.\n");
    pp_cond_stack[pp_cond_level].active = negate ? !equal : equal;
  }
  strbuf_release(&a);
  strbuf_release(&b);
}

void pp_do_aelse() {
  if (pp_cond_level == 0) return;
  cond_level *level = &pp_cond_stack[pp_cond_level];
  // If the enclosing region is off, both halves must stay off; a plain flip would turn skipped
  // text on.
  level->active = enclosing_on() ? !level->active : 0;
  if (level->else_done) pp_error("Multiple AELSEs in AIF.\n");
  level->else_done = 1;
}

void pp_do_aendi() {
  if (pp_cond_level > 0)
    pp_cond_level--;
  else
    pp_error("AENDI without AIF.\n");
}

// The line number of the statement being handled, on the current level.
static int current_line() { return pp_input_stack[pp_input_top].statement_line; }

// Unrolls one pass at a time. With count 3 the pushed text is the block, then a repeat statement
// with count 2, the block again and the end keyword. Handling that statement later gives the
// second pass and a count of 1, which pushes the block alone.
void pp_do_arepeat(int i, strbuf *in) {
  int line = current_line();
  int count;
  pp_eval_absolute("AREPEAT must have absolute operand.\n", i, in, &count);
  strbuf operand;
  strbuf_new(&operand);
  strbuf_append_bytes(&operand, in->data + i, in->length - i);
  strbuf_terminate(&operand);
  strbuf block;
  strbuf_new(&block);
  // The body is read whatever the count is, so that with a count of 0 or less it is consumed here
  // and not handled as ordinary statements.
  if (!macro_read_nested_block(pp_mri ? "REPT" : "AREPEAT", pp_mri ? "ENDR" : "AENDR", &block,
                               pp_get_line))
    pp_fatal("AREPEAT without a AENDR at %d.\n", line);
  if (count > 0) {
    int number = pp_count_expansion();
    strbuf text;
    strbuf_new(&text);
    strbuf_append_strbuf(&text, &block);
    if (count > 1) {
      char head[32];
      snprintf(head, sizeof head, pp_mri ? "\tREPT\t%d\n" : "\t.AREPEAT\t%d\n", count - 1);
      strbuf_append_str(&text, head);
      strbuf_append_strbuf(&text, &block);
      strbuf_append_str(&text, pp_mri ? "\tENDR\n" : "\t.AENDR\n");
    }
    pp_push_text(operand.data, &text, 1, number);
    strbuf_release(&text);
  }
  strbuf_release(&block);
  strbuf_release(&operand);
}

void pp_do_aendr() {
  if (pp_mri)
    pp_error("ENDR without a REPT.\n");
  else
    pp_error("AENDR without a AREPEAT.\n");
}

void pp_do_awhile(int i, strbuf *in, const strbuf *raw_line) {
  int line = current_line();
  strbuf operand;
  strbuf_new(&operand);
  pp_substitute_and_convert(i, in, &operand);
  // The condition is tested on the substituted operand, so it sees the current values of the
  // variables.
  int result = cond_true(0, &operand);
  strbuf_terminate(&operand);
  strbuf block;
  strbuf_new(&block);
  if (!macro_read_nested_block("AWHILE", "AENDW", &block, pp_get_line))
    pp_fatal("AWHILE without a AENDW at %d.\n", line);
  if (result) {
    int number = pp_count_expansion();
    strbuf text;
    strbuf_new(&text);
    strbuf_append_strbuf(&text, &block);
    // The line goes back in its raw form, not as the substituted operand, so that variables
    // changed by the body are looked up afresh when the next pass tests the condition.
    strbuf_append_strbuf(&text, raw_line);
    strbuf_append_char(&text, '\n');
    strbuf_append_strbuf(&text, &block);
    strbuf_append_str(&text, "\t.AENDW\n");
    pp_push_text(operand.data, &text, 2, number);
    strbuf_release(&text);
  }
  strbuf_release(&block);
  strbuf_release(&operand);
}

void pp_do_aendw() { pp_error("AENDW without a AENDW.\n"); }

void pp_do_exitm() {
  pp_input *top = &pp_input_stack[pp_input_top];
  int kind = top->level_kind;
  if (pp_input_top == 0 || kind == 0) return;
  // Kind and number are saved before the pop because top points at the level being removed.
  // Further levels go as long as both match, so an enclosing loop of another kind or number
  // survives.
  int number = top->number;
  pp_pop();
  while (pp_input_top > 0 && pp_input_stack[pp_input_top].level_kind == kind &&
         pp_input_stack[pp_input_top].number == number)
    pp_pop();
}

}  // namespace macropre
