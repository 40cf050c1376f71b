# Start of the static constructor and destructor lists of a C++ program.
# Linked right after crt0 so that its words come before every unit's; the
# lists end with cxx_end.s, linked last.
	.section	.ctors,"aw"
	.align	4
	.globl	__CTOR_LIST__
__CTOR_LIST__:
	.long	-1
	.section	.dtors,"aw"
	.align	4
	.globl	__DTOR_LIST__
__DTOR_LIST__:
	.long	-1
