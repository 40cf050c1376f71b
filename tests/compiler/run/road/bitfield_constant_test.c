/* morvin: -O */
/* The test of a bit-field known to hold a constant: the field's mask is
   wider than a byte and the constant's low byte may be zero. */
struct S { signed f : 12; };
struct T { unsigned g : 9; signed h : 16; };
int a, b = 1, r, q, p;
int main(void)
{
  struct S s = {27};
  struct T t = {256, 512};
  for (; a; )
    ;
  r = a && s.f;
  q = b && t.g;
  p = b && t.h;
  return r != 0 || q != 1 || p != 1;
}
