/* A library built with -fpic: a global and a static variable, a string
   constant, a function called through the PLT and one through a pointer. */
int lib_counter = 40;
static int lib_hidden = 2;
static const char lib_name[] = "picture";

int lib_twice(int x) { return 2 * x; }
static int lib_pick(int i) { return lib_name[i]; }
int (*lib_op)(int) = lib_twice;

const char *lib_message(void) { return "ok"; }

int lib_total(void) {
  lib_counter += lib_hidden;
  return lib_counter + lib_twice(lib_hidden) + lib_op(1) + lib_pick(0) - 'p' - 6;
}
