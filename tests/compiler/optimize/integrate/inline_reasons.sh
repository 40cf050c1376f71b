#!/bin/sh
# With -O -Winline, a function declared inline that cannot be inlined gets
# the reason as a warning on its declaration, and a call that cannot be
# integrated says so. A static variable keeps only a public function from
# being inlined (other units may define it too). The passes after the inlining
# decision are not all built, so their "sorry" lines are left out.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
cat > "$work/in.c" <<'SRC'
static inline int al(int n) { char *p = __builtin_alloca(n); p[0] = 1; return p[0]; }
static inline int outer(int n) { int inner(int k) { return k + n; } return inner(1); }
static inline int lab(int n) { static void *t[] = { &&l1 }; goto *t[0]; l1: return n; }
int f(int n) { __label__ out; inline int g(void) { goto out; } g(); return 0; out: return n; }
static inline int fwd(int a) { __builtin_return(__builtin_apply((void (*)())al, __builtin_apply_args(), 4)); }
static inline int old_va(__builtin_va_alist) int __builtin_va_alist; { return *(&__builtin_va_alist + 1); }
inline int shared(void) { { static int c; return ++c; } }
static inline int own(void) { static int c; return ++c; }
int use(void) { return al(2) + outer(3) + lab(4) + fwd(1) + old_va(1, 2) + shared() + own(); }
SRC
cat > "$work/want" <<'OUT'
in.c: In function `al':
in.c:1: warning: function using alloca cannot be inline
in.c: In function `outer':
in.c:2: warning: function with nested functions cannot be inline
in.c: In function `lab':
in.c:3: warning: function with label addresses used in initializers cannot inline
in.c: In function `g':
in.c:4: warning: function with nonlocal goto cannot be inline
in.c: In function `fwd':
in.c:5: warning: function using __builtin_apply_args or __builtin_return cannot be inline
in.c: In function `old_va':
in.c:6: warning: varargs function cannot be inline
in.c: In function `shared':
in.c:7: warning: function with static variables shared by its definitions in other units cannot be inline
OUT
(cd "$work" && "$M" -quiet -O -Winline -o out.s in.c 2>&1 </dev/null) |
  grep -v 'sorry, not implemented' > "$work/got"
same "-Winline reasons" "$work/want" "$work/got"
# A call that cannot be integrated (too few arguments for an old-style
# definition) is warned about once, at the callee and then at the call; the
# callee is then addressable and later calls are ordinary ones.
cat > "$work/call.c" <<'SRC'
static inline int old(a, b) int a, b; { return a + b; }
int use(void) { return old(1); }
int use2(void) { return old(1); }
SRC
cat > "$work/want" <<'OUT'
call.c: In function `use':
call.c:1: warning: inlining failed in call to `old'
call.c:2: warning: called from here
OUT
(cd "$work" && "$M" -quiet -O -Winline -o out.s call.c 2>&1 </dev/null) |
  grep -v 'sorry, not implemented' > "$work/got"
same "-Winline on a call that is not integrated" "$work/want" "$work/got"
# Without -Winline nothing is said.
(cd "$work" && "$M" -quiet -O -o out.s in.c 2>&1 </dev/null) | grep -v 'sorry, not implemented' > "$work/got"
if [ -s "$work/got" ]; then
  fail "warnings without -Winline"
  cat "$work/got"
fi
finish
