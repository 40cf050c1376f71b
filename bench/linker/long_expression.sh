#!/bin/sh
# Times wexbury on a script assigning a symbol a chain of TERMS additions
# (x = _start + 1 + 1 ...), which must cost time in proportion to its length.
# Usage: long_expression.sh WEXBURY KETTRIM [TERMS]
wex=${1:?usage: long_expression.sh WEXBURY KETTRIM [TERMS]}
kettrim=${2:?usage: long_expression.sh WEXBURY KETTRIM [TERMS]}
case $wex in /*) ;; *) wex=$(pwd)/$wex ;; esac
case $kettrim in /*) ;; *) kettrim=$(pwd)/$kettrim ;; esac
terms=${3:-30000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf '\t.globl _start\n_start:\tret\n' >start.s
"$kettrim" -o start.o start.s || exit 1
{ printf 'x = _start'; awk -v n="$terms" 'BEGIN { for (i = 0; i < n; i++) printf " + 1" }'; printf ';\n'; } >chain.ld
t0=$(date +%s.%N)
"$wex" -o a.out -T chain.ld start.o || exit 1
t1=$(date +%s.%N)
echo "$terms terms: wexbury $(echo "$t1 - $t0" | bc) s"
