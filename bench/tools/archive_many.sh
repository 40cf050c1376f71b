#!/bin/sh
# Builds an archive of many small members with llvm-ar, then times quenby
# listing it (t), listing every member by name, printing it (p) and llvm-ar
# listing it, so that the cost per member can be seen to stay constant as
# the count grows.
# Usage: archive_many.sh QUENBY [MEMBERS]
quenby=${1:?usage: archive_many.sh QUENBY [MEMBERS]}
case $quenby in /*) ;; *) quenby=$(pwd)/$quenby ;; esac
count=${2:-40000}
command -v llvm-ar >/dev/null 2>&1 || { echo "llvm-ar not found"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
i=0
while [ $i -lt "$count" ]; do
  echo "$i" >"m$i.txt"
  i=$((i + 1))
done
ls | grep '^m' | xargs llvm-ar rc many.a
now() { date +%s.%N; }
t0=$(now); "$quenby" t many.a >/dev/null; t1=$(now)
"$quenby" p many.a >/dev/null; t2=$(now)
llvm-ar t many.a >/dev/null; t3=$(now)
ls | grep '^m[0-9]' | xargs "$quenby" t many.a >/dev/null; t4=$(now)
echo "$count members: quenby t $(echo "$t1 - $t0" | bc) s, quenby p $(echo "$t2 - $t1" | bc) s, llvm-ar t $(echo "$t3 - $t2" | bc) s, quenby t of every name $(echo "$t4 - $t3" | bc) s"
