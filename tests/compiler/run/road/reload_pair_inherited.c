/* Reduced from a random program: a 64-bit value the register allocator
   left in memory, used by an inlined call after a test of its high word
   (at -O3). The reload of the value may take the registers it was just
   stored from, but then no register of that pair may also be in the
   early-clobbered result pair of the addition that uses it. */
#include <stdio.h>
typedef signed char int8_t;typedef int int32_t;typedef unsigned uint32_t;typedef long long int64_t;typedef unsigned long long uint64_t;
int8_t safe_rshift_func_int8_t_s_s(void){return 0;}
int64_t safe_sub_func_int64_t_s_s(int64_t si1,int64_t si2){return((si2<0)||((1)+si2))?:(si2);}
union U2{uint32_t  f0;}; union U2 g_437;int g_90; int8_t safe_add_func_int8_t_s_s(int8_t a, int8_t b) { return a + b; }
uint64_t *g_p;
int32_t *func_26(void){int32_t*l_838 = 0;if(g_90){{if((((0xF8ECL)))){{}}}}{int32_t l_875[8][3][9]={{{0}}};uint64_t*l_1012 = g_p;int32_t l_866[10]={0};(l_838)=(int32_t *)(((((((l_838)||l_875[7])<((((safe_add_func_int8_t_s_s(((safe_sub_func_int64_t_s_s(0xF0472B4578EA0B56LL,((*l_1012)^(safe_rshift_func_int8_t_s_s()))))>g_437.f0), 1))))))))));} return l_838;}
uint64_t values[] = {0, 1, 0xFFFFFFFFull, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 12345678901234ull};
int main(void) {
  unsigned i;
  for (i = 0; i < sizeof values / sizeof values[0]; i++) {
    g_p = &values[i];
    g_90 = i & 1;
    g_437.f0 = i;
    printf("%ld\n", (long)func_26());
  }
  return 0;
}
