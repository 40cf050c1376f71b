# Set-up of vindle's script tests: the helpers shared by the tools' script
# tests, with vindle as the program under test and its fixtures.
. "$ORV_SOURCE/tests/common/lib.sh"
V="$BIN/vindle"
PROG="$V"
[ -x "$V" ] || { echo "vindle not built"; exit 1; }
FIXTURES="$ORV_SOURCE/tests/tools/vindle/fixtures"
