// Label operands and the printf for assembler text.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "compiler/core/toplev.h"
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
  char buf[32];
  std::snprintf(buf, sizeof buf, "*.%s%d", "L", CODE_LABEL_NUMBER(label));
  assemble_name(asm_out_file, buf);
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
    char spec[32];
    int n = 0;
    spec[n++] = '%';
    while ((*p >= '0' && *p <= '9') || *p == '.') {
      if (n < 28) spec[n++] = *p;
      p++;
    }
    c = *p++;
    switch (c) {
      case '%':
        std::putc('%', file);
        break;
      case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'p':
        spec[n++] = c;
        spec[n] = 0;
        if (c == 'p')
          std::fprintf(file, spec, va_arg(ap, void *));
        else
          std::fprintf(file, spec, va_arg(ap, int));
        break;
      case 's':
        spec[n++] = c;
        spec[n] = 0;
        std::fprintf(file, spec, va_arg(ap, const char *));
        break;
      case 'e': case 'f': case 'g':
        spec[n++] = c;
        spec[n] = 0;
        std::fprintf(file, spec, va_arg(ap, double));
        break;
      case 'l':
      case 'w': {
        char conv = *p++;
        if (!std::strchr("dioxXu", conv) || !conv) std::abort();
        spec[n++] = conv;
        spec[n] = 0;
        std::fprintf(file, spec, va_arg(ap, int));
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
