/*
 * Instantiates twice<int> in a second unit, where 21 gives 42.
 */
#include "twice.h"
int other() { return twice(21); }
