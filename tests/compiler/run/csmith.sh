#!/bin/sh
# Random programs from csmith over a fixed set of seeds, each compiled by
# the tool chain and by clang (run_c.sh) and required to print the same
# checksum. Exit status 77 when csmith or a peer is missing.
# A seed whose program has a decimal constant above the range of unsigned
# long (morvin warns "integer constant out of range") is no good here: C89
# gives that constant the type unsigned long, clang's C gives it a 64-bit
# type, so the two builds compute different things (seed 106 is one).
#   csmith.sh [MORVIN OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to morvin.
# CSMITH_OPTIONS, when set, replaces csmith's program-shape options
# ("--max-funcs 5" by default), for instance to ask for larger programs.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/random_runs.sh"
# Every feature of csmith's defaults: bit-fields, unions, volatiles, packed
# structures, 64-bit arithmetic; main takes no arguments.
generate() {
  (cd "$(dirname "$2")" && csmith --seed "$1" --no-argc ${CSMITH_OPTIONS:---max-funcs 5} -o "$2")
}
random_runs seed csmith "1 2 3 4 5 6 7 8 9 10 11 12" "$@"
