// tarvek also: -O2
// tarvek also: -O3
// The C road's compares of two converted operands and the ?: that picks
// one of them, as C++: tarvek narrows and folds them with the same code.
#include "../../run/road/compare_converted_pairs.c"
