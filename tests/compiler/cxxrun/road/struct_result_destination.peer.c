/* The C program's clang-built callees. */
#include "../../run/road/struct_result_destination.peer.c"
