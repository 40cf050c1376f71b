# The parts of the exception support that walk the frame pointer chain.
#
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

# __throw: the search for units that neither throw nor catch (a unit that
# does has a file-local one of its own); their functions' unwinder code
# calls it with __eh_pc set. It works as the compiler-made one: the search
# runs in the caller's frame (the call's return address is dropped), asks
# for the handler of the region holding __eh_pc and jumps to it; where no
# region holds it, the frame is removed and the search goes on in the
# caller's, with __eh_pc just before that frame's return address. A zero
# return address (the last record of the chain) ends in terminate.
	.globl	__throw
	.type	__throw,@function
__throw:
	addl	$4, %esp
.Lsearch:
	pushl	__eh_pc
	call	__find_first_exception_table_match
	addl	$4, %esp
	testl	%eax, %eax
	je	.Lunwind
	jmp	*%eax
.Lunwind:
	movl	4(%ebp), %eax
	testl	%eax, %eax
	je	.Lterminate
	decl	%eax
	movl	%eax, __eh_pc
	pushl	$.Lsearch
	call	__unwind_function
.Lterminate:
	call	terminate__Fv
