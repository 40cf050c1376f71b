/* morvin optimizing: -finline-functions */
/* A loop whose exit test common-subexpression elimination proves never
   taken on one branch path after inlining, while a later path of the same
   block still goes through it. */
static int add(int a, int b) { return a > 2147483647 - b ? a : a + b; }
int g;
int main(void)
{
  int k, x = 1, y = 0x47AFC954;
  for (k = 0; k < 3; k++)
    for (g = 0; g == 49; g = add(g, 6))
      x ^= 6UL < y;
  return x != 1;
}
