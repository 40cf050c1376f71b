#!/bin/sh
# End-to-end links with wexbury: programs that run, the layout against
# ld.lld under one script, relocatable output, archives and -l, the
# built-in script, messages, exit statuses and output deletion.
# Exit status 77 skips the test when a peer is missing.
fixtures="$ORV_SOURCE/tests/linker/fixtures"
runtime="$ORV_SOURCE/tests/runtime"
wex="$ORV_BIN/wexbury"
for tool in llvm-mc llvm-ar llvm-readelf ld.lld clang; do
  command -v $tool >/dev/null 2>&1 || exit 77
done
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
# expect_status WANTED COMMAND...: runs the command, output in out/err.
expect_status() {
  wanted=$1
  shift
  "$@" >out 2>err
  status=$?
  [ "$status" = "$wanted" ] || fail "$* exited $status, wanted $wanted: $(cat err)"
}
contains() {
  grep -F -- "$2" "$1" >/dev/null || fail "$1 lacks '$2': $(cat "$1")"
}

# Objects from kettrim; the peer comparisons use llvm-mc's objects too.
kettrim="$ORV_BIN/kettrim"
for f in main f g unused undef; do
  "$kettrim" "$fixtures/$f.s" -o $f.o || exit 1
  llvm-mc -triple=i386-unknown-elf -filetype=obj "$fixtures/$f.s" -o mc_$f.o || exit 1
done
mkdir lib
llvm-ar rcs lib/libg.a g.o unused.o

# Several objects and an archive searched for -lg: calls, data, bss, common.
expect_status 0 "$wex" main.o f.o -Llib -lg -o prog
expect_status 42 ./prog
expect_status 0 "$wex" mc_main.o mc_f.o mc_g.o -o mc_prog
expect_status 42 ./mc_prog
llvm-readelf -s prog > syms
grep -q ' unused$' syms && fail "an archive member nobody needs was linked"
grep -q ' _etext$' syms || fail "the built-in script defines _etext"

# The freestanding run-time: printf, 64-bit division helpers, argv.
"$kettrim" "$runtime/crt0.s" -o crt0.o || exit 1
cflags="--target=i386-linux-gnu -ffreestanding -fno-pic -fno-stack-protector -O1"
clang $cflags -c "$runtime/runtime.c" -o runtime.o && clang $cflags -c "$runtime/runtime_test.c" -o rtest.o || exit 1
expect_status 0 "$wex" crt0.o rtest.o runtime.o -o rt
./rt one two > rt.out
[ "$(cat rt.out)" = 'argc=3 argv|   42|ff  |0007|z|-2333333333|1844674407370955161|%' ] || fail "run-time output: $(cat rt.out)"

# The same script and objects give ld.lld's addresses, sizes, symbols and entry.
expect_status 0 "$wex" -T "$fixtures/layout.t" mc_main.o mc_f.o mc_g.o -o mine
ld.lld -m elf_i386 -static -T "$fixtures/layout.t" mc_main.o mc_f.o mc_g.o -o peer || exit 1
expect_status 42 ./mine
layout() {
  llvm-readelf -S "$1" | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 ~ /^\.(text|rodata|data|bss)$/ { print $1, $3, $5 }'
  llvm-readelf -s "$1" | awk '$8 ~ /^(_start|f|g|value|counter|data_end|_end|bias|buf)$/ { print $8, $2 }' | sort
  llvm-readelf -h "$1" | grep 'Entry point'
}
layout mine > mine.layout
layout peer > peer.layout
cmp -s mine.layout peer.layout || fail "layout differs from ld.lld: $(diff mine.layout peer.layout)"

# Relocatable output relinks with ld.lld and with wexbury.
expect_status 0 "$wex" -r main.o f.o g.o -o all.o
ld.lld -m elf_i386 -static all.o -o relinked_peer && ./relinked_peer
[ $? = 42 ] || fail "ld.lld's link of -r output does not run"
expect_status 0 "$wex" all.o -o relinked
expect_status 42 ./relinked
llvm-readelf -s all.o | grep -q ' _etext$' && fail "-r output defines _etext"
# A relocatable link leaves a common symbol common; -d allocates it.
llvm-readelf -s all.o | grep -q ' COM counter$' || fail "-r output allocated the common counter"
expect_status 0 "$wex" -r -d main.o f.o g.o -o alld.o
llvm-readelf -s alld.o | grep -q ' COM counter$' && fail "-r -d left counter common"
expect_status 0 "$wex" -Ur main.o f.o g.o -o allur.o
ld.lld -m elf_i386 -static allur.o -o relinked_ur_peer && ./relinked_ur_peer
[ $? = 42 ] || fail "ld.lld's link of -Ur output does not run"
expect_status 0 "$wex" allur.o -o relinked_ur
expect_status 42 ./relinked_ur

# A command-line input that is a script: its INPUT is loaded after it.
cp "$fixtures/inputs.t" .
expect_status 0 "$wex" main.o f.o inputs.t -o viascript
expect_status 42 ./viascript

# An MRI script and its ordinary equivalent give the same layout.
cp main.o f.o g.o "$fixtures/mri.t" .
expect_status 0 "$wex" -c mri.t -o mri_prog
expect_status 0 "$wex" -T "$fixtures/mri_equiv.t" main.o f.o g.o -o plain_prog
layout mri_prog > a.layout
layout plain_prog > b.layout
cmp -s a.layout b.layout || fail "MRI layout differs: $(diff a.layout b.layout)"
grep -q '^\.text 08200000' a.layout || fail "MRI SECT address: $(cat a.layout)"

# Commons are placed in the link table's walk order, listed in the map in
# that order; --sort-common places the most strictly aligned first.
"$kettrim" "$fixtures/commons.s" -o commons.o || exit 1
common_addresses() {
  llvm-readelf -s "$1" | awk '$8 ~ /^(c_|zz_)/ { print $8, $2 }'
}
expect_status 0 "$wex" -Map commons.map commons.o -o commons
printf '%s\n' "c_one 08049080" "c_two 08049082" "c_sixteen 08049090" "c_four 080490a4" \
  "c_last 080490b0" "c_eight 080490b8" "c_another 080490c0" "zz_wide 080490e0" > want.commons
common_addresses commons > got.commons
cmp -s want.commons got.commons || fail "common addresses: $(cat got.commons)"
sed -n '/^Allocating common symbols/,/^Memory Configuration/p' commons.map | awk 'NR > 3 && NF == 3 { print $1 }' > got.order
cut -d' ' -f1 want.commons > want.order
cmp -s want.order got.order || fail "commons in the map: $(cat got.order)"
expect_status 0 "$wex" --sort-common commons.o -o sorted
printf '%s\n' "c_one 080490de" "c_two 080490d8" "c_sixteen 08049080" "c_four 080490c8" \
  "c_last 080490d4" "c_eight 080490c0" "c_another 080490df" "zz_wide 080490a0" > want.sorted
common_addresses sorted > got.sorted
cmp -s want.sorted got.sorted || fail "sorted common addresses: $(cat got.sorted)"

# The map: archive members, commons, regions, statements and symbols;
# the cross-reference table follows it.
expect_status 0 "$wex" -Map prog.map --cref main.o f.o -Llib -lg -o prog
cat > want.map <<'MAP'
Archive member included       because of file (symbol)

lib/libg.a(g.o)               main.o (g)

Allocating common symbols
Common symbol       size              file

counter             0x4               main.o

Memory Configuration

Name             Origin             Length            
*default*        0x00000000         0xffffffff

Linker script and memory map

LOAD main.o
LOAD f.o
LOAD lib/libg.a
                0x08048074                .=(0x8048000+SIZEOF_HEADERS)
MAP
head -20 prog.map > got.map
cmp -s want.map got.map || fail "map head: $(diff want.map got.map)"
contains prog.map ".text           0x08048074       0x3a"
contains prog.map " .text          0x08048074       0x21 main.o"
contains prog.map "                0x08048074                _start"
contains prog.map " *fill*         0x08048095        0x3 37008"
contains prog.map " .text          0x080480a8        0x6 lib/libg.a(g.o)"
contains prog.map "                0x080490c0                _edata=."
contains prog.map " COMMON         0x080490d0        0x4 main.o"
contains prog.map "OUTPUT(prog elf32-i386)"
awk '/^Cross Reference Table/ { on = 1 } on' prog.map > cref
printf '%-50s%s\n' Symbol File counter f.o "" main.o > want.cref
{ grep '^Symbol' cref; grep -A1 '^counter' cref; } > got.cref
cmp -s want.cref got.cref || fail "cref: $(cat got.cref)"
expect_status 0 "$wex" --cref main.o f.o g.o -o prog
contains out "Cross Reference Table"
grep -q '^g  *g.o$' out || fail "--cref on standard output: $(cat out)"
expect_status 1 "$wex" -Map nodir/x.map main.o nowhere.o -o prog
contains err "cannot open map file nodir/x.map: No such file or directory"
expect_status 0 "$wex" -M main.o f.o g.o -o prog
contains out "Linker script and memory map"

# A shared object and an executable linked against it: -lone finds
# libone.so before libone.a unless -Bstatic.
"$kettrim" "$fixtures/shlib.s" -o shlib.o || exit 1
"$kettrim" "$fixtures/useshlib.s" -o useshlib.o || exit 1
expect_status 0 "$wex" -shared -soname libone.so.1 shlib.o -o libone.so
llvm-readelf -h -d --dyn-syms libone.so > dyn 2>&1
contains dyn "DYN (Shared object file)"
grep -q "(SONAME) *Library soname: \\[libone.so.1\\]" dyn || fail "no SONAME: $(cat dyn)"
contains dyn "(HASH)"
grep -q 'GLOBAL DEFAULT  *[0-9][0-9]* libfunc$' dyn || fail "libfunc not exported: $(cat dyn)"
llvm-readelf -l libone.so | grep -q INTERP && fail "a shared object has an interpreter"
llvm-ar rcs libone.a shlib.o
expect_status 0 "$wex" useshlib.o -L. -lone --dynamic-linker /lib/ld-linux.so.2 -o usedyn
llvm-readelf -d -r --dyn-syms -l usedyn > dyn 2>&1
grep -q "(NEEDED) *Shared library: \\[libone.so.1\\]" dyn || fail "no NEEDED: $(cat dyn)"
contains dyn "R_386_JUMP_SLOT"
contains dyn "[Requesting program interpreter: /lib/ld-linux.so.2]"
grep -q 'UND libfunc$' dyn || fail "libfunc not imported: $(cat dyn)"
expect_status 0 "$wex" -Bstatic useshlib.o -L. -lone -o usestatic
llvm-readelf -d usestatic > dyn 2>&1
grep -q NEEDED dyn && fail "-Bstatic linked the shared object"

# A library needed by a shared object: found through -rpath-link and
# loaded without a needed entry of its own; a warning when not found.
mkdir sub
cp libone.so sub/libone.so.1
"$kettrim" "$fixtures/shlib_two.s" -o shlib_two.o || exit 1
"$kettrim" "$fixtures/use_two.s" -o use_two.o || exit 1
expect_status 0 "$wex" -shared shlib_two.o sub/libone.so.1 -o libtwo.so
llvm-readelf -d libtwo.so | grep -q 'NEEDED.*\[libone.so.1\]' || fail "libtwo.so needs libone.so.1"
expect_status 0 "$wex" use_two.o -L. -ltwo -rpath-link sub -o use_two
llvm-readelf -d use_two > dyn
[ "$(grep -c NEEDED dyn)" = 1 ] && grep -q 'NEEDED.*\[libtwo.so\]' dyn || fail "needed entries: $(cat dyn)"
expect_status 1 "$wex" use_two.o -L. -ltwo -o use_two
contains err "warning: libone.so.1, needed by ./libtwo.so, not found"

# Undefined references: the error, status 1, no output; kept with
# --noinhibit-exec; -t names the deletion.
expect_status 1 "$wex" undef.o -o bad
contains err "undef.o(.text+0x1): undefined reference to \`missing'"
contains err "undef.o(.text+0xb): undefined reference to \`other'"
[ -e bad ] && fail "output left behind after undefined references"
expect_status 1 "$wex" -t undef.o -o bad
contains err "link errors found, deleting executable \`bad'"
expect_status 0 "$wex" --noinhibit-exec undef.o -o kept
[ -e kept ] || fail "--noinhibit-exec did not keep the output"

# With line information, the function heading is printed once per function.
"$kettrim" "$fixtures/stabs.s" -o stabs.o || exit 1
expect_status 1 "$wex" stabs.o -o bad
printf '%s\n' "stabs.o: In function \`main':" "src.c:3: undefined reference to \`missing'" \
  "src.c:4: undefined reference to \`missing'" "stabs.o: In function \`other':" \
  "src.c:9: undefined reference to \`missing2'" > want.err
cmp -s want.err err || fail "function headings: $(cat err)"

# Seven references to bar: five errors and one line that more follow.
"$kettrim" "$fixtures/undef7.s" -o undef7.o || exit 1
expect_status 1 "$wex" undef7.o -o bad
[ "$(grep -c "undefined reference to \`bar'" err)" = 5 ] || fail "bar reported: $(cat err)"
contains err "undef7.o(.text+0x1a): more undefined references to \`bar' follow"
contains err "undef7.o(.text+0x24): undefined reference to \`baz'"
[ "$(wc -l < err)" = 7 ] || fail "undefined references: $(cat err)"

# -y traces definitions and references.
expect_status 0 "$wex" -y f main.o f.o g.o -o traced
contains err "f.o: definition of f"
contains err "main.o: reference to f"

# Orphans: my_data goes after .data with __start_my_data and __stop_my_data
# around it, .rodata.str after .rodata; a script can discard sections,
# address sections by ADDR and SIZEOF, fill regions and name program headers.
"$kettrim" "$fixtures/orphans.s" -o orphans.o || exit 1
expect_status 0 "$wex" orphans.o -o orphans
expect_status 12 ./orphans
llvm-readelf -S orphans | sed 's/^ *\[ *[0-9]*\] *//' | awk '$3 ~ /^08/ { print $1 }' | tr '\n' ' ' > order
[ "$(cat order)" = ".text .rodata .rodata.str .data my_data .bss " ] || fail "orphan order: $(cat order)"
# Many orphans of every kind from two objects: each section of the second
# object joins the output section the first one's made, and each new one
# goes right after the standard section of its kind (so that they stand
# in reverse order there): read-only ones after .rodata, writable ones
# after .data, code after .text, bss after .bss.  A relocatable link
# without .rodata keeps the read-only ones at the end, in order.
for o in a b; do
  awk 'BEGIN { split("\"a\" \"aw\" \"ax\" \"aw\",@nobits", kind, " ")
    for (i = 0; i < 200; i++) {
      printf ".section .s%d,%s\n", i, kind[i % 4 + 1]
      print (i % 4 == 3 ? ".zero 1" : ".byte 1")
    } }' > many_$o.s
  "$kettrim" many_$o.s -o many_$o.o || exit 1
done
printf '.text\n.globl _start\n_start: ret\n.section .rodata\n.byte 1\n' > many_start.s
"$kettrim" many_start.s -o many_start.o || exit 1
# The allocated sections of a file in order, the .sN ones with their
# sizes when $2 is set.
section_list() {
  llvm-readelf -S "$1" | sed 's/^ *\[ *[0-9]*\] *//' | awk -v sizes="$2" '
    $1 ~ /^\.(text|rodata|data|bss)$/ { printf "%s ", $1 }
    $1 ~ /^\.s[0-9]/ { printf "%s%s ", $1, (sizes ? "/" ($5 + 0) : "") }'
}
# orphans_after NAME KIND [SIZE]: NAME, then the sections of KIND (i % 4)
# from the last to the first.
orphans_after() {
  awk -v name="$1" -v kind="$2" -v size="$3" 'BEGIN {
    printf "%s ", name
    for (i = 199; i >= 0; i--) if (i % 4 == kind) printf ".s%d%s ", i, size }'
}
expect_status 0 "$wex" many_start.o many_a.o many_b.o -o many
want="$(orphans_after .text 2 /2)$(orphans_after .rodata 0 /2)$(orphans_after .data 1 /2)$(orphans_after .bss 3 /2)"
[ "$(section_list many 1)" = "$want" ] || fail "many orphans: $(section_list many 1)"
expect_status 0 "$wex" -r many_a.o many_b.o -o many_r.o
want="$(orphans_after .text 2)$(orphans_after .data 1)$(orphans_after .bss 3)$(awk 'BEGIN {
  for (i = 0; i < 200; i += 4) printf ".s%d ", i }')"
[ "$(section_list many_r.o)" = "$want" ] || fail "many orphans, relocatable: $(section_list many_r.o)"
# Among many sections, three of one name are all taken by the script's
# selector of that name.
awk 'BEGIN { for (i = 0; i < 40; i++) printf ".section .s%d,\"a\"\n.byte 1\n", i
  for (u = 1; u <= 3; u++) printf ".section .text,\"ax\",@progbits,unique,%d\nnop\n", u }' > many_text.s
llvm-mc -triple=i386-unknown-elf -filetype=obj many_text.s -o many_text.o || exit 1
expect_status 0 "$wex" -r many_text.o -o many_text_r.o
[ "$(llvm-readelf -S many_text_r.o | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 == ".text" { print $5 }')" = 000003 ] ||
  fail "three .text sections among many, relocatable: $(llvm-readelf -S many_text_r.o | grep ' .text')"
expect_status 0 "$wex" -T "$fixtures/discard.t" orphans.o -o discarded
expect_status 12 ./discarded
llvm-readelf -S discarded | grep -q comment && fail "/DISCARD/ kept .comment"
expect_status 1 "$wex" -T "$fixtures/region.t" orphans.o -o full
contains err "region rom is full (full section .text)"
expect_status 0 "$wex" -T "$fixtures/phdrs.t" orphans.o -o phdrs
expect_status 12 ./phdrs
[ "$(llvm-readelf -l phdrs | grep -c '^  LOAD')" = 2 ] || fail "PHDRS: $(llvm-readelf -l phdrs)"

# A group rescans its archives until nothing more is pulled in; without
# it the second archive's need of the first stays undefined.
for f in grp_main grp_a1 grp_b1 grp_a2; do "$kettrim" "$fixtures/$f.s" -o $f.o || exit 1; done
llvm-ar rcs liba.a grp_a1.o grp_a2.o
llvm-ar rcs libb.a grp_b1.o
expect_status 0 "$wex" grp_main.o -\( liba.a libb.a -\) -o grouped
expect_status 7 ./grouped
expect_status 1 "$wex" grp_main.o liba.a libb.a -o ungrouped
contains err "undefined reference to \`a2'"
# A chain running backwards through one archive is pulled in over several
# passes, in the order it is needed; a member whose only symbol is already
# defined stays out, even when it comes later in the archive.
printf '\t.globl _start\n_start:\tcall c1\n\tmovl $1, %%eax\n\tint $0x80\n\t.globl dup\ndup:\n' > chain0.s
printf '\t.globl c3\nc3:\tret\n\t.comm shared, 8, 4\n' > chain3.s
printf '\t.globl c2\nc2:\tcall c3\n\tret\n\t.comm shared, 4, 4\n' > chain2.s
printf '\t.globl c1\nc1:\tcall c2\n\tret\n' > chain1.s
printf '\t.globl dup\ndup:\tret\n' > chaindup.s
for f in chain0 chain1 chain2 chain3 chaindup; do "$kettrim" $f.s -o $f.o || exit 1; done
llvm-ar rcs libchain.a chain3.o chain2.o chaindup.o chain1.o
expect_status 0 "$wex" chain0.o libchain.a -Map chain.map -o chained
grep -o '^libchain.a([a-z0-9]*.o)' chain.map | tr '\n' ' ' > chain.order
[ "$(cat chain.order)" = "libchain.a(chain1.o) libchain.a(chain2.o) libchain.a(chain3.o) " ] ||
  fail "archive chain pulled in as $(cat chain.order)"
grep -q chaindup chain.map && fail "a member defining only a defined symbol was pulled in"
# --whole-archive loads members nobody refers to.
expect_status 0 "$wex" main.o f.o --whole-archive lib/libg.a -o whole
llvm-readelf -s whole | grep -q ' unused$' || fail "--whole-archive left out a member"

# --split-by-reloc 2 in a relocatable link: .text and two clones.
for n in 1 2 3; do "$kettrim" "$fixtures/split$n.s" -o split$n.o || exit 1; done
expect_status 0 "$wex" -r --split-by-reloc 2 split1.o split2.o split3.o -o split.o
llvm-readelf -S split.o | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 ~ /^\.text/ { print $1, $3 }' | tr '\n' ' ' > split
[ "$(cat split)" = ".text 00000000 .text0 0000000c .text1 00000018 " ] || fail "split: $(cat split)"

# --force-exe-suffix copies prog to prog.exe, but not prog.EXE; --stats.
expect_status 0 "$wex" --force-exe-suffix --stats main.o f.o g.o -o suffixed
cmp -s suffixed suffixed.exe || fail "no .exe copy"
contains err "total time in link: "
contains err "data size "
expect_status 0 "$wex" --force-exe-suffix main.o f.o g.o -o upper.EXE
[ -e upper.EXE.exe ] && fail "copied an output that ends in .EXE"

# -R takes only the symbols of a file: g from an executable at 0x09000000.
expect_status 0 "$wex" -Ttext 0x09000000 -e g g.o -o gexe
expect_status 0 "$wex" -R gexe main.o f.o -o withsyms
llvm-readelf -s withsyms | grep -q '09000000 .* ABS g$' || fail "-R symbol: $(llvm-readelf -s withsyms | grep ' g$')"

# The directory of the program is searched when it holds wexscripts, then
# the built-in script's SEARCH_DIR.
mkdir -p tools/wexscripts
ln -s "$wex" tools/wexbury
cp lib/libg.a tools/
expect_status 0 tools/wexbury --verbose main.o f.o -lg -o implicit
contains out "attempt to open tools/libg.so failed"
contains out "attempt to open tools/libg.a succeeded"
expect_status 42 ./implicit
expect_status 1 tools/wexbury --verbose main.o f.o -lnone -o implicit
contains out "attempt to open /usr/local/i386-elf/lib/libnone.a failed"
contains err "cannot open -lnone"

# --wrap g sends main's call to __wrap_g, whose __real_g is g.
"$kettrim" "$fixtures/wrap.s" -o wrap.o || exit 1
expect_status 0 "$wex" --wrap g main.o f.o g.o wrap.o -o wrapped
expect_status 52 ./wrapped

# Symbol stripping: -s drops the table, -x the local symbols,
# --retain-symbols-file keeps only the names listed (and overrides -s).
expect_status 0 "$wex" -s main.o f.o g.o -o stripped
llvm-readelf -S stripped | grep -q symtab && fail "-s kept the symbol table"
expect_status 0 "$wex" -x main.o f.o g.o -o nolocals
llvm-readelf -s nolocals | grep -q ' bias$' && fail "-x kept the local bias"
printf 'f\n_start\n' > keep
expect_status 0 "$wex" -s --retain-symbols-file keep main.o f.o g.o -o kept
contains err "\`-retain-symbols-file' overrides \`-s' and \`-S'"
llvm-readelf -s kept | awk '$5 == "GLOBAL" { print $8 }' | sort | tr '\n' ' ' > globals
[ "$(cat globals)" = "_start f " ] || fail "retained: $(cat globals)"

# Each name goes into the string table once: a global shares the string
# of a local of its name, locals of one name share theirs.
"$kettrim" "$fixtures/local_names.s" -o local_names.o || exit 1
expect_status 0 "$wex" main.o f.o g.o local_names.o -o named
llvm-readelf -s named | awk '$8 == "f" || $8 == "value" || $8 == "bias" { print $5, $8 }' | sort | tr '\n' ' ' > named_syms
[ "$(cat named_syms)" = "GLOBAL f GLOBAL value LOCAL bias LOCAL bias LOCAL f LOCAL value " ] || fail "symbols: $(cat named_syms)"
llvm-readelf -p .strtab named | awk '$NF == "f" || $NF == "value" || $NF == "bias" { print $NF }' | sort | tr '\n' ' ' > named_strings
[ "$(cat named_strings)" = "bias f value " ] || fail "strings: $(cat named_strings)"

# Data statements: sizes, values and an address expression.
expect_status 0 "$wex" -T "$fixtures/data.t" g.o -o data
llvm-objdump -s -j .data data | grep -q ' 02010000 04030501 1000' || fail "data: $(llvm-objdump -s -j .data data)"

# A .orv.warning section's text is printed and adds no bytes (only the
# alignment padding of an empty input section).
"$kettrim" "$fixtures/warning.s" -o warning.o || exit 1
expect_status 0 "$wex" main.o f.o g.o warning.o -o warned
contains err "warning.o: this object is obsolete"
expect_status 0 "$wex" main.o f.o g.o -o unwarned
text_size() { printf '%d' 0x$(llvm-readelf -S "$1" | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 == ".text" { print $5 }'); }
[ $(( $(text_size warned) - $(text_size unwarned) )) -lt 4 ] || fail "the warning text took room in .text"

# Bad inputs stop the link and leave no output.
head -c 100 main.o > truncated.o
expect_status 1 "$wex" truncated.o f.o g.o -o broken
contains err "truncated.o: file not recognized: File truncated"
llvm-ar rcs gonly.a g.o
head -c $(( $(wc -c < gonly.a) - 10 )) gonly.a > truncated.a
expect_status 1 "$wex" main.o f.o truncated.a -o broken
contains err "truncated.a: could not read symbols: Malformed archive"
expect_status 1 "$wex" -T "$fixtures/undefined_in_script.t" main.o f.o g.o -o broken
contains err "undefined symbol \`nosuch' referenced in expression"
[ -e broken ] && fail "output left behind after a fatal error"
expect_status 1 "$wex" -T "$fixtures/discard_addr.t" main.o -o broken
contains err "Illegal use of \`/DISCARD/' section"

# Multiple definitions.
expect_status 1 "$wex" main.o f.o f.o g.o -o dup
contains err "f.o(.text+0x0): multiple definition of \`f'"
contains err "f.o(.text+0x0): first defined here"

# Options, versions and statuses.
expect_status 1 "$wex"
contains err "wexbury: no input files"
expect_status 0 "$wex" -v
contains out "wex version "
expect_status 0 "$wex" -V
contains out "  Supported emulations:"
contains out "   elf_i386"
expect_status 1 "$wex" -m sun4 main.o
contains err "unrecognised emulation mode: sun4"
contains err "Supported emulations: elf_i386"
expect_status 0 env WEXEMULATION=sun4 "$wex" -m elf_i386 -v
expect_status 1 env WEXEMULATION=sun4 "$wex" main.o
contains err "unrecognised emulation mode: sun4"
expect_status 0 "$wex" -m koxelf_i386 -m486 -v
expect_status 1 "$wex" main.o -m
contains err "missing argument to -m"
# -Y directories come after every -L directory.
expect_status 1 "$wex" --verbose -Y P,ydir:zdir -L ldir main.o -lnothing
awk '/attempt to open [lyz]dir/ { print $4 }' out | tr '\n' ' ' > order
[ "$(cat order)" = "ldir/libnothing.so ldir/libnothing.a ydir/libnothing.so ydir/libnothing.a zdir/libnothing.so zdir/libnothing.a " ] ||
  fail "-Y order: $(cat order)"
expect_status 1 "$wex" --no-such-option main.o
expect_status 1 "$wex" -Ttext 10g main.o
contains err "invalid hex number \`10g'"
expect_status 1 "$wex" -r --relax main.o
contains err "-relax and -r may not be used together"
expect_status 1 "$wex" -\( -\( main.o
contains err "may not nest groups (--help for usage)"
expect_status 1 "$wex" -\) main.o
contains err "group ended before it began (--help for usage)"
expect_status 1 "$wex" nowhere.o
contains err "cannot open nowhere.o"
expect_status 0 "$wex" --help
contains out "Usage: $wex [options] file..."
contains out "  -r, -i, --relocateable      Generate relocateable output"
printf '  -h FILENAME, -soname FILENAME\n                              Set internal name of shared library\n' > want
awk '/-h FILENAME/ { print; getline; print }' out > got
cmp -s want got || fail "--help -h entry: $(cat got)"
contains out "$wex: supported emulations: elf_i386"
expect_status 0 "$wex" -Ttext 0x1000 main.o f.o g.o -o t1
llvm-readelf -S t1 | grep -q ' \.text  *PROGBITS  *00001000 ' || fail "-Ttext 0x1000"

# --verbose shows the built-in script; -N and -shared pick their own.
expect_status 0 "$wex" --verbose main.o f.o g.o -o v
contains out "using internal linker script:"
contains out "  . = ALIGN(0x1000) + (ALIGN(8) & (0x1000 - 1));"
expect_status 0 "$wex" --verbose -N main.o f.o g.o -o v
contains out "  . = .;"
expect_status 0 "$wex" --verbose -shared f.o -o v.so
contains out "  . = SIZEOF_HEADERS;"
grep -q interp out && fail "the shared script places .interp"
expect_status 0 "$wex" --verbose -r main.o -o v.o
grep -q -e SEARCH_DIR -e CONSTRUCTORS -e _etext out && fail "the relocatable script: $(cat out)"
contains out "  .text 0 :"
expect_status 0 "$wex" --verbose -Ur main.o -o v.o
contains out "    CONSTRUCTORS"

# OUTPUT names the output unless -o does; HLL and SYSLIB are reported as
# ignored; INPUT loads files; a second STARTUP is fatal.
cp "$fixtures/commands.t" .
expect_status 0 "$wex" -T commands.t
[ -e fromscript ] || fail "OUTPUT did not name the output"
printf '%s\n' "commands.t:2 HLL ignored" "commands.t:2 HLL ignored" "commands.t:3 SYSLIB ignored" > want.out
cmp -s want.out out || fail "HLL and SYSLIB: $(cat out)"
expect_status 0 "$wex" -T commands.t -o fromoption
[ -e fromoption ] || fail "-o did not beat OUTPUT"
cp "$fixtures/startup2.t" .
expect_status 1 "$wex" -T startup2.t g.o
contains err "multiple STARTUP files"

# Script errors carry the position.
expect_status 1 "$wex" -T "$fixtures/bad.t" main.o
contains err "$fixtures/bad.t:4: parse error"
nest() {
  awk -v n=$1 'BEGIN { printf "x = "; for (i = 0; i < n; i++) printf "("; printf "1"; for (i = 0; i < n; i++) printf ")"; print ";" }'
}
nest 3000 > deep.t
expect_status 0 "$wex" -T deep.t main.o f.o g.o -o deep
nest 12000 > deeper.t
expect_status 1 "$wex" -T deeper.t main.o
contains err "wexbury:deeper.t:1: parser stack overflow"
expect_status 1 "$wex" --defsym 'x=1+' main.o
contains err "wexbury:--defsym x=1+: parse error"

exit $((failures != 0))
