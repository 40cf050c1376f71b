/* morvin: -O3 -funroll-all-loops */
/* Two loops whose exit test is false at the start, so neither body ever
   runs and the second loop cannot be entered at all once the first one's
   test is known. Unrolling the second loop without a known count copies
   its body, and every copy goes with the dead loop; the label the copies
   jumped to must not be placed in the function when no jump is left to
   it, or the first loop's exit may be sent to a label never emitted. */
#include <stdint.h>
#include <stdio.h>
struct S0 { int64_t f7; };
static struct S0 g = {0};
static int64_t add64(int64_t a, int64_t b)
{
    if ((a > 0 && b > 0 && a > INT64_MAX - b) || (a < 0 && b < 0 && a < INT64_MIN - b))
        return a;
    return a + b;
}
static int8_t sub8(int8_t a, int8_t b)
{
    if ((b > 0 && a < INT8_MIN + b) || (b < 0 && a > INT8_MAX + b))
        return a;
    return (int8_t)(a - b);
}
int8_t func_1(void)
{
    int32_t l = -1;
    int8_t a[1];
    for (g.f7 = 0; g.f7 >= 20; g.f7 = add64(g.f7, 7))
        ;
    for (l = 25; l == 9; l = sub8(l, 1))
        if (a[0])
            break;
    return 0;
}
int main(void)
{
    int8_t r = func_1();
    printf("%d %d\n", (int)r, (int)g.f7);
    return r == 0 && g.f7 == 0 ? 0 : 1;
}
