// The i386 hard registers: names, fixed and call-used flags, classes and
// the initial allocation order.
#include "compiler/i386/desc/i386.h"

namespace compiler {

// Describes the seventeen hard registers in constant tables and an allocation order; those indexed
// by register number share the numbering seen here, and the class tables follow the order of
// reg_class.
const char *const reg_names[FIRST_PSEUDO_REGISTER] = {
    "ax", "dx", "cx", "bx", "si", "di", "bp", "sp", "st",
    "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", ""};
const char *const qi_reg_name[8] = {"al", "dl", "cl", "bl", "si", "di", "bp", "sp"};
const char *const qi_high_reg_name[4] = {"ah", "dh", "ch", "bh"};

const char initial_fixed_regs[FIRST_PSEUDO_REGISTER] = {0, 0, 0, 0, 0, 0, 0, 1, 0,
                                                        0, 0, 0, 0, 0, 0, 0, 1};
// Only bx, si, di and bp keep their values across a call. sp and register 16 are set as well,
// because a fixed register must also count as call-used.
const char initial_call_used_regs[FIRST_PSEUDO_REGISTER] = {1, 1, 1, 0, 0, 0, 0, 1, 1,
                                                            1, 1, 1, 1, 1, 1, 1, 1};

int reg_alloc_order[FIRST_PSEUDO_REGISTER] = {0, 1, 2,  3,  4,  5,  6,  7, 8,
                                              9, 10, 11, 12, 13, 14, 15, 16};

const char *const reg_class_names[N_REG_CLASSES] = {
    "NO_REGS",       "AREG",        "DREG",          "CREG",      "BREG",
    "AD_REGS",       "Q_REGS",      "SIREG",         "DIREG",     "INDEX_REGS",
    "GENERAL_REGS",  "FP_TOP_REG",  "FP_SECOND_REG", "FLOAT_REGS", "ALL_REGS"};

// Bit n stands for register n, one mask for each name in reg_class_names. INDEX_REGS is 0x7f,
// registers 0 to 6, which leaves out sp because the i386 cannot use it as an index.
const unsigned int_reg_class_contents[N_REG_CLASSES] = {
    0x0, 0x1, 0x2, 0x4, 0x8, 0x3, 0xf, 0x10, 0x20, 0x7f, 0x100ff, 0x100, 0x200, 0xff00, 0x1ffff};

const reg_class regclass_map[FIRST_PSEUDO_REGISTER] = {
    AREG,       DREG,       CREG,       BREG,       SIREG,      DIREG,
    INDEX_REGS, GENERAL_REGS, FP_TOP_REG, FP_SECOND_REG, FLOAT_REGS, FLOAT_REGS,
    FLOAT_REGS, FLOAT_REGS, FLOAT_REGS, FLOAT_REGS, INDEX_REGS};

int i386_valid_decl_attribute_p(tree, tree, tree, tree) { return 0; }

// This description has no splitters.
rtx split_insns(rtx, rtx) { return nullptr; }

}  // namespace compiler
