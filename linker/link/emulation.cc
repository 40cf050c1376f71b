// The emulation interface and the ELF i386 emulation: its hooks for
// dynamic libraries, needed libraries, dynamic sections, orphan sections
// and the choice among its five built-in scripts.
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "linker/link/wex.h"
#include "support/host/host.h"
#include "support/util/util.h"
#include "script_parser.h"

namespace linker {

using namespace objlib;

const wex_emulation *current_emulation;

namespace {

enum script_kind { NORMAL, WRITABLE_TEXT, SHARED, RELOCATABLE, RELOCATABLE_CTORS };

// One built-in script text, for the kind of link KIND: the output format and
// entry point, the sections in the i386 ELF order from 0x08048000 (from 0
// in a relocatable link, after the headers in a shared one), the data
// aligned to a new page unless the text is writable, the symbols _etext,
// _edata, __bss_start and _end (not in a relocatable link), CONSTRUCTORS
// unless the link is relocatable without constructors, and the debugging
// sections at 0.  Returns the text.
std::string build_script(script_kind kind) {
  bool reloc = kind == RELOCATABLE || kind == RELOCATABLE_CTORS;
  std::string at = reloc ? " 0" : "";
  std::string s;
  s += "OUTPUT_FORMAT(\"elf32-i386\", \"elf32-i386\", \"elf32-i386\")\n";
  s += "OUTPUT_ARCH(i386)\n";
  s += "ENTRY(_start)\n";
  if (!reloc) s += "SEARCH_DIR(/usr/local/i386-elf/lib);\n";
  s += "SECTIONS\n{\n";
  if (kind == SHARED)
    s += "  . = SIZEOF_HEADERS;\n";
  else if (!reloc)
    s += "  . = 0x08048000 + SIZEOF_HEADERS;\n";
  auto plain = [&](const char *name) { s += std::string("  ") + name + at + " : { *(" + name + ") }\n"; };
  if (kind != SHARED) plain(".interp");
  plain(".hash");
  plain(".dynsym");
  plain(".dynstr");
  for (const char *r : {".text", ".data", ".rodata", ".got", ".ctors", ".dtors", ".init", ".fini", ".bss", ".plt"}) {
    plain((std::string(".rel") + r).c_str());
    plain((std::string(".rela") + r).c_str());
  }
  s += "  .init" + at + " : { *(.init) } = 0x9090\n";
  plain(".plt");
  s += "  .text" + at + " :\n  {\n    *(.text)\n    *(.orv.warning)\n  } = 0x9090\n";
  if (!reloc) s += "  _etext = .;\n  PROVIDE (etext = .);\n";
  s += "  .fini" + at + " : { *(.fini) } = 0x9090\n";
  plain(".rodata");
  plain(".rodata1");
  if (kind == WRITABLE_TEXT)
    s += "  . = .;\n";
  else if (!reloc)
    s += "  . = ALIGN(0x1000) + (ALIGN(8) & (0x1000 - 1));\n";
  if (kind == RELOCATABLE)
    s += "  .data" + at + " :\n  {\n    *(.data)\n  }\n";
  else
    s += "  .data" + at + " :\n  {\n    *(.data)\n    CONSTRUCTORS\n  }\n";
  plain(".data1");
  plain(".ctors");
  plain(".dtors");
  s += "  .got" + at + " : { *(.got.plt) *(.got) }\n";
  plain(".dynamic");
  plain(".sdata");
  if (!reloc) s += "  _edata = .;\n  PROVIDE (edata = .);\n  __bss_start = .;\n";
  s += "  .sbss" + at + " : { *(.sbss) *(.scommon) }\n";
  s += "  .bss" + at + " :\n  {\n    *(.dynbss)\n    *(.bss)\n    *(COMMON)\n  }\n";
  if (!reloc) s += "  _end = .;\n  PROVIDE (end = .);\n";
  for (const char *d : {".stab", ".stabstr", ".stab.excl", ".stab.exclstr", ".stab.index", ".stab.indexstr",
                        ".comment", ".debug", ".debug_srcinfo", ".debug_aranges", ".debug_pubnames",
                        ".debug_sfnames", ".line"})
    s += std::string("  ") + d + " 0 : { *(" + d + ") }\n";
  s += "}\n";
  return s;
}

const std::string normal_text = build_script(NORMAL);
const std::string writable_text = build_script(WRITABLE_TEXT);
const std::string shared_text = build_script(SHARED);
const std::string relocatable_text = build_script(RELOCATABLE);
const std::string relocatable_ctors_text = build_script(RELOCATABLE_CTORS);

const char *elf_i386_get_script(bool *is_file) {
  *is_file = false;
  if (link_info.relocatable && build_ctor_tables) return relocatable_ctors_text.c_str();
  if (link_info.relocatable) return relocatable_text.c_str();
  if (!readonly_text) return writable_text.c_str();
  if (!page_align_data) return normal_text.c_str();
  if (link_info.shared) return shared_text.c_str();
  return normal_text.c_str();
}

const char *default_choose_target() {
  const char *from_env = std::getenv("ORVTARGET");
  return from_env != nullptr ? from_env : current_emulation->default_target_name;
}

void default_set_output_arch() {
  const zel_arch_info *arch = output_architecture ? output_architecture : &zel_i386_arch;
  output_file->target->set_architecture(output_file, arch->arch_code, arch->machine);
}

void syslib_ignored(const char *) { info_message("%S SYSLIB ignored\n"); }
void hll_ignored(const char *) { info_message("%S HLL ignored\n"); }
void default_after_parse() {}
void default_after_allocation() {}

void elf_i386_before_parse() {
  output_architecture = &zel_i386_arch;
  link_shared_libraries = true;
}

bool elf_i386_open_dynamic_archive(const char *arch, search_dir *dir, input_statement *entry) {
  if (!entry->library_pattern) return false;
  std::string path = std::string(dir->name) + "/lib" + entry->file_name + arch + ".so";
  if (!try_open_input(path.c_str(), entry)) return false;
  const char *name = entry->file_name;
  entry->file_name = linker_strdup(path.c_str());
  if (zel_recognize_format(entry->file, ZEL_OBJECT) && (entry->file->file_flags & DYNAMIC) != 0) {
    if (!entry->library_pattern || !entry->searched) internal_error("eelf_i386", __LINE__);
    std::string needed = std::string("lib") + name + arch + ".so";
    zel_elf_set_needed_name(entry->file, linker_strdup(needed.c_str()));
  }
  return true;
}

const char *base_name(const char *path) {
  const char *slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

bool try_needed_file(const char *path, zel_elf_needed *needed) {
  zel *file = zel_open_for_reading(linker_strdup(path), output_file->target->name);
  if (file == nullptr) return false;
  if (!zel_recognize_format(file, ZEL_OBJECT) || (file->file_flags & DYNAMIC) == 0) {
    zel_close_file(file);
    return false;
  }
  struct stat st;
  if (zel_stat(file, &st) != 0) error_message("%F%P:%B: zel_stat failed: %E\n", file);
  const char *so = std::strstr(needed->name, ".so.");
  for (input_statement *p = static_cast<input_statement *>(all_inputs_chain.head); p; p = p->next_created) {
    if (p->file == nullptr) continue;
    struct stat other;
    if (zel_stat(p->file, &other) != 0) {
      error_message("%P:%B: zel_stat failed: %E\n", p->file);
      continue;
    }
    if (host::same_identity(st, other)) return true;
    if (std::strchr(needed->name, '/') == nullptr && so != nullptr) {
      const char *n = zel_elf_get_needed_name(p->file);
      const char *b = base_name(n != nullptr ? n : p->file_name);
      size_t prefix = static_cast<size_t>(so - needed->name) + 4;
      if (std::strncmp(b, needed->name, prefix) == 0)
        error_message("%P: warning: %s, needed by %B, may conflict with %s\n", needed->name, needed->by, b);
    }
  }
  zel_elf_set_needed_name(file, "");
  if (!file->target->add_symbols_to_link(file, &link_info))
    error_message("%F%B: could not read symbols: %E\n", file);
  return true;
}

bool search_path_list(const char *list, zel_elf_needed *needed) {
  std::string paths = list;
  size_t start = 0;
  for (;;) {
    size_t colon = paths.find(':', start);
    std::string element = paths.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    std::string candidate = element.empty() ? std::string(needed->name) : element + "/" + needed->name;
    if (try_needed_file(candidate.c_str(), needed)) return true;
    if (colon == std::string::npos) return false;
    start = colon + 1;
  }
}

void elf_i386_after_open() {
  if (link_info.relocatable || link_info.shared) return;
  zel_elf_needed *list = zel_elf_get_needed_list(output_file, &link_info);
  for (zel_elf_needed *n = list; n != nullptr; n = n->next) {
    bool repeated = false;
    for (zel_elf_needed *e = list; e != n; e = e->next)
      if (std::strcmp(e->name, n->name) == 0) repeated = true;
    if (repeated) continue;
    bool present = false;
    for (input_statement *p = static_cast<input_statement *>(all_inputs_chain.head); p && !present;
         p = p->next_created) {
      if (p->file_name != nullptr && std::strcmp(p->file_name, n->name) == 0) present = true;
      const char *needed_name = p->file ? zel_elf_get_needed_name(p->file) : nullptr;
      if (needed_name != nullptr && std::strcmp(needed_name, n->name) == 0) present = true;
      if (p->searched && p->file_name != nullptr && std::strchr(n->name, '/') == nullptr &&
          std::strcmp(base_name(p->file_name), n->name) == 0)
        present = true;
    }
    if (present) continue;
    bool found = false;
    if (run_path_link != nullptr) found = search_path_list(run_path_link, n);
    if (!found && run_path != nullptr) found = search_path_list(run_path, n);
    if (!found && run_path == nullptr && run_path_link == nullptr) {
      const char *env = std::getenv("WEX_RUN_PATH");
      if (env != nullptr) found = search_path_list(env, n);
    }
    for (search_dir *d = search_dirs; d != nullptr && !found; d = d->next) {
      if (d->from_command_line) continue;
      std::string candidate = std::string(d->name) + "/" + n->name;
      found = try_needed_file(candidate.c_str(), n);
    }
    if (!found) error_message("%P: warning: %s, needed by %B, not found\n", n->name, n->by);
  }
}

void record_assignments(expr_node *tree) {
  if (tree == nullptr) return;
  switch (tree->kind) {
    case EXPR_BINARY:
      record_assignments(tree->left);
      record_assignments(tree->right);
      break;
    case EXPR_TERNARY:
      record_assignments(tree->left);
      record_assignments(tree->right);
      record_assignments(tree->third);
      break;
    case EXPR_UNARY:
      record_assignments(tree->left);
      break;
    case EXPR_ASSIGN:
      if (std::strcmp(tree->name, ".") != 0 &&
          !zel_elf32_record_assignment(output_file, &link_info, tree->name, false))
        error_message("%P%F: failed to record assignment to %s: %E\n", tree->name);
      record_assignments(tree->left);
      break;
    case EXPR_PROVIDE:
      if (zel_link_hash_lookup(link_info.hash, tree->name, false, false, false) != nullptr &&
          !zel_elf32_record_assignment(output_file, &link_info, tree->name, true))
        error_message("%P%F: failed to record assignment to %s: %E\n", tree->name);
      record_assignments(tree->left);
      break;
    default:
      break;
  }
}

void assignment_walk(statement *s) {
  if (s->kind == STMT_ASSIGNMENT) record_assignments(static_cast<assignment_statement *>(s)->exp);
}

void elf_i386_before_allocation() {
  stmt_walk_all(assignment_walk);
  const char *rpath = run_path != nullptr ? run_path : std::getenv("WEX_RUN_PATH");
  zel_section *interp = nullptr;
  if (!zel_elf32_compute_dynamic_sizes(output_file, shared_object_name, rpath, export_dynamic_symbols, &link_info,
                                       &interp))
    error_message("%P%F: failed to set dynamic section sizes: %E\n");
  if (dynamic_linker_path != nullptr && interp != nullptr) {
    interp->contents = reinterpret_cast<uint8_t *>(const_cast<char *>(dynamic_linker_path));
    interp->raw_size = static_cast<zel_size>(std::strlen(dynamic_linker_path) + 1);
  }
  for (input_statement *p = static_cast<input_statement *>(linked_files_chain.head); p; p = p->next_linked) {
    if (p->symbols_only) continue;
    zel_section *s = zel_find_section(p->file, ".orv.warning");
    if (s == nullptr) continue;
    char *text = static_cast<char *>(util::checked_malloc(s->raw_size + 1));
    if (!zel_read_section_contents(p->file, s, text, 0, s->raw_size))
      error_message("%F%B: Can't read contents of section .orv.warning: %E\n", p->file);
    text[s->raw_size] = '\0';
    if (!link_info.callbacks->warning(&link_info, text, nullptr, p->file, nullptr, 0))
      internal_error("eelf_i386", __LINE__);
    if (s->reloc_done) std::abort();
    s->raw_size = s->cooked_size = 0;
  }
}

// The first output-section statement, in the order of the statement list,
// whose name begins with ".rel" and that has its library section: the
// anchor of an orphan relocation section.
output_section_statement *anchor_rel;

void find_rel_anchor(statement *s) {
  if (anchor_rel != nullptr || s->kind != STMT_OUTPUT_SECTION) return;
  output_section_statement *o = static_cast<output_section_statement *>(s);
  if (o->bfd_section != nullptr && std::strncmp(o->name, ".rel", 4) == 0) anchor_rel = o;
}

bool is_identifier(const char *name) {
  for (const char *p = name; *p; p++)
    if (!((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') || *p == '_'))
      return false;
  return true;
}

// The last section of the output file when the library's record of the
// section it made last still tells it (that section ends the list and no
// section came or went since), else null.
zel_section *output_sections_end() {
  zel_section *last = output_file->last_made_section;
  if (last == nullptr || last->owner != output_file || last->next != nullptr ||
      output_file->last_made_count != output_file->section_count)
    return nullptr;
  return last;
}

// Places the allocated input SECTION of INPUT that no script statement
// selected: into the output section of the same name when there is one
// (warning sections into .text), else into a new output section of its
// name after the output section of its kind (.bss, .data, .rel*, .rodata,
// .text), with __start_NAME and __stop_NAME symbols around it when the
// name is an identifier and build_ctor_tables is set.  Returns false for a section that is not
// allocated or has no anchor of its kind, so that the generic placement
// takes it.
bool elf_i386_place_orphan(input_statement *input, zel_section *section) {
  if ((section->flags & SEC_ALLOC) == 0) return false;
  // An output section has one statement of its name, found by name; the
  // anchors of the standard kinds are those of their names.
  output_section_statement *orphan_match = find_output_statement(section->name);
  if (orphan_match != nullptr) {
    attach_input_section(&orphan_match->children, section, orphan_match, input);
    return true;
  }
  output_section_statement *anchor_text = find_output_statement(".text");
  if (!link_info.shared && !link_info.relocatable && std::strncmp(section->name, ".orv.warning.", 13) == 0 &&
      anchor_text != nullptr) {
    attach_input_section(&anchor_text->children, section, anchor_text, input);
    return true;
  }
  output_section_statement *anchor_rodata = find_output_statement(".rodata");
  output_section_statement *anchor_data = find_output_statement(".data");
  output_section_statement *anchor_bss = find_output_statement(".bss");
  // The relocation anchor is the only one that needs a walk of the
  // statements, taken only for a relocation section that asks for it.
  auto rel_anchor = [] {
    anchor_rel = nullptr;
    stmt_walk_all(find_rel_anchor);
    return anchor_rel;
  };
  output_section_statement *anchor = nullptr;
  uint32_t f = section->flags;
  if ((f & SEC_HAS_CONTENTS) == 0 && anchor_bss != nullptr)
    anchor = anchor_bss;
  else if ((f & SEC_READONLY) == 0 && anchor_data != nullptr)
    anchor = anchor_data;
  else if (std::strncmp(section->name, ".rel", 4) == 0 && rel_anchor() != nullptr)
    anchor = anchor_rel;
  else if ((f & SEC_READONLY) != 0 && (f & SEC_CODE) == 0 && anchor_rodata != nullptr)
    anchor = anchor_rodata;
  else if ((f & SEC_READONLY) != 0 && anchor_text != nullptr)
    anchor = anchor_text;
  if (anchor == nullptr) return false;
  zel_section *old_end = output_sections_end();
  zel_section *made = zel_make_section(output_file, section->name);
  if (made == nullptr)
    error_message("%P%F: output format %s cannot represent section called %s\n", output_file->target->name,
                  section->name);
  if (anchor->bfd_section != nullptr) {
    // Move the new section to just after the anchor's.  It was appended
    // after the list's old end, which is known without a walk while the
    // library's record of its last section holds.
    zel_section **p = &output_file->sections;
    if (old_end != nullptr && old_end->next == made)
      p = &old_end->next;
    else
      while (*p != made) p = &(*p)->next;
    *p = made->next;
    made->next = anchor->bfd_section->next;
    anchor->bfd_section->next = made;
    // The list's end is now the new section again or the one before it:
    // told to the library, so that the next section made is appended
    // without a walk.
    zel_section *end = nullptr;
    if (made->next == nullptr)
      end = made;
    else if (old_end != nullptr && p == &old_end->next && *p == nullptr)
      end = old_end;
    if (end != nullptr) {
      output_file->last_made_section = end;
      output_file->last_made_count = output_file->section_count;
    }
  }
  statement_list *saved = current_statements;
  statement_list fresh;
  list_init(&fresh);
  current_statements = &fresh;
  bool symbols = is_identifier(section->name) && build_ctor_tables;
  if (symbols) {
    std::string start = std::string("__start_") + section->name;
    add_assignment_statement(expr_new_assign(
        '=', linker_strdup(start.c_str()), expr_new_unary(ALIGN_K, expr_new_int(1u << section->alignment_power))));
  }
  begin_output_section(section->name, link_info.relocatable ? expr_new_int(0) : nullptr, 0, 0, nullptr, nullptr,
                       nullptr);
  output_section_statement *o = find_output_statement(section->name);
  o->bfd_section = made;
  made->output_section = made;
  attach_input_section(&o->children, section, o, input);
  current_statements = &fresh;
  end_output_section(0, "*default*");
  current_statements = &fresh;
  if (symbols) {
    std::string stop = std::string("__stop_") + section->name;
    add_assignment_statement(expr_new_assign('=', linker_strdup(stop.c_str()), expr_new_name(NAME, ".")));
  }
  current_statements = saved;
  // Splice the fresh list in after the anchor.
  if (fresh.head != nullptr) {
    *fresh.tail = anchor->next;
    if (top_statements.tail == &anchor->next) top_statements.tail = fresh.tail;
    anchor->next = fresh.head;
  }
  return true;
}

const wex_emulation elf_i386 = {
    elf_i386_before_parse,
    syslib_ignored,
    hll_ignored,
    default_after_parse,
    elf_i386_after_open,
    default_after_allocation,
    default_set_output_arch,
    default_choose_target,
    elf_i386_before_allocation,
    elf_i386_get_script,
    "elf_i386",
    "elf32-i386",
    nullptr,
    nullptr,
    elf_i386_open_dynamic_archive,
    elf_i386_place_orphan,
    nullptr,
    nullptr,
    nullptr,
};

const wex_emulation *const emulation_list[] = {&elf_i386, nullptr};

}  // namespace

void select_emulation(const char *name) {
  const char *rest = std::strncmp(name, "kox", 3) == 0 ? name + 3 : name;
  for (const wex_emulation *const *e = emulation_list; *e != nullptr; e++) {
    if (std::strcmp((*e)->emulation_name, rest) == 0) {
      current_emulation = *e;
      return;
    }
  }
  error_message("%P: unrecognised emulation mode: %s\n", rest);
  error_message("Supported emulations: ");
  list_emulations(stderr);
  error_message("%F\n");
}

void list_emulations(FILE *stream) {
  for (const wex_emulation *const *e = emulation_list; *e != nullptr; e++) {
    if (e != emulation_list) std::fputc(' ', stream);
    std::fputs((*e)->emulation_name, stream);
  }
}

const char *emulation_names() { return "elf_i386"; }

// The forwarders through which the generic code reaches the emulation; an
// empty optional slot does nothing or answers false.
void hook_before_parse() { current_emulation->before_parse(); }
void hook_syslib(const char *name) { current_emulation->syslib(name); }
void hook_hll(const char *name) { current_emulation->hll(name); }
void hook_after_parse() { current_emulation->after_parse(); }
void hook_after_open() { current_emulation->after_open(); }
void hook_after_allocation() { current_emulation->after_allocation(); }
void hook_set_output_arch() { current_emulation->set_output_arch(); }
const char *hook_choose_target() { return current_emulation->choose_target(); }
void hook_before_allocation() {
  if (current_emulation->before_allocation) current_emulation->before_allocation();
}
const char *hook_get_script(bool *is_file) { return current_emulation->get_script(is_file); }
void hook_finish() {
  if (current_emulation->finish) current_emulation->finish();
}
void hook_create_output_sections() {
  if (current_emulation->create_output_sections) current_emulation->create_output_sections();
}
bool hook_open_dynamic_archive(const char *arch, search_dir *dir, input_statement *entry) {
  return current_emulation->open_dynamic_archive && current_emulation->open_dynamic_archive(arch, dir, entry);
}
bool hook_place_orphan(input_statement *input, zel_section *section) {
  return current_emulation->place_orphan && current_emulation->place_orphan(input, section);
}
void hook_after_options() {
  if (current_emulation->after_options) current_emulation->after_options();
}
bool hook_parse_option(int argc, char **argv) {
  return current_emulation->parse_option && current_emulation->parse_option(argc, argv);
}
bool hook_unrecognized_file(input_statement *entry) {
  return current_emulation->unrecognized_file && current_emulation->unrecognized_file(entry);
}

void emulation_hook_hll(const char *name) { hook_hll(name); }
void emulation_hook_syslib(const char *name) { hook_syslib(name); }

}  // namespace linker
