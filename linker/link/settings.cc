// The process-wide link settings and the link information record.
#include "linker/link/wex.h"

namespace linker {

// Defines the globals through which the linker's modules share settings and link state; those
// without an initialiser start zero, false or null, which several tests read as "not set".
const char *invoked_name = "wexbury";
unsigned run_start_time;
bool verbose;
bool trace_opens;
bool version_shown;
bool link_ok = true;
bool keep_output_on_errors;
bool page_align_data = true;
bool readonly_text = true;
bool build_ctor_tables = true;
bool link_shared_libraries;
bool whole_archive_mode;
bool define_commons;
bool exe_suffix_copy;
bool print_stats;
const char *output_file_name = "a.out";
// Once true, later names from a script are ignored.
bool output_name_set;
const char *map_file_name;
FILE *map_stream;
zel *output_file;
const char *chosen_target_name;
// While null, the output takes current_input_target, then chosen_target_name.
const char *output_target_name;
bool any_input_named;
bool script_file_seen;
bool force_common_allocation;

const char *dynamic_linker_path;
char *run_path;
char *run_path_link;
const char *shared_object_name;
bool export_dynamic_symbols;
// 1 picks an output format's big name, 2 its little one, if given.
int endian_choice;
bool sort_commons;
bool warn_common;
bool warn_constructors;
bool warn_multiple_gp;
bool warn_once;
int split_reloc_count;
bool split_per_file;
int small_data_size = 8;
bool relax_sections;
char *library_path_option;
// Null falls back to zel_i386_arch.
const objlib::zel_arch_info *output_architecture;

// Its hash is set by open_output_file, which must precede loading any group.
zel_link_info link_info;

}  // namespace linker
