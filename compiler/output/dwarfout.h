// The DWARF version 1 writer's shared pieces: the directive forms every
// part of it writes, the entry framing and numbering, the attribute writers
// and the traversal state. The entry points called by the compiler driver,
// the final pass and the front end are declared in output.h and final.h.
#pragma once

#include <cstdio>
#include <string>

#include "compiler/core/coretypes.h"
#include "compiler/core/flags.h"
#include "compiler/output/varasm.h"

namespace compiler {

// A label or other name made of a printf format and one number, such as
// fmt(".L_D%u", n).
inline std::string fmt(const char *format, unsigned n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// Whether the entries are written at the normal level of detail or above.
inline bool normal_level() { return debug_info_level >= DINFO_LEVEL_NORMAL; }

// Directive forms.
void dw_section_open(const char *name);
void dw_section_close();
void dw_data1(unsigned value, const char *comment);
void dw_data2(unsigned value, const char *comment);
void dw_data4(unsigned value, const char *comment);
// The "\t.4byte\t0x%x\n" form without any comment.
void dw_data4_plain(unsigned value);
void dw_data2_plain(unsigned value);
void dw_address(const char *label);
void dw_delta2(const char *end, const char *begin);
void dw_delta4(const char *end, const char *begin);
void dw_equate(const char *name, const char *value);
// The string directives of p[0..n), p[n-1] being the terminating NUL.
void dw_string_bytes(const char *p, unsigned n);
void dw_string(const char *s);

// The main input file's name, given at the start.
extern const char *primary_filename;

// Entry numbers and framing.
extern unsigned current_dienum;
using die_writer = void (*)(void *);
void output_die(die_writer writer, void *argument);
void dienum_push();
void dienum_pop();
void end_sibling_chain();
void output_padded_null_die(void *);
void output_compile_unit_die(void *file_name);
// The label of the number on top of the stack: after the last pop, the
// compilation unit's sibling, which ends the file's entries.
void end_compile_unit_label();

// Entry writers, each given to output_die with its tree.
void output_array_type_die(void *type);
void output_set_type_die(void *type);
void output_enumeration_type_die(void *type);
void output_inlined_enumeration_type_die(void *type);
void output_inlined_structure_type_die(void *type);
void output_inlined_union_type_die(void *type);
void output_structure_type_die(void *type);
void output_union_type_die(void *type);
void output_string_type_die(void *type);
void output_subroutine_type_die(void *type);
void output_ptr_to_mbr_type_die(void *type);
void output_formal_parameter_die(void *decl_or_type);
void output_unspecified_parameters_die(void *decl_or_type);
void output_global_subroutine_die(void *decl);
void output_local_subroutine_die(void *decl);
void output_global_variable_die(void *decl);
void output_local_variable_die(void *decl);
void output_label_die(void *decl);
void output_lexical_block_die(void *block);
void output_inlined_subroutine_die(void *block);
void output_member_die(void *decl);
void output_typedef_die(void *decl);

// Tags, attributes and their names.
const char *dwarf_tag_name(unsigned tag);
const char *dwarf_attr_name(unsigned attr);
void dw_tag(unsigned tag);
void dw_attr(unsigned attr);

enum : unsigned {
  TAG_array_type = 0x0001,
  TAG_enumeration_type = 0x0004,
  TAG_formal_parameter = 0x0005,
  TAG_global_subroutine = 0x0006,
  TAG_global_variable = 0x0007,
  TAG_label = 0x000a,
  TAG_lexical_block = 0x000b,
  TAG_local_variable = 0x000c,
  TAG_member = 0x000d,
  TAG_compile_unit = 0x0011,
  TAG_string_type = 0x0012,
  TAG_structure_type = 0x0013,
  TAG_subroutine = 0x0014,
  TAG_subroutine_type = 0x0015,
  TAG_typedef = 0x0016,
  TAG_union_type = 0x0017,
  TAG_unspecified_parameters = 0x0018,
  TAG_inlined_subroutine = 0x001d,
  TAG_ptr_to_member_type = 0x001f,
  TAG_set_type = 0x0020,
};

enum : unsigned {
  AT_sibling = 0x0012,
  AT_location = 0x0023,
  AT_name = 0x0038,
  AT_fund_type = 0x0055,
  AT_mod_fund_type = 0x0063,
  AT_user_def_type = 0x0072,
  AT_mod_u_d_type = 0x0083,
  AT_subscr_data = 0x00a3,
  AT_byte_size = 0x00b6,
  AT_bit_offset = 0x00c5,
  AT_bit_size = 0x00d6,
  AT_element_list = 0x00f4,
  AT_stmt_list = 0x0106,
  AT_low_pc = 0x0111,
  AT_high_pc = 0x0121,
  AT_language = 0x0136,
  AT_member = 0x0142,
  AT_string_length = 0x0193,
  AT_comp_dir = 0x01b8,
  AT_const_value_block4 = 0x01c4,
  AT_containing_type = 0x01d2,
  AT_inline = 0x0208,
  AT_producer = 0x0258,
  AT_prototyped = 0x0278,
  AT_abstract_origin = 0x02b2,
  AT_virtual = 0x0308,
  AT_sf_names = 0x8006,
  AT_src_info = 0x8016,
  AT_mac_info = 0x8026,
  AT_body_begin = 0x8041,
  AT_body_end = 0x8051,
};

enum : unsigned { FT_pointer = 0x000d, FT_integer = 0x0007 };

// Attribute writers of entries.
void sibling_attribute();
void name_attribute(const char *text);
void name_and_src_coords_attributes(tree decl);
void member_attribute(tree context);
void abstract_origin_attribute(tree origin);
void low_pc_attribute(const char *label);
void high_pc_attribute(const char *label);
void equate_decl_number_to_die_number(tree decl);
void equate_type_number_to_die_number(tree type);

// Shared small functions.
tree type_main_variant(tree type);
int is_tagged_type(tree type);
tree decl_ultimate_origin(tree decl);
tree block_ultimate_origin(tree block);
const char *type_tag(tree type);
tree member_declared_type(tree member);
const char *function_start_label(tree decl);

// Location and type descriptions.
void location_or_const_value_attribute(tree decl);
void data_member_location_attribute(tree field);
void type_attribute(tree type, int decl_const, int decl_volatile);
void fund_type_attribute(unsigned code);
void subscript_data_attribute(tree type);
void string_length_attribute(tree upper_bound);
void element_list_attribute(tree list);
void byte_size_attribute(tree node);
void bit_size_attribute(tree field);
void bit_offset_attribute(tree field);
unsigned field_byte_offset(tree field);
unsigned fundamental_type_code(tree type);
int type_is_fundamental(tree type);
tree root_type(tree type);

// Traversal state.
extern unsigned current_funcdef_number;
extern unsigned dwarf_next_block_number;
extern tree dwarf_last_decl;
extern tree fake_containing_scope;
void dwarfout_traversal_init();

// An internal error of the writer: a message and an abnormal stop.
[[noreturn]] void dwarf_botch(const char *what);

}  // namespace compiler
