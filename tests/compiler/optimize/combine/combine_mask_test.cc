// Merging the pending outer operations of shift simplification.
#include <gtest/gtest.h>

#include "compiler/optimize/combine/combine.h"
#include "tests/compiler/optimize/builders.h"

namespace compiler {
namespace {

// Each row stands for (x op1 c1) op0 c0, which the merge tries to turn into a single operation on
// x. With the constant 8, (x & 8) | 8 is always 8, hence SET, and (x | 8) ^ 8 just clears the bit,
// hence AND with ~8. NIL means that no operation is left to do.
TEST(MergeOuterOps, Table) {
  start_function();
  struct row {
    const char *what;
    rtx_code op0;
    int c0;
    rtx_code op1;
    int c1;
    machine_mode mode;
    // When the merge is refused, the outer operation and its constant must come back unchanged.
    bool ok;
    // Constants are cut to the mode: in QImode 0x80 + 0x80 is 0x100, which becomes 0 and leaves
    // nothing to add.
    rtx_code new_op0;
    int new_c0;
    // Set to 1 when x has to be complemented before the new operation: (x & 8) ^ 8 equals ~x & 8.
    int comp;
  } rows[] = {
      {"nothing inside", XOR, 5, NIL, 9, SImode, true, XOR, 5, 0},
      {"outer constant wins", SET, 7, AND, 3, SImode, true, SET, 7, 0},
      {"nothing outside", NIL, 0, IOR, 12, SImode, true, IOR, 12, 0},
      {"and of and", AND, 0xf0, AND, 0x3c, SImode, true, AND, 0x30, 0},
      {"ior of ior", IOR, 1, IOR, 4, SImode, true, IOR, 5, 0},
      {"xor of xor cancels", XOR, 6, XOR, 6, SImode, true, NIL, 0, 0},
      {"plus of plus wraps", PLUS, 0x7fffffff, PLUS, 1, SImode, true, PLUS,
       static_cast<int>(0x80000000u), 0},
      {"plus of plus to zero", PLUS, -3, PLUS, 3, SImode, true, NIL, 0, 0},
      {"neg of neg", NEG, 0, NEG, 0, SImode, true, NIL, 0, 0},
      {"plus with and", PLUS, 4, AND, 4, SImode, false, PLUS, 4, 0},
      {"neg with xor", XOR, 0, NEG, 0, SImode, false, XOR, 0, 0},
      {"different constants", IOR, 3, XOR, 5, SImode, false, IOR, 3, 0},
      {"ior of and is the constant", IOR, 8, AND, 8, SImode, true, SET, 8, 0},
      {"ior of xor unchanged", IOR, 8, XOR, 8, SImode, true, IOR, 8, 0},
      {"xor of and complements", XOR, 8, AND, 8, SImode, true, AND, 8, 1},
      {"xor of ior clears", XOR, 8, IOR, 8, SImode, true, AND, ~8, 0},
      {"and of ior is the constant", AND, 8, IOR, 8, SImode, true, SET, 8, 0},
      {"and of xor complements", AND, 8, XOR, 8, SImode, true, AND, 8, 1},
      {"and with no bits is zero", AND, 0xf0, AND, 0x0f, SImode, true, SET, 0, 0},
      {"and with all bits is none", AND, -1, AND, -1, SImode, true, NIL, -1, 0},
      {"and with all of QI is none", AND, 0x1ff, AND, 0xff, QImode, true, NIL, 0xff, 0},
      {"xor of ior in QI", XOR, 0x0f, IOR, 0x0f, QImode, true, AND, 0xf0, 0},
      {"constants reduced to HI", IOR, 0x10001, IOR, 0x20000, HImode, true, IOR, 1, 0},
      {"plus in QI wraps to none", PLUS, 0x80, PLUS, 0x80, QImode, true, NIL, 0, 0},
  };
  for (const row &r : rows) {
    // The function writes its results through pointers, so each row works on copies.
    rtx_code op0 = r.op0;
    int c0 = r.c0, comp = 0;
    EXPECT_EQ(merge_outer_ops(&op0, &c0, r.op1, r.c1, r.mode, &comp), r.ok) << r.what;
    EXPECT_EQ(op0, r.new_op0) << r.what;
    // Once the operation is NIL the constant has no meaning, so it is not compared.
    if (r.new_op0 != NIL) EXPECT_EQ(c0, r.new_c0) << r.what;
    EXPECT_EQ(comp, r.comp) << r.what;
  }
}

}  // namespace
}  // namespace compiler
