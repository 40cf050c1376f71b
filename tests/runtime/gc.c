/* A bookkeeping stand-in for the collector that code compiled with -fgc
   calls: it collects nothing, but checks the calls. A function that
   protects values pushes a frame of its slots (their count plus 1) on
   entry and pops it on exit; each protected value names a slot of the
   innermost frame. Built for the tool chain's programs only. */
#include <gc.h>

#define MAX_FRAMES 256

static int frame_size[MAX_FRAMES];
static int depth;
static int pushed, popped, deepest, protections, releases, faults, main_ran;

void __gc_main(void) { main_ran = 1; }

void __gc_push(int slots_plus_one) {
  if (depth == MAX_FRAMES || slots_plus_one < 2) {
    faults++;
    return;
  }
  frame_size[depth++] = slots_plus_one;
  pushed++;
  if (depth > deepest) deepest = depth;
}

void __gc_pop(void) {
  if (depth == 0) {
    faults++;
    return;
  }
  depth--;
  popped++;
}

static void check_slot(int slot) {
  if (depth == 0 || slot < 1 || slot >= frame_size[depth - 1]) faults++;
}

void *__gc_protect(void *value, int slot) {
  check_slot(slot);
  protections++;
  return value;
}

void __gc_unprotect(int slot) {
  check_slot(slot);
  releases++;
}

int gc_frames_pushed(void) { return pushed; }
int gc_frames_popped(void) { return popped; }
int gc_deepest(void) { return deepest; }
int gc_protections(void) { return protections; }
int gc_releases(void) { return releases; }
int gc_faults(void) { return faults; }
int gc_main_ran(void) { return main_ran; }
unsigned gc_header(const void *object) { return ((const unsigned *)object)[-1]; }
