// A unit whose only global definitions are weak, with a static initialiser.
#include "shared.h"
static int one_value = note(twice(5) + shape_area());
