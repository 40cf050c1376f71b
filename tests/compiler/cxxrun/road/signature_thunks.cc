// tarvek: -fhandle-signatures -fvtable-thunks
// The calls through signature pointers with virtual tables of thunks.
#include "signature_calls.cc"
