// tarvek also: -O
// tarvek also: -O2
// tarvek also: -O3
// tarvek also: -O2 -fhandle-exceptions
#include "inline_member_static_units.h"
int main() { Reg::count()++; bump2(); printf("%d\n", Reg::count()); return 0; }
