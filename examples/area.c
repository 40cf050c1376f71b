/*
 * Computes a rectangle's area as an int product of its sides.
 */
#include "shapes.h"

int rectangle_area(const struct rectangle *r) { return r->width * r->height; }
