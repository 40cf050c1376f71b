// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// The C road's sweep of narrow and converted operands compared with
// constants of 32 and 64 bits, as C++: tarvek folds them with the same code.
#include "../../run/road/compare_narrow_sweep.c"
