// tarvek: -frtti -fvtable-thunks
// The casts of rtti_dynamic_cast.cc with thunks in the virtual tables: entry 0
// holds the offset to the complete object and entry 1 the descriptor.
#include "rtti_dynamic_cast.cc"
