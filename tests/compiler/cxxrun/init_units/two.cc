// Another such unit: its constructor function must not be named as one's.
#include "shared.h"
static int two_value = note(twice(7) + shape_area());
