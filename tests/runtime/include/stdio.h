/* The output routines of the test run-time (tests/runtime/runtime.c). */
#ifndef RUNTIME_STDIO_H
#define RUNTIME_STDIO_H
#ifdef __cplusplus
extern "C" {
#endif
int printf(const char *format, ...);
/* The argument list is a pointer into the caller's arguments (va_list). */
int vprintf(const char *format, char *ap);
int puts(const char *s);
int putchar(int c);
#ifdef __cplusplus
}
#endif
#endif
