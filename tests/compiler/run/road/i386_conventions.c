/* Calls between morvin's code and clang's (i386_conventions.peer.c) under
   the type attributes whose conventions agree: regparm with int arguments
   in ax, dx and cx, and stdcall with the callee popping its arguments, in
   both directions.  (A double ahead of a register argument uses up two
   register slots in morvin's convention but none in clang's, so such
   prototypes are left out; so are regparm functions with arguments on the
   stack, which pop them themselves in morvin's convention and not in
   clang's.) */
#include <stdio.h>

int peer_regs3(int a, int b, int c) __attribute__((regparm(3)));
int peer_regs2(int a, int b) __attribute__((regparm(2)));
int peer_std(int a, int b) __attribute__((stdcall));
long long peer_std64(long long a, int b) __attribute__((stdcall));
int peer_calls_back(void);

int local_regs3(int a, int b, int c) __attribute__((regparm(3)));
int local_std(int a, int b, int c) __attribute__((stdcall));
int local_regs3(int a, int b, int c) { return a * 10000 + b * 100 + c; }
int local_std(int a, int b, int c) { return a - b - c; }

int main(void) {
  int i, sum = 0;
  for (i = 0; i < 4; i++) {
    sum += peer_regs3(i, i + 1, i + 2);
    sum += peer_regs2(i, 2 * i);
    sum += peer_std(sum, i);
    sum += (int)peer_std64(1000000000000LL + i, 3);
  }
  printf("%d %d\n", sum, peer_calls_back());
  return 0;
}
