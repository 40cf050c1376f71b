/* What the test run-time's collector bookkeeping (gc.c) tells a program
   compiled with -fgc: the routines the compiler calls are checked there
   (a slot inside the open frame, frames opened and closed in pairs), and
   these report what they saw. */
#ifndef GC_H
#define GC_H
#ifdef __cplusplus
extern "C" {
#endif
/* Frames pushed and popped so far, and the deepest nesting. */
int gc_frames_pushed(void);
int gc_frames_popped(void);
int gc_deepest(void);
/* Values protected and slots released so far. */
int gc_protections(void);
int gc_releases(void);
/* Calls that broke the rules (a slot outside its frame, a pop without a
   push, a frame too deep). */
int gc_faults(void);
/* Whether __gc_main ran. */
int gc_main_ran(void);
/* The header word an allocation keeps before OBJECT. */
unsigned gc_header(const void *object);
#ifdef __cplusplus
}
#endif
#endif
