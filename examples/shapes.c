/* The program of the examples' Makefile that links libshapes.a. */
#include <stdio.h>

#include "shapes.h"

int main(void) {
  struct rectangle r = {3, 4};
  printf("a 3 by 4 rectangle: area %d, perimeter %d\n", rectangle_area(&r), rectangle_perimeter(&r));
  return 0;
}
