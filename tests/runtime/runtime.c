/* A tiny freestanding run-time for test programs: memory and string
   routines, a small allocator, a small printf, exit with atexit, abort, and
   the 64-bit division helpers that compiled code calls by name. */

#include <stdarg.h>
#include <stddef.h>

int write(int fd, const void *buffer, size_t count);
void _exit(int status) __attribute__((noreturn));

void *memcpy(void *dst, const void *src, size_t n) {
  unsigned char *d = dst;
  const unsigned char *s = src;
  while (n--) *d++ = *s++;
  return dst;
}

void *memmove(void *dst, const void *src, size_t n) {
  unsigned char *d = dst;
  const unsigned char *s = src;
  if (d < s) {
    while (n--) *d++ = *s++;
  } else {
    while (n--) d[n] = s[n];
  }
  return dst;
}

void *memset(void *dst, int c, size_t n) {
  unsigned char *d = dst;
  while (n--) *d++ = (unsigned char)c;
  return dst;
}

int memcmp(const void *a, const void *b, size_t n) {
  const unsigned char *p = a, *q = b;
  for (; n; n--, p++, q++)
    if (*p != *q) return *p < *q ? -1 : 1;
  return 0;
}

size_t strlen(const char *s) {
  size_t n = 0;
  while (s[n]) n++;
  return n;
}

int strcmp(const char *a, const char *b) {
  while (*a && *a == *b) a++, b++;
  return (unsigned char)*a - (unsigned char)*b;
}

/* Functions registered with atexit run in reverse order of registration
   when exit is called (main's return goes through exit). */
static void (*exit_functions[64])(void);
static int exit_function_count;

int atexit(void (*function)(void)) {
  if (exit_function_count == 64) return -1;
  exit_functions[exit_function_count++] = function;
  return 0;
}

void exit(int status) {
  while (exit_function_count > 0) exit_functions[--exit_function_count]();
  _exit(status);
}

/* A bump allocator over a static arena; free keeps the memory. Blocks are
   aligned to 8 bytes. */
static unsigned char arena[8 << 20] __attribute__((aligned(8)));
static size_t arena_used;

void *malloc(size_t size) {
  size_t rounded = (size + 7) & ~(size_t)7;
  void *block;
  if (rounded < size || rounded > sizeof arena - arena_used) return 0;
  block = arena + arena_used;
  arena_used += rounded;
  return block;
}

void *calloc(size_t count, size_t size) {
  void *block;
  if (size != 0 && count > (size_t)-1 / size) return 0;
  block = malloc(count * size);
  if (block) memset(block, 0, count * size);
  return block;
}

void free(void *block) { (void)block; }

void abort(void) { _exit(134); }

/* Unsigned 64-bit division by shift and subtract. */
static unsigned long long udivmod64(unsigned long long n, unsigned long long d,
                                    unsigned long long *remainder) {
  unsigned long long q = 0, r = 0;
  int i;
  if (d == 0) abort();
  for (i = 63; i >= 0; i--) {
    r = (r << 1) | ((n >> i) & 1);
    if (r >= d) {
      r -= d;
      q |= 1ULL << i;
    }
  }
  if (remainder) *remainder = r;
  return q;
}

unsigned long long __udivdi3(unsigned long long n, unsigned long long d) {
  return udivmod64(n, d, 0);
}

unsigned long long __umoddi3(unsigned long long n, unsigned long long d) {
  unsigned long long r;
  udivmod64(n, d, &r);
  return r;
}

long long __divdi3(long long n, long long d) {
  int negative = (n < 0) != (d < 0);
  unsigned long long q = udivmod64(n < 0 ? -(unsigned long long)n : (unsigned long long)n,
                                   d < 0 ? -(unsigned long long)d : (unsigned long long)d, 0);
  return negative ? -(long long)q : (long long)q;
}

long long __moddi3(long long n, long long d) {
  unsigned long long r;
  udivmod64(n < 0 ? -(unsigned long long)n : (unsigned long long)n,
            d < 0 ? -(unsigned long long)d : (unsigned long long)d, &r);
  return n < 0 ? -(long long)r : (long long)r;
}

/* 64-bit multiplication from 32-bit halves (the low 64 bits of the
   product, the same for signed and unsigned operands). */
long long __muldi3(long long a, long long b) {
  unsigned long long ua = (unsigned long long)a, ub = (unsigned long long)b;
  unsigned int al = (unsigned int)ua, ah = (unsigned int)(ua >> 32);
  unsigned int bl = (unsigned int)ub, bh = (unsigned int)(ub >> 32);
  unsigned long long low = (unsigned long long)al * bl;
  unsigned int high = (unsigned int)(low >> 32) + al * bh + ah * bl;
  return (long long)(((unsigned long long)high << 32) | (unsigned int)low);
}

/* 64-bit comparisons: 0 when a < b, 1 when equal, 2 when a > b. */
int __cmpdi2(long long a, long long b) { return a < b ? 0 : a == b ? 1 : 2; }

int __ucmpdi2(unsigned long long a, unsigned long long b) { return a < b ? 0 : a == b ? 1 : 2; }

/* Floating values to unsigned 64-bit integers. Values of 2^63 and above
   are converted after subtracting 2^63, so that only the signed
   conversion (an instruction) is needed. */
static unsigned long long fixuns_ld(long double x) {
  const long double two63 = 9223372036854775808.0L;
  if (x < 1.0L) return 0;
  if (x < two63) return (unsigned long long)(long long)x;
  return (unsigned long long)(long long)(x - two63) + 0x8000000000000000ULL;
}

unsigned long long __fixunssfdi(float x) { return fixuns_ld(x); }
unsigned long long __fixunsdfdi(double x) { return fixuns_ld(x); }
unsigned long long __fixunsxfdi(long double x) { return fixuns_ld(x); }

/* printf: %d %i %u %x %X %o %c %s %p %%, the l and ll length modifiers, a
   field width with optional 0 or - flags. Output is buffered per call. */
struct out {
  char buffer[256];
  int used;
  int total;
};

static void flush(struct out *o) {
  if (o->used) write(1, o->buffer, o->used);
  o->used = 0;
}

static void put(struct out *o, char c) {
  if (o->used == sizeof o->buffer) flush(o);
  o->buffer[o->used++] = c;
  o->total++;
}

static void put_field(struct out *o, const char *text, int length, int width, int left, char pad) {
  int i;
  if (!left)
    for (i = length; i < width; i++) put(o, pad);
  for (i = 0; i < length; i++) put(o, text[i]);
  if (left)
    for (i = length; i < width; i++) put(o, ' ');
}

static int format_unsigned(char *digits, unsigned long long v, unsigned base, int upper) {
  const char *set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char tmp[24];
  int n = 0, i;
  do {
    tmp[n++] = set[__umoddi3(v, base)];
    v = __udivdi3(v, base);
  } while (v);
  for (i = 0; i < n; i++) digits[i] = tmp[n - 1 - i];
  return n;
}

int vprintf(const char *format, va_list ap) {
  struct out o;
  o.used = 0;
  o.total = 0;
  for (; *format; format++) {
    int left = 0, width = 0, longs = 0;
    char pad = ' ';
    char digits[26];
    int n;
    if (*format != '%') {
      put(&o, *format);
      continue;
    }
    format++;
    if (*format == '-') left = 1, format++;
    if (*format == '0') pad = '0', format++;
    while (*format >= '0' && *format <= '9') width = width * 10 + (*format++ - '0');
    while (*format == 'l') longs++, format++;
    switch (*format) {
      case 'd':
      case 'i': {
        long long v = longs >= 2 ? va_arg(ap, long long) : va_arg(ap, int);
        unsigned long long magnitude = v < 0 ? -(unsigned long long)v : (unsigned long long)v;
        n = 0;
        if (v < 0) digits[n++] = '-';
        n += format_unsigned(digits + n, magnitude, 10, 0);
        put_field(&o, digits, n, width, left, pad);
        break;
      }
      case 'u':
      case 'x':
      case 'X':
      case 'o': {
        unsigned long long v = longs >= 2 ? va_arg(ap, unsigned long long) : va_arg(ap, unsigned);
        unsigned base = *format == 'u' ? 10 : *format == 'o' ? 8 : 16;
        n = format_unsigned(digits, v, base, *format == 'X');
        put_field(&o, digits, n, width, left, pad);
        break;
      }
      case 'p': {
        unsigned v = (unsigned)va_arg(ap, void *);
        digits[0] = '0';
        digits[1] = 'x';
        n = 2 + format_unsigned(digits + 2, v, 16, 0);
        put_field(&o, digits, n, width, left, ' ');
        break;
      }
      case 'c':
        digits[0] = (char)va_arg(ap, int);
        put_field(&o, digits, 1, width, left, ' ');
        break;
      case 's': {
        const char *s = va_arg(ap, const char *);
        if (!s) s = "(null)";
        put_field(&o, s, (int)strlen(s), width, left, ' ');
        break;
      }
      case '%':
        put(&o, '%');
        break;
      default:
        put(&o, '%');
        if (*format) put(&o, *format);
        else format--;
        break;
    }
  }
  flush(&o);
  return o.total;
}

int printf(const char *format, ...) {
  va_list ap;
  int n;
  va_start(ap, format);
  n = vprintf(format, ap);
  va_end(ap);
  return n;
}

int puts(const char *s) {
  write(1, s, strlen(s));
  write(1, "\n", 1);
  return 0;
}

int putchar(int c) {
  char ch = (char)c;
  write(1, &ch, 1);
  return c;
}
