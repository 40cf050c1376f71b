#!/bin/sh
# Compares two builds of the programs byte for byte: a change meant to keep
# behaviour (speed, structure) must leave every output, message and exit
# status as it was.
#
#   compare_builds.sh OLD_BIN NEW_BIN
#
# OLD_BIN and NEW_BIN are directories of programs (build/bin of two
# builds; copy build/bin aside before the first change). The inputs and
# option sets are in tools/dev/identity/: inputs.list (programs and
# assembly files), morvin_options.list, tarvek_options.list and
# tool_options.list. Each run is made once with either build, from the
# same directory and under the same program name, and its output files,
# standard output, standard error and status are compared. The steps:
#   lunnet  every C and C++ input (the new build's result feeds the rest)
#   morvin  every C input under every morvin option set
#   tarvek  every C++ input under every tarvek option set
#   kettrim every assembly input, and the compilers' output at -O0 and -O2
#   objects vindle, parcot and hollam (tool_options.list), dorrin and
#           quenby over the objects of the new kettrim
#   wexbury every C program's objects at -O0 and -O2 with the run-time
# The differing runs are listed with their first differing lines; the last
# line gives the totals. Exit status 0 when all agree, 1 when some differ,
# 2 on a usage error.
# Environment: JOBS (parallel runs, 4 by default), COMPARE_TIMEOUT (seconds
# a run may take, 300 by default), COMPARE_KEEP=1 keeps the work directory.
set -u
if [ "${1:-}" = --job ]; then
  # --job WORK ID PROGRAM ARGS...: one run with either build, in a directory
  # of its own; the files it leaves go to WORK/old/ID and WORK/new/ID.
  shift
  work=$1 id=$2
  shift 2
  dir="$work/run/$id"
  mkdir -p "$dir" "$work/old/$id" "$work/new/$id"
  for side in old new; do
    eval "bin=\$work/bin.$side"
    (cd "$dir" && PATH="$(cat "$bin")${PATH:+:$PATH}" \
      timeout "${COMPARE_TIMEOUT:-300}" "$@" > stdout 2> stderr; echo $? > status)
    mv "$dir"/* "$work/$side/$id/"
  done
  rmdir "$dir"
  exit 0
fi

[ $# = 2 ] || { echo "usage: compare_builds.sh OLD_BIN NEW_BIN" >&2; exit 2; }
for b in "$1" "$2"; do
  [ -x "$b/morvin" ] || { echo "compare_builds.sh: no programs in $b" >&2; exit 2; }
done
old_bin=$(cd "$1" && pwd)
new_bin=$(cd "$2" && pwd)
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
lists=$(dirname "$self")/identity
root=$(cd "$(dirname "$self")/../.." && pwd)
jobs=${JOBS:-4}
work=$(mktemp -d /tmp/compare_builds.XXXXXX) || exit 2
if [ "${COMPARE_KEEP:-0}" = 1 ]; then
  echo "work directory: $work"
else
  trap 'rm -rf "$work"' EXIT
fi
echo "$old_bin" > "$work/bin.old"
echo "$new_bin" > "$work/bin.new"
mkdir -p "$work/in" "$work/old" "$work/new" "$work/run"
R=$root/tests/runtime

# The lines of a list without comments and empty lines.
lines() { sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' "$1"; }

# A name for an option set: "-O2 -fpic" becomes "O2_fpic".
set_name() { echo "$1" | sed -e 's/^-*//' -e 's/ -*/_/g' -e 's/=/-/g'; }

# Runs the jobs of the file $1 (lines "ID PROGRAM ARGS...") in parallel.
run_jobs() {
  [ -s "$1" ] || return 0
  xargs -P "$jobs" -L 1 sh "$self" --job "$work" < "$1"
}

# The inputs, copied into $work/in under unique names.
: > "$work/c.list"
: > "$work/cc.list"
: > "$work/s.list"
lines "$lists/inputs.list" | while read -r first rest; do
  if [ "$first" = csmith ]; then
    command -v csmith > /dev/null 2>&1 || { echo "csmith missing: its seeds are skipped"; continue; }
    for seed in $rest; do
      (cd "$work/in" && csmith --seed "$seed" --no-argc --max-funcs 5 -o "csmith$seed.c") > /dev/null ||
        { echo "csmith failed on seed $seed" >&2; continue; }
      echo "csmith$seed" >> "$work/c.list"
    done
    continue
  fi
  for f in $root/$first; do
    [ -f "$f" ] || continue
    case $f in *.peer.c) continue ;; esac
    rel=${f#"$root"/}
    name=$(echo "$rel" | sed -e 's|^tests/||' -e 's|/|.|g')
    cp "$f" "$work/in/$name"
    case $f in
      *.c) echo "${name%.c}" >> "$work/c.list" ;;
      *.cc) echo "${name%.cc}" >> "$work/cc.list" ;;
      *.s) echo "${name%.s}" >> "$work/s.list" ;;
    esac
  done
done

# lunnet.
: > "$work/jobs"
while read -r n; do
  echo "p.$n lunnet -I$R/include ../../in/$n.c -o out.i" >> "$work/jobs"
done < "$work/c.list"
while read -r n; do
  echo "p.$n lunnet -lang-c++ -D__cplusplus -I$R/include ../../in/$n.cc -o out.ii" >> "$work/jobs"
done < "$work/cc.list"
run_jobs "$work/jobs"

# The compilers, each option set after the program's own options:
# compile_jobs PREFIX PROGRAM SUFFIX OWN-OPTIONS-PATTERN OPTION-LIST writes
# a job for every input of SUFFIX's list under every set of OPTION-LIST.
compile_jobs() {
  while read -r n; do
    own=$(sed -n "1s|$4|\\1|p" "$work/in/$n.$3")
    lines "$lists/$5" | while read -r opts; do
      echo "$1.$n.$(set_name "$opts") $2 -quiet $own $opts ../../new/p.$n/out.$(echo "$3" | tr c i) -o out.s"
    done
  done < "$work/$3.list"
}
{
  compile_jobs c morvin c '^/\* morvin: \(.*\) \*/$' morvin_options.list
  compile_jobs x tarvek cc '^// tarvek: \(.*\)$' tarvek_options.list
} > "$work/jobs"
run_jobs "$work/jobs"

# kettrim over the assembly inputs and the compilers' output at -O0 and -O2.
: > "$work/jobs"
while read -r n; do
  echo "a.$n kettrim -o out.o ../../in/$n.s" >> "$work/jobs"
done < "$work/s.list"
for d in "$work"/new/c.*.O0 "$work"/new/c.*.O2 "$work"/new/x.*.O0 "$work"/new/x.*.O2; do
  [ -f "$d/out.s" ] || continue
  id=$(basename "$d")
  echo "a.${id#?.} kettrim -o out.o ../../new/$id/out.s" >> "$work/jobs"
done
echo "a.runtime.crt0 kettrim -o out.o $R/crt0.s" >> "$work/jobs"
echo "p.runtime lunnet -I$R/include $R/runtime.c -o out.i" >> "$work/jobs"
run_jobs "$work/jobs"
echo "c.runtime morvin -quiet ../../new/p.runtime/out.i -o out.s" > "$work/jobs"
run_jobs "$work/jobs"
echo "a.runtime.own kettrim -o out.o ../../new/c.runtime/out.s" > "$work/jobs"
run_jobs "$work/jobs"

# The object tools over every object the new kettrim made.
: > "$work/jobs"
: > "$work/objects"
for d in "$work"/new/a.*; do
  [ -f "$d/out.o" ] || continue
  id=$(basename "$d")
  obj=../../new/$id/out.o
  echo "$obj" >> "$work/objects"
  k=0
  lines "$lists/tool_options.list" | while read -r prog opts; do
    k=$((k + 1))
    echo "t.${id#a.}.$k $prog $opts $obj"
  done >> "$work/jobs"
  for opts in --strip-all --strip-debug -x; do
    echo "s.${id#a.}.$(set_name "$opts") dorrin $opts -o out.o $obj" >> "$work/jobs"
  done
done
# quenby over an archive of objects: built, listed, printed, extracted, and
# indexed by tidwell.
first_obj=$(head -1 "$work/objects")
objs=$(head -40 "$work/objects" | tr '\n' ' ')
mkdir -p "$work/in/ar"
i=0
for o in $objs; do
  i=$((i + 1))
  cp "$work/new/${o#../../new/}" "$work/in/ar/m$i.o"
done
members=$(cd "$work/in/ar" && ls | sed 's|^|../../in/ar/|' | tr '\n' ' ')
# An archive is shown without the date of its first member's header (the
# symbol index's, which is the time it was written) and then removed.
show='head -c 24 a.a; tail -c +37 a.a; rm a.a'
{
  echo "q.rc sh -c 'quenby rc a.a $members && $show'"
  echo "q.t sh -c 'quenby rc a.a $members && quenby t a.a && quenby tv a.a; rm a.a'"
  echo "q.p sh -c 'quenby rc a.a $members && quenby p a.a m1.o m3.o; rm a.a'"
  echo "q.x sh -c 'quenby rc a.a $members && quenby x a.a m2.o && cat m2.o; rm a.a'"
  echo "q.d sh -c 'quenby rc a.a $members && quenby d a.a m2.o && $show'"
  echo "q.m sh -c 'quenby rc a.a $members && quenby m a.a m3.o m1.o && $show'"
  echo "q.s sh -c 'quenby q a.a $members && tidwell a.a && $show'"
  [ -n "$first_obj" ] && echo "q.one sh -c 'quenby rc a.a $first_obj && $show'"
} >> "$work/jobs"
run_jobs "$work/jobs"

# wexbury: every C program's object with the run-time.
: > "$work/jobs"
rt="../../new/a.runtime.crt0/out.o"
own="../../new/a.runtime.own/out.o"
for d in "$work"/new/a.*.O0 "$work"/new/a.*.O2; do
  [ -f "$d/out.o" ] || continue
  id=$(basename "$d")
  case $id in a.compiler.run.*|a.csmith*|a.bench.*) ;; *) continue ;; esac
  echo "l.${id#a.} wexbury -o out $rt ../../new/$id/out.o $own" >> "$work/jobs"
done
run_jobs "$work/jobs"

# The comparison: the differing files of each run, found by one diff of
# the two trees.
runs=$(ls "$work/old" | wc -l)
diff -rq "$work/old" "$work/new" |
  sed -e "s|^Files $work/old/\([^ ]*\) and .* differ\$|\1|" \
      -e "s|^Only in $work/[a-z]*/\([^:]*\): \(.*\)\$|\1/\2|" \
      -e "s|^Only in $work/[a-z]*: \(.*\)\$|\1/|" > "$work/differing"
differ=0
for id in $(sed 's|/.*||' "$work/differing" | sort -u); do
  differ=$((differ + 1))
  names=$(sed -n "s|^$id/||p" "$work/differing" | sort -u | tr '\n' ' ')
  echo "DIFFER: $id: $names"
  for name in $names; do
    if [ -f "$work/old/$id/$name" ] && [ -f "$work/new/$id/$name" ]; then
      diff -a "$work/old/$id/$name" "$work/new/$id/$name" | head -6 | sed 's/^/  /'
    else
      echo "  $name made by one build only"
    fi
  done
done
echo "compare_builds: $runs runs, $differ differ"
[ "$differ" = 0 ]
