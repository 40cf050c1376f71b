/* The clang half of i386_conventions.c. */
int local_regs3(int a, int b, int c) __attribute__((regparm(3)));
int local_std(int a, int b, int c) __attribute__((stdcall));

int peer_regs3(int a, int b, int c) __attribute__((regparm(3)));
int peer_regs2(int a, int b) __attribute__((regparm(2)));
int peer_std(int a, int b) __attribute__((stdcall));
long long peer_std64(long long a, int b) __attribute__((stdcall));

int peer_regs3(int a, int b, int c) { return a * 10000 + b * 100 + c; }
int peer_regs2(int a, int b) { return a + b * 7; }
int peer_std(int a, int b) { return (a ^ b) & 0xfff; }
/* The operators group left to right, so the remainder is taken first and the result stays below
   1000003 * b in magnitude. */
long long peer_std64(long long a, int b) { return a % 1000003 * b; }
int peer_calls_back(void) {
  int i, s = 0;
  /* Each round adds i * 10101 plus 100 - 3 * i, so the three rounds return 30303 + 291 = 30594. */
  for (i = 0; i < 3; i++) s += local_regs3(i, i, i) + local_std(100, i, 2 * i);
  return s;
}
