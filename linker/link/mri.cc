// MRI-style script commands: section records collected while the script
// is read and turned into output-section statements at its end; the parse
// error routine and its context stack.
#include <cstdio>
#include <cstring>

#include "linker/link/wex.h"
#include "support/util/util.h"
#include "script_parser.h"

namespace linker {

namespace {

// One record type serves all six lists, and each command fills only the fields it needs. The name
// pointers are stored without copying, so the strings must live until mri_build_statements has
// run.
struct mri_section_record {
  mri_section_record *next;
  const char *name;
  const char *other_name;
  expr_node *address;
  expr_node *alignment;
  expr_node *subalignment;
  bool load;
};

struct mri_list {
  mri_section_record *head;
};

// In aliases, name is the input section to select and other_name the output section that takes it;
// in the other lists name is the section the command speaks of.
mri_list sections, loaded, order, aliases, alignments, subalignments;
// Applies to the first output section built and is then cleared.
expr_node *pending_base;
bool done;

// The depth may pass 20. Deeper names are not stored but still counted, so that pushes and pops
// stay in balance.
const char *context_names[20];
int context_depth;

// Unlinks earlier records of NAME and appends a new one, so the last command for a name wins and
// also takes the last place: a, b, a leaves b, a.
mri_section_record *note_section(mri_list *list, const char *name, expr_node *address, const char *other,
                                 expr_node *alignment, expr_node *subalignment) {
  mri_section_record **p = &list->head;
  // When the loop ends, p is the null link at the end of the list, where the new record is hung.
  while (*p != nullptr) {
    if (std::strcmp((*p)->name, name) == 0)
      *p = (*p)->next;
    else
      p = &(*p)->next;
  }
  mri_section_record *r = static_cast<mri_section_record *>(util::checked_malloc(sizeof(mri_section_record)));
  *r = mri_section_record{nullptr, name, other, address, alignment, subalignment, false};
  *p = r;
  return r;
}

// Returns null when the list has no record for NAME, which leaves the alignment unset.
expr_node *last_expression(mri_list *list, const char *name, bool subalignment) {
  expr_node *found = nullptr;
  for (mri_section_record *r = list->head; r != nullptr; r = r->next)
    if (std::strcmp(r->name, name) == 0) found = subalignment ? r->subalignment : r->alignment;
  return found;
}

}  // namespace

void mri_sect(const char *name, expr_node *address) { note_section(&sections, name, address, nullptr, nullptr, nullptr); }
void mri_only_load(const char *name) { note_section(&loaded, name, nullptr, nullptr, nullptr, nullptr); }
void mri_order(const char *name) { note_section(&order, name, nullptr, nullptr, nullptr, nullptr); }
void mri_align(const char *name, expr_node *e) { note_section(&alignments, name, nullptr, nullptr, e, nullptr); }
void mri_alignmod(const char *name, expr_node *e) { note_section(&subalignments, name, nullptr, nullptr, nullptr, e); }

// Without OTHER the section is known by NUMBER. Its text is duplicated because the record keeps
// the pointer and buffer is local: number 5 for .text records name "5" and other_name ".text".
void mri_alias(const char *name, const char *other, int number) {
  if (other == nullptr) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", number);
    note_section(&aliases, util::checked_strdup(buffer), nullptr, name, nullptr, nullptr);
  } else {
    note_section(&aliases, other, nullptr, name, nullptr, nullptr);
  }
}

void mri_base(expr_node *expression) { pending_base = expression; }

// Drops a base not yet used, so only one given after the last load command reaches
// mri_build_statements.
void mri_load(const char *name) {
  pending_base = nullptr;
  add_input_file(name, static_cast<input_kind>(INPUT_KIND_FILE), nullptr);
}

void mri_name(const char *name) { set_output_name(name, true); }

// Takes effect at once as an ordinary assignment statement, without waiting for
// mri_build_statements.
void mri_public(const char *name, expr_node *expression) {
  add_assignment_statement(expr_new_assign('=', name, expression));
}

void mri_truncate(unsigned) {}

void mri_set_format(const char *word) {
  if (std::strcmp(word, "S") == 0)
    set_output_format("srec", nullptr, nullptr, true);
  else if (std::strcmp(word, "IEEE") == 0)
    set_output_format("ieee", nullptr, nullptr, true);
  else if (std::strcmp(word, "COFF") == 0)
    set_output_format("coff-m68k", nullptr, nullptr, true);
  else
    error_message("%P%F: unknown format type %s\n", word);
}

// Turns what the MRI script's commands recorded into output section
// statements, once: each section in ORDER order (the SECT addresses, the
// LOAD marks, ALIGN and SUBALIGN values and a pending BASE applied), each
// selecting the input sections of its name and of its ALIAS names.
void mri_build_statements() {
  if (done) return;
  if (sections.head != nullptr) {
    // Without an order list both heads share the same records, so the loop below finds each
    // section at itself and appends nothing.
    if (order.head == nullptr) order.head = sections.head;
    for (mri_section_record *s = sections.head; s != nullptr; s = s->next) {
      mri_section_record *o = order.head;
      while (o != nullptr && std::strcmp(o->name, s->name) != 0) o = o->next;
      if (o != nullptr) {
        o->address = s->address;
      } else {
        // A section missing from the order list goes to its end: order .data with an address for
        // .text gives .data, .text.
        mri_section_record **tail = &order.head;
        while (*tail != nullptr) tail = &(*tail)->next;
        mri_section_record *r = static_cast<mri_section_record *>(util::checked_malloc(sizeof(mri_section_record)));
        *r = mri_section_record{nullptr, s->name, nullptr, s->address, nullptr, nullptr, false};
        *tail = r;
      }
    }
  }
  // Once one section has a load mark, only marked ones are loaded; with no marks at all, every
  // section is.
  if (loaded.head != nullptr) {
    if (order.head == nullptr) order.head = loaded.head;
    for (mri_section_record *o = order.head; o != nullptr; o = o->next)
      for (mri_section_record *l = loaded.head; l != nullptr; l = l->next)
        if (std::strcmp(o->name, l->name) == 0) o->load = true;
  } else {
    for (mri_section_record *o = order.head; o != nullptr; o = o->next) o->load = true;
  }
  for (mri_section_record *o = order.head; o != nullptr; o = o->next) {
    expr_node *align = last_expression(&alignments, o->name, false);
    expr_node *subalign = last_expression(&subalignments, o->name, true);
    expr_node *base = pending_base;
    // The pending base comes first, then the section's own address, then the current location. It
    // is cleared after use, so later sections do not start at the same base.
    if (base == nullptr) base = o->address != nullptr ? o->address : expr_new_name(NAME, ".");
    begin_output_section(o->name, base, o->load ? 0 : 3, 1, align, subalign, nullptr);
    pending_base = nullptr;
    add_section_selector(o->name, nullptr);
    for (mri_section_record *a = aliases.head; a != nullptr; a = a->next)
      if (a->other_name != nullptr && std::strcmp(a->other_name, o->name) == 0) add_section_selector(a->name, nullptr);
    end_output_section(0, "*default*");
  }
  done = true;
}

void mri_context_push(const char *name) {
  if (context_depth < 20) context_names[context_depth] = name;
  context_depth++;
}

void mri_context_pop() {
  if (context_depth > 0) context_depth--;
}

// The first message is only a notice; the second is fatal. Its %F stands before the text, but
// format_message exits only after writing the whole message. The context is named for depths 1 to
// 19.
void script_parse_error(const char *text) {
  if (reading_input_as_script && script_file_name != nullptr)
    error_message("%P:%s: file format not recognized; treating as linker script\n", script_file_name);
  if (context_depth >= 1 && context_depth <= 19)
    error_message("%P%F:%S: %s in %s\n", text, context_names[context_depth - 1]);
  else
    error_message("%P%F:%S: %s\n", text);
}

}  // namespace linker
