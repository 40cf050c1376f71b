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

finish
