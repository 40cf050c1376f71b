/*
 * Increments the static behind Reg::count from a second unit.
 */
#include "inline_member_static_units.h"
int bump2() { return ++Reg::count(); }
