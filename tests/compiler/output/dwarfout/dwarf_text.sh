#!/bin/sh
# Each case: a name, morvin options, a C source, and lines that must appear
# in the assembly in this order. Every file must assemble with kettrim and
# leave no ".L" symbol undefined.
bin=${ORV_BIN:?}
src=${ORV_SOURCE:?}
. "$ORV_SOURCE/tests/common/lib.sh"
T="$(printf '\t')"

# assembles FILE.s: kettrim, then no undefined local label.
assembles() {
  "$bin/kettrim" -o "$1.o" "$1.s" || return 1
  # llvm-mc as a second assembler, once the "/" comments are dropped.
  if command -v llvm-mc > /dev/null 2>&1; then
    sed 's|	/ .*$||' "$1.s" > "$1.mc.s"
    llvm-mc --triple=i386-linux-gnu -filetype=obj -o "$1.mc.o" "$1.mc.s" || return 1
  fi
  if command -v llvm-nm > /dev/null 2>&1; then
    u=$(llvm-nm -u "$1.o" | grep '\.L')
    [ -z "$u" ] || { echo "undefined: $u"; return 1; }
  fi
}

check() {
  name=$1 opts=$2 text=$3; shift 3
  printf '%b' "$text" > "$work/$name.c"
  if ! "$bin/morvin" -quiet $opts "$work/$name.c" -o "$work/$name.s" 2> "$work/$name.err"; then
    fail "$name: morvin"; cat "$work/$name.err"; return 1
  fi
  if ! in_order "$work/$name.s" "$@"; then fail "$name"; return 1; fi
  if ! assembles "$work/$name"; then fail "$name: does not assemble"; return 1; fi
  echo "PASS $name"
}

absent() {
  if grep -q -- "$2" "$work/$1.s"; then fail "$1: has $2"; fi
}

# A file without declarations: the unit is entry 1 with sibling 2, the
# padded null entry 3 ends its children, then the label of 2.
check empty "-gdwarf" 'typedef int unused_t;\n' \
  ".L_text_b:" ".L_bss_b:" ".L_sfnames_b:" ".L_line_b:" "${T}.4byte${T}.L_line_e-.L_line_b" \
  ".L_srcinfo_b:" ".L_debug_b:" ".L_D1:" "${T}.4byte${T}.L_D1_e-.L_D1" "${T}.2byte${T}0x11" \
  "${T}.2byte${T}0x12" "${T}.4byte${T}.L_D2" "${T}.2byte${T}0x258" "${T}.2byte${T}0x136" "${T}.4byte${T}0x1" \
  "${T}.2byte${T}0x106" "${T}.4byte${T}.L_line_b" "${T}.2byte${T}0x8016" ".L_D1_e:" \
  ".L_D4:" "${T}.align 4" ".L_D4_e:" ".L_D2:" ".L_text_e:" ".L_line_last:" ".L_line_e:" \
  "${T}.4byte${T}.L_bss_e-.L_bss_b"
grep -q "^${T}.string${T}\"Orv C " "$work/empty.s" || { fail "empty: producer"; }

# Traditional C is language 2, standard C language 1.
check traditional "-gdwarf -traditional" 'int f(x) int x; { return x; }\n' \
  "${T}.2byte${T}0x136" "${T}.4byte${T}0x2" ".L_D2:"

# The terse level: bound labels and entries only.
if check terse "-gdwarf1" 'int g;\nint f(int x) { return x; }\n' ".L_text_b:" ".L_debug_b:" ".L_D2:" ".L_text_e:"; then
  absent terse '\.line'; absent terse 'debug_srcinfo'; absent terse 'debug_pubnames'; absent terse 'debug_aranges'
fi

# Lines, files and the source information; the line comment escapes a
# control character of the file name.
check lines "-gdwarf" 'int f(int x) {\n  return x;\n}\n#line 7 "a\\nb.c"\nint h(void) { return 2; }\n' \
  ".L_F0:" ".L_LC1:" ".L_LE1:" "${T}.4byte${T}1${T}/ /lines.c:1" "${T}.2byte${T}0xffff" \
  "${T}.4byte${T}.L_LC1-.L_text_b" "${T}.4byte${T}.L_LE1-.L_line_b" "${T}.4byte${T}.L_F0-.L_sfnames_b" \
  ".L_LC2:" "${T}.4byte${T}2${T}/ /lines.c:2" ".L_F1:" "${T}.string${T}\"a\\nb.c\"" \
  "${T}.4byte${T}7${T}/ a\\nb.c:7"

# Locations and types: a local at bp-8, a register variable in bx, a
# static, modifiers, subscripts, a bit-field, an enumeration reversed.
check locations "-gdwarf" 'enum e { A, B, C };\nstruct s { unsigned b : 3; };\nint m[3][4];\nstatic int st;\nint f(const char *p) { register int r asm("%ebx") = 3; int a = 1, b = 2; enum e v = C; struct s q; q.b = 1; return a + b + r + p[0] + v + q.b + st; }\n' \
  "${T}.string${T}\"p\"" "${T}.2byte${T}0x63" "${T}.byte${T}0x1" "${T}.byte${T}0x3" "${T}.2byte${T}0x1" \
  "${T}.string${T}\"r\"" "${T}.byte${T}0x1" "${T}.4byte${T}0x3" \
  "${T}.string${T}\"a\"" "${T}.byte${T}0x2" "${T}.4byte${T}0x5" "${T}.byte${T}0x4" "${T}.4byte${T}0xfffffff8" "${T}.byte${T}0x7"
in_order "$work/locations.s" "${T}.string${T}\"C\"" "${T}.string${T}\"B\"" "${T}.string${T}\"A\"" ||
  { fail "locations: enumerators"; }
in_order "$work/locations.s" "${T}.string${T}\"b\"" "${T}.2byte${T}0xb6" "${T}.4byte${T}0x4" "${T}.2byte${T}0xd6" \
  "${T}.4byte${T}0x3" "${T}.2byte${T}0xc5" "${T}.2byte${T}0x1d" "${T}.2byte${T}0x23" ||
  { fail "locations: bit-field"; }
in_order "$work/locations.s" "${T}.2byte${T}0xa3" "${T}.byte${T}0x0" "${T}.2byte${T}0x7" "${T}.4byte${T}0x0" \
  "${T}.4byte${T}0x2" "${T}.byte${T}0x0" "${T}.2byte${T}0x7" "${T}.4byte${T}0x0" "${T}.4byte${T}0x3" "${T}.byte${T}0x8" \
  "${T}.2byte${T}0x55" "${T}.2byte${T}0x7" "${T}.string${T}\"m\"" ||
  { fail "locations: subscripts"; }
in_order "$work/locations.s" "${T}.string${T}\"st\"" "${T}.byte${T}0x3" "${T}.4byte${T}st" ||
  { fail "locations: static"; }

# A long long bit-field ending in the first word starts at byte 0 (not
# near 2^29), so its bit offset is 64 - 3.
check longlong_field "-gdwarf" 'struct ll { long long a : 3; } v;\n' \
  "${T}.string${T}\"a\"" "${T}.2byte${T}0xc5" "${T}.2byte${T}0x3d" "${T}.byte${T}0x4" "${T}.4byte${T}0x0" "${T}.byte${T}0x7"

# An incomplete structure used through a pointer is described without a
# size in the end-of-file sweep; pubnames and aranges of a public
# uninitialised variable.
check incomplete "-gdwarf" 'struct s;\nstruct s *ps;\n' \
  "${T}.string${T}\"s\"" ".L_P0:" "${T}.string${T}\"ps\"" ".L_D2:"
in_order "$work/incomplete.s" "${T}.section${T}.debug_pubnames" "${T}.4byte${T}.L_P0" "${T}.string${T}\"ps\"" \
  "${T}.section${T}.debug_aranges" "${T}.4byte${T}ps" "${T}.4byte${T}0x4" ||
  { fail "incomplete: pubnames/aranges"; }
awk '/"s"$/ { f = 1; next } f && /\.L_D[0-9]+_e:/ { exit } f && /0xb6/ { bad = 1 } END { exit bad }' "$work/incomplete.s" ||
  { fail "incomplete: has a size"; }

# Blocks: the final pass's labels and the lexical-block entries agree.
check blocks "-gdwarf" 'int f(int a) { { int c = a; { { int d = c; a += d; } } } { } return a; }\nint g(int a) { { int e = a; return e; } }\n' \
  ".L_b1:" ".L_B3:" ".L_B4:" ".L_B4_e:" ".L_B3_e:" ".L_b1_e:" ".L_f1_e:" \
  "${T}.2byte${T}0xb" "${T}.4byte${T}.L_B3" "${T}.4byte${T}.L_B3_e" "${T}.4byte${T}.L_B4" \
  ".L_b2:" ".L_B6:" ".L_B6_e:" "${T}.4byte${T}.L_B6"

# A function kept for inlining: its abstract instance (equates instead of
# locations and code addresses), then the concrete instance whose entries
# name their origins.
if check inline "-gdwarf" 'static inline int sq(int x) { int y = x * x; return y; }\nint f(int a) { return sq(a) + 1; }\n' \
  "${T}.string${T}\"sq\"" "${T}.string${T}\"x\"" "${T}.string${T}\"y\"" "${T}.4byte${T}.L_f3_e"; then
  [ "$(grep -c "^${T}.set${T}.L_E" "$work/inline.s")" = 3 ] || { fail "inline: abstract equates"; }
  [ "$(grep -c "^${T}.2byte${T}0x2b2" "$work/inline.s")" = 3 ] || { fail "inline: origins"; }
fi

# Verbose comments name tags, attributes, atoms and registers; a name of
# 300 characters is 44 on an ".ascii" line and the last 256 on ".string".
a44=$(printf '%44s' '' | tr ' ' a); a256=$(printf '%256s' '' | tr ' ' a)
check verbose "-gdwarf -fverbose-asm" "int ${a44}${a256};\nint f(int x) { register int r asm(\"%ebx\") = x; return r; }\n" \
  "${T}.2byte${T}0x11${T}/ TAG_compile_unit" "${T}.2byte${T}0x38${T}/ AT_name" "${T}.2byte${T}0x6${T}/ TAG_global_subroutine" \
  "${T}.4byte${T}0x5${T}/ %ebp" "${T}.byte${T}0x1${T}/ OP_REG" "${T}.4byte${T}0x3${T}/ %ebx" \
  "${T}.ascii${T}\"${a44}\"" "${T}.string${T}\"${a256}\""

# The abstract instance's blocks take no numbers; the concrete one written
# after the others takes the next ones.
check inline_blocks "-gdwarf" 'static inline int sq(int x) { int y = x * x; { int z = y; y = z + 1; } return y; }\nint f(int a) { { int q = a; a = q; } return sq(a) + 1; }\nint g(int a) { { int w = a; a = w; } return a; }\n' \
  "f:" ".L_B3:" ".L_B3_e:" "${T}.4byte${T}.L_B3" "g:" ".L_B5:" "${T}.4byte${T}.L_B5" "sq:" ".L_B7:" ".L_B7_e:" "${T}.4byte${T}.L_B7"

# Optimised, the call is integrated: the abstract instance of sq (with its
# parameter and local) is written when sq is saved, and f holds an inlined
# instance over the integration's block whose parameter and local refer to
# the abstract ones.
check inlined "-O -gdwarf" 'static inline int sq(int x) { int r = x * x; return r; }\nint f(int y) { return sq(y) + 1; }\n' \
  "${T}.2byte${T}0x14" "${T}.string${T}\"sq\"" "${T}.2byte${T}0x208" "${T}.set${T}.L_E85,.L_D3" \
  "${T}.string${T}\"x\"" "${T}.set${T}.L_E84,.L_D5" "${T}.string${T}\"r\"" "${T}.set${T}.L_E89,.L_D6" \
  "f:" ".L_B3:" ".L_B3_e:" "${T}.2byte${T}0x6" "${T}.string${T}\"f\"" \
  "${T}.2byte${T}0x1d" "${T}.2byte${T}0x2b2" "${T}.4byte${T}.L_E85" "${T}.4byte${T}.L_B3" "${T}.4byte${T}.L_B3_e" \
  "${T}.2byte${T}0x5" "${T}.2byte${T}0x2b2" "${T}.4byte${T}.L_E84" \
  "${T}.2byte${T}0xc" "${T}.2byte${T}0x2b2" "${T}.4byte${T}.L_E89"
absent inlined "${T}call${T}"

# A function in a section of its own gets its entry but no line entries
# (they would measure across sections); the file still assembles.
check own_section "-gdwarf" 'int h(void) __attribute__((section(".mytext")));\nint h(void) { return 1; }\nint k(void) { return 2; }\n' \
  "${T}.string${T}\"h\"" "${T}.4byte${T}h" "${T}.4byte${T}3${T}/ /own_section.c:3"
grep -q "own_section.c:2" "$work/own_section.s" && { fail "own_section: a line of h"; }

# Fundamental type codes by name and by precision.
if check fund_types "-gdwarf -fverbose-asm" 'char c; signed char sc; unsigned char uc; short sh; unsigned short us; int i;\nunsigned u; long lo; unsigned long ul; long long ll; unsigned long long ull;\nfloat fl; double d; long double ld; __complex__ double cd;\nint g(p) int p; { return p; }\n' ".L_debug_b:"; then
  for pair in c:FT_char sc:FT_signed_char uc:FT_unsigned_char sh:FT_short us:FT_unsigned_short i:FT_integer \
      u:FT_unsigned_integer lo:FT_long ul:FT_unsigned_long ll:FT_long_long ull:FT_unsigned_long_long \
      fl:FT_float d:FT_dbl_prec_float ld:FT_ext_prec_float cd:FT_complex; do
    grep -A2 "^${T}.string${T}\"${pair%%:*}\"\$" "$work/fund_types.s" | grep -q "/ ${pair#*:}\$" ||
      { fail "fund_types: ${pair}"; }
  done
  # An old-style definition is not prototyped.
  sed -n '/"g"$/,/_e:$/p' "$work/fund_types.s" | grep -q AT_prototyped && { fail "fund_types: g prototyped"; }
fi

# The macro table at the verbose level.
printf '#define ONE 1\n' > "$work/inc.h"
printf '#include "%s/inc.h"\n#define TWO 2\nint v = ONE + TWO;\n' "$work" > "$work/mac.c"
if "$bin/lunnet" -dD "$work/mac.c" -o "$work/mac.i" && "$bin/morvin" -quiet -gdwarf3 "$work/mac.i" -o "$work/mac.s"; then
  in_order "$work/mac.s" ".L_macinfo_b:" "${T}.4byte${T}.L_macinfo_b" "${T}.4byte${T}0x73000000+.L_F0-.L_sfnames_b" \
    "${T}.4byte${T}0x64000000+1" "${T}.string${T}\"ONE 1\"" "${T}.4byte${T}0x72000000+1" \
    "${T}.4byte${T}0x64000000+2" "${T}.string${T}\"TWO 2\"" "${T}.4byte${T}0x72000000+0" "${T}.4byte${T}0x0" ||
    { fail "macros"; }
  assembles "$work/mac" || { fail "macros: does not assemble"; }
else
  fail "macros: lunnet or morvin"
fi

# With -g3 lunnet keeps #undef lines too (-dD keeps only #define), and they
# reach the macro table as undefinitions.
printf '#define GONE 1\n#undef GONE\nint w;\n' > "$work/undef.c"
if "$bin/lunnet" -g3 "$work/undef.c" -o "$work/undef.i" && "$bin/morvin" -quiet -gdwarf3 "$work/undef.i" -o "$work/undef.s"; then
  in_order "$work/undef.s" "${T}.4byte${T}0x64000000+1" "${T}.string${T}\"GONE 1\"" \
    "${T}.4byte${T}0x75000000+2" "${T}.string${T}\"GONE\"" || { fail "undef"; }
  assembles "$work/undef" || { fail "undef: does not assemble"; }
else
  fail "undef: lunnet or morvin"
fi

# Every road program at each level, under -a, and with PIC and -p
# assembles with all its local labels defined.
for c in "$src"/tests/compiler/run/road/*.c; do
  case "$c" in *.peer.c) continue ;; esac
  n=$(basename "$c" .c)
  "$bin/lunnet" -I"$src/tests/runtime/include" "$c" -o "$work/road.i" 2> /dev/null || continue
  opts=$(sed -n '1s|^/\* morvin: \(.*\) \*/$|\1|p' "$c")
  for level in -gdwarf1 -gdwarf -gdwarf3 "-gdwarf -a" "-gdwarf -fpic -p"; do
    if ! "$bin/morvin" -quiet $opts $level "$work/road.i" -o "$work/road.s" 2> "$work/road.err" ||
       ! assembles "$work/road"; then
      fail "road $n $level"; head -5 "$work/road.err"
    fi
  done
done
finish
