// The settings the command line gives and the version line of the assembler.
#include "assembler/as.h"
#include "support/util/util.h"

namespace assembler {

const char *output_file_name;
const char *omf_output_name;
int omf_mode, omf_strip;
int list_options;
const char *listing_output_name;
int mri_mode;
int suppress_warnings;
bool keep_on_errors;
bool scrub_disabled;
int keep_local_labels;
bool data_in_text;
bool warn_long_displacement;
bool print_statistics;
const char *program_name;

void print_version_once() {
  static bool printed;
  if (printed) return;
  printed = true;
  fprintf(stderr, "Orv assembler version %s (%s)", util::release_text, "i386-elf");
  fprintf(stderr, ", using ZEL version %s", util::release_text);
  fprintf(stderr, "\n");
}

}  // namespace assembler
