/* Small functions for the combiner's dump: an indexed load and an add, a
   masked byte compare, a field insert, and one with nothing to combine. */
int load_add(int *p, int i) { return p[i] + 1; }
int low_nibble(unsigned char c) { return (c & 0xf) == 3; }
unsigned insert(unsigned x, unsigned y) { return (x & ~0xff00u) | ((y & 0xff) << 8); }
void nothing(void) {}
