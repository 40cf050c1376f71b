#!/bin/sh
# morvin's command line: each case runs morvin with its arguments and
# compares standard error byte for byte and the exit status. What the later
# stages of the compiler report (the parts that are not implemented yet, the
# time report) is left out of the comparison: these cases are about the
# command line.
M="$(cd "$ORV_BIN" && pwd)/morvin"
[ -x "$M" ] || { echo "morvin not built"; exit 1; }
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
: > x.c

# check STATUS ARGS... with the expected standard error on standard input.
check() {
  want_status=$1
  shift
  cat > "$work/want"
  "$M" "$@" </dev/null >/dev/null 2>"$work/all"
  status=$?
  sed -e 's/Errors detected in input file (your marlo.simple is out of date)//' \
      -e '/: sorry, not implemented: /d' -e '/^time in /d' -e '/^$/d' "$work/all" > "$work/got"
  if [ "$status" -ne "$want_status" ] || ! cmp -s "$work/want" "$work/got"; then
    fail "morvin $*  (status $status, wanted $want_status)"
    diff "$work/want" "$work/got"
  fi
}

TAB=$(printf '\t')
BANNER="Orv C version 1.0 (i386 OS2/ELF) compiled by Orv C version 1.0."

check 0 -version <<EOF
$BANNER
enabled: -fpeephole -ffunction-cse -fpcc-struct-return -fcommon -forv-linker
$TAB -m80387 -mhard-float -mno-soft-float -mieee-fp -mfp-ret-in-387
$TAB
EOF

check 0 -version -quiet <<EOF
$BANNER
EOF

# The level defaults come before decoding, so -f options override them;
# -funroll-loops turns strength reduction back on after decoding. A bare
# -version compiles standard input (empty here), which succeeds at -O too.
check 0 -O2 -fno-strength-reduce -version <<EOF
$BANNER
enabled: -fdefer-pop -fcse-follow-jumps -fcse-skip-blocks -fexpensive-optimizations
$TAB -fthread-jumps -fpeephole -fforce-mem -ffunction-cse -finline
$TAB -fcaller-saves -fpcc-struct-return -frerun-cse-after-loop
$TAB -fcommon -forv-linker -m80387 -mhard-float -mno-soft-float
$TAB -mieee-fp -mfp-ret-in-387
EOF

check 0 -O9 -fno-strength-reduce -funroll-loops -quiet -version <<EOF
$BANNER
EOF

check 0 -O3 -version <<EOF
$BANNER
enabled: -fdefer-pop -fcse-follow-jumps -fcse-skip-blocks -fexpensive-optimizations
$TAB -fthread-jumps -fstrength-reduce -fpeephole -fforce-mem -ffunction-cse
$TAB -finline-functions -finline -fcaller-saves -fpcc-struct-return
$TAB -frerun-cse-after-loop -fcommon -forv-linker -m80387 -mhard-float
$TAB -mno-soft-float -mieee-fp -mfp-ret-in-387
EOF

# Without -O, -finline and -Winline are overridden after decoding.
check 0 -finline -Winline -Wunused -Werror -fno-common -freg-struct-return -version <<EOF
$BANNER
enabled: -fpeephole -ffunction-cse -freg-struct-return -forv-linker
$TAB -Wunused -Werror -m80387 -mhard-float -mno-soft-float -mieee-fp
$TAB -mfp-ret-in-387
EOF

# -m switches apply in order; -Y before a switch is dropped.
check 0 -Ymno-80387 -m80387 -m486 -mno-ieee-fp -mno-fp-ret-in-387 -mrtd -version <<EOF
$BANNER
enabled: -fpeephole -ffunction-cse -fpcc-struct-return -fcommon -forv-linker
$TAB -m80387 -mhard-float -mno-soft-float -mno-386 -m486 -mrtd
$TAB
EOF

check 33 -foo -Os -Y -ofile +x -mfoo -pg -quietx -Wfoo -Wid-clash-1x -Wlarger-than-x <<EOF
morvin: Invalid option \`-foo'
morvin: Invalid option \`-Os'
morvin: Invalid option \`-Y'
morvin: Invalid option \`-ofile'
morvin: Invalid option \`+x'
morvin: Invalid option \`foo'
morvin: Invalid option \`-pg'
morvin: Invalid option \`-quietx'
morvin: Invalid option \`-Wfoo'
morvin: Invalid option \`-Wid-clash-1x'
morvin: Invalid option \`-Wlarger-than-x'
EOF

# Options of the front end's list go to it whole; what it does not take is
# ignored silently. -dumpbase takes the next argument; -o and -G too.
check 33 -Wall -Wallfoo -fhandle-exceptions -+e1 -ansi -traditional -Wid-clash-31 \
  -Wlarger-than-100 -Wid-clash- -dumpbase base -o out.s -G 8 -G16 -p -a \
  -pedantic -pedantic-errors -w -W -aux-info x.X -aux-infoy.X -fcall-used-si -fcall-saved-ax \
  -ffixed-%ebx -dy x.c - <<EOF
Entering state 0
Reading a token: Now at end of input.
Reducing via rule 1 (line 89),  -> program
stdin:1: ANSI C forbids an empty source file
state stack now 0
Entering state 1
Now at end of input.
EOF

check 33 -fbytecode -p <<EOF
morvin: profiling not supported in bytecode compilation
morvin: -fbytecode not supporter for this target
EOF

check 33 -fbytecode -ffixed-ax -fcall-saved-dx <<EOF
morvin: warning: request to mark \`ax' as call-used ignored by bytecode compiler
morvin: warning: request to mark \`dx' as fixed ignored by bytecode compiler
morvin: -fbytecode not supporter for this target
EOF

check 0 -ffixed-foo -fcall-used-st\(8\) -fschedule-insns2 -fdelayed-branch <<EOF
morvin: warning: unknown register name: foo
morvin: warning: unknown register name: st(8)
morvin: warning: instruction scheduling not supported on this target machine
morvin: warning: this target machine does not have delayed branches
EOF

# -W implies warn_uninitialized = 2, which needs no -O; -Wuninitialized does.
check 0 -W <<EOF
EOF
check 0 -Wuninitialized <<EOF
morvin: warning: -Wuninitialized is not supported without -O
EOF
check 0 -Wuninitialized -O <<EOF
EOF
check 0 -Wno-uninitialized -W <<EOF
EOF

check 0 -g4 -g2x -gcoff -gdwarf+ -gstabs -gcoff <<EOF
morvin: warning: invalid debug level specification in option: \`-g4'
morvin: warning: no debugging information will be generated
morvin: warning: invalid debug level specification in option: \`-g2x'
morvin: warning: no debugging information will be generated
morvin: warning: \`-gcoff' not supported by this configuration of KIV
morvin: warning: \`-gdwarf+' not supported by this configuration of KIV
EOF

# -w silences warnings; -Werror makes them errors, with its note once.
check 0 -w -gcoff -ffixed-foo <<EOF
EOF
check 33 -Werror -gcoff -ffixed-foo -version -quiet <<EOF
morvin: warnings being treated as errors
morvin: warning: \`-gcoff' not supported by this configuration of KIV
morvin: warning: unknown register name: foo
$BANNER
EOF

# The valued -m options are checked after decoding; bad values are fatal.
check 33 -mregparm=4 <<EOF
morvin: -mregparm=4 is not between 0 and 3
EOF
check 33 -malign-loops=7 <<EOF
morvin: -malign-loops=7 is not between 0 and 6
EOF
check 33 -mreg-alloc=aa <<EOF
morvin: Register 'a' was already specified in the allocation order
EOF
check 33 -mreg-alloc=x <<EOF
morvin: Register 'x' is unknown
EOF
check 0 -mregparm=3 -malign-functions=0 -mreg-alloc=abcdSDB -quiet x.c <<EOF
EOF

# An option that takes a value and has none is reported.
check 33 -G <<EOF
morvin: missing argument to \`-G'
EOF
check 33 -aux-info <<EOF
morvin: missing argument to \`-aux-info'
EOF

# Two outputs on one path are refused before either is written, whether
# spelled alike or not, and neither file is left.
for aux in two.s ./two.s; do
  check 33 -quiet -aux-info $aux -o two.s x.c <<EOF
morvin: two.s: File exists
EOF
  [ ! -e two.s ] || fail "-aux-info $aux -o two.s left two.s"
done

# The program name is argv[0] after its last separator.
mkdir -p "$work/dir"
ln -s "$M" "$work/dir/c-proper"
"$work/dir/c-proper" -bad -quiet </dev/null >/dev/null 2>"$work/all"
grep -v ': sorry, not implemented: ' "$work/all" | sed -e 's/Errors detected in input file (your marlo.simple is out of date)//' -e '/^$/d' > "$work/got"
printf "c-proper: Invalid option \`-bad'\n" > "$work/want"
cmp -s "$work/want" "$work/got" || { fail "program name"; diff "$work/want" "$work/got"; }

# -dm reports the data size after compilation; -dumpbasex is the dump
# letters u, m, p, b, a, s, e and x.
"$M" -dumpbasex -quiet </dev/null >/dev/null 2>"$work/got"
grep -q 'Data size [0-9][0-9]*\.$' "$work/got" || { fail "-dumpbasex"; cat "$work/got"; }
# The size is what the compilation took, the same in every run of one
# input (never an address difference that moves with the mappings), for
# both compilers.
printf 'int f(int x) { return x * 3; }\n' > dm.c
for compiler in "$M" "$(dirname "$M")/tarvek"; do
  for run in 1 2 3; do "$compiler" -quiet -dm dm.c -o /dev/null 2>&1; done | sort -u > "$work/got"
  grep -q '^Data size [0-9][0-9]*\.$' "$work/got" && [ "$(wc -l < "$work/got")" = 1 ] ||
    { fail "-dm of $compiler"; cat "$work/got"; }
done

# A dump file that cannot be written gives the I/O error and status 33
# once the other files are closed, and the run leaves no assembler file.
ln -s /dev/full dm.c.rtl
"$M" -quiet -dr dm.c -o dm.s 2> "$work/got"
rc=$?
[ "$rc" = 33 ] || fail "a write error on a dump gives status $rc"
grep -qx "morvin: dm.c.rtl: I/O error" "$work/got" || { fail "dump write error"; cat "$work/got"; }
[ -e dm.s ] && fail "an assembler file is left after a dump write error"

[ "$failures" -eq 0 ] || finish
echo "all cases passed"
