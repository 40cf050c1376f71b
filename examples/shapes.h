/* The small library of the examples' Makefile: the area and the perimeter
   of a rectangle, each in its own file of libshapes.a. */
struct rectangle {
  int width, height;
};

int rectangle_area(const struct rectangle *r);
int rectangle_perimeter(const struct rectangle *r);
