// tarvek also: -O2
// The C program, as C++: a structure result in memory goes through a
// temporary unless its place is a local whose address is never taken.
extern "C" {
#include "../../run/road/struct_result_destination.c"
}
