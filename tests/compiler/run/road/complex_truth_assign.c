/* A truth value stored into a complex variable of every type: the real part
   is the truth value, the imaginary part zero. Comparisons of complex values
   too, and the conditional forms that fold into a truth value. */
#include <stdio.h>

/* Read as overlapping pairs, (1, 0) and then (0, 7). Being volatile, the values must be loaded at
   run time, so the comparisons can't be folded from the initialiser. */
static volatile int vx[] = {1, 0, 7};

/* In run, b first equals a, then differs in the imaginary part alone, so "eq2" must give 0 and
   "ne" 1: a compare that looked only at the real parts would fail here. For "inc" and "dec" the 1
   touches only the real part: with x = 1 and y = 0, d is 3+3i, giving 4 3 and 2 3; with x = 0 and
   y = 7 both arms pick d unchanged, 2 10. The casts to T keep both arms of one type where
   arithmetic promotes the parts. d is overwritten by "fn" and "init", so these must come after
   "inc" and "dec". */
#define TRUTHS(T, NAME)                                                          \
  static T NAME##_a, NAME##_b, NAME##_c;                                         \
  static void NAME##_eq(T *r, const T *a, const T *b) { *r = *a == *b; }        \
  static void NAME##_ne(T *r, int x) { T c = x != 1; *r = c; }                   \
  static void NAME##_show(const char *what, const T *c) {                        \
    printf("%s %s %d %d\n", #NAME, what, (int)__real__ *c, (int)__imag__ *c);    \
  }                                                                              \
  static void NAME##_run(int x, int y) {                                         \
    T d;                                                                         \
    __real__ d = x + 2; __imag__ d = y + 3;                                      \
    __real__ NAME##_a = x; __imag__ NAME##_a = y;                                \
    __real__ NAME##_b = x; __imag__ NAME##_b = y;                                \
    NAME##_c = NAME##_a == NAME##_b; NAME##_show("eq", &NAME##_c);                \
    __imag__ NAME##_b = y + 1;                                                   \
    NAME##_c = NAME##_a == NAME##_b; NAME##_show("eq2", &NAME##_c);               \
    NAME##_c = NAME##_a != NAME##_b; NAME##_show("ne", &NAME##_c);                \
    NAME##_c = x == 1; NAME##_show("x1", &NAME##_c);                              \
    NAME##_c = !x; NAME##_show("not", &NAME##_c);                                 \
    NAME##_c = x < y; NAME##_show("lt", &NAME##_c);                               \
    NAME##_c = x && y; NAME##_show("and", &NAME##_c);                             \
    NAME##_c = x > y ? 1 : 0; NAME##_show("cond", &NAME##_c);                     \
    NAME##_c = x == 1 ? (T)(d + 1) : d; NAME##_show("inc", &NAME##_c);                 \
    NAME##_c = x != 1 ? d : (T)(d - 1); NAME##_show("dec", &NAME##_c);                 \
    NAME##_eq(&d, &NAME##_a, &NAME##_a); NAME##_show("fn", &d);                   \
    NAME##_ne(&d, x); NAME##_show("init", &d);                                    \
  }

/* NAME is only pasted or turned into a string, so keywords such as short and int can serve as
   names. */
TRUTHS(__complex__ signed char, schar)
TRUTHS(__complex__ unsigned char, uchar)
TRUTHS(__complex__ short, short)
TRUTHS(__complex__ unsigned short, ushort)
TRUTHS(__complex__ int, int)
TRUTHS(__complex__ unsigned, uint)
TRUTHS(__complex__ long, long)
TRUTHS(__complex__ long long, llong)
TRUTHS(__complex__ unsigned long long, ullong)
TRUTHS(__complex__ float, float)
TRUTHS(__complex__ double, double)
TRUTHS(__complex__ long double, ldouble)

int main(void) {
  int i;
  for (i = 0; i < 2; i++) {
    /* i stops at 1 because i + 1 must stay within the three elements. The two pairs give x < y as
       0 then 1, and x > y as 1 then 0, while x && y is 0 for both. */
    int x = vx[i], y = vx[i + 1];
    schar_run(x, y); uchar_run(x, y); short_run(x, y); ushort_run(x, y);
    int_run(x, y); uint_run(x, y); long_run(x, y); llong_run(x, y);
    ullong_run(x, y); float_run(x, y); double_run(x, y); ldouble_run(x, y);
  }
  /* The status is 0 whatever was computed; a wrong value shows only in the printed lines. */
  return 0;
}
