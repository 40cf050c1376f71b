#!/bin/bash
# The option tables of both compilers, option by option: every front-end
# prefix of the core's list and its "no-" twin, every -f, -W and -m entry in
# both forms, the -m valued options, the C++ names with a meaning of their
# own, a few invalid options and the combinations where a later option
# overrides an earlier one or -Wall meets an explicit warning. Each case runs
# morvin on a C probe and tarvek on a C++ probe twice: once quiet with -O
# (exit status, messages, assembly) and once with -version on a file with a
# '$' in a name (status, the enabled-options listing, messages, assembly).
# Each line of the transcript holds one case of one program, the texts as
# short checksums; the transcript is compared with the recorded one
# (option_tables/expected; a failed run leaves no assembly), and every text
# is kept once under its checksum (option_tables/texts), so that a case that
# differs shows its first differing message or assembly line.
#
#   option_tables.sh               compare $ORV_BIN's programs with the record
#   option_tables.sh --write BIN   record BIN's transcript and texts in option_tables/
here=$(cd "$(dirname "$0")" && pwd)
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
data=$here/option_tables
if [ "$1" = --write ]; then
  ORV_BIN=$2
  [ -d "$ORV_BIN" ] || exit 1
fi
. "$ORV_SOURCE/tests/common/lib.sh"
for p in morvin tarvek; do [ -x "$BIN/$p" ] || stop "$p not built"; done

# toggled OPTION: the option with its "no-" form added or taken away.
toggled() {
  case $1 in
    -fno-*) echo "-f${1#-fno-}" ;;
    -f*) echo "-fno-${1#-f}" ;;
    -Wno-*) echo "-W${1#-Wno-}" ;;
    -W*) echo "-Wno-${1#-W}" ;;
    -mno-*) echo "-m${1#-mno-}" ;;
    -m*) echo "-mno-${1#-m}" ;;
  esac
}

# The core's -f and -W rows, in table order, from their registries.
f_table=$(sed -n -e 's/^F_OPTION(.*"\([^"]*\)", [0-9]*)$/\1/p' \
  -e 's/^F_OPTION_ALSO("\([^"]*\)".*/\1/p' "$ORV_SOURCE/compiler/core/flags.def")
W_table=$(sed -n 's/^W_OPTION(.*"\([^"]*\)")$/\1/p' "$ORV_SOURCE/compiler/core/warn_flags.def")
# The -m switches of the target's table, in table order (its last row, with
# an empty name, is the default).
m_table=$(sed -n '/^const target_switch target_switches/,/^};/s/^ *{"\([^"][^"]*\)", .*/\1/p' \
  "$ORV_SOURCE/compiler/target/i386_options.cc")
# The C++ -f names of the front end's own table and its special names, the
# C++ -W names (some are not in the core's prefix list, so they show what
# the core does with them), and options whose text goes on past a name.
cxx_names="-fsigned-char -funsigned-char -fsigned-bitfields -funsigned-bitfields
  -fshort-enums -fshort-double -fcond-mismatch -fasm -fbuiltin -fident
  -flabels-ok -fstats -fthis-is-variable -fstrict-prototype -fall-virtual
  -fmemoize-lookups -felide-constructors -fhandle-exceptions
  -fhandle-signatures -fdefault-inline -fdollars-in-identifiers
  -fenum-int-equiv -fgc -frtti -fxref -fnonnull-objects -fimplement-inlines
  -fexternal-templates -fimplicit-templates -fhuge-objects -fconserve-space
  -fvtable-thunks -fshort-temps -faccess-control -fnonansi-builtins
  -forv-keywords -foperator-names -fcheck-new -frepo -ffor-scope
  -fsave-memoized -falt-external-templates -fansi-overloading
  -Wimplicit -Wreturn-type -Wctor-dtor-privacy -Wwrite-strings -Wcast-qual
  -Wtraditional -Wchar-subscripts -Wpointer-arith -Wstrict-prototypes
  -Wmissing-prototypes -Wredundant-decls -Wmissing-braces -Wformat
  -Wconversion -Wparentheses -Wnon-virtual-dtor -Wextern-inline -Wreorder
  -Wsynth -Wcomment -Wcomments -Wtrigraphs -Wimport -Wall -Woverloaded-virtual
  -Wtemplate-debugging"
odd="-fcadillac=2 -fcadillac -fno-cadillac=3 -fcadillacx -+e -+e3 -+e1x -ansix
  -traditionalx -Wallx -Wno-all -fno- -fno-no-implicit -Wno-no-implicit
  -fsigned-charx -Wformatx -fixed-ebx -fcall-used-esi -fcall-saved-ecx
  -fixed-bogus -Wid-clash-8 -Wid-clash- -Wid-clash-x -Wlarger-than-100
  -Wlarger-than- -Wlarger-than-1k -O -O0 -O3 -O2x -Ox -fbogus -Wbogus -mbogus
  -m -mregparm=3 -mreg-alloc=ab -malign-loops=4 -malign-jumps=2
  -malign-functions=3 -mregparm -Ym80387 -Yfpic +e1 +foo -bogus -W -w
  -pedantic -pedantic-errors -quiet -p -a -dy -dm -lang-objc -gen-decls
  -gstabs -gdwarf -g0 -g4 -ggdbx -aux-info"
# Combinations: later options override earlier ones, -Wall meets explicit
# warnings, and the checks after the last option.
combos=(
  "-Wuninitialized -Wall" "-Wall -Wuninitialized" "-Wall -Wno-implicit"
  "-Wno-implicit -Wall" "-W -Wuninitialized" "-Wuninitialized -W" "-O0 -Wuninitialized"
  "-ansi -fasm" "-fasm -ansi" "-traditional -fno-dollars-in-identifiers"
  "-fno-signed-char -fsigned-char" "-funsigned-bitfields -fsigned-bitfields"
  "-+e1 -+e2" "-+e0 -+e0" "-+e2 -+e1 -+e2" "-fgc -fno-rtti" "-fno-gc -frtti"
  "-frepo -fimplicit-templates" "-fimplicit-templates -frepo"
  "-fsave-memoized -fno-memoize-lookups" "-falt-external-templates -fno-alt-external-templates"
  "-fpic -fPIC" "-fPIC -fno-pic" "-fpcc-struct-return -freg-struct-return"
  "-fbytecode -p" "-p -fbytecode" "-funroll-all-loops -O2" "-fschedule-insns -fdelayed-branch"
  "-mno-80387 -m80387" "-m486 -m386" "-Werror -Wall" "-w -Wall" "-Wall -Wno-unused -Wno-switch"
  "-Wall -O2 -Wid-clash-6" "-gdwarf -O" "-g -traditional" "-fsyntax-only -Wall"
)

cases() {
  grep -v '^#' "$data/lang_options" | while read -r o; do
    echo "$o"
    toggled "$o"
  done
  for n in $f_table; do echo "-f$n"; echo "-fno-$n"; done
  for n in $W_table; do echo "-W$n"; echo "-Wno-$n"; done
  for n in $m_table; do echo "-m$n"; toggled "-m$n"; done
  for o in $cxx_names; do echo "$o"; toggled "$o"; done
  for o in $odd; do echo "$o"; done
  printf '%s\n' "${combos[@]}"
}

# sum FILE: a short checksum of the file, with the work directory's name
# (the debugging and profiling records carry it) and the -dm report (an
# address-dependent size) left out.
normal() { sed -e "s#$PWD#WORK#g" -e '/^Data size /d' "$1"; }
sum() { normal "$1" | md5sum | cut -c1-12; }

# keep FILE: the file's checksum, its normal text kept under it in the
# store.
keep() {
  k=$(sum "$1")
  [ -f "$work/store/$k" ] || normal "$1" > "$work/store/$k"
  echo "$k"
}

# run PROGRAM PROBE ARGS...: one transcript line.
run() {
  prog=$1 probe=$2
  shift 2
  rm -f a.s b.s
  "$BIN/$prog" -quiet -O "$@" "$probe" -o a.s </dev/null >/dev/null 2>a.err
  a_status=$?
  [ -f a.s ] || : > a.s
  "$BIN/$prog" "$@" -version dollar.c -o b.s </dev/null >/dev/null 2>b.all
  b_status=$?
  grep -v '^time in ' b.all > b.err
  [ -f b.s ] || : > b.s
  echo "$prog $* | $a_status $(keep a.err) $(keep a.s) | $b_status $(keep b.err) $(keep b.s)"
}

# The cases run in four parts at once, each in a directory of its own; the
# parts' transcripts are joined in the order of the cases.
transcript() {
  # No case is run twice; the first one's place is kept.
  cases | awk '!seen[$0]++' > "$work/cases"
  split -n l/4 -d "$work/cases" "$work/part."
  mkdir -p "$work/store"
  for part in "$work"/part.*; do
    (
      mkdir "$part.dir" && cd "$part.dir" || exit 1
      cp "$data/probe.c" "$data/probe.cc" "$data/dollar.c" .
      while read -r args; do
        # shellcheck disable=SC2086 # each case is a list of words
        run morvin probe.c $args
        # shellcheck disable=SC2086
        run tarvek probe.cc $args
      done < "$part" > "$part.out"
    ) &
  done
  wait
  cat "$work"/part.*.out
}

# texts: the store as one file, each text after a line "@@ CHECKSUM".
texts() {
  for f in "$work"/store/*; do
    echo "@@ ${f##*/}"
    cat "$f"
  done
}

# recorded CHECKSUM: the recorded text of that checksum.
recorded() {
  awk -v k="@@ $1" '$0 == k { on = 1; next } /^@@ / { on = 0 } on' "$data/texts"
}

# explain: for each case that differs, the field and the first line where
# the recorded text and this run's part.
explain() {
  fields="status-quiet messages-quiet assembly-quiet status-version messages-version assembly-version"
  paste -d '\n' "$data/expected" "$work/got" | while IFS= read -r want && IFS= read -r got; do
    [ "$want" = "$got" ] && continue
    echo "case: ${got%% |*}"
    set -- $(echo "${want#* | }" | tr -d '|')
    w="$*"
    set -- $(echo "${got#* | }" | tr -d '|')
    i=1
    for field in $fields; do
      a=$(echo "$w" | cut -d' ' -f$i) b=$(eval echo "\${$i}")
      i=$((i + 1))
      [ "$a" = "$b" ] && continue
      case $field in
        status-*) echo "  $field: $a, now $b" ; continue ;;
      esac
      recorded "$a" > "$work/want.txt"
      diff "$work/want.txt" "$work/store/$b" > "$work/diff.txt"
      echo "  $field, at $(head -1 "$work/diff.txt"): recorded $(grep -m1 '^<' "$work/diff.txt" || echo nothing)"
      echo "    now $(grep -m1 '^>' "$work/diff.txt" || echo nothing)"
    done
  done | head -60
}

# The front ends' -f and -W rows and the core's lang_options: every text a
# row decodes, in both forms where it has two, must be one the core hands to
# the front end, or the row is never reached. The recorded list of prefixes
# is the core's own. tarvek's nonansi-builtins row is the one the core's list
# leaves out; the transcript shows what the core does with it.
unreached_expected="-fnonansi-builtins -fno-nonansi-builtins"
core_prefixes=$(sed -n '/lang_options\[\] = {/,/nullptr,/p' "$ORV_SOURCE/compiler/core/options.cc" |
  grep -o '"-[^"]*"' | tr -d '"')
[ "$core_prefixes" = "$(grep -v '^#' "$data/lang_options")" ] ||
  fail "option_tables/lang_options is not the core's lang_options"
unreached=""
for def in compiler/c/c_options.def compiler/cxx/options.def; do
  texts_of=$(sed -n -e 's/^LANG_\(F_OPTION\|F_SHARED\|W_OPTION\|W_SHARED\|W_IGNORED\)(.*"\([^"]*\)".*/\1 \2/p' \
    -e 's/^LANG_F_ONE_FORM(.*"\([^"]*\)".*/ONE \1/p' "$ORV_SOURCE/$def")
  [ -n "$texts_of" ] || fail "no option rows read from $def"
  while read -r kind text; do
    case $kind in
      ONE) forms="-f$text" ;;
      F_*) forms="-f$text -fno-$text" ;;
      *) forms="-W$text -Wno-$text" ;;
    esac
    for form in $forms; do
      reached=no
      for p in $core_prefixes; do
        case $form in "$p"*) reached=yes; break ;; esac
      done
      [ $reached = yes ] || unreached="$unreached $form"
    done
  done <<EOF_ROWS
$texts_of
EOF_ROWS
done
[ "${unreached# }" = "$unreached_expected" ] ||
  fail "front-end option rows the core's lang_options does not reach:${unreached:- none}"

if [ "$1" = --write ]; then
  transcript > "$data/expected"
  texts > "$data/texts"
  exit 0
fi
transcript > "$work/got"
if ! cmp -s "$data/expected" "$work/got"; then
  fail "the option tables decode differently"
  explain
fi
finish
