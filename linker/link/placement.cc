// Section placement: output-section statements and their library
// sections, section selectors, attaching input sections, orphans, memory
// regions and program headers.
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "linker/link/wex.h"
#include "script_parser.h"

namespace linker {

using namespace objlib;

// The list starts empty and grows through find_or_make_region. size_output_section moves each
// region's current address on, and reset_memory_regions rewinds them all between relaxation
// rounds.
memory_region *memory_regions;
// The output section of the first selector that names COMMON. When there is none,
// place_orphan_sections falls back to .bss and stores that here.
output_section_statement *default_common_section;

namespace {

// The section opened last by begin_output_section. end_output_section and add_section_phdr write
// to it without a test, so begin_output_section must have run before either of them.
output_section_statement *current_output;
// The output-section statements by name: a name has one statement, so that
// a link placing thousands of sections finds each without walking the
// chain of all of them.
std::unordered_map<std::string_view, output_section_statement *> output_statements_by_name;
// The last assignment list of the program-header pass.
struct phdr_definition {
  phdr_definition *next;
  const char *name;
  unsigned type;
  bool file_header;
  bool program_headers;
  expr_node *load_address;
  expr_node *flags;
};
// Kept in the order of the script: add_phdr appends through phdr_tail, and record_program_headers
// records the headers in that same order.
phdr_definition *phdr_list;
phdr_definition **phdr_tail = &phdr_list;

// Walks an expression for SIZEOF and ADDR and makes the sections they name, so that a section
// which receives no input can still be asked for its address or size. Only names that already have
// an output statement are acted on; others are left alone.
void create_named_sections(expr_node *tree) {
  if (tree == nullptr) return;
  switch (tree->kind) {
    case EXPR_BINARY:
      create_named_sections(tree->left);
      create_named_sections(tree->right);
      break;
    case EXPR_TERNARY:
      create_named_sections(tree->left);
      create_named_sections(tree->right);
      create_named_sections(tree->third);
      break;
    case EXPR_UNARY:
    case EXPR_ASSIGN:
    case EXPR_PROVIDE:
      create_named_sections(tree->left);
      break;
    case EXPR_NAME:
      if ((tree->op == SIZEOF || tree->op == ADDR) && tree->name != nullptr) {
        output_section_statement *s = find_output_statement(tree->name);
        if (s != nullptr && s->bfd_section == nullptr) init_output_section(s);
      }
      break;
    default:
      break;
  }
}

// A null statement stands for the top level of the script, where there is no output section to
// make.
void ensure_section(output_section_statement *s) {
  if (s != nullptr && s->bfd_section == nullptr) init_output_section(s);
}

}  // namespace

// Gives the smallest power whose value is at least VALUE: 16 gives 4, 5 is rounded up to 3, and
// both 0 and 1 give 0. A negative value gives -1, which the alignment fields use for "not given".
int power_of_two(int value) {
  if (value < 0) return -1;
  for (int p = 0; p < 32; p++)
    if ((1ull << p) >= static_cast<unsigned>(value)) return p;
  return 0;
}

output_section_statement *find_output_statement(const char *name) {
  auto found = output_statements_by_name.find(name);
  return found != output_statements_by_name.end() ? found->second : nullptr;
}

// Only the index is emptied; the statements and their chain stay. Asking
// find_or_make_output_statement for an old name after this makes a second statement.
void forget_output_statements() { output_statements_by_name.clear(); }

output_section_statement *find_or_make_output_statement(const char *name) {
  output_section_statement *s = find_output_statement(name);
  if (s != nullptr) return s;
  s = linker_new<output_section_statement>();
  s->kind = STMT_OUTPUT_SECTION;
  // The new statement goes at the end of whatever list is current, so a caller that wants it at
  // the top level must point current_statements there first, as place_orphan_sections does.
  list_append(current_statements, s, &s->next);
  list_init(&s->children);
  s->name = linker_strdup(name);
  // These are the neutral settings: a block size of 1 rounds nothing, and -1 means that the script
  // asked for no alignment.
  s->block_size = 1;
  s->subsection_alignment = s->section_alignment = -1;
  *output_section_chain_tail = s;
  output_section_chain_tail = &s->next_output;
  // The key is a view of the statement's own copy of the name, not of the caller's string, so that
  // copy must not be changed or freed while the index holds it.
  output_statements_by_name.emplace(s->name, s);
  return s;
}

void begin_output_section(const char *name, expr_node *address, int section_type, unsigned block_size,
                          expr_node *alignment, expr_node *subsection_alignment, expr_node *load_address) {
  output_section_statement *s = find_or_make_output_statement(name);
  // When a name is opened a second time, the first address given for it stays in force, while its
  // type, block size, alignments and load address are replaced by the new ones.
  if (s->address == nullptr) s->address = address;
  s->section_type = section_type;
  s->extra_flags = section_type == 3 ? SEC_NEVER_LOAD : 0;
  s->block_size = block_size == 0 ? 1 : block_size;
  current_statements = &s->children;
  // An absent expression yields ~0u, which becomes -1 as an int and passes through power_of_two as
  // "not given". An alignment of 16 is stored as the power 4.
  s->subsection_alignment =
      power_of_two(static_cast<int>(expr_fill_value(subsection_alignment, ~0u, "subsection alignment", PHASE_PARSE)));
  s->section_alignment =
      power_of_two(static_cast<int>(expr_fill_value(alignment, ~0u, "section alignment", PHASE_PARSE)));
  s->load_address = load_address;
  current_output = s;
}

void end_output_section(unsigned fill, const char *region_name) {
  current_output->fill = fill;
  current_output->region = find_or_make_region(region_name);
  // Statements go back to the top level rather than to a saved outer list, so output sections
  // cannot be nested.
  current_statements = &top_statements;
}

void add_section_selector(const char *section_name, const char *file_name) {
  selector_statement *s = linker_new<selector_statement>();
  s->kind = STMT_SELECTOR;
  list_append(current_statements, s, &s->next);
  // The two name pointers are kept, not copied, so the strings must live as long as the statement.
  // A null section name matches any section, and a null file name any input.
  s->section_name = section_name;
  s->file_name = file_name;
  list_init(&s->children);
  if (file_name != nullptr) any_input_named = true;
}

memory_region *find_or_make_region(const char *name) {
  // tail points at the link to be filled: when the search runs off the end of the list, it is
  // already the place where the new region belongs.
  memory_region **tail = &memory_regions;
  for (; *tail != nullptr; tail = &(*tail)->next)
    if (std::strcmp((*tail)->name, name) == 0) return *tail;
  memory_region *r = linker_new<memory_region>();
  r->name = linker_strdup(name);
  // A region brought into being by its mere mention gets the largest length an unsigned can hold.
  r->length = ~0u;
  *tail = r;
  return r;
}

void parse_region_attributes(const char *letters) {
  for (const char *p = letters; *p; p++) {
    if (*p == '!') p++;
    // strchr also finds the terminating null of its string, so the end of the letters after a lone
    // `!' needs its own test. In "!RW" the mark is skipped and both R and W are accepted.
    if (*p == '\0' || std::strchr("ILRWX", *p) == nullptr) error_message("%P%F: invalid syntax in flags\n");
  }
}

void add_phdr(const char *name, expr_node *type, bool file_header, bool program_headers, expr_node *load_address,
              expr_node *flags) {
  phdr_definition *p = linker_new<phdr_definition>();
  p->name = name;
  // The type is worked out at once, while the load address and flags are kept as expressions and
  // evaluated by record_program_headers.
  p->type = expr_fill_value(type, 0, "program header type", PHASE_FINAL);
  p->file_header = file_header;
  p->program_headers = program_headers;
  p->load_address = load_address;
  p->flags = flags;
  *phdr_tail = p;
  phdr_tail = &p->next;
}

void add_section_phdr(const char *name) {
  phdr_name *n = linker_new<phdr_name>();
  n->name = name;
  // The names are put in front, which leaves the list in reverse order. record_program_headers
  // only tests whether a name is in it, so the order has no effect.
  n->next = current_output->phdr_names;
  current_output->phdr_names = n;
}

expr_node *phdr_type_value(expr_node *type) {
  // A name's position is its numeric value: PT_LOAD at index 1 becomes the integer 1. A name
  // outside the table, like any other expression, is returned unchanged for add_phdr to evaluate.
  static const char *const names[] = {"PT_NULL", "PT_LOAD", "PT_DYNAMIC", "PT_INTERP", "PT_NOTE", "PT_SHLIB", "PT_PHDR"};
  if (type != nullptr && type->kind == EXPR_NAME && type->op == NAME) {
    for (unsigned i = 0; i < 7; i++)
      if (std::strcmp(type->name, names[i]) == 0) return expr_new_int(i);
  }
  return type;
}

phdr_qualifiers phdr_qualifiers_none() { return phdr_qualifiers{false, false, nullptr, nullptr}; }

// Adds one qualifier to REST and passes the others through, so that a list of them is built up
// call by call from phdr_qualifiers_none. FILEHDR and PHDRS must come without a value and FLAGS
// with one; anything else is reported and leaves REST as it was.
phdr_qualifiers phdr_qualifier(const char *name, expr_node *value, phdr_qualifiers rest) {
  if (std::strcmp(name, "FILEHDR") == 0 && value == nullptr)
    rest.file_header = true;
  else if (std::strcmp(name, "PHDRS") == 0 && value == nullptr)
    rest.program_headers = true;
  else if (std::strcmp(name, "FLAGS") == 0 && value != nullptr)
    rest.flags = value;
  else
    error_message("%X%P:%S: PHDRS syntax error at `%s'\n", name);
  return rest;
}

void init_output_section(output_section_statement *s) {
  if (s->bfd_section != nullptr) return;
  if (std::strcmp(s->name, "/DISCARD/") == 0) error_message("%P%F: Illegal use of `%s' section", s->name);
  zel_section *section = zel_find_section(output_file, s->name);
  if (section == nullptr) section = zel_make_section(output_file, s->name);
  if (section == nullptr)
    error_message("%P%F: output format %s cannot represent section called %s\n", output_file->target->name, s->name);
  // An output section is its own output section at offset 0, so the sum of value,
  // output_section->vma and output_offset also holds for a symbol defined directly in it.
  section->output_section = section;
  section->output_offset = 0;
  section->user_data = linker_alloc(sizeof(void *));
  // This has to be set before the address expression is searched. If .a is placed by ADDR(.b) and
  // .b by ADDR(.a), the second visit to .a finds its section made and the recursion ends.
  s->bfd_section = section;
  create_named_sections(s->address);
}

void attach_input_section(statement_list *list, zel_section *section, output_section_statement *output,
                          input_statement *input) {
  // An excluded section is dropped only in a final link; a relocatable link keeps it for the link
  // that follows. Debugging sections go when either debugging information or all symbols are
  // stripped.
  bool discard = (!link_info.relocatable && (section->flags & SEC_EXCLUDE) != 0) ||
                 std::strcmp(output->name, "/DISCARD/") == 0 ||
                 ((link_info.strip == ZEL_STRIP_DEBUGGER || link_info.strip == ZEL_STRIP_ALL) &&
                  (section->flags & SEC_DEBUGGING) != 0);
  if (discard) {
    // The absolute section marks the input as dealt with, so that neither a later selector nor
    // place_orphan_sections takes it up. A section that has already been placed stays where it is.
    if (section->output_section == nullptr) section->output_section = &zel_abs_section;
    return;
  }
  // The first selector to match a section keeps it, so the order of the selectors in the script
  // decides.
  if (section->output_section != nullptr) return;
  // This comes after the discard test because init_output_section treats making a section called
  // /DISCARD/ as a fatal error.
  ensure_section(output);
  input_section_statement *s = linker_new<input_section_statement>();
  s->kind = STMT_INPUT_SECTION;
  s->section = section;
  s->input = input;
  list_append(list, s, &s->next);
  zel_section *out = output->bfd_section;
  section->output_section = out;
  // The input's SEC_NEVER_LOAD bit is not passed on; type 3 of the output section decides that
  // below. The link-once bits matter only to a later link, so a final link drops them.
  uint32_t flags = section->flags & ~SEC_NEVER_LOAD;
  if (!link_info.relocatable) flags &= ~(SEC_LINK_ONCE | SEC_LINK_DUPLICATES);
  out->flags |= flags;
  // Merging an input's flags can switch SEC_ALLOC or SEC_LOAD back on, so the section type has to
  // be applied again after each input.
  switch (output->section_type) {
    case 1:
    case 2:
    case 4:
    case 5:
      out->flags &= ~SEC_ALLOC;
      break;
    case 3:
      out->flags &= ~SEC_LOAD;
      out->flags |= SEC_NEVER_LOAD;
      break;
    default:
      break;
  }
  // The output takes the strictest alignment of its inputs: powers 2 and 4 give 4. An alignment
  // given in the script then replaces that, so with a power of 3 the result is 3.
  if (section->alignment_power > out->alignment_power) out->alignment_power = section->alignment_power;
  if (output->section_alignment != -1) out->alignment_power = static_cast<unsigned>(output->section_alignment);
}

namespace {

void select_from(selector_statement *sel, input_statement *input, output_section_statement *current) {
  // The sections of a symbols-only input are left for place_orphan_sections, which assigns them to
  // the absolute section.
  if (input->symbols_only || input->file == nullptr) return;
  // A file of many sections of distinct names has its one section of the
  // name found through the library's index rather than a walk of them all
  // for every selector.
  if (sel->section_name != nullptr && zel_section_names_unique(input->file)) {
    if (zel_section *s = zel_find_section(input->file, sel->section_name))
      attach_input_section(&sel->children, s, current, input);
    return;
  }
  for (zel_section *s = input->file->sections; s != nullptr; s = s->next)
    if (sel->section_name == nullptr || std::strcmp(s->name, sel->section_name) == 0)
      attach_input_section(&sel->children, s, current, input);
}

void select_sections(selector_statement *sel, output_section_statement *current) {
  // A selector outside any output section has nowhere to put what it matches.
  if (current == nullptr) return;
  if (sel->file_name == nullptr) {
    for (input_statement *p = static_cast<input_statement *>(linked_files_chain.head); p; p = p->next_linked)
      select_from(sel, p, current);
  } else {
    input_statement *input = find_or_load_input(sel->file_name);
    // An archive is not itself a source of sections. Its loaded members stand in the chain as
    // inputs of their own, and they are recognised by the archive that contains them.
    if (input->file != nullptr && input->file->kind == ZEL_ARCHIVE) {
      for (input_statement *p = static_cast<input_statement *>(linked_files_chain.head); p; p = p->next_linked)
        if (p->file->containing_archive == input->file) select_from(sel, p, current);
    } else {
      select_from(sel, input, current);
    }
  }
  if (sel->section_name != nullptr && std::strcmp(sel->section_name, "COMMON") == 0 &&
      default_common_section == nullptr)
    default_common_section = current;
}

}  // namespace

// Walks the statement LIST under the output section CURRENT (TARGET the
// input format in force) and puts each input section that a selector names
// into its output section, making the output sections that statements need
// (and those named in assignments), and the ones given addresses on the
// command line.
void map_input_to_output(statement *list, const char *target, output_section_statement *current) {
  for (statement *s = list; s != nullptr; s = s->next) {
    switch (s->kind) {
      case STMT_OUTPUT_SECTION: {
        output_section_statement *o = static_cast<output_section_statement *>(s);
        map_input_to_output(o->children.head, target, o);
        break;
      }
      case STMT_ASSIGNMENT:
        // An assignment is enough to bring its output section into being, as are the data and fill
        // statements below. A section whose selectors match nothing and that holds no such
        // statement stays without a bfd_section, and the sizing pass skips it.
        ensure_section(current);
        create_named_sections(static_cast<assignment_statement *>(s)->exp);
        break;
      case STMT_INPUT:
      case STMT_INPUT_SECTION:
      case STMT_OBJECT_SYMBOLS:
      case STMT_FILL:
      case STMT_DATA:
      case STMT_RELOC:
      case STMT_PADDING:
        ensure_section(current);
        break;
      case STMT_SECTION_START: {
        section_start_statement *ss = static_cast<section_start_statement *>(s);
        output_section_statement *o = find_or_make_output_statement(ss->name);
        init_output_section(o);
        // The address replaces any that the script gave, unlike in begin_output_section, where the
        // first one stays.
        o->address = ss->address;
        break;
      }
      case STMT_SELECTOR:
        select_sections(static_cast<selector_statement *>(s), current);
        break;
      case STMT_TARGET:
        target = static_cast<target_statement *>(s)->target;
        break;
      case STMT_GROUP:
        map_input_to_output(static_cast<group_statement *>(s)->children.head, target, current);
        break;
      case STMT_CONSTRUCTORS:
        map_input_to_output(constructor_statements.head, target, current);
        break;
      case STMT_OUTPUT:
        break;
      default:
        internal_error("wexlang", __LINE__);
    }
  }
}

// Gives an output section to every input section that the script left out:
// a symbols-only input's sections go to the absolute section, the commons
// to .bss (in a relocatable link only with -d), the rest to the emulation's
// placement or an output section of their own name (address 0 and no room
// for one that is not allocated).
void place_orphan_sections() {
  for (input_statement *p = static_cast<input_statement *>(linked_files_chain.head); p; p = p->next_linked) {
    for (zel_section *s = p->file->sections; s != nullptr; s = s->next) {
      // Discarded sections are passed over here too, since attach_input_section gave them the
      // absolute section.
      if (s->output_section != nullptr) continue;
      if (p->symbols_only) {
        s->output_section = &zel_abs_section;
        // The section's own address becomes its offset, so its symbols keep the addresses they had
        // in the input.
        s->output_offset = s->vma;
        continue;
      }
      if (std::strcmp(s->name, "COMMON") == 0) {
        // A relocatable link keeps the commons unallocated unless -d
        // asks for them.
        if (!link_info.relocatable || define_commons) {
          if (default_common_section == nullptr) {
            // The statement has to be made at the top level, so the current list is swapped out
            // for the call and put back afterwards. When the script already has a .bss, that
            // statement is found and used instead.
            statement_list *saved = current_statements;
            current_statements = &top_statements;
            default_common_section = find_or_make_output_statement(".bss");
            current_statements = saved;
          }
          attach_input_section(&default_common_section->children, s, default_common_section, p);
        }
        continue;
      }
      if (hook_place_orphan(p, s)) continue;
      statement_list *saved = current_statements;
      current_statements = &top_statements;
      // This must be asked before the next call makes the statement. It keeps the address of an
      // output section that the script or an earlier orphan set up; a second orphan of the same
      // name simply joins the first.
      bool made = find_output_statement(s->name) == nullptr;
      output_section_statement *o = find_or_make_output_statement(s->name);
      current_statements = saved;
      // Debugging information and other sections that are not loaded take
      // no room in the memory image, whatever their names: address 0, as
      // the default scripts place the debugging sections they name, so
      // that the offsets relocated into them are right.
      if (made && (s->flags & SEC_ALLOC) == 0) {
        o->address = expr_new_int(0);
        o->takes_no_room = true;
      }
      // When the section is discarded here, a statement made for it may be left without a
      // bfd_section, which later passes skip.
      attach_input_section(&o->children, s, o, p);
    }
  }
}

void record_program_headers() {
  phdr_name *remembered = nullptr;
  for (phdr_definition *p = phdr_list; p != nullptr; p = p->next) {
    std::vector<zel_section *> sections;
    for (output_section_statement *o = output_section_chain; o != nullptr; o = o->next_output) {
      phdr_name *names;
      if (o->phdr_names != nullptr) {
        names = remembered = o->phdr_names;
      } else {
        if (o->section_type == 3 || o->bfd_section == nullptr || (o->bfd_section->flags & SEC_ALLOC) == 0) continue;
        names = remembered;
      }
      // The names have been remembered by this point, so an output section that was not made still
      // passes its headers on to the sections after it.
      if (o->bfd_section == nullptr) continue;
      for (phdr_name *n = names; n != nullptr; n = n->next) {
        if (std::strcmp(n->name, p->name) == 0) {
          sections.push_back(o->bfd_section);
          n->used = true;
        }
      }
    }
    // Whether flags and a load address were given is passed on separately from their values, so an
    // explicit 0 differs from an omitted one.
    unsigned flags = p->flags ? expr_int_value(p->flags, 0, "phdr flags", PHASE_FINAL) : 0;
    unsigned address = p->load_address ? expr_int_value(p->load_address, 0, "phdr load address", PHASE_FINAL) : 0;
    if (!zel_record_phdr(output_file, p->type, p->flags != nullptr, flags, p->load_address != nullptr, address,
                         p->file_header, p->program_headers, static_cast<uint32_t>(sections.size()),
                         sections.empty() ? nullptr : sections.data()))
      error_message("%F%P: zel_record_phdr failed: %E\n");
  }
  // A name can be judged unused only once all the headers have been matched. NONE is exempt, which
  // lets a script keep a section, and those that inherit from it, out of the headers.
  for (output_section_statement *o = output_section_chain; o != nullptr; o = o->next_output) {
    if (o->bfd_section == nullptr) continue;
    for (phdr_name *n = o->phdr_names; n != nullptr; n = n->next)
      if (!n->used && std::strcmp(n->name, "NONE") != 0)
        error_message("%X%P: section `%s' assigned to non-existent phdr `%s'\n", o->name, n->name);
  }
}

void reset_memory_regions() {
  for (memory_region *r = memory_regions; r != nullptr; r = r->next) {
    // The extent used so far is saved before the rewind. Without the rewind, each relaxation round
    // would place sections after the end of the previous layout instead of over it.
    r->old_length = r->current - r->origin;
    r->current = r->origin;
  }
}

}  // namespace linker
