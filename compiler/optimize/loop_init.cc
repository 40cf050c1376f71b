// The once-per-compilation set-up of the loop optimizer: the cost of an
// add and of a copy, and the obstack its trial expressions are built on.
#include "compiler/core/obstacks.h"
#include "compiler/core/rtl.h"
#include "compiler/optimize/simplify.h"

namespace compiler {

namespace {

// Read by the loop optimizer's strength reduction when it lands.
int loop_add_cost;
int loop_copy_cost;
obstack loop_temp_obstack;

}  // namespace

void init_loop() {
  char *free_point = oballoc(1);
  rtx reg = gen_rtx(REG, SImode, 0);
  loop_add_cost = rtx_cost(gen_rtx(PLUS, SImode, reg, reg), SET);
  obfree(free_point);
  loop_copy_cost = 4;
  kiv_obstack_init(&loop_temp_obstack);
}

}  // namespace compiler
