# __unwind_function (resume): the exception search found no region for the
# function whose frame it runs in (one built without exception handling,
# or the entry point). It removes that frame as the function's epilogue
# would (the frame pointer goes back to the caller's, the return address is
# dropped) and goes on at RESUME, the search loop, now in the caller's
# frame. Registers the removed function saved are not restored: handler
# code keeps nothing in registers across the jump to it.
	.text
	.globl	__unwind_function
	.type	__unwind_function,@function
__unwind_function:
	movl	4(%esp), %eax
	movl	%ebp, %esp
	popl	%ebp
	addl	$4, %esp
	jmp	*%eax
