#!/bin/sh
command -v llvm-readelf >/dev/null 2>&1 || exit 77
# Hostile scripts and objects found by mutation: each links or ends with the message
# given, never with a crash; long operator chains are evaluated without a
# level of recursion per operator.
# Table: name | script | expected status | text expected in the messages.
wex="$ORV_BIN/wexbury"
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1

repeat() { awk -v n="$2" -v s="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%s", s }'; }

printf '\t.globl _start\n_start:\tret\n' >start.s
"$ORV_BIN/kettrim" -o start.o start.s || exit 1
{ printf 'SECTIONS { .text : { *(.text) } }\nx = _start'; repeat ' + 1' 30000; printf ';\n'; } >long_chain.ld
{ printf 'x = '; repeat '(1 + ' 30000; printf 1; repeat ')' 30000; printf ';\n'; } >deep_parens.ld
{ printf 'x = '; repeat '-' 30000; printf '1;\n'; } >deep_unary.ld
{ printf 'x = '; repeat '(1 + ' 1000; printf _start; repeat ')' 1000; printf ';\n'; } >nested_1000.ld
printf 'PHDRS { text SIZEOF_HEADERS ; }\n' >phdrs_sizeof_headers.ld
printf 'STARTUP(start.o)\nSTARTUP(start.o)\n' >two_startups.ld

# Objects whose alignments no 32-bit address can meet: a common symbol
# aligned to 0xffffffff (2**32 rounded up); and section alignments that are
# no power of two, refused as the object is read: .text aligned to
# 0xfffffff0, a .comment (not even loaded) aligned to 0x20000001, which
# would otherwise make a 1 GB output.
# put_word FILE OFFSET WORD: stores a little-endian word into the file.
put_word() {
  LC_ALL=C awk -v w=$(($3)) 'BEGIN { for (i = 0; i < 4; i++) { printf "%c", w % 256; w = int(w / 256) } }' |
    dd of="$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}
# set_section_align FILE SECTION WORD: stores WORD as the section's sh_addralign.
set_section_align() {
  at=$(od -An -tu4 -j32 -N4 "$1" | tr -d ' ')
  index=$(llvm-readelf -S "$1" | sed -n 's/^ *\[ *\([0-9]*\)\] *\([^ ]*\) .*/\1 \2/p' | awk -v s="$2" '$2 == s { print $1 }')
  put_word "$1" $((at + 40 * index + 32)) "$3"
}
printf '\t.text\n\tnop\n\t.comm counter, 4, 16\n\t.section .comment\n\t.byte 0\n' >align.s
"$ORV_BIN/kettrim" -o section_align.o align.s || exit 1
cp section_align.o common_align.o
cp section_align.o comment_align.o
set_section_align section_align.o .text 0xfffffff0
set_section_align comment_align.o .comment 0x20000001
symtab=$(llvm-readelf -S common_align.o | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 == ".symtab" { print $4 }')
index=$(llvm-readelf -s common_align.o | awk '$8 == "counter" { sub(":", "", $1); print $1 }')
put_word common_align.o $((0x$symtab + 16 * index + 4)) 0xffffffff
# A symbol table whose entries are said to be 0 bytes long.
"$ORV_BIN/kettrim" -o symbol_entry_size.o align.s || exit 1
shoff=$(od -An -tu4 -j32 -N4 symbol_entry_size.o | tr -d ' ')
symtab_index=$(llvm-readelf -S symbol_entry_size.o | sed -n 's/^ *\[ *\([0-9]*\)\] *\.symtab .*/\1/p')
put_word symbol_entry_size.o $((shoff + 40 * symtab_index + 36)) 0
# Three relocation sections that all name .text (section 1).
printf '\t.text\n\tcall f\n\t.data\n\t.long f\n\t.section .other,"a"\n\t.long f\n' >relocs.s
"$ORV_BIN/kettrim" -o three_reloc_tables.o relocs.s || exit 1
shoff=$(od -An -tu4 -j32 -N4 three_reloc_tables.o | tr -d ' ')
for index in $(llvm-readelf -S three_reloc_tables.o | sed -n 's/^ *\[ *\([0-9]*\)\] *\.rel\..*/\1/p'); do
  put_word three_reloc_tables.o $((shoff + 40 * index + 28)) 1
done
while IFS='|' read -r object want_err; do
  rm -f a.out
  timeout 60 "$wex" -o a.out start.o $object.o >out 2>err
  rc=$?
  [ "$rc" = 1 ] || { fail "$object: status $rc"; head -5 err; }
  grep -qF "$want_err" err || { fail "$object: no message in:"; head -5 err; }
  [ -e a.out ] && fail "$object: output left behind"
  timeout 60 "$wex" -r -o a.out $object.o >out 2>err
  [ $? = 1 ] || { fail "$object -r: status $?"; head -5 err; }
done <<'TABLE'
common_align|asks for an alignment of 2**32, beyond the 32-bit address space
section_align|section_align.o: section `.text': alignment 0xfffffff0 is not a power of 2
comment_align|comment_align.o: section `.comment': alignment 0x20000001 is not a power of 2
symbol_entry_size|symbol_entry_size.o: section `.symtab': symbol entry size 0 is not 16
three_reloc_tables|three_reloc_tables.o: section `.rel.other': a third relocation section for section 1
TABLE
# The same object as the only member of an archive that the link does not
# need: read only for the archive's target, its fault is a warning and the
# link succeeds.
mkdir member && cp section_align.o member/bad.o && (cd member && llvm-ar rcs ../bad_member.a bad.o)
rm -f a.out
timeout 60 "$wex" -o a.out start.o bad_member.a >out 2>err
rc=$?
[ "$rc" = 0 ] || { fail "unneeded bad member: status $rc"; head -5 err; }
grep -qF "wexbury: warning: bad.o: section \`.text': alignment 0xfffffff0 is not a power of 2" err ||
  { fail "unneeded bad member: no warning in:"; head -5 err; }
[ -e a.out ] || fail "unneeded bad member: no output"

# The same refusal for outputs of other formats, which reach the symbols
# through the generic link.
for format in srec a.out-dov; do
  rm -f a.out
  timeout 60 "$wex" --oformat $format -o a.out symbol_entry_size.o >out 2>err
  rc=$?
  [ "$rc" = 1 ] || { fail "symbol_entry_size --oformat $format: status $rc"; head -5 err; }
  grep -q 'assertion' err && { fail "symbol_entry_size --oformat $format: an assertion"; head -5 err; }
  [ -e a.out ] && fail "symbol_entry_size --oformat $format: output left behind"
done

# A local symbol given an ELF binding above weak (5) is linked as a local
# one by every output format, never with an internal error.
printf '\t.globl _start\n_start:\tnop\nkept:\tret\n' >binding.s
"$ORV_BIN/kettrim" -o binding.o binding.s || exit 1
symtab=$(llvm-readelf -S binding.o | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 == ".symtab" { print $4 }')
index=$(llvm-readelf -s binding.o | awk '$8 == "kept" { sub(":", "", $1); print $1 }')
printf '\120' | dd of=binding.o bs=1 seek=$((0x$symtab + 16 * index + 12)) conv=notrunc 2>/dev/null
for format in elf32-i386 srec symbolsrec a.out-dov; do
  rm -f a.out
  timeout 60 "$wex" --oformat $format -o a.out binding.o >out 2>err
  rc=$?
  [ "$rc" = 0 ] || { fail "binding 5 --oformat $format: status $rc"; head -5 err; }
  grep -q 'assertion' err && { fail "binding 5 --oformat $format: an assertion"; head -5 err; }
done

# A memory image whose sections lie more than 2**31 bytes apart cannot be
# written with 32-bit file positions.
printf '\t.globl _start\n_start:\tret\n\t.data\n\t.long 1\n' >far.s
"$ORV_BIN/kettrim" -o far.o far.s || exit 1
printf 'SECTIONS {\n .text 0 : { *(.text) }\n .data 0x90000000 : { *(.data) }\n}\n' >far.ld
rm -f a.out
timeout 60 "$wex" -T far.ld --oformat binary -o a.out far.o >out 2>err
[ $? = 1 ] && grep -qF 'final link failed: File too big' err || { fail "far_image:"; head -5 err; }
[ -e a.out ] && fail "far_image: output left behind"

# An output that is a file the link reads in another role (a script, a
# library found by search, a member of a group; the map over an input) is
# refused, and the file keeps its contents, also when the link would fail.
printf '\t.globl f\nf:\tret\n' >f.s
"$ORV_BIN/kettrim" -o f.o f.s || exit 1
llvm-ar rcs libf.a f.o
printf 'SECTIONS { .text 0x1000 : { *(.text) } }\n' >plain.ld
printf 'LOAD start.o\n' >load.mri
printf 'GROUP(libf.a)\n' >group.ld
printf 'INCLUDE plain.ld\n' >includes.ld
printf '\t.globl _start\n_start:\tcall f\n\tcall missing\n' >undefined.s
"$ORV_BIN/kettrim" -o undefined.o undefined.s || exit 1
mkdir kept && cp plain.ld load.mri group.ld includes.ld libf.a start.o kept/
while IFS='|' read -r name kept args; do
  cp kept/* .
  cp "$kept" kept.copy
  # shellcheck disable=SC2086
  timeout 60 "$wex" $args >out 2>err
  rc=$?
  [ "$rc" = 1 ] || fail "$name: status $rc, expected 1"
  grep -qF "is the same file as the input" err || { fail "$name: no refusal in:"; head -5 err; }
  cmp -s "$kept" kept.copy || fail "$name: $kept was changed or removed"
done <<'TABLE'
output_over_script|plain.ld|-T plain.ld -o plain.ld start.o
output_over_mri_script|load.mri|-c load.mri -o load.mri
output_over_searched_library|libf.a|-L. -o libf.a start.o -lf
output_over_group_member|libf.a|-o libf.a start.o group.ld
output_over_included_script|plain.ld|-o plain.ld start.o includes.ld
failing_link_over_script|plain.ld|-T plain.ld -o plain.ld undefined.o
failing_link_over_library|libf.a|-L. -o libf.a undefined.o -lf
map_over_input|start.o|-Map start.o -o a.out start.o
map_over_script|plain.ld|-Map plain.ld -T plain.ld -o a.out start.o
map_over_searched_library|libf.a|-L. -Map libf.a -o a.out start.o -lf
TABLE
cp kept/* .

# The executable-suffix copy of an output is not made over an input: the
# copy is refused with its own message, which leaves the status as it was.
cp start.o prog.exe
cp prog.exe prog.exe.copy
rm -f prog
timeout 60 "$wex" --force-exe-suffix -o prog prog.exe f.o >out 2>err
rc=$?
[ "$rc" = 0 ] || fail "exe_copy_over_input: status $rc, expected 0"
grep -qF "unable to open for destination of copy \`prog.exe'" err || { fail "exe_copy_over_input: no refusal in:"; head -5 err; }
cmp -s prog.exe prog.exe.copy || fail "exe_copy_over_input: prog.exe was changed"

# A link that fails leaves the files of its output's and its map's names as
# they were: absent when they were absent, else the files of an earlier run
# byte for byte. Two outputs on one path are refused before anything is
# written; a script that is a directory is named with the reason.
# Table: name | outputs | arguments | text expected in the messages (status 1).
mkdir dd tdir
outputs_kept "$wex" <<'TABLE'
map_of_link_of_directory|m.map prog|-Map m.map -o prog dd|dd: file not recognized: Is a directory
map_of_link_of_missing_input|m.map prog|-Map m.map -o prog nosuch.o|cannot open nosuch.o: No such file or directory
map_of_link_with_undefined_symbol|m.map prog|-Map m.map -o prog undefined.o|undefined reference to `missing'
map_and_output_on_one_name|zz|-Map zz -o zz start.o|wexbury: map file zz is the same file as the output zz
map_and_output_on_one_path|zz|-Map ./zz -o zz start.o|wexbury: map file ./zz is the same file as the output zz
script_is_directory|prog|-T tdir -o prog start.o|wexbury: cannot open linker script file tdir: Is a directory||flex scanner
script_is_directory_no_output_named|a.out|-T tdir start.o|wexbury: cannot open linker script file tdir: Is a directory||flex scanner
TABLE
# Both outputs may go to a device.
"$wex" -Map /dev/null -o /dev/null start.o >out 2>err || { fail "map and output to /dev/null: status $?"; head -5 err; }

while IFS='|' read -r name script want_rc want_err; do
  timeout 60 "$wex" -o a.out -T "$script" start.o >out 2>err
  rc=$?
  [ "$rc" = "$want_rc" ] || { fail "$name: status $rc, expected $want_rc"; head -5 err; }
  [ -z "$want_err" ] || grep -qF -- "$want_err" err || { fail "$name: no \"$want_err\" in:"; head -5 err; }
done <<'TABLE'
long_chain|long_chain.ld|0|
nested_1000|nested_1000.ld|0|
deep_parens|deep_parens.ld|1|parser stack overflow
deep_unary|deep_unary.ld|1|parser stack overflow
phdrs_sizeof_headers|phdrs_sizeof_headers.ld|1|phdrs_sizeof_headers.ld:1: SIZEOF_HEADERS used before the output file is opened
two_startups|two_startups.ld|1|wexbury: multiple STARTUP files
TABLE
finish
