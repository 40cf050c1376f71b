#!/bin/sh
# Programs of gen_class_lattice.py over a fixed set of seeds (classes with
# multiple and virtual bases, overrides at every level, calls through every
# base, pointers to members, copies, construction and destruction), each
# compiled by the tool chain and by clang++ (run_cxx.sh) and required to
# print the same numbers. Exit status 77 when python3 or a peer is missing.
#   class_lattice.sh [TARVEK OPTIONS...] [SEED...]
# The options (the arguments that begin with '-') are given to tarvek; with
# -fvtable-thunks among them the generator is told so (--thunks). With
# -fhandle-exceptions the programs build the lattices' classes while
# constructors throw (--throws), and print the output the generator
# computed.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../run/random_runs.sh"
generate() {
  case " $opts " in
    *" -fhandle-exceptions "*) python3 "$here/gen_class_lattice.py" --throws "$1" "$2" "${2%.cc}.expected" ;;
    *" -fvtable-thunks "*) python3 "$here/gen_class_lattice.py" --thunks "$1" > "$2" ;;
    *) python3 "$here/gen_class_lattice.py" "$1" > "$2" ;;
  esac
}
random_cxx
random_runs lattice "python3 clang++" "1 2 3 4" "$@"
