#!/bin/sh
# How the programs' time grows with the size of one construct: each row
# makes a valid input of N items and of 4N items, runs the program on both
# and prints the two times and their ratio (4.00x is linear growth). Where
# python3 is found the times are processor time and the peak memory of both
# runs and its ratio follow; else the times are elapsed time.
#   sh scaling.sh [BIN_DIR] [ROW...]
# Without ROW every row runs; a row's name is the first word of its line.
# SCALING_FACTOR (1 by default) multiplies every N.
B=${1:-${ORV_BIN:-build/bin}}
[ $# -gt 0 ] && shift
case $B in /*) ;; *) B=$(pwd)/$B ;; esac
factor=${SCALING_FACTOR:-1}
cpu_time=$(cd "$(dirname "$0")/.." && pwd)/cpu_time.py
command -v python3 >/dev/null 2>&1 && [ -f "$cpu_time" ] || cpu_time=
export B
D=$(mktemp -d "${TMPDIR:-/tmp}/scaling-bench.XXXXXX") || exit 1
trap 'rm -rf "$D"' EXIT
cd "$D" || exit 1

# gen KIND N: writes the input of N items of KIND on standard output.
gen() {
  awk -v kind="$1" -v n="$2" 'BEGIN {
    if (kind == "switch") {
      printf "int f(int x){switch(x){"
      for (i = 0; i < n; i++) printf "case %d: return %d;", i, i * 7 % 1000
      print "} return -1;}"
    } else if (kind == "sparseswitch") {
      printf "int f(int x){switch(x){"
      for (i = 0; i < n; i++) printf "case %d: return %d;", i * 40000, i % 1000
      print "} return -1;}"
    } else if (kind == "locals") {
      printf "int f(void){"
      for (i = 0; i < n; i++) printf "int v%d = %d;", i, i
      printf "return v0 + v%d;}\n", n - 1
    } else if (kind == "addrs") {
      print "void g(int *);"
      printf "int f(void){"
      for (i = 0; i < n; i++) printf "int v%d = %d;", i, i
      for (i = 0; i < n; i++) printf "g(&v%d);", i
      print "return v0;}"
    } else if (kind == "struct") {
      printf "struct s {"
      for (i = 0; i < n; i++) printf "int m%d;", i
      printf "} g;\nint f(void){return g.m%d;}\n", n - 1
    } else if (kind == "enum") {
      printf "enum e {E0"
      for (i = 1; i < n; i++) printf ",E%d", i
      printf "};\nint f(void){return E%d;}\n", n - 1
    } else if (kind == "labels") {
      printf "int f(int a){"
      for (i = 0; i < n; i++) printf "L%d: if (a == %d) goto L%d;", i, i, (i + 1) % n
      print "return a;}"
    } else if (kind == "compare") {
      printf "int f(int a, int b){return 0"
      for (i = 0; i < n; i++) printf " || a == b + %d", i
      print ";}"
    } else if (kind == "strcat") {
      printf "char *s ="
      for (i = 0; i < n; i++) printf " \"abcdefghij\""
      print ";"
    } else if (kind == "overload") {
      for (i = 0; i < n; i++) printf "struct T%d {}; int f(T%d) { return %d; }\n", i, i, i
      printf "int g(){ T%d t; return f(t); }\n", n - 1
    } else if (kind == "structnest") {
      for (i = 0; i < n; i++) printf "struct N%d { ", i
      printf "int x;"
      for (i = 0; i < n; i++) printf " };"
      print ""
    } else if (kind == "anonnest") {
      printf "struct s { "
      for (i = 0; i < n; i++) printf "struct { "
      printf "int x; "
      for (i = 0; i < n; i++) printf "} a; "
      printf "} v;\nint f(void){return v"
      for (i = 0; i < n; i++) printf ".a"
      print ".x;}"
    } else if (kind == "dtorreturns") {
      print "struct D { int v; D(int x) : v(x) {} ~D(); };"
      print "int g(int);"
      printf "int f(int a){"
      for (i = 0; i < n; i++) printf " D d%d(%d); if (a == %d) return %d;", i, i, i, i
      print " return g(a); }"
    } else if (kind == "inherit") {
      print "struct C0 { int x; };"
      for (i = 1; i < n; i++) printf "struct C%d : C%d { int m%d; };\n", i, i - 1, i
      printf "int g(){ C%d c; c.x = 1; return c.x; }\n", n - 1
    } else if (kind == "inheritwide") {
      print "struct C0 { int x; };"
      for (i = 1; i < n; i++)
        printf "struct D%d { int d%d; virtual void h%d() {} }; struct C%d : D%d, C%d { int m%d; };\n", i, i, i, i, i, i - 1, i
      printf "int g(){ C%d c; c.x = 1; return c.x; }\n", n - 1
    } else if (kind == "cleanups") {
      print "struct T { int v; T(int x) : v(x) {} ~T(); };"
      print "int yes(int);"
      printf "int f(int i){int r = 0; if (yes(i) && T(0).v"
      for (i = 1; i < n; i++) printf " + T(%d).v", i
      print " > 0) r++; return r;}"
    } else if (kind == "enumclass") {
      printf "struct A { enum E { e0"
      for (i = 1; i < n; i++) printf ",e%d", i
      printf " }; };\nint x = A::e%d;\n", n - 1
    } else if (kind == "methodchain") {
      print "struct B0 { int f() { return 0; } };"
      for (i = 1; i < n; i++) printf "struct B%d : B%d { int f() { return %d; } };\n", i, i - 1, i
      printf "int g(B0 *p) { return p->f(); }\nB%d b;\n", n - 1
    } else if (kind == "statics") {
      printf "struct A {"
      for (i = 0; i < n; i++) printf "static int s%d;", i
      print "};"
      for (i = 0; i < n; i++) printf "int A::s%d = %d;\n", i, i
    } else if (kind == "friends") {
      for (i = 0; i < n; i++) printf "int g%d(int);\n", i
      printf "class A { int x; "
      for (i = 0; i < n; i++) printf "friend int g%d(int);", i
      print "};"
    } else if (kind == "inlines") {
      printf "struct A {"
      for (i = 0; i < n; i++) printf "int f%d(int x) { return x + %d; }", i, i
      printf "};\nint g(A &a){ return a.f0(1) + a.f%d(2); }\n", n - 1
    } else if (kind == "overriders") {
      printf "struct A {"
      for (i = 0; i < n; i++) printf "virtual int f%d();", i
      printf "};\nstruct B : A {"
      for (i = 0; i < n; i++) printf "int f%d();", i
      print "};"
      for (i = 0; i < n; i += 50) printf "int B::f%d(){return %d;}\n", i, i
      print "B b;"
    } else if (kind == "handlers") {
      for (i = 0; i < n; i++) printf "struct E%d {};\n", i
      printf "int f(int x){ try { if (x) throw E0(); } "
      for (i = 0; i < n; i++) printf "catch (E%d) { return %d; } ", i, i
      print "return -1; }"
    } else if (kind == "sections") {
      for (i = 0; i < n; i++) printf ".section .s%d,\"a\"\n .long %d\n", i, i
    } else if (kind == "setchain") {
      print "s0 = 1"
      for (i = 1; i < n; i++) printf ".set s%d, s%d + 1\n", i, i - 1
      printf ".long s%d\n", n - 1
    } else if (kind == "rdesig") {
      printf "int a[%d] = {", n
      for (i = 0; i < n; i++) printf "%s[%d] = %d", (i ? "," : ""), n - 1 - i, i
      print "};"
    } else if (kind == "sdesig") {
      printf "struct s {"
      for (i = 0; i < n; i++) printf "int m%d;", i
      printf "} v = {"
      for (i = 0; i < n; i++) printf "%s.m%d = %d", (i ? "," : ""), n - 1 - i, i
      print "};"
    } else if (kind == "strings") {
      printf "char *t[] = {"
      for (i = 0; i < n; i++) printf "%s\"s%d\"", (i ? "," : ""), i
      print "};"
    } else if (kind == "knr") {
      printf "int f("
      for (i = 0; i < n; i++) printf "%sa%d", (i ? "," : ""), i
      printf ") "
      for (i = 0; i < n; i++) printf "int a%d;", i
      printf "{ return a0 + a%d; }\n", n - 1
    } else if (kind == "caserange" || kind == "callreturn" || kind == "callvoid" || kind == "loopswitch") {
      # A switch of case ranges, each returning a constant (caserange); every
      # return after the same call insn, only the pushed arguments before it
      # differing (callreturn); every jump to the end made a return after the
      # same call insn (callvoid); calls in a loop, many labels in one loop
      # (loopswitch).
      decl["callreturn"] = "int g(int);\n"; decl["callvoid"] = "void g(int);\n"; decl["loopswitch"] = "int g(int);\n"
      head["caserange"] = head["callreturn"] = "int f(int x){switch(x){"
      head["callvoid"] = "void f(int x){switch(x){"
      head["loopswitch"] = "int f(int n){int s = 0, i; for (i = 0; i < n; i++) switch(i){"
      body["caserange"] = "return %d;"; body["callreturn"] = "return g(%d);"
      body["callvoid"] = "g(%d); break;"; body["loopswitch"] = "s += g(%d); break;"
      tail["caserange"] = tail["callreturn"] = "} return -1;}"
      tail["callvoid"] = "}}"; tail["loopswitch"] = "} return s;}"
      printf "%s%s", decl[kind], head[kind]
      for (i = 0; i < n; i++) printf "case %d ... %d: " body[kind], i * 10, i * 10 + 5, i
      print tail[kind]
    } else if (kind == "callgoto") {
      # Every jump to one label follows the same call insn.
      print "void g(int); int y;"
      printf "void f(int x){"
      for (i = 0; i < n; i++) printf "if (x == %d) { g(%d); goto out; }", i * 3, i
      print "y = 2; out: y = 1;}"
    } else if (kind == "cgoto" || kind == "cgotocall") {
      # A computed goto to many labels, each returning a constant or (with
      # cgotocall) the value of a call of one function.
      call = kind == "cgotocall"
      label = call ? "l%d: return g(%d);" : "l%d: return %d;"
      printf "%sint f(int i){ static void *t[] = {", (call ? "int g(int);\n" : "")
      for (i = 0; i < n; i++) printf "%s&&l%d", (i ? "," : ""), i
      printf "}; goto *t[i];"
      for (i = 0; i < n; i++) printf label, i, i
      print "}"
    } else if (kind == "block") {
      printf "int f(int x){"
      for (i = 0; i < n; i++) printf "x = x * 3 + 1; "
      print "return x;}"
    } else if (kind == "callglobals" || kind == "callall") {
      # One basic block of calls, each passing a global (and with callall a
      # string and a local too): a generated harness that hashes every global.
      print "void f1(int); void f3(unsigned long long, const char *, int);"
      for (i = 0; i < n; i++) printf "int g_%d = %d;\n", i, i
      printf "int main(void) { int k = 0;"
      for (i = 0; i < n; i++)
        if (kind == "callglobals") printf " f1(g_%d);", i
        else printf " f3(g_%d, \"g_%d\", k);", i, i
      print " return 0; }"
    } else if (kind == "members") {
      for (i = 0; i < n; i++) printf "m%d.o\n", i
    }
  }'
}

now() { date +%s%N; }

# run_row NAME KIND N COMMAND: times COMMAND (with IN standing for the input
# file) on inputs of N and 4N items.
run_row() {
  name=$1 kind=$2 n=$(($3 * factor)) cmd=$4
  t=
  for m in $n $((n * 4)); do
    case $kind in
      setchain|sections) ext=s ;; overload|structnest|anonnest|dtorreturns|inherit|inheritwide|cleanups|enumclass|methodchain|statics|friends|inlines|overriders|handlers) ext=ii ;;
      members) ext=list ;; *) ext=i ;;
    esac
    gen "$kind" "$m" > "in.$ext"
    [ "$kind" = members ] && make_archive in.list
    run=$(echo "$cmd" | sed "s|IN|in.$ext|g")
    if [ -n "$cpu_time" ]; then
      python3 "$cpu_time" cpu.txt "$run > out.txt 2> err.txt" ||
        { echo "$name: failed at $m: $(head -3 err.txt)"; return; }
      t="$t $(cat cpu.txt)"
    else
      t0=$(now)
      eval "$run" > out.txt 2> err.txt ||
        { echo "$name: failed at $m: $(head -3 err.txt)"; return; }
      t1=$(now)
      t="$t $(( (t1 - t0) / 1000000 ))"
    fi
  done
  echo "$t" | awk -v l="$name" -v n="$n" '{
    line = sprintf("%-22s %8d items %8d ms, %8d items %8d ms, growth %.2fx", l, n, $1, 4 * n, NF == 4 ? $3 : $2,
                   NF == 4 ? ($1 > 0 ? $3 / $1 : 0) : ($1 > 0 ? $2 / $1 : 0))
    if (NF == 4) line = line sprintf(", peak %d KB to %d KB, %.2fx", $2, $4, ($2 > 0 ? $4 / $2 : 0))
    print line }'
}

# make_archive LIST: an archive a.a of one small object per name of LIST.
make_archive() {
  rm -rf members a.a && mkdir members
  echo "int x;" > one.c
  printf '\t.data\n\t.long 1\n' > one.s
  "$B/kettrim" -o one.o one.s
  while read -r m; do cp one.o "members/$m"; done < "$1"
  (cd members && ls | xargs "$B/quenby" q ../a.a)
  tr '\n' ' ' < "$1" > names.txt
}

rows='
switch_O0 switch 25000 $B/morvin -quiet -O0 IN -o out.s
switch_O2 switch 25000 $B/morvin -quiet -O2 IN -o out.s
switch_tarvek switch 25000 $B/tarvek -quiet -O0 IN -o out.s
sparseswitch_O2 sparseswitch 3125 $B/morvin -quiet -O2 IN -o out.s
sparseswitch_O1 sparseswitch 3125 $B/morvin -quiet -O1 IN -o out.s
locals_O0 locals 12500 $B/morvin -quiet -O0 IN -o out.s
addrs_O0 addrs 5000 $B/morvin -quiet -O0 IN -o out.s
addrs_O2 addrs 1250 $B/morvin -quiet -O2 IN -o out.s
struct_O2 struct 12500 $B/morvin -quiet -O2 IN -o out.s
struct_tarvek struct 6250 $B/tarvek -quiet -O0 IN -o out.s
enum_O0 enum 25000 $B/morvin -quiet -O0 IN -o out.s
labels_O2 labels 12500 $B/morvin -quiet -O2 IN -o out.s
labels_tarvek labels 12500 $B/tarvek -quiet -O2 IN -o out.s
compare_O0 compare 1000 $B/morvin -quiet -O0 IN -o out.s
strcat_O0 strcat 25000 $B/morvin -quiet -O0 IN -o out.s
overload_tarvek overload 5000 $B/tarvek -quiet -O0 IN -o out.s
structnest_tarvek structnest 600 $B/tarvek -quiet -O0 IN -o out.s
structnest_morvin structnest 300 $B/morvin -quiet -O0 IN -o out.s
anonnest_tarvek anonnest 1000 $B/tarvek -quiet -O0 IN -o out.s
dtorreturns_tarvek dtorreturns 250 $B/tarvek -quiet -O0 IN -o out.s
inherit_tarvek inherit 1250 $B/tarvek -quiet -O0 IN -o out.s
inheritwide_tarvek inheritwide 100 $B/tarvek -quiet -O0 IN -o out.s
cleanups_tarvek cleanups 250 $B/tarvek -quiet -O -fhandle-exceptions IN -o out.s
enumclass_tarvek enumclass 12500 $B/tarvek -quiet -O0 IN -o out.s
methodchain_tarvek methodchain 250 $B/tarvek -quiet -O0 IN -o out.s
statics_tarvek statics 5000 $B/tarvek -quiet -O0 IN -o out.s
friends_tarvek friends 5000 $B/tarvek -quiet -O0 IN -o out.s
inlines_tarvek inlines 5000 $B/tarvek -quiet -O0 IN -o out.s
overriders_tarvek overriders 5000 $B/tarvek -quiet -O0 IN -o out.s
handlers_tarvek handlers 2000 $B/tarvek -quiet -O0 -fhandle-exceptions IN -o out.s
setchain_kettrim setchain 250000 $B/kettrim -o out.o IN
sections_kettrim sections 5000 $B/kettrim -o out.o IN
rdesig_O0 rdesig 12500 $B/morvin -quiet -O0 IN -o out.s
sdesig_O0 sdesig 6250 $B/morvin -quiet -O0 IN -o out.s
strings_O0 strings 25000 $B/morvin -quiet -O0 IN -o out.s
knr_O0 knr 12500 $B/morvin -quiet -O0 IN -o out.s
caserange_O2 caserange 2500 $B/morvin -quiet -O2 IN -o out.s
cgoto_O2 cgoto 2500 $B/morvin -quiet -O2 IN -o out.s
callreturn_O2 callreturn 1000 $B/morvin -quiet -O2 IN -o out.s
callvoid_O2 callvoid 1000 $B/morvin -quiet -O2 IN -o out.s
callgoto_O2 callgoto 1000 $B/morvin -quiet -O2 IN -o out.s
cgotocall_O2 cgotocall 1000 $B/morvin -quiet -O2 IN -o out.s
loopswitch_O2 loopswitch 1000 $B/morvin -quiet -O2 IN -o out.s
block_O2 block 2000 $B/morvin -quiet -O2 IN -o out.s
callglobals_O2 callglobals 1600 $B/morvin -quiet -O2 IN -o out.s
callall_O2 callall 1600 $B/morvin -quiet -O2 IN -o out.s
callall_O3_unroll callall 1600 $B/morvin -quiet -O3 -funroll-loops IN -o out.s
callall_tarvek callall 1600 $B/tarvek -quiet -O2 IN -o out.s
quenby_t members 5000 $B/quenby t a.a $(cat names.txt)
quenby_p members 5000 $B/quenby p a.a $(cat names.txt)
quenby_x members 5000 $B/quenby x a.a $(cat names.txt)
quenby_m members 5000 $B/quenby m a.a $(cat names.txt)
'
echo "$rows" | while read -r name kind n cmd; do
  [ -n "$name" ] || continue
  if [ $# -gt 0 ]; then
    case " $* " in *" $name "*) ;; *) continue ;; esac
  fi
  run_row "$name" "$kind" "$n" "$cmd"
done
