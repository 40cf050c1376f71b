// The map file: archive members and why they were included, common
// symbols, memory regions and the statement listing with addresses.
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "linker/link/wex.h"
#include "script_parser.h"

namespace linker {

using namespace objlib;

namespace {

// Address just past the last item listed: set to the section's vma when a placed output section
// starts, then moved by input sections, data, relocs and padding. Assignments are evaluated with
// it as the current location, so a case that prints something with a size must update it.
zel_vma listing_location;
// Each heading goes out before the first entry of its table, so a link that has no such entries
// gets no empty table.
bool archive_heading_written;
bool common_heading_written;

// Writes TEXT as it stands: a percent sign in a name is not taken for a directive, as it would be
// in a map_message format. Does nothing without a map stream.
void put(const std::string &text) {
  if (map_stream != nullptr) std::fputs(text.c_str(), map_stream);
}

// WRITTEN counts the characters already on the line. The test also keeps the unsigned subtraction
// from wrapping when the text has passed COLUMN.
void pad(size_t written, size_t column) {
  if (written < column) put(std::string(column - written, ' '));
}

// Gives the same archive(member) form as %B, but as a string, because map_archive_member needs its
// length to align the next column.
std::string file_text(zel *file) {
  if (file == nullptr) return "";
  if (file->containing_archive != nullptr)
    return std::string(file->containing_archive->filename) + "(" + file->filename + ")";
  return file->filename;
}

// The symbols defined in each input section, in the order of a walk of the
// link table, gathered by one walk before the listing: the listing prints
// them under every input section, and a walk per section would make a map
// of a large link cost the table's size times the number of sections.
std::unordered_map<const zel_section *, std::vector<zel_link_hash_entry *>> *symbols_by_section;

// Only these two types keep their section in u.def; for the others that union member must not be
// read.
bool note_symbol_section(zel_link_hash_entry *h, void *) {
  if (h->type == ZEL_LINK_HASH_DEFINED || h->type == ZEL_LINK_HASH_DEFWEAK)
    (*symbols_by_section)[h->u.def.section].push_back(h);
  return true;
}

// Works only while symbols_by_section is set, that is during print_memory_configuration. Looks up
// with find, so a section without symbols gets no empty entry.
void print_symbols_in_section(zel_section *in) {
  auto found = symbols_by_section->find(in);
  if (found == symbols_by_section->end()) return;
  for (zel_link_hash_entry *h : found->second) {
    put(std::string(16, ' '));
    // The symbol's value is relative to its input section: value 0x10 in a section at offset 0x200
    // of an output section at 0x8000 prints as 0x00008210.
    map_message("0x%V   ", h->u.def.value + in->output_offset + in->output_section->vma);
    map_message("             %T\n", h->root.string);
  }
}

const char *data_word(int type) {
  switch (type) {
    case QUAD: return "QUAD";
    case SHORT: return "SHORT";
    case BYTE: return "BYTE";
    default: return "LONG";
  }
}

// Must agree with data_word: a type without a case is a LONG of 4 bytes in both. The result also
// moves listing_location.
int data_bytes(int type) {
  switch (type) {
    case QUAD: return 8;
    case SHORT: return 2;
    case BYTE: return 1;
    default: return 4;
  }
}

// Declared ahead because it and print_statement call each other to descend into nested statements.
void print_statement_list(statement *list, output_section_statement *current);

// Writes the map file's lines for the statement S by its kind (an output
// section with its children, input sections with their symbols,
// assignments with their values, data, fill and padding, the load-address
// and region notes), CURRENT being the output section whose children are
// printed (the absolute one at the top level). Reads the statement tree
// after the sizes and addresses are final; writes only the map file.
void print_statement(statement *s, output_section_statement *current) {
  switch (s->kind) {
    case STMT_OUTPUT_SECTION: {
      output_section_statement *o = static_cast<output_section_statement *>(s);
      // The absolute section gets no heading of its own; only its children are listed.
      if (o == absolute_output_statement) {
        print_statement_list(o->children.head, o);
        break;
      }
      put(std::string("\n") + o->name);
      // An output section that has no bfd_section shows just its name, and listing_location keeps
      // its earlier value.
      if (o->bfd_section != nullptr) {
        listing_location = o->bfd_section->vma;
        size_t w = std::strlen(o->name);
        // The address starts in column 16. A name of up to 14 characters leaves at least two
        // spaces before it; a longer one takes a line of its own and the next line is padded in
        // full.
        if (w > 14) {
          put("\n");
          w = 0;
        }
        pad(w, 16);
        map_message("0x%V %W", o->bfd_section->vma, o->bfd_section->raw_size);
        if (o->load_address != nullptr)
          map_message(" load address 0x%V", expr_address_value(o->load_address, "load base", PHASE_FINAL));
      }
      put("\n");
      print_statement_list(o->children.head, o);
      break;
    }
    case STMT_ASSIGNMENT: {
      assignment_statement *a = static_cast<assignment_statement *>(s);
      put(std::string(16, ' '));
      expr_value v = expr_evaluate(a->exp->left, current, PHASE_FINAL, listing_location, nullptr);
      // A value tied to a section is relative to it, so the vma is added: 0x40 in a section at
      // 0x1000 prints 0x00001040. The text for an invalid value is ten characters wide, like 0x
      // and eight digits, which keeps the expressions aligned.
      if (v.valid)
        map_message("0x%V", v.value + (v.section && v.section->bfd_section ? v.section->bfd_section->vma : 0));
      else
        put("*undef*   ");
      put(std::string(16, ' '));
      expr_print(a->exp);
      put("\n");
      break;
    }
    case STMT_INPUT: {
      input_statement *i = static_cast<input_statement *>(s);
      if (i->file_name != nullptr) put(std::string("LOAD ") + i->file_name + "\n");
      break;
    }
    case STMT_SECTION_START: {
      section_start_statement *ss = static_cast<section_start_statement *>(s);
      put(std::string("Address of section ") + ss->name + " set to ");
      expr_print(ss->address);
      put("\n");
      break;
    }
    case STMT_SELECTOR: {
      selector_statement *sel = static_cast<selector_statement *>(s);
      put(std::string(" ") + (sel->file_name ? sel->file_name : "*") + "(" +
          (sel->section_name ? sel->section_name : "*") + ")\n");
      print_statement_list(sel->children.head, current);
      break;
    }
    case STMT_INPUT_SECTION: {
      zel_section *in = static_cast<input_section_statement *>(s)->section;
      zel_size size = section_size(in);
      // An empty section is left out together with its symbols, and the location does not move.
      if (size == 0) break;
      put(std::string(" ") + in->name);
      // The extra one is the leading space, so here a name of 13 characters is the longest that
      // shares its line with the address.
      size_t w = std::strlen(in->name) + 1;
      if (w > 14) {
        put("\n");
        w = 0;
      }
      pad(w, 16);
      zel_vma address = in->output_section->vma + in->output_offset;
      map_message("0x%V %W %B\n", address, size, in->owner);
      // The 27 spaces are the 16 columns of the name, ten of the address and one space, which puts
      // the old size right under the new one.
      if (in->cooked_size != 0 && in->cooked_size != in->raw_size) {
        put(std::string(27, ' '));
        map_message("%W (size before relaxing)\n", in->raw_size);
      }
      print_symbols_in_section(in);
      listing_location = address + size;
      break;
    }
    case STMT_OBJECT_SYMBOLS:
      put(" CREATE_OBJECT_SYMBOLS\n");
      break;
    case STMT_FILL: {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, " FILL mask 0x%x\n", static_cast<fill_statement *>(s)->fill);
      put(buffer);
      break;
    }
    case STMT_DATA: {
      data_statement *d = static_cast<data_statement *>(s);
      zel_vma address = (d->output_section ? d->output_section->vma : 0) + d->output_offset;
      put(std::string(16, ' '));
      map_message("0x%V %W %s 0x%v", address, data_bytes(d->type), data_word(d->type), d->value);
      // A plain integer is already shown by the value, so only other expressions are printed after
      // it.
      if (d->exp != nullptr && d->exp->kind != EXPR_INT) {
        put(" ");
        expr_print(d->exp);
      }
      put("\n");
      listing_location = address + data_bytes(d->type);
      break;
    }
    case STMT_RELOC: {
      reloc_statement *r = static_cast<reloc_statement *>(s);
      zel_vma address = (r->output_section ? r->output_section->vma : 0) + r->output_offset;
      unsigned size = zel_reloc_size_bytes(r->howto);
      put(std::string(16, ' '));
      map_message("0x%V %W RELOC %s ", address, size, r->howto->name);
      // A reloc without a symbol name is made against a section, whose name is shown instead; the
      // addend follows the plus sign.
      map_message("%s+", r->name ? r->name : r->section->name);
      expr_print(r->addend_exp);
      put("\n");
      listing_location = address + size;
      break;
    }
    case STMT_TARGET:
      put(std::string("TARGET(") + static_cast<target_statement *>(s)->target + ")\n");
      break;
    case STMT_OUTPUT:
      put(std::string("OUTPUT(") + static_cast<output_statement *>(s)->name);
      if (output_target_name != nullptr) put(std::string(" ") + output_target_name);
      put(")\n");
      break;
    case STMT_PADDING: {
      padding_statement *p = static_cast<padding_statement *>(s);
      zel_vma address = (p->output_section ? p->output_section->vma : 0) + p->output_offset;
      // The text is seven characters long, hence the 7 given to pad. The fill value is printed
      // only when it is not zero.
      put(" *fill*");
      pad(7, 16);
      map_message("0x%V %W", address, p->size);
      if (p->fill != 0) map_message(" %u", p->fill);
      put("\n");
      listing_location = address + p->size;
      break;
    }
    case STMT_GROUP:
      put("START GROUP\n");
      print_statement_list(static_cast<group_statement *>(s)->children.head, current);
      put("END GROUP\n");
      break;
    case STMT_CONSTRUCTORS:
      // The constructor statements hang on a list of their own, not under S, and are listed at the
      // place where the CONSTRUCTORS statement stands.
      if (constructor_statements.head != nullptr) {
        put(" CONSTRUCTORS\n");
        print_statement_list(constructor_statements.head, current);
      }
      break;
    default:
      // Kinds without a case end the link, since internal_error does not return. A kind beyond the
      // last known one is first noted in the map.
      if (s->kind > STMT_CONSTRUCTORS) put("Fail with " + std::to_string(s->kind) + "\n");
      internal_error("wexlang", __LINE__);
  }
}

void print_statement_list(statement *list, output_section_statement *current) {
  for (statement *s = list; s != nullptr; s = s->next) print_statement(s, current);
}

}  // namespace

// Adds one line for MEMBER, naming the symbol NAME that brought it in and the file tied to that
// symbol. Which file is shown depends on the state of the symbol's hash entry at the time of the
// call.
void map_archive_member(zel *member, const char *name) {
  if (!archive_heading_written) {
    char heading[80];
    // 29 characters and a space put the second title in column 30, the column to which the member
    // names are padded.
    std::snprintf(heading, sizeof heading, "%-29s %s\n\n", "Archive member included", "because of file (symbol)");
    put(heading);
    archive_heading_written = true;
  }
  std::string shown = file_text(member);
  put(shown);
  size_t w = shown.size();
  if (w > 28) {
    put("\n");
    w = 0;
  }
  pad(w, 30);
  zel_link_hash_entry *h = zel_link_hash_lookup(link_info.hash, name, false, false, true);
  zel *file = nullptr;
  if (h != nullptr) {
    // The type says which union member is valid: the referring file for an undefined symbol, the
    // section's owner for a defined or common one. For other types the symbol is printed without a
    // file.
    switch (h->type) {
      case ZEL_LINK_HASH_UNDEFINED:
      case ZEL_LINK_HASH_UNDEFWEAK: file = h->u.undef.referrer; break;
      case ZEL_LINK_HASH_DEFINED:
      case ZEL_LINK_HASH_DEFWEAK: file = h->u.def.section->owner; break;
      case ZEL_LINK_HASH_COMMON: file = h->u.c.p->section->owner; break;
      default: break;
    }
  }
  if (file != nullptr) map_message("%B ", file);
  if (h != nullptr)
    map_message("(%T)\n", h->root.string);
  else
    map_message("(%s)\n", name);
}

// Adds one line for a common symbol. The name is padded to 20 columns, and 0x with digits padded
// to 16 brings the file to column 38, under its title.
void map_common_symbol(zel_link_hash_entry *h, zel_vma size, zel_section *section) {
  if (!common_heading_written) {
    put("\nAllocating common symbols\n");
    put("Common symbol       size              file\n\n");
    common_heading_written = true;
  }
  // The demangled name is a heap copy owned by the caller, so its length is taken before it is
  // freed.
  char *name = demangled_name(h->root.string);
  put(name);
  size_t w = std::strlen(name);
  std::free(name);
  if (w > 18) {
    put("\n");
    w = 0;
  }
  pad(w, 20);
  char digits[20];
  std::snprintf(digits, sizeof digits, "%lx", static_cast<unsigned long>(size));
  put(std::string("0x") + digits);
  pad(std::strlen(digits), 16);
  map_message("%B\n", section->owner);
}

// Lists the memory regions, then the whole statement tree. Sizes and addresses must be final by
// then.
void print_memory_configuration() {
  map_message("\nMemory Configuration\n\n");
  char line[100];
  std::snprintf(line, sizeof line, "%-16s %-18s %-18s\n", "Name", "Origin", "Length");
  put(line);
  for (memory_region *r = memory_regions; r != nullptr; r = r->next) {
    std::snprintf(line, sizeof line, "%-16s ", r->name);
    put(line);
    char origin[20];
    std::snprintf(origin, sizeof origin, "%08lx", static_cast<unsigned long>(r->origin));
    map_message("0x%s ", origin);
    pad(std::strlen(origin), 16);
    map_message("0x%V\n", r->length);
  }
  put("\nLinker script and memory map\n\n");
  // The index lives only for this call: it must be filled before the statements are listed, and
  // the pointer is cleared afterwards so that it does not outlast the map.
  std::unordered_map<const zel_section *, std::vector<zel_link_hash_entry *>> by_section;
  symbols_by_section = &by_section;
  zel_link_hash_traverse(link_info.hash, note_symbol_section, nullptr);
  print_statement_list(top_statements.head, absolute_output_statement);
  symbols_by_section = nullptr;
}

}  // namespace linker
