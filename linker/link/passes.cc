// The link passes: output file, forced undefined symbols, loading,
// common symbols, placement, sizing and address assignment, the final
// evaluation, section symbols, architecture checks and the entry point.
#include <cstring>
#include <string>
#include <vector>

#include "linker/link/wex.h"
#include "script_parser.h"

namespace linker {

using namespace objlib;

namespace {

// Set by size_input_section when a target's relaxer asks for another pass. perform_link clears it
// before each relaxation round and repeats the round while it comes back true, so one section that
// asks is enough to have all of them laid out again.
bool sizes_changed;

// Each target statement met by the walk overwrites current_input_target, which is why perform_link
// sets that variable back to chosen_target_name before it opens the inputs.
void open_output_walk(statement *s) {
  if (s->kind == STMT_OUTPUT) open_output_file(static_cast<output_statement *>(s)->name);
  else if (s->kind == STMT_TARGET) current_input_target = static_cast<target_statement *>(s)->target;
}

void enter_undefined_symbols() {
  for (undefined_name *u = forced_undefined; u != nullptr; u = u->next) {
    zel_link_hash_entry *h = zel_link_hash_lookup(link_info.hash, u->name, true, false, true);
    if (h == nullptr) error_message("%P%F: zel_link_hash_lookup failed: %E");
    // Only an entry of type ZEL_LINK_HASH_NEW is turned into an undefined symbol. A name that was
    // forced twice therefore joins the undefined list once: its second lookup finds the entry
    // already undefined.
    if (h->type == ZEL_LINK_HASH_NEW) {
      h->type = ZEL_LINK_HASH_UNDEFINED;
      h->u.undef.referrer = nullptr;
      zel_link_add_undef(link_info.hash, h);
    }
  }
}

// Allocates H when it is a common symbol whose alignment power is at least
// BOUND.
void allocate_one_common(zel_link_hash_entry *h, unsigned bound) {
  // A symbol allocated in an earlier round is ZEL_LINK_HASH_DEFINED by now and stops here, which
  // lets the sorted walk offer the same list several times.
  if (h->type != ZEL_LINK_HASH_COMMON) return;
  unsigned power = h->u.c.p->alignment_power;
  if (power < bound) return;
  // The size and section are copied out of u.c before the entry becomes a defined symbol and u.def
  // is filled in.
  zel_vma size = h->u.c.size;
  zel_section *section = h->u.c.p->section;
  zel_vma align = zel_vma{1} << power;
  // The section's raw_size serves as the allocation pointer. With raw_size 6, power 2 and size 8,
  // it is rounded up to 8, the symbol gets the value 8 and raw_size ends at 16.
  section->raw_size = (section->raw_size + align - 1) & ~(align - 1);
  if (section->alignment_power < power) section->alignment_power = power;
  h->type = ZEL_LINK_HASH_DEFINED;
  h->u.def.section = section;
  h->u.def.value = section->raw_size;
  section->raw_size += size;
  section->flags |= SEC_ALLOC;
  section->flags &= ~IS_COMMON;
  if (map_stream != nullptr) map_common_symbol(h, size, section);
}

// A common symbol whose object asks for an alignment above 2**31 can be
// placed at no address of the 32-bit space, nor written with its alignment.
// The common symbols are gathered in the walk's order (the argument), so
// that allocating them needs no further walks of the whole table.
bool check_common_alignment(zel_link_hash_entry *h, void *commons) {
  if (h->type != ZEL_LINK_HASH_COMMON) return true;
  // This has to be rejected before allocate_one_common shifts 1 by the power. The check also runs
  // in a relocatable link that goes on to leave its commons unallocated.
  if (h->u.c.p->alignment_power >= 32)
    error_message("%P%F: common symbol `%T' asks for an alignment of 2**%u, beyond the 32-bit address space\n",
                  h->root.string, h->u.c.p->alignment_power);
  static_cast<std::vector<zel_link_hash_entry *> *>(commons)->push_back(h);
  return true;
}

// With sort_commons the rounds use the bounds 4, 3, 2, 1 and 0. The first takes the symbols
// aligned to 16 bytes or more, in the order the walk gathered them, and the last takes what is
// left at byte alignment.
void allocate_common_symbols() {
  // A link that made no common symbol has none to check or allocate.
  if (link_info.hash->commons_made == 0) return;
  std::vector<zel_link_hash_entry *> commons;
  zel_link_hash_traverse(link_info.hash, check_common_alignment, &commons);
  if (link_info.relocatable && !define_commons) return;
  // A bound of 0 admits any power, so one walk in table order allocates them all.
  if (!sort_commons) {
    for (zel_link_hash_entry *h : commons) allocate_one_common(h, 0);
    return;
  }
  // Sorted: the most strictly aligned first, so that less padding is needed.
  for (unsigned bound = 5; bound-- > 0;)
    for (zel_link_hash_entry *h : commons) allocate_one_common(h, bound);
}

// Rounds up to a multiple of 2**power, leaving an aligned value as it is: 0x1003 with power 4
// gives 0x1010. The power must be smaller than the width of zel_vma, or the shift is undefined.
zel_vma align_up(zel_vma value, unsigned power) {
  zel_vma a = zel_vma{1} << power;
  return (value + a - 1) & ~(a - 1);
}

// Links the padding in at *prev, ahead of the statement that prev leads to. The running pass
// already stands on that statement and does not meet the new padding, so the caller has to add its
// size to raw_size. Later passes meet it as STMT_PADDING.
padding_statement *insert_padding(statement **prev, zel_vma offset, zel_size size, zel_section *out, unsigned fill,
                                  statement_list *list) {
  padding_statement *p = linker_new<padding_statement>();
  p->kind = STMT_PADDING;
  p->output_offset = offset;
  p->size = size;
  p->output_section = out;
  p->fill = fill;
  p->next = *prev;
  *prev = p;
  (void)list;
  return p;
}

// size_sections and evaluate_statements both advance the address by this amount, so a new data
// type has to be added here for the two to stay in step. An unknown type takes no room.
int data_size(int type) {
  switch (type) {
    case QUAD: return 8;
    case LONG: return 4;
    case SHORT: return 2;
    case BYTE: return 1;
    default: return 0;
  }
}

zel_vma size_sections(statement *list, output_section_statement *current, statement **prev, unsigned fill,
                      zel_vma dot, bool relax);

// An output section's start: the next free address of its region, or its
// address expression (which may move DOT), aligned as it asks.
zel_vma output_section_start(output_section_statement *o, zel_section *section, zel_vma &dot) {
  zel_vma start;
  if (o->address == nullptr) {
    // A section without an address or a region joins "*default*", the same region whose current
    // address a top-level assignment to `.' moves.
    if (o->region == nullptr) o->region = find_or_make_region("*default*");
    start = o->region->current;
    // The section's own alignment applies only where the script gives neither an address nor an
    // alignment: a free address of 0x1003 with power 2 becomes 0x1004. An explicit address is not
    // raised to that alignment.
    if (o->section_alignment == -1) start = align_up(start, section->alignment_power);
  } else {
    expr_value v = expr_evaluate(o->address, absolute_output_statement, PHASE_ALLOCATING, dot, &dot);
    if (!v.valid) error_message("%F%S: non constant address expression for section %s\n", o->name);
    // The result may be relative to an output section, whose address is then added to make it
    // absolute.
    start = v.value + (v.section && v.section->bfd_section ? v.section->bfd_section->vma : 0);
  }
  if (o->section_alignment != -1) start = align_up(start, static_cast<unsigned>(o->section_alignment));
  return start;
}

// The output section O ends at DOT: its region moves on, and a section that
// does not fit its region is reported.
void check_region(output_section_statement *o, zel_vma dot) {
  if (o->region == nullptr) return;
  memory_region *r = o->region;
  r->current = dot;
  // A section may end exactly at the region's end: with origin 0x1000 and length 0x100, a DOT of
  // 0x1100 fits and 0x1101 is reported. Testing dot against the origin first keeps the unsigned
  // subtraction from wrapping.
  if (dot < r->origin || dot - r->origin > r->length) {
    if (o->address != nullptr)
      error_message("%X%P: address 0x%v of %B section %s is not within region %s\n", dot, output_file,
                    o->name, r->name);
    else
      error_message("%X%P: region %s is full (%B section %s)\n", r->name, output_file, o->name);
    // Rewinding to the origin lets the following sections be placed afresh instead of each one
    // failing because of this overflow.
    r->current = r->origin;
  }
}

// Places output section O and sizes its statements; returns the address
// after it.
zel_vma size_output_section(output_section_statement *o, zel_vma dot, bool relax) {
  zel_section *section = o->bfd_section;
  // An output section that no statement needed has no bfd_section; it takes no room and leaves dot
  // alone.
  if (section == nullptr) return dot;
  zel_vma start;
  if (o == absolute_output_statement) {
    if (section->vma != 0) internal_error("wexlang", __LINE__);
    start = 0;
  } else {
    start = output_section_start(o, section, dot);
    // The load address follows the run address for now. evaluate_statements replaces it when the
    // script gives a load address expression.
    section->vma = section->lma = start;
    section->user_set_vma = 1;
    section->output_offset = 0;
  }
  // The absolute section is laid out from address 0 and hands back the caller's dot, with no
  // rounding to a block size and no region check.
  if (o == absolute_output_statement) {
    size_sections(o->children.head, o, &o->children.head, o->fill, start, relax);
    return dot;
  }
  // The statements add to raw_size as they are sized, so it must start from zero in each pass;
  // otherwise a relaxation pass would pile its sizes on top of the previous total.
  section->raw_size = section->cooked_size = 0;
  size_sections(o->children.head, o, &o->children.head, o->fill, start, relax);
  zel_size size = section->raw_size;
  // Division is used rather than masking, so the block size need not be a power of two: a size of
  // 10 with blocks of 8 becomes 16, and with blocks of 6 becomes 12.
  if (o->block_size > 1) size = (size + o->block_size - 1) / o->block_size * o->block_size;
  section->raw_size = section->cooked_size = size;
  o->processed = true;
  // Such a section keeps its size but moves neither dot nor its region, so the next section starts
  // where it would have started without it.
  if (o->takes_no_room) return dot;
  dot = section->vma + size;
  check_region(o, dot);
  return dot;
}

// Places input section IS at DOT in the current output section (relaxed
// first when RELAX), padding before it to its alignment; returns the
// address after it.
zel_vma size_input_section(input_section_statement *is, output_section_statement *current, statement **prev,
                           unsigned fill, zel_vma dot, bool relax) {
  zel_section *in = is->section;
  zel_section *out = current->bfd_section;
  if (!relax) {
    if (in->cooked_size == 0) in->cooked_size = in->raw_size;
  } else {
    bool again = false;
    if (!in->owner->target->relax_link_section(in->owner, in, &link_info, &again))
      error_message("%P%F: can't relax section: %E\n");
    if (again) sizes_changed = true;
  }
  if (is->input->symbols_only) {
    // A symbols-only input keeps its own address: the offset is chosen so that out->vma plus
    // output_offset gives in->vma back. It adds nothing to the output section.
    in->output_offset = in->vma - out->vma;
    return dot;
  }
  // A subsection alignment from the script replaces the input section's own power, even when it is
  // the smaller of the two.
  if (current->subsection_alignment != -1) in->alignment_power = static_cast<unsigned>(current->subsection_alignment);
  zel_vma aligned = align_up(dot, in->alignment_power);
  // With out->vma 0x1000, dot 0x1002 and power 2, two bytes of padding are recorded at offset 2
  // and the section lands at offset 4. In a relaxation pass the earlier padding is still in the
  // list and already counted in dot, so only a further shortfall is inserted.
  if (aligned != dot) {
    insert_padding(prev, dot - out->vma, aligned - dot, out, fill, nullptr);
    out->raw_size += aligned - dot;
    if (out->alignment_power < in->alignment_power) out->alignment_power = in->alignment_power;
  }
  dot = aligned;
  in->output_offset = dot - out->vma;
  dot += section_size(in);
  out->raw_size = dot - out->vma;
  return dot;
}

// Lays out the statement LIST inside CURRENT from address DOT with the fill
// value FILL: sizes the output sections, input sections, data and
// relocation statements and padding, evaluates assignments (a move of `.'
// becomes padding, PREV being the link to insert it at) and records each
// statement's place.  RELAX marks a relaxation pass, which moves no `.'.
// Returns the address after the list.
zel_vma size_sections(statement *list, output_section_statement *current, statement **prev, unsigned fill,
                      zel_vma dot, bool relax) {
  // prev is kept as the link that leads to s, so that padding can go in front of s even at the
  // head of the list, where prev is the list's own head pointer.
  for (statement *s = list; s != nullptr; prev = &s->next, s = s->next) {
    switch (s->kind) {
      case STMT_OUTPUT_SECTION:
        dot = size_output_section(static_cast<output_section_statement *>(s), dot, relax);
        break;
      case STMT_CONSTRUCTORS:
        dot = size_sections(constructor_statements.head, current, &constructor_statements.head, fill, dot, relax);
        break;
      case STMT_DATA: {
        data_statement *d = static_cast<data_statement *>(s);
        zel_section *out = current->bfd_section;
        d->output_offset = dot - out->vma;
        d->output_section = out;
        int n = data_size(d->type);
        dot += n;
        out->raw_size += n;
        out->flags |= SEC_HAS_CONTENTS;
        // Data placed in a section marked SEC_NEVER_LOAD gives it contents without making it
        // allocated or loaded.
        if ((current->extra_flags & SEC_NEVER_LOAD) == 0) out->flags |= SEC_ALLOC | SEC_LOAD;
        break;
      }
      case STMT_RELOC: {
        reloc_statement *r = static_cast<reloc_statement *>(s);
        zel_section *out = current->bfd_section;
        r->output_offset = dot - out->vma;
        r->output_section = out;
        unsigned n = zel_reloc_size_bytes(r->howto);
        dot += n;
        out->raw_size += n;
        break;
      }
      case STMT_SELECTOR: {
        selector_statement *sel = static_cast<selector_statement *>(s);
        dot = size_sections(sel->children.head, current, &sel->children.head, fill, dot, relax);
        break;
      }
      case STMT_GROUP: {
        group_statement *g = static_cast<group_statement *>(s);
        dot = size_sections(g->children.head, current, &g->children.head, fill, dot, relax);
        break;
      }
      case STMT_OBJECT_SYMBOLS:
        link_info.create_object_symbols_section = current->bfd_section;
        break;
      case STMT_INPUT_SECTION:
        dot = size_input_section(static_cast<input_section_statement *>(s), current, prev, fill, dot, relax);
        break;
      case STMT_FILL: {
        fill_statement *f = static_cast<fill_statement *>(s);
        f->output_section = current->bfd_section;
        // The fill is passed down by value, so a fill statement governs the rest of its own list
        // and the lists nested after it, but does not reach back out of a selector or group.
        fill = f->fill;
        break;
      }
      case STMT_ASSIGNMENT: {
        assignment_statement *a = static_cast<assignment_statement *>(s);
        zel_vma new_dot = dot;
        expr_evaluate(a->exp, current, PHASE_ALLOCATING, dot, &new_dot);
        // A move of `.' from 0x1010 to 0x1040 becomes 0x30 bytes of padding. A relaxation pass
        // must not add it again, because the padding from the first pass already stands in the
        // list before this assignment.
        if (new_dot != dot && !relax) {
          if (current == absolute_output_statement) {
            // Outside any output section there is nothing to pad. Moving the default region
            // instead makes the next section without an address of its own start at the new value.
            find_or_make_region("*default*")->current = new_dot;
          } else {
            zel_section *out = current->bfd_section;
            insert_padding(prev, dot - out->vma, new_dot - dot, out, fill, nullptr);
            prev = &(*prev)->next;
            out->raw_size += new_dot - dot;
          }
          dot = new_dot;
        }
        break;
      }
      case STMT_PADDING: {
        padding_statement *p = static_cast<padding_statement *>(s);
        // The offset is worked out anew on each visit, since relaxed sections ahead of the padding
        // may have changed size.
        p->output_offset = dot - p->output_section->vma;
        dot += p->size;
        p->output_section->raw_size += p->size;
        break;
      }
      case STMT_INPUT:
      case STMT_SECTION_START:
      case STMT_TARGET:
      case STMT_OUTPUT:
        break;
      default:
        internal_error("wexlang", __LINE__);
    }
  }
  return dot;
}

// Evaluates the statement LIST inside CURRENT from DOT for the last time,
// once the layout is settled: assignments, data values and relocation
// addends at their final addresses, and each output section's load
// address.  Returns the address after the list.  An invalid data or
// relocation value is fatal.
zel_vma evaluate_statements(statement *list, output_section_statement *current, unsigned fill, zel_vma dot) {
  for (statement *s = list; s != nullptr; s = s->next) {
    switch (s->kind) {
      case STMT_OUTPUT_SECTION: {
        output_section_statement *o = static_cast<output_section_statement *>(s);
        if (o->bfd_section == nullptr) break;
        // The address returned here is dropped. The end of the section is taken from its vma and
        // raw_size instead, which include the rounding to the block size that the statements
        // inside do not show.
        evaluate_statements(o->children.head, o, o->fill, o->bfd_section->vma);
        if (o != absolute_output_statement && !o->takes_no_room)
          dot = o->bfd_section->vma + o->bfd_section->raw_size;
        if (o->load_address != nullptr)
          o->bfd_section->lma = expr_address_value(o->load_address, "load base", PHASE_FINAL);
        break;
      }
      case STMT_ASSIGNMENT:
        expr_evaluate(static_cast<assignment_statement *>(s)->exp, current, PHASE_FINAL, dot, &dot);
        break;
      case STMT_SELECTOR:
        dot = evaluate_statements(static_cast<selector_statement *>(s)->children.head, current, fill, dot);
        break;
      case STMT_GROUP:
        dot = evaluate_statements(static_cast<group_statement *>(s)->children.head, current, fill, dot);
        break;
      case STMT_CONSTRUCTORS:
        dot = evaluate_statements(constructor_statements.head, current, fill, dot);
        break;
      case STMT_INPUT_SECTION:
        dot += section_size(static_cast<input_section_statement *>(s)->section);
        break;
      case STMT_FILL:
        fill = static_cast<fill_statement *>(s)->fill;
        break;
      case STMT_DATA: {
        data_statement *d = static_cast<data_statement *>(s);
        expr_value v = expr_evaluate(d->exp, absolute_output_statement, PHASE_FINAL, dot, nullptr);
        if (!v.valid) error_message("%F%P: invalid data statement\n");
        // A value relative to a section is stored as an absolute address by adding that section's
        // vma, which is why this has to wait until the layout is settled.
        d->value = v.value + (v.section && v.section->bfd_section ? v.section->bfd_section->vma : 0);
        dot += data_size(d->type);
        break;
      }
      case STMT_RELOC: {
        reloc_statement *r = static_cast<reloc_statement *>(s);
        expr_value v = expr_evaluate(r->addend_exp, absolute_output_statement, PHASE_FINAL, dot, nullptr);
        if (!v.valid) error_message("%F%P: invalid reloc statement\n");
        r->addend_value = v.value;
        dot += zel_reloc_size_bytes(r->howto);
        break;
      }
      case STMT_PADDING:
        dot += static_cast<padding_statement *>(s)->size;
        break;
      case STMT_AFILE_ASECT:
        internal_error("wexlang", __LINE__);
      default:
        break;
    }
  }
  return dot;
}

void define_section_symbols() {
  // The symbols stand for final addresses and sizes, which a relocatable link does not have.
  if (link_info.relocatable) return;
  for (zel_section *s = output_file->sections; s != nullptr; s = s->next) {
    std::string start = std::string(".startof.") + s->name;
    std::string size = std::string(".sizeof.") + s->name;
    // For the section .text the names are `.startof..text' and `.sizeof..text'. Only a symbol that
    // is referenced and still undefined gets a value; a definition from an input stays as it is.
    zel_link_hash_entry *h = zel_link_hash_lookup(link_info.hash, start.c_str(), false, false, true);
    if (h != nullptr && h->type == ZEL_LINK_HASH_UNDEFINED) {
      h->type = ZEL_LINK_HASH_DEFINED;
      h->u.def.value = s->vma;
      h->u.def.section = &zel_abs_section;
    }
    h = zel_link_hash_lookup(link_info.hash, size.c_str(), false, false, true);
    if (h != nullptr && h->type == ZEL_LINK_HASH_UNDEFINED) {
      h->type = ZEL_LINK_HASH_DEFINED;
      h->u.def.value = section_size(s);
      h->u.def.section = &zel_abs_section;
    }
  }
}

void check_input_architectures() {
  for (input_statement *p = static_cast<input_statement *>(linked_files_chain.head); p; p = p->next_linked) {
    // A null result means the two architectures do not fit. That is only a warning and the link
    // goes on, but the file's private data is then not merged into the output.
    if (zel_compatible_arch(p->file, output_file) == nullptr)
      error_message("%P: warning: %s architecture of input file `%B' is incompatible with %s output\n",
                    zel_printable_arch_name(p->file), p->file, zel_printable_arch_name(output_file));
    else if (p->file->target->merge_private_file_data)
      p->file->target->merge_private_file_data(p->file, output_file);
  }
}

void set_entry_point() {
  bool warn = !link_info.relocatable && !link_info.shared;
  const char *name = entry_symbol_name;
  if (name == nullptr) {
    name = "start";
    // The name "start" is only a default that nobody asked for, so its absence is passed over
    // silently.
    warn = false;
  }
  zel_link_hash_entry *h = zel_link_hash_lookup(link_info.hash, name, false, false, true);
  // A symbol whose section was given no output section has no final address and is treated like a
  // missing one.
  if (h != nullptr && (h->type == ZEL_LINK_HASH_DEFINED || h->type == ZEL_LINK_HASH_DEFWEAK) &&
      h->u.def.section->output_section != nullptr) {
    // A symbol with value 0x10, in an input section at offset 0x200 of an output section at
    // 0x1000, gives the entry address 0x1210.
    zel_vma address = h->u.def.value + h->u.def.section->output_section->vma + h->u.def.section->output_offset;
    if (!zel_set_entry_address(output_file, address))
      error_message("%P%F:%s: can't set start address\n", name);
    return;
  }
  zel_section *text = zel_find_section(output_file, ".text");
  if (text != nullptr) {
    if (warn) error_message("%P: warning: cannot find entry symbol %s; defaulting to %V\n", name, text->vma);
    if (!zel_set_entry_address(output_file, text->vma)) error_message("%P%F: can't set start address\n");
  } else if (warn) {
    error_message("%P: warning: cannot find entry symbol %s; not setting start address\n", name);
  }
}

}  // namespace

// The order of the passes is fixed by what each one needs: symbols before commons, commons before
// placement, placement before sizing, and settled sizes before the final evaluation. A new step
// has to go after the pass whose results it reads.
void perform_link() {
  current_input_target = chosen_target_name;
  stmt_walk_all(open_output_walk);
  hook_create_output_sections();
  // The forced names are entered before the inputs are opened, so that they already count as
  // undefined while archives are searched.
  enter_undefined_symbols();
  current_input_target = chosen_target_name;
  open_all_inputs(top_statements.head, false);
  hook_after_open();
  ctor_build_sets();
  // Allocating commons makes their input sections grow, so it must come before those sections are
  // placed and sized.
  allocate_common_symbols();
  map_input_to_output(top_statements.head, nullptr, nullptr);
  place_orphan_sections();
  hook_before_allocation();
  // This reads the sections and flags that placement has given the output statements, so it cannot
  // run any earlier.
  record_program_headers();
  size_sections(top_statements.head, absolute_output_statement, &top_statements.head, 0, 0, false);
  if (relax_sections) {
    // Each round rewinds the regions, evaluates the script against the previous layout and then
    // relaxes and sizes everything again. It ends after a round in which no relaxer asked for
    // another pass.
    do {
      reset_memory_regions();
      sizes_changed = false;
      evaluate_statements(top_statements.head, absolute_output_statement, 0, 0);
      size_sections(top_statements.head, absolute_output_statement, &top_statements.head, 0, 0, true);
    } while (sizes_changed);
  }
  hook_after_allocation();
  define_section_symbols();
  // Sizes and addresses no longer change here, so data values, addends and load addresses are
  // recorded for good. The section symbols are defined just before, so that expressions can refer
  // to them.
  evaluate_statements(top_statements.head, absolute_output_statement, 0, 0);
  check_input_architectures();
  hook_finish();
  set_entry_point();
}

}  // namespace linker
