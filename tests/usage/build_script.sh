#!/bin/sh
# build.sh installs the missing packages with and without sudo: a copy of
# it runs against a PATH of stand-ins that record their arguments (apt-get,
# sudo, cmake, id; the sudo stand-in, like sudo, takes VAR=value words
# before the command), so nothing is installed or built.
. "$ORV_SOURCE/tests/common/lib.sh"

cp "$ORV_SOURCE/build.sh" "$work/build.sh"
fake="$work/fake"
mkdir "$fake"
# The few real programs the script needs besides the stand-ins; every tool
# it looks for with command -v is missing from this PATH.
for tool in dirname env; do
  ln -s "$(command -v $tool)" "$fake/$tool"
done
cat > "$fake/apt-get" <<'STANDIN'
#!/bin/sh
echo "apt-get $* DEBIAN_FRONTEND=$DEBIAN_FRONTEND" >> "$LOG"
STANDIN
cat > "$fake/sudo" <<'STANDIN'
#!/bin/sh
echo "sudo $1" >> "$LOG"
exec env "$@"
STANDIN
cat > "$fake/cmake" <<'STANDIN'
#!/bin/sh
echo "cmake $*" >> "$LOG"
STANDIN
cat > "$fake/id" <<'STANDIN'
#!/bin/sh
echo "$FAKE_UID"
STANDIN
chmod +x "$fake/apt-get" "$fake/sudo" "$fake/cmake" "$fake/id"
packages="clang lld llvm ninja-build csmith"

# run UID: build.sh -DX=1 as that user; its log is left in $work/log.
run() {
  rm -f "$work/log"
  (cd "$work" && env -i PATH="$fake" LOG="$work/log" FAKE_UID=$1 /bin/sh ./build.sh -DX=1 \
    >"$work/out" 2>&1)
}

# As root: apt-get directly, never sudo, with the setting in its environment.
run 0 || { fail "build.sh as root exited $?"; cat "$work/out"; }
grep -q '^sudo' "$work/log" && fail "build.sh as root ran sudo"
grep -q "^apt-get update " "$work/log" ||
  fail "build.sh as root did not run apt-get update"
grep -q "^apt-get install -y $packages .*DEBIAN_FRONTEND=noninteractive\$" "$work/log" ||
  fail "build.sh as root did not install the missing packages"
grep -q '^cmake -S . -B build -G Ninja -DX=1$' "$work/log" ||
  fail "build.sh as root did not configure with its arguments"
grep -q '^cmake --build build$' "$work/log" || fail "build.sh as root did not build"

# As another user: the same through sudo.
run 1000 || { fail "build.sh as a user exited $?"; cat "$work/out"; }
[ "$(grep -c '^sudo' "$work/log")" -eq 2 ] || fail "build.sh as a user did not use sudo twice"
grep -q "^apt-get install -y $packages .*DEBIAN_FRONTEND=noninteractive\$" "$work/log" ||
  fail "build.sh as a user did not install the missing packages"
grep -q '^cmake --build build$' "$work/log" || fail "build.sh as a user did not build"

[ "$failures" -eq 0 ] || cat "$work/log"
finish
