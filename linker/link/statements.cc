// The statement list and its constructors, input files (search, loading,
// files read as scripts, groups), the output file and script files.
#include <sys/stat.h>

#include <cerrno>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "support/host/host.h"
#include "linker/link/wex.h"
#include "support/util/util.h"

namespace linker {

using namespace objlib;

statement_list top_statements;
statement_list *current_statements;
statement_list all_inputs_chain;
statement_list linked_files_chain;
output_section_statement *output_section_chain;
output_section_statement **output_section_chain_tail = &output_section_chain;
output_section_statement *absolute_output_statement;
search_dir *search_dirs;
arch_name *arch_names;
undefined_name *forced_undefined;
const char *entry_symbol_name;
bool entry_from_command_line;
const char *current_input_target;

namespace {

input_statement *first_input;  // the marker made by statements_init
bool startup_set;
statement_list *saved_group_list;
bool output_opened;

struct link_once_record {
  link_once_record *next;
  zel_section *section;
};
link_once_record *kept_link_once;

// What add_file_to_link has linked, so that it knows a second addition of
// an input or of its file at once, and the end of the library's input list,
// so that a link of many files does not walk both lists for every one.
std::unordered_set<const input_statement *> linked_inputs;
std::unordered_set<const zel *> linked_records;
zel **input_files_tail;

template <typename T> T *new_statement(int kind, statement_list *list) {
  T *s = linker_new<T>();
  s->kind = kind;
  if (list != nullptr) list_append(list, s, &s->next);
  return s;
}

}  // namespace

void list_init(statement_list *list) {
  list->head = nullptr;
  list->tail = &list->head;
}

void list_append(statement_list *list, statement *element, statement **field) {
  *list->tail = element;
  list->tail = field;
}

void statements_init() {
  list_init(&top_statements);
  list_init(&all_inputs_chain);
  list_init(&linked_files_chain);
  linked_inputs.clear();
  linked_records.clear();
  input_files_tail = nullptr;
  output_section_chain = nullptr;
  output_section_chain_tail = &output_section_chain;
  forget_output_statements();
  current_statements = &top_statements;
  first_input = new_input_statement(nullptr, INPUT_KIND_MARKER, nullptr, true);
  absolute_output_statement = find_or_make_output_statement("*ABS*");
  absolute_output_statement->bfd_section = &zel_abs_section;
}

input_statement *new_input_statement(const char *name, int kind, const char *target, bool listed) {
  input_statement *p = new_statement<input_statement>(STMT_INPUT, listed ? current_statements : nullptr);
  p->target_name = target;
  p->file_name = p->local_name = name;
  p->may_be_shared = link_shared_libraries;
  p->all_members = whole_archive_mode;
  any_input_named = true;
  switch (kind) {
    case INPUT_KIND_LIBRARY:
      p->library_pattern = p->searched = p->is_file = true;
      p->local_name = util::concat_strings("-l", name, nullptr);
      break;
    case INPUT_KIND_JUST_SYMBOLS:
      p->symbols_only = p->is_file = true;
      break;
    case INPUT_KIND_MARKER:
      p->searched = true;
      break;
    case INPUT_KIND_FAKE:
      break;
    case INPUT_KIND_SEARCH_FILE:
      p->searched = p->is_file = true;
      break;
    case INPUT_KIND_FILE:
      p->is_file = true;
      break;
    default:
      internal_error("wexlang", __LINE__);
  }
  list_append(&all_inputs_chain, p, reinterpret_cast<statement **>(&p->next_created));
  // A file named as an input is noted as the run's input at once: no
  // output may be written over it. One that turns out to be an output
  // is refused where it is opened.
  if (!p->library_pattern && name != nullptr) host::note_input(name, name);
  return p;
}

void add_input_file(const char *name, input_kind kind, const char *target) {
  new_input_statement(name, kind, target, true);
  any_input_named = true;
}

input_statement *find_or_load_input(const char *name) {
  input_statement *found = nullptr;
  for (input_statement *p = static_cast<input_statement *>(all_inputs_chain.head); p != nullptr;
       p = p->next_created) {
    if (p->file_name == nullptr ? name == nullptr : (name != nullptr && std::strcmp(p->file_name, name) == 0)) {
      found = p;
      break;
    }
  }
  if (found == nullptr) found = new_input_statement(name, INPUT_KIND_FILE, chosen_target_name, false);
  if (!found->symbols_added && found->is_file && found->file_name != nullptr) load_input_symbols(found, nullptr);
  return found;
}

void add_forced_undefined(const char *name) {
  undefined_name *u = linker_new<undefined_name>();
  u->name = linker_strdup(name);
  u->next = forced_undefined;
  forced_undefined = u;
}

void set_output_name(const char *name, bool from_script) {
  if (output_name_set && from_script) return;
  output_file_name = name;
  output_name_set = true;
}

void set_output_format(const char *name, const char *big, const char *little, bool from_script) {
  if (output_target_name != nullptr && from_script) return;
  if (endian_choice == 1 && big != nullptr)
    output_target_name = big;
  else if (endian_choice == 2 && little != nullptr)
    output_target_name = little;
  else
    output_target_name = name;
}

void add_target_statement(const char *name) {
  new_statement<target_statement>(STMT_TARGET, current_statements)->target = name;
}

void add_section_start(const char *name, expr_node *address) {
  section_start_statement *s = new_statement<section_start_statement>(STMT_SECTION_START, current_statements);
  s->name = name;
  s->address = address;
}

void set_entry_symbol(const char *name, bool from_command_line) {
  if (entry_symbol_name != nullptr && !from_command_line && entry_from_command_line) return;
  entry_symbol_name = name;
  entry_from_command_line = from_command_line;
}

void add_fill_statement(unsigned value) { new_statement<fill_statement>(STMT_FILL, current_statements)->fill = value; }

void add_data_statement(int kind, expr_node *expression) {
  data_statement *s = new_statement<data_statement>(STMT_DATA, current_statements);
  s->type = kind;
  s->exp = expression;
}

void add_assignment_statement(expr_node *expression) {
  new_statement<assignment_statement>(STMT_ASSIGNMENT, current_statements)->exp = expression;
}

void add_reloc_statement(zel_reloc_code code, const zel_reloc_type_info *howto, zel_section *section,
                         const char *name, expr_node *addend) {
  reloc_statement *s = new_statement<reloc_statement>(STMT_RELOC, current_statements);
  s->code = code;
  s->howto = howto;
  s->section = section;
  s->name = name;
  s->addend_exp = addend;
}

void add_bare_statement(bare_statement_kind kind) { new_statement<statement>(kind, current_statements); }

void add_output_statement() {
  new_statement<output_statement>(STMT_OUTPUT, current_statements)->name = output_file_name;
}

void set_startup_file(const char *name) {
  if (startup_set) error_message("%P%F: multiple STARTUP files\n");
  startup_set = true;
  first_input->file_name = first_input->local_name = name;
  first_input->is_file = true;
}

void begin_group() {
  group_statement *g = new_statement<group_statement>(STMT_GROUP, current_statements);
  list_init(&g->children);
  saved_group_list = current_statements;
  current_statements = &g->children;
}

void end_group() {
  current_statements = &top_statements;
  saved_group_list = nullptr;
}

void add_map_letters(const char *) {}
void set_float_mode(bool) {}

void add_search_dir(const char *name, bool from_command_line) {
  search_dir *d = linker_new<search_dir>();
  d->name = name;
  d->from_command_line = from_command_line;
  search_dir **tail = &search_dirs;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = d;
}

void add_architecture_name(const char *name) {
  arch_name *a = linker_new<arch_name>();
  char *copy = linker_strdup(name);
  for (char *p = copy; *p; p++) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  a->name = copy;
  arch_name **tail = &arch_names;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = a;
}

void set_output_architecture(const char *name) {
  const zel_arch_info *arch = zel_find_arch_by_name(name);
  if (arch == nullptr) error_message("%P%F: cannot represent machine `%s'\n", name);
  output_architecture = arch;
}

// ---------------------------------------------------------------------------
// Walking

void stmt_walk(void (*function)(statement *), statement *list) {
  for (statement *s = list; s != nullptr; s = s->next) {
    function(s);
    switch (s->kind) {
      case STMT_OUTPUT_SECTION:
        stmt_walk(function, static_cast<output_section_statement *>(s)->children.head);
        break;
      case STMT_SELECTOR:
        stmt_walk(function, static_cast<selector_statement *>(s)->children.head);
        break;
      case STMT_GROUP:
        stmt_walk(function, static_cast<group_statement *>(s)->children.head);
        break;
      case STMT_CONSTRUCTORS:
        stmt_walk(function, constructor_statements.head);
        break;
      case STMT_AFILE_ASECT:
        internal_error("wexlang", __LINE__);
      default:
        break;
    }
  }
}

void stmt_walk_all(void (*function)(statement *)) { stmt_walk(function, top_statements.head); }

// ---------------------------------------------------------------------------
// Inputs

input_statement *input_of(zel *file) {
  return file != nullptr ? static_cast<input_statement *>(file->user_data) : nullptr;
}

// ---------------------------------------------------------------------------
// Files read that must not be the output

namespace {

// A file read once the outputs are claimed (a library found by search, a
// member of a group, a script read as an input or included by one) is
// refused as the named inputs are when it is the output or the map; the
// file of that name, which the output replaces only at the end, stays as
// it was.
void refuse_output_as_input(const char *input, const char *written) {
  if (written != nullptr) error_message("%P%F: output file %s is the same file as the input %s\n", written, input);
}

}  // namespace

bool try_open_input(const char *path, input_statement *entry) {
  zel_set_error_code(ZEL_ERROR_NONE);
  entry->file = zel_open_for_reading(linker_strdup(path), entry->target_name);
  if (entry->file == nullptr && zel_get_error_code() == ZEL_ERROR_INVALID_TARGET)
    error_message("%F%P: invalid ZEL target `%s'\n", entry->target_name);
  if (verbose) info_message("attempt to open %s %s\n", path, entry->file ? "succeeded" : "failed");
  if (entry->file == nullptr) return false;
  refuse_output_as_input(path, host::note_input(path));
  entry->file->user_data = entry;
  return true;
}

namespace {

bool search_for(input_statement *entry, const char *arch) {
  if (!entry->library_pattern && try_open_input(entry->file_name, entry)) return true;
  for (search_dir *d = search_dirs; d != nullptr; d = d->next) {
    if (entry->may_be_shared && !link_info.relocatable && hook_open_dynamic_archive(arch, d, entry))
      return true;
    std::string path;
    if (entry->library_pattern)
      path = std::string(d->name) + "/lib" + entry->file_name + arch + ".a";
    else if (entry->file_name[0] == '.' || entry->file_name[0] == '/')
      path = entry->file_name;
    else
      path = std::string(d->name) + "/" + entry->file_name;
    if (try_open_input(path.c_str(), entry)) {
      entry->file_name = linker_strdup(path.c_str());
      return true;
    }
  }
  return false;
}

void add_symbols(zel *file) {
  if (!file->target->add_symbols_to_link(file, &link_info))
    error_message("%F%B: could not read symbols: %E\n", file);
}

}  // namespace

void open_input_file(input_statement *entry) {
  if (entry->file != nullptr) return;
  if (!entry->searched) {
    if (try_open_input(entry->file_name, entry)) return;
  } else {
    for (arch_name *a = arch_names; a != nullptr; a = a->next)
      if (search_for(entry, a->name)) return;
  }
  error_message("%F%P: cannot open %s: %E\n", entry->local_name);
}

// Opens the input ENTRY and adds its symbols to the link once: an object as
// it is, an archive by the members its symbols call for (all of them with
// --whole-archive), and a file that is neither is read as a linker script
// whose statements go at PLACE (the emulation may claim it first).
// Unrecognised, ambiguous and unreadable inputs are fatal.
void load_input_symbols(input_statement *entry, statement_list *place) {
  if (entry->symbols_added) return;
  advise_heap_growth();
  open_input_file(entry);
  zel *file = entry->file;
  const char **matches = nullptr;
  zel_set_error_code(ZEL_ERROR_WRONG_FORMAT);
  bool is_archive = zel_recognize_format(file, ZEL_ARCHIVE);
  // An archive whose index or member headers cannot be read is reported as
  // the archive it is, not tried as an object or a script.
  zel_error_code archive_code = zel_get_error_code();
  if (!is_archive && archive_code != ZEL_ERROR_WRONG_FORMAT && archive_code != ZEL_ERROR_FILE_NOT_RECOGNIZED)
    error_message("%F%B: file not recognized: %E\n", file);
  if (!is_archive && !zel_recognize_format_list(file, ZEL_OBJECT, &matches)) {
    zel_error_code code = zel_get_error_code();
    if (code == ZEL_ERROR_FILE_AMBIGUOUSLY_RECOGNIZED) {
      error_message("%B: file not recognized: %E\n", file);
      error_message("%B: matching formats:", file);
      for (const char **m = matches; m && *m; m++) error_message(" %s", *m);
      error_message("%F\n");
    }
    if ((code != ZEL_ERROR_WRONG_FORMAT && code != ZEL_ERROR_FILE_NOT_RECOGNIZED) || place == nullptr) error_message("%F%B: file not recognized: %E\n", file);
    zel_close_file(file);
    entry->file = nullptr;
    if (hook_unrecognized_file(entry)) return;
    open_script_file(entry->file_name);
    statement_list *saved = current_statements;
    current_statements = place;
    reading_input_as_script = true;
    script_input_kind = 1;
    script_parse();
    reading_input_as_script = false;
    current_statements = saved;
    return;
  }
  if (!is_archive) {
    add_file_to_link(entry);
    if (trace_opens || verbose) info_message("%I\n", entry);
    add_symbols(file);
  } else if (entry->all_members) {
    for (zel *member = file->target->open_next_member(file, nullptr); member != nullptr;
         member = file->target->open_next_member(file, member)) {
      if (!zel_recognize_format(member, ZEL_OBJECT))
        error_message("%F%B: object %B in archive is not object\n", file, member);
      if (!link_info.callbacks->archive_member_included(&link_info, member, "--whole-archive")) std::abort();
      add_symbols(member);
    }
  } else {
    add_symbols(file);
  }
  entry->symbols_added = true;
}

// Adds the opened input ENTRY to the files linked (the chain and the input
// list of the link), and keeps only the first of each group of link-once
// sections of one name, warning about a duplicate or a different size as
// the section asks.  A section aligned beyond the 32-bit space is fatal;
// the same input twice is an internal error.
void add_file_to_link(input_statement *entry) {
  if (!linked_inputs.insert(entry).second || !linked_records.insert(entry->file).second)
    internal_error("wexlang", __LINE__);
  if (entry->file == output_file) internal_error("wexlang", __LINE__);
  list_append(&linked_files_chain, entry, reinterpret_cast<statement **>(&entry->next_linked));
  zel *file = entry->file;
  zel **tail = input_files_tail != nullptr ? input_files_tail : &link_info.input_files;
  while (*tail != nullptr) tail = &(*tail)->link_next;
  *tail = file;
  input_files_tail = &file->link_next;
  file->user_data = entry;
  zel_set_gpsize(file, small_data_size);
  for (zel_section *s = file->sections; s != nullptr; s = s->next) {
    // An alignment above 2**31 (read from an object's alignment field) can be
    // met by no address of the 32-bit space.
    if (s->alignment_power >= 32)
      error_message("%P%F: %B: section `%s' asks for an alignment of 2**%u, beyond the 32-bit address space\n",
                    file, s->name, s->alignment_power);
    if ((s->flags & SEC_LINK_ONCE) == 0) continue;
    link_once_record *kept = kept_link_once;
    while (kept != nullptr && std::strcmp(kept->section->name, s->name) != 0) kept = kept->next;
    if (kept == nullptr) {
      link_once_record *r = linker_new<link_once_record>();
      r->section = s;
      r->next = kept_link_once;
      kept_link_once = r;
      continue;
    }
    switch (s->flags & SEC_LINK_DUPLICATES) {
      case SEC_LINK_DUPLICATES_ONE_ONLY:
        error_message("%P: %B: warning: ignoring duplicate section `%s'\n", file, s->name);
        break;
      case SEC_LINK_DUPLICATES_SAME_SIZE:
      case SEC_LINK_DUPLICATES_SAME_CONTENTS:
        if (s->raw_size != kept->section->raw_size)
          error_message("%P: %B: warning: duplicate section `%s' has different size\n", file, s->name);
        break;
      default:
        break;
    }
    s->output_section = &zel_abs_section;
  }
}

// Opens the inputs named in the statement LIST and loads their symbols, in
// order, with the input format of the last TARGET: a group is read again
// while new undefined symbols appear (FORCE rescans its archives), and the
// statements of an input that is a script are spliced in after it.
void open_all_inputs(statement *list, bool force) {
  for (statement *s = list; s != nullptr; s = s->next) {
    switch (s->kind) {
      case STMT_OUTPUT_SECTION:
        open_all_inputs(static_cast<output_section_statement *>(s)->children.head, force);
        break;
      case STMT_CONSTRUCTORS:
        open_all_inputs(constructor_statements.head, force);
        break;
      case STMT_GROUP: {
        zel_link_hash_entry *undefs;
        do {
          undefs = link_info.hash->undefs_tail;
          open_all_inputs(static_cast<group_statement *>(s)->children.head, true);
        } while (undefs != link_info.hash->undefs_tail);
        break;
      }
      case STMT_TARGET:
        current_input_target = static_cast<target_statement *>(s)->target;
        break;
      case STMT_SELECTOR: {
        selector_statement *sel = static_cast<selector_statement *>(s);
        if (sel->file_name != nullptr) find_or_load_input(sel->file_name);
        open_all_inputs(sel->children.head, force);
        break;
      }
      case STMT_INPUT: {
        input_statement *entry = static_cast<input_statement *>(s);
        if (!entry->is_file) break;
        // A file is opened with the target of the last -b or TARGET before it.
        if (entry->target_name == nullptr) entry->target_name = current_input_target;
        if (force && entry->file != nullptr && entry->file->kind == ZEL_ARCHIVE) entry->symbols_added = false;
        statement_list place;
        list_init(&place);
        load_input_symbols(entry, &place);
        if (place.head != nullptr) {
          *place.tail = s->next;
          s->next = place.head;
          if (current_statements->tail == &s->next) current_statements->tail = place.tail;
        }
        break;
      }
      default:
        break;
    }
  }
}

// ---------------------------------------------------------------------------
// The output file

namespace {
bool output_claimed;
}  // namespace

host::output_refusal claim_link_output() {
  if (output_claimed) return {};
  host::output_refusal refused = host::claim_output(output_file_name);
  output_claimed = refused.clash == host::output_clash::none;
  return refused;
}

// Creates the output file NAME (once) in the output format chosen, refusing
// an output that is one of the inputs: the output is written beside the
// file of its name, which stays as it was until the finished output
// replaces it (a failed link leaves it so); its architecture set, the
// link's symbol table created and the file's paging and text flags set
// from the options. Every failure is fatal.
void open_output_file(const char *name) {
  if (output_opened) internal_error("wexlang", __LINE__);
  output_opened = true;
  host::output_refusal refused = claim_link_output();
  if (refused.clash == host::output_clash::noted_input)
    error_message("%P%F: output file %s is the same file as the input %s\n", name, refused.other);
  const char *target = output_target_name;
  if (target == nullptr) target = current_input_target;
  if (target == nullptr) target = chosen_target_name;
  zel_set_error_code(ZEL_ERROR_NONE);
  output_file = zel_open_output(linker_strdup(name), target);
  if (output_file == nullptr) {
    if (zel_get_error_code() == ZEL_ERROR_INVALID_TARGET) error_message("%P%F: target %s not found\n", target);
    error_message("%P%F: cannot open output file %s: %E\n", name);
  }
  if (!zel_set_file_format(output_file, ZEL_OBJECT))
    error_message("%P%F:%s: can not make object file: %E\n", name);
  const zel_arch_info *arch = output_architecture ? output_architecture : &zel_i386_arch;
  if (!output_file->target->set_architecture(output_file, arch->arch_code, arch->machine))
    error_message("%P%F:%s: can not set architecture: %E\n", name);
  link_info.hash = output_file->target->create_link_table(output_file);
  if (link_info.hash == nullptr) error_message("%P%F: can not create link hash table: %E\n");
  zel_set_gpsize(output_file, small_data_size);
  hook_set_output_arch();
  if (page_align_data && !link_info.relocatable)
    output_file->file_flags |= D_PAGED;
  else
    output_file->file_flags &= ~D_PAGED;
  if (readonly_text)
    output_file->file_flags |= WP_TEXT;
  else
    output_file->file_flags &= ~WP_TEXT;
  if (link_info.traditional_format)
    output_file->file_flags |= ZEL_TRADITIONAL_FORMAT;
  else
    output_file->file_flags &= ~ZEL_TRADITIONAL_FORMAT;
}

// ---------------------------------------------------------------------------
// Script files

FILE *find_script_file(const char *name) {
  FILE *f = std::fopen(name, "r");
  if (verbose) info_message("%s%s\n", f ? "opened script file " : "cannot find script file ", name);
  if (f != nullptr) return f;
  for (search_dir *d = search_dirs; d != nullptr; d = d->next) {
    std::string path = std::string(d->name) + "/" + name;
    f = std::fopen(path.c_str(), "r");
    if (verbose) info_message("%s%s\n", f ? "opened script file " : "cannot find script file ", path.c_str());
    if (f != nullptr) return f;
  }
  return nullptr;
}

void open_script_file(const char *name) {
  FILE *f = find_script_file(name);
  if (f == nullptr) {
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    error_message("%P%F: cannot open linker script file %s: %E\n", name);
  }
  struct stat status;
  // A directory opens, but its first read fails: refused here with its
  // name and the reason.
  if (fstat(fileno(f), &status) == 0 && S_ISDIR(status.st_mode)) {
    std::fclose(f);
    errno = EISDIR;
    zel_set_error_code(ZEL_ERROR_SYSTEM_CALL);
    error_message("%P%F: cannot open linker script file %s: %E\n", name);
  }
  if (fstat(fileno(f), &status) == 0) refuse_output_as_input(name, host::note_input(status, name));
  push_script_file(f, name);
  script_file_name = name;
  script_line_number = 1;
  script_file_seen = true;
}

}  // namespace linker
