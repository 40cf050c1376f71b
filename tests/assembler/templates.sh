#!/bin/sh
# Every template of the instruction table with the addressing forms its
# operand types take (fixtures/templates.s, written by template_forms, the
# program given as $1, from the table itself; one instruction per section):
# - the fixture is what the generator writes now, and every template has a
#   section, but the shift-by-one templates that no parsed operand reaches;
# - each form that llvm-mc reads assembles to its bytes, but for the forms
#   whose bytes kettrim chooses otherwise (templates.chosen: a 'w' operand
#   size always gets the 0x66 prefix, the no-operand fadd/fsub/fmul/fdiv
#   forms are the %st,%st(1) ones, ...); the forms that llvm-mc does not read
#   are kettrim's own mnemonics and operand sizes (templates.unread);
# - vindle decodes each form's bytes to the same mnemonic (but for the
#   suffix it always prints, and the spellings of a condition) with the
#   written operands among the decoded ones, but for the forms it shows
#   otherwise (templates.decoded: other names of one instruction, the
#   operand order of a commutative or popping form, ...).
# Each row of the three exceptions files is one stated choice, a regular
# expression over the forms it covers (and over their bytes or decoding);
# every differing form must be covered, and every row must cover a form.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer llvm-mc llvm-objdump
GEN=$1
F="$ORV_SOURCE/tests/assembler/fixtures"

# covered WHAT ROWS LIST: every line of LIST (a form, and after a tab its
# bytes or decoding) is covered by a row of ROWS (a regular expression over
# the form, and after a tab one over the rest), and every row covers a line.
covered() {
  awk -F '\t' -v what="$1" '
    NR == FNR { if ($0 ~ /^#/ || $0 == "") next
                n++; form[n] = $1; rest[n] = NF > 1 ? $2 : ""; next }
    { for (k = 1; k <= n; k++)
        if ($1 ~ form[k] && (rest[k] == "" || $2 ~ rest[k])) { used[k] = 1; next }
      print what ", and no row of the exceptions states why: " $0; bad = 1 }
    END { for (k = 1; k <= n; k++)
            if (!(k in used)) { print "an exception row covers no form: " form[k] "\t" rest[k]; bad = 1 }
          exit bad }' "$2" "$3" || fail "the rows of $(basename "$2") and the forms that differ disagree"
}

"$GEN" > "$work/gen.s" || exit 1
if ! cmp -s "$work/gen.s" "$F/templates.s"; then
  echo "fixtures/templates.s is not what template_forms writes from the table now;"
  echo "regenerate it: template_forms > tests/assembler/fixtures/templates.s"
  diff "$F/templates.s" "$work/gen.s" | head -20
  exit 1
fi
awk '/^# templates / { n = $3 }
     /^# template [0-9]+/ { k = $3; sub(/:$/, "", k); seen[k + 0] = 1 }
     END { for (i = 0; i < n; i++) if (!(i in seen)) { print "template " i " has no section"; bad = 1 }
           exit bad }' "$F/templates.s" || fail "a template has no section in the fixture"

# Section name and instruction text, from the fixture.
awk '/^\t\.section / { s = $2; sub(/,.*/, "", s); next }
     s != "" { sub(/^\t/, ""); sub(/\t/, " "); sub(/ +$/, ""); print s "\t" $0; s = "" }' \
  "$F/templates.s" | sort > "$work/names"

"$ORV_BIN/kettrim" -o "$work/k.o" "$F/templates.s" || exit 1

# The forms llvm-mc refuses, by the lines of its messages; it reads the rest.
llvm-mc -triple=i386-unknown-elf -filetype=obj -o /dev/null "$F/templates.s" 2>&1 |
  sed -n 's/^[^:]*:\([0-9]*\):[0-9]*: error:.*/\1/p' | sort -un > "$work/bad-lines"
awk 'NR == FNR { bad[$1] = 1; next }
     /^\t\.section / { sec = $0; next }
     sec != "" { if (FNR in bad) print > "/dev/stderr"; else { print sec; print }; sec = ""; next }
     { print }' "$work/bad-lines" "$F/templates.s" > "$work/peer.s" 2> "$work/unread-lines"
sed 's/^\t//; s/\t/ /; s/ *$//' "$work/unread-lines" | sort > "$work/unread"
covered "llvm-mc does not read the form" "$F/templates.unread" "$work/unread"
llvm-mc -triple=i386-unknown-elf -filetype=obj -o "$work/m.o" "$work/peer.s" || exit 1

# Section name and its bytes, from the fixed-width hex columns of -s.
bytes() {
  llvm-objdump -s "$1" | awk '
    /^Contents of section / { cur = $4; sub(/:$/, "", cur); next }
    cur ~ /^\.t[0-9]/ && /^ [0-9a-f]+ / { h = substr($0, 7, 35); gsub(/ /, "", h); b[cur] = b[cur] h }
    END { for (s in b) print s, b[s] }' | sort
}
bytes "$work/k.o" > "$work/k"
bytes "$work/m.o" > "$work/m"
[ "$(wc -l < "$work/k")" = "$(wc -l < "$work/names")" ] || fail "section count differs"
join "$work/k" "$work/m" | awk '$2 != $3 { print $1 "\t" $2 }' | sort > "$work/differ-bytes"
join -t "$(printf '\t')" "$work/differ-bytes" "$work/names" |
  awk -F '\t' '{ print $3 "\t" $2 }' | sort > "$work/differ"
covered "the bytes differ from llvm-mc's" "$F/templates.chosen" "$work/differ"

# What vindle decodes each section's first instruction to.
"$ORV_BIN/vindle" -d "$work/k.o" | awk '
  /^[0-9a-f]+ *Disassembly of section / { s = ""; }
  /Disassembly of section / { s = $NF; sub(/:$/, "", s); first = 1; next }
  s ~ /^\.t[0-9]/ && first { first = 0; $1 = ""; sub(/^ /, ""); print s "\t" $0 }' | sort > "$work/decoded"
join -t "$(printf '\t')" -a 1 "$work/names" "$work/decoded" | awk -F '\t' '
  # The operands of a list: registers by name (the port register as in and
  # out write it), and the kind of the rest.
  function operands(ops, parts,   n, i, o, depth, c, cur, star) {
    n = 0; cur = ""; depth = 0
    for (i = 1; i <= length(ops); i++) {
      c = substr(ops, i, 1)
      if (c == "(") depth++
      if (c == ")") depth--
      if (c == "," && depth == 0) { parts[++n] = cur; cur = ""; continue }
      cur = cur c
    }
    if (cur != "") parts[++n] = cur
    for (i = 1; i <= n; i++) {
      o = parts[i]
      star = sub(/^\*/, "", o) ? "*" : ""
      if (o == "(%dx)") o = "%dx"
      else if (o ~ /^\$/) o = "imm"
      else if (o ~ /^%/) o = o
      else if (o ~ /\(/) o = "mem"
      else o = "address"
      parts[i] = star o
    }
    return n
  }
  # The written operands stand among the decoded ones in their order; the
  # decoder also prints the implicit ones (the accumulator of mul and div,
  # the string registers, the duplicated register of imul).
  function same_operands(so, do_,   s, d, ns, nd, i, j) {
    ns = operands(so, s); nd = operands(do_, d)
    j = 1
    for (i = 1; i <= ns; i++) {
      while (j <= nd && d[j] != s[i]) j++
      if (j > nd) return 0
      j++
    }
    return 1
  }
  # One spelling of a condition code, as the decoder writes it.
  function condition(name,   n, head, cc) {
    if (name ~ /^loopn?z$/) { sub(/z$/, "e", name); return name }
    if (name == "sal") return "shl"
    if (match(name, /^(j|set|cmov)/)) {
      head = substr(name, 1, RLENGTH); cc = substr(name, RLENGTH + 1)
      if (cc in canonical) cc = canonical[cc]
      return head cc
    }
    return name
  }
  function same_name(a, b) {
    a = condition(a); b = condition(b)
    if (a == b) return 1
    if (length(b) == length(a) + 1 && substr(b, 1, length(a)) == a && substr(b, length(b)) ~ /[bwl]/) return 1
    if (length(a) == length(b) + 1 && substr(a, 1, length(b)) == b && substr(a, length(a)) ~ /[bwl]/) return 1
    if (a ~ /[bwl]$/) a = condition(substr(a, 1, length(a) - 1))
    if (b ~ /[bwl]$/) b = condition(substr(b, 1, length(b) - 1))
    return a == b
  }
  BEGIN {
    split("z e nz ne c b nae b nc ae nb ae na be nbe a ge nl nge l ng le nle g pe p po np", pairs, " ")
    for (i = 1; i in pairs; i += 2) canonical[pairs[i]] = pairs[i + 1]
  }
  {
    text = $2; dec = $3
    sm = text; sub(/ .*/, "", sm); so = text; if (!sub(/^[^ ]* /, "", so)) so = ""
    dm = dec; sub(/ .*/, "", dm); do_ = dec; if (!sub(/^[^ ]* +/, "", do_)) do_ = ""
    if (!same_name(sm, dm) || !same_operands(so, do_)) print text "\t" dec
}' | sort > "$work/decode-differ"
covered "vindle decodes the form otherwise" "$F/templates.decoded" "$work/decode-differ"
finish
