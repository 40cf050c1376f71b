// tarvek: -fvtable-thunks
// The calls of virtual_multiple.cc with thunks in the tables: a thunk adjusts
// the object pointer by the second base's offset and jumps to the overrider.
#include "virtual_multiple.cc"
