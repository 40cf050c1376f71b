/*
 * Raises the shared counter from a second unit, returning the new value.
 */
#include "weak_local_call.h"
int bump_in_unit2() { return ++Counter<int>::get(); }
