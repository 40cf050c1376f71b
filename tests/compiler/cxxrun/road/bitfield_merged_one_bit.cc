// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// The C road's merged tests of a one-bit field against zero beside another
// field's equality, as C++: tarvek merges them with the same code.
#include "../../run/road/bitfield_merged_one_bit.c"
