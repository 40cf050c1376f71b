# Entry point of a static i386 program: runs the static constructors when a
# C++ run-time is linked (the weak __do_global_ctors is then defined), calls
# main (argc, argv, envp) and ends the process with its result, through exit
# when the run-time is linked (so that atexit functions run).
	.text
	.globl	_start
	.type	_start,@function
_start:
	xorl	%ebp, %ebp
	movl	(%esp), %eax
	leal	4(%esp), %ecx
	leal	8(%esp,%eax,4), %edx
	andl	$-16, %esp
	# The last record of the frame pointer chain: a saved frame pointer
	# and a return address of zero, where a walk along the chain (the C++
	# exception search) ends.
	pushl	$0
	pushl	$0
	movl	%esp, %ebp
	subl	$12, %esp
	pushl	%edx
	pushl	%ecx
	pushl	%eax
	movl	$__do_global_ctors, %ebx
	testl	%ebx, %ebx
	je	1f
	call	*%ebx
1:
	call	main
	movl	$exit, %ecx
	testl	%ecx, %ecx
	je	2f
	pushl	%eax
	call	*%ecx
2:
	movl	%eax, %ebx
	movl	$1, %eax
	int	$0x80
	hlt
	.weak	__do_global_ctors
	.weak	exit

# _exit (status)
	.globl	_exit
	.type	_exit,@function
_exit:
	movl	4(%esp), %ebx
	movl	$1, %eax
	int	$0x80
	hlt

# write (fd, buffer, count) -> bytes written or -errno
	.globl	write
	.type	write,@function
write:
	pushl	%ebx
	movl	8(%esp), %ebx
	movl	12(%esp), %ecx
	movl	16(%esp), %edx
	movl	$4, %eax
	int	$0x80
	popl	%ebx
	ret
