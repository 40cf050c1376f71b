// DWARF entries: their framing and numbering, the sibling chains, the
// attributes that are neither locations nor types, and every kind of entry.
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/core/utils.h"
#include "compiler/output/dwarfout.h"

namespace compiler {

unsigned current_dienum;

namespace {

unsigned next_unused_dienum = 1;
// One slot for each open nesting level, holding the number already promised to the next entry
// there. Slot 0 is the outermost level, so pending_siblings starts at 1 and every dienum_pop has
// to match an earlier push.
unsigned *pending_sibling_stack;
unsigned pending_siblings = 1;
unsigned pending_siblings_allocated;

// Needs the stack to exist, so ensure_stack must have run first. It is looked up afresh on each
// use because dienum_push may move the array when it grows.
unsigned &top() { return pending_sibling_stack[pending_siblings - 1]; }

void ensure_stack() {
  if (!pending_sibling_stack) {
    pending_siblings_allocated = 64;
    pending_sibling_stack = static_cast<unsigned *>(xmalloc(64 * sizeof(unsigned)));
    // Number 0 is reserved here for the first entry, which is why next_unused_dienum starts at 1.
    pending_sibling_stack[0] = 0;
  }
}

}  // namespace

// Takes the number reserved at this level and reserves another for the following sibling. On a
// fresh stack the first entry is 0 and its sibling 1; if its writer pushes a level, the first
// child gets 2 and that child's sibling is 3.
void output_die(die_writer writer, void *argument) {
  ensure_stack();
  current_dienum = top();
  top() = next_unused_dienum;
  std::string b = fmt(".L_D%u", current_dienum);
  std::string e = fmt(".L_D%u_e", current_dienum);
  assemble_label(b.c_str());
  // The begin label stands before the length, so the length counts its own four bytes as well. The
  // contents are not written yet, so the assembler works out the difference.
  dw_delta4(e.c_str(), b.c_str());
  // Must advance before the writer runs: a writer that calls dienum_push takes the next free
  // number, which would otherwise be the one just promised to the sibling.
  next_unused_dienum++;
  writer(argument);
  assemble_label(e.c_str());
}

// Opens a level for children and reserves the number of their first entry. current_dienum is left
// alone, so the parent can still write aliases and attributes after the push, while top() now
// speaks for the children.
void dienum_push() {
  ensure_stack();
  if (pending_siblings == pending_siblings_allocated) {
    pending_siblings_allocated += 64;
    pending_sibling_stack =
        static_cast<unsigned *>(xrealloc(pending_sibling_stack, pending_siblings_allocated * sizeof(unsigned)));
  }
  pending_siblings++;
  top() = next_unused_dienum++;
}

void dienum_pop() { pending_siblings--; }

// Ends the children with an entry that is only a length word; its value 4 counts just that word.
// It takes the number promised as the last child's sibling, so that reference resolves: after a
// last child 2 with sibling 3, the label written is .L_D3. The pop then makes the parent's level
// current again.
void end_sibling_chain() {
  current_dienum = top();
  top() = next_unused_dienum;
  assemble_label(fmt(".L_D%u", current_dienum).c_str());
  dw_data4_plain(4);
  dienum_pop();
}

// A writer for output_die, which has already put out the length. The padding falls between the
// begin and end labels, so it is counted in that length.
void output_padded_null_die(void *) { std::fprintf(asm_out_file, "\t.align %d\n", 4); }

// Defines the number still reserved at the current level without writing an entry, so that the
// sibling reference of the last entry there has a target.
void end_compile_unit_label() { assemble_label(fmt(".L_D%u", top()).c_str()); }

// Names for comments.

namespace {

struct code_name {
  unsigned code;
  const char *name;
};

const code_name tag_names[] = {
    {0x0000, "TAG_padding"}, {0x0001, "TAG_array_type"}, {0x0002, "TAG_class_type"},
    {0x0003, "TAG_entry_point"}, {0x0004, "TAG_enumeration_type"}, {0x0005, "TAG_formal_parameter"},
    {0x0006, "TAG_global_subroutine"}, {0x0007, "TAG_global_variable"}, {0x000a, "TAG_label"},
    {0x000b, "TAG_lexical_block"}, {0x000c, "TAG_local_variable"}, {0x000d, "TAG_member"},
    {0x000f, "TAG_pointer_type"}, {0x0010, "TAG_reference_type"}, {0x0011, "TAG_compile_unit"},
    {0x0012, "TAG_string_type"}, {0x0013, "TAG_structure_type"}, {0x0014, "TAG_subroutine"},
    {0x0015, "TAG_subroutine_type"}, {0x0016, "TAG_typedef"}, {0x0017, "TAG_union_type"},
    {0x0018, "TAG_unspecified_parameters"}, {0x0019, "TAG_variant"}, {0x001a, "TAG_common_block"},
    {0x001b, "TAG_common_inclusion"}, {0x001c, "TAG_inheritance"}, {0x001d, "TAG_inlined_subroutine"},
    {0x001e, "TAG_module"}, {0x001f, "TAG_ptr_to_member_type"}, {0x0020, "TAG_set_type"},
    {0x0021, "TAG_subrange_type"}, {0x0022, "TAG_with_stmt"}, {0x8000, "TAG_format_label"},
    {0x8001, "TAG_namelist"}, {0x8002, "TAG_function_template"}, {0x8003, "TAG_class_template"},
};

// An attribute may be listed once for each form of its value, the codes differing only in the last
// hexadecimal digit: AT_const_value runs from 0x01c3 to 0x01c8. A lookup therefore has to compare
// the whole code.
const code_name attr_names[] = {
    {0x0012, "AT_sibling"}, {0x0023, "AT_location"}, {0x0038, "AT_name"}, {0x0055, "AT_fund_type"},
    {0x0063, "AT_mod_fund_type"}, {0x0072, "AT_user_def_type"}, {0x0083, "AT_mod_u_d_type"},
    {0x0095, "AT_ordering"}, {0x00a3, "AT_subscr_data"}, {0x00b6, "AT_byte_size"},
    {0x00c5, "AT_bit_offset"}, {0x00d6, "AT_bit_size"}, {0x00f4, "AT_element_list"},
    {0x0106, "AT_stmt_list"}, {0x0111, "AT_low_pc"}, {0x0121, "AT_high_pc"}, {0x0136, "AT_language"},
    {0x0142, "AT_member"}, {0x0152, "AT_discr"}, {0x0163, "AT_discr_value"},
    {0x0193, "AT_string_length"}, {0x01a2, "AT_common_reference"}, {0x01b8, "AT_comp_dir"},
    {0x01c3, "AT_const_value_block2"}, {0x01c4, "AT_const_value_block4"},
    {0x01c5, "AT_const_value_data2"}, {0x01c6, "AT_const_value_data4"},
    {0x01c7, "AT_const_value_data8"}, {0x01c8, "AT_const_value_string"},
    {0x01d2, "AT_containing_type"}, {0x01e1, "AT_default_value_addr"},
    {0x01e5, "AT_default_value_data2"}, {0x01e6, "AT_default_value_data4"},
    {0x01e7, "AT_default_value_data8"}, {0x01e8, "AT_default_value_string"}, {0x01f3, "AT_friends"},
    {0x0208, "AT_inline"}, {0x0218, "AT_is_optional"}, {0x0222, "AT_lower_bound_ref"},
    {0x0225, "AT_lower_bound_data2"}, {0x0226, "AT_lower_bound_data4"},
    {0x0227, "AT_lower_bound_data8"}, {0x0238, "AT_program"}, {0x0248, "AT_private"},
    {0x0258, "AT_producer"}, {0x0268, "AT_protected"}, {0x0278, "AT_prototyped"},
    {0x0288, "AT_public"}, {0x0298, "AT_pure_virtual"}, {0x02a3, "AT_return_addr"},
    {0x02b2, "AT_abstract_origin"}, {0x02c6, "AT_start_scope"}, {0x02e6, "AT_stride_size"},
    {0x02f2, "AT_upper_bound_ref"}, {0x02f5, "AT_upper_bound_data2"},
    {0x02f6, "AT_upper_bound_data4"}, {0x02f7, "AT_upper_bound_data8"}, {0x0308, "AT_virtual"},
    {0x8006, "AT_sf_names"}, {0x8016, "AT_src_info"}, {0x8026, "AT_mac_info"},
    {0x8036, "AT_src_coords"}, {0x8041, "AT_body_begin"}, {0x8051, "AT_body_end"},
};

// A linear search that gives the fallback text for a code not in the table, not an error. The name
// serves only as an assembler comment; dw_tag and dw_attr write the number either way.
template <size_t N>
const char *find_name(const code_name (&table)[N], unsigned code, const char *unknown) {
  for (const code_name &c : table)
    if (c.code == code) return c.name;
  return unknown;
}

}  // namespace

const char *dwarf_tag_name(unsigned tag) { return find_name(tag_names, tag, "TAG_<unknown>"); }
const char *dwarf_attr_name(unsigned attr) { return find_name(attr_names, attr, "AT_<unknown>"); }

void dw_tag(unsigned tag) { dw_data2(tag, dwarf_tag_name(tag)); }
void dw_attr(unsigned attr) { dw_data2(attr, dwarf_attr_name(attr)); }

// Shared small functions.

tree type_main_variant(tree type) {
  type = TYPE_MAIN_VARIANT(type);
  // The main variant of an array type can have yet another main variant, so the chain is followed
  // to the node that is its own. Stopping early could give one type two different uids, and so two
  // different .L_T labels.
  if (TREE_CODE(type) == ARRAY_TYPE)
    while (type != TYPE_MAIN_VARIANT(type)) type = TYPE_MAIN_VARIANT(type);
  return type;
}

int is_tagged_type(tree type) {
  tree_code c = TREE_CODE(type);
  return c == RECORD_TYPE || c == UNION_TYPE || c == QUAL_UNION_TYPE || c == ENUMERAL_TYPE;
}

// Follows the abstract origins to the last one, or returns null when the declaration has none.
// With a copy A made from B, itself made from C, the result is C. The walk also ends at a node
// that is its own origin, which would otherwise loop for ever, and at a node that is not a
// declaration.
tree decl_ultimate_origin(tree decl) {
  tree origin = DECL_ABSTRACT_ORIGIN(decl);
  if (!origin) return nullptr;
  tree ret;
  do {
    ret = origin;
    origin = TREE_CODE_CLASS(TREE_CODE(ret)) == 'd' ? DECL_ABSTRACT_ORIGIN(ret) : nullptr;
  } while (origin && origin != ret);
  return ret;
}

tree block_ultimate_origin(tree block) {
  tree origin = BLOCK_ABSTRACT_ORIGIN(block);
  if (!origin) return nullptr;
  tree ret;
  do {
    ret = origin;
    // Only BLOCK nodes are followed further, so the walk can end on another kind of node, such as
    // the declaration of the inlined function.
    origin = TREE_CODE(ret) == BLOCK ? BLOCK_ABSTRACT_ORIGIN(ret) : nullptr;
  } while (origin && origin != ret);
  return ret;
}

// Gives the tag of a struct, union or enum, or null if it has none. A TYPE_NAME that is not an
// identifier node, such as a typedef's declaration, is no tag; name_attribute then writes nothing
// for the null.
const char *type_tag(tree type) {
  tree name = TYPE_NAME(type);
  if (!name || TREE_CODE(name) != IDENTIFIER_NODE) return nullptr;
  const char *t = IDENTIFIER_POINTER(name);
  return (t && *t) ? t : nullptr;
}

// For a bit-field the type it was declared with is kept apart from TREE_TYPE and is preferred
// here, so that the entry shows the declared type.
tree member_declared_type(tree member) {
  return DECL_BIT_FIELD_TYPE(member) ? DECL_BIT_FIELD_TYPE(member) : TREE_TYPE(member);
}

// Expects the function's RTL to be a memory reference whose address is a plain symbol, and returns
// that symbol's name without copying it. Any other shape stops the compiler with an internal
// error.
const char *function_start_label(tree decl) {
  rtx x = DECL_RTL(decl);
  if (!x || GET_CODE(x) != MEM) dwarf_botch("a function whose RTL is not a memory reference");
  x = XEXP(x, 0);
  if (GET_CODE(x) != SYMBOL_REF) dwarf_botch("a function whose address is not a symbol");
  return XSTR(x, 0);
}

// Attribute writers.

void sibling_attribute() {
  dw_attr(AT_sibling);
  dw_address(fmt(".L_D%u", top()).c_str());
}

void name_attribute(const char *text) {
  if (!text || !*text) return;
  dw_attr(AT_name);
  dw_string(text);
}

void name_and_src_coords_attributes(tree decl) {
  tree name = DECL_NAME(decl);
  if (name && IDENTIFIER_POINTER(name)) name_attribute(IDENTIFIER_POINTER(name));
}

static void label_attribute(unsigned attr, const char *label) {
  dw_attr(attr);
  dw_address(label);
}
void low_pc_attribute(const char *label) { label_attribute(AT_low_pc, label); }
void high_pc_attribute(const char *label) { label_attribute(AT_high_pc, label); }

// Writes the attribute only if the context is a struct, union or enum type. A null context, or one
// that is a function or a file, leaves the entry without it.
void member_attribute(tree context) {
  if (!context || TREE_CODE_CLASS(TREE_CODE(context)) != 't' || !is_tagged_type(context)) return;
  dw_attr(AT_member);
  dw_address(fmt(".L_T%u", TYPE_UID(context)).c_str());
}

void abstract_origin_attribute(tree origin) {
  dw_attr(AT_abstract_origin);
  char cls = TREE_CODE_CLASS(TREE_CODE(origin));
  if (cls == 'd')
    dw_address(fmt(".L_E%u", DECL_UID(origin)).c_str());
  else if (cls == 't')
    dw_address(fmt(".L_T%u", TYPE_UID(origin)).c_str());
  else
    dwarf_botch("an abstract origin that is neither a declaration nor a type");
}

static void prototyped_attribute(tree function_type) {
  if (std::strcmp(language_string, "Orv C") == 0 && TYPE_ARG_TYPES(function_type)) {
    dw_attr(AT_prototyped);
    dw_string("");
  }
}

static void inline_attribute(tree decl) {
  if (DECL_INLINE(decl)) {
    dw_attr(AT_inline);
    dw_string("");
  }
}

static void pure_or_virtual_attribute(tree decl) {
  if (DECL_VIRTUAL_P(decl)) {
    dw_attr(AT_virtual);
    dw_string("");
  }
}

// Lets abstract_origin_attribute refer to a declaration by its uid, with no need to know its entry
// number. The writers here call this only for abstract declarations; concrete copies refer back to
// them.
void equate_decl_number_to_die_number(tree decl) {
  dw_equate(fmt(".L_E%u", DECL_UID(decl)).c_str(), fmt(".L_D%u", current_dienum).c_str());
}

// The alias uses the uid of the main variant, so the const, volatile and plain variants of a type
// share one entry. The type references add their qualifiers as modifiers instead.
void equate_type_number_to_die_number(tree type) {
  dw_equate(fmt(".L_T%u", TYPE_UID(type_main_variant(type))).c_str(), fmt(".L_D%u", current_dienum).c_str());
}

// Entry writers.

namespace {

tree T(void *p) { return static_cast<tree>(p); }

// The sibling reference has to come before any dienum_push in the writer. After a push, top() is
// the number of the first child, and a reader skipping this entry's children would land on them.
void begin(unsigned tag) {
  dw_tag(tag);
  sibling_attribute();
}

}  // namespace

void output_array_type_die(void *arg) {
  tree type = T(arg);
  begin(TAG_array_type);
  equate_type_number_to_die_number(type);
  member_attribute(TYPE_CONTEXT(type));
  subscript_data_attribute(type);
}

void output_set_type_die(void *arg) {
  tree type = T(arg);
  begin(TAG_set_type);
  equate_type_number_to_die_number(type);
  member_attribute(TYPE_CONTEXT(type));
  type_attribute(TREE_TYPE(type), 0, 0);
}

void output_enumeration_type_die(void *arg) {
  tree type = T(arg);
  begin(TAG_enumeration_type);
  equate_type_number_to_die_number(type);
  name_attribute(type_tag(type));
  member_attribute(TYPE_CONTEXT(type));
  // An enumeration that is not complete has no size, and its entry then carries no values. The
  // enumerators are an attribute, not child entries, so no level is pushed.
  if (TYPE_SIZE(type)) {
    byte_size_attribute(type);
    element_list_attribute(TYPE_VALUES(type));
  }
}

// Pushes a level only if the type is complete. The caller must write the members and call
// end_sibling_chain under the same condition, or the levels no longer match.
static void tagged_aggregate(tree type, unsigned tag) {
  begin(tag);
  equate_type_number_to_die_number(type);
  name_attribute(type_tag(type));
  member_attribute(TYPE_CONTEXT(type));
  if (TYPE_SIZE(type)) {
    dienum_push();
    byte_size_attribute(type);
  }
}

void output_structure_type_die(void *arg) { tagged_aggregate(T(arg), TAG_structure_type); }
void output_union_type_die(void *arg) { tagged_aggregate(T(arg), TAG_union_type); }

// Stands for a tagged type inside an inlined copy by pointing at the entry already written for it.
// The type must have been written before, since that is when its .L_T label is defined.
static void inlined_tagged(tree type, unsigned tag) {
  begin(tag);
  if (!TREE_ASM_WRITTEN(type)) dwarf_botch("an inlined tagged type that is not written yet");
  abstract_origin_attribute(type);
}
void output_inlined_enumeration_type_die(void *arg) { inlined_tagged(T(arg), TAG_enumeration_type); }
void output_inlined_structure_type_die(void *arg) { inlined_tagged(T(arg), TAG_structure_type); }
void output_inlined_union_type_die(void *arg) { inlined_tagged(T(arg), TAG_union_type); }

void output_string_type_die(void *arg) {
  tree type = T(arg);
  begin(TAG_string_type);
  member_attribute(TYPE_CONTEXT(type));
  string_length_attribute(TYPE_MAX_VALUE(TYPE_DOMAIN(type)));
}

void output_subroutine_type_die(void *arg) {
  tree type = T(arg);
  begin(TAG_subroutine_type);
  // The level is for the parameter entries, and whoever writes them has to close it. The alias
  // below still names this entry, since the push does not change current_dienum.
  dienum_push();
  equate_type_number_to_die_number(type);
  prototyped_attribute(type);
  member_attribute(TYPE_CONTEXT(type));
  type_attribute(TREE_TYPE(type), 0, 0);
}

void output_ptr_to_mbr_type_die(void *arg) {
  tree type = T(arg);
  begin(TAG_ptr_to_member_type);
  equate_type_number_to_die_number(type);
  member_attribute(TYPE_CONTEXT(type));
  dw_attr(AT_containing_type);
  dw_address(fmt(".L_T%u", TYPE_UID(TYPE_OFFSET_BASETYPE(type))).c_str());
  type_attribute(TREE_TYPE(type), 0, 0);
}

// Takes either a parameter declaration or a bare type, as found in the argument list of a function
// type; a bare type gives an entry with a type only. An inlined copy refers to its origin instead
// of repeating name and type. An abstract parameter gets an alias but no location, as it has no
// storage.
void output_formal_parameter_die(void *arg) {
  tree node = T(arg);
  begin(TAG_formal_parameter);
  char cls = TREE_CODE_CLASS(TREE_CODE(node));
  if (cls == 'd') {
    if (tree origin = decl_ultimate_origin(node)) {
      abstract_origin_attribute(origin);
    } else {
      name_and_src_coords_attributes(node);
      type_attribute(TREE_TYPE(node), TREE_READONLY(node), TREE_THIS_VOLATILE(node));
    }
    if (DECL_ABSTRACT(node))
      equate_decl_number_to_die_number(node);
    else
      location_or_const_value_attribute(node);
  } else if (cls == 't') {
    type_attribute(node, 0, 0);
  } else {
    dwarf_botch("a formal parameter that is neither a declaration nor a type");
  }
}

void output_unspecified_parameters_die(void *arg) {
  tree node = T(arg);
  begin(TAG_unspecified_parameters);
  // Only a function declaration that has a body gets the name and the pointer type. For a function
  // type or a mere declaration the entry has no more than its tag and sibling.
  if (TREE_CODE(node) == FUNCTION_DECL && DECL_INITIAL(node)) {
    name_attribute("...");
    fund_type_attribute(FT_pointer);
  }
}

// Shared by global and local functions; the level pushed here is closed by whoever writes the
// parameters and blocks. An inlined or other copy with an origin leaves out name and type. An
// abstract function gets an alias and no addresses, even when write_code_addresses is set.
static void subroutine(tree decl, unsigned tag, bool write_code_addresses) {
  begin(tag);
  dienum_push();
  if (tree origin = decl_ultimate_origin(decl)) {
    abstract_origin_attribute(origin);
  } else {
    tree type = TREE_TYPE(decl);
    name_and_src_coords_attributes(decl);
    inline_attribute(decl);
    prototyped_attribute(type);
    member_attribute(DECL_CONTEXT(decl));
    type_attribute(TREE_TYPE(type), 0, 0);
    pure_or_virtual_attribute(decl);
  }
  if (DECL_ABSTRACT(decl)) {
    equate_decl_number_to_die_number(decl);
  } else if (write_code_addresses) {
    low_pc_attribute(function_start_label(decl));
    // These labels are written by dwarfout_end_epilogue, dwarfout_begin_function and
    // dwarfout_end_function. current_funcdef_number must still have the value it had while the
    // function's code was written, or the entry describes another function.
    high_pc_attribute(fmt(".L_f%u_e", current_funcdef_number).c_str());
    dw_attr(AT_body_begin);
    dw_address(fmt(".L_b%u", current_funcdef_number).c_str());
    dw_attr(AT_body_end);
    dw_address(fmt(".L_b%u_e", current_funcdef_number).c_str());
  }
}

void output_global_subroutine_die(void *arg) {
  tree decl = T(arg);
  // A function defined elsewhere has no start or end labels in this output, so no addresses are
  // asked for.
  subroutine(decl, TAG_global_subroutine, !DECL_EXTERNAL(decl));
}

void output_local_subroutine_die(void *arg) {
  tree decl = T(arg);
  subroutine(decl, TAG_subroutine, TREE_ASM_WRITTEN(decl));
}

// A copy with an origin refers to it for name and type but still describes its own location. An
// abstract variable gets an alias instead of a location.
static void variable(tree decl, unsigned tag, bool write_location) {
  begin(tag);
  if (tree origin = decl_ultimate_origin(decl)) {
    abstract_origin_attribute(origin);
  } else {
    name_and_src_coords_attributes(decl);
    member_attribute(DECL_CONTEXT(decl));
    type_attribute(TREE_TYPE(decl), TREE_READONLY(decl), TREE_THIS_VOLATILE(decl));
  }
  if (DECL_ABSTRACT(decl))
    equate_decl_number_to_die_number(decl);
  else if (write_location)
    location_or_const_value_attribute(decl);
}

void output_global_variable_die(void *arg) {
  tree decl = T(arg);
  variable(decl, TAG_global_variable, !DECL_EXTERNAL(decl));
}

void output_local_variable_die(void *arg) { variable(T(arg), TAG_local_variable, true); }

void output_label_die(void *arg) {
  tree decl = T(arg);
  begin(TAG_label);
  if (tree origin = decl_ultimate_origin(decl))
    abstract_origin_attribute(origin);
  else
    name_and_src_coords_attributes(decl);
  if (DECL_ABSTRACT(decl)) {
    equate_decl_number_to_die_number(decl);
    return;
  }
  rtx insn = DECL_RTL(decl);
  if (insn && GET_CODE(insn) == CODE_LABEL) {
    if (INSN_DELETED_P(insn)) {
      // After errors a label used but never defined was never emitted, and
      // its jumps may be gone with the code around them: it gets no address
      // (the output is not kept).
      if (errorcount) return;
      dwarf_botch("a deleted code label named by a label declaration");
    }
    // Must be built just as dwarfout_label builds it, from the function number and the insn's uid,
    // or the address names a label that is never defined.
    char buf[64];
    std::snprintf(buf, sizeof buf, ".L_I%u_%u", current_funcdef_number, static_cast<unsigned>(INSN_UID(insn)));
    low_pc_attribute(buf);
  }
}

// The number in the labels must be the one that dwarfout_begin_block and dwarfout_end_block got
// for this block. An abstract block has no code and so no addresses; the level is pushed in both
// cases and has to be closed.
void output_lexical_block_die(void *arg) {
  tree block = T(arg);
  begin(TAG_lexical_block);
  dienum_push();
  if (!BLOCK_ABSTRACT(block)) {
    low_pc_attribute(fmt(".L_B%u", dwarf_next_block_number).c_str());
    high_pc_attribute(fmt(".L_B%u_e", dwarf_next_block_number).c_str());
  }
}

void output_inlined_subroutine_die(void *arg) {
  tree block = T(arg);
  begin(TAG_inlined_subroutine);
  dienum_push();
  // A block passed here must have an abstract origin: abstract_origin_attribute reads the tree
  // code of the result at once, and the result is null for a block without one.
  abstract_origin_attribute(block_ultimate_origin(block));
  if (!BLOCK_ABSTRACT(block)) {
    low_pc_attribute(fmt(".L_B%u", dwarf_next_block_number).c_str());
    high_pc_attribute(fmt(".L_B%u_e", dwarf_next_block_number).c_str());
  }
}

void output_member_die(void *arg) {
  tree decl = T(arg);
  begin(TAG_member);
  name_and_src_coords_attributes(decl);
  member_attribute(DECL_CONTEXT(decl));
  type_attribute(member_declared_type(decl), TREE_READONLY(decl), TREE_THIS_VOLATILE(decl));
  // For a bit-field the size, the width and the bit offset belong together: the offset counts
  // within a storage unit of the declared type, which data_member_location_attribute places in the
  // object.
  if (DECL_BIT_FIELD_TYPE(decl)) {
    byte_size_attribute(decl);
    bit_size_attribute(decl);
    bit_offset_attribute(decl);
  }
  data_member_location_attribute(decl);
}

void output_typedef_die(void *arg) {
  tree decl = T(arg);
  begin(TAG_typedef);
  if (tree origin = decl_ultimate_origin(decl)) {
    abstract_origin_attribute(origin);
  } else {
    name_and_src_coords_attributes(decl);
    member_attribute(DECL_CONTEXT(decl));
    type_attribute(TREE_TYPE(decl), TREE_READONLY(decl), TREE_THIS_VOLATILE(decl));
  }
  if (DECL_ABSTRACT(decl)) equate_decl_number_to_die_number(decl);
}

}  // namespace compiler
