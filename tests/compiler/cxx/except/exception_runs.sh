#!/bin/sh
# tarvek on exception handling: the message without -fhandle-exceptions,
# and with it the exception table, its registration and the unit's own
# "__throw", checked in the assembly and, through kettrim, in the object
# with llvm-readelf and llvm-nm (those checks skip when the peers are
# missing).
. "$(dirname "$0")/../message_check.sh"
K="$ORV_BIN/kettrim"

want "in.ii:2: warning: \`catch', \`throw', and \`try' are all C++ reserved words
in.ii:2: exception handling disabled, use -fhandle-exceptions to enable.
"
check "every exception construct without the option: one message" <<'EOF'
void f(int x) {
  try { if (x) throw x; }
  catch (int) { }
  throw;
}
EOF
if grep -q '__eh_\|__throw\|__register_exceptions\|kiv_except_table' "$work/out.s" 2>/dev/null; then
  fail "a unit without the option refers to exception names"
fi

want "in.ii:1: constructor \`A::A(const class A &)' is private
in.ii:2: within this context
in.ii:2:   in thrown expression
in.ii:3: invalid catch parameter
"
check "a thrown object that cannot be copied; a catch parameter of incomplete type" -fhandle-exceptions <<'EOF'
class A { A(const A &); public: A(); };
void f() { A a; throw a; }
void k() { try { } catch (struct Undef u) { } }
void m() { try { } catch (struct Undef &u) { } }
EOF

# compile NAME OPTIONS: compiles the source on stdin into $work/NAME.s
# (and NAME.o when kettrim is there); a message fails the check.
compile() {
  name=$1
  shift
  cat > "$work/$name.ii"
  if ! (cd "$work" && "$T" -quiet "$@" -o "$name.s" "$name.ii" > "$name.err" 2>&1 </dev/null) ||
     [ -s "$work/$name.err" ]; then
    fail "$name does not compile"
    cat "$work/$name.err"
    return 1
  fi
  [ -x "$K" ] && "$K" -o "$work/$name.o" "$work/$name.s"
  return 0
}

# The table's text: the section, the alignment, the labelled sentinels and
# one entry of three words per region, each entry followed by an empty line.
table_shape() {
  awk '
    /^\.section\t\.kiv_except_table,"aw",@progbits$/ { in_table = 1; next }
    in_table && /^__EXCEPTION_END__:$/ { end = 1; next }
    in_table && /^\t\.comm/ { exit }
    in_table { printf "%s|", $0 }
  ' "$1"
}

# regions FILE: the number of entries between the sentinels.
regions() { grep -c '^	\.long \.L' "$1" | awk '{ print $1 / 3 }'; }

if compile plain -fhandle-exceptions <<'EOF'
void f() { }
int g(int x) { return x + 1; }
EOF
then
  s="$work/plain.s"
  # Three functions (f, g and the constructor that registers the table)
  # each have the unwinder's region.
  shape=$(table_shape "$s")
  want_shape=$(printf '\t.align 4|__EXCEPTION_TABLE__:|\t.long 0|\t.long 0|\t.long 0||')
  case $shape in
    "$want_shape"*) ;;
    *) fail "the table does not start as it should: $shape" ;;
  esac
  if ! grep -A4 '^__EXCEPTION_END__:$' "$s" | tr '\n' '|' | grep -q '^__EXCEPTION_END__:|	\.long -1|	\.long -1|	\.long -1||'; then
    fail "the closing sentinel"
  fi
  entries=$(awk '/^__EXCEPTION_TABLE__:$/,/^__EXCEPTION_END__:$/' "$s" | grep -v '^__' | tr '\n' '|')
  case $entries in
    *".L"*"|"*".L"*"|"*".L"*"||") ;;
    *) fail "an entry is not three words and an empty line: $entries" ;;
  esac
  [ "$(regions "$s")" = 3 ] || fail "plain unit: $(regions "$s") regions, wanted 3"
  grep -q '^	pushl \$__EXCEPTION_TABLE__$' "$s" && grep -q 'call __register_exceptions' "$s" ||
    fail "the table is not registered"
  if command -v llvm-readelf >/dev/null 2>&1 && [ -f "$work/plain.o" ]; then
    hex=$(llvm-readelf -S "$work/plain.o" | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 == ".kiv_except_table" { print $5 }')
    size=$((0x${hex:-0}))
    [ "$size" = $((12 * (3 + 2))) ] || fail "table section size $size, wanted 60"
    flags=$(llvm-readelf -S "$work/plain.o" | sed 's/^ *\[ *[0-9]*\] *//' | awk '$1 == ".kiv_except_table" { print $7 }')
    [ "$flags" = WA ] || fail "table section flags $flags"
  fi
  if command -v llvm-nm >/dev/null 2>&1 && [ -f "$work/plain.o" ]; then
    # Neither throws nor catches: the library's "__throw" serves it.
    nm=$(llvm-nm "$work/plain.o" | awk '{ print $(NF-1), $NF }' | grep ' __throw$\| __eh_\| __register_exceptions$' | tr '\n' ' ')
    [ "$nm" = "U __register_exceptions U __throw C __eh_pc C __eh_type C __eh_value " ] ||
      [ "$nm" = "C __eh_pc C __eh_type C __eh_value U __register_exceptions U __throw " ] ||
      fail "plain unit symbols: $nm"
  fi
fi

if compile thrower -fhandle-exceptions <<'EOF'
void f(int x) { if (x) throw x; }
int g(int x) { try { f(x); } catch (int i) { return i; } return 0; }
EOF
then
  s="$work/thrower.s"
  grep -q 'call __throw_type_match$' "$s" && ! grep -q '__throw_type_match_rtti' "$s" ||
    fail "the catch does not call __throw_type_match"
  if command -v llvm-nm >/dev/null 2>&1 && [ -f "$work/thrower.o" ]; then
    kind=$(llvm-nm "$work/thrower.o" | awk '$NF == "__throw" { print $(NF-1) }')
    [ "$kind" = t ] || fail "a unit that throws defines a local __throw, got '$kind'"
  fi
  # f's unwinder, g's unwinder, the try block, the catch clause, g's
  # terminate region, the constructor's and __throw's unwinders.
  [ "$(regions "$s")" = 7 ] || fail "thrower unit: $(regions "$s") regions, wanted 7"
fi

# An inline function nobody calls is never written, and its regions are
# not in the table.
if compile unused_inline -fhandle-exceptions <<'EOF'
struct A { A(); ~A(); };
inline void g() { A a; }
void f() { }
EOF
then
  [ "$(regions "$work/unused_inline.s")" = 3 ] ||
    fail "unused inline: $(regions "$work/unused_inline.s") regions, wanted 3"
fi

# No function, no region: no table, no registration, no constructor.
if compile data_only -fhandle-exceptions <<'EOF'
int x = 1;
EOF
then
  if grep -q 'kiv_except_table\|__register_exceptions\|_GLOBAL_' "$work/data_only.s"; then
    fail "a unit without regions has a table"
  fi
fi

# Without typeinfo.h under -frtti a descriptor that a catch clause or a
# throw list needs cannot be built: reported once, and the clause and the
# list are still compiled, with no further message.
want "in.ii:3: failed to build type descriptor node of 'Error', maybe typeinfo.h not included
"
check "descriptors that cannot be built under -frtti" -fhandle-exceptions -frtti <<'EOF'
struct Error { int code; };
int f(int x) {
  try { if (x) throw Error(); } catch (Error &e) { return e.code; }
  return 0;
}
void g() throw (int) { throw 1; }
EOF

finish
