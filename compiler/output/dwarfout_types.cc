// DWARF descriptions of where things live and what their types are:
// location atoms, constant values, fundamental and user-defined types with
// their modifiers, array subscripts, enumerations, sizes and bit-fields.
#include <cstring>
#include <string>

#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/rtl.h"
#include "compiler/core/run_state.h"
#include "compiler/core/tree.h"
#include "compiler/target/i386.h"
#include "compiler/output/dbxout.h"
#include "compiler/output/dwarfout.h"
#include "compiler/output/varasm.h"
#include "compiler/regalloc/reload.h"

namespace compiler {

namespace {

// Describes where variables, parameters and members live and what types they have, as attributes
// of the entry being written. Locations are small stack programs made from RTL; types are a
// fundamental code or a reference to another entry, with modifier bytes in front where needed.
// Attributes of varying length go into blocks whose labels carry current_dienum, so an entry can
// use each label prefix only once. Bit-field placement is worked out from the declared type, and
// the offsets of member and bits depend on each other.
enum : unsigned { OP_REG = 1, OP_BASEREG = 2, OP_ADDR = 3, OP_CONST = 4, OP_DEREF4 = 6, OP_ADD = 7 };
enum : unsigned { MOD_pointer_to = 1, MOD_reference_to = 2, MOD_const = 3, MOD_volatile = 4 };
enum : unsigned { FMT_FT_C_C = 0, FMT_FT_C_X = 1, FMT_ET = 8 };
enum : unsigned {
  FT_char = 0x0001,
  FT_signed_char = 0x0002,
  FT_unsigned_char = 0x0003,
  FT_short = 0x0004,
  FT_unsigned_short = 0x0006,
  FT_unsigned_integer = 0x0009,
  FT_long = 0x000a,
  FT_unsigned_long = 0x000c,
  FT_float = 0x000e,
  FT_dbl_prec_float = 0x000f,
  FT_ext_prec_float = 0x0010,
  FT_complex = 0x0011,
  FT_void = 0x0014,
  FT_boolean = 0x0015,
  FT_long_long = 0x8008,
  FT_unsigned_long_long = 0x8208,
};

const char *stack_op_name(unsigned op) {
  switch (op) {
    case OP_REG: return "OP_REG";
    case OP_BASEREG: return "OP_BASEREG";
    case OP_ADDR: return "OP_ADDR";
    case OP_CONST: return "OP_CONST";
    case 5: return "OP_DEREF2";
    case OP_DEREF4: return "OP_DEREF4";
    case OP_ADD: return "OP_ADD";
    default: return "OP_<unknown>";
  }
}

const char *typemod_name(unsigned m) {
  switch (m) {
    case MOD_pointer_to: return "MOD_pointer_to";
    case MOD_reference_to: return "MOD_reference_to";
    case MOD_const: return "MOD_const";
    case MOD_volatile: return "MOD_volatile";
    default: return "MOD_<unknown>";
  }
}

const char *fmt_byte_name(unsigned f) {
  static const char *const names[] = {"FMT_FT_C_C", "FMT_FT_C_X", "FMT_FT_X_C", "FMT_FT_X_X",
                                      "FMT_UT_C_C", "FMT_UT_C_X", "FMT_UT_X_C", "FMT_UT_X_X"};
  if (f < 8) return names[f];
  if (f == FMT_ET) return "FMT_ET";
  return "FMT_<unknown>";
}

const char *fund_type_name(unsigned ft) {
  switch (ft) {
    case FT_char: return "FT_char";
    case FT_signed_char: return "FT_signed_char";
    case FT_unsigned_char: return "FT_unsigned_char";
    case FT_short: return "FT_short";
    case FT_unsigned_short: return "FT_unsigned_short";
    case FT_integer: return "FT_integer";
    case FT_unsigned_integer: return "FT_unsigned_integer";
    case FT_long: return "FT_long";
    case FT_unsigned_long: return "FT_unsigned_long";
    case FT_pointer: return "FT_pointer";
    case FT_float: return "FT_float";
    case FT_dbl_prec_float: return "FT_dbl_prec_float";
    case FT_ext_prec_float: return "FT_ext_prec_float";
    case FT_complex: return "FT_complex";
    case FT_void: return "FT_void";
    case FT_boolean: return "FT_boolean";
    case FT_long_long: return "FT_long_long";
    case FT_unsigned_long_long: return "FT_unsigned_long_long";
    default: return "FT_<unknown>";
  }
}

void op(unsigned atom) { dw_data1(atom, stack_op_name(atom)); }

// Block attributes: the code, the length, the begin label, the contents,
// the end label.
struct block_labels {
  std::string b, e;
};
block_labels open_block(unsigned attr, const char *prefix, bool four) {
  block_labels l{fmt((std::string(prefix) + "%u").c_str(), current_dienum),
                 fmt((std::string(prefix) + "%u_e").c_str(), current_dienum)};
  dw_attr(attr);
  if (four)
    dw_delta4(l.e.c_str(), l.b.c_str());
  else
    dw_delta2(l.e.c_str(), l.b.c_str());
  assemble_label(l.b.c_str());
  return l;
}
void close_block(const block_labels &l) { assemble_label(l.e.c_str()); }

// The DWARF numbers of the hard registers, in the order of the i386
// description: ax dx cx bx si di bp sp, st..st(7), the argument pointer.
const unsigned dwarf_regno[FIRST_PSEUDO_REGISTER] = {0,  2,  1,  3,  6,  7,  5,  4,         11,
                                                     12, 13, 14, 15, 16, 17, 18, 0xffffffffu};

// Builds the register's name for the comment, by the size of its mode: register 0 in a four-byte
// mode reads %eax. Only the first four registers have byte names, and the floating registers, from
// 8 on, get no e. The argument pointer, the last hard register, is refused because it must have
// been eliminated by now.
std::string reg_comment(int regno, machine_mode mode) {
  if (regno == FIRST_PSEUDO_REGISTER - 1) dwarf_botch("the argument pointer in a register comment");
  std::string s = "%";
  int size = GET_MODE_SIZE(mode);
  bool fp = regno >= 8;
  switch (size) {
    case 1: s += regno < 4 ? qi_reg_name[regno] : hi_reg_name[regno]; break;
    case 2: s += hi_reg_name[regno]; break;
    case 0:
      if (regno < 4) s += qi_high_reg_name[regno];
      break;
    case 3:
    case 4:
    case 8:
    case 12:
      if (size == 3 && regno == 8) {
        s += "st(0)";
        break;
      }
      if (!fp) s += "e";
      s += hi_reg_name[regno];
      break;
    default: break;
  }
  return s;
}

void output_reg_number(rtx reg) {
  int regno = REGNO(reg);
  // dwarf_regno has slots for hard registers only. A pseudo gets a warning and is written as
  // register 0, which keeps the index inside the table.
  if (regno >= FIRST_PSEUDO_REGISTER) {
    warning_with_decl(dwarf_last_decl, "internal regno botch: regno = %d\n", regno);
    regno = 0;
  }
  std::fprintf(asm_out_file, "\t%s\t0x%x", ".4byte", dwarf_regno[regno]);
  if (flag_verbose_asm) {
    std::string c = reg_comment(regno, GET_MODE(reg));
    std::fprintf(asm_out_file, "\t%s %s", "/", c.c_str());
  }
  std::fputc('\n', asm_out_file);
}

// True for a register that never got a hard one, also when it is seen through a SUBREG. Such a
// value has no place that could be described.
bool is_pseudo_reg(rtx r) {
  return (GET_CODE(r) == REG && REGNO(r) >= FIRST_PSEUDO_REGISTER) ||
         (GET_CODE(r) == SUBREG && GET_CODE(SUBREG_REG(r)) == REG && REGNO(SUBREG_REG(r)) >= FIRST_PSEUDO_REGISTER);
}

void address_line(rtx x) {
  std::fprintf(asm_out_file, "\t%s\t", ".4byte");
  output_addr_const(asm_out_file, x);
  std::fputc('\n', asm_out_file);
}

// Writes a program that leaves the address x on the stack, operands before their operator. For
// base register bp plus -8 it writes OP_BASEREG 5, OP_CONST 0xfffffff8 and OP_ADD; 5 is the DWARF
// number of bp, whose own number here is 6.
void output_mem_loc_descriptor(rtx x) {
  switch (GET_CODE(x)) {
    case SUBREG:
      x = SUBREG_REG(x);
      [[fallthrough]];
    case REG:
      op(OP_BASEREG);
      output_reg_number(x);
      break;
    case MEM:
      // A memory reference inside an address means the address was itself stored: its location is
      // computed first and then a four-byte pointer is loaded from it.
      output_mem_loc_descriptor(XEXP(x, 0));
      op(OP_DEREF4);
      break;
    case CONST:
    case SYMBOL_REF:
      op(OP_ADDR);
      address_line(x);
      break;
    case PLUS:
      output_mem_loc_descriptor(XEXP(x, 0));
      output_mem_loc_descriptor(XEXP(x, 1));
      op(OP_ADD);
      break;
    case CONST_INT:
      op(OP_CONST);
      dw_data4_plain(static_cast<unsigned>(INTVAL(x)));
      break;
    default: dwarf_botch("an address the location description does not know");
  }
}

// The outer level decides what the program means. OP_REG says the object is in the register
// itself, while for memory only the address is computed and no OP_DEREF4 is added for the outer
// MEM: the result is where the object lies, not its value.
void output_loc_descriptor(rtx x) {
  switch (GET_CODE(x)) {
    case SUBREG:
      x = SUBREG_REG(x);
      [[fallthrough]];
    case REG:
      op(OP_REG);
      output_reg_number(x);
      break;
    case MEM: output_mem_loc_descriptor(XEXP(x, 0)); break;
    default: dwarf_botch("a location that is neither a register nor memory");
  }
}

void location_attribute(rtx rtl) {
  block_labels l = open_block(AT_location, ".L_l", false);
  // An object left in a pseudo, or in memory addressed by one, gets an empty block. The attribute
  // is there but names no place.
  bool pseudo = is_pseudo_reg(rtl) || (GET_CODE(rtl) == MEM && is_pseudo_reg(XEXP(rtl, 0)));
  // Elimination replaces registers such as the argument pointer by a real base register and an
  // offset. It has to come first, since the argument pointer has no usable DWARF number in
  // dwarf_regno.
  if (!pseudo) output_loc_descriptor(eliminate_regs(rtl, VOIDmode, nullptr));
  close_block(l);
}

void const_value_attribute(rtx rtl) {
  block_labels l = open_block(AT_const_value_block4, ".L_l", true);
  switch (GET_CODE(rtl)) {
    case CONST_INT: dw_data4_plain(static_cast<unsigned>(INTVAL(rtl))); break;
    case CONST_DOUBLE:
      dw_data4_plain(static_cast<unsigned>(CONST_DOUBLE_LOW(rtl)));
      dw_data4_plain(static_cast<unsigned>(CONST_DOUBLE_HIGH(rtl)));
      break;
    case CONST_STRING: dw_string(XSTR(rtl, 0)); break;
    case CONST:
    case SYMBOL_REF:
    case LABEL_REF: address_line(rtl); break;
    // A sum leaves the block empty, so the entry has the attribute but gives no value.
    case PLUS: break;
    default: dwarf_botch("a constant value the writer does not know");
  }
  close_block(l);
}

}  // namespace

void location_or_const_value_attribute(tree decl) {
  if (TREE_CODE(decl) == ERROR_MARK) return;
  if (TREE_CODE(decl) != VAR_DECL && TREE_CODE(decl) != PARM_DECL)
    dwarf_botch("a location asked of neither a variable nor a parameter");
  rtx r = DECL_RTL(decl);
  // A parameter without a place of its own can still be described by the place it arrived in, if
  // that holds a value of the declared type. DECL_INITIAL of a parameter is read as the type it
  // was passed as.
  if (TREE_CODE(decl) == PARM_DECL && (!r || is_pseudo_reg(r))) {
    tree declared = type_main_variant(TREE_TYPE(decl));
    tree passed = DECL_INITIAL(decl) ? type_main_variant(DECL_INITIAL(decl)) : nullptr;
    if (passed && declared == passed) {
      r = DECL_INCOMING_RTL(decl);
    } else if (passed && TREE_CODE(declared) == INTEGER_TYPE && TYPE_SIZE(declared) && TYPE_SIZE(passed) &&
               TREE_CODE(TYPE_SIZE(declared)) == INTEGER_CST && TREE_CODE(TYPE_SIZE(passed)) == INTEGER_CST &&
               static_cast<unsigned>(TREE_INT_CST_LOW(TYPE_SIZE(declared))) <=
                   static_cast<unsigned>(TREE_INT_CST_LOW(TYPE_SIZE(passed)))) {
      // A narrow integer passed as a wider one is found at the same address, because i386 stores
      // the low bytes first: a 16-bit short passed as a 32-bit int meets the test 16 <= 32. A
      // float passed as a double fails it, as the bytes there have another format.
      r = DECL_INCOMING_RTL(decl);
    }
  }
  // No RTL means no location attribute at all, unlike a pseudo register, which gives an empty one.
  if (!r) return;
  switch (GET_CODE(r)) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST_STRING:
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
    case PLUS: const_value_attribute(r); break;
    case MEM:
    case REG:
    case SUBREG: location_attribute(r); break;
    default: break;  // a value in no single place (a register pair...): no location
  }
}

// Bit-fields and sizes.

static tree field_type(tree field) {
  if (TREE_CODE(field) == ERROR_MARK) return integer_type_node;
  return DECL_BIT_FIELD_TYPE(field) ? DECL_BIT_FIELD_TYPE(field) : TREE_TYPE(field);
}

// A size that is missing or not constant is replaced by the alignment, so the offset arithmetic
// always has a number to work with.
static unsigned simple_type_size_in_bits(tree type) {
  if (TREE_CODE(type) == ERROR_MARK) return 32;
  tree size = TYPE_SIZE(type);
  if (size && TREE_CODE(size) == INTEGER_CST) return static_cast<unsigned>(TREE_INT_CST_LOW(size));
  return static_cast<unsigned>(TYPE_ALIGN(type));
}

static unsigned simple_type_align_in_bits(tree type) {
  if (TREE_CODE(type) == ERROR_MARK) return 32;
  return static_cast<unsigned>(TYPE_ALIGN(type));
}

static unsigned ceiling(unsigned value, unsigned boundary) { return ((value + boundary - 1) / boundary) * boundary; }

// Finds the storage unit of the declared type that holds the field and returns its byte offset in
// the object. Missing or variable positions and sizes give 0.
unsigned field_byte_offset(tree field) {
  if (TREE_CODE(field) == ERROR_MARK) return 0;
  if (TREE_CODE(field) != FIELD_DECL) dwarf_botch("a byte offset asked of a node that is not a field");
  tree pos = DECL_FIELD_BITPOS(field), size = DECL_SIZE(field);
  if (!pos || !size || TREE_CODE(pos) != INTEGER_CST || TREE_CODE(size) != INTEGER_CST) return 0;
  tree t = field_type(field);
  unsigned ts = simple_type_size_in_bits(t), ta = simple_type_align_in_bits(t);
  if (ta == 0) return 0;
  unsigned p = static_cast<unsigned>(TREE_INT_CST_LOW(pos)), s = static_cast<unsigned>(TREE_INT_CST_LOW(size));
  // The unit ends at the first alignment boundary at or after the field's last bit, and starts one
  // type size before that. A 5-bit int at bit 35 ends at 40, rounded up to 64, so the unit starts
  // at bit 32 and the result is byte 4.
  unsigned end = ceiling(p + s, ta);
  // A type wider than its alignment (long long aligned to 32 bits) that
  // would start before the object: it starts at the object's first byte.
  if (end < ts) return 0;
  return ((end - ts) / ta) * (ta / 8);
}

void byte_size_attribute(tree node) {
  dw_attr(AT_byte_size);
  unsigned size;
  switch (TREE_CODE(node)) {
    case ERROR_MARK: size = 0; break;
    case ENUMERAL_TYPE:
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE: size = static_cast<unsigned>(int_size_in_bytes(node)); break;
    // A field reports the size of its declared type, not its own width: an int bit-field of 3 bits
    // gives 32 / 8 = 4.
    case FIELD_DECL: size = simple_type_size_in_bits(field_type(node)) / 8; break;
    default: dwarf_botch("a byte size asked of a node that has none");
  }
  dw_data4(size, nullptr);
}

static void check_bit_field(tree decl) {
  if (TREE_CODE(decl) != FIELD_DECL) fatal("%s", "assertion failed: TREE_CODE (decl) == FIELD_DECL");
  if (!DECL_BIT_FIELD_TYPE(decl)) fatal("%s", "assertion failed: DECL_BIT_FIELD_TYPE (decl)");
}

void bit_size_attribute(tree field) {
  check_bit_field(field);
  dw_attr(AT_bit_size);
  dw_data4(static_cast<unsigned>(TREE_INT_CST_LOW(DECL_SIZE(field))), nullptr);
}

void bit_offset_attribute(tree field) {
  check_bit_field(field);
  tree pos = DECL_FIELD_BITPOS(field);
  if (!pos || TREE_CODE(pos) != INTEGER_CST) return;
  unsigned o = field_byte_offset(field);
  unsigned ts = simple_type_size_in_bits(field_type(field));
  unsigned p = static_cast<unsigned>(TREE_INT_CST_LOW(pos));
  unsigned s = static_cast<unsigned>(TREE_INT_CST_LOW(DECL_SIZE(field)));
  dw_attr(AT_bit_offset);
  // Counts from the high end of the storage unit down to the field's highest bit. The 5-bit int at
  // bit 35 has its unit at byte 4, so this gives (32 + 32) - (35 + 5) = 24. The unit must come
  // from field_byte_offset, as the member's location does, or the two attributes would describe
  // different bits.
  dw_data2_plain((o * 8 + ts) - (p + s));
}

// A program to be run with the object's address already on the stack: it pushes the member's byte
// offset and adds it. For a bit-field the offset is that of its storage unit.
void data_member_location_attribute(tree field) {
  block_labels l = open_block(AT_location, ".L_l", false);
  op(OP_CONST);
  dw_data4(field_byte_offset(field), nullptr);
  op(OP_ADD);
  close_block(l);
}

// Types.

int type_is_fundamental(tree type) {
  switch (TREE_CODE(type)) {
    case ERROR_MARK:
    case VOID_TYPE:
    case INTEGER_TYPE:
    case REAL_TYPE:
    case COMPLEX_TYPE:
    case BOOLEAN_TYPE:
    case CHAR_TYPE: return 1;
    case ENUMERAL_TYPE:
    case POINTER_TYPE:
    case OFFSET_TYPE:
    case REFERENCE_TYPE:
    case METHOD_TYPE:
    case FILE_TYPE:
    case ARRAY_TYPE:
    case SET_TYPE:
    case RECORD_TYPE:
    case UNION_TYPE:
    case QUAL_UNION_TYPE:
    case FUNCTION_TYPE:
    case LANG_TYPE: return 0;
    default: dwarf_botch("a type node the writer does not know");
  }
}

// Strips pointers and references at every depth and returns the main variant of what they lead to,
// so const int ** ends at plain int. The stripped levels and qualifiers are not lost:
// write_modifier_bytes records them from the unstripped type.
tree root_type(tree type) {
  if (TREE_CODE(type) == ERROR_MARK) return error_mark_node;
  if (TREE_CODE(type) == POINTER_TYPE || TREE_CODE(type) == REFERENCE_TYPE)
    return type_main_variant(root_type(TREE_TYPE(type)));
  return type_main_variant(type);
}

// The DWARF fundamental type code of the base type TYPE: by the C name of a
// named integer or long double type, else by code, signedness and
// precision; 0 for an error mark. A precision or type code without a
// fundamental type is an internal error (dwarf_botch).
unsigned fundamental_type_code(tree type) {
  switch (TREE_CODE(type)) {
    case ERROR_MARK: return 0;
    case VOID_TYPE: return FT_void;
    case BOOLEAN_TYPE: return FT_boolean;
    case CHAR_TYPE: return FT_char;
    case COMPLEX_TYPE: return FT_complex;
    case INTEGER_TYPE: {
      tree name = TYPE_NAME(type);
      if (name && TREE_CODE(name) == TYPE_DECL && DECL_NAME(name)) {
        const char *n = IDENTIFIER_POINTER(DECL_NAME(name));
        static const struct {
          const char *name;
          unsigned code;
        } names[] = {
            {"unsigned char", FT_unsigned_char},      {"signed char", FT_signed_char},
            {"unsigned int", FT_unsigned_integer},    {"short int", FT_short},
            {"short unsigned int", FT_unsigned_short}, {"long int", FT_long},
            {"long unsigned int", FT_unsigned_long},  {"long long int", FT_long_long},
            {"long long unsigned int", FT_unsigned_long_long},
        };
        // Types of equal precision can differ only by name: a 32-bit long int must give FT_long,
        // though its precision alone would give FT_integer. Names not listed, such as int or char,
        // fall through to the precision.
        for (const auto &e : names)
          if (std::strcmp(n, e.name) == 0) return e.code;
      }
      bool u = TREE_UNSIGNED(type);
      switch (TYPE_PRECISION(type)) {
        case 32: return u ? unsigned{FT_unsigned_integer} : unsigned{FT_integer};
        case 64: return u ? FT_unsigned_long_long : FT_long_long;
        case 16: return u ? FT_unsigned_short : FT_short;
        case 8: return u ? FT_unsigned_char : FT_char;
        default: dwarf_botch("an integer type of an unexpected precision");
      }
    }
    case REAL_TYPE: {
      tree name = TYPE_NAME(type);
      if (name && TREE_CODE(name) == TYPE_DECL && DECL_NAME(name) &&
          std::strcmp(IDENTIFIER_POINTER(DECL_NAME(name)), "long double") == 0)
        return FT_ext_prec_float;
      switch (TYPE_PRECISION(type)) {
        case 64: return FT_dbl_prec_float;
        case 32: return FT_float;
        case 96: return FT_ext_prec_float;
        default: dwarf_botch("a floating type of an unexpected precision");
      }
    }
    default: dwarf_botch("a fundamental type code asked of a type that has none");
  }
}

void fund_type_attribute(unsigned code) {
  dw_attr(AT_fund_type);
  dw_data2(code, fund_type_name(code));
}

// Writes the modifiers from the outside in, qualifiers before the pointer they apply to. For const
// char *p this gives MOD_pointer_to, MOD_const; for char *const p it gives MOD_const,
// MOD_pointer_to. The qualifiers of the declaration count only at the outermost level, so the
// recursive calls pass 0.
static void write_modifier_bytes(tree type, int c, int v) {
  if (TREE_CODE(type) == ERROR_MARK) return;
  if (TREE_READONLY(type) || c) dw_data1(MOD_const, typemod_name(MOD_const));
  if (TREE_THIS_VOLATILE(type) || v) dw_data1(MOD_volatile, typemod_name(MOD_volatile));
  if (TREE_CODE(type) == POINTER_TYPE) {
    dw_data1(MOD_pointer_to, typemod_name(MOD_pointer_to));
    write_modifier_bytes(TREE_TYPE(type), 0, 0);
  } else if (TREE_CODE(type) == REFERENCE_TYPE) {
    dw_data1(MOD_reference_to, typemod_name(MOD_reference_to));
    write_modifier_bytes(TREE_TYPE(type), 0, 0);
  }
}

// Picks one of four attributes, by whether the root type is fundamental and whether modifiers are
// needed. The c and v flags come from the declaration, whose own qualifiers need not be part of
// its type.
void type_attribute(tree type, int decl_const, int decl_volatile) {
  // A void or erroneous type writes nothing, so a function returning void has no type attribute. A
  // pointer to void passes this test and ends in FT_void.
  if (TREE_CODE(type) == ERROR_MARK || TREE_CODE(type) == VOID_TYPE) return;
  bool modified = TREE_CODE(type) == POINTER_TYPE || TREE_CODE(type) == REFERENCE_TYPE || decl_const ||
                  decl_volatile || TREE_READONLY(type) || TREE_THIS_VOLATILE(type);
  tree root = root_type(type);
  if (type_is_fundamental(root)) {
    if (modified) {
      block_labels l = open_block(AT_mod_fund_type, ".L_t", false);
      write_modifier_bytes(type, decl_const, decl_volatile);
      unsigned code = fundamental_type_code(root);
      dw_data2(code, fund_type_name(code));
      close_block(l);
    } else {
      fund_type_attribute(fundamental_type_code(type));
    }
  } else if (modified) {
    block_labels l = open_block(AT_mod_u_d_type, ".L_t", false);
    write_modifier_bytes(type, decl_const, decl_volatile);
    // The reference names the root, not the pointer type. Pointer types need no entry of their
    // own, but the root must have one that defines its .L_T label.
    dw_address(fmt(".L_T%u", TYPE_UID(root)).c_str());
    close_block(l);
  } else {
    dw_attr(AT_user_def_type);
    dw_address(fmt(".L_T%u", TYPE_UID(type_main_variant(type))).c_str());
  }
}

// Bounds, subscripts, strings, enumerations.

static void output_bound_representation(tree bound, unsigned dim, char letter) {
  switch (TREE_CODE(bound)) {
    case ERROR_MARK: return;
    case INTEGER_CST: dw_data4(static_cast<unsigned>(TREE_INT_CST_LOW(bound)), nullptr); return;
    case CONVERT_EXPR:
    case NOP_EXPR:
    // One conversion is taken off, and what is left must be a SAVE_EXPR; a constant under a
    // conversion is therefore refused below.
    case NON_LVALUE_EXPR: bound = TREE_OPERAND(bound, 0); break;
    case SAVE_EXPR: break;
    default: dwarf_botch("an array bound the writer does not know");
  }
  if (TREE_CODE(bound) != SAVE_EXPR) dwarf_botch("an array bound the writer does not know");
  // Only an upper bound may be computed at run time; the writer insists on a constant lower bound.
  if (letter != 'u') dwarf_botch("a dynamic lower bound");
  char b[64], e[64];
  // The dimension and the letter keep the labels of several dynamic bounds in one entry apart, as
  // current_dienum is the same for them all.
  std::snprintf(b, sizeof b, ".L_b%u_%u_%c", current_dienum, dim, letter);
  std::snprintf(e, sizeof e, ".L_b%u_%u_%c_e", current_dienum, dim, letter);
  dw_delta2(e, b);
  assemble_label(b);
  // The place of the saved bound is described only when not optimizing and when it has one.
  // Otherwise the two labels meet and the length is 0, which reads as an unknown bound.
  if (optimize == 0 && SAVE_EXPR_RTL(bound)) output_loc_descriptor(eliminate_regs(SAVE_EXPR_RTL(bound), VOIDmode, nullptr));
  assemble_label(e);
}

// Describes all nested dimensions in one block and then the element type. For int a[3][5] it
// writes the bounds 0 to 2, then 0 to 4, then FMT_ET and the type attribute of int; the inner
// array gets no entry of its own from here.
void subscript_data_attribute(tree type) {
  block_labels l = open_block(AT_subscr_data, ".L_s", false);
  unsigned dim = 0;
  for (; TREE_CODE(type) == ARRAY_TYPE; type = TREE_TYPE(type), dim++) {
    tree domain = TYPE_DOMAIN(type);
    if (domain) {
      if (!type_is_fundamental(domain)) dwarf_botch("an array domain that is not fundamental");
      tree lo = TYPE_MIN_VALUE(domain), hi = TYPE_MAX_VALUE(domain);
      // The format tells a reader how wide each bound is: a constant takes four bytes, anything
      // else a two-byte length and a location. Adding 2 marks the lower bound as not constant and
      // 1 the upper one, so 0 to a run-time value gives FMT_FT_C_X.
      unsigned f = FMT_FT_C_C;
      if (!lo || TREE_CODE(lo) != INTEGER_CST) f += 2;
      if (!hi || TREE_CODE(hi) != INTEGER_CST) f += 1;
      dw_data1(f, fmt_byte_name(f));
      unsigned code = fundamental_type_code(domain);
      dw_data2(code, fund_type_name(code));
      // A missing bound is an empty location description.
      if (lo)
        output_bound_representation(lo, dim, 'l');
      else
        dw_data2_plain(0);
      if (hi)
        output_bound_representation(hi, dim, 'u');
      else
        dw_data2_plain(0);
    } else {
      // An array without a domain is written as indexed by int from 0, with an empty location for
      // the upper bound.
      dw_data1(FMT_FT_C_X, fmt_byte_name(FMT_FT_C_X));
      dw_data2(FT_integer, fund_type_name(FT_integer));
      dw_data4_plain(0);
      dw_data2_plain(0);
    }
  }
  dw_data1(FMT_ET, fmt_byte_name(FMT_ET));
  type_attribute(type, 0, 0);
  close_block(l);
}

void string_length_attribute(tree upper_bound) {
  block_labels l = open_block(AT_string_length, ".L_sl", false);
  // The length is written like an upper bound of dimension 0, which allows one that is computed at
  // run time.
  output_bound_representation(upper_bound, 0, 'u');
  close_block(l);
}

// Recurses to the end of the chain before writing, so the enumerators come out in the reverse of
// the chain's order: A, B, C are written as C, B, A. The depth of the recursion is the number of
// enumerators.
static void output_enumeral_list(tree link) {
  if (!link) return;
  output_enumeral_list(TREE_CHAIN(link));
  dw_data4_plain(static_cast<unsigned>(TREE_INT_CST_LOW(TREE_VALUE(link))));
  dw_string(IDENTIFIER_POINTER(TREE_PURPOSE(link)));
}

void element_list_attribute(tree list) {
  // Uses a four-byte length, so a long enumeration may take more than the 65535 bytes a two-byte
  // length can count.
  block_labels l = open_block(AT_element_list, ".L_e", true);
  output_enumeral_list(list);
  close_block(l);
}

}  // namespace compiler
