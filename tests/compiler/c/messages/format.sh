#!/bin/sh
# -Wformat: calls of the printf and scanf families and of functions with the
# format attribute, each conversion, flag, width, precision and length
# modifier checked against its argument. A call inside sizeof is checked
# without being compiled, so the cases stand at file scope.
. "$(dirname "$0")/check.sh"

decls='int printf(const char *, ...);
int scanf(const char *, ...);
int vprintf(const char *, char *);
char *ap; int i; long l; unsigned u; char *s; int *ip; long long ll; double d;
short sh; char c; void *vp; unsigned char uc;'

input="$decls
int a1 = sizeof printf(\"%d %d\", i);
int a2 = sizeof printf(\"%d\", i, i);
int a3 = sizeof printf(\"%2\$d %1\$d\", i, i);
int a4 = sizeof printf(\"%ld\", i);
int a5 = sizeof printf(\"%u\", -1);
int a6 = sizeof printf(\"%d\", l);
int a7 = sizeof printf(\"%u\", l);
int a8 = sizeof printf(\"%lld\", i);
int a9 = sizeof printf(\"%s\", i);
int b1 = sizeof scanf(\"%p\", &i);
int b2 = sizeof printf(\"%-0d\", i);
int b3 = sizeof printf(\"%--d\", i);
int b4 = sizeof printf(\"%0.3X\", u);
int b5 = sizeof vprintf(\"%.*d\", ap);
int b6 = sizeof printf(\"%y\");
int b7 = sizeof printf(\"%\\1\");
int b8 = sizeof printf(0);
int b9 = sizeof printf(\"\");
int c1 = sizeof printf(\"a\\0b\");
int c2 = sizeof scanf(\"%5[^]x]\", s);
int c3 = sizeof scanf(\"%*d\");
int c4 = sizeof scanf(\"%*hd\");
int c5 = sizeof printf(\"%m\");
int c6 = sizeof printf(\"%\");
int c7 = sizeof printf(\"%*d\", l, i);
int c8 = sizeof printf(\"%.*d\", u, i);
int c9 = sizeof printf(\"% +d\", i);
int d1 = sizeof printf(\"%#d\", i);
int d2 = sizeof printf(\"%.d\", i);
int d3 = sizeof printf(\"%5c\", i);
int d4 = sizeof printf(\"%.3c\", i);
int d5 = sizeof scanf(\"%ad\", &i);
int d6 = sizeof printf(\"%hf\", d);
int d7 = sizeof scanf(\"%[abc\", s);
int d8 = sizeof printf(\"%0\$d\", i);
int d9 = sizeof printf(\"%3\$d\", i);
int e1 = sizeof printf(\"%p %s %-+#8.3e %hx\", vp, s, d, u);
int e2 = sizeof printf(\"%c %hd %Lf\", c, sh, d);
int e3 = sizeof scanf(\"%s %hhd %c\", &uc, &c, s);
int e4 = sizeof printf(\"%n\", &l);
int e5 = sizeof printf(\"%5\");
int e6 = sizeof printf(\"%lc %ls\", l, ip);
int e7 = sizeof printf(\"%0.3d%0.3i%0.3o%0.3u%0.3x\", i, i, u, u, u);
int e8 = sizeof printf(\"%- - -d\", i);
int e9 = sizeof scanf(\"%5d %lf %ls %C %[a] %Z\", &i, &d, &l, &l, s);"
check "printf and scanf conversions" -Wformat <<'OUT'
t.c:6: warning: too few arguments for format
t.c:7: warning: too many arguments for format
t.c:9: warning: long int format, int arg (arg 2)
t.c:11: warning: int format, long int arg (arg 2)
t.c:12: warning: unsigned int format, long int arg (arg 2)
t.c:13: warning: long long int format, different type arg (arg 2)
t.c:14: warning: format argument is not a pointer (arg 2)
t.c:15: warning: format argument is not a pointer to a pointer (arg 2)
t.c:16: warning: use of both `0' and `-' flags in format
t.c:17: warning: repeated `-' flag in format
t.c:18: warning: precision and `0' flag not both allowed with `X' format
t.c:20: warning: unknown conversion type character `y' in format
t.c:21: warning: unknown conversion type character 0x1 in format
t.c:22: warning: null format string
t.c:23: warning: zero-length format string
t.c:24: warning: embedded `\0' in format
t.c:27: warning: use of `*' and `h' together in format
t.c:29: warning: spurious trailing `%' in format
t.c:30: warning: field width is not type int (arg 2)
t.c:31: warning: field width is not type int (arg 2)
t.c:32: warning: use of both ` ' and `+' flags in format
t.c:33: warning: flag `#' used with type `d'
t.c:34: warning: `.' not followed by `*' or digit in format
t.c:36: warning: precision used with `c' format
t.c:37: warning: `a' flag used with `d' format
t.c:38: warning: use of `h' length character with `f' type character
t.c:39: warning: no closing `]' for `%[' format
t.c:40: warning: operand number out of range in format
t.c:41: warning: operand number out of range in format
t.c:43: warning: long double format, double arg (arg 4)
t.c:44: warning: unknown conversion type character `h' in format
t.c:44: warning: too many arguments for format
t.c:45: warning: int format, long int arg (arg 2)
t.c:46: warning: conversion lacks type at end of format
t.c:47: warning: long int format, int arg (arg 3)
t.c:48: warning: precision and `0' flag not both allowed with `d' format
t.c:48: warning: precision and `0' flag not both allowed with `i' format
t.c:48: warning: precision and `0' flag not both allowed with `o' format
t.c:48: warning: precision and `0' flag not both allowed with `u' format
t.c:48: warning: precision and `0' flag not both allowed with `x' format
t.c:49: warning: repeated `-' flag in format
t.c:49: warning: repeated ` ' flag in format
t.c:49: warning: repeated `-' flag in format
t.c:50: warning: unknown conversion type character `Z' in format
OUT

check "no checks without -Wformat" <<'OUT'
OUT

input='int myp(int, const char *, ...) __attribute__((format(printf, 2, 3)));
int mys(const char *, int, ...) __attribute__((format(scanf, 1, 3)));
int twice(const char *, const char *, ...) __attribute__((format(printf, 1, 3)));
int twice(const char *, const char *, ...) __attribute__((format(printf, 2, 3)));
int i; long l;
int a1 = sizeof myp(1, "%d %s", i);
int a2 = sizeof mys("%d", 5, l);
int a3 = sizeof twice("%d", "%ld", i);
int a4 = sizeof myp(1, "%d", l);'
check "the format attribute; the last one of a function counts" -Wformat <<'OUT'
t.c:6: warning: too few arguments for format
t.c:7: warning: format argument is not a pointer (arg 3)
t.c:8: warning: long int format, int arg (arg 3)
t.c:9: warning: int format, long int arg (arg 3)
OUT

finish
