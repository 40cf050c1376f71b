/* Complex values of every type passed and returned by value, between
   morvin's functions and clang's (complex_by_value.peer.c) in both
   directions: the parts of a complex char or short lie side by side in one
   argument slot and come back together in one register. */
#include <stdio.h>

#define EACH(X) \
  X(char, c) X(unsigned char, uc) X(short, s) X(unsigned short, us) \
  X(int, i) X(unsigned, u) X(long long, ll) X(float, f) X(double, d) X(long double, ld)

/* mix(a, k, b) = a + b with k added to the real part and the imaginary
   part multiplied by k; make(re, im) builds a value from its parts. */
#define DECLARE(T, N) \
  __complex__ T peer_mix_##N(__complex__ T a, int k, __complex__ T b); \
  __complex__ T peer_make_##N(int re, int im); \
  int peer_calls_##N(void); \
  __complex__ T mix_##N(__complex__ T a, int k, __complex__ T b) { \
    __complex__ T r = a + b; \
    __real__ r += k; \
    __imag__ r *= k; \
    return r; \
  } \
  __complex__ T make_##N(int re, int im) { \
    __complex__ T r; \
    __real__ r = re; \
    __imag__ r = im; \
    return r; \
  } \
  __complex__ T chain_##N(__complex__ T a) { return mix_##N(peer_mix_##N(a, 2, a), 3, make_##N(1, 2)); } \
  void show_##N(const char *what, __complex__ T v) { \
    printf("%-3s %-6s %lld %lld\n", #N, what, (long long)__real__ v, (long long)__imag__ v); \
  }
EACH(DECLARE)

static volatile int seed[] = {5, -3, 9, 4};

#define RUN(T, N) \
  { \
    __complex__ T a = make_##N(seed[0], seed[1]), b = peer_make_##N(seed[2], seed[3]); \
    show_##N("make", a); \
    show_##N("peer", b); \
    show_##N("mix", mix_##N(a, 2, b)); \
    show_##N("pmix", peer_mix_##N(b, 3, a)); \
    show_##N("chain", chain_##N(b)); \
    printf("%-3s back %d\n", #N, peer_calls_##N()); \
  }

int main(void) {
  EACH(RUN)
  return 0;
}
