# Entry point of a static i386 program: calls main (argc, argv, envp) and
# ends the process with its result.
	.text
	.globl	_start
	.type	_start,@function
_start:
	xorl	%ebp, %ebp
	movl	(%esp), %eax
	leal	4(%esp), %ecx
	leal	8(%esp,%eax,4), %edx
	andl	$-16, %esp
	subl	$4, %esp
	pushl	%edx
	pushl	%ecx
	pushl	%eax
	call	main
	movl	%eax, %ebx
	movl	$1, %eax
	int	$0x80
	hlt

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
