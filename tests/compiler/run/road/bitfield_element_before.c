/* Bit-fields of the elements of an array at negative constant indexes,
   read and written, signed and unsigned, within a byte and across bytes:
   the fields lie before the array's address. The array is given the
   address of an element in the middle of a bigger one. */
#include <stdio.h>

struct S {
  unsigned f0 : 7;
  signed f1 : 5;
  unsigned f2 : 12;
  unsigned f3 : 8;
};

struct S whole[6] = {{1}};
__asm__(".globl middle\n.set middle, whole+16");
extern struct S middle[];

static int get(int i) { return whole[i].f0 + whole[i].f1 * 100 + whole[i].f2 * 1000; }

int main(void) {
  int i;
  for (i = 0; i < 6; i++) {
    whole[i].f0 = i * 17;
    whole[i].f1 = i - 3;
    whole[i].f2 = i * 555;
    whole[i].f3 = i + 200;
  }
  printf("%d %d %d %d\n", middle[-1].f0, middle[-2].f1, middle[-3].f2, middle[-4].f3);
  middle[-1].f0 = 99;
  middle[-2].f1 = -16;
  middle[-3].f2 = 4095;
  middle[-4].f3 = 7;
  middle[1].f1 = 5;
  for (i = 0; i < 6; i++) printf("%d: %d %d %d %d\n", i, whole[i].f0, whole[i].f1, whole[i].f2, whole[i].f3);
  printf("%d %d\n", get(0), get(5));
  return 0;
}
