/* The output routines of the test run-time (tests/runtime/runtime.c). */
#ifndef RUNTIME_STDIO_H
#define RUNTIME_STDIO_H
#include <stdarg.h>
int printf(const char *format, ...);
int vprintf(const char *format, va_list ap);
int puts(const char *s);
int putchar(int c);
#endif
