// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// The C road's compares of converted operands, ?: arms that stand for the
// compared operand and ++ and -- of bit-fields in compares, as C++: tarvek
// folds them with the same code.
#include "../../run/road/compare_converted_operands.c"
