#!/bin/sh
# The listing of a small source with a macro and data (-a, written to the
# file named after '='), against its expected text.
. "$ORV_SOURCE/tests/common/lib.sh"
cp "$ORV_SOURCE/tests/assembler/fixtures/listing.s" "$work/listing.s" || exit 1
cd "$work" || exit 1
"$ORV_BIN/kettrim" -a=listing.lst -o listing.o listing.s 2> /dev/null || exit 1
diff "$ORV_SOURCE/tests/assembler/fixtures/listing.expected" listing.lst || exit 1
# -an: the same lines without page headings or form feeds.
"$ORV_BIN/kettrim" -aln -o listing.o listing.s > plain.lst 2> /dev/null || exit 1
! grep -q 'SORN LISTING' plain.lst && grep -q '^   6 0000 B8010000 	start:	movl	\$1, %eax$' plain.lst
# After an error, -Z still lists the lines, with ???? for the addresses.
printf '\tnop\n\tfoo\n' > bad.s
"$ORV_BIN/kettrim" -Z -al -o bad.o bad.s > bad.lst 2> /dev/null
grep -q '^   1 ???? 90 ' bad.lst && grep -q '^\*\*\*\*  Warning:1 error, 0 warnings, generating bad object file.' bad.lst
