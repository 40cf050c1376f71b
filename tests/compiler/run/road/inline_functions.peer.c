/* The out-of-line definition of the extern inline function of
   inline_functions.c: twice what the inline body computes, so a call that
   reached the inline body instead would show. */
int twice(int x) { return x * 2; }
