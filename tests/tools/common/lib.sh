# The script tests' helpers now live in tests/common/lib.sh; this name stays
# for the scripts that still read them from here.
. "$ORV_SOURCE/tests/common/lib.sh"
