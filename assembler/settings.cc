// The settings the command line gives and the version line of the assembler.
#include "assembler/as.h"
#include "support/util/util.h"

namespace assembler {

#define AS_SETTING(TYPE, NAME, INITIAL) TYPE NAME = INITIAL;
#include "assembler/settings.def"

void print_version_once() {
  static bool printed;
  if (printed) return;
  printed = true;
  fprintf(stderr, "Orv assembler version %s (%s)", util::release_text, "i386-elf");
  fprintf(stderr, ", using ZEL version %s", util::release_text);
  fprintf(stderr, "\n");
}

}  // namespace assembler
