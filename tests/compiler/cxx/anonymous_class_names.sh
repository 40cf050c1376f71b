#!/bin/sh
# The assembler names of the implicit members of anonymous classes nested in
# classes, which are made when first needed: they hold the classes' names
# as they were when the members were declared, before a typedef names the
# class, and come out the same with and without debugging output.
T="$ORV_BIN/tarvek"
[ -x "$T" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"

cat > "$work/names.ii" <<'SRC'
struct Counter { int v; Counter(); Counter(const Counter &); Counter &operator=(const Counter &); };
struct Outer {
  typedef struct { struct { Counter c; } deep; } Named;
  struct { struct { Counter c; } in; } mid;
  Named named;
};
void copy(Outer &a, Outer &b) { Outer::Named n = a.named; n = b.named; a.mid.in = b.mid.in; }
SRC
for opts in "" "-g"; do
  "$T" -quiet $opts "$work/names.ii" -o "$work/names.s" 2> "$work/names.err" || { fail "tarvek $opts"; continue; }
  for name in __Q25Outer3._0RCQ25Outer3._0 __Q35Outer3._03._1RCQ35Outer3._03._1 __as__Q25Outer3._0RCQ25Outer3._0 \
      __as__Q35Outer3._23._3RCQ35Outer3._23._3; do
    grep -q "^$name:" "$work/names.s" || fail "$opts: $name not defined"
  done
done
finish
