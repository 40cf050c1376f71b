// The command line: the option table (parser descriptions and --help are
// both built from it), the version line, directory lists, section-start
// addresses and the name tables of -y, --wrap and --retain-symbols-file.
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "linker/link/wex.h"
#include "support/util/util.h"

namespace linker {

using namespace objlib;

namespace {

// Tells how --help spells the long name. It has no influence on parsing: HIDDEN rows are accepted
// like the others.
enum help_mark { ONE_DASH = 0, TWO_DASHES = 1, HIDDEN = 2 };

// Dispatch codes of rows without a short letter.
enum : int {
  // Numbering starts at 256, above the character codes that short options return and above the 1
  // that stands for an input file name, so act_on can tell them all apart in one switch.
  OPT_DP = 256, OPT_ASSERT, OPT_BDYNAMIC, OPT_BSTATIC, OPT_BSYMBOLIC, OPT_CREF, OPT_DEFSYM, OPT_DYNAMIC_LINKER,
  OPT_EB, OPT_EL, OPT_EMBEDDED_RELOCS, OPT_FORCE_EXE_SUFFIX, OPT_HELP, OPT_MAP, OPT_NO_KEEP_MEMORY,
  OPT_NO_WHOLE_ARCHIVE, OPT_NOINHIBIT_EXEC, OPT_OFORMAT, OPT_QMAGIC, OPT_QY, OPT_RELAX, OPT_RETAIN_SYMBOLS_FILE,
  OPT_RPATH, OPT_RPATH_LINK, OPT_SHARED, OPT_SORT_COMMON, OPT_SPLIT_BY_FILE, OPT_SPLIT_BY_RELOC, OPT_STATS,
  OPT_TRADITIONAL_FORMAT, OPT_TBSS, OPT_TDATA, OPT_TTEXT, OPT_UR, OPT_VERBOSE, OPT_WARN_COMMON,
  OPT_WARN_CONSTRUCTORS, OPT_WARN_MULTIPLE_GP, OPT_WARN_ONCE, OPT_WHOLE_ARCHIVE, OPT_WRAP,
};

// One spelling pair of an option. parse_command_line turns the rows into the parser's tables and
// print_help into the usage text, so a new option needs a row here and, if its code is new, a case
// in act_on.
struct option_row {
  // Null for an option that has only a short letter.
  const char *long_name;
  // 0 for no argument, 1 for a required one, 2 for an optional one.
  int arg;
  // What the parser returns for the long name. The short letter returns itself instead, so where
  // the two differ act_on needs a case for both, as with -i, whose row has the code 'r'.
  int code;
  char short_letter;
  const char *arg_name;
  // Null makes the row another spelling of the nearest row above that has help text; print_help
  // shows them together.
  const char *help;
  help_mark mark;
};

// The order matters for --help: rows without help text must directly follow the row they belong
// to, as dy and call_shared follow Bdynamic.
const option_row option_table[] = {
    {nullptr, 1, 'a', 'a', "KEYWORD", "Shared library control for HP/UX compatibility", ONE_DASH},
    {"architecture", 1, 'A', 'A', "ARCH", "Set architecture", TWO_DASHES},
    {"format", 1, 'b', 'b', "TARGET", "Specify target for following input files", TWO_DASHES},
    {"mri-script", 1, 'c', 'c', "FILE", "Read MRI format linker script", TWO_DASHES},
    {"dc", 0, 'd', 'd', nullptr, "Force common symbols to be defined", ONE_DASH},
    {"dp", 0, 'd', 0, nullptr, nullptr, ONE_DASH},
    {"entry", 1, 'e', 'e', "ADDRESS", "Set start address", TWO_DASHES},
    {"export-dynamic", 0, 'E', 'E', nullptr, "Export all dynamic symbols", TWO_DASHES},
    {nullptr, 2, 'F', 'F', "[FORMAT]", "Ignored", ONE_DASH},
    {nullptr, 0, 'g', 'g', nullptr, "Ignored", ONE_DASH},
    {"gpsize", 1, 'G', 'G', "SIZE", "Small data size (if no size, same as --shared)", TWO_DASHES},
    {"soname", 1, 'h', 'h', "FILENAME", "Set internal name of shared library", ONE_DASH},
    {"library", 1, 'l', 'l', "LIBNAME", "Search for library LIBNAME", TWO_DASHES},
    {"library-path", 1, 'L', 'L', "DIRECTORY", "Add DIRECTORY to library search path", TWO_DASHES},
    {nullptr, 1, 'm', 'm', "EMULATION", "Set emulation", ONE_DASH},
    {"print-map", 0, 'M', 'M', nullptr, "Print map file on standard output", TWO_DASHES},
    {"nmagic", 0, 'n', 'n', nullptr, "Do not page align data", TWO_DASHES},
    {"omagic", 0, 'N', 'N', nullptr, "Do not page align data, do not make text readonly", TWO_DASHES},
    {"output", 1, 'o', 'o', "FILE", "Set output file name", TWO_DASHES},
    {nullptr, 1, 'O', 'O', nullptr, "Ignored", ONE_DASH},
    {"relocateable", 0, 'r', 'r', nullptr, "Generate relocateable output", TWO_DASHES},
    {nullptr, 0, 'r', 'i', nullptr, nullptr, ONE_DASH},
    {"just-symbols", 1, 'R', 'R', "FILE", "Just link symbols (if directory, same as --rpath)", TWO_DASHES},
    {"strip-all", 0, 's', 's', nullptr, "Strip all symbols", TWO_DASHES},
    {"strip-debug", 0, 'S', 'S', nullptr, "Strip debugging symbols", TWO_DASHES},
    {"trace", 0, 't', 't', nullptr, "Trace file opens", TWO_DASHES},
    {"script", 1, 'T', 'T', "FILE", "Read linker script", TWO_DASHES},
    {"undefined", 1, 'u', 'u', "SYMBOL", "Start with undefined reference to SYMBOL", TWO_DASHES},
    {"version", 0, 'v', 'v', nullptr, "Print version information", TWO_DASHES},
    {nullptr, 0, 'V', 'V', nullptr, "Print version and emulation information", ONE_DASH},
    {"discard-all", 0, 'x', 'x', nullptr, "Discard all local symbols", TWO_DASHES},
    {"discard-locals", 0, 'X', 'X', nullptr, "Discard temporary local symbols", TWO_DASHES},
    {"trace-symbol", 1, 'y', 'y', "SYMBOL", "Trace mentions of SYMBOL", TWO_DASHES},
    {nullptr, 1, 'Y', 'Y', "PATH", "Default search path for Solaris compatibility", ONE_DASH},
    {nullptr, 1, 'z', 'z', "KEYWORD", "Ignored for Solaris compatibility", ONE_DASH},
    {"start-group", 0, '(', '(', nullptr, "Start a group", TWO_DASHES},
    {"end-group", 0, ')', ')', nullptr, "End a group", TWO_DASHES},
    {"assert", 1, OPT_ASSERT, 0, "KEYWORD", "Ignored for SunOS compatibility", ONE_DASH},
    {"Bdynamic", 0, OPT_BDYNAMIC, 0, nullptr, "Link against shared libraries", ONE_DASH},
    {"dy", 0, OPT_BDYNAMIC, 0, nullptr, nullptr, ONE_DASH},
    {"call_shared", 0, OPT_BDYNAMIC, 0, nullptr, nullptr, ONE_DASH},
    {"Bstatic", 0, OPT_BSTATIC, 0, nullptr, "Do not link against shared libraries", ONE_DASH},
    {"dn", 0, OPT_BSTATIC, 0, nullptr, nullptr, ONE_DASH},
    {"non_shared", 0, OPT_BSTATIC, 0, nullptr, nullptr, ONE_DASH},
    {"static", 0, OPT_BSTATIC, 0, nullptr, nullptr, ONE_DASH},
    {"Bsymbolic", 0, OPT_BSYMBOLIC, 0, nullptr, "Bind global references locally", ONE_DASH},
    {"cref", 0, OPT_CREF, 0, nullptr, "Output cross reference table", TWO_DASHES},
    {"defsym", 1, OPT_DEFSYM, 0, "SYMBOL=EXPRESSION", "Define a symbol", TWO_DASHES},
    {"dynamic-linker", 1, OPT_DYNAMIC_LINKER, 0, "PROGRAM", "Set the dynamic linker to use", TWO_DASHES},
    {"EB", 0, OPT_EB, 0, nullptr, "Link big-endian objects", ONE_DASH},
    {"EL", 0, OPT_EL, 0, nullptr, "Link little-endian objects", ONE_DASH},
    {"embedded-relocs", 0, OPT_EMBEDDED_RELOCS, 0, nullptr, "Generate embedded relocs", TWO_DASHES},
    {"force-exe-suffix", 0, OPT_FORCE_EXE_SUFFIX, 0, nullptr, "Force generation of file with .exe suffix", TWO_DASHES},
    {"help", 0, OPT_HELP, 0, nullptr, "Print option help", TWO_DASHES},
    {"Map", 1, OPT_MAP, 0, "FILE", "Write a map file", ONE_DASH},
    {"no-keep-memory", 0, OPT_NO_KEEP_MEMORY, 0, nullptr, "Use less memory and more disk I/O", TWO_DASHES},
    {"no-whole-archive", 0, OPT_NO_WHOLE_ARCHIVE, 0, nullptr, "Turn off --whole-archive", TWO_DASHES},
    {"noinhibit-exec", 0, OPT_NOINHIBIT_EXEC, 0, nullptr, "Create an output file even if errors occur", TWO_DASHES},
    {"noinhibit_exec", 0, OPT_NOINHIBIT_EXEC, 0, nullptr, nullptr, HIDDEN},
    {"oformat", 1, OPT_OFORMAT, 0, "TARGET", "Specify target of output file", TWO_DASHES},
    {"qmagic", 0, OPT_QMAGIC, 0, nullptr, "Ignored for Linux compatibility", ONE_DASH},
    {"Qy", 0, OPT_QY, 0, nullptr, "Ignored for SVR4 compatibility", ONE_DASH},
    {"relax", 0, OPT_RELAX, 0, nullptr, "Relax branches on certain targets", TWO_DASHES},
    {"retain-symbols-file", 1, OPT_RETAIN_SYMBOLS_FILE, 0, "FILE", "Keep only symbols listed in FILE", TWO_DASHES},
    {"rpath", 1, OPT_RPATH, 0, "PATH", "Set runtime shared library search path", ONE_DASH},
    {"rpath-link", 1, OPT_RPATH_LINK, 0, "PATH", "Set line time shared library search path", ONE_DASH},
    {"shared", 0, OPT_SHARED, 0, nullptr, "Create a shared library", ONE_DASH},
    {"Bshareable", 0, OPT_SHARED, 0, nullptr, nullptr, ONE_DASH},
    {"sort-common", 0, OPT_SORT_COMMON, 0, nullptr, "Sort common symbols by size", TWO_DASHES},
    {"sort_common", 0, OPT_SORT_COMMON, 0, nullptr, nullptr, HIDDEN},
    {"split-by-file", 0, OPT_SPLIT_BY_FILE, 0, nullptr, "Split output sections for each file", TWO_DASHES},
    {"split-by-reloc", 1, OPT_SPLIT_BY_RELOC, 0, "COUNT", "Split output sections every COUNT relocs", TWO_DASHES},
    {"stats", 0, OPT_STATS, 0, nullptr, "Print memory usage statistics", TWO_DASHES},
    {"traditional-format", 0, OPT_TRADITIONAL_FORMAT, 0, nullptr, "Use same format as native linker", TWO_DASHES},
    {"Tbss", 1, OPT_TBSS, 0, "ADDRESS", "Set address of .bss section", ONE_DASH},
    {"Tdata", 1, OPT_TDATA, 0, "ADDRESS", "Set address of .data section", ONE_DASH},
    {"Ttext", 1, OPT_TTEXT, 0, "ADDRESS", "Set address of .text section", ONE_DASH},
    {"Ur", 0, OPT_UR, 0, nullptr, "Build global constructor/destructor tables", ONE_DASH},
    {"verbose", 0, OPT_VERBOSE, 0, nullptr, "Output lots of information during link", TWO_DASHES},
    {"dll-verbose", 0, 'v', 0, nullptr, nullptr, HIDDEN},
    {"warn-common", 0, OPT_WARN_COMMON, 0, nullptr, "Warn about duplicate common symbols", TWO_DASHES},
    {"warn-constructors", 0, OPT_WARN_CONSTRUCTORS, 0, nullptr, "Warn if global constructors/destructors are seen",
     TWO_DASHES},
    {"warn-multiple-gp", 0, OPT_WARN_MULTIPLE_GP, 0, nullptr, "Warn if the multiple GP values are used", TWO_DASHES},
    {"warn-once", 0, OPT_WARN_ONCE, 0, nullptr, "Warn only once per undefined symbol", TWO_DASHES},
    {"whole-archive", 0, OPT_WHOLE_ARCHIVE, 0, nullptr, "Include all objects from following archives", TWO_DASHES},
    {"wrap", 1, OPT_WRAP, 0, "SYMBOL", "Use wrapper functions for SYMBOL", TWO_DASHES},
};
constexpr size_t ROW_COUNT = sizeof option_table / sizeof option_table[0];
// Adding or removing a row means changing this count too.
static_assert(ROW_COUNT == 86);

// True between a start-group and its end-group option; parse_command_line closes a group still
// open at the end.
bool in_group;

// Prints the usage: one line for each option row with help text, listing
// the short and long spellings of the row and of the rows that share its
// help, the help in a column from 30, then the supported targets and
// emulations.
void print_help() {
  std::printf("Usage: %s [options] file...\n", invoked_name);
  std::printf("Options:\n");
  for (size_t i = 0; i < ROW_COUNT; i++) {
    if (option_table[i].help == nullptr) continue;
    // The rows from i up to end form one entry. For Bdynamic the run takes in dy and call_shared,
    // which the outer loop then skips because they have no help.
    size_t end = i + 1;
    while (end < ROW_COUNT && option_table[end].help == nullptr) end++;
    std::string entry = "  ";
    bool any = false;
    // Short spellings come first, then the long ones in a second pass over the same rows, so an
    // entry reads "-A ARCH, --architecture ARCH".
    for (size_t j = i; j < end; j++) {
      const option_row &r = option_table[j];
      if (r.short_letter == 0 || r.mark == HIDDEN) continue;
      if (any) entry += ", ";
      entry += '-';
      entry += r.short_letter;
      if (r.arg_name != nullptr) {
        // An optional argument is shown joined to its letter, as in -F[FORMAT], while a required
        // one is set off by a space.
        if (r.arg != 2) entry += ' ';
        entry += r.arg_name;
      }
      any = true;
    }
    for (size_t j = i; j < end; j++) {
      const option_row &r = option_table[j];
      if (r.long_name == nullptr || r.mark == HIDDEN) continue;
      if (any) entry += ", ";
      entry += r.mark == TWO_DASHES ? "--" : "-";
      entry += r.long_name;
      if (r.arg_name != nullptr) {
        entry += ' ';
        entry += r.arg_name;
      }
      any = true;
    }
    size_t column = entry.size();
    // An entry that leaves no space before column 30 puts its help on the next line. "  -A ARCH,
    // --architecture ARCH" is 30 characters long and so gets a line break and 30 spaces; "  -g"
    // gets 26 spaces.
    if (column > 29) {
      entry += '\n';
      column = 0;
    }
    entry.append(column < 30 ? 30 - column : 0, ' ');
    std::printf("%s%s\n", entry.c_str(), option_table[i].help);
  }
  std::printf("%s: supported targets:", invoked_name);
  // The list ends with a null pointer. The array is freed here, the names in it are not.
  const char **names = zel_target_name_list();
  for (const char **n = names; *n != nullptr; n++) std::printf(" %s", *n);
  std::free(names);
  std::printf("\n");
  std::printf("%s: supported emulations: ", invoked_name);
  list_emulations(stdout);
  std::printf("\n");
}

// Sets the start address of a section from hexadecimal text, with or without 0x: "8000" and
// "0x8000" mean the same. Text with other characters after the number, or with no digits at all,
// is a fatal error, so no section start is recorded for it.
void parse_hex_address(const char *section_name, const char *text) {
  char *end;
  unsigned long value = std::strtoul(text, &end, 16);
  if (*end != '\0' || end == text) error_message("%P%F: invalid hex number `%s'\n", text);
  add_section_start(section_name, expr_new_int(static_cast<unsigned>(value)));
}

// Creates the table on the first name, so the pointer stays null when the option is not used. The
// caller passes the address of the pointer because it is set here. Both failures are fatal.
void add_name_to(zel_hash_table **table, const char *name) {
  if (*table == nullptr) {
    *table = static_cast<zel_hash_table *>(util::checked_malloc(sizeof(zel_hash_table)));
    if (!zel_hash_table_init_sized(*table, zel_hash_new_entry_default, 61))
      error_message("%P%F: zel_hash_table_init failed: %E\n");
  }
  if (zel_hash_lookup(*table, name, true, true) == nullptr) error_message("%P%F: zel_hash_lookup failed: %E\n");
}

// Collects repeated options into one colon-separated list: /a and then /b give "/a:/b". The first
// text is duplicated because *PATH must be a heap string that the next call can free.
void append_path(char **path, const char *text) {
  if (*path == nullptr) {
    *path = util::checked_strdup(text);
    return;
  }
  // The old list is read by the join, so it can be freed only after that.
  char *joined = util::concat_strings(*path, ":", text, nullptr);
  std::free(*path);
  *path = joined;
}

// Fills keep_hash with the words of the file, separated by any white space, and switches stripping
// to ZEL_STRIP_SOME. If the file can't be opened, the link is marked failed and the strip setting
// stays as it was.
void read_keep_symbols_file(const char *name) {
  if (link_info.strip == ZEL_STRIP_SOME) error_message("%X%P: error: duplicate retain-symbols-file\n");
  FILE *f = std::fopen(name, "r");
  if (f == nullptr) {
    // %E prints the library's last error, which fopen does not set, so it is set here before the
    // message.
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    error_message("%X%P: %s: %E\n", name);
    return;
  }
  link_info.keep_hash = static_cast<zel_hash_table *>(util::checked_malloc(sizeof(zel_hash_table)));
  if (!zel_hash_table_init(link_info.keep_hash, zel_hash_new_entry_default))
    error_message("%P%F: zel_hash_table_init failed: %E\n");
  std::string word;
  // An int, not a char, so that EOF differs from every byte value.
  int c;
  do {
    c = std::fgetc(f);
    // The end of the file ends a word just as white space does, so the last name counts even
    // without a newline after it. The empty test below skips runs of spaces and blank lines.
    if (c == EOF || std::isspace(c)) {
      if (!word.empty() && zel_hash_lookup(link_info.keep_hash, word.c_str(), true, true) == nullptr)
        error_message("%P%F: zel_hash_lookup for insertion failed: %E\n");
      word.clear();
    } else {
      word += static_cast<char>(c);
    }
  } while (c != EOF);
  std::fclose(f);
  if (link_info.strip != ZEL_STRIP_NONE) error_message("%P: `-retain-symbols-file' overrides `-s' and `-S'\n");
  link_info.strip = ZEL_STRIP_SOME;
}

// Cuts LIST at its colons in place, so it must be writable. Empty elements are skipped: "/a::/b"
// adds /a and /b.
void add_library_path_list(char *list) {
  for (char *p = list; p != nullptr;) {
    char *colon = std::strchr(p, ':');
    if (colon != nullptr) *colon = '\0';
    if (*p != '\0') add_search_dir(p, true);
    p = colon ? colon + 1 : nullptr;
  }
}

// Shared by -r, -i and -Ur, which differ only in CTORS. It also turns off page alignment,
// read-only text and the use of shared libraries.
void set_relocatable(bool ctors) {
  link_info.relocatable = true;
  build_ctor_tables = ctors;
  page_align_data = false;
  readonly_text = false;
  link_shared_libraries = false;
}

// Parses the script as soon as its option is met, so its statements take their place among the
// inputs given before and after it. KIND is 1 for -T and 2 for -c; --defsym uses 3 and sets up its
// own text.
void parse_script_now(const char *name, int kind) {
  open_script_file(name);
  script_input_kind = kind;
  script_parse();
}

// Carries out the command-line option CODE (1: an input file name) with the
// argument ARG: records inputs, libraries, search directories, scripts and
// groups, sets the link's flags and names, prints the version or the usage
// (and exits), and reads --defsym and -c/-T scripts at once.  Reports a bad
// argument fatally; nested or unbalanced groups exit with status 1, as does
// an unknown code.
void act_on(int code, const char *arg) {
  switch (code) {
    case 1:
      new_input_statement(arg, INPUT_KIND_FILE, nullptr, true);
      break;
    case 'a':
      if (std::strcmp(arg, "archive") == 0)
        link_shared_libraries = false;
      else if (std::strcmp(arg, "shared") == 0 || std::strcmp(arg, "default") == 0)
        link_shared_libraries = true;
      else
        error_message("%P%F: unrecognized -a option `%s'\n", arg);
      break;
    case 'A': add_architecture_name(arg); break;
    case 'b': add_target_statement(arg); break;
    case 'c': parse_script_now(arg, 2); break;
    case 'd': define_commons = true; break;
    case 'e': set_entry_symbol(arg, true); break;
    case 'E': export_dynamic_symbols = true; break;
    // Accepted without any effect here.
    case 'F': case 'g': case 'm': case 'O': case 'z': case OPT_EMBEDDED_RELOCS: case OPT_QMAGIC: case OPT_QY: break;
    case 'G': {
      char *end;
      // Base 0 follows the C prefixes: "16", "0x10" and "020" all give 16. A -G without a number
      // does not get here as such, because parse_command_line has already changed it to --shared.
      unsigned long v = std::strtoul(arg, &end, 0);
      if (*end != '\0') error_message("%P%F: invalid number `%s'\n", arg);
      small_data_size = static_cast<int>(v);
      break;
    }
    case 'h': shared_object_name = arg; break;
    case 'l': new_input_statement(arg, INPUT_KIND_LIBRARY, nullptr, true); break;
    case 'L': add_search_dir(arg, true); break;
    // Uses the same variable as -Map, so the later of the two options wins.
    case 'M': map_file_name = "-"; break;
    case 'n': page_align_data = false; link_shared_libraries = false; break;
    // Unlike -n, this also makes the text section writable.
    case 'N': readonly_text = page_align_data = link_shared_libraries = false; break;
    case 'o': set_output_name(arg, false); break;
    case 'r':
    case 'i': set_relocatable(false); break;
    case OPT_UR: set_relocatable(true); break;
    case 'R': {
      struct stat st;
      // An existing path that is not a directory is linked for its symbols only. A directory, and
      // also a path that stat can't find, is added to the run-time search path.
      if (stat(arg, &st) == 0 && !S_ISDIR(st.st_mode))
        new_input_statement(arg, INPUT_KIND_JUST_SYMBOLS, nullptr, true);
      else
        append_path(&run_path, arg);
      break;
    }
    case 's': link_info.strip = ZEL_STRIP_ALL; break;
    case 'S': link_info.strip = ZEL_STRIP_DEBUGGER; break;
    case 't': trace_opens = true; break;
    case 'T': parse_script_now(arg, 1); break;
    case 'u': add_forced_undefined(arg); break;
    case 'v': print_linker_version(false); version_shown = true; break;
    case 'V': print_linker_version(true); version_shown = true; break;
    case OPT_VERBOSE:
      print_linker_version(true);
      version_shown = verbose = true;
      break;
    case 'x': link_info.discard = ZEL_DISCARD_ALL; break;
    case 'X': link_info.discard = ZEL_DISCARD_L; break;
    case 'y': add_name_to(&link_info.notice_hash, arg); break;
    case 'Y': {
      // Drops a leading "P,", so "P,/usr/lib" becomes "/usr/lib". The text is copied because
      // add_library_path_list later cuts it up in place; a repeated -Y replaces the earlier list.
      const char *p = std::strncmp(arg, "P,", 2) == 0 ? arg + 2 : arg;
      std::free(library_path_option);
      library_path_option = util::checked_strdup(p);
      break;
    }
    case '(':
      // Groups can't nest, so one flag is enough to track them. It is set only after begin_group
      // has opened the group, and the end case clears it in the same way.
      if (in_group) {
        std::fprintf(stderr, "%s: may not nest groups (--help for usage)\n", invoked_name);
        util::exit_with_cleanup(1);
      }
      begin_group();
      in_group = true;
      break;
    case ')':
      if (!in_group) {
        std::fprintf(stderr, "%s: group ended before it began (--help for usage)\n", invoked_name);
        util::exit_with_cleanup(1);
      }
      end_group();
      in_group = false;
      break;
    case OPT_ASSERT:
      // The four known keywords are accepted and change nothing; another word is a fatal error.
      if (std::strcmp(arg, "definitions") != 0 && std::strcmp(arg, "nodefinitions") != 0 &&
          std::strcmp(arg, "nosymbolic") != 0 && std::strcmp(arg, "pure-text") != 0)
        error_message("%P%F: unrecognized -assert option `%s'\n", arg);
      break;
    case OPT_BDYNAMIC: link_shared_libraries = true; break;
    case OPT_BSTATIC: link_shared_libraries = false; break;
    case OPT_BSYMBOLIC: link_info.symbolic = true; break;
    case OPT_CREF: link_info.notice_all = true; break;
    case OPT_DEFSYM:
      // The argument is parsed as a small script of its own. While defsym_text is set, %S names
      // the option in messages instead of a script line, so it must be cleared once the parse is
      // over.
      push_script_text(arg);
      defsym_text = arg;
      script_input_kind = 3;
      script_parse();
      defsym_text = nullptr;
      break;
    case OPT_DYNAMIC_LINKER: dynamic_linker_path = arg; break;
    case OPT_EB: endian_choice = 1; break;
    case OPT_EL: endian_choice = 2; break;
    case OPT_FORCE_EXE_SUFFIX: exe_suffix_copy = true; break;
    case OPT_HELP:
      print_help();
      close_linker_standard_output();
      // Does not return, so the case needs no break.
      util::exit_with_cleanup(0);
    case OPT_MAP: map_file_name = arg; break;
    case OPT_NO_KEEP_MEMORY: link_info.keep_memory = false; break;
    case OPT_NO_WHOLE_ARCHIVE: whole_archive_mode = false; break;
    case OPT_WHOLE_ARCHIVE: whole_archive_mode = true; break;
    case OPT_NOINHIBIT_EXEC: keep_output_on_errors = true; break;
    case OPT_OFORMAT: set_output_format(arg, nullptr, nullptr, false); break;
    case OPT_RELAX: relax_sections = true; break;
    case OPT_RETAIN_SYMBOLS_FILE: read_keep_symbols_file(arg); break;
    case OPT_RPATH: append_path(&run_path, arg); break;
    case OPT_RPATH_LINK: append_path(&run_path_link, arg); break;
    case OPT_SHARED: link_info.shared = true; break;
    case OPT_SORT_COMMON: sort_commons = true; break;
    case OPT_SPLIT_BY_FILE: split_per_file = true; break;
    // Text that does not start with a number counts as 0.
    case OPT_SPLIT_BY_RELOC: split_reloc_count = std::atoi(arg); break;
    case OPT_STATS: print_stats = true; break;
    case OPT_TRADITIONAL_FORMAT: link_info.traditional_format = true; break;
    case OPT_TBSS: parse_hex_address(".bss", arg); break;
    case OPT_TDATA: parse_hex_address(".data", arg); break;
    case OPT_TTEXT: parse_hex_address(".text", arg); break;
    case OPT_WARN_COMMON: warn_common = true; break;
    case OPT_WARN_CONSTRUCTORS: warn_constructors = true; break;
    case OPT_WARN_MULTIPLE_GP: warn_multiple_gp = true; break;
    case OPT_WARN_ONCE: warn_once = true; break;
    case OPT_WRAP: add_name_to(&link_info.wrap_hash, arg); break;
    default:
      util::exit_with_cleanup(1);
  }
}

}  // namespace

// Only prints: the link goes on after -v, -V or --verbose. The last two also ask for the
// emulations.
void print_linker_version(bool with_emulations) {
  std::printf("wex version %s (with ZEL %s)\n", util::release_text, util::release_text);
  if (with_emulations) {
    std::printf("  Supported emulations:\n");
    std::printf("   %s\n", emulation_names());
  }
}

// Reads the whole command line and carries out each option through act_on in the order given,
// since -b, the groups and --whole-archive apply to what follows them. Several options keep
// pointers into ARGV, so the strings must last as long as the link.
void parse_command_line(int argc, char **argv) {
  // The leading dash makes the parser hand back file names in their place among the options, as
  // code 1, instead of moving them to the end.
  std::string shorts = "-";
  for (const option_row &r : option_table) {
    if (r.short_letter == 0) continue;
    shorts += r.short_letter;
    // One colon marks a required argument and two an optional one, so 'A' becomes "A:" and 'F'
    // becomes "F::".
    if (r.arg != 0) shorts += ':';
    if (r.arg == 2) shorts += ':';
  }
  std::vector<util::option_long> longs;
  // The null third field makes the parser return the row's code rather than store it. The all-zero
  // entry added below marks the end of the table.
  for (const option_row &r : option_table)
    if (r.long_name != nullptr) longs.push_back({r.long_name, r.arg, nullptr, r.code});
  longs.push_back({nullptr, 0, nullptr, 0});
  for (int i = 1; i < argc; i++) {
    // The table gives -G a required argument, so a bare -G would swallow the next word. It is
    // rewritten before parsing: in "-G foo.o" it becomes --shared, in "-G 8" it stays, and "-G8"
    // does not match at all. The cast is needed because isdigit is undefined for negative values.
    if (std::strcmp(argv[i], "-G") == 0 &&
        (i + 1 == argc || !std::isdigit(static_cast<unsigned char>(argv[i + 1][0]))))
      argv[i] = const_cast<char *>("--shared");
  }
  // Lets the parser print its own message for a bad option, which is why the '?' result below just
  // exits.
  util::opterr = 1;
  for (;;) {
    // The hook gets the first look at each position and may take several options in a row; the
    // general parser goes on only when the hook declines.
    while (hook_parse_option(argc, argv)) {
    }
    int index = 0;
    int c = util::option_parse_long_only(argc, argv, shorts.c_str(), longs.data(), &index);
    if (c == -1) break;
    if (c == '?') util::exit_with_cleanup(1);
    act_on(c, util::optarg);
  }
  // A group left open is closed quietly here, whereas an end without a start is an error in
  // act_on.
  if (in_group) {
    end_group();
    in_group = false;
  }
  // Done after all options, so the -Y directories are added after those of every -L, wherever -Y
  // stood on the command line.
  if (library_path_option != nullptr) add_library_path_list(library_path_option);
}

}  // namespace linker
