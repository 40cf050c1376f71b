// Output templates: one line of assembly text from a template and its
// operands, the operands themselves through the machine description's
// operand printer, and the -dp comment.
#include <cstdio>
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/function_state.h"
#include "compiler/core/run_state.h"
#include "compiler/core/lowering.h"
#include "compiler/output/varasm.h"

namespace compiler {

// Expands an instruction template into assembly text: output_asm_insn copies plain characters and
// hands each percent directive to output_directive, which selects an operand and its printer.
// Subregs are rewritten in place on the way to the machine description's printers, so the rtl
// itself changes. The operand bound in insn_noperands is checked only for user asm. debug_insn is
// used up by output_asm_name, so an insn's name appears once, on the first line of a multi-line
// template.
int insn_counter;
rtx debug_insn;
int insn_noperands;

namespace {
bool letter_p(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit_p(char c) { return c >= '0' && c <= '9'; }

// The operand number at p, with p moved behind its digits.
int read_operand_number(const char *&p) {
  int n = 0;
  while (digit_p(*p)) n = n * 10 + (*p++ - '0');
  return n;
}
}  // namespace

// Overwrites x itself, so everything that shares it sees the change. Word 1 of register 2 becomes
// register 3. A nested subreg is resolved first, and an inner expression that is neither register
// nor memory leaves x as it was.
rtx alter_subreg(rtx x) {
  rtx y = SUBREG_REG(x);
  if (GET_CODE(y) == SUBREG) y = alter_subreg(y);
  if (GET_CODE(y) == REG) {
    int regno = REGNO(y) + SUBREG_WORD(x);
    PUT_CODE(x, REG);
    REGNO(x) = regno;
    XEXP(x, 1) = nullptr;
  } else if (GET_CODE(y) == MEM) {
    // The word number becomes a byte offset: with 4-byte words, word 1 adds 4 to the address.
    int offset = SUBREG_WORD(x) * UNITS_PER_WORD;
    PUT_CODE(x, MEM);
    set_rtx_flag(x, RTX_V_FLAG, MEM_VOLATILE_P(y));
    XEXP(x, 0) = plus_constant_wide(XEXP(y, 0), offset);
  }
  return x;
}

namespace {
// Whether walk_alter_subreg may change x: other codes come back unchanged.
bool subreg_walk_needed(rtx x) {
  rtx_code c = GET_CODE(x);
  return c == PLUS || c == MULT || c == MEM || c == SUBREG;
}
}  // namespace

rtx walk_alter_subreg(rtx x) {
  switch (GET_CODE(x)) {
    case PLUS:
    case MULT:
      if (subreg_walk_needed(XEXP(x, 0))) XEXP(x, 0) = walk_alter_subreg(XEXP(x, 0));
      if (subreg_walk_needed(XEXP(x, 1))) XEXP(x, 1) = walk_alter_subreg(XEXP(x, 1));
      break;
    case MEM:
      if (subreg_walk_needed(XEXP(x, 0))) XEXP(x, 0) = walk_alter_subreg(XEXP(x, 0));
      break;
    case SUBREG:
      return alter_subreg(x);
    default:
      break;
  }
  return x;
}

void output_operand(rtx x, int code) {
  if (x && GET_CODE(x) == SUBREG) x = alter_subreg(x);
  // Checked after the subreg is resolved, because only then is the final register number known. A
  // pseudo register has no assembler name.
  if (x && GET_CODE(x) == REG && REGNO(x) >= FIRST_PSEUDO_REGISTER) std::abort();
  print_operand(asm_out_file, x, code);
}

void output_address(rtx x) {
  // The result can be ignored since a subreg is altered in place.
  walk_alter_subreg(x);
  print_operand_address(asm_out_file, x);
}

void output_asm_name() {
  if (!flag_print_asm_name || !debug_insn) return;
  int num = INSN_CODE(debug_insn);
  std::fprintf(asm_out_file, " %s %d %s", "/", INSN_UID(debug_insn), insn_name[num]);
  // Alternatives are numbered from 1 in the output, and shown only if the pattern has more than
  // one.
  if (insn_n_alternatives[num] > 1) std::fprintf(asm_out_file, "/%d", which_alternative + 1);
  debug_insn = nullptr;
}

namespace {

// One %-directive of a template; p is just after the '%'.  Returns where
// the template goes on.
const char *output_directive(const char *p, rtx *operands, FILE *file) {
  char c = *p;
  if (digit_p(c)) {
    int opnum = read_operand_number(p);
    if (this_is_asm_operands && opnum >= insn_noperands)
      output_operand_lossage("operand number out of range");
    else
      output_operand(operands[opnum], 0);
  } else if (letter_p(c)) {
    p++;
    if (!digit_p(*p)) {
      output_operand_lossage("operand number missing after %-letter");
      return p;
    }
    int opnum = read_operand_number(p);
    if (this_is_asm_operands && opnum >= insn_noperands) {
      output_operand_lossage("operand number out of range");
      return p;
    }
    rtx op = operands[opnum];
    switch (c) {
      case 'l':
        output_asm_label(op);
        break;
      case 'a':
        output_address(op);
        break;
      case 'c':
        // Constants and symbols are written bare by output_addr_const; anything else goes to the
        // operand printer with the letter.
        if (GET_CODE(op) == LABEL_REF || GET_CODE(op) == SYMBOL_REF || GET_CODE(op) == CONST_INT ||
            GET_CODE(op) == CONST || GET_CODE(op) == HIGH)
          output_addr_const(file, op);
        else
          output_operand(op, 'c');
        break;
      case 'n':
        if (GET_CODE(op) == CONST_INT) {
          // Negated as unsigned, so the smallest int wraps to itself instead of overflowing.
          output_decimal(file, static_cast<int>(0u - static_cast<unsigned>(INTVAL(op))));
        } else {
          putc_unlocked('-', file);
          output_addr_const(file, op);
        }
        break;
      default:
        output_operand(op, c);
    }
  } else if (c == '%') {
    putc_unlocked('%', file);
    p++;
  } else if (c == '=') {
    output_decimal(file, insn_counter);
    p++;
  } else if (c == '*') {
    output_operand(nullptr, '*');
    p++;
  } else {
    // The message is an argument of the error format, so a single percent sign.
    output_operand_lossage("invalid %-code");
  }
  // After an invalid code p still points at the offending character, which the caller then treats
  // as ordinary template text. If that is the terminating null, the template simply ends.
  return p;
}

}  // namespace

void output_asm_insn(const char *templ, rtx *operands) {
  // An empty template prints nothing, not even the tab, and leaves debug_insn set.
  if (!*templ) return;
  FILE *file = asm_out_file;
  putc_unlocked('\t', file);
  const char *p = templ;
  for (;;) {
    char c = *p++;
    // Most template characters are letters and punctuation above '%'.
    if (static_cast<unsigned char>(c) <= '%') {
      if (c == '%') {
        p = output_directive(p, operands, file);
        continue;
      }
      if (c == '\0') break;
      // The name must be written before the newline to stay on the first line; the call after the
      // loop then serves single-line templates.
      if (c == '\n') output_asm_name();
    }
    putc_unlocked(c, file);
  }
  output_asm_name();
  putc_unlocked('\n', file);
}

}  // namespace compiler
