#!/bin/sh
# The tags configuration of the tree (.ctags.d/registries.ctags) tags the
# variable of every row of the option and setting registries: a tags
# lookup finds a -f flag, a -W flag, a front end's option and the linker's
# and assembler's settings.
. "$(dirname "$0")/common/lib.sh"
root=$(cd "$(dirname "$0")/.." && pwd)
need_peer ctags
ctags --version 2>/dev/null | grep -q 'Universal Ctags' || { echo "SKIP: ctags is not Universal Ctags"; exit 77; }
(cd "$root" && ctags -R -f "$work/tags" compiler linker assembler) > "$work/out" 2>&1 ||
  stop "ctags failed: $(cat "$work/out")"
[ -s "$work/out" ] && fail "ctags warns: $(cat "$work/out")"
for row in flag_float_store:compiler/core/flags.def warn_unused:compiler/core/warn_flags.def \
    warn_bad_function_cast:compiler/c/c_options.def flag_labels_ok:compiler/cxx/options.def \
    flag_signed_bitfields:compiler/c/common/c_flags.def verbose:linker/link/settings.def \
    map_file_name:linker/link/settings.def output_file_name:assembler/settings.def; do
  grep -q "^${row%%:*}	${row#*:}	" "$work/tags" || fail "no tag for ${row%%:*} in ${row#*:}"
done
# Every row of every registry has its tag.
rows=$(cd "$root" && grep -hcE '^(F_OPTION|W_OPTION|LANG_FLAG|LANG_F_ONE_FORM|LANG_F_OPTION|LANG_W_OPTION|C_COMMON_FLAG|LINK_SETTING|SCRIPT_SETTING|AS_SETTING)\(' \
  compiler/core/flags.def compiler/core/warn_flags.def compiler/c/c_options.def compiler/cxx/options.def \
  compiler/c/common/c_flags.def linker/link/settings.def assembler/settings.def | awk '{ n += $1 } END { print n }')
tagged=$(grep -cE '	r$' "$work/tags")
[ "$rows" = "$tagged" ] || fail "$rows registry rows, $tagged tagged"
finish
