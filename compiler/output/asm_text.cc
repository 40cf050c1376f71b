// Label operands and the printf for assembler text.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/core/run_state.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

void output_asm_label(rtx x) {
  rtx label;
  if (GET_CODE(x) == LABEL_REF)
    label = XEXP(x, 0);
  else if (GET_CODE(x) == CODE_LABEL)
    label = x;
  else {
    output_operand_lossage("`%l' operand isn't a label");
    return;
  }
  assemble_code_label_ref(asm_out_file, CODE_LABEL_NUMBER(label));
}

namespace {

// "00", "01" ... "99": two digits at a time.
struct digit_pairs {
  char text[200];
  constexpr digit_pairs() : text() {
    for (int i = 0; i < 100; i++) {
      text[2 * i] = static_cast<char>('0' + i / 10);
      text[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
  }
};
constexpr digit_pairs pairs;

// The decimal text of v as "%d" writes it, placed so that it ends just
// before end; the first character is returned (at most 11 are used).
char *decimal_before(char *end, int v) {
  unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  char *p = end;
  while (magnitude >= 100) {
    unsigned low = magnitude % 100;
    magnitude /= 100;
    p -= 2;
    p[0] = pairs.text[2 * low];
    p[1] = pairs.text[2 * low + 1];
  }
  if (magnitude >= 10) {
    p -= 2;
    p[0] = pairs.text[2 * magnitude];
    p[1] = pairs.text[2 * magnitude + 1];
  } else {
    *--p = static_cast<char>('0' + magnitude);
  }
  if (v < 0) *--p = '-';
  return p;
}

}  // namespace

int format_decimal(char *buf, int v) {
  char digits[12];
  char *end = digits + sizeof digits;
  char *p = decimal_before(end, v);
  int len = static_cast<int>(end - p);
  for (int i = 0; i < len; i++) buf[i] = p[i];
  buf[len] = 0;
  return len;
}

void output_decimal(FILE *file, int v) {
  // The digits end the first 16 bytes of buf; output_padded reads 16 bytes
  // from the first digit on.
  char buf[32];
  char *end = buf + 16;
  char *p = decimal_before(end, v);
  output_padded(file, p, static_cast<int>(end - p));
}

// A printf to FILE for assembler templates: the usual integer, string,
// pointer and floating conversions with width and precision, 'l' or 'w'
// before an integer conversion meaning a word, and the register-prefix
// letters I, L, O, R and U, which print nothing on this target. Any other
// conversion letter is a fault of the caller and aborts.
void asm_fprintf(FILE *file, const char *format, ...) {
  va_list ap;
  va_start(ap, format);
  for (const char *p = format; *p;) {
    char c = *p++;
    if (c != '%') {
      std::putc(c, file);
      continue;
    }
    // One conversion: the flags, width and precision are copied into a
    // format of its own.
    char conversion[32];
    int n = 0;
    conversion[n++] = '%';
    while ((*p >= '0' && *p <= '9') || *p == '.') {
      if (n < 28) conversion[n++] = *p;
      p++;
    }
    c = *p++;
    switch (c) {
      case '%':
        std::putc('%', file);
        break;
      case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'p':
        conversion[n++] = c;
        conversion[n] = 0;
        if (c == 'p')
          std::fprintf(file, conversion, va_arg(ap, void *));
        else
          std::fprintf(file, conversion, va_arg(ap, int));
        break;
      case 's':
        conversion[n++] = c;
        conversion[n] = 0;
        std::fprintf(file, conversion, va_arg(ap, const char *));
        break;
      case 'e': case 'f': case 'g':
        conversion[n++] = c;
        conversion[n] = 0;
        std::fprintf(file, conversion, va_arg(ap, double));
        break;
      case 'l':
      case 'w': {
        char conv = *p++;
        if (!std::strchr("dioxXu", conv) || !conv) std::abort();
        conversion[n++] = conv;
        conversion[n] = 0;
        std::fprintf(file, conversion, va_arg(ap, int));
        break;
      }
      case 'I': case 'L': case 'O': case 'R': case 'U':
        break;  // no prefixes or suffixes on this target
      default:
        std::abort();
    }
  }
  va_end(ap);
}

}  // namespace compiler

namespace compiler {

void split_double(rtx value, rtx *first, rtx *second) {
  if (GET_CODE(value) == CONST_INT) {
    *first = value;
    *second = INTVAL(value) < 0 ? constm1_rtx : const0_rtx;
  } else if (GET_CODE(value) != CONST_DOUBLE) {
    *first = value;
    *second = const0_rtx;
  } else if (GET_MODE(value) == VOIDmode || GET_MODE_CLASS(GET_MODE(value)) == MCLASS_INT) {
    *first = gen_rtx(CONST_INT, VOIDmode, CONST_DOUBLE_LOW(value));
    *second = gen_rtx(CONST_INT, VOIDmode, CONST_DOUBLE_HIGH(value));
  } else {
    int words[2];
    etardouble(CONST_DOUBLE_REAL(value), words);
    *first = gen_rtx(CONST_INT, VOIDmode, words[0]);
    *second = gen_rtx(CONST_INT, VOIDmode, words[1]);
  }
}

}  // namespace compiler
