/* CRC-32 of a 1 MB buffer, repeated. */
#include <stdio.h>

static unsigned table[256];
static unsigned char buffer[1 << 20];

int main(void) {
  unsigned i, k, crc = 0;
  int round;
  for (i = 0; i < 256; i++) {
    unsigned c = i;
    /* A one shifted out folds in the reflected polynomial, so table[128] ends up as 0xedb88320
       itself. */
    for (k = 0; k < 8; k++) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  for (i = 0; i < sizeof buffer; i++) buffer[i] = (unsigned char)(i * 7 + (i >> 9));
  for (round = 0; round < 20; round++) {
    /* Each round restarts from all ones, so the printed value does not depend on the round count. */
    crc = 0xffffffffu;
    for (i = 0; i < sizeof buffer; i++) crc = table[(crc ^ buffer[i]) & 0xff] ^ (crc >> 8);
    crc ^= 0xffffffffu;
  }
  printf("%08x\n", crc);
  return 0;
}
