#!/bin/sh
# Hostile inputs found by mutation: each must end in time with the status
# given and the message given (none: the unit compiles), never with a crash,
# a sanitizer report or an endless run.
# Table: name | morvin options | input file | expected status | text expected in the messages.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"
cd "$work" || exit 1

repeat() { awk -v n="$2" -v s="$1" 'BEGIN { for (i = 0; i < n; i++) printf "%s", s }'; }

printf 'int f(void) { int b = ({ ; }); return b; }\n' >stmt_expr_value.c
printf 'int f(void) { return *({ ; }); }\n' >stmt_expr_deref.c
printf 'int f(void) { static void *p = &&l; l: return p != 0; }\n' >label_in_static.c
printf 'void f(void) { int x; x = ; volatile int x; }\n' >volatile_after_error.c
printf 'int b; int f(void) { return b ?: 1; }\nint g(int c) { return c ?: 1; }\n' >elvis.c
printf 'int g(void) __attribute__((mode(DI)));\nint __attribute__((mode(DI))) h(void) { return 0; }\n' >mode_function.c
# Enough statements before the broken declaration to start a new chunk of
# the function's storage.
{ printf 'void f(void) {\n'; repeat 'int a = 1;\n' 3000; printf '{ long }\n}\nint after;\n'; } >no_declarator.c
{ printf 'int x=+1'; repeat '+1' 2000; printf "'\n"; } >trace_constant.c
printf 'char *s = "\\xaaaaaaaa";\nint c = L\047\\xaaaaaaaaaaaa\047;\n' >hex_escape.c
printf '# 2147483648 "x.c"\nint x;\n' >marker_too_big.c
printf '# 2147483647 "x.c"\nint x;\nint y;\n' >marker_at_limit.c
printf 'int big(int a, int a);\nint big2(int a, int b, int a, int a) { return a + b; }\n' >parm_twice.c
{ printf 'int f(int x) { return (x'; repeat ',x' 50000; printf '); }\n'; } >comma_50000.c
{ printf 'int g(); int f(int x) { return g(x'; repeat ',x' 50000; printf '); }\n'; } >args_50000.c
printf 'void f(void) { static int a[] = {1, 2}; static int a[] = {1, 2}; static int a[] = {1, 2}; }\n' >static_arrays.c
# A syntax error inside a switch of a function with floating values: the
# register-stack pass meets a jump to a label that was never emitted.
printf 'double f(int n) {\n double t = 0;\n switch (n) {\n case 0: t += 1; break;\n case 1: t += (sizeof(\001 double)); break;\n }\n }\n' >switch_error_float.c
# The input ends inside a nested function of a function redefined after a
# syntax error: the file's end met a function that was never saved.
printf 'void use (void) { extern int later (); later (1); undeclared ( = {100, 7};\nstruct point { int x, y; };\nvoid use (void) { extern int later ()' >eof_in_nested.c
# A chain of one operator grows the tree a level per operator: 4,000 are
# compiled, 30,000 are an error; a chain of constants folds as it is read.
{ printf 'int f(int a) { return a'; repeat ' + a' 4000; printf '; }\n'; } >sum_4000.c
{ printf 'int f(int a) { return a'; repeat ' + a' 30000; printf '; }\n'; } >sum_30000.c
{ printf 'int x = 1'; repeat ' + 1' 30000; printf ';\n'; } >constant_sum_30000.c
# An iterator whose declaration a syntax error cut short, used by two
# statements of a function.
printf '__iterator__ c=;\nint f(void) { c; c; return 0; }\n' >broken_iterator.c
# A machine attribute written inside two functions on a function declared
# outside them: the attribute lists of the shared type were made on the
# first function's storage.
printf 'int g(int);\nint f(void) { int g(int) __attribute__((stdcall)); return 0; }\nint k(void) { int g(int) __attribute__((stdcall)); return 0; }\n' >attribute_in_functions.c
# Attributes given while a function's storage was current, after errors:
# the type-sharing table's entry for the new permanent type was made there.
printf '%s\n' 'nt e(int k){bk;nd(k)*2;}int r=dd);i int s(int){int s=kn;}int r;te(n);ae 0;+en;}int in(void){printf("",er(b,t c __attribute__(regparm;int peer_regs2(int an c)__attribute__((regparm(3)));int peer_regs2(int a,int)__attribute__((regparm(2)));int d(int)__attribute__((stdcall))}peer_regs2(int,int)' >hash_entry_in_function.c
# A function's first extern declaration of a name, whose type is a tag the
# function made, is met again by an implicit declaration after the function.
printf '%s\n' 'f()int s(const);int u{signed:4;long f;short f;union u 1"";int r(const,char*);int p(const char*);int r(int);struct r swap()__attribute__(())}q=swap(' >extern_of_local_tag.c
# The parameter tags of a nested function, made on the storage of the
# function around it, are reached by a declarator after that function.
awk 'BEGIN { print "void n(void) {"; for (i = 0; i < 3000; i++) print " int a" i " = 1;";
  print " void w(struct r *p) {}"; for (i = 0; i < 3000; i++) print " int b" i " = 2;"; print "}\nint g(int);" }' >nested_parm_tags.c
# The input ends inside a function after a nested function called a
# deferred inline one: the inline function was written at the end of the
# file on top of the unfinished function's storage (a bare abort).
printf '%s\n' 'q(){}static inline int clamp(){}o(n){static n(struct p){}static inline int m(int n,...){("",clamp());}static double p(double,double,int)' >eof_after_inline_use.c
# An iterator used outside every loop once a loop over it has ended: its
# counter had been dropped.
printf 'int f(void) { __iterator__ i = 5; for (i) ; for (i = 0; i < 2; i++) ; return i; }\n__iterator__ g = 3;\nint h(void) { g; return g; }\nint k(void) { return g; }\n' >iterator_after_loop.c
# The back end at the option levels that reached its faults.
printf 'int big(long long x) {\n switch (x) { case 1: case 2: case 4: case 5: return 1; }\n return 0;\n}\n' >switch_longlong.c
printf 'struct S { unsigned f0 : 7; int f1 : 9; };\nextern struct S s[];\nint f(void) { s[-3].f1 = 5; return s[-1].f0 + s[-2].f1; }\nint g(void) { return s[268435455].f0 + s[-268435456].f1; }\n' >bitfield_index.c
# Bit-fields of elements past the end of an array (valid: undefined only if
# it runs): reads, stores and compound assignments, one element and far past.
printf 'struct s { int a : 4; } b[1];\nint c(void) { return b[1].a; }\nvoid d(int v) { b[1000].a = v; b[1].a += 2; }\n' >bitfield_past_end.c
# Block copies whose pointer arguments are integers (the warning, then an
# inline copy): memcpy's destination or source, and strcpy's destination.
printf 'int a; char d[8];\nvoid b(void) { __builtin_memcpy(a, "", 5); }\nvoid c(void) { __builtin_memcpy(d, a, 5); __builtin_strcpy(a, "x"); }\n' >memcpy_int_argument.c
printf 'long long f(long long x) { return x << 127; }\nlong long g(long long x) { return x >> 64; }\nunsigned long long h(unsigned long long x) { return x >> 200; }\n' >shift_too_far.c
printf 'struct seven { char c[1000000007]; };\nint sum7(struct seven s, int k) { return k; }\n' >big_struct_parm.c
printf 'struct S4 { unsigned short f0; unsigned long long f7; };\nstruct S4 g[3][5][4];\nvoid f(void) { const unsigned long long *l[10] = { &g[2][4][1].f7, &g[1][3][2].f7 }; }\n' >const_hash.c
printf 'double scale(double n) {\n double r;\n __asm__("" : "=t"(r) : "u"(n));\n return r;\n}\n' >asm_t_u.c
printf 'double both(double a, double b) {\n double r;\n __asm__("fscale" : "=t"(r) : "0"(a), "u"(b));\n return r;\n}\n' >asm_t_u_pair.c
# The inputs of the parser's error recovery at -O2 -fpic: a loop, and a
# switch, whose bodies a statement expression cut short.
printf 'total(){while(0)s=(()(())()(((int)))));\n' >loop_after_errors.c
printf 'int f(int x){switch(x){case 1: case 2: case 3: case 4: case 5: x=(()(())()(((int)))));}}\n' >switch_after_errors.c
# Each statement doubled the combiner's work, each comparison fold's.
{ printf 'int g(int x) {\n'; i=0; while [ $i -lt 60 ]; do printf 'x = x * 3 + %d;\n' $i; i=$((i + 1)); done; printf 'return x; }\n'; } >combine_chain.c
{ printf 'int f(int a, int b) { return a'; repeat '<b' 60; printf '; }\n'; } >compare_chain.c
{ printf 'int f(int a, int b) { return a'; repeat '<b' 2000; printf '; }\n'; } >compare_chain_2000.c
# A line number of two thousand million in every function, with -g.
{ printf '# 2000000000 "x.c"\n'; i=0; while [ $i -lt 200 ]; do printf 'int f%d(int a) { return a + %d; }\n' $i $i; i=$((i + 1)); done; } >line_marker_g.c
printf 'void *f(void) { return __builtin_return_address(4096); }\n' >frames_4096.c
printf 'void *f(void) { return __builtin_return_address(65535); }\nvoid *g(void) { return __builtin_frame_address(10000000000); }\n' >frames_too_many.c
{ printf 'int a'; repeat '[1]' 100000; printf ';\n'; } >dimensions_100000.c

# Host arithmetic of the target's 32-bit values, which wraps: an address
# offset, a divisor of 2^31, an induction product, a shift count and a block
# size of INT_MAX.
printf 'struct s { int a; char b; };\nint p;\nchar r;\nvoid f(void) { struct s v = *(struct s *)(p + 2147483647); r = v.b; }\n' >offset_wraps.c
printf 'static int id(int c) { return c; }\nunsigned q(unsigned a) { return a / id(-2147483647 - 1); }\nunsigned m(unsigned a) { return a %% id(-2147483647 - 1); }\n' >divisor_2_31.c
printf 'int use(int);\nvoid f(void) { int i; for (i = 0;; i++) use(2147483647 * i); }\n' >giv_product_wraps.c
printf 'int f(int i) { return (i << 2147483647) < 9; }\nint g(int i) { for (i <<= 2147483647; i < 9; i++) if (i == 3) return i; return 0; }\n' >shift_int_max_compare.c
printf 'void *f(void *a) { return __builtin_apply((void (*)())f, a, 2147483647); }\n' >apply_int_max.c

# A parse error right after the parenthesis that might begin a statement
# expression, in a switch and before a nested declaration with -g.
printf 'int a;\nint f(void) {\n switch (a)\n default:\n ();\n return 0;\n}\n' >paren_in_switch.c
printf 'int f(void) {\n int seen = ();\n void note(int k);\n return 0;\n}\n' >paren_before_nested_decl.c
# Calls of inline functions whose later declarations conflicted: no value,
# or a value in a register where the call expects one in memory.
printf 'void a(void) {}\nint a();\nint b(void) { return a(); }\nint c(void) { return 1; }\nstruct s { int x[9]; } c();\nint d(void) { return c().x[1]; }\n' >inline_conflicting.c

# Chains of other operators than the binary ones: comma expressions whose
# operands are reads of a volatile, member references through pointers and
# sums of products are held to the same depth limit.
{ printf 'volatile int a; void f(void) { a'; repeat ',a' 6000; printf '; }\n'; } >comma_volatile_6000.c
{ printf 'int a; void f(void) { a'; repeat ',a' 6000; printf '; }\n'; } >comma_plain_6000.c
{ printf 'volatile int a; int f(void) { if (a'; repeat ',a' 6000; printf ') return 1; return 0; }\n'; } >comma_in_condition_6000.c
{ printf 'struct s { struct s *n; int v; } *p;\nint g(void) { return p'; repeat '->n' 6000; printf '%s\n' '->v; }'; } >member_chain_6000.c
{ printf 'int g(int a) { return a * a'; repeat ' + a * a' 6000; printf '; }\n'; } >product_sum_6000.c
{ printf 'volatile int a; void f(void) { a'; repeat ',a' 3000; printf '; }\n'; } >comma_volatile_3000.c
# Sizes of 2^32 bits and more; objects, frames and initialisers beyond the
# largest object.
printf 'char a[0x20000000];\nunsigned long n = sizeof a;\nstruct s { char x[0x10000000]; int y; } d;\nint f(void) { return d.y; }\n' >size_512mb.c
printf 'int a[0x20000000];\n' >array_2gb.c
printf 'struct s { char x[0x7fffffff]; char y[0x7fffffff]; } v;\n' >struct_4gb.c
printf 'int f(void) { char x[0x7fffffff]; char y[0x7fffffff]; return x[1] + y[1]; }\n' >frame_4gb.c
printf 'int a[] = {[0x40000000] = 1};\n' >index_2_30.c
printf 'char b[] = {5, [0x80000000] = 2};\n' >index_2_31.c
# Initialisers that an earlier error left with an invalid element.
printf 'struct Z;\nstruct W { int k; struct Z z; };\nint g(void) { struct W w = {3, 4}; return w.k; }\n' >init_incomplete_field.c
printf 'struct P { int *p; int q[4]; };\nvoid h(void) { struct P v = {0.0, {1, 2, 3, 4}}; }\n' >init_pointer_from_double.c
# Arguments of 2 GB, and an argument list past it: refused as a frame too
# large, in a definition and at a call.
printf 'struct B { char c[0x7fffffff]; };\nvoid take(struct B b) { }\n' >argument_2gb_definition.c
printf 'struct B { char c[0x7fffffff]; };\nvoid take(struct B);\nextern struct B b;\nint call(void) { take(b); return 0; }\n' >argument_2gb_call.c
# A structure of 2^31 bytes through its members, returned and passed at a
# call.
printf 'struct c { char buf[0x7fffffff]; char d; };\nstruct c e(void);\nvoid i(struct c);\nvoid f(void) { i(e()); }\nint g(void) { return e().d; }\n' >struct_members_2gb_returned.c
# A byte stored into a union that lives in a register pair, read from a
# union whose only value is the constant 0 (valid, if indeterminate).
printf 'int c;\nunion d { long long e; char f[8]; };\nunion d g() { union d a, b; b.e = 0; a.f[4] = b.f[4]; c = a.e; return a; }\n' >union_pair_byte.c
printf 'struct H { char c[0x60000000]; };\nint take(struct H a, struct H b) { return 1; }\nextern struct H h;\nint call(void) { return take(h, h); }\n' >arguments_3gb.c
# A local initialiser of a structure whose member of 2^31-1 bytes is
# followed by one of incomplete type.
printf 'void g(void)\n{\n  struct { char s[0x7fffffff]; struct u t; } x = { "", 0 };\n}\n' >init_2gb_then_incomplete.c
# A label used but never defined, whose jump goes with the code around it.
printf 'int f(int x)\n{\n  while (y)\n    goto out;\n  return x;\n}\n' >label_undefined_dwarf.c
# A nested definition cut short by a parse error, whose parameter level
# already holds the tags of its declarator.
printf 'int f(int x)\n{\n  int g(struct t, int y) k;\n  return x;\n}\n' >nested_parm_tags_error.c
# Increments and decrements of complex values that are not lvalues: the
# real part was reported, and no value is built from it.
printf '__complex__ double f(void) { return --f(); }\n' >complex_decrement_call.c
printf '__complex__ int v; __complex__ int f(void) { return (v + v)++; }\n' >complex_increment_sum.c
printf 'struct G { __complex__ float m; } g(void);\n__complex__ float f(void) { return ++g().m; }\n' >complex_increment_member.c
printf 'typedef __complex__ double T; T v;\nT f(void) { return --(__typeof__(v))v; }\n' >complex_decrement_cast.c
# A nested function's goto to a label inside the loop of its parent (valid).
printf 'int n;\nvoid a(void) {\n  __label__ b;\n  void c(void) { goto b; }\n  while (n < 10) { n++; c(); b: ; }\n}\n' >nonlocal_label_in_loop.c

while IFS='|' read -r name args file want_rc want_err; do
  # shellcheck disable=SC2086
  timeout 120 "$M" -quiet $args "$file" -o out.s >out 2>err
  rc=$?
  [ "$rc" = "$want_rc" ] || { fail "$name: status $rc, expected $want_rc"; head -5 err; }
  if [ -n "$want_err" ]; then
    grep -qF -- "$want_err" err || { fail "$name: no \"$want_err\" in:"; head -5 err; }
  fi
  grep -q 'internal error' err && { fail "$name: internal error:"; grep -m 1 'internal error' err; }
  # Under the sanitizers a report is a failure whatever the status.
  if grep -q -e 'runtime error:' -e 'Sanitizer' err; then
    fail "$name: sanitizer report:"; grep -m 3 -e 'runtime error:' -e 'Sanitizer' err
  fi
done <<'TABLE'
stmt_expr_value||stmt_expr_value.c|33|void value not ignored as it ought to be
stmt_expr_deref||stmt_expr_deref.c|33|void value not ignored as it ought to be
label_in_static||label_in_static.c|0|
volatile_after_error||volatile_after_error.c|33|redeclaration of `x'
elvis||elvis.c|0|
mode_function||mode_function.c|0|warning: `mode' attribute ignored
no_declarator||no_declarator.c|33|parse error before `}'
trace_constant|-dy|trace_constant.c|33|parse error before character constant
hex_escape||hex_escape.c|0|escape sequence out of range for character
marker_too_big||marker_too_big.c|33|marker_too_big.c:1: line number out of range
marker_at_limit||marker_at_limit.c|33|line number out of range
parm_twice||parm_twice.c|33|redeclaration of `a'
comma_50000||comma_50000.c|0|
args_50000||args_50000.c|0|
static_arrays||static_arrays.c|33|redeclaration of `a'
switch_error_float||switch_error_float.c|33|parse error before character 01
eof_in_nested||eof_in_nested.c|33|parse error at end of input
sum_4000||sum_4000.c|0|
sum_30000||sum_30000.c|33|expression nested too deeply
constant_sum_30000||constant_sum_30000.c|0|
broken_iterator||broken_iterator.c|33|parse error before `;'
attribute_in_functions||attribute_in_functions.c|0|
iterator_after_loop||iterator_after_loop.c|0|
eof_after_inline_use||eof_after_inline_use.c|33|parse error at end of input
nested_parm_tags|-fsyntax-only|nested_parm_tags.c|0|
extern_of_local_tag||extern_of_local_tag.c|33|parse error before `}'
hash_entry_in_function|-traditional|hash_entry_in_function.c|33|parse error at end of input
switch_longlong_pic|-fpic|switch_longlong.c|0|
switch_longlong_pic_O2|-O2 -fpic|switch_longlong.c|0|
bitfield_index|-O0|bitfield_index.c|0|
bitfield_index_O2|-O2|bitfield_index.c|0|
bitfield_past_end|-O0|bitfield_past_end.c|0|
bitfield_past_end_O2|-O2|bitfield_past_end.c|0|
memcpy_int_argument|-O0|memcpy_int_argument.c|0|warning: passing arg 1 of `__builtin_memcpy' makes pointer from integer without a cast
memcpy_int_argument_O2|-O2|memcpy_int_argument.c|0|warning: passing arg 2 of `__builtin_memcpy' makes pointer from integer without a cast
memcpy_int_argument_strcpy_O2|-O2|memcpy_int_argument.c|0|warning: passing arg 1 of `__builtin_strcpy' makes pointer from integer without a cast
shift_too_far_O2|-O2|shift_too_far.c|0|warning: left shift count >= width of type
big_struct_parm|-O0|big_struct_parm.c|0|
big_struct_parm_traditional|-traditional|big_struct_parm.c|33|size of array `c' is too large
const_hash|-O2|const_hash.c|0|
asm_t_u|-O2|asm_t_u.c|33|asm input constrained below the values of the register stack
asm_t_u_pair|-O2|asm_t_u_pair.c|0|
loop_after_errors|-O2 -fpic|loop_after_errors.c|33|parse error before `)'
switch_after_errors|-O2 -fpic|switch_after_errors.c|33|parse error before `)'
combine_chain|-O2|combine_chain.c|0|
combine_chain_expensive|-O1 -fexpensive-optimizations|combine_chain.c|0|
compare_chain|-O0|compare_chain.c|0|
compare_chain_O2|-O2|compare_chain.c|0|
compare_chain_2000|-O0|compare_chain_2000.c|0|
line_marker_g|-g|line_marker_g.c|33|line number out of range
frames_4096|-O2|frames_4096.c|0|
frames_too_many|-O2|frames_too_many.c|33|argument of `__builtin_return_address' too large
dimensions_100000|-g|dimensions_100000.c|0|
dimensions_100000_dwarf|-gdwarf|dimensions_100000.c|0|
offset_wraps_O2|-O2|offset_wraps.c|0|
divisor_2_31_O3|-O3|divisor_2_31.c|0|
giv_product_wraps_O2|-O2|giv_product_wraps.c|0|
shift_int_max_compare_O2|-O2|shift_int_max_compare.c|0|warning: left shift count >= width of type
apply_int_max|-O0|apply_int_max.c|0|
paren_in_switch|-O0|paren_in_switch.c|33|parse error before `)'
paren_in_switch_O2|-O2|paren_in_switch.c|33|parse error before `)'
paren_before_nested_decl_g|-g|paren_before_nested_decl.c|33|parse error before `)'
inline_conflicting_O3|-O3|inline_conflicting.c|33|conflicting types for `c'
comma_volatile_6000|-O0|comma_volatile_6000.c|33|expression nested too deeply
comma_volatile_6000_O2|-O2|comma_volatile_6000.c|33|expression nested too deeply
comma_volatile_global|-O2 -fvolatile-global|comma_plain_6000.c|33|expression nested too deeply
comma_plain_6000|-O0|comma_plain_6000.c|0|
comma_in_condition_6000|-O0|comma_in_condition_6000.c|33|expression nested too deeply
member_chain_6000|-O0|member_chain_6000.c|33|expression nested too deeply
product_sum_6000|-O0|product_sum_6000.c|33|expression nested too deeply
product_sum_6000_O2|-O2|product_sum_6000.c|33|expression nested too deeply
comma_volatile_3000|-O0|comma_volatile_3000.c|0|
size_512mb|-O0|size_512mb.c|0|
array_2gb|-O0|array_2gb.c|33|size of array `a' is too large
struct_4gb|-O0|struct_4gb.c|33|size of variable `v' is too large
frame_4gb|-O0|frame_4gb.c|33|size of the stack frame is too large
index_2_30|-O0|index_2_30.c|33|array index in initializer for `a' is too large
index_2_31|-O0|index_2_31.c|33|array index in initializer for `b' is too large
init_incomplete_field|-O0|init_incomplete_field.c|33|field `z' has incomplete type
init_incomplete_field_O2|-O2 -fpic|init_incomplete_field.c|33|field `z' has incomplete type
init_pointer_from_double|-O0|init_pointer_from_double.c|33|incompatible types in initialization
init_pointer_from_double_g|-O2 -g|init_pointer_from_double.c|33|incompatible types in initialization
argument_2gb_definition|-O0|argument_2gb_definition.c|33|size of the stack frame is too large
argument_2gb_definition_O2|-O2|argument_2gb_definition.c|33|size of the stack frame is too large
argument_2gb_call|-O0|argument_2gb_call.c|33|size of the stack frame is too large
argument_2gb_call_O2|-O2|argument_2gb_call.c|33|size of the stack frame is too large
arguments_3gb|-O0|arguments_3gb.c|33|size of the stack frame is too large
struct_members_2gb_returned|-O0|struct_members_2gb_returned.c|33|size of the stack frame is too large
struct_members_2gb_returned_O2|-O2|struct_members_2gb_returned.c|33|size of the stack frame is too large
init_2gb_then_incomplete|-O0|init_2gb_then_incomplete.c|33|field `t' has incomplete type
init_2gb_then_incomplete_O2|-O2|init_2gb_then_incomplete.c|33|field `t' has incomplete type
label_undefined_dwarf_O1|-O1 -gdwarf|label_undefined_dwarf.c|33|label `out' used but not defined
label_undefined_dwarf_O2|-O2 -gdwarf|label_undefined_dwarf.c|33|label `out' used but not defined
nested_parm_tags_error|-O0|nested_parm_tags_error.c|33|parm types given both in parmlist and separately
nested_parm_tags_error_O2|-O2|nested_parm_tags_error.c|33|parm types given both in parmlist and separately
nested_parm_tags_error_g|-O0 -g|nested_parm_tags_error.c|33|parm types given both in parmlist and separately
union_pair_byte_O1|-O1|union_pair_byte.c|0|
union_pair_byte_O2|-O2|union_pair_byte.c|0|
union_pair_byte_pic|-O2 -fpic|union_pair_byte.c|0|
union_pair_byte_no_fp|-O2 -fomit-frame-pointer|union_pair_byte.c|0|
complex_decrement_call|-O0|complex_decrement_call.c|33|invalid lvalue in decrement
complex_decrement_call_O2|-O2|complex_decrement_call.c|33|invalid lvalue in decrement
complex_increment_sum|-O0|complex_increment_sum.c|33|invalid lvalue in increment
complex_increment_member|-O2|complex_increment_member.c|33|invalid lvalue in increment
complex_decrement_cast|-O0|complex_decrement_cast.c|33|invalid lvalue in decrement
nonlocal_label_in_loop_O1|-O1|nonlocal_label_in_loop.c|0|
nonlocal_label_in_loop_O2|-O2|nonlocal_label_in_loop.c|0|
nonlocal_label_in_loop_unrolled|-O2 -funroll-loops|nonlocal_label_in_loop.c|0|
TABLE

# The sizes of 2^32 bits and more are exact: the size of the array, its
# sizeof and the address of a field past 256 MB (clang -m32 gives the same).
"$M" -quiet -O0 size_512mb.c -o size_512mb.s 2>/dev/null
grep -q 'comm[[:space:]]*a,536870912,' size_512mb.s || fail "size_512mb: no .comm a,536870912"
grep -q 'long 536870912' size_512mb.s || fail "size_512mb: sizeof a is not 536870912"
grep -q 'comm[[:space:]]*d,268435460,' size_512mb.s || fail "size_512mb: no .comm d,268435460"
grep -q '268435456' size_512mb.s || fail "size_512mb: d.y is not read at offset 268435456"
finish
