#!/bin/sh
# tarvek on function templates whose arguments cannot be deduced or are
# deduced twice: each case is a small unit and exactly the messages it must
# give. Messages of not-yet-built routines ("sorry") and the function
# headers of messages are left out.
. "$(dirname "$0")/../message_check.sh"

want "in.ii:5: ambiguous template instantiation converting to \`int ()(int)'
in.ii:6: cannot resolve overload to target type \`long int ()(int)'
in.ii:6:   because no suitable overload of function \`k' exists
"
check "two templates deduced from one target type; a return type that differs" <<'EOF'
template <class T> T f(T);
template <class T> T f(T, ...);
template <class T> T k(T);
void use() {
  int (*p)(int) = f;
  long (*r)(int) = k;
  int (*ok)(int) = k;
}
EOF

want "in.ii:4: incomplete type unification
in.ii:4: type unification failed for function template \`template <class T> T h(int)'
in.ii:5: type unification failed for function template \`template <class T> int g(T, T)'
"
check "a parameter only in the return type; one parameter deduced two ways" <<'EOF'
template <class T> int g(T, T);
template <class T> T h(int);
void use() {
  h(1);
  g(1, 2L);
  g('a', 'b');
}
EOF

# An overloaded ordinary function deduces nothing (clang++ picks g(int)
# here; this front end's deduction takes only a template from an overload
# set); against a parameter that needs no deduction it converts.
want "in.ii:5: type unification failed for function template \`template <class T> int h(T, int (*)(T))'
"
check "an overloaded function as the argument of a template" <<'EOF'
template <class T> int f(T, int (*)(int));
int g(int);
int g(double);
template <class T> int h(T, int (*)(T));
int main() { return f(1, g) + h(1, g); }
EOF

finish
