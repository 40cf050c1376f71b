#!/bin/sh
# The compiler's libraries as the linker sees them: no library's objects
# need a symbol that a library above it defines, except a routine or
# variable declared in the hook headers of the layer below
# (compiler/core/upcalls.h, compiler/core/frontend.h and, for the common C
# code, compiler/c/common/front_end.h). layering.sh checks the same order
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

# The identifiers the hook headers declare (comments left out).
for header in compiler/core/upcalls.h compiler/core/lowering.h compiler/core/frontend.h \
    compiler/c/common/front_end.h; do
  [ -f "$root/$header" ] || stop "$header is missing"
  sed 's|//.*||' "$root/$header"
done | grep -o '[A-Za-z_][A-Za-z_0-9]*' | sort -u > "$work/hooks"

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
      # The symbol's own name: the demangled form without its scope and
      # parameters.
      bare=$(printf '%s\n' "$symbol" | sed 's/(.*//; s/<.*//; s/.*:://; s/.* //')
      grep -qx "$bare" "$work/hooks" ||
        fail "$low needs $symbol of $high, which no hook header declares"
    done < "$work/needed"
  done
done
finish
