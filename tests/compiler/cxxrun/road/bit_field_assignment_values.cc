// tarvek also: -O2
// tarvek also: -O2 -fomit-frame-pointer
// The value of an assignment to a bit-field as wide as a char or a short is
// the value stored, truncated to the field, wherever it is used: compared
// for a flag, tested by a jump or kept in a variable.
extern "C" int printf(const char *, ...);
struct F {
  signed s8 : 8;
  unsigned u8 : 8;
  signed s16 : 16;
  unsigned u16 : 16;
  signed s3 : 3;
};
int failures;
void check(const char *what, int got, int want) {
  if (got != want) {
    printf("%s: %d, wanted %d\n", what, got, want);
    failures++;
  }
}
int flag_s8(F p, int v) { return (p.s8 = v) != -1; }
int flag_u8(F p, int v) { return (p.u8 = v) == 255; }
int flag_s16(F p, int v) { return (p.s16 = v) < -1; }
int flag_u16(F p, int v) { return (p.u16 = v) != 65535; }
int flag_or(F p, int v) { return (p.s8 |= v) != -1; }
int jump_s8(F p, int v) {
  if ((p.s8 = v) == -1) return 1;
  return 0;
}
int value_s16(F *p, int v) {
  int kept = (p->s16 = v);
  return kept + p->s16;
}
int main() {
  F p = {0, 0, 0, 0, 0};
  check("s8 = 255 != -1", flag_s8(p, 255), 0);
  check("s8 = 127 != -1", flag_s8(p, 127), 1);
  check("u8 = 511 == 255", flag_u8(p, 511), 1);
  check("s16 = 65534 < -1", flag_s16(p, 65534), 1);
  check("u16 = -1 != 65535", flag_u16(p, -1), 0);
  check("s8 |= 0x1ff != -1", flag_or(p, 0x1ff), 0);
  check("s8 = 0x3ff jumps", jump_s8(p, 0x3ff), 1);
  check("s8 = 0x37f jumps", jump_s8(p, 0x37f), 0);
  check("s16 kept", value_s16(&p, 0x18000), -65536);
  check("s3 = 7 != -1", (p.s3 = 7) != -1, 0);
  printf("%d failures\n", failures);
  return failures;
}
