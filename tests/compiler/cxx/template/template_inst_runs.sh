#!/bin/sh
# Template instantiation through the tarvek program: the depth limit of
# nested instances, members that cannot be instantiated, explicit
# instantiation's messages, and which instances a unit defines (read with
# llvm-nm from the object kettrim makes; that part skips without llvm-nm).
. "$(dirname "$0")/../message_check.sh"

# Instances nested through their base classes: Level<17> opens seventeen
# (Level<0> is written out), Level<18> an eighteenth.
levels() {
  cat <<EOF
template <int N> struct Level : Level<N - 1> { int here; };
struct Level<0> { int bottom; };
Level<$1> deep;
EOF
}

want ""
levels 17 | check "seventeen nested class instances"

want "in.ii:1: template instantiation depth exceeds maximum of 17
in.ii:1:   instantiating \`Level<1>'
in.ii:1: base class \`Level<1>' has incomplete type
"
levels 18 | check "the eighteenth nested class instance"

# A function template that instantiates itself on ever deeper types stops
# at the same depth: f(int) to f(int ****************) are seventeen.
printf '%s\n' 'template <class T> void f(T x) { f(&x); }' 'int main() { f(1); return 0; }' > "$work/deep.ii"
(cd "$work" && timeout 60 "$T" -quiet -o deep.s deep.ii > deep.log 2>&1)
status=$?
if [ $status = 0 ] || [ $status = 124 ] ||
   ! grep -qF "deep.ii:1: template instantiation depth exceeds maximum of 17" "$work/deep.log" ||
   ! grep -qF "deep.ii:1:   instantiating \`f(int *****************)'" "$work/deep.log"; then
  fail "a function template instantiating itself (status $status)"
  cat "$work/deep.log"
fi

# The text of an instance is fed once: naming it inside its own body and
# again later makes no second definition.
want ""
check "an instance named again" <<'EOF'
template <class T> struct Node { T v; Node<T> *next; Node<int> *other; };
Node<int> a;
Node<char> b;
Node<int> c;
int f() { Node<int> d; return sizeof(d) + sizeof(Node<int>); }
EOF

# With -falt-external-templates the unknown interface is reported where
# the instantiation in progress is, not at the template.
want "in.ii:3: warning: template \`int W<int>::f()' instantiated in file without #pragma interface
"
check "an instance in a file without #pragma interface" -falt-external-templates <<'EOF'
template <class T> struct W { T v; int f() { return 1; } };

W<int> w;
EOF

want "in.ii:2: type unification error instantiating \`template <class T, class U> A<...>::f()'
in.ii:1: while instantiating members of \`A<int>'
in.ii:2: type unification error instantiating \`template <class T, class U> A<...>::f()'
in.ii:1: while instantiating members of \`A<char>'
"
check "a member template with a parameter the class does not determine" <<'EOF'
template <class T> struct A { T x; int f(); };
template <class T, class U> int A<T>::f() { return sizeof(U); }
A<int> a;
A<char> b;
EOF

want "in.ii:4: explicit instantiation of \`struct Decl<int>' before definition of template
in.ii:5: storage class \`static' applied to template instantiation
in.ii:6: no matching template for \`nothing(double)' found
in.ii:9: ambiguous template instantiation for \`pick(int, int)' requested
"
check "explicit instantiations that are refused" <<'EOF'
template <class T> T twice(T a) { return a + a; }
template <class T> struct Decl;
Decl<char> *p;
template class Decl<int>;
static template short twice(short);
template double nothing(double);
template <class T> T pick(T a, int) { return a; }
template <class T> T pick(int, T b) { return b; }
template int pick(int, int);
EOF

# Which instances the unit defines.
command -v llvm-nm >/dev/null 2>&1 || finish
K="$ORV_BIN/kettrim"
cat > "$work/use.ii" <<'EOF'
template <class T> struct Box { T v; T get(); void set(T x) { v = x; } };
template <class T> T Box<T>::get() { return v; }
template <class T> T twice(T a) { return a + a; }
template class Box<int>;
extern template class Box<int>;
extern template class Box<char>;
inline template class Box<short>;
template long twice(long);
int use() { Box<long> b; Box<char> c; Box<short> s; return b.get() + c.get() + s.get(); }
EOF

# symbols OPTIONS: the defined and undefined symbols of use.ii compiled with
# OPTIONS, one "KIND NAME" per line.
symbols() {
  (cd "$work" && "$T" -quiet "$@" -o use.s use.ii > use.log 2>&1 && "$K" -o use.o use.s) ||
    { cat "$work/use.log"; fail "use.ii does not compile with $*"; return; }
  llvm-nm "$work/use.o" | awk '{ print (NF == 2 ? $1 " " $2 : $2 " " $3) }' | grep -v kiv2_compiled
}

# Explicit instantiations are defined strongly (clang++ makes them weak),
# implicit ones weakly; `extern' leaves Box<char> to another unit but
# changes nothing after Box<int> was instantiated here; `inline' marks the
# class but not its members.
printf '%s\n' "T get__t3Box1Zi" "U get__t3Box1Zc" "W get__t3Box1Zl" "W get__t3Box1Zs" \
  "T set__t3Box1Zii" "T twice__Fl" "T use__Fv" | sort > "$work/want"
symbols | sort > "$work/got"
cmp -s "$work/want" "$work/got" || { fail "instances defined"; diff "$work/want" "$work/got"; }

# -fno-implicit-templates: used instances that were not explicitly
# instantiated stay undefined.
printf '%s\n' "T get__t3Box1Zi" "U get__t3Box1Zc" "U get__t3Box1Zl" "U get__t3Box1Zs" \
  "T set__t3Box1Zii" "T twice__Fl" "T use__Fv" | sort > "$work/want"
symbols -fno-implicit-templates | sort > "$work/got"
cmp -s "$work/want" "$work/got" ||
  { fail "instances defined with -fno-implicit-templates"; diff "$work/want" "$work/got"; }

finish
