#!/bin/sh
# tarvek -fxref: the cross-reference file is made beside the source named by
# the first line marker (dir/.NAME.oxref) and removed when the compilation
# had errors; an unwritable place is reported.
T="$ORV_BIN/tarvek"
[ -x "$T" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
mkdir "$work/dir"
printf '# 1 "dir/a.cc"\nint x y;\n' > "$work/a.ii"
(cd "$work" && "$T" -quiet -fxref a.ii -o a.s > log 2>&1)
status=$?
[ "$status" = 33 ] || fail "status $status after a parse error, wanted 33"
grep -q "parse error before \`y'" "$work/log" || fail "no parse error reported"
[ -e "$work/dir/.a.cc.oxref" ] && fail "dir/.a.cc.oxref left after an error"
[ -e "$work/.a.cc.oxref" ] && fail ".a.cc.oxref made in the wrong directory"

printf '# 1 "missing/b.cc"\nint z;\n' > "$work/b.ii"
(cd "$work" && "$T" -quiet -fxref b.ii -o b.s > log 2>&1)
grep -q "Can't create cross-reference file \`missing/.b.cc.oxref'" "$work/log" ||
  fail "no message for an unwritable cross-reference file"

# A call of a type-conversion operator by name is recorded under its own
# name; other operators as "operator" and their printed name (the blank
# written as the byte 036).
printf '# 1 "c.cc"\nstruct M { int v; operator int() const { return v; } int operator+(int k) { return v + k; } };\nint f(M m) { return m.operator int() + m.operator+(2); }\n' > "$work/c.ii"
(cd "$work" && "$T" -quiet -fxref c.ii -o c.s > log 2>&1) || fail "c.cc does not compile"
grep -qx -F 'CAL * 2 * __opi' "$work/.c.cc.oxref" || fail "the conversion call is not recorded as __opi"
grep -qx -F "$(printf 'CAL * 2 * operator\036+')" "$work/.c.cc.oxref" || fail "the operator call is not recorded as operator+"
grep -q 'invalid' "$work/.c.cc.oxref" && fail "a conversion call recorded as an invalid operator"

# A cross-reference file that cannot be written (a link to a full device)
# ends the run with the device's error and status 33.
printf '# 1 "full.cc"\nint f(int x) { return x; }\n' > "$work/full.ii"
ln -s /dev/full "$work/.full.cc.oxref"
(cd "$work" && "$T" -quiet -fxref full.ii -o full.s > log 2>&1)
rc=$?
[ "$rc" = 33 ] || fail "a write error on the cross-reference file gives status $rc"
grep -qx "tarvek: .full.cc.oxref: No space left on device" "$work/log" || { fail "write error message"; cat "$work/log"; }

finish
