#!/bin/sh
# Member lookup in structures of 16 or more members, which search a sorted
# vector: unnamed bit-fields sort first and are stepped over, and a name
# that is missing is reported without reading past the vector.
. "$(dirname "$0")/check.sh"

input='struct big {
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
  int : 1;
} b;
int q = sizeof b.missing;
struct mix {
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int : 2;
  int last;
} m;
int r[sizeof m.last == 4 ? 1 : -1]; int s = sizeof m.none;
struct wide { int f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19; int : 3; } w;
int t[&w.f19 - &w.f0 == 19 ? 1 : -1]; int u = sizeof w.f20;'
check "unnamed bit-fields and missing names" <<'OUT'
t.c:19: structure has no member named `missing'
t.c:38: structure has no member named `none'
t.c:40: structure has no member named `f20'
OUT

# Fields of width 8 and 16 that layout fetches as a byte or a halfword are
# bit-fields all the same; a plain char member is not.
input='struct s { unsigned a : 8; unsigned b : 16; unsigned char c : 8; char d; } v;
unsigned *p = &v.a;
int n = sizeof v.b;
int m = __alignof__ (v.c);
char *q = &v.d;'
check "aligned bit-fields" <<'OUT'
t.c:2: attempt to take address of bit-field structure member `a'
t.c:3: `sizeof' applied to a bit-field
t.c:4: `__alignof' applied to a bit-field
OUT

finish
