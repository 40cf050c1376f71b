#!/bin/sh
# The command line: input from standard input, -o, --defsym, -a letters,
# long options after one dash, SORNOPT, @file, -I, the information options
# and the outside converter started for --Zomf.
command -v llvm-objdump >/dev/null 2>&1 || exit 77
K="$ORV_BIN/kettrim"
. "$ORV_SOURCE/tests/common/lib.sh"
mkdir "$work/inc" "$work/bin" || exit 1
cd "$work" || exit 1
data_of() { llvm-objdump -s -j .data "$1" | sed -n 's/^ 0000 \([0-9a-f ]*\) .*/\1/p' | tr -d ' '; }

printf '\t.data\n\t.long x\n' > x.s
"$K" --defsym x=0x10 -o a.o x.s && [ "$(data_of a.o)" = 10000000 ] || fail "defsym hexadecimal"
"$K" -defsym x=12abc -o a.o x.s && [ "$(data_of a.o)" = 0c000000 ] || fail "defsym after one dash"
"$K" --defsym x -o a.o x.s 2> err; [ $? = 1 ] && grep -q 'Fatal error: bad defsym; format is --defsym name=value' err || fail "defsym without value"

printf '\t.data\n\t.byte 7\n' | "$K" -o stdin.o && [ "$(data_of stdin.o)" = 07 ] || fail "standard input"
printf '\t.data\n\t.byte 8\n' | "$K" -o dash.o - && [ "$(data_of dash.o)" = 08 ] || fail "dash as standard input"
printf '\tnop\n' > n.s
rm -f a.out; "$K" n.s && [ -f a.out ] || fail "default output a.out"
"$K" -o - n.s 2> err; [ $? = 1 ] && grep -q "Fatal error: Can't open a zel on stdout - " err || fail "output to -"

"$K" -o "$work/no/such/dir/x.o" n.s 2> err; [ $? = 1 ] && grep -q "^FATAL: Can't create $work/no/such/dir/x.o: " err || fail "output that cannot be created"

printf '\t.data\n\t.include "part.s"\n\t.byte 2\n' > main.s
printf '\t.byte 1\n' > inc/part.s
"$K" -I inc -o inc.o main.s && [ "$(data_of inc.o)" = 0102 ] || fail "include search"

SORNOPT="-o env.o" "$K" n.s && [ -f env.o ] || fail "SORNOPT"
printf -- '-o\nresp.o\n' > opts
"$K" @opts n.s && [ -f resp.o ] || fail "response file"

"$K" --version 2> err; [ $? = 0 ] && grep -q '^Orv assembler version .* (i386-elf), using ZEL version ' err || fail "--version"
"$K" --help > out; [ $? = 0 ] && grep -q '^Usage: .* \[option...\] \[asmfile...\]' out && grep -q '^-m			do long jump' out || fail "--help"
"$K" --dump-config 2> err; [ $? = 0 ] && grep -q '^zel-target = elf32-i386$' err || fail "--dump-config"
"$K" -ab n.s 2> err; [ $? = 1 ] && grep -q "Fatal error: invalid listing option \`b'" err || fail "bad listing letter"
"$K" --emulation=x n.s 2> err; [ $? = 1 ] && grep -q 'emulations not handled in this configuration' err || fail "--emulation"
"$K" --no-such-option n.s 2> /dev/null; [ $? = 1 ] || fail "unknown option"
"$K" -a=out.lst -o l.o n.s > /dev/null && [ -s out.lst ] || fail "listing file name"
"$K" --statistics -o s.o n.s 2> err && grep -q 'total time in assembly' err && grep -q 'fixups: 0' err &&
  grep -Eq 'data size [0-9]+$' err || fail "--statistics"

# -R folds .data into .text.
printf '\tnop\n\t.data\n\t.byte 5\n' > r.s
"$K" -R -o r.o r.s && llvm-objdump -s -j .text r.o | grep -q ' 0000 9005' || fail "-R"

# -L keeps .L labels (never the numeric local labels); -M aligns a word
# after an odd number of .dc.b bytes.
printf '.L1:\tnop\n1:\tjmp 1b\n' > l.s
"$K" -L -o l1.o l.s && llvm-nm -a l1.o | grep -q ' t \.L1$' && [ "$(llvm-nm -a l1.o | grep -c ' t ')" = 2 ] || fail "-L"
"$K" -o l2.o l.s && ! llvm-nm -a l2.o 2> /dev/null | grep -q '\.L1' || fail "local labels dropped"
printf '\t.data\n\t.dc.b 1\n\t.dc.w 2\n' > m.s
"$K" -M -o m.o m.s && [ "$(data_of m.o)" = 01000200 ] || fail "-M alignment"

# The converter is started by argument vector with the temporary object.
cat > bin/dovomf <<'SCRIPT'
#!/bin/sh
echo "$@" > "$DOVOMF_LOG"
for last; do :; done
cp "$last" "$2"
SCRIPT
chmod +x bin/dovomf
DOVOMF_LOG="$work/log" TMPDIR="$work/inc" PATH="$work/bin:$PATH" "$K" --Zomf -o conv.o n.s || fail "Zomf run"
[ -f conv.o ] && grep -q "^-o conv.o $work/inc/as" log || fail "Zomf arguments: $(cat log)"
[ -z "$(ls inc | grep '^as')" ] || fail "Zomf temporary left behind"
printf '#!/bin/sh\nexit 2\n' > bin/dovomf
TMPDIR="$work/inc" PATH="$work/bin:$PATH" "$K" --Zomf -o conv2.o n.s 2> err; [ $? = 1 ] && grep -q 'Fatal error: dovomf failed' err || fail "dovomf failure"
[ -z "$(ls inc | grep '^as')" ] || fail "temporary left after dovomf failure"
rm bin/dovomf
TMPDIR="$work/inc" PATH="$work/bin" "$K" --Zomf -o conv3.o n.s 2> err; [ $? = 1 ] && grep -q 'Fatal error: cannot run dovomf' err || fail "dovomf missing"

finish
