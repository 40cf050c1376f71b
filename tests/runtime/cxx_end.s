# End of the static constructor and destructor lists (see cxx_begin.s).
	.section	.ctors,"aw"
	.align	4
	.globl	__CTOR_END__
__CTOR_END__:
	.long	0
	.section	.dtors,"aw"
	.align	4
	.globl	__DTOR_END__
__DTOR_END__:
	.long	0
