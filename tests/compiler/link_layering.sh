#!/bin/sh
# The compiler's libraries as the linker sees them: no library's objects
# need a symbol that a library above it defines, except a routine or
# variable declared in the hook headers of the layer below
# (compiler/core/upcalls.h, compiler/core/lowering.h,
# compiler/core/frontend.h and, for the common C code,
# compiler/c/common/front_end.h), compared by its qualified name. layering.sh checks the same order
# for the includes; this checks the plain libraries' symbols, so that an
# upward call that a header of the layer above smuggles in is caught too.
#
#   link_layering.sh NAME=LIBRARY...
#
# The libraries are given lowest first: the base (compiler_core, with the
# target's facts), the pass libraries, the driver, then the front ends'
# common code and the two front ends, which stand side by side on top.
. "$(dirname "$0")/../common/lib.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
need_peer llvm-nm llvm-cxxfilt

# The routines and variables the hook headers declare, qualified by their
# namespaces; parameter names and whatever the bodies of inline routines
# name are no declarations.
headers="compiler/core/upcalls.h compiler/core/lowering.h compiler/core/frontend.h
  compiler/c/common/front_end.h"
for header in $headers; do
  [ -f "$root/$header" ] || stop "$header is missing"
done
(cd "$root" && python3 tests/common/declared_names.py $headers) > "$work/hooks" ||
  stop "declared_names.py failed on the hook headers"

names=
for arg in "$@"; do
  name=${arg%%=*}
  lib=${arg#*=}
  [ -f "$lib" ] || stop "$name: no library $lib"
  names="$names $name"
  llvm-nm --defined-only -j "$lib" 2>/dev/null | grep -v -e ':$' -e '^$' | sort -u > "$work/def.$name"
  llvm-nm --undefined-only -j "$lib" 2>/dev/null | grep -v -e ':$' -e '^$' | sort -u > "$work/undef.$name"
done

# The two front ends stand side by side: neither is above the other.
beside() { [ "$1$2" = "compiler_ccompiler_cxx" ]; }

above=$names
for low in $names; do
  above=${above#*" $low"}
  for high in $above; do
    beside "$low" "$high" && continue
    comm -12 "$work/undef.$low" "$work/def.$high" | llvm-cxxfilt > "$work/needed"
    while IFS= read -r symbol; do
      # The symbol's qualified name: the demangled form without its
      # parameters, template arguments and return type.
      qualified=$(printf '%s\n' "$symbol" | sed 's/(.*//; s/<.*//; s/.* //')
      grep -qxF "$qualified" "$work/hooks" ||
        fail "$low needs $symbol of $high, which no hook header declares"
    done < "$work/needed"
  done
done
finish
