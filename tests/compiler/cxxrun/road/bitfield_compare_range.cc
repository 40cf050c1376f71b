// tarvek also: -O2
// The C road's compares of bit-fields with constants they cannot hold, as
// C++: tarvek folds them with the same code.
#include "../../run/road/bitfield_compare_range.c"
