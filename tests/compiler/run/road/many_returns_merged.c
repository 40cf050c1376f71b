#include <stdio.h>
/* Functions of many returns, some of whose tails are alike: optimised code
   merges the alike tails into one, among many that stay apart, once jumps
   to the end have become returns and after tails of equal constants; the
   tails that stay apart are alike in the call they end with. */
static int calls;
static int g(int x) { calls++; return x * 3 + 1; }

static int cases(int x) {
  switch (x) {
    case 0: return 10; case 1: return g(1) + 7; case 2: return 12; case 3: return 13;
    case 4: return g(x) + 7; case 5: return 15; case 6: return 16; case 7: return 17;
    case 8: return 18; case 9: return g(9) * 2; case 10: return 10; case 11: return 21;
    case 12: return 22; case 13: return g(x) + 7; case 14: return 24; case 15: return 25;
    case 16: return 26; case 17: return 27; case 18: return g(18) * 2; case 19: return 13;
    case 20: return 30; case 21: return 31; case 22: return 32; case 23: return g(x) + 7;
    case 24: return 34; case 25: return 35; case 26: return 36; case 27: return 10;
  }
  return -1;
}

static int ends(int x, int y) {
  int r;
  switch (x) {
    case 0: r = y + 1; break; case 1: r = y * 5; break; case 2: r = y - 3; break;
    case 3: r = y + 1; break; case 4: r = 100; break; case 5: r = y << 2; break;
    case 6: r = y * 5; break; case 7: r = 100; break; case 8: r = y ^ 9; break;
    case 9: r = y / 3; break; case 10: r = y + 1; break; case 11: r = y % 7; break;
    case 12: r = y & 12; break; case 13: r = y | 1; break; case 14: r = y - 3; break;
    case 15: r = 100; break; case 16: r = y * 5; break; case 17: r = y >> 1; break;
    case 18: r = y ^ 9; break; case 19: r = -y; break; default: r = 0; break;
  }
  return r;
}

static int table(int i) {
  static void *t[] = {&&l0, &&l1, &&l2, &&l3, &&l4, &&l5, &&l6, &&l7, &&l8, &&l9,
                      &&l10, &&l11, &&l12, &&l13, &&l14, &&l15, &&l16, &&l17, &&l18, &&l19};
  goto *t[i];
l0: return 5; l1: return 6; l2: return g(2) - 1; l3: return 8; l4: return 5;
l5: return 9; l6: return 11; l7: return g(7) - 1; l8: return 12; l9: return 14;
l10: return 15; l11: return 5; l12: return g(12) - 1; l13: return 16; l14: return 17;
l15: return 18; l16: return 19; l17: return 20; l18: return 6; l19: return g(19) - 1;
}

static int seen;
static int h(int x, int y) { calls++; return x * 5 - y; }
static void note(int x) { seen = seen * 7 + x; }

/* Returns after the same call, whose arguments differ in most of them: a
   few share the insns after the call, or the call and its arguments. */
static int after_call(int x) {
  switch (x) {
    case 0: return g(0); case 1: return g(1); case 2: return g(2) + 1; case 3: return g(3);
    case 4: return g(4); case 5: return g(2) + 1; case 6: return g(6); case 7: return h(7, 0);
    case 8: return g(8); case 9: return g(1); case 10: return g(10) + 1; case 11: return h(x, 0);
    case 12: return g(12); case 13: return h(x, 0); case 14: return g(14) + 1; case 15: return g(15);
    case 16: return g(16); case 17: return g(3); case 18: return h(18, 0); case 19: return g(19);
    case 20: return g(20) + 1; case 21: return g(21); case 22: return g(x) * 2; case 23: return g(x) * 2;
  }
  return -1;
}

/* Calls whose jumps to the end of the function become returns. */
static void after_void_call(int x) {
  switch (x) {
    case 0: note(0); break; case 1: note(1); break; case 2: note(2); break; case 3: note(3); break;
    case 4: note(4); break; case 5: note(1); break; case 6: note(6); break; case 7: note(7); break;
    case 8: note(8); break; case 9: note(9); break; case 10: note(10); break; case 11: note(x); break;
    case 12: note(12); break; case 13: note(13); break; case 14: note(x); break; case 15: note(15); break;
    case 16: note(16); break; case 17: note(3); break; case 18: note(18); break; case 19: note(19); break;
  }
}

/* Calls before jumps to two labels, the jumps of the two interleaved. */
static int to_labels(int x) {
  int r = 0;
  if (x == 0) { note(0); goto out; }    if (x == 1) { note(1); goto near; }
  if (x == 2) { note(2); goto out; }    if (x == 3) { note(3); goto near; }
  if (x == 4) { note(4); goto out; }    if (x == 5) { note(0); goto out; }
  if (x == 6) { note(6); goto out; }    if (x == 7) { note(7); goto near; }
  if (x == 8) { note(8); goto out; }    if (x == 9) { note(1); goto near; }
  if (x == 10) { note(10); goto out; }  if (x == 11) { note(11); goto near; }
  if (x == 12) { note(12); goto out; }  if (x == 13) { note(x); goto near; }
  if (x == 14) { note(14); goto out; }  if (x == 15) { note(x); goto near; }
  if (x == 16) { note(16); goto out; }  if (x == 17) { note(17); goto near; }
  if (x == 18) { note(18); goto out; }  if (x == 19) { note(19); goto near; }
  if (x == 20) { note(20); goto out; }  if (x == 21) { note(21); goto near; }
  if (x == 22) { note(22); goto out; }  if (x == 23) { note(23); goto near; }
  if (x == 24) { note(24); goto out; }  if (x == 25) { note(x); goto near; }
  if (x == 26) { note(26); goto out; }  if (x == 27) { note(x); goto out; }
  if (x == 28) { note(28); goto out; }  if (x == 29) { note(29); goto near; }
  if (x == 30) { note(30); goto out; }  if (x == 31) { note(3); goto near; }
  if (x == 32) { note(32); goto out; }  if (x == 33) { note(x); goto out; }
  r = 1;
near:
  r += 2;
out:
  return r * 1000 + seen % 1000;
}

/* A switch of calls in a loop, steps of a counter after some of its
   labels, and a jump back to the top among them. */
static int in_loop(int n) {
  int i, s = 0, j = 0;
  for (i = 0; i < n; i++) {
    switch (i % 9) {
      case 0: s += g(0); j++; break;       case 1: s += g(1); break;
      case 2: j += 2; s += g(2); break;    case 3: s += g(3); break;
      case 4: s += g(0); j++; break;       case 5: if (s & 1) continue; s += g(5); break;
      case 6: j += 3; break;               case 7: s += g(j); j--; break;
      default: s += g(j); break;
    }
    s += j;
  }
  return s + j;
}

int main(void) {
  int i, sum = 0;
  for (i = -1; i <= 24; i++) printf("%d ", after_call(i));
  for (i = -1; i <= 20; i++) after_void_call(i);
  for (i = -1; i <= 34; i++) printf("%d ", to_labels(i));
  printf("\n%d %d\n", seen, in_loop(50));
  for (i = -1; i <= 28; i++) printf("%d ", cases(i));
  printf("\n");
  for (i = 0; i <= 21; i++) sum = sum * 31 + ends(i, i * 7 - 20);
  for (i = 0; i < 20; i++) printf("%d ", table(i));
  printf("\n%d %d\n", sum, calls);
  return 0;
}
