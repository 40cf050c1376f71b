/* Block copies whose pointer arguments are integers converted with a
   warning: an address held in an int as memcpy's destination or source,
   a member holding one, and strcpy's destination. The destination's and
   source's types were looked through to the integer, which points to
   nothing. */
#include <stdio.h>

/* The run-time has no strcpy: clang's build calls this one. */
char *strcpy(char *d, const char *s) {
  char *r = d;
  while ((*d++ = *s++) != 0)
    ;
  return r;
}

char buf[16], out[16];
int dest, src;
struct holder { int addr; } h;

void copy_to(void) { __builtin_memcpy(dest, "abcd", 5); }
void copy_from(void) { __builtin_memcpy(out, src, 5); }
void copy_member(void) { __builtin_memcpy(h.addr, "wxyz", 3); }
char *copy_string(void) { return __builtin_strcpy(src, "pq"); }
void copy_char(char c) { __builtin_memcpy(c, "", 5); }
volatile int never;

int main(void) {
  dest = (int)buf;
  src = (int)buf + 8;
  h.addr = (int)buf + 4;
  copy_to();
  printf("%s\n", buf);
  __builtin_memcpy(buf + 8, "lmno", 5);
  copy_from();
  printf("%s\n", out);
  copy_member();
  printf("%s\n", buf);
  printf("%s %s\n", copy_string(), buf + 8);
  if (never) copy_char(0);
  return 0;
}
