#!/bin/sh
# -frepo across compilations of one unit through the tarvek program: the
# first run lists the instances it uses in obj/u.rpo and compiles none of
# them; an instance marked chosen there (or instantiated explicitly) is
# compiled by the next run; a file that still says the same is left alone.
T="$ORV_BIN/tarvek"
[ -x "$T" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1
mkdir obj

cat > u.ii <<'EOF'
template <class T> T twice(T x) { return x + x; }
template <class T> struct Box {
  T v;
  virtual T get() { return v; }
};
int use() {
  Box<int> b;
  b.v = twice(2);
  return b.get();
}
EOF
compile() { COLLECT_KIV_OPTIONS="-c -o obj/u.o u.cc" "$T" -quiet -frepo "$@" -o obj/u.s u.ii 2> obj/err || fail "compile: $(cat obj/err)"; }
defines() { grep -q "^$1:" obj/u.s; }

compile
[ -f obj/u.rpo ] || fail "no obj/u.rpo"
sed -n 1,3p obj/u.rpo > got
printf 'M u.ii\nD %s\nA -c -o obj/u.o u.cc\n' "$(pwd)" > want
cmp -s want got || { fail "M, D and A lines"; diff want got; }
grep -q '^O twice__Fi$' obj/u.rpo || fail "twice<int> is not listed as used"
grep -q '^O _vt.t3Box1Zi$' obj/u.rpo || fail "Box<int> is not listed by its virtual table"
defines twice__Fi && fail "twice<int> compiled without being chosen"

# Chosen in the file: compiled next time, and the file stays as it is.
sed 's/^O twice__Fi$/C twice__Fi/' obj/u.rpo > chosen
cp chosen obj/u.rpo
touch -t 200001010000 obj/u.rpo
compile
defines twice__Fi || fail "the chosen twice<int> is not compiled"
cmp -s chosen obj/u.rpo || fail "an unchanged repository was rewritten"
[ -n "$(find obj/u.rpo -newer u.ii)" ] && fail "an unchanged repository was written again"

# An explicit instantiation turns an O line into a C line.
echo 'template class Box<int>;' >> u.ii
compile
grep -q '^C _vt.t3Box1Zi$' obj/u.rpo || fail "Box<int> instantiated explicitly is not chosen"
grep -q '^C twice__Fi$' obj/u.rpo || fail "twice<int> lost its choice"

# A unit with errors leaves the file as it was, though it uses another
# instance.
cp obj/u.rpo before
echo 'char more() { return twice((char)1); }' >> u.ii
echo 'int broken = undeclared;' >> u.ii
COLLECT_KIV_OPTIONS="-c -o obj/u.o" "$T" -quiet -frepo -o obj/u.s u.ii 2> /dev/null && fail "the broken unit compiled"
cmp -s before obj/u.rpo || fail "a unit with errors changed the repository"

# Without -c in the driver's options there is no repository.
COLLECT_KIV_OPTIONS="-o u" "$T" -quiet -frepo -o x.s u.ii > /dev/null 2> err
grep -q 'warning: -frepo must be used with -c' err || fail "no warning without -c: $(cat err)"
[ -f u.rpo ] && fail "a repository was made without -c"

# A repository that cannot be written (a link to a full device, which is
# not read as records either) is an error, not a silent success.
mkdir full
printf 'template <class T> T twice(T x) { return x + x; }\nint use() { return twice(2); }\n' > full/u.ii
ln -s /dev/full full/u.rpo
(cd full && COLLECT_KIV_OPTIONS="-c -o u.o u.cc" timeout 60 "$T" -quiet -frepo -o u.s u.ii 2> err)
rc=$?
[ "$rc" = 33 ] || fail "a write error on the repository gives status $rc"
grep -q "can't create repository information file \`u.rpo'" full/err || { fail "repository write error"; cat full/err; }

finish
