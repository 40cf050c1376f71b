#!/bin/sh
# morvin's parser on small inputs: syntax errors are reported as "parse
# error" at the right file and line, and recovery resumes at the next
# declaration. Messages of the parts not yet built are left out.
M="$ORV_BIN/morvin"
[ -x "$M" ] || exit 77
. "$ORV_SOURCE/tests/common/lib.sh"

# check NAME with the input in $input and the wanted messages on stdin.
check() {
  cat > "$work/want"
  printf '%s' "$input" > "$work/in.c"
  "$M" -quiet -o "$work/out.s" "$work/in.c" 2>&1 </dev/null |
    grep -v ': sorry, not implemented: ' | grep -v '^morvin: sorry' |
    sed -e 's/Errors detected in input file (your marlo.simple is out of date)//' -e '/^$/d' > "$work/got"
  same "$1" "$work/want" "$work/got"
}

input='# 1 "a.c"
struct s { int a; } ;
}
int y;
'
check "stray brace at file scope" <<'OUT'
a.c:2: parse error before `}'
OUT

input='# 10 "b.c"
int x = (1 + ;
int z;
'
check "error inside an initialiser" <<'OUT'
b.c:10: parse error before `;'
OUT

input='# 1 "c.c"
int 3 4 5;
;
'
check "adjacent errors give one message" <<'OUT'
c.c:1: parse error before `3'
OUT

input='# 1 "e.c"
# 1 "e.h" 1
int @;
# 2 "e.c" 2
int b;
'
check "position in an included file" <<'OUT'
In file included from e.c:1:
e.h:1: parse error before `@'
OUT

# Deep nesting ends the parse with the stack overflow message.
awk 'BEGIN { printf "int x = "; for (i = 0; i < 12000; i++) printf "("; print "1;" }' > "$work/deep.c"
"$M" -quiet -o "$work/out.s" "$work/deep.c" 2>&1 </dev/null | grep -c 'parser stack overflow' > "$work/n"
if [ "$(cat "$work/n")" != 1 ]; then
  fail "parser stack overflow"
fi


# The -dy trace names each token with its value.
printf '# 1 "t.c"\nint x = 7;\n' > "$work/t.c"
"$M" -quiet -dy -o "$work/out.s" "$work/t.c" </dev/null > "$work/trace" 2>&1
for want in 'Next token is 261 (TYPESPEC)' "Next token is 258 (IDENTIFIER \`x')" \
    'Next token is 263 (CONSTANT 0x000000007)' 'Shifting token 59 (' 'Now at end of input.'; do
  if ! grep -qF "$want" "$work/trace"; then
    fail "trace lacks: $want"
  fi
done

finish
