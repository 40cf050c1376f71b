#!/bin/sh
# Builds archives of many small objects with quenby and with llvm-ar
# (rcs, in pairs, at each member count, then how the time grows), rebuilds
# the index of one with tidwell and with llvm-ranlib, and lists (t) and
# extracts (x) it with quenby and with llvm-ar; one line each: the median
# times, their ratio and the peak memory of both.  The last line sets the
# rcs and index figures at the largest count against their goals.
# Usage: archive_build.sh QUENBY [COUNTS] [ROUNDS]
#   COUNTS is a list of member counts in one word, e.g. "2000 8000"; the
#   index line uses the largest, the list and extract lines the first.
quenby=${1:?usage: archive_build.sh QUENBY [COUNTS] [ROUNDS]}
case $quenby in /*) ;; *) quenby=$(pwd)/$quenby ;; esac
counts=${2:-2000 8000}
rounds=${3:-5}
tidwell=$(dirname "$quenby")/tidwell
bench_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$bench_dir/compare.sh"
[ -x "$tidwell" ] || { echo "$tidwell not found"; exit 77; }
bench_start llvm-mc llvm-ar llvm-ranlib
largest=0
for count in $counts; do [ "$count" -gt "$largest" ] && largest=$count; done
# Member i defines a function calling the next member's and a datum.
awk -v n="$largest" 'BEGIN {
  for (i = 0; i < n; i++) {
    f = sprintf("m%05d.s", i)
    printf "\t.text\n\t.globl f%d\nf%d:\tcall f%d\n\tret\n\t.data\n\t.globl d%d\nd%d:\t.long f%d\n",
      i, i, (i + 1) % n, i, i, i > f
    close(f)
  }
}'
ls | grep '\.s$' | xargs -n 500 -P 4 sh -c \
  'for s; do llvm-mc -triple=i386-unknown-elf -filetype=obj "$s" -o "${s%.s}.o" || exit 1; done' sh ||
  exit 1
first= last= first_ours= first_peer= last_ours= last_peer= largest_ours= largest_peer=
for count in $counts; do
  members=$(ls | grep '\.o$' | head -n "$count" | tr '\n' ' ')
  compare "archive rcs ($count members)" "$rounds" \
    "$quenby rcs q.a $members; rm -f q.a" "llvm-ar rcs l.a $members; rm -f l.a" || exit 1
  set -- $(compared_medians)
  [ -n "$first" ] || { first=$count first_ours=$1 first_peer=$2; }
  last=$count last_ours=$1 last_peer=$2
  [ "$count" != "$largest" ] || { largest_ours=$1 largest_peer=$2; }
done
if [ "$first" != "$last" ]; then
  growth "archive rcs" members quenby llvm-ar "$first" "$last" "$first_ours" "$last_ours" \
    "$first_peer" "$last_peer"
fi
# An archive without an index, restored after each run.
members=$(ls | grep '\.o$' | head -n "$largest" | tr '\n' ' ')
llvm-ar rcS plain.a $members || exit 1
cp plain.a t.a
compare "index rebuild ($largest members)" "$rounds" \
  "$tidwell t.a; cp plain.a t.a" "llvm-ranlib t.a; cp plain.a t.a" || exit 1
set -- $(compared_medians)
index_ours=$1 index_peer=$2
set -- $counts
rm -f plain.a
members=$(ls | grep '\.o$' | head -n "$1" | tr '\n' ' ')
llvm-ar rcS plain.a $members || exit 1
mkdir out
compare "archive t ($1 members)" "$rounds" "$quenby t plain.a" "llvm-ar t plain.a" || exit 1
cd out || exit 1
compare "archive x ($1 members)" "$rounds" "$quenby x ../plain.a" "llvm-ar x ../plain.a" || exit 1
awk -v n="$largest" -v a="$largest_ours" -v b="$largest_peer" -v c="$index_ours" -v d="$index_peer" 'BEGIN {
  printf "archive goals (%d members): quenby rcs %.2fx llvm-ar (goal 2), tidwell %.2fx llvm-ranlib (goal 2)\n",
    n, (a > 0 ? b / a : 0), (c > 0 ? d / c : 0) }'
