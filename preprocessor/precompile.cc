// Preconditions written to the -pcp stream: what the conditionals of a
// header assumed about macros.

#include "preprocessor/internal.h"

namespace preprocessor {

int pcp_inside_if;

// A constant built-in or a macro from the predefines or -D counts as
// defined in every compilation that uses the prepared text.
int pcp_is_assumed_defined(hash_entry *hp) {
  if (hp == nullptr) return 0;
  if (hp->type == K_CONST) return 1;
  return (hp->type == K_MACRO || hp->type == K_DISABLED) && hp->value.defn->predefined;
}

void pcp_precondition_ifdef(const U_CHAR *name, int length, hash_entry *hp) {
  if (pcp_is_assumed_defined(hp)) {
    fprintf(pcp_outfile, "#define %s\n", hp->name);
    return;
  }
  fprintf(pcp_outfile, "#undef ");
  for (int i = 0; i < length && is_idchar[name[i]]; i++) putc(name[i], pcp_outfile);
  putc('\n', pcp_outfile);
}

void pcp_precondition_defined(hash_entry *hp, const U_CHAR *name, int length) {
  if (pcp_is_assumed_defined(hp)) {
    fprintf(pcp_outfile, "#define %s\n", hp->name);
  } else if (hp == nullptr) {
    fprintf(pcp_outfile, "#undef %.*s\n", length, name);
  }
}

}  // namespace preprocessor
