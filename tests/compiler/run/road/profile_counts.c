/* morvin: -a -p */
/* morvin optimizing: skip */
/* (The block numbers below are those of the unoptimised code.) */
/* Profiling: every function passes a zero word of its own to mcount in
   edx, the file's block table is handed over once, and each block's
   counter holds how often it ran. The stubs are in the companion file. */
#include <stdio.h>

extern unsigned mcount_words[64];
extern int mcount_calls;
extern int *bb_header;
extern int bb_inits;

int g;

int f(int x) {
  if (x > 3) g++;
  return x + 1;
}

int main(void) {
  int i, s = 0, n, b;
  for (i = 0; i < 10; i++) s += f(i);
  if (s != 55 || g != 6) return 1;
  /* main called first, then f ten times, always with the same word. */
  if (mcount_calls != 11) return 2;
  for (i = 2; i < 11; i++)
    if (mcount_words[i] != mcount_words[1]) return 3;
  if (mcount_words[0] == mcount_words[1]) return 4;
  if (*(int *)mcount_words[0] != 0 || *(int *)mcount_words[1] != 0) return 5;
  if (bb_inits != 1 || bb_header == 0 || bb_header[0] == 0) return 6;
  if (bb_header[6] != 40) return 7;
  /* The blocks of f, and the first block of main (entered once). */
  n = bb_header[3];
  for (b = 0; b < n; b++) {
    const char *name = ((const char **)bb_header[7])[b];
    if (name[0] == 'f' || b == 4) printf("%s %d\n", name, ((int *)bb_header[2])[b]);
  }
  return 0;
}
