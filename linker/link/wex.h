// The linker's records and settings: link settings, statements and their
// lists, output sections, expressions, the emulation record, and the
// routines the link modules call in one another.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "linker/script.h"
#include "objlib/link/link.h"
#include "objlib/objlib.h"
#include "support/host/host.h"

namespace linker {

using objlib::zel;
using objlib::zel_link_hash_entry;
using objlib::zel_link_info;
using objlib::zel_section;
using objlib::zel_symbol;
using objlib::zel_vma;

// ---------------------------------------------------------------------------
// Link settings

// The settings of linker/link/settings.def (the script's own two are
// declared in linker/script.h).
#define LINK_SETTING(TYPE, NAME, INITIAL) extern TYPE NAME;
#include "linker/link/settings.def"
extern const objlib::zel_link_callbacks link_callbacks;

// ---------------------------------------------------------------------------
// Memory

// Zeroed memory that lives until the process ends.
void *linker_alloc(size_t size);
template <typename T> T *linker_new() { return static_cast<T *>(linker_alloc(sizeof(T))); }
char *linker_strdup(const char *text);

// ---------------------------------------------------------------------------
// Messages

void format_message(FILE *stream, const char *format, va_list args);
void info_message(const char *format, ...);
void map_message(const char *format, ...);
void stream_message(FILE *stream, const char *format, ...);
void map_space();
void map_newline();
[[noreturn]] void internal_error(const char *unit, int line);
// Closes standard output; a lost write (help text, map or messages on a
// full disk) is the fatal error "cannot write standard output".
void close_linker_standard_output();
char *demangled_name(const char *name);

// ---------------------------------------------------------------------------
// Statements

enum statement_kind {
  STMT_OUTPUT_SECTION = 0,
  STMT_ASSIGNMENT = 1,
  STMT_INPUT = 2,
  STMT_SECTION_START = 3,
  STMT_SELECTOR = 4,
  STMT_INPUT_SECTION = 5,
  STMT_OBJECT_SYMBOLS = 6,
  STMT_FILL = 7,
  STMT_DATA = 8,
  STMT_RELOC = 9,
  STMT_TARGET = 10,
  STMT_OUTPUT = 11,
  STMT_PADDING = 12,
  STMT_GROUP = 13,
  STMT_AFILE_ASECT = 14,
  STMT_CONSTRUCTORS = 15,
};

struct statement {
  statement *next;
  int kind;
};

struct statement_list {
  statement *head;
  statement **tail;
};

void list_init(statement_list *list);
void list_append(statement_list *list, statement *element, statement **field);

struct phdr_name {
  phdr_name *next;
  const char *name;
  bool used;
};

struct output_section_statement : statement {
  expr_node *address;
  statement_list children;
  output_section_statement *next_output;
  const char *name;
  bool processed;
  zel_section *bfd_section;
  uint32_t extra_flags;
  int section_type;
  memory_region *region;
  unsigned block_size;
  unsigned fill;
  int subsection_alignment;
  int section_alignment;
  expr_node *load_address;
  phdr_name *phdr_names;
  // An orphan that is not allocated: it sits at address 0 and the location
  // counter after it is the one before it.
  bool takes_no_room;
};

struct assignment_statement : statement {
  expr_node *exp;
};

struct input_statement : statement {
  const char *file_name;
  const char *local_name;
  zel *file;
  zel_symbol **cached_symbols;
  long cached_symbol_count;
  input_statement *next_linked;
  input_statement *next_created;
  bool library_pattern;
  bool searched;
  bool symbols_only;
  bool may_be_shared;
  bool all_members;
  bool symbols_added;
  const char *target_name;
  bool is_file;
};

struct section_start_statement : statement {
  const char *name;
  expr_node *address;
};

struct selector_statement : statement {
  const char *section_name;
  const char *file_name;
  statement_list children;
};

struct input_section_statement : statement {
  zel_section *section;
  input_statement *input;
};

struct fill_statement : statement {
  unsigned fill;
  zel_section *output_section;
};

struct data_statement : statement {
  int type;  // the token BYTE, SHORT, LONG or QUAD
  expr_node *exp;
  unsigned value;
  zel_section *output_section;
  zel_vma output_offset;
};

struct reloc_statement : statement {
  objlib::zel_reloc_code code;
  const objlib::zel_reloc_type_info *howto;
  zel_section *section;
  const char *name;
  expr_node *addend_exp;
  unsigned addend_value;
  zel_section *output_section;
  zel_vma output_offset;
};

struct target_statement : statement {
  const char *target;
};

struct output_statement : statement {
  const char *name;
};

struct padding_statement : statement {
  zel_vma output_offset;
  uint32_t size;
  zel_section *output_section;
  unsigned fill;
};

struct group_statement : statement {
  statement_list children;
};

enum input_kind_all {
  INPUT_KIND_LIBRARY = 0,
  INPUT_KIND_JUST_SYMBOLS = 1,
  INPUT_KIND_MARKER = 2,
  INPUT_KIND_FAKE = 3,
  INPUT_KIND_SEARCH_FILE = 4,
  INPUT_KIND_FILE = 5,
};

struct search_dir {
  search_dir *next;
  const char *name;
  bool from_command_line;
};

struct arch_name {
  const char *name;
  arch_name *next;
};

struct undefined_name {
  undefined_name *next;
  const char *name;
};

extern statement_list top_statements;
extern statement_list *current_statements;
extern statement_list all_inputs_chain;
extern statement_list linked_files_chain;
extern output_section_statement *output_section_chain;
extern output_section_statement **output_section_chain_tail;
extern output_section_statement *absolute_output_statement;
extern output_section_statement *default_common_section;
extern search_dir *search_dirs;
extern arch_name *arch_names;
extern undefined_name *forced_undefined;
extern memory_region *memory_regions;
extern const char *entry_symbol_name;
extern bool entry_from_command_line;
extern const char *current_input_target;

void statements_init();
input_statement *new_input_statement(const char *name, int kind, const char *target, bool listed);
input_statement *find_or_load_input(const char *name);
void add_section_start(const char *name, expr_node *address);
void add_reloc_statement(objlib::zel_reloc_code code, const objlib::zel_reloc_type_info *howto,
                         zel_section *section, const char *name, expr_node *addend);
void add_output_statement();
void add_architecture_name(const char *name);
void stmt_walk(void (*function)(statement *), statement *list);
void stmt_walk_all(void (*function)(statement *));
void open_all_inputs(statement *list, bool force);
void load_input_symbols(input_statement *entry, statement_list *place);
void open_input_file(input_statement *entry);
void add_file_to_link(input_statement *entry);
bool try_open_input(const char *path, input_statement *entry);
void open_output_file(const char *name);
// Claims the output (once, from the map's check or where it is opened) with
// the host, which refuses an input named so far (on the command line or in
// a script), a script read or another output on its path: the refusal, for
// the caller's message.
host::output_refusal claim_link_output();
FILE *find_script_file(const char *name);
void read_symbols_of(input_statement *entry);
input_statement *input_of(zel *file);

// ---------------------------------------------------------------------------
// Placement

output_section_statement *find_output_statement(const char *name);
output_section_statement *find_or_make_output_statement(const char *name);
// Empties the index of output-section statements by name, with their chain.
void forget_output_statements();
void init_output_section(output_section_statement *s);
void map_input_to_output(statement *list, const char *target, output_section_statement *current);
void attach_input_section(statement_list *list, zel_section *section,
                          output_section_statement *output, input_statement *input);
void place_orphan_sections();
void record_program_headers();
void reset_memory_regions();
int power_of_two(int value);

// ---------------------------------------------------------------------------
// Expressions

enum expr_kind {
  EXPR_BINARY = 0,
  EXPR_TERNARY = 1,
  EXPR_UNARY = 2,
  EXPR_NAME = 3,
  EXPR_ASSIGN = 4,
  EXPR_PROVIDE = 5,
  EXPR_INT = 8,
  EXPR_SECTION_REL = 9,
};

struct expr_node {
  int op;
  int kind;
  expr_node *left;   // binary left, ternary condition, unary child, assignment source
  expr_node *right;  // binary right, ternary true tree
  expr_node *third;  // ternary false tree
  const char *name;  // names and assignment targets
  unsigned value;    // integers and section-relative offsets
  zel_section *section;
  // Levels of recursion evaluating the tree takes (left operands of binary
  // operators are walked without recursion, so they add none).
  int depth;
};

struct expr_value {
  unsigned value;
  output_section_statement *section;
  bool valid;
};

expr_node *expr_new_section_rel(zel_section *section, unsigned offset);
expr_value expr_evaluate(expr_node *tree, output_section_statement *section, int phase, zel_vma dot,
                         zel_vma *dot_store);
expr_value expr_evaluate_absolute(expr_node *tree, output_section_statement *section, int phase);
zel_vma expr_address_value(expr_node *tree, const char *purpose, int phase);
void expr_print(expr_node *tree);

// ---------------------------------------------------------------------------
// Link passes

void perform_link();

// ---------------------------------------------------------------------------
// Emulation

struct wex_emulation {
  void (*before_parse)();
  void (*syslib)(const char *);
  void (*hll)(const char *);
  void (*after_parse)();
  void (*after_open)();
  void (*after_allocation)();
  void (*set_output_arch)();
  const char *(*choose_target)();
  void (*before_allocation)();
  const char *(*get_script)(bool *is_file);
  const char *emulation_name;
  const char *default_target_name;
  void (*finish)();
  void (*create_output_sections)();
  bool (*open_dynamic_archive)(const char *arch, search_dir *dir, input_statement *entry);
  bool (*place_orphan)(input_statement *input, zel_section *section);
  void (*after_options)();
  bool (*parse_option)(int argc, char **argv);
  bool (*unrecognized_file)(input_statement *entry);
};

extern const wex_emulation *current_emulation;
void hook_before_parse();
void hook_syslib(const char *name);
void hook_hll(const char *name);
void hook_after_parse();
void hook_after_open();
void hook_after_allocation();
void hook_set_output_arch();
const char *hook_choose_target();
void hook_before_allocation();
const char *hook_get_script(bool *is_file);
void hook_finish();
void hook_create_output_sections();
bool hook_open_dynamic_archive(const char *arch, search_dir *dir, input_statement *entry);
bool hook_place_orphan(input_statement *input, zel_section *section);
void hook_after_options();
bool hook_parse_option(int argc, char **argv);
bool hook_unrecognized_file(input_statement *entry);
void select_emulation(const char *name);
void list_emulations(FILE *stream);
const char *emulation_names();


// ---------------------------------------------------------------------------
// Options, constructor sets, output, map and cross references

[[noreturn]] void linker_main(int argc, char **argv);
void parse_command_line(int argc, char **argv);
void print_linker_version(bool with_emulations);
void ctor_add_set_entry(zel_link_hash_entry *entry, objlib::zel_reloc_code code, const char *name,
                        zel_section *section, zel_vma value);
void ctor_build_sets();
extern statement_list constructor_statements;
void write_output_file();
void print_memory_configuration();
// Asks the host for large pages under the part of the heap grown since the
// last call (the heap grows by a large reserve at a time).
void advise_heap_growth();
void map_archive_member(zel *member, const char *name);
void map_common_symbol(zel_link_hash_entry *entry, zel_vma size, zel_section *section);
void cref_add_reference(const char *name, zel *file, zel_section *section);
void print_cref_table(FILE *stream);

// A section's size: its final (cooked) size once known, else its raw size.
inline objlib::zel_size section_size(objlib::zel_section *s) { return s->cooked_size != 0 ? s->cooked_size : s->raw_size; }

}  // namespace linker
