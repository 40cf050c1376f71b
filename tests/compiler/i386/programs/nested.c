/* Float-to-integer conversions in a function, in a function nested in it,
   and in the outer function again after the nested one was compiled. */
int outer(double x) {
  int a = (int)x;
  int inner(double y) { return (int)(y * 2.0) + a; }
  int b = inner(x + 0.5);
  return a * 100 + b + (int)(x * 3.0);
}
int main(void) { return outer(2.25) == 2 * 100 + (5 + 2) + 6 ? 0 : 1; }
