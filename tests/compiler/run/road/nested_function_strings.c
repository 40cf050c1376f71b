/* A nested function whose string constant makes the array type that an
   array of the parent, completed by its initialiser, shares afterwards:
   the shared type's bounds must outlive the nested function. clang has no
   nested functions, so the expected output stands beside this file. */
#include <stdio.h>

static int g(int c) {
  const char *l(void) { return "many"; }
  char s[] = "abcd";
  static const char t[] = "wxyz";
  return s[c] + *l() + t[c] + (int)sizeof s;
}

int main(void) {
  printf("%d %d\n", g(1), g(3));
  return 0;
}
