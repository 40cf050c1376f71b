/* Returns and switches through the C checks: values converted to the
   function's type, returns of structures and pointers, and switches on
   char, unsigned char, enum, long and long long values, where a narrow
   signed value is switched on directly and an unsigned char keeps its
   promotion. */
#include <stdio.h>

enum colour { RED, GREEN = 5, BLUE };
struct pair { int a, b; };

/* The division is done in int before the result becomes double, so 7 gives 3.0, not 3.5. */
static double half(int x) { return x / 2; }
/* Only the low byte survives: 300 is 256 + 44, so 44 comes back. */
static char narrow(int x) { return x; }
static unsigned short wrap(long x) { return x; }
static struct pair make(int a) { struct pair p; p.a = a; p.b = -a; return p; }
static int *pick(int *p, int i) { return p + i; }
/* The early return leaves a nonzero value alone; zero falls through and becomes 7. */
static void nothing(int *p) { if (*p) return; *p = 7; }

static int classify_char(char c) {
  switch (c) {
    case 'a': return 1;
    /* Reached only where plain char is signed, as (char)255 is then -1. */
    case -1: return 2;
    case 127: return 3;
    default: return 0;
  }
}

/* The value promotes to an int from 0 to 255, so 200 and 255 must match as positive numbers. With
   no default, other values leave the switch and return 13. */
static int classify_uchar(unsigned char u) {
  switch (u) {
    case 0: return 10;
    case 200: return 11;
    case 255: return 12;
  }
  return 13;
}

static int classify_enum(enum colour c) {
  switch (c) {
    case RED: return 20;
    case GREEN: return 21;
    case BLUE: return 22;
  }
  return 23;
}

static int classify_long(long l) {
  switch (l) {
    case -100000L: return 30;
    case 3: case 4: case 5: return 31;
    default: return 32;
  }
}

static int classify_ll(long long v) {
  switch (v) {
    case 1: return 40;
    /* The low 32 bits of this label are zero, so matching it depends on the upper half of the
       value as well. */
    case 0x100000000LL: return 41;
    default: return 42;
  }
}

/* Gives 1 for a mismatch, so main can add the results up; the total is also the exit status. */
static int check(const char *what, long got, long want) {
  if (got != want) {
    printf("%s: %ld, expected %ld\n", what, got, want);
    return 1;
  }
  return 0;
}

int main(void) {
  int bad = 0, arr[4] = {1, 2, 3, 4}, z = 0, nz = 1;
  struct pair p = make(9);
  bad += check("half", (long)half(7), 3);
  bad += check("narrow", narrow(300), 44);
  bad += check("wrap", wrap(-1), 65535);
  bad += check("struct", p.a * 100 + p.b, 891);
  bad += check("pointer", *pick(arr, 2), 3);
  nothing(&z);
  nothing(&nz);
  /* z was 0 and becomes 7 while nz keeps its 1, hence 7 * 10 + 1. */
  bad += check("void returns", z * 10 + nz, 71);
  bad += check("char a", classify_char('a'), 1);
  bad += check("char -1", classify_char((char)255), 2);
  bad += check("char 127", classify_char(127), 3);
  bad += check("char other", classify_char(5), 0);
  bad += check("uchar 0", classify_uchar(0), 10);
  bad += check("uchar 200", classify_uchar(200), 11);
  bad += check("uchar 255", classify_uchar((unsigned char)-1), 12);
  bad += check("uchar other", classify_uchar(7), 13);
  /* BLUE follows GREEN and is 6; the three results are 20, 21 and 22. */
  bad += check("enum", classify_enum(RED) + classify_enum(GREEN) + classify_enum(BLUE), 63);
  bad += check("long", classify_long(-100000L) + classify_long(4) + classify_long(9), 93);
  bad += check("long long", classify_ll(1) + classify_ll(0x100000000LL) + classify_ll(2), 123);
  printf("%s\n", bad ? "FAILED" : "ok");
  return bad;
}
