// Output templates: one line of assembly text from a template and its
// operands, the operands themselves through the machine description's
// operand printer, and the -dp comment.
#include <cstdio>
#include <cstdlib>

#include "compiler/core/flags.h"
#include "compiler/core/toplev.h"
#include "compiler/expand/function.h"
#include "compiler/i386/md.h"
#include "compiler/output/varasm.h"

namespace compiler {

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

rtx alter_subreg(rtx x) {
  rtx y = SUBREG_REG(x);
  if (GET_CODE(y) == SUBREG) y = alter_subreg(y);
  if (GET_CODE(y) == REG) {
    int regno = REGNO(y) + SUBREG_WORD(x);
    PUT_CODE(x, REG);
    REGNO(x) = regno;
    XEXP(x, 1) = nullptr;
  } else if (GET_CODE(y) == MEM) {
    int offset = SUBREG_WORD(x) * UNITS_PER_WORD;
    PUT_CODE(x, MEM);
    set_rtx_flag(x, RTX_V_FLAG, MEM_VOLATILE_P(y));
    XEXP(x, 0) = plus_constant_wide(XEXP(y, 0), offset);
  }
  return x;
}

rtx walk_alter_subreg(rtx x) {
  switch (GET_CODE(x)) {
    case PLUS:
    case MULT:
      XEXP(x, 0) = walk_alter_subreg(XEXP(x, 0));
      XEXP(x, 1) = walk_alter_subreg(XEXP(x, 1));
      break;
    case MEM:
      XEXP(x, 0) = walk_alter_subreg(XEXP(x, 0));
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
  if (x && GET_CODE(x) == REG && REGNO(x) >= FIRST_PSEUDO_REGISTER) std::abort();
  print_operand(asm_out_file, x, code);
}

void output_address(rtx x) {
  walk_alter_subreg(x);
  print_operand_address(asm_out_file, x);
}

void output_asm_name() {
  if (!flag_print_asm_name || !debug_insn) return;
  int num = INSN_CODE(debug_insn);
  std::fprintf(asm_out_file, " %s %d %s", "/", INSN_UID(debug_insn), insn_name[num]);
  if (insn_n_alternatives[num] > 1) std::fprintf(asm_out_file, "/%d", which_alternative + 1);
  debug_insn = nullptr;
}

void output_asm_insn(const char *templ, rtx *operands) {
  if (!*templ) return;
  putc_unlocked('\t', asm_out_file);
  const char *p = templ;
  while (*p) {
    char c = *p++;
    if (c == '\n') {
      output_asm_name();
      putc_unlocked('\n', asm_out_file);
    } else if (c != '%') {
      putc_unlocked(c, asm_out_file);
    } else if (*p == '%') {
      putc_unlocked('%', asm_out_file);
      p++;
    } else if (*p == '=') {
      std::fprintf(asm_out_file, "%d", insn_counter);
      p++;
    } else if (letter_p(*p)) {
      char letter = *p++;
      if (!digit_p(*p)) {
        output_operand_lossage("operand number missing after %-letter");
        continue;
      }
      int opnum = read_operand_number(p);
      if (this_is_asm_operands && opnum >= insn_noperands) {
        output_operand_lossage("operand number out of range");
        continue;
      }
      rtx op = operands[opnum];
      switch (letter) {
        case 'l':
          output_asm_label(op);
          break;
        case 'a':
          output_address(op);
          break;
        case 'c':
          if (GET_CODE(op) == LABEL_REF || GET_CODE(op) == SYMBOL_REF || GET_CODE(op) == CONST_INT ||
              GET_CODE(op) == CONST || GET_CODE(op) == HIGH)
            output_addr_const(asm_out_file, op);
          else
            output_operand(op, 'c');
          break;
        case 'n':
          if (GET_CODE(op) == CONST_INT) {
            std::fprintf(asm_out_file, "%d", -INTVAL(op));
          } else {
            putc_unlocked('-', asm_out_file);
            output_addr_const(asm_out_file, op);
          }
          break;
        default:
          output_operand(op, letter);
      }
    } else if (digit_p(*p)) {
      int opnum = read_operand_number(p);
      if (this_is_asm_operands && opnum >= insn_noperands)
        output_operand_lossage("operand number out of range");
      else
        output_operand(operands[opnum], 0);
    } else if (*p == '*') {
      output_operand(nullptr, '*');
      p++;
    } else {
      // The message is an argument of the error format, so a single percent sign.
      output_operand_lossage("invalid %-code");
    }
  }
  output_asm_name();
  putc_unlocked('\n', asm_out_file);
}

}  // namespace compiler
