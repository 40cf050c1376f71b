// Label operands and the printf for assembler text.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/core/toplev.h"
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

int format_decimal(char *buf, int v) {
  char digits[12];
  char *end = digits + sizeof digits;
  char *p = end;
  unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (v < 0) *--p = '-';
  int len = static_cast<int>(end - p);
  for (int i = 0; i < len; i++) buf[i] = p[i];
  buf[len] = 0;
  return len;
}

void output_decimal(FILE *file, int v) {
  // The digits go to the end of the first 16 bytes, then those 16 bytes
  // from the first digit on (at most 11 of them are used).
  char buf[32];
  char *end = buf + 16;
  char *p = end;
  unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (v < 0) *--p = '-';
  output_padded(file, p, static_cast<int>(end - p));
}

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
