// The i386 hard registers: names (from the shared register facts), fixed and call-used flags, classes and
// the initial allocation order.
#include "compiler/target/i386.h"
#include "compiler/target/register_names.h"

namespace compiler {

// Supplies the tables that describe each hard register and register class. The per-register tables
// share one numbering, which is also the bit numbering of the class masks, so renumbering a
// register means changing all of them together. The class tables are indexed by reg_class and must
// follow its order.
const char *const reg_names[FIRST_PSEUDO_REGISTER] = {
    hard_register_names[0],  hard_register_names[1],  hard_register_names[2],
    hard_register_names[3],  hard_register_names[4],  hard_register_names[5],
    hard_register_names[6],  hard_register_names[7],  hard_register_names[8],
    hard_register_names[9],  hard_register_names[10], hard_register_names[11],
    hard_register_names[12], hard_register_names[13], hard_register_names[14],
    hard_register_names[15], hard_register_names[16]};
const char *const qi_reg_name[8] = {
    byte_register_names[0], byte_register_names[1], byte_register_names[2],
    byte_register_names[3], byte_register_names[4], byte_register_names[5],
    byte_register_names[6], byte_register_names[7]};
const char *const qi_high_reg_name[4] = {high_byte_register_names[0], high_byte_register_names[1],
                                         high_byte_register_names[2], high_byte_register_names[3]};

// Registers 7 and 16 are fixed, and both are marked call-used in the next table as well.
const char initial_fixed_regs[FIRST_PSEUDO_REGISTER] = {0, 0, 0, 0, 0, 0, 0, 1, 0,
                                                        0, 0, 0, 0, 0, 0, 0, 1};
// Only registers 3 to 6 are zero, that is, keep their values across a call.
const char initial_call_used_regs[FIRST_PSEUDO_REGISTER] = {1, 1, 1, 0, 0, 0, 0, 1, 1,
                                                            1, 1, 1, 1, 1, 1, 1, 1};

// A starting order only, since order_regs_for_local_alloc rewrites it.
int reg_alloc_order[FIRST_PSEUDO_REGISTER] = {0, 1, 2,  3,  4,  5,  6,  7, 8,
                                              9, 10, 11, 12, 13, 14, 15, 16};

const char *const reg_class_names[N_REG_CLASSES] = {
    "NO_REGS",       "AREG",        "DREG",          "CREG",      "BREG",
    "AD_REGS",       "Q_REGS",      "SIREG",         "DIREG",     "INDEX_REGS",
    "GENERAL_REGS",  "FP_TOP_REG",  "FP_SECOND_REG", "FLOAT_REGS", "ALL_REGS"};

// Bit r stands for register r: Q_REGS is 0xf, registers 0 to 3, and FLOAT_REGS is 0xff00,
// registers 8 to 15. class_subset_p compares these masks directly.
const unsigned int_reg_class_contents[N_REG_CLASSES] = {
    0x0, 0x1, 0x2, 0x4, 0x8, 0x3, 0xf, 0x10, 0x20, 0x7f, 0x100ff, 0x100, 0x200, 0xff00, 0x1ffff};

// No entry is NO_REGS, so usable_register_p accepts every hard register.
const reg_class regclass_map[FIRST_PSEUDO_REGISTER] = {
    AREG,       DREG,       CREG,       BREG,       SIREG,      DIREG,
    INDEX_REGS, GENERAL_REGS, FP_TOP_REG, FP_SECOND_REG, FLOAT_REGS, FLOAT_REGS,
    FLOAT_REGS, FLOAT_REGS, FLOAT_REGS, FLOAT_REGS, INDEX_REGS};

int i386_valid_decl_attribute_p(tree, tree, tree, tree) { return 0; }

}  // namespace compiler
