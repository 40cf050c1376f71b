// The RTL dump format: an expression or a whole instruction chain as text,
// for the per-pass dump files and for debugging.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/core/rtl.h"
#include "compiler/target/i386.h"
#include "compiler/core/lowering.h"
#include "compiler/target/register_names.h"

namespace compiler {

// Writes RTL as nested parenthesised text, either one expression or a whole instruction chain. The
// public entry points choose the stream in outfile and hand each expression to print_rtx, which
// recurses through the operands by their format letters. The shared state is outfile, sawclose and
// indent: line breaks are delayed, so a closing parenthesis only records that a new line is due
// and the next expression writes it. The debug_* functions send the same text to stderr and build
// on one another, from one expression to a window of instructions to a search by uid.
int debug_rtx_count;

namespace {

FILE *outfile;
int sawclose;
// Counted in units of two columns, so the steps of 2 made in print_rtx move nested text four
// columns. Each step is undone after its operand, which leaves the value as it was.
int indent;

// 160 blanks: an indented line starts with the last 2 * indent of them.
constexpr char spaces[] =
    "                                                                                "
    "                                                                                ";
// The 160 in indentation() must match this length; the extra byte is the terminating null.
static_assert(sizeof spaces == 161);

const std::array<const char *, 17> &hi_name = hard_register_names;
const std::array<const char *, 8> &qi_name = byte_register_names;

// Returns a pointer into the tail of spaces instead of building a string: indent 2 gives n = 4 and
// spaces + 156, which is four blanks. The clamps keep the pointer inside the array however deep
// the nesting goes.
const char *indentation() {
  int n = 2 * indent;
  if (n > 160) n = 160;
  if (n < 0) n = 0;
  return spaces + (160 - n);
}

// A null result means the name depends on the mode, and print_rtx then picks it by operand size.
const char *hard_reg_name(rtx x) {
  int regno = REGNO(x);
  if (regno == ARG_POINTER_REGNUM) return "argp";
  if (regno == FIRST_STACK_REG) return "st(0)";
  if (regno > FIRST_STACK_REG) return hi_name[regno];
  return nullptr;
}

// Writes IN_RTX to outfile as the RTL dumps show it, at the current
// indentation: its code, flags and mode (a note's kind for an EXPR_LIST or
// INSN_LIST), then each operand by its format letter (hard registers by
// name, an insn's code with its pattern name, note kinds by name),
// nesting sub-expressions and vectors; null prints "(nil)". sawclose
// tells whether the last thing written was a closing parenthesis.
void print_rtx(rtx in_rtx) {
  if (sawclose) {
    std::fprintf(outfile, "\n%s", indentation());
    sawclose = 0;
  }
  if (in_rtx == nullptr) {
    std::fputs("(nil)", outfile);
    sawclose = 1;
    return;
  }

  rtx_code code = GET_CODE(in_rtx);
  std::fprintf(outfile, "(%s", GET_RTX_NAME(code));
  if (rtx_flag(in_rtx, RTX_S_FLAG)) std::fputs("/s", outfile);
  if (rtx_flag(in_rtx, RTX_V_FLAG)) std::fputs("/v", outfile);
  if (rtx_flag(in_rtx, RTX_U_FLAG)) std::fputs("/u", outfile);
  if (rtx_flag(in_rtx, RTX_I_FLAG)) std::fputs("/i", outfile);
  // In the two list codes the mode field holds a note kind, so it must not be looked up as a
  // machine mode.
  if (in_rtx->mode != 0) {
    if ((code == EXPR_LIST || code == INSN_LIST) && in_rtx->mode < NUM_REG_NOTE)
      std::fprintf(outfile, ":%s", reg_note_name[in_rtx->mode]);
    else if (code == EXPR_LIST || code == INSN_LIST)
      std::fprintf(outfile, ":%d", in_rtx->mode);
    else
      std::fprintf(outfile, ":%s", GET_MODE_NAME(GET_MODE(in_rtx)));
  }

  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    switch (fmt[i]) {
      case 'e':
        indent += 2;
        if (!sawclose) std::fputs(" ", outfile);
        print_rtx(XEXP(in_rtx, i));
        indent -= 2;
        break;
      case 'E': case 'V':
        indent += 2;
        if (sawclose) {
          std::fprintf(outfile, "\n%s", indentation());
          sawclose = 0;
        }
        std::fputs("[ ", outfile);
        if (XVEC(in_rtx, i) != nullptr) {
          indent += 2;
          // Pretending that a parenthesis was just closed puts the first element on its own line;
          // an empty vector stays on one line as "[ ] ".
          if (XVECLEN(in_rtx, i)) sawclose = 1;
          for (int j = 0; j < XVECLEN(in_rtx, i); j++) print_rtx(XVECEXP(in_rtx, i, j));
          indent -= 2;
        }
        if (sawclose) std::fprintf(outfile, "\n%s", indentation());
        std::fputs("] ", outfile);
        sawclose = 1;
        indent -= 2;
        break;
      case 'i':
        if (code == REG && REGNO(in_rtx) <= ARG_POINTER_REGNUM) {
          const char *name = hard_reg_name(in_rtx);
          std::fputs(" ", outfile);
          if (name) {
            std::fprintf(outfile, "%d %s", REGNO(in_rtx), "%");
            std::fputs(name, outfile);
          } else {
            int size = GET_MODE_SIZE(GET_MODE(in_rtx));
            int regno = REGNO(in_rtx);
            std::fprintf(outfile, "%d %s", regno, "%");
            if (size == 1)
              std::fputs(qi_name[regno], outfile);
            else if (size == 2)
              std::fputs(hi_name[regno], outfile);
            else
              std::fprintf(outfile, "e%s", hi_name[regno]);
          }
        } else {
          std::fprintf(outfile, " %d", XINT(in_rtx, i));
          // The pattern name needs both the name table and a non-negative code; without either,
          // the number stands alone.
          if (GET_RTX_CLASS(code) == 'i' && i == 4 && insn_name_ptr && XINT(in_rtx, i) >= 0)
            std::fprintf(outfile, " {%s}", insn_name_ptr[XINT(in_rtx, i)]);
        }
        sawclose = 0;
        break;
      case 'n': {
        // A kind without a name (0, or beyond the table) prints its number.
        int v = XINT(in_rtx, i);
        if (v <= 0 && v > -NUM_NOTE_INSN_NAMES && note_insn_name[-v])
          std::fprintf(outfile, " %s", note_insn_name[-v]);
        else
          std::fprintf(outfile, " %d", v);
        sawclose = 0;
        break;
      }
      case 'w':
        std::fprintf(outfile, " %d", XWINT(in_rtx, i));
        break;
      case 's': case 'S':
        if (XSTR(in_rtx, i) == nullptr)
          std::fputs(" \"\"", outfile);
        else
          std::fprintf(outfile, " (\"%s\")", XSTR(in_rtx, i));
        sawclose = 1;
        break;
      case 'u':
        // Only the uid is written for a linked instruction. Recursing here would follow the chain
        // links and print the neighbours inside this one.
        if (XEXP(in_rtx, i) != nullptr)
          std::fprintf(outfile, " %d", INSN_UID(XEXP(in_rtx, i)));
        else
          std::fputs(" 0", outfile);
        sawclose = 0;
        break;
      case '0':
        break;
      case '*':
        std::fputs(" Unknown", outfile);
        sawclose = 0;
        break;
      default:
        std::fprintf(stderr, "switch format wrong in rtl.print_rtx(). format was: %c.\n",
                     fmt[i]);
        std::abort();
    }
  }
  std::fputs(")", outfile);
  sawclose = 1;
}

}  // namespace

void print_rtl(FILE *outf, rtx rtx_first) {
  outfile = outf;
  sawclose = 0;
  if (rtx_first == nullptr) {
    std::fputs("(nil)\n", outf);
    return;
  }
  switch (GET_CODE(rtx_first)) {
    case INSN: case JUMP_INSN: case CALL_INSN: case BARRIER: case CODE_LABEL: case NOTE:
      // Each instruction leaves sawclose set, so the next one starts with a line break of its own;
      // with the newline written here that makes a blank line between instructions.
      for (rtx insn = rtx_first; insn; insn = NEXT_INSN(insn)) {
        print_rtx(insn);
        std::fputs("\n", outfile);
      }
      break;
    default:
      print_rtx(rtx_first);
  }
}

void debug_rtx(rtx x) {
  outfile = stderr;
  print_rtx(x);
  std::fputs("\n", stderr);
}

// Prints a window of instructions: n of them from x on, one when n is 0, and for a negative n a
// window of -n that starts half as many earlier. With n = -5 it steps back two and prints five. If
// the chain begins sooner, the window starts there and still runs for the full count.
void debug_rtx_list(rtx x, int n) {
  int count = n == 0 ? 1 : n < 0 ? -n : n;
  if (n < 0)
    for (int i = count / 2; i > 0; i--) {
      if (PREV_INSN(x) == nullptr) break;
      x = PREV_INSN(x);
    }
  for (int i = count; i > 0 && x; i--, x = NEXT_INSN(x)) debug_rtx(x);
}

// Searches forward only, so x has to be at or before the wanted instruction. The amount printed
// follows debug_rtx_count, with the sign rules of debug_rtx_list.
rtx debug_rtx_find(rtx x, int uid) {
  while (x != nullptr && INSN_UID(x) != uid) x = NEXT_INSN(x);
  if (x != nullptr) {
    debug_rtx_list(x, debug_rtx_count);
    return x;
  }
  std::fprintf(stderr, "insn uid %d not found\n", uid);
  return nullptr;
}

}  // namespace compiler
