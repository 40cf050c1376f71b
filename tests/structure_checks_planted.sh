#!/bin/sh
# The structure checks read one map of the tree (tools/dev/tree.py): each
# fails on a breach of its rule planted in a copy of the tree, in a
# directory that no list of the check's own names, and passes the copy as
# it is.
. "$(dirname "$0")/common/lib.sh"
root=$(cd "$(dirname "$0")/.." && pwd)

# The sources and the checks, copied once; each case starts from a fresh
# copy of that in $work/tree.
mkdir -p "$work/clean/tests/compiler" "$work/clean/tests/objlib" || stop "mkdir"
for area in $(python3 "$root/tools/dev/tree.py" areas); do
  cp -R "$root/${area%%=*}" "$work/clean/" || stop "copying ${area%%=*}"
done
cp -R "$root/compiler/layers.cmake" "$work/clean/compiler/" || stop "copying layers.cmake"
cp -R "$root/tests/common" "$work/clean/tests/" || stop "copying tests/common"
cp "$root/tests/compiler/layering.sh" "$work/clean/tests/compiler/" || stop "copying layering.sh"
cp "$root/tests/objlib/public_headers.sh" "$root/tests/objlib/layering.sh" "$work/clean/tests/objlib/" ||
  stop "copying the objlib checks"
tree=$work/tree
fresh() {
  rm -rf "$tree" && cp -R "$work/clean" "$tree" || stop "copying the tree"
}

# Each check, run on the copy: contracts, one declaration, the compiler's
# layering, objlib's public header and layering, the map.
contracts() { python3 "$tree/tools/dev/long_functions.py" --floor "$tree/tools/dev/contract_floors" "$@"; }
one_declaration() { (cd "$tree" && python3 tools/dev/double_declarations.py --fail); }
layering() { sh "$tree/tests/compiler/layering.sh" $(python3 "$tree/tools/dev/tree.py" layers); }
public_headers() { sh "$tree/tests/objlib/public_headers.sh"; }
objlib_layering() { sh "$tree/tests/objlib/layering.sh"; }
map() { python3 "$tree/tools/dev/tree.py" check; }

# planted WHAT MESSAGE CHECK...: CHECK fails on the planted copy and names
# MESSAGE.
planted() {
  what=$1 message=$2
  shift 2
  if "$@" > "$work/out" 2>&1; then
    fail "$what passes $*"
  elif ! grep -qF -- "$message" "$work/out"; then
    fail "$what: $* does not say \"$message\": $(cat "$work/out")"
  fi
}

fresh
for check in "contracts $tree/compiler $tree/tools" one_declaration layering public_headers objlib_layering map; do
  # shellcheck disable=SC2086
  $check > "$work/out" 2>&1 || fail "the unchanged copy fails $check: $(cat "$work/out")"
done

# long_body NAME: a function of 45 lines with no comment above it.
long_body() {
  printf 'namespace compiler {\nint %s(int x) {\n' "$1"
  i=0
  while [ $i -lt 43 ]; do echo "  x += $i;"; i=$((i + 1)); done
  printf '  return x;\n}\n}\n'
}
for dir in tools/newtool compiler/newpass; do
  fresh
  mkdir -p "$tree/$dir" && long_body planted_long > "$tree/$dir/planted.cc"
  planted "a long function without a contract in $dir" "$dir/planted.cc:2: planted_long" \
    contracts "$tree/${dir%%/*}"
  # A compiler directory belongs to both compilers, but to no layer yet.
  case $dir in
    compiler/*) planted "$dir in the map" "$dir stands in no layer" map ;;
    *) planted "$dir in the map" "$dir belongs to no program" map ;;
  esac
done

fresh
printf 'namespace compiler { int add_clobbers(rtx pattern, int insn_code); }\n' >> "$tree/compiler/target/md_rows.h"
planted "a second declaration of a lowering routine in compiler/target" "compiler::add_clobbers" one_declaration

fresh
sed -i '1i #include "compiler/c/c_tree.h"' "$tree/compiler/cxx/gc.cc"
planted "compiler/cxx including compiler/c/c_tree.h" "compiler/cxx/gc.cc includes compiler/c/c_tree.h" layering
fresh
sed -i '1i #include "compiler/cxx/class.h"' "$tree/compiler/c/c_lex.cc"
planted "compiler/c including compiler/cxx/class.h" "compiler/c/c_lex.cc includes compiler/cxx/class.h" layering

fresh
printf 'namespace objlib { void planted_unused_routine(); }\n' >> "$tree/objlib/objlib.h"
printf '// planted_unused_routine is named only here.\nstatic const char *planted = "planted_unused_routine";\n' \
  >> "$tree/tools/hollam/main.cc"
planted "a routine of objlib.h that a comment and a string name" \
  "objlib.h declares planted_unused_routine" public_headers

fresh
sed -i '1i #include "objlib/archive/archive.h"' "$tree/objlib/file/open_file.cc"
planted "objlib/file including an archive header" \
  "objlib/file/open_file.cc includes objlib/archive/archive.h" objlib_layering
fresh
sed -i '1i #include "objlib/link/link.h"' "$tree/objlib/formats/aout.h"
planted "objlib/formats including a link header" "objlib/formats/aout.h includes objlib/link/link.h" \
  objlib_layering

fresh
mkdir -p "$tree/newlib" && long_body planted_long > "$tree/newlib/planted.cc"
planted "a new top-level directory" "newlib is neither an area" map
finish
