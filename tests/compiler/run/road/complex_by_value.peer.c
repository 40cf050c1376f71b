/* The clang half of complex_by_value.c. */
#define EACH(X) \
  X(char, c) X(unsigned char, uc) X(short, s) X(unsigned short, us) \
  X(int, i) X(unsigned, u) X(long long, ll) X(float, f) X(double, d) X(long double, ld)

/* One expansion per type. In peer_calls the sum 7-2i plus 1+6i is 8+4i, and k = 4 makes it 12+16i,
   so the result is 12016. In unsigned types -2 wraps, but adding 6 brings it back to 4. */
#define DEFINE(T, N) \
  __complex__ T mix_##N(__complex__ T a, int k, __complex__ T b); \
  __complex__ T make_##N(int re, int im); \
  __complex__ T peer_mix_##N(__complex__ T a, int k, __complex__ T b) { \
    __complex__ T r = a + b; \
    __real__ r += k; \
    __imag__ r *= k; \
    return r; \
  } \
  __complex__ T peer_make_##N(int re, int im) { \
    __complex__ T r; \
    __real__ r = re; \
    __imag__ r = im; \
    return r; \
  } \
  /* Calls morvin's functions and folds the parts into one number. */ \
  int peer_calls_##N(void) { \
    __complex__ T r = mix_##N(make_##N(7, -2), 4, peer_make_##N(1, 6)); \
    return (int)__real__ r * 1000 + (int)__imag__ r; \
  }
/* The types and suffixes must match the list in complex_by_value.c, because each half calls
   functions that the other defines. */
EACH(DEFINE)
