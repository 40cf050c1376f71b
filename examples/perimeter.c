/*
 * Computes a rectangle's perimeter by doubling the sum of its sides.
 */
#include "shapes.h"

int rectangle_perimeter(const struct rectangle *r) { return 2 * (r->width + r->height); }
