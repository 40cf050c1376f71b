// Small RTL printers of the compiler's unit tests.
#include "tests/compiler/support/rtl_text.h"

#include <cstdio>
#include <cstdlib>

namespace compiler::testing {

std::string printed_rtl(rtx x) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  print_rtl(f, x);
  // The stream sets buf and len when it is flushed or closed, so the text is copied only after
  // this and before buf is freed.
  std::fclose(f);
  std::string text(buf, len);
  std::free(buf);
  return text;
}

std::string rtl_line(rtx x) {
  std::string out;
  bool space = false;
  for (char c : printed_rtl(x)) {
    if (c == '\n' || c == ' ') {
      space = true;
      continue;
    }
    // A blank is written only once another character follows, so trailing blanks and line breaks
    // vanish as well as leading ones.
    if (space && !out.empty()) out += ' ';
    space = false;
    out += c;
  }
  return out;
}

namespace {

std::string mode_suffix(machine_mode mode, const compact_rtl_style &style) {
  return mode == style.quiet_mode ? "" : std::string(":") + GET_MODE_NAME(mode);
}

}  // namespace

std::string compact_rtl(rtx x, const compact_rtl_style &style) {
  if (!x) return "nil";
  rtx_code code = GET_CODE(x);
  switch (code) {
    case REG:
      return (style.pseudos_as_p && REGNO(x) >= FIRST_PSEUDO_REGISTER ? "p" : "r") + std::to_string(REGNO(x)) +
             mode_suffix(GET_MODE(x), style);
    case CONST_INT:
      return std::to_string(INTVAL(x));
    // The value is not read, so constants that differ print alike, wide integers held in a
    // CONST_DOUBLE included.
    case CONST_DOUBLE:
      return "0.0";
    case SYMBOL_REF:
      return XSTR(x, 0);
    case LABEL_REF:
      return "L" + std::to_string(CODE_LABEL_NUMBER(XEXP(x, 0)));
    case CC0:
    case PC:
    case SCRATCH:
      return GET_RTX_NAME(code);
    default:
      break;
  }
  std::string s = std::string("(") + GET_RTX_NAME(code);
  if (style.expression_modes) s += mode_suffix(GET_MODE(x), style);
  // The format letters choose the operands shown: e an expression, E a vector of them, i an
  // integer; other kinds are skipped. In the default style a SET of register 0 from register 1
  // plus 4 gives (set r0:SI (plus:SI r1:SI 4)), the SET's own VOIDmode being quiet.
  const char *fmt = GET_RTX_FORMAT(code);
  for (int i = 0; i < GET_RTX_LENGTH(code); i++) {
    if (fmt[i] == 'e') s += " " + compact_rtl(XEXP(x, i), style);
    if (fmt[i] == 'E')
      for (int j = 0; j < XVECLEN(x, i); j++) s += " " + compact_rtl(XVECEXP(x, i, j), style);
    if (fmt[i] == 'i' && style.integer_fields) s += " " + std::to_string(XINT(x, i));
  }
  return s + ")";
}

}  // namespace compiler::testing
