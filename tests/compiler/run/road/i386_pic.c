/* morvin: -fpic */
/* Position-independent code: globals through the GOT, statics and string
   constants relative to the GOT, calls through the PLT and through function
   pointers, in a static executable. */
#include <stdio.h>
#include <string.h>

int counter = 5;
static int hidden = 7;
static int table[4] = {1, 2, 3, 4};
const char *greeting = "pic";

static int bump(int by) {
  counter += by;
  return counter;
}
int twice(int x) { return 2 * x; }
int (*op)(int) = twice;

int main(void) {
  static const char local[] = "local";
  int i, sum = 0;
  for (i = 0; i < 4; i++) sum += table[i] * hidden;
  sum += bump(3) + op(5) + twice(hidden);
  sum += (int)strlen(greeting) + (int)strlen(local) + "xyz"[1];
  printf("%d %d %s %s\n", sum, counter, greeting, local);
  return sum & 0x7f;
}
