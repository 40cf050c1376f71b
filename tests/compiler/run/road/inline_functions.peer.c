/* The out-of-line definition of the extern inline function of
   inline_functions.c. It computes what the inline body computes: unoptimised
   calls reach it, optimised ones may use the inline body instead. Were the
   extern inline function compiled into code of its own, the two
   definitions would clash at the link. */
int twice(int x) { return x * 1000; }
