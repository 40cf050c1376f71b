// Constructor sets turned into data statements, the link orders of every
// statement that produces bytes, and the final link that writes the output.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "linker/link/wex.h"
#include "support/util/util.h"
#include "script_parser.h"

namespace linker {

using namespace objlib;

// Gathers constructor and other symbol sets while inputs are read, then turns the statement tree
// into link orders and has the output target write them. Sets pile up in a file-wide list through
// ctor_add_set_entry, and ctor_build_sets later turns that list into ordinary statements held
// apart in constructor_statements. In the final step write_output_file walks the statements to
// create link orders, splits output sections where asked, and then calls the target's writer. The
// order matters: the split works on finished link orders, and these copy the offsets and sizes
// already stored in the statements and sections.
statement_list constructor_statements;

namespace {

struct set_element {
  set_element *next;
  const char *name;
  zel_section *section;
  zel_vma value;
};

struct set_record {
  set_record *next;
  zel_link_hash_entry *symbol;
  zel_reloc_code code;
  unsigned count;
  set_element *elements;
  // Address of the null pointer that ends the element list: the record's own elements field while
  // the set is empty, later the last element's next. Appending needs no walk, but a record must
  // not be copied or moved, since tail may point into it.
  set_element **tail;
};

// New sets go to the front, so sets are built in reverse order of first appearance, while the
// elements within a set keep the order in which they were added.
set_record *sets;
bool sets_built;
bool set_heading_written;

// Characters written by map_text since the last reset; text printed through map_message is not
// counted.
int column;

// Without a map stream this returns before advancing column, so a loop that pads until column
// reaches a limit must run only when a map is being written.
void map_text(const char *text) {
  if (map_stream == nullptr) return;
  std::fputs(text, map_stream);
  column += static_cast<int>(std::strlen(text));
}

}  // namespace

// Finds the set by the identity of its hash entry, creating it on first use, and appends one
// element. A rejected element is reported and dropped, leaving the set as it was. The name pointer
// is stored, not copied, so the string must outlive the set.
void ctor_add_set_entry(zel_link_hash_entry *entry, zel_reloc_code code, const char *name, zel_section *section,
                        zel_vma value) {
  set_record *set = sets;
  while (set != nullptr && set->symbol != entry) set = set->next;
  if (set != nullptr) {
    if (set->code != code) {
      error_message("%P%X: Different relocs used in set %s\n", entry->root.string);
      return;
    }
    // The first element stands for the whole set, since later ones were compared with it on entry.
    // The comparison is skipped when either section has no owning file and thus no target to
    // compare.
    if (set->elements != nullptr && set->elements->section->owner != nullptr && section->owner != nullptr &&
        std::strcmp(set->elements->section->owner->target->name, section->owner->target->name) != 0) {
      error_message("%P%X: Different object file formats composing set %s\n", entry->root.string);
      return;
    }
  } else {
    set = static_cast<set_record *>(util::checked_malloc(sizeof(set_record)));
    set->symbol = entry;
    set->code = code;
    set->count = 0;
    set->elements = nullptr;
    set->tail = &set->elements;
    set->next = sets;
    sets = set;
  }
  set_element *e = static_cast<set_element *>(util::checked_malloc(sizeof(set_element)));
  e->next = nullptr;
  e->name = name;
  e->section = section;
  e->value = value;
  *set->tail = e;
  set->tail = &e->next;
  set->count++;
}

// Builds, once, the statements of the constructor and other symbol sets
// gathered from the inputs: for each set not defined by the link, its
// symbol at the current place, a word of its count, one entry per element
// (a relocation in a relocatable link, else the element's address) and a
// zero word, sized by the set's relocation.  Lists the sets in the map.
// Reports a relocation or size the output cannot represent.
void ctor_build_sets() {
  if (sets_built) return;
  // Set before any work, so a second call cannot emit the sets twice; entries added after this
  // point produce no statements.
  sets_built = true;
  statement_list *saved = current_statements;
  list_init(&constructor_statements);
  // Redirects the add_ calls below into the separate list. The loop leaves a set early only with
  // continue, so the saved list is restored on every path.
  current_statements = &constructor_statements;
  for (set_record *set = sets; set != nullptr; set = set->next) {
    // The link already defines this symbol, and that definition takes the place of the built
    // table.
    if (set->symbol->type == ZEL_LINK_HASH_DEFINED || set->symbol->type == ZEL_LINK_HASH_DEFWEAK) continue;
    const zel_reloc_type_info *howto = zel_reloc_type_for_code(output_file, set->code);
    if (howto == nullptr) {
      zel *owner = set->elements ? set->elements->section->owner : nullptr;
      // Outside a relocatable link the relocation serves merely to give the entry size, so the
      // description from the first element's own target will do. A relocatable link must emit the
      // relocation, so there the output target itself has to support it.
      if (!link_info.relocatable && owner != nullptr) howto = zel_reloc_type_for_code(owner, set->code);
      if (howto == nullptr) {
        error_message("%P%X: %s does not support reloc %s for set %s\n",
                      owner ? owner->target->name : output_file->target->name, zel_reloc_code_to_name(set->code),
                      set->symbol->root.string);
        continue;
      }
    }
    int size;
    switch (zel_reloc_size_bytes(howto)) {
      case 1: size = BYTE; break;
      case 2: size = SHORT; break;
      case 4: size = LONG; break;
      case 8: size = QUAD; break;
      default:
        error_message("%P%X: Unsupported size %d for set %s\n", zel_reloc_size_bytes(howto), set->symbol->root.string);
        // Carries on with a usable size after the error, so the remaining sets are still checked.
        size = LONG;
    }
    add_assignment_statement(expr_new_assign('=', set->symbol->root.string, expr_new_name(NAME, ".")));
    // The count leaves out both itself and the closing zero. Three elements of size LONG give the
    // words 3, a, b, c, 0, which is 20 bytes.
    add_data_statement(size, expr_new_int(set->count));
    for (set_element *e = set->elements; e != nullptr; e = e->next) {
      if (map_stream != nullptr) {
        if (!set_heading_written) {
          map_message("\nSet                 Symbol\n\n");
          set_heading_written = true;
        }
        column = 0;
        map_text(set->symbol->root.string);
        // Symbols start at column 20. A 13-character set name is padded with 7 spaces; one of 19
        // or more gets a line to itself, and the padding then starts from zero.
        if (column > 18) {
          map_newline();
          column = 0;
        }
        while (column < 20) map_text(" ");
        if (e->name != nullptr)
          map_message("%T\n", e->name);
        else
          map_message("%G\n", e->section->owner, e->section, e->value);
      }
      if (link_info.relocatable)
        add_reloc_statement(set->code, howto, e->section, e->name, expr_new_int(e->value));
      else
        add_data_statement(size, expr_new_section_rel(e->section, e->value));
    }
    add_data_statement(size, expr_new_int(0));
  }
  current_statements = saved;
}

namespace {

// Whether data statements of a byte-order-less output are little-endian:
// asked for with -EL, or, with no choice made, like the first input.
bool little_endian_wanted() {
  if (endian_choice == 2) return true;
  if (endian_choice != 0) return false;
  // The first input statement with an open file decides; later inputs are not consulted. With no
  // such file the answer is big-endian.
  for (input_statement *p = static_cast<input_statement *>(linked_files_chain.head); p; p = p->next_linked)
    if (p->file != nullptr) return p->file->target->byte_order == ZEL_LITTLE_ENDIAN;
  return false;
}

zel_link_order *new_order(zel_section *section) {
  zel_link_order *o = zel_new_link_order(output_file, section);
  if (o == nullptr) error_message("%P%F: zel_new_link_order failed\n");
  return o;
}

// Adds to the output section of statement S the link order that writes it:
// an input section's contents (zeros for one never loaded), a data
// statement's value in the output's byte order, a relocation statement, or
// padding.  Statements of sections without contents add nothing.
void build_link_orders(statement *s) {
  switch (s->kind) {
    case STMT_INPUT_SECTION: {
      input_section_statement *is = static_cast<input_section_statement *>(s);
      zel_section *in = is->section;
      zel_section *out = in->output_section;
      if (is->input->symbols_only || out == nullptr || (out->flags & SEC_HAS_CONTENTS) == 0) return;
      zel_link_order *o = new_order(out);
      if ((in->flags & SEC_NEVER_LOAD) != 0) {
        o->type = ZEL_FILL_LINK_ORDER;
        o->u.fill.value = 0;
      } else {
        o->type = ZEL_INDIRECT_LINK_ORDER;
        o->u.indirect.section = in;
      }
      // A nonzero cooked size takes precedence; zero means none was recorded, and the raw size is
      // used.
      o->size = in->cooked_size != 0 ? in->cooked_size : in->raw_size;
      o->offset = in->output_offset;
      break;
    }
    case STMT_DATA: {
      data_statement *d = static_cast<data_statement *>(s);
      zel_link_order *o = new_order(d->output_section);
      o->type = ZEL_DATA_LINK_ORDER;
      // The link order keeps this pointer until the output is written, so the bytes come from the
      // output file's storage and not from the stack. Eight bytes hold the widest case, QUAD.
      uint8_t *area = static_cast<uint8_t *>(zel_file_alloc_zeroed(output_file, 8));
      const zel_target *t = output_file->target;
      unsigned value = d->value;
      if (t->byte_order == ZEL_UNKNOWN_ENDIAN && little_endian_wanted()) {
        // A target without a byte order stores big-endian: reverse the
        // value within its width so that it lands little-endian.
        int width = d->type == SHORT ? 2 : d->type == BYTE ? 1 : 4;
        unsigned reversed = 0;
        // For a SHORT of 0x1234, byte 0x34 moves up and 0x12 moves down, giving 0x3412, which a
        // big-endian store writes as 34 12.
        for (int i = 0; i < width; i++) reversed |= ((value >> (8 * i)) & 0xff) << (8 * (width - 1 - i));
        value = reversed;
      }
      switch (d->type) {
        case QUAD:
          t->data_put64(value, area);
          o->size = 8;
          break;
        case LONG:
          t->data_put32(value, area);
          o->size = 4;
          break;
        case SHORT:
          t->data_put16(value, area);
          o->size = 2;
          break;
        default:
          area[0] = static_cast<uint8_t>(value);
          o->size = 1;
          break;
      }
      o->u.data.contents = area;
      o->offset = d->output_offset;
      break;
    }
    case STMT_RELOC: {
      reloc_statement *r = static_cast<reloc_statement *>(s);
      zel_link_order *o = new_order(r->output_section);
      zel_link_order_reloc *p = static_cast<zel_link_order_reloc *>(zel_file_alloc_zeroed(output_file, sizeof *p));
      p->reloc = r->code;
      p->addend = r->addend_value;
      if (r->name != nullptr) {
        o->type = ZEL_SYMBOL_RELOC_LINK_ORDER;
        p->u.name = r->name;
      } else {
        o->type = ZEL_SECTION_RELOC_LINK_ORDER;
        zel_section *section = r->section;
        // An input section is not part of the output, so the relocation is restated against its
        // output section. With the input placed at 0x40, an addend of 8 becomes 0x48.
        if (section->owner != output_file) {
          p->addend += section->output_offset;
          section = section->output_section;
        }
        p->u.section = section;
      }
      o->u.reloc.p = p;
      o->size = zel_reloc_size_bytes(r->howto);
      o->offset = r->output_offset;
      break;
    }
    case STMT_PADDING: {
      padding_statement *p = static_cast<padding_statement *>(s);
      if ((p->output_section->flags & SEC_HAS_CONTENTS) == 0) return;
      zel_link_order *o = new_order(p->output_section);
      o->type = ZEL_FILL_LINK_ORDER;
      o->offset = p->output_offset;
      o->size = p->size;
      o->u.fill.value = p->fill;
      break;
    }
    default:
      break;
  }
}

zel_section *clone_output_section(zel_section *s, int *counter) {
  // The counter carries on across the clones of one original, so .text yields .text0 and then
  // .text1; numbers already taken by a section are passed over.
  std::string stem = std::string(s->name).substr(0, 5);
  std::string name;
  do {
    name = stem + std::to_string((*counter)++);
  } while (zel_find_section(output_file, name.c_str()) != nullptr);
  zel_section *clone = zel_create_section(output_file, util::checked_strdup(name.c_str()));
  if (clone == nullptr) error_message("%F%P: clone section failed: %E\n");
  // Defines a symbol with the clone's name at its start, creating the hash entry if needed and
  // overwriting any definition already there.
  zel_link_hash_entry *h = zel_link_hash_lookup(link_info.hash, clone->name, true, true, false);
  if (h != nullptr) {
    h->type = ZEL_LINK_HASH_DEFINED;
    h->u.def.value = 0;
    h->u.def.section = clone;
  }
  clone->flags = s->flags;
  clone->vma = s->vma;
  clone->lma = s->lma;
  clone->alignment_power = s->alignment_power;
  clone->output_offset = s->output_offset;
  clone->user_set_vma = s->user_set_vma;
  // The caller fills in the sizes once it knows where the cut falls.
  clone->raw_size = clone->cooked_size = 0;
  clone->reloc_count = 0;
  clone->output_section = clone;
  return clone;
}

// With --split-by-reloc or --split-by-file: splits each output section into
// clones where its link orders pass the relocation (or line) limit or, by
// file, at each input, moving the later link orders and their input
// sections to the clone at the right address and offset.
void split_output_sections() {
  if (split_reloc_count == 0 && !split_per_file) return;
  unsigned limit = split_reloc_count > 0 ? static_cast<unsigned>(split_reloc_count) : ~0u;
  bool count_lines = link_info.strip != ZEL_STRIP_ALL && link_info.strip != ZEL_STRIP_DEBUGGER;
  std::vector<zel_section *> originals;
  // Taken before any cloning, so that clones are not picked up as originals and split again.
  for (zel_section *s = output_file->sections; s != nullptr; s = s->next) originals.push_back(s);
  for (zel_section *s : originals) {
    int counter = 0;
    zel_section *current = s;
    unsigned relocs = 0, lines = 0;
    zel_vma moved = 0;
    zel_link_order *previous = nullptr;
    for (zel_link_order *o = s->link_order_head; o != nullptr;) {
      unsigned r = 0, l = 0;
      if (o->type == ZEL_INDIRECT_LINK_ORDER) {
        // Input relocations count towards the limit just in a relocatable link, and line numbers
        // just when stripping leaves them in.
        if (link_info.relocatable) r = o->u.indirect.section->reloc_count;
        if (count_lines) l = o->u.indirect.section->line_count;
      } else if ((o->type == ZEL_SECTION_RELOC_LINK_ORDER || o->type == ZEL_SYMBOL_RELOC_LINK_ORDER) &&
                 link_info.relocatable) {
        r = 1;
      }
      // The first link order stays put even if it exceeds the limit alone, so no piece is left
      // without one. With a limit of 100, orders of 60 and 50 relocations are cut between them,
      // and counting restarts at 50.
      if (previous == nullptr || (!split_per_file && relocs + r <= limit && lines + l <= limit)) {
        relocs += r;
        lines += l;
        previous = o;
        o = o->next;
        continue;
      }
      zel_vma offset = o->offset;
      zel_section *clone = clone_output_section(current, &counter);
      // Offsets were rebased by earlier cuts, so they must be summed to get the distance from the
      // original start. Cuts at 0x200 and then at 0x100 within the clone put the second clone at
      // 0x300.
      moved += offset;
      clone->link_order_head = o;
      clone->link_order_tail = current->link_order_tail;
      previous->next = nullptr;
      current->link_order_tail = previous;
      // Must come before the current section is shortened: a size of 0x500 cut at 0x200 leaves
      // 0x200 here and 0x300 in the clone.
      clone->raw_size = clone->cooked_size = current->raw_size - offset;
      current->raw_size = current->cooked_size = offset;
      clone->vma = s->vma + moved;
      clone->lma = s->lma + moved;
      for (zel_link_order *m = o; m != nullptr; m = m->next) {
        m->offset -= offset;
        if (m->type == ZEL_INDIRECT_LINK_ORDER) {
          // The input section must follow its link order, because addresses worked out from it use
          // its output section and offset.
          m->u.indirect.section->output_section = clone;
          m->u.indirect.section->output_offset -= offset;
        }
      }
      current = clone;
      relocs = r;
      lines = l;
      previous = o;
      o = o->next;
    }
  }
}

}  // namespace

void write_output_file() {
  // Clears any stale error, so the check after a failed write does not report an older, unrelated
  // one. If no code is set by then, the link exits with status 1 without this message.
  zel_set_error_code(ZEL_ERROR_NONE);
  stmt_walk_all(build_link_orders);
  split_output_sections();
  if (!output_file->target->write_linked_output(output_file, &link_info)) {
    if (zel_get_error_code() != ZEL_ERROR_NONE) error_message("%F%P: final link failed: %E\n");
    util::exit_with_cleanup(1);
  }
}

}  // namespace linker
