#!/bin/sh
# The root of the checkout holds only the project's own files: each file
# git tracks there is the README, read by the build (CMakeLists.txt) or
# by git (.gitignore), or by a user following the README or the CI (named
# in README.md or .ci/run), and none is an object, archive or program the
# tool chain wrote.  What kettrim and wexbury write there when no output
# is named (a.out) is covered by .gitignore.
. "$ORV_SOURCE/tests/common/lib.sh"
command -v git >/dev/null 2>&1 || { echo "SKIP: git missing"; exit 77; }
git -C "$ORV_SOURCE" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "SKIP: not a git checkout"; exit 77; }

git -C "$ORV_SOURCE" ls-files | grep -v / > "$work/root_files"
while read -r file; do
  case $file in
    CMakeLists.txt|.gitignore|README.md) ;;
    *) cat "$ORV_SOURCE/README.md" "$ORV_SOURCE/.ci/run" 2>/dev/null | grep -qF "$file" ||
         fail "$file in the root of the checkout: nothing reads it" ;;
  esac
  case $(head -c 8 "$ORV_SOURCE/$file" | od -An -c | tr -d ' ') in
    177ELF*|'!<arch>\n') fail "$file in the root of the checkout is an output of the tool chain" ;;
  esac
done < "$work/root_files"

# A bare kettrim and a bare wexbury in a checkout's root: a.out is ignored.
root="$work/checkout"
mkdir "$root"
cp "$ORV_SOURCE/.gitignore" "$root/.gitignore"
git init -q "$root" || stop "git init"
git -C "$root" status --porcelain --untracked-files=all > "$work/status.before"
printf '\t.text\n\t.globl _start\n_start:\n\tret\n' > "$work/start.s"
(cd "$root" && "$BIN/kettrim" "$work/start.s") || fail "kettrim with no output named"
[ -f "$root/a.out" ] || fail "kettrim wrote no a.out"
mv "$root/a.out" "$work/start.o"
(cd "$root" && "$BIN/wexbury" "$work/start.o") || fail "wexbury with no output named"
[ -f "$root/a.out" ] || fail "wexbury wrote no a.out"
git -C "$root" status --porcelain --untracked-files=all > "$work/status.after"
same "what a bare kettrim and wexbury write is not ignored" "$work/status.before" "$work/status.after"
finish
